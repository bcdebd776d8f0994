#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"
#include "ui/menu.h"
#include "ui/screen_geometry.h"

namespace {

// What the entries' routines did, in order.
std::string g_ran;

bool g_hidden_shown = false;

constexpr MenuHeadingLine kHeading[] = {{0.3, 0.05, "TITLE"}, {-1.0, -1.0, "UNDER"}};

constexpr MenuEntry kEntries[] = {
    {'A', "FIRST", [] { g_ran += 'A'; }},
    {'B', "SECOND\n  MORE", [] { g_ran += 'B'; }},
    {'C', "HIDDEN", [] { g_ran += 'C'; }, [] { return g_hidden_shown; }},
    {'D', "LEAVE", nullptr},
};

char g_last = ' ';

// A menu with the given way of reading keys.
Menu TestMenu(MenuKeys keys) {
  return {
      .heading = kHeading,
      .entries_in_accent = true,
      .blank_lines = 1,
      .entry_x_fraction = 0.2,
      .key_mark = MenuKeyMark::kDot,
      .entries = kEntries,
      .spacer_at_entry_column = false,
      .prompt = nullptr,
      .keys = keys,
      .last_choice = &g_last,
  };
}

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_ran.clear();
    g_hidden_shown = false;
    g_last = ' ';
  }
};

TEST_F(MenuTest, DrawsHeadingEntriesAndThePromptFromTheTable) {
  StartScriptedDevice("d");
  RunMenu(TestMenu(MenuKeys::kIgnoreOthers));
  const int line = TextHeight("M");
  const int top = ScaleY(0.05);
  // The heading in White, the empty line and the entries in AccentColor; a
  // further line of an entry at the entry column without a mark; a hidden
  // entry not drawn; the spacer at the left margin; the prompt with the
  // first and the last key.
  const std::vector<DrawnText> want = {
      {ScaleX(0.3), top, 15, "TITLE"},
      {10, top + line, 15, "UNDER"},
      {10, top + 2 * line, 14, ""},
      {ScaleX(0.2), top + 3 * line, 14, "A. FIRST"},
      {ScaleX(0.2), top + 4 * line, 14, "B. SECOND"},
      {ScaleX(0.2), top + 5 * line, 14, "  MORE"},
      {ScaleX(0.2), top + 6 * line, 14, "D. LEAVE"},
      {10, top + 7 * line, 14, ""},
      {ScaleX(0.2), top + 8 * line, 14, "Enter your choice (A-D): "},
  };
  const std::vector<DrawnText> drawn = DrawnTexts();
  ASSERT_EQ(drawn.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].text);
    EXPECT_EQ(drawn[i].x, want[i].x);
    EXPECT_EQ(drawn[i].y, want[i].y);
    EXPECT_EQ(drawn[i].color, want[i].color);
    EXPECT_EQ(drawn[i].text, want[i].text);
  }
  EXPECT_EQ(LeaveKey(TestMenu(MenuKeys::kIgnoreOthers)), 'D');
}

TEST_F(MenuTest, ShownEntryAndPromptAndSpacerAtTheEntryColumn) {
  g_hidden_shown = true;
  Menu menu = TestMenu(MenuKeys::kIgnoreOthers);
  menu.key_mark = MenuKeyMark::kInParentheses;
  menu.spacer_at_entry_column = true;
  menu.prompt = "CHOOSE";
  StartScriptedDevice("d");
  RunMenu(menu);
  EXPECT_EQ(CountText("(C). HIDDEN"), 1);
  EXPECT_EQ(CountText("(B). SECOND"), 1);
  const std::vector<DrawnText> drawn = DrawnTexts();
  ASSERT_GE(drawn.size(), 2u);
  EXPECT_EQ(drawn[drawn.size() - 2].text, "");
  EXPECT_EQ(drawn[drawn.size() - 2].x, ScaleX(0.2));
  EXPECT_EQ(drawn.back().text, "CHOOSE");
}

TEST_F(MenuTest, EntriesRunTheirRoutinesUntilTheLeavingEntry) {
  // The hidden entry's key works although it is not drawn; lower case too.
  StartScriptedDevice("acBd");
  RunMenu(TestMenu(MenuKeys::kIgnoreOthers));
  EXPECT_EQ(g_ran, "ACB");
  EXPECT_EQ(g_last, 'D');
  EXPECT_EQ(CountClears(), 4);
}

TEST_F(MenuTest, EachWayOfReadingKeysTreatsOtherKeysItsOwnWay) {
  struct Case {
    MenuKeys keys;
    int clears;
  };
  // x, then F1 (0 and scan code 59, ';'), then A: ignored; each redrawing
  // (F1 as two keys); F1 read whole, redrawing once.
  const Case cases[] = {
      {MenuKeys::kIgnoreOthers, 1},
      {MenuKeys::kRedrawOnOthers, 4},
      {MenuKeys::kRedrawOnOthersReadingExtendedKeysWhole, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clears);
    g_ran.clear();
    StartScriptedDevice("x{f1}a");
    EXPECT_EQ(ShowMenu(TestMenu(c.keys)), 'A');
    EXPECT_EQ(CountClears(), c.clears);
    EXPECT_EQ(g_last, 'A');
    EXPECT_EQ(g_ran, "");
  }
}

TEST_F(MenuTest, AFunctionKeyWhoseScanCodeIsALetterIsNotTakenForItWhenReadWhole) {
  // F8 gives 0 then scan code 66, which is 'B'.
  StartScriptedDevice("{f8}d");
  RunMenu(TestMenu(MenuKeys::kRedrawOnOthersReadingExtendedKeysWhole));
  EXPECT_EQ(g_ran, "");
  StartScriptedDevice("{f8}d");
  RunMenu(TestMenu(MenuKeys::kRedrawOnOthers));
  EXPECT_EQ(g_ran, "B");
}

}  // namespace
