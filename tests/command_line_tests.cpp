#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "calc/passive/passive_menu.h"
#include "formats/pgl_codec.h"
#include "platform/key_script.h"
#include "support/screen_catalogue.h"
#include "support/test_support.h"

struct ScriptCase {
  const char* script;
  std::vector<KeyCode> keys;
};

TEST(KeyScriptTest, CharactersNamesAndBraces) {
  const ScriptCase cases[] = {
      {"r1", {'r', '1'}},
      {"{enter}{ENTER}{Space}", {13, 13, 32}},
      {"{{x", {'{', 'x'}},
      {"a\nb\r\n", {'a', 'b'}},
      {"{f1}{f10}{f11}{f12}", {ExtendedKey + 59, ExtendedKey + 68, ExtendedKey + 133, ExtendedKey + 134}},
      {"{up}{down}{left}{right}", {ExtendedKey + 72, ExtendedKey + 80, ExtendedKey + 75, ExtendedKey + 77}},
      {"{home}{end}{pgup}{pgdn}{insert}{delete}",
       {ExtendedKey + 71, ExtendedKey + 79, ExtendedKey + 73, ExtendedKey + 81, ExtendedKey + 82, ExtendedKey + 83}},
      {"{backspace}{escape}{tab}", {8, 27, 9}},
      {"}", {'}'}},
      {"", {}},
  };
  for (const ScriptCase& c : cases) {
    std::vector<KeyCode> keys;
    std::string error;
    EXPECT_TRUE(ParseKeyScript(c.script, keys, error)) << c.script << ": " << error;
    EXPECT_EQ(keys, c.keys) << c.script;
  }
}

TEST(KeyScriptTest, RejectsUnknownNamesOpenBracesAndControlCharacters) {
  const char* const bad[] = {"{bogus}", "{enter", "{}", "a\tb", "\x7f"};
  for (const char* script : bad) {
    std::vector<KeyCode> keys;
    std::string error;
    EXPECT_FALSE(ParseKeyScript(script, keys, error)) << script;
    EXPECT_FALSE(error.empty());
  }
}

TEST(CommandLineTest, ErrorsExitWithTwoAndOneLineNamingTheProgram) {
  const std::vector<std::vector<std::string>> bad = {
      {"--keys", "{nosuchkey}"},
      {"--size", "640"},
      {"--size", "10x10"},
      {"--size", "640x480x3"},
      {"--frobnicate"},
      {"--keys-file", "/nonexistent/keys.txt"},
      {"--keys", "q", "--keys-file", "/dev/null"},
      {"--size"},
      {"stray"},
  };
  for (const auto& args : bad) {
    const KirvoRun run = RunKirvoProgram(args);
    EXPECT_EQ(run.exit_code, 2) << args[0];
    EXPECT_EQ(run.stderr_text.rfind("kirvo: ", 0), 0u) << run.stderr_text;
    EXPECT_EQ(run.stderr_text.find('\n'), run.stderr_text.size() - 1) << run.stderr_text;
  }
}

