#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/key_script.h"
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
