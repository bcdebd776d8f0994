/*
 * Tests ResistorMenu: it draws its five entries, redraws on any key that is not an entry, opens
 * each of tools 1 to 4 and comes back, and is reached as entry three of the passive menu in a full
 * program run. The key that leaves the menu is read from the kResistorMenu table, so the tests
 * stay right if that key changes. Counts of clears and of the menu title show how often the menu
 * was drawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/passive/passive_menu.h"
#include "calc/resistor/resistor_menu.h"
#include "support/screen_catalogue.h"
#include "support/test_support.h"

namespace {

// The key that leaves the menu, from its table.
std::string Leave() {
  return LeaveKeyTyped(kResistorMenu);
}

}  // namespace

TEST(ResistorMenuTest, DrawsItsEntriesAndLeavesWithFive) {
  StartScriptedDevice(Leave());
  ResistorMenu();
  for (const char* text :
       {"**** RESISTORS ****", "1. PARALLEL RESISTANCE", "2. RESISTANCE FOR KNOWN COLOR CODE",
        "3. COLOR CODE FOR KNOWN RESISTANCE", "4. RESISTANCE CHART", "5. QUIT", "Enter your choice (1-5): "}) {
    EXPECT_EQ(CountText(text), 1) << text;
  }
  EXPECT_EQ(CountClears(), 1);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(ResistorMenuTest, OtherKeysRedrawTheMenu) {
  // x, the digit after the leaving entry's, q and Enter each draw it again.
  StartScriptedDevice("x" + std::string(1, static_cast<char>(LeaveKey(kResistorMenu) + 1)) + "q{enter}" + Leave());
  ResistorMenu();
  // One draw at the start plus one redraw for each of the four other keys gives five.
  EXPECT_EQ(CountClears(), 5);
  EXPECT_EQ(CountText("**** RESISTORS ****"), 5);
}

TEST(ResistorMenuTest, EachEntryOpensItsToolAndReturnsToTheMenu) {
  struct Case {
    const char* keys;
    const char* tool_text;
  };
  const Case cases[] = {
      {"1{enter}Q", "MUST ANSWER FIRST QUESTION AND THEN AT LEAST TWO MORE"},
      {"2{enter}{enter}{enter}{enter}{enter}Q", "ANSWER ALL QUESTIONS"},
      {"3470{enter}5{enter}1{enter}Q", "COLOR CODE FOR RESISTANCE (.10 to 22M)"},
      {"4Q", "STANDARD VALUES FOR 5% TOLERANCE CARBON FILM RESISTORS"},
  };
  // Each tool is left with Q, then the menu is left.
  for (const Case& c : cases) {
    // The keys open one tool, give it its answers, leave it with Q, and then leave the menu.
    StartScriptedDevice(c.keys + Leave());
    ResistorMenu();
    EXPECT_EQ(CountText(c.tool_text), 1) << c.keys;
    // The title appears twice: on the first draw and again after the tool returns.
    EXPECT_EQ(CountText("**** RESISTORS ****"), 2) << c.keys;
    EXPECT_TRUE(TextsOutsideScreen().empty()) << c.keys;
  }
}

TEST(ResistorMenuTest, ReachedFromEntryThreeOfThePassiveMenu) {
  const KirvoRun run = RunKirvoProgram(
      {"--keys", "R34Q2{enter}{enter}{enter}{enter}{enter}Q" + Leave() + LeaveKeyTyped(kPassiveMenu) + "Q"});
  EXPECT_EQ(run.exit_code, 0) << run.stderr_text;
  int menus = 0;
  int charts = 0;
  int bad_data = 0;
  for (const std::string& line : run.log_lines) {
    const std::vector<std::string> f = SplitTabs(line);
    // In text log lines, field 4 holds the drawn string.
    if (f.size() > 4 && f[0] == "text") {
      menus += f[4] == "**** RESISTORS ****" ? 1 : 0;
      charts += f[4] == "STANDARD VALUES FOR 5% TOLERANCE CARBON FILM RESISTORS" ? 1 : 0;
      bad_data += f[4] == "BAD DATA" ? 1 : 0;
    }
  }
  // The menu is drawn three times: once on entry and once after each of the two tools.
  EXPECT_EQ(menus, 3);
  EXPECT_EQ(charts, 1);
  EXPECT_EQ(bad_data, 1);
}