TEST(CommandLineTest, HelpNamesTheProgramAndVersionAnswers) {
  const KirvoRun help = RunKirvoProgram({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  // The name, not the path the program was started by.
  EXPECT_NE(help.stdout_text.find("Usage: kirvo [OPTIONS]"), std::string::npos) << help.stdout_text;
  const KirvoRun version = RunKirvoProgram({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.stdout_text, "KIRVO " KIRVO_VERSION "\n");
}

TEST(CommandLineTest, SizeSetsTheDevice) {
  const KirvoRun run = RunKirvoProgram({"--size", "640x200", "--keys", "q"});
  EXPECT_EQ(run.exit_code, 0);
  ASSERT_GE(run.log_lines.size(), 2u);
  // ScaleX(0.41) of 639 and ScaleY(0.03) of 199.
  EXPECT_EQ(run.log_lines[1], "text\t262\t6\t15\t---- KIRVO ----");
}

TEST(CommandLineTest, KeysFileIgnoresLineBreaks) {
  const std::string dir = MakeTempDir();
  const std::string path = dir + "/keys.txt";
  std::ofstream(path) << "x\nx\r\nq\n";
  const KirvoRun run = RunKirvoProgram({"--keys-file", path});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.log_lines.back(), "exit\t0");
}

TEST(CommandLineTest, RunningOutOfKeysEndsTheRunCleanly) {
  const KirvoRun run = RunKirvoProgram({"--keys", "x"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.log_lines.back(), "end-of-keys");
}

TEST(CommandLineTest, WithoutADisplayTheWindowCannotStart) {
  const KirvoRun run = RunKirvoProgram({"--size", "640x480"});
  // The tests run without a display unless one is set up for them.
  if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr) {
    GTEST_SKIP() << "a display is available here";
  }
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.stderr_text.find("graphics cannot start"), std::string::npos);
  EXPECT_EQ(run.stderr_text.find('\n'), run.stderr_text.size() - 1);
}

namespace {

// Runs the program as a child that must end within seconds.
BoundedRun RunKirvoBounded(const std::vector<std::string>& args, const std::string& stdin_path = "/dev/null") {
  std::vector<std::string> argv = {KIRVO_EXE};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunBounded(argv, 5000, nullptr, stdin_path);
}

// Ended by itself within its deadline, in tens of megabytes at most, with
// exactly one line on standard error that names the program and says
// what.
void ExpectOneLineError(const BoundedRun& run, int exit_code, const std::string& what, const std::string& about) {
  EXPECT_FALSE(run.timed_out) << about;
  EXPECT_EQ(run.exit_code, exit_code) << about << ": " << run.err;
  EXPECT_LT(run.max_rss_kb, 150 * 1024) << about;
  EXPECT_EQ(run.err.rfind("kirvo: " + what, 0), 0u) << about << ": " << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << about << ": " << run.err;
}

// A fresh directory to run in, left again at the end.
class CommandLineFilesTest : public FreshDirectoryTest {};

}  // namespace

// Only a regular file of at most 1 MiB, or standard input within the same
// bound, is read as a key script; anything else is refused with exit code 2
// before it is read whole, and without waiting.
TEST_F(CommandLineFilesTest, KeysFileIsARegularFileOrStandardInputWithinItsBound) {
  ASSERT_EQ(mkfifo("pipe", 0644), 0);
  ASSERT_EQ(mkdir("folder", 0755), 0);
  std::ofstream("big").close();
  ASSERT_EQ(truncate("big", 200L << 20), 0);
  std::ofstream("keys.txt") << "q\n";
  ASSERT_EQ(symlink("keys.txt", "link"), 0);
  const char* const refused[] = {"/dev/zero", "pipe", "folder", "big", "link", "missing"};
  for (const char* path : refused) {
    const BoundedRun run = RunKirvoBounded({"--keys-file", path, "--log", "events.log"});
    ExpectOneLineError(run, 2, "cannot read the keys file", path);
    EXPECT_NE(access("events.log", F_OK), 0) << path;
  }
  const BoundedRun too_much = RunKirvoBounded({"--keys-file", "-"}, "big");
  ExpectOneLineError(too_much, 2, "cannot read the keys file", "200 MB on standard input");

  for (const char* path : {"keys.txt", "-"}) {
    const BoundedRun run = RunKirvoBounded({"--keys-file", path, "--log", "-"}, "keys.txt");
    EXPECT_EQ(run.exit_code, 0) << path << ": " << run.err;
    EXPECT_NE(run.out.find("*** MAIN MENU ***"), std::string::npos) << path;
    EXPECT_NE(run.out.find("exit\t0"), std::string::npos) << path;
  }
}

// --png and --log that cannot be written are found before the run (exit
// code 2, nothing run, nothing written); a write that fails at the end of
// the run gives exit code 3, and the file of that name is left as it was.
TEST_F(CommandLineFilesTest, PictureAndLogFilesThatCannotBeWrittenAreNotReportedAsSuccess) {
  ASSERT_EQ(mkdir("folder", 0755), 0);
  const std::string too_long(256, 'n');
  for (const char* option : {"--png", "--log"}) {
    for (const std::string& path :
         {std::string("folder"), std::string("no-such-folder/file"), std::string(), too_long, "folder/" + too_long}) {
      const std::string what = std::string(option) + " " + path;
      const bool png = std::string(option) == "--png";
      const BoundedRun run =
          RunKirvoBounded({"--keys", "q", option, path, png ? "--log" : "--png", png ? "fine.log" : "fine.png"});
      ExpectOneLineError(run, 2, "cannot write the", what);
      EXPECT_NE(access(png ? "fine.log" : "fine.png", F_OK), 0) << what;
    }
  }

  // A named pipe of that name is replaced like a link, never opened (which
  // would wait for a reader); a name of 255 bytes, the most the file system
  // allows, is written whatever the temporary name beside it.
  for (const char* option : {"--png", "--log"}) {
    ASSERT_EQ(mkfifo("pipe", 0644), 0);
    BoundedRun run = RunKirvoBounded({"--keys", "q", option, "pipe"});
    EXPECT_FALSE(run.timed_out) << option;
    EXPECT_EQ(run.exit_code, 0) << option << ": " << run.err;
    struct stat info {};
    ASSERT_EQ(lstat("pipe", &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode)) << option;
    EXPECT_GT(info.st_size, 0) << option;
    ASSERT_EQ(unlink("pipe"), 0);

    const std::string longest(255, option[2]);
    run = RunKirvoBounded({"--keys", "q", option, longest});
    EXPECT_EQ(run.exit_code, 0) << option << ": " << run.err;
    EXPECT_EQ(access(longest.c_str(), F_OK), 0) << option;
  }

  // Files larger than 1 KiB cannot be written (the limit is inherited from
  // the shell, the signal it would raise ignored).
  std::ofstream("old.png") << "old picture";
  std::ofstream("old.log") << "old log";
  const std::string limited = "trap '' XFSZ; ulimit -f 2; exec '" + std::string(KIRVO_EXE) + "' \"$@\"";
  struct Case {
    std::vector<std::string> args;
    const char* file;
    const char* old_content;
  };
  // A log of more than 1 KiB: the passive menu opened and left ten times.
  std::string big_log_keys;
  for (int i = 0; i < 10; ++i) {
    big_log_keys += "r" + LeaveKeyTyped(kPassiveMenu);
  }
  const Case cases[] = {
      {{"--keys", "q", "--png", "old.png"}, "old.png", "old picture"},
      {{"--keys", big_log_keys + "q", "--log", "old.log"}, "old.log", "old log"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {"/bin/sh", "-c", limited, "sh"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const BoundedRun run = RunBounded(argv, 5000);
    ExpectOneLineError(run, 3, "cannot write the", c.file);
    std::ifstream in(c.file);
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, c.old_content);
  }
  const BoundedRun full = RunBounded({"/bin/sh", "-c", "exec \"$0\" --keys q --log - >/dev/full", KIRVO_EXE}, 5000);
  ExpectOneLineError(full, 3, "the log cannot be written", "log to /dev/full");
}

// A full disk is named as such, for the screen's picture and for the print
// utility's, and the run says it failed. Needs a small file system of its
// own, which only the superuser can mount; skipped elsewhere.
TEST_F(CommandLineFilesTest, AFullDiskIsReportedAsNoSpaceLeftOnDevice) {
  const std::string full = dir_ + "/full";
  ASSERT_EQ(mkdir(full.c_str(), 0755), 0);
  if (std::system(("mount -t tmpfs -o size=16k tmpfs '" + full + "' 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "cannot mount a small file system here";
  }
  // All but a few blocks taken.
  std::ofstream(full + "/filler") << std::string(14 * 1024, 'x');
  const BoundedRun run = RunKirvoBounded({"--keys", "r1{enter}10{enter}2{enter}", "--png", full + "/shot.png"});
  int error = 0;
  PglOpen("capture.pgl", 639, 479, error);
  PglBeginRaster(0, 0, 639, 479, 4, 1);
  const std::vector<std::uint16_t> row(639, 1);
  for (int y = 0; y < 479; ++y) {
    PglWriteRow(y, row);
  }
  PglEndRaster();
  PglClose();
  const std::string gpu = std::string(KIRVO_EXE).substr(0, std::string(KIRVO_EXE).rfind('/')) + "/kirvo-gpu";
  const BoundedRun printed = RunBounded({gpu, "--no-print", "--output", full + "/print.png", "capture.pgl"}, 20000);
  EXPECT_EQ(std::system(("umount '" + full + "'").c_str()), 0);
  ExpectOneLineError(run, 3, "cannot write the picture file", "--png on a full disk");
  EXPECT_NE(run.err.find("no space left on device"), std::string::npos) << run.err;
  EXPECT_EQ(printed.exit_code, 3) << printed.err;
  EXPECT_NE(printed.err.find("no space left on device"), std::string::npos) << printed.err;
}
