// The print run in a working directory that works against it: files of the
// program's names that are links, pipes, directories or junk, and a
// directory the program may not write. The program must go on, never write
// through a link it did not make, never wait on a pipe and never run
// anything but the print utility.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formats/pgl_codec.h"
#include "platform/backends/scripted_backend.h"
#include "platform/graph.h"
#include "print/print.h"
#include "print/print_output.h"
#include "support/test_support.h"
#include "ui/screen_geometry.h"

namespace {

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

class HostileDirectoryTest : public FreshDirectoryTest {
 protected:
  void SetUp() override {
    FreshDirectoryTest::SetUp();
    if (HasFatalFailure()) {
      return;
    }
    elsewhere_ = MakeTempDir();
  }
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
  IndexedImage image;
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

// A pipe named BITMAP.PGL is replaced by the capture as a link would be,
// without waiting on it; a directory of that name is left alone, and the
// batch runs all the same.
TEST_F(HostileDirectoryTest, ImageThatIsAPipeIsReplacedAndADirectoryRefusedAndTheBatchStillRuns) {
  ASSERT_TRUE(WritePrintBatch("EPS"));
  ASSERT_EQ(mkfifo("BITMAP.PGL", 0644), 0);
  int error = -1;
  PrintAScreen();
  EXPECT_EQ(RunLines().size(), 1u);
  struct stat info {};
  ASSERT_EQ(lstat("BITMAP.PGL", &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  IndexedImage image;
  std::string why;
  EXPECT_TRUE(ReadPglFile("BITMAP.PGL", image, why)) << why;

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

// The print utility really runs, as in the window, and the outcome is kept.
class CommandRunningOutput : public PrintOutput {
 public:
  int Print(const PrintRun& run) override {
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
  SetPrintOutput(std::make_unique<CommandRunningOutput>());
  CommandRunningOutput::ran = false;
  PrintScreen();
  setenv("PATH", saved_path.c_str(), 1);
  SetPrintOutput(nullptr);
  EXPECT_TRUE(CommandRunningOutput::ran);
  EXPECT_EQ(CommandRunningOutput::status, -1);
  EXPECT_EQ(RunLines().size(), 1u);
  EXPECT_EQ(access("BITMAP.PGL", F_OK), 0);
}

namespace {

// What a real print run left: the program's run (with the print utility it
// waited for), and the size of the PNG the utility wrote, 0 x 0 when none.
// The utility draws the screen again from its drawing record at four times
// the capture's size, turned for landscape: 1916 x 2556 for 639 x 479.
struct RealPrint {
  BoundedRun run;
  int png_width = 0;
  int png_height = 0;
};

// The width and height of a PNG file, 0 x 0 when it is not one.
void PngSize(const std::string& path, int& width, int& height) {
  width = 0;
  height = 0;
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return;
  }
  std::ifstream in(path, std::ios::binary);
  std::string header(24, '\0');
  if (!in.read(header.data(), 24) || header.compare(1, 3, "PNG") != 0) {
    return;
  }
  const auto word = [&header](int at) {
    return (static_cast<unsigned char>(header[at]) << 24) | (static_cast<unsigned char>(header[at + 1]) << 16) |
           (static_cast<unsigned char>(header[at + 2]) << 8) | static_cast<unsigned char>(header[at + 3]);
  };
  width = word(16);
  height = word(20);
}

// The 555 astable screen printed for real (--run-print) at 640 x 480: its
// capture is 639 x 479, and the batch of printer selection turns it to
// 479 x 639 in the PNG. No spooler is on the PATH unless env says so.
RealPrint PrintForReal(const std::vector<std::string>* env = nullptr) {
  std::vector<std::string> no_spooler = EnvironmentWithout({"PATH"});
  no_spooler.push_back("PATH=" + MakeTempDir());
  RealPrint print;
  print.run = RunBounded({KIRVO_EXE, "--keys", "t110000{enter}1{enter}{enter}p", "--run-print"}, 10000,
                         env != nullptr ? env : &no_spooler);
  PngSize("BITMAP.png", print.png_width, print.png_height);
  return print;
}

// Every file under dir with its kind and content, to see that a run changed
// nothing there.
std::string Snapshot(const std::string& dir) {
  std::string listing;
  const std::string command =
      "cd '" + dir + "' && find . -printf '%y %p %l\\n' | sort && find . -type f | sort | xargs -r md5sum";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return "";
  }
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
    listing.append(buffer, n);
  }
  pclose(pipe);
  return listing;
}

}  // namespace

// The print run for real in a directory that works against it: each case
// ends within seconds in tens of megabytes, leaves everything outside the
// directory as it was, and prints the fresh capture whenever the capture
// could be written.
TEST_F(HostileDirectoryTest, RealPrintRunsInAHostileDirectoryEndQuicklyAndPrintTheFreshCapture) {
  const std::string precious = elsewhere_ + "/precious.txt";
  WriteFile(precious, "keep me");
  // A capture of another screen (199 x 99), as an earlier run might have
  // left it under another spelling.
  StartScriptedDevice("", 200, 100);
  CaptureScreen();
  const std::string stale = ReadFile("BITMAP.PGL");
  ASSERT_EQ(unlink("BITMAP.PGL"), 0);
  std::string huge;
  {
    int error = 0;
    PglOpen("huge", 32767, 32767, error);
    PglBeginRaster(0, 0, 32767, 32767, 4, 1);
    PglClose();
    huge = ReadFile("huge") + std::string(4 << 20, '\0');
    ASSERT_EQ(unlink("huge"), 0);
  }
  struct Case {
    const char* what;
    std::function<void()> make;
    // The fresh capture reaches the PNG; otherwise no PNG is written. The
    // capture reaches the print utility from the program itself, so that
    // whatever holds the name BITMAP.PGL cannot stop or change the print.
    bool printed;
  };
  const std::string outside = elsewhere_;
  const Case cases[] = {
      {"nothing in the way", [] {}, true},
      {"BITMAP.PGL a named pipe", [] { ASSERT_EQ(mkfifo("BITMAP.PGL", 0644), 0); }, true},
      {"BITMAP.png a named pipe", [] { ASSERT_EQ(mkfifo("BITMAP.png", 0644), 0); }, true},
      {"BITMAP.PGL a directory", [] { ASSERT_EQ(mkdir("BITMAP.PGL", 0755), 0); }, true},
      {"BITMAP.PGL a link to /dev/zero", [] { ASSERT_EQ(symlink("/dev/zero", "BITMAP.PGL"), 0); }, true},
      {"BITMAP.PGL a file of 500 MB",
       [] {
         WriteFile("BITMAP.PGL", "");
         ASSERT_EQ(truncate("BITMAP.PGL", 500L << 20), 0);
       },
       true},
      {"BITMAP.PGL claiming 32767 x 32767", [&huge] { WriteFile("BITMAP.PGL", huge); }, true},
      {"BITMAP.PGL a link to a file elsewhere", [&precious] { ASSERT_EQ(symlink(precious.c_str(), "BITMAP.PGL"), 0); },
       true},
      {"BITMAP.png a link to a file elsewhere", [&precious] { ASSERT_EQ(symlink(precious.c_str(), "BITMAP.png"), 0); },
       true},
      {"BITMAP.png a link to a file not there yet",
       [&outside] { ASSERT_EQ(symlink((outside + "/made-by-nobody").c_str(), "BITMAP.png"), 0); }, true},
      {"a stale bitmap.pgl", [&stale] { WriteFile("bitmap.pgl", stale); }, true},
      {"a stale bitmap.pgl and Bitmap.pgl",
       [&stale] {
         WriteFile("bitmap.pgl", stale);
         WriteFile("Bitmap.pgl", stale);
       },
       true},
      {"PP.BAT a named pipe", [] { ASSERT_EQ(mkfifo("PP.BAT", 0644), 0); }, false},
      {"PP.BAT a directory", [] { ASSERT_EQ(mkdir("PP.BAT", 0755), 0); }, false},
      {"PP.BAT a link to /dev/zero", [] { ASSERT_EQ(symlink("/dev/zero", "PP.BAT"), 0); }, false},
  };
  const std::string outside_before = Snapshot(elsewhere_);
  for (const Case& c : cases) {
    ASSERT_EQ(std::system(("rm -rf '" + dir_ + "'/* '" + dir_ + "'/.[!.]*").c_str()), 0);
    if (std::string(c.what).rfind("PP.BAT", 0) != 0) {
      ASSERT_TRUE(WritePrintBatch("EPFX"));
    }
    c.make();
    const RealPrint print = PrintForReal();
    EXPECT_FALSE(print.run.timed_out) << c.what;
    EXPECT_EQ(print.run.exit_code, 0) << c.what << ": " << print.run.err;
    EXPECT_LT(print.run.max_rss_kb, 150 * 1024) << c.what;
    EXPECT_EQ(Snapshot(elsewhere_), outside_before) << c.what;
    if (c.printed) {
      EXPECT_EQ(print.png_width, 479 * 4) << c.what << ": " << print.run.out << print.run.err;
      EXPECT_EQ(print.png_height, 639 * 4) << c.what;
    } else {
      EXPECT_EQ(print.png_width, 0) << c.what;
    }
  }
}

// PATH unset, empty or holding the working directory: the lp lying in the
// working directory never runs; the print still ends and leaves its PNG.
TEST_F(HostileDirectoryTest, RealPrintRunNeverStartsAProgramFromTheWorkingDirectory) {
  ASSERT_TRUE(WritePrintBatch("EPFX"));
  ASSERT_EQ(mkdir("bin", 0755), 0);
  for (const char* path : {"lp", "bin/lp", "kirvo-gpu"}) {
    WriteFile(path, "#!/bin/sh\ntouch \"$(dirname \"$0\")/ran-from-here\"\n");
    ASSERT_EQ(chmod(path, 0755), 0);
  }
  // PATH unset (nullptr) only when no lp of the system would print for real.
  std::vector<const char*> paths = {"", ".", "bin", ":", "./bin:"};
  if (!SpoolerInDefaultFolders()) {
    paths.push_back(nullptr);
  }
  for (const char* path : paths) {
    std::vector<std::string> env = EnvironmentWithout({"PATH"});
    if (path != nullptr) {
      env.push_back(std::string("PATH=") + path);
    }
    const RealPrint print = PrintForReal(&env);
    const std::string what = path != nullptr ? std::string("PATH=") + path : "PATH unset";
    EXPECT_FALSE(print.run.timed_out) << what;
    EXPECT_EQ(print.run.exit_code, 0) << what;
    EXPECT_EQ(print.png_width, 479 * 4) << what << ": " << print.run.err;
    EXPECT_NE(access("ran-from-here", F_OK), 0) << what;
    EXPECT_NE(access("bin/ran-from-here", F_OK), 0) << what;
  }
}
