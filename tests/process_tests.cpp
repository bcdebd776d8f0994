// Starting programs: the bounded wait and the descriptors handed over.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>

#include "os/desktop_notice.h"
#include "os/process.h"
#include "support/test_support.h"

namespace {

class ProcessTest : public FreshDirectoryTest {
 protected:
  // A shell script in the test's folder, made executable.
  std::string Script(const std::string& name, const std::string& body) {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path) << "#!/bin/sh\n" << body;
    chmod(path.c_str(), 0755);
    return path;
  }
};

// A program that never ends is stopped when its time is up: TERM first, KILL
// a second later when it ignores TERM. The wait is the bound, not the
// program's whim.
TEST_F(ProcessTest, AProgramThatNeverEndsIsStoppedWhenItsTimeIsUp) {
  struct Case {
    const char* what;
    std::string body;
    long most_ms;
  };
  const Case cases[] = {
      {"ends on TERM", "while :; do sleep 1; done\n", 1500},
      {"ignores TERM", "trap '' TERM\nwhile :; do sleep 1; done\n", 2800},
  };
  for (const Case& c : cases) {
    ProgramRun how;
    how.timeout_ms = 500;
    bool timed_out = false;
    const auto start = std::chrono::steady_clock::now();
    const int status = RunProgramWith(Script("forever", c.body), how, &timed_out);
    const long elapsed_ms = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    EXPECT_EQ(status, -1) << c.what;
    EXPECT_TRUE(timed_out) << c.what;
    EXPECT_GE(elapsed_ms, 500) << c.what;
    EXPECT_LT(elapsed_ms, c.most_ms) << c.what;
  }

  // A program that ends in time gives its exit status, not a time-out.
  ProgramRun how;
  how.timeout_ms = 5000;
  bool timed_out = true;
  EXPECT_EQ(RunProgramWith(Script("quick", "exit 7\n"), how, &timed_out), 7);
  EXPECT_FALSE(timed_out);
}

// The bytes handed over arrive whole under the number asked for, from a
// file that is in memory only and cannot be written to by the program that
// gets it.
TEST_F(ProcessTest, MemoryFilesReachTheProgramUnderTheirNumbersAndCannotBeChanged) {
  std::string why;
  const std::string big(3 << 20, 'k');
  const int first = MakeMemoryFile("first file", why);
  const int second = MakeMemoryFile(big, why);
  ASSERT_GE(first, 0) << why;
  ASSERT_GE(second, 0) << why;
  ProgramRun how;
  how.descriptors = {{second, 3}, {first, 4}};
  const std::string script = Script("reader",
                                    "cat <&3 > three\ncat <&4 > four\n"
                                    "if printf x >&4 2>/dev/null; then echo written > changed; fi\n");
  EXPECT_EQ(RunProgramWith(script, how), 0);
  EXPECT_EQ(ReadFile("three"), big);
  EXPECT_EQ(ReadFile("four"), "first file");
  EXPECT_NE(access("changed", F_OK), 0) << "the sealed file took a write";
  close(first);
  close(second);
}

TEST(DesktopNoticeTest, MarkupInTheBodyIsShownAsWritten) {
  EXPECT_EQ(EscapeMarkup("plain /home/me/kirvo"), "plain /home/me/kirvo");
  EXPECT_EQ(EscapeMarkup("/tmp/<b>bold</b> & 'q' \"d\""),
            "/tmp/&lt;b&gt;bold&lt;/b&gt; &amp; &apos;q&apos; &quot;d&quot;");
}

}  // namespace
