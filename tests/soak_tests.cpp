#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "app/main_menu.h"
#include "platform/event_log.h"
#include "platform/graph.h"
#include "platform/key_script.h"
#include "soak/soak.h"
#include "support/test_support.h"

namespace {

// A soak in a fresh directory, with the replay file kept there too.
SoakReport SoakIn(SoakOptions options) {
  // The working directory is process-wide, so it is changed only around RunSoak and set back
  // afterwards, so that later tests start where they began.
  const std::string dir = MakeTempDir();
  // The replay file goes into the fresh directory, so a failing soak writes nothing next to the
  // test binary.
  options.replay_path = dir + "/failure.keys";
  const std::string previous = std::filesystem::current_path().string();
  std::filesystem::current_path(dir);
  SoakReport report = RunSoak(options);
  std::filesystem::current_path(previous);
  return report;
}

// A stand-in program that reads keys until the n-th and then does what it is
// given; Q ends it like the main menu's Q.
std::function<int()> FaultAfterKeys(int n, std::function<void()> fault) {
  // n and fault are captured by value, so the returned program stays usable after this call has
  // returned.
  return [n, fault]() {
    StartGraphics();
    for (int i = 0; i < n; ++i) {
      ReadKey();
    }
    fault();
    for (;;) {
      ReadKey();
    }
    return 0;
  };
}

}  // namespace

TEST(SoakCheckTest, NonFiniteNumbersAreFoundAsWordsInAnyCase) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"R = nan", true},       {"F = -inf Hz", true}, {"NaN", true},  {"XL = INF", true},
      {"Infinity ohms", true}, {"=inf.", true},       {"1.5", false}, {"NOT ENOUGH INFORMATION GIVEN !!!!!", false},
      {"nanofarads", false},   {"Infinite", false},   {"", false},    {"V = 12.5  I = 0.002", false},
  };
  for (const auto& [text, bad] : cases) {
    // BadNumberInText returns an empty string when the text is fine, so a non-empty result marks a
    // bad case.
    EXPECT_EQ(!BadNumberInText(text).empty(), bad) << text;
  }
}

TEST(SoakCheckTest, LogEventsOfTheKnownKindsWithTheirFields) {
  // A text event has four tab-separated fields: x, y, colour and text. Colour 16 is refused, a
  // missing text field is refused, and an empty text or a negative x still parses. A beep needs
  // two numbers, and exit needs its code.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"clear", true},
      {"text\t10\t20\t15\tHello", true},
      {"text\t-3\t20\t0\t", true},
      {"beep\t500\t300", true},
      {"run\tsh PP.BAT", true},
      {"end-of-keys", true},
      {"exit\t0", true},
      {"clear\tx", false},
      {"text\t10\t20\t16\tHello", false},
      {"text\t10\t20\t15", false},
      {"text\tx\t20\t15\tHello", false},
      {"beep\t500", false},
      {"beep\t500\tlong", false},
      {"run\t", false},
      {"exit", false},
      {"print\tBITMAP.PGL", false},
      {"", false},
  };
  for (const auto& [line, known] : cases) {
    EXPECT_EQ(KnownLogEvent(line), known) << line;
  }
}

TEST(KeyScriptTest, KeysWrittenBackAsAScript) {
  // 0x7F and ExtendedKey + 1 have no name in the grammar and add nothing to the script. A '{' is
  // doubled to "{{", and a '}' is written as it is.
  const std::vector<KeyCode> keys = {'a',
                                     '{',
                                     '}',
                                     ' ',
                                     13,
                                     8,
                                     27,
                                     9,
                                     ExtendedKey + scan::F1,
                                     ExtendedKey + scan::F12,
                                     ExtendedKey + scan::PgDn,
                                     0x7F,
                                     ExtendedKey + 1};
  EXPECT_EQ(KeyScriptOf(keys), "a{{} {enter}{backspace}{escape}{tab}{f1}{f12}{pgdn}");
}

TEST(SoakKeysTest, KeyStreamRoundTripsThroughTheKeyScriptGrammar) {
  std::mt19937_64 random(7);
  // burst is state that NextSoakKey carries from one call to the next; it starts at 0 like a fresh
  // soak.
  int burst = 0;
  std::vector<KeyCode> keys;
  for (int i = 0; i < 20000; ++i) {
    keys.push_back(NextSoakKey(random, burst));
  }
  std::vector<KeyCode> parsed;
  std::string error;
  // If KeyScriptOf drops any key, as it does for 0x7F above, parsed comes out shorter than keys.
  // So this also proves that the stream never produces such a key.
  ASSERT_TRUE(ParseKeyScript(KeyScriptOf(keys), parsed, error)) << error;
  EXPECT_EQ(parsed, keys);
}

