#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "formats/png.h"
#include "os/saved_files.h"
#include "support/test_support.h"

// The local time of 2026-12-13 04:05:09.
std::time_t SampleTime() {
  std::tm local{};
  local.tm_year = 2026 - 1900;
  local.tm_mon = 11;
  local.tm_mday = 13;
  local.tm_hour = 4;
  local.tm_min = 5;
  local.tm_sec = 9;
  local.tm_isdst = -1;
  return std::mktime(&local);
}

TEST(SavedFilesTest, TimestampedNamesCountOnFromTheSecondAttempt) {
  const std::time_t when = SampleTime();
  EXPECT_EQ(TimestampedName("/d", "kirvo-print", "png", when, 1), "/d/kirvo-print-20261213-040509.png");
  EXPECT_EQ(TimestampedName("/d", "kirvo-print", "png", when, 2), "/d/kirvo-print-20261213-040509-2.png");
  EXPECT_EQ(TimestampedName("", "kirvo-screen", "png", when, 1001), "kirvo-screen-20261213-040509-1001.png");
}

// A new picture takes the first name free at that moment, and nothing that
// holds a name is ever replaced: not a file, not a dangling link, not the
// thousand names of that second already taken.
TEST(SavedFilesTest, NewPicturesNeverReplaceAnythingHoweverManyNamesAreTaken) {
  const std::string dir = MakeTempDir();
  const std::time_t when = SampleTime();
  auto name_for = [&dir, when](int attempt) { return TimestampedName(dir, "kirvo-print", "png", when, attempt); };
  for (int attempt = 1; attempt <= 1000; ++attempt) {
    std::ofstream(name_for(attempt)) << "taken";
  }
  ASSERT_EQ(symlink("/nonexistent/target", name_for(1001).c_str()), 0);

  IndexedImage picture;
  picture.width = 2;
  picture.height = 2;
  picture.pixels = {0, 1, 2, 3};
  std::string name;
  std::string error;
  ASSERT_TRUE(WriteNewIndexedPng(dir, name_for, picture, 8, name, error)) << error;
  EXPECT_EQ(name, name_for(1002));
  ASSERT_TRUE(WriteNewIndexedPng(dir, name_for, picture, 8, name, error)) << error;
  EXPECT_EQ(name, name_for(1003));
  for (int attempt = 1; attempt <= 1000; ++attempt) {
    std::ifstream in(name_for(attempt));
    std::string text;
    std::getline(in, text);
    ASSERT_EQ(text, "taken") << name_for(attempt);
  }
  struct stat info {};
  ASSERT_EQ(lstat(name_for(1001).c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  // No temporary file is left beside them.
  EXPECT_TRUE(FilesStartingWith(dir, ".kirvo-").empty());
}

// Started from the desktop entry (--data-home), the print batch goes to the
// per-user folder, made on first use; files named on the command line stay
// where they were named, and a plain run keeps using the working directory.
TEST(SavedFilesTest, DataHomeTakesTheProgramsFilesAndNotTheNamedOnes) {
  const std::string dir = MakeTempDir();
  const std::string here = dir + "/here";
  ASSERT_EQ(mkdir(here.c_str(), 0700), 0);
  ASSERT_EQ(chdir(here.c_str()), 0);
  setenv("HOME", dir.c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DataHomeFolder(), dir + "/.local/share/kirvo");

  // Printer selection, letter A, writes the print batch.
  KirvoRun run = RunKirvoProgram({"--data-home", "--keys", "pa", "--png", "shot.png"});
  EXPECT_EQ(run.exit_code, 0) << run.stderr_text;
  struct stat info {};
  EXPECT_EQ(stat((dir + "/.local/share/kirvo/PP.BAT").c_str(), &info), 0);
  EXPECT_EQ(lstat((dir + "/.local/share/kirvo").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_NE(stat("PP.BAT", &info), 0);
  EXPECT_EQ(stat("shot.png", &info), 0);

  const std::string xdg = dir + "/xdg";
  setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  EXPECT_EQ(DataHomeFolder(), xdg + "/kirvo");
  run = RunKirvoProgram({"--data-home", "--keys", "pb"});
  EXPECT_EQ(run.exit_code, 0) << run.stderr_text;
  EXPECT_EQ(stat((xdg + "/kirvo/PP.BAT").c_str(), &info), 0);

  // A relative XDG_DATA_HOME is ignored, as the base-directory rules say.
  setenv("XDG_DATA_HOME", "relative", 1);
  EXPECT_EQ(DataHomeFolder(), dir + "/.local/share/kirvo");

  run = RunKirvoProgram({"--keys", "pc"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(stat("PP.BAT", &info), 0);
}

TEST(SavedFilesTest, DataHomeThatIsALinkOrAFileIsRefused) {
  const std::string dir = MakeTempDir();
  const std::string xdg = dir + "/xdg";
  ASSERT_EQ(mkdir(xdg.c_str(), 0700), 0);
  ASSERT_EQ(symlink(dir.c_str(), (xdg + "/kirvo").c_str()), 0);
  setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  KirvoRun run = RunKirvoProgram({"--data-home", "--keys", "pa"});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.stderr_text.rfind("kirvo: --data-home: ", 0), 0u) << run.stderr_text;
  struct stat info {};
  EXPECT_NE(stat((dir + "/PP.BAT").c_str(), &info), 0);
}

// A data folder another user owns, or one others may write to, is refused
// before anything is written there, as ssh refuses its folder.
TEST(SavedFilesTest, DataHomeOthersMayWriteToOrOwnIsRefused) {
  const std::string dir = MakeTempDir();
  const std::string folder = dir + "/xdg/kirvo";
  ASSERT_EQ(mkdir((dir + "/xdg").c_str(), 0700), 0);
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  setenv("XDG_DATA_HOME", (dir + "/xdg").c_str(), 1);
  struct Case {
    const char* what;
    mode_t mode;
    bool other_owner;
    const char* reason;
  };
  const Case cases[] = {
      {"writable by all", 0777, false, "others may write to it"},
      {"writable by the group", 0770, false, "others may write to it"},
      {"owned by another user", 0700, true, "owned by another user"},
  };
  for (const Case& c : cases) {
    if (c.other_owner && geteuid() != 0) {
      continue;  // Only the superuser can give a folder away.
    }
    ASSERT_EQ(chmod(folder.c_str(), c.mode), 0) << c.what;
    ASSERT_EQ(lchown(folder.c_str(), c.other_owner ? 65534 : geteuid(), static_cast<gid_t>(-1)), 0) << c.what;
    const KirvoRun run = RunKirvoProgram({"--data-home", "--keys", "pa"});
    EXPECT_EQ(run.exit_code, 2) << c.what;
    EXPECT_NE(run.stderr_text.find(c.reason), std::string::npos) << c.what << ": " << run.stderr_text;
    EXPECT_EQ(run.stderr_text.find('\n'), run.stderr_text.size() - 1) << c.what;
    EXPECT_NE(access((folder + "/PP.BAT").c_str(), F_OK), 0) << c.what;
  }
  ASSERT_EQ(lchown(folder.c_str(), geteuid(), static_cast<gid_t>(-1)), 0);
  ASSERT_EQ(chmod(folder.c_str(), 0700), 0);
  const KirvoRun run = RunKirvoProgram({"--data-home", "--keys", "pa"});
  EXPECT_EQ(run.exit_code, 0) << run.stderr_text;
  EXPECT_EQ(access((folder + "/PP.BAT").c_str(), F_OK), 0);
}
