// The keys a screen offers where it waits (OfferedKeys), which the browser
// page shows as its only keys, and the screen's transcript at the end of a
// calculation.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/graph.h"
#include "support/screen_catalogue.h"
#include "support/test_support.h"

namespace {

// The offered keys as text: each key's character, Backspace as '<' and
// Enter as '>'.
std::string KeysAsText(const std::vector<OfferedKey>& keys) {
  std::string text;
  for (const OfferedKey& key : keys) {
    text.push_back(key.code == BackspaceKey ? '<' : key.code == EnterKey ? '>' : static_cast<char>(key.code));
  }
  return text;
}

// The key script that types one offered key.
std::string ScriptOf(int code) {
  return code == BackspaceKey ? "{backspace}" : code == EnterKey ? "{enter}" : std::string(1, static_cast<char>(code));
}

// Where every screen of the catalogue waits at its end: the menu's keys, the
// chooser's letters, or the prompt's keys (with P where printing is
// offered).
TEST(OfferedKeysTest, EachScreenOffersTheKeysItNames) {
  const std::map<std::string_view, std::string> expected = {
      {"MainMenu", "RTSHDPQ"},
      {"PassiveMenu", "1234567"},
      {"ResistorMenu", "12345"},
      {"TimersMenu", "123456"},
      {"UjtTypeList", "ABCDEFGHIJK"},
      {"SemiconductorMenu", "ABC"},
      {"SmallSignalChooser", "ABCDEFG"},
      {"PowerChooser", "AE"},
      {"HeatsinkMenu", "ABCD"},
      {"SelectDisplay", "12"},
      {"SelectPrinter", "ABCDEFGHIJKLMNOPQRST"},
      {"StandardValueChart", "Q"},
  };
  const std::set<std::string_view> printing = {
      "Astable555",     "Monostable555",    "UjtOscillator",    "UjtOscillatorUnlisted",
      "UjtTimer",       "UjtTimerUnlisted", "PutOscillator",    "CommonEmitterA",
      "CommonEmitterB", "CommonCollector",  "TransformerStage", "CommonBaseE",
      "CommonBaseF",    "PowerStage"};
  for (const CatalogueScreen& screen : ScreenCatalogue()) {
    ASSERT_FALSE(RunProgramOnKeys(KeysFromMainMenu(screen))) << screen.name;
    const std::string offered = KeysAsText(OfferedKeys());
    const auto wanted = expected.find(screen.name);
    if (wanted != expected.end()) {
      EXPECT_EQ(offered, wanted->second) << screen.name;
    } else {
      // A calculator: its prompt, which offers printing on the timer and
      // amplifier screens.
      ASSERT_EQ(screen.kind, ScreenKind::Calculator) << screen.name;
      EXPECT_EQ(offered, printing.contains(screen.name) ? "P Q" : "Q ") << screen.name;
    }
  }
}

// The monochrome main menu draws no display line, so D (which it still
// takes) is not offered.
TEST(OfferedKeysTest, AMenuOffersOnlyTheLinesItShows) {
  ASSERT_FALSE(RunProgramOnKeys("", 640, 480, 1));
  EXPECT_EQ(KeysAsText(OfferedKeys()), "RTSHPQ");
}

// A menu line's key comes with the line's box, so that tapping the line can
// send it; a prompt's keys have none.
TEST(OfferedKeysTest, MenuLinesCarryTheirBoxes) {
  ASSERT_FALSE(RunProgramOnKeys("r"));
  const std::vector<OfferedKey> keys = OfferedKeys();
  ASSERT_EQ(keys.size(), 7u);
  // "1. OHM'S LAW FOR DC CIRCUITS" is drawn at (83, 76), a line of 19.
  EXPECT_EQ(keys[0].x, 83);
  EXPECT_EQ(keys[0].y, 76);
  EXPECT_GT(keys[0].w, 100);
  EXPECT_EQ(keys[0].h, 19);
  EXPECT_EQ(keys[0].text, "1. OHM'S LAW FOR DC CIRCUITS");
  EXPECT_EQ(keys[1].y, 95);

  ASSERT_FALSE(RunProgramOnKeys("r110{enter}2{enter}"));
  for (const OfferedKey& key : OfferedKeys()) {
    EXPECT_EQ(key.w, 0) << key.code;
    EXPECT_EQ(key.text, "") << key.code;
  }
}

// While a question waits for its answer the keys are those of a number,
// before the first character, after some and after Backspace.
TEST(OfferedKeysTest, AQuestionOffersTheKeysOfANumber) {
  for (const std::string keys : {"r1", "r11", "r11.{backspace}", "r110{enter}", "t1"}) {
    ASSERT_FALSE(RunProgramOnKeys(keys)) << keys;
    EXPECT_EQ(KeysAsText(OfferedKeys()), "1234567890.<>") << keys;
  }
  // Once the answers are in, the end-of-screen prompt's keys again.
  ASSERT_FALSE(RunProgramOnKeys("r110{enter}2{enter}"));
  EXPECT_EQ(KeysAsText(OfferedKeys()), "Q ");
}

// Every key a screen offers is one it takes: typed there, the program
// answers it otherwise than a key it ignores (F1, which some menus answer
// by drawing themselves again), or ends. P prints: it captures the screen
// into the working directory, which is a fresh one.
using OfferedKeysRunTest = FreshDirectoryTest;
TEST_F(OfferedKeysRunTest, EveryOfferedKeyIsTaken) {
  for (const CatalogueScreen& screen : ScreenCatalogue()) {
    const std::string keys = KeysFromMainMenu(screen);
    ASSERT_FALSE(RunProgramOnKeys(keys)) << screen.name;
    const std::vector<OfferedKey> offered = OfferedKeys();
    ASSERT_FALSE(RunProgramOnKeys(keys + "{f1}")) << screen.name;
    const std::vector<std::string> ignored = CollectedLog();
    for (const OfferedKey& key : offered) {
      const bool ended = RunProgramOnKeys(keys + ScriptOf(key.code));
      EXPECT_TRUE(ended || CollectedLog() != ignored)
          << screen.name << " does not take the key " << ScriptOf(key.code) << " it offers";
    }
  }
}

// The transcript of a finished calculation, as Ctrl+C copies it and the page
// shows it: each question with the answer typed to it (a slip mended with
// Backspace), then the results, the formulas and the prompt.
TEST(TranscriptTest, ACalculationReadsAsQuestionsWithAnswersThenResults) {
  ASSERT_FALSE(RunProgramOnKeys("r119{backspace}0{enter}2{enter}"));
  EXPECT_EQ(ScreenTranscript(),
            "Must have (2) known values!!!\n"
            "Enter resistance value or \"ENTER\" = 10\n"
            "Enter current in Amps or \"ENTER\" = 2\n"
            "RESISTANCE = 10\n"
            "CURRENT    = 2\n"
            "VOLTS       = 20\n"
            "WATTS       = 40\n"
            "V = R * I\n"
            "W = R * I\u00b2\n"
            "Press \"Q\" to quit or space bar...\n");
}

}  // namespace
