// The print run in a working directory that works against it: files of the
// program's names that are links, pipes, directories or junk, and a
// directory the program may not write. The program must go on, never write
// through a link it did not make, never wait on a pipe and never run
// anything but the print utility.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "platform/pgl_codec.h"
#include "platform/scripted_backend.h"
#include "print/print.h"
#include "support/test_support.h"
#include "ui/screen_geometry.h"

namespace {

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> RunLines() {
  std::vector<std::string> lines;
  for (const std::string& line : CollectedLog()) {
    if (line.rfind("run\t", 0) == 0) {
      lines.push_back(line);
    }
  }
  return lines;
}

// Prints a small screen in the current directory.
void PrintAScreen() {
  StartScriptedDevice("", 200, 100);
  DrawFrameTopTwoBottom();
  PrintScreen();
}

class HostileDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char buffer[4096] = {};
    ASSERT_NE(getcwd(buffer, sizeof(buffer)), nullptr);
    old_dir_ = buffer;
    dir_ = MakeTempDir();
    elsewhere_ = MakeTempDir();
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(chdir(old_dir_.c_str()), 0); }
  std::string old_dir_;
  std::string dir_;
  std::string elsewhere_;
};

}  // namespace

TEST_F(HostileDirectoryTest, ImageLinkedElsewhereIsReplacedNeverWrittenThrough) {
  ASSERT_TRUE(WritePrintBatch("EPS"));
  const std::string target = elsewhere_ + "/precious.txt";
  WriteFile(target, "keep me");
  ASSERT_EQ(symlink(target.c_str(), "BITMAP.PGL"), 0);
  const std::string dangling = elsewhere_ + "/made-by-nobody";
  PrintAScreen();
  EXPECT_EQ(ReadFile(target), "keep me");
  struct stat info {};
  ASSERT_EQ(lstat("BITMAP.PGL", &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  PglImage image;
  std::string error;
  EXPECT_TRUE(ReadPglFile("BITMAP.PGL", image, error)) << error;
  EXPECT_EQ(image.width, 199);
  EXPECT_EQ(RunLines().size(), 1u);

  // A link to a file that does not exist yet does not create it.
  ASSERT_EQ(unlink("BITMAP.PGL"), 0);
  ASSERT_EQ(symlink(dangling.c_str(), "BITMAP.PGL"), 0);
  PrintAScreen();
  EXPECT_NE(access(dangling.c_str(), F_OK), 0);
  ASSERT_EQ(lstat("BITMAP.PGL", &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
}

TEST_F(HostileDirectoryTest, ImageThatIsAPipeOrADirectoryIsRefusedAndTheBatchStillRuns) {
  ASSERT_TRUE(WritePrintBatch("EPS"));
  ASSERT_EQ(mkfifo("BITMAP.PGL", 0644), 0);
  int error = -1;
  PglOpen("BITMAP.PGL", 10, 10, error);
  PglClose();
  EXPECT_EQ(error, kPglCannotCreate);
  // The print run neither waits on the pipe nor stops.
  PrintAScreen();
  EXPECT_EQ(RunLines().size(), 1u);
  struct stat info {};
  ASSERT_EQ(lstat("BITMAP.PGL", &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));

  ASSERT_EQ(unlink("BITMAP.PGL"), 0);
  ASSERT_EQ(mkdir("BITMAP.PGL", 0755), 0);
  PglOpen("BITMAP.PGL", 10, 10, error);
  PglClose();
  EXPECT_EQ(error, kPglCannotCreate);
}

TEST_F(HostileDirectoryTest, BatchFilesThatAreNotAPrintCommandRunNothing) {
  struct Case {
    const char* what;
    std::string content;
  };
  std::string binary;
  for (int i = 0; i < 4096; ++i) {
    binary.push_back(static_cast<char>((i * 37 + 11) % 256));
  }
  const Case cases[] = {
      {"empty", ""},
      {"binary", binary},
      {"a huge file of junk", std::string(8 << 20, 'x')},
      {"another command", "format c:\r\n"},
      {"a command before the print line", "del bitmap.pgl & GPU bitmap.pgl /D=EPS\r\n"},
  };
  for (const Case& c : cases) {
    WriteFile("PP.BAT", c.content);
    PrintAScreen();
    EXPECT_TRUE(RunLines().empty()) << c.what;
  }
  // A print line followed by megabytes of anything still prints, once.
  WriteFile("PP.BAT", "GPU bitmap.pgl /D=EPS\r\n" + std::string(8 << 20, 'y'));
  PrintAScreen();
  EXPECT_EQ(RunLines(), std::vector<std::string>{"run\t'" + PrintUtilityPath() + "' -- 'bitmap.pgl' '/D=EPS'"});
}

TEST_F(HostileDirectoryTest, BatchThatIsAPipeLinkOrDirectoryRunsNothingAndDoesNotWait) {
  ASSERT_EQ(mkfifo("PP.BAT", 0644), 0);
  PrintAScreen();
  EXPECT_TRUE(RunLines().empty());
  ASSERT_EQ(unlink("PP.BAT"), 0);
  ASSERT_EQ(mkdir("PP.BAT", 0755), 0);
  PrintAScreen();
  EXPECT_TRUE(RunLines().empty());
  ASSERT_EQ(rmdir("PP.BAT"), 0);
  ASSERT_EQ(symlink("/dev/zero", "PP.BAT"), 0);
  PrintAScreen();
  EXPECT_TRUE(RunLines().empty());
}

TEST_F(HostileDirectoryTest, UnwritableDirectoryPrintsNoImageButTheProgramGoesOn) {
  WriteFile("PP.BAT", "GPU bitmap.pgl /D=EPS\r\n");
  ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
  // The program runs as an unprivileged user, for whom the directory is
  // read-only even when the tests run as root.
  const std::string log_dir = MakeTempDir();
  ASSERT_EQ(chmod(log_dir.c_str(), 0777), 0);
  std::string command =
      "'" + std::string(KIRVO_EXE) + "' --keys 't110000{enter}1{enter}{enter}p6q' --log '" + log_dir + "/events.log'";
  if (geteuid() == 0) {
    command = "setpriv --reuid=65534 --regid=65534 --clear-groups " + command;
  }
  const int status = std::system(command.c_str());
  chmod(dir_.c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(access("BITMAP.PGL", F_OK), 0);
  const std::string log = ReadFile(log_dir + "/events.log");
  // The batch runs all the same, and 6 and Q then leave the timers menu and the
  // program.
  EXPECT_NE(log.find("run\t"), std::string::npos) << log;
  EXPECT_NE(log.find("exit\t0"), std::string::npos);
}

// The scripted device, but the print utility really runs, as in the window.
class CommandRunningBackend : public ScriptedBackend {
 public:
  CommandRunningBackend() : ScriptedBackend({}) {}
  int RunPrint(const PrintRun& run) override {
    status = RunPrintUtility(run);
    ran = true;
    return status;
  }
  static inline int status = 0;
  static inline bool ran = false;
};

TEST_F(HostileDirectoryTest, MissingPrintUtilityFailsQuietlyAndThePrintRunReturns) {
  ASSERT_TRUE(WritePrintBatch("EPS"));
  // No print utility beside the test program, and none on the PATH.
  ASSERT_EQ(PrintUtilityPath(), "kirvo-gpu");
  const char* old_path = std::getenv("PATH");
  const std::string saved_path = old_path != nullptr ? old_path : "";
  const std::string empty_dir = MakeTempDir();
  setenv("PATH", ("/usr/bin:/bin:" + empty_dir).c_str(), 1);
  StartScriptedDevice("", 200, 100);
  SetBackend(std::make_unique<CommandRunningBackend>());
  DeviceSpec device;
  device.width = 200;
  device.height = 100;
  InitGraph(device);
  CommandRunningBackend::ran = false;
  PrintScreen();
  setenv("PATH", saved_path.c_str(), 1);
  SetBackend(nullptr);
  EXPECT_TRUE(CommandRunningBackend::ran);
  EXPECT_EQ(CommandRunningBackend::status, -1);
  EXPECT_EQ(RunLines().size(), 1u);
  EXPECT_EQ(access("BITMAP.PGL", F_OK), 0);
}
