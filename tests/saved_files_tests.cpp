#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/saved_files.h"
#include "support/test_support.h"

TEST(SavedFilesTest, TimestampedNamesNeverReplaceAnExistingFile) {
  const std::string dir = MakeTempDir();
  std::tm local{};
  local.tm_year = 2026 - 1900;
  local.tm_mon = 11;
  local.tm_mday = 13;
  local.tm_hour = 4;
  local.tm_min = 5;
  local.tm_sec = 9;
  local.tm_isdst = -1;
  const std::time_t when = std::mktime(&local);
  const std::string first = UnusedTimestampedName(dir, "kirvo-print", "png", when);
  EXPECT_EQ(first, dir + "/kirvo-print-20261213-040509.png");
  std::ofstream(first) << "x";
  const std::string second = UnusedTimestampedName(dir, "kirvo-print", "png", when);
  EXPECT_EQ(second, dir + "/kirvo-print-20261213-040509-2.png");
  // A dangling link also holds its name.
  ASSERT_EQ(symlink("/nonexistent/target", second.c_str()), 0);
  EXPECT_EQ(UnusedTimestampedName(dir, "kirvo-print", "png", when), dir + "/kirvo-print-20261213-040509-3.png");
  EXPECT_EQ(UnusedTimestampedName("", "kirvo-screen", "png", when), "kirvo-screen-20261213-040509.png");
}