TEST(SoakKeysTest, KeyStreamLeansOnAnswerAndMenuKeysButHoldsEveryKind) {
  std::mt19937_64 random(1);
  int burst = 0;
  int digits = 0;
  int enters = 0;
  int quits = 0;
  int extended = 0;
  int escapes = 0;
  int punctuation = 0;
  int longest_digit_run = 0;
  int digit_run = 0;
  constexpr int kKeys = 100000;
  for (int i = 0; i < kKeys; ++i) {
    const KeyCode key = NextSoakKey(random, burst);
    const bool digit = key >= '0' && key <= '9';
    digits += digit ? 1 : 0;
    // A '.' keeps a number going, as in "12.5"; any other key that is not a digit ends the run.
    digit_run = digit || key == '.' ? digit_run + 1 : 0;
    longest_digit_run = std::max(longest_digit_run, digit_run);
    enters += key == 13 ? 1 : 0;
    quits += key == 'Q' || key == 'q' ? 1 : 0;
    extended += key >= ExtendedKey ? 1 : 0;
    escapes += key == 27 ? 1 : 0;
    punctuation += key == '{' || key == '-' || key == '~' ? 1 : 0;
  }
  // With 100000 keys, the stream needs over 25000 digits, 10000 Enters, and 2000 each of Q or q
  // and of extended keys.
  EXPECT_GT(digits, kKeys / 4);
  EXPECT_GT(enters, kKeys / 10);
  EXPECT_GT(quits, kKeys / 50);
  EXPECT_GT(extended, kKeys / 50);
  EXPECT_GT(escapes, 0);
  EXPECT_GT(punctuation, 0);
  // Long answers reach past the 81 characters of the number field.
  EXPECT_GT(longest_digit_run, 81);
}

TEST(SoakRunTest, WholeProgramPassesAndSameSeedGivesTheSameRun) {
  SoakOptions options;
  options.seed = 11;
  // For 3000 keys, runs > 1 means the program ended and was started again at least once within the
  // soak.
  options.keys = 3000;
  const SoakReport first = SoakIn(options);
  EXPECT_TRUE(first.ok) << first.failure;
  EXPECT_EQ(first.keys_run, 3000);
  EXPECT_GT(first.runs, 1);
  EXPECT_GT(first.screens.size(), 3u);
  // The same seed 11 must give identical text counts and screen counts. Seed 12 must give
  // different text counts, so the seed really drives the keys.
  const SoakReport second = SoakIn(options);
  EXPECT_EQ(second.texts, first.texts);
  EXPECT_EQ(second.screens, first.screens);
  options.seed = 12;
  const SoakReport other = SoakIn(options);
  EXPECT_NE(other.texts, first.texts);
}

TEST(SoakRunTest, WholeProgramPassesOnSmallAndMonochromeScreens) {
  // Two smaller colour heights and a 640x480 monochrome device, each soaked for 1000 keys from
  // seed 5.
  for (const auto& [width, height, mono] : {std::tuple{640, 350, false}, {640, 200, false}, {640, 480, true}}) {
    SoakOptions options;
    options.seed = 5;
    options.keys = 1000;
    options.width = width;
    options.height = height;
    options.mono = mono;
    const SoakReport report = SoakIn(options);
    EXPECT_TRUE(report.ok) << width << "x" << height << (mono ? " mono: " : ": ") << report.failure;
  }
}

// Each planted fault is caught at the key that caused it, and the replay
// script holds the keys of that run up to that key.
TEST(SoakRunTest, PlantedFaultsAreCaughtAtTheirKey) {
  struct Case {
    const char* name;
    std::function<void()> fault;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"nan text", [] { OutTextXY(10, 10, "R = nan"); }, "shows \"nan\""},
      {"inf text", [] { OutTextXY(10, 10, "F = -INF"); }, "shows \"INF\""},
      {"text past the right edge", [] { OutTextXY(GetMaxX() - 5, 10, "WIDE TEXT"); }, "outside"},
      {"text above the top", [] { OutTextXY(10, -3, "X"); }, "outside"},
      {"unknown event", [] { LogEvent("print\tBITMAP.PGL"); }, "unknown log event"},
      {"endless drawing",
       [] {
         for (;;) {
           ClearDevice();
         }
       },
       "endless loop"},
      {"endless delays",
       [] {
         for (;;) {
           Delay(1000);
         }
       },
       "loop of delays"},
  };
  for (const Case& c : cases) {
    SoakOptions options;
    options.seed = 3;
    options.keys = 100;
    // Each key may cause at most 1000 log events, which gives the endless ClearDevice and Delay
    // cases a small limit to run into.
    options.max_events_per_key = 1000;
    options.program = FaultAfterKeys(7, c.fault);
    const SoakReport report = SoakIn(options);
    EXPECT_FALSE(report.ok) << c.name;
    EXPECT_NE(report.failure.find(c.expected), std::string::npos) << c.name << ": " << report.failure;
    EXPECT_EQ(report.failing_key, 7) << c.name;
    std::vector<KeyCode> keys;
    std::string error;
    ASSERT_TRUE(ParseKeyScript(report.replay_script, keys, error)) << error;
    EXPECT_EQ(keys.size(), 7u) << c.name;
  }
}

TEST(SoakRunTest, ReplayScriptStartsAtTheRunThatFailed) {
  // The stand-in program ends on its third key; the fault comes in its
  // fourth run, so the replay holds only that run's keys.
  int run = 0;
  SoakOptions options;
  options.keys = 100;
  options.program = [&run]() {
    StartGraphics();
    ++run;
    for (int i = 0; i < 3; ++i) {
      ReadKey();
    }
    if (run == 4) {
      OutTextXY(0, 0, "nan");
    }
    return 0;
  };
  // Each run reads 3 keys, so runs 1 to 3 take keys 1 to 9 and run 4 takes keys 10 to 12, writing
  // "nan" after key 12.
  const SoakReport report = SoakIn(options);
  EXPECT_FALSE(report.ok);
  EXPECT_EQ(report.failing_key, 12);
  EXPECT_EQ(report.runs, 4);
  std::vector<KeyCode> keys;
  std::string error;
  ASSERT_TRUE(ParseKeyScript(report.replay_script, keys, error)) << error;
  EXPECT_EQ(keys.size(), 3u);
}

// Each run starts with the next opening in turn, then goes on with random
// keys; the replay of a failing run holds its opening.
TEST(SoakRunTest, RunsStartWithTheOpeningsInTurn) {
  std::vector<std::string> runs;
  SoakOptions options;
  options.keys = 12;
  options.run_openings = {{'a', 'b'}, {'x', 'y', 'z'}};
  options.program = [&runs]() {
    StartGraphics();
    std::string keys;
    for (int i = 0; i < 3; ++i) {
      keys.push_back(ReadKey());
    }
    runs.push_back(keys);
    if (runs.size() == 3) {
      OutTextXY(0, 0, "nan");
    }
    return 0;
  };
  // The openings are taken in turn and wrap around. Run 1 gets "ab" plus one random key, run 2
  // gets all of "xyz", and run 3 starts again with "ab" and fails, so the replay starts with "ab".
  const SoakReport report = SoakIn(options);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].substr(0, 2), "ab");
  EXPECT_EQ(runs[1], "xyz");
  EXPECT_EQ(runs[2].substr(0, 2), "ab");
  EXPECT_FALSE(report.ok);
  EXPECT_EQ(report.replay_script.substr(0, 2), "ab");
}

TEST(SoakRunTest, ProgramThatEndsWithoutReadingAKeyFails) {
  SoakOptions options;
  options.keys = 10;
  options.program = []() { return 0; };
  const SoakReport report = SoakIn(options);
  EXPECT_FALSE(report.ok);
  EXPECT_NE(report.failure.find("without waiting for a key"), std::string::npos) << report.failure;
}

TEST(SoakDeathTest, HangIsReportedWithSeedAndKeyPosition) {
  // The threadsafe style runs the death test's child in a freshly started process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  SoakOptions options;
  options.seed = 99;
  options.keys = 100;
  options.key_seconds = 0.5;
  options.program = FaultAfterKeys(4, [] {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });
  EXPECT_EXIT(SoakIn(options), testing::ExitedWithCode(3), "seed 99 at key 4 .*the program hangs");
}
