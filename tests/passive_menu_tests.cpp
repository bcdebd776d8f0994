/*
 * Drives the passive-components menu with scripted keystrokes and checks what it draws and where
 * control goes. Most tests start a scripted device with the keys to type and call
 * PassiveComponentsMenu until the scripted leaving key returns it. They then inspect the collected
 * texts, clears and beeps. The leaving key comes from the menu's own table through LeaveKey and
 * LeaveKeyTyped, so no test hard-codes it. Layout is checked against ScaleX and ScaleY fractions
 * of the screen, and TextsOutsideScreen must stay empty after each run. One test runs the whole
 * program with a --keys argument to reach the menu from the main menu.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_menu.h"
#include "calc/passive/passive_menu.h"
#include "calc/resistor/resistor_menu.h"
#include "support/screen_catalogue.h"
#include "support/test_support.h"
#include "ui/screen_geometry.h"

namespace {

// The key that leaves the menu, from its table.
std::string Leave() {
  return LeaveKeyTyped(kPassiveMenu);
}

// Entry texts in the order they must appear; the layout test requires each one to sit lower than
// the one before it, starting below the title.
const char* const kMenuLines[] = {"1. OHM'S LAW FOR DC CIRCUITS",
                                  "2. OHM'S LAW FOR AC CIRCUITS",
                                  "3. RESISTORS",
                                  "4. T = RC VALUES",
                                  "5. CAPACITANCE FOR POWER SUPPLY FILTERING",
                                  "6. TRANSFORMERS",
                                  "7. QUIT"};

TEST(PassiveMenuTest, DrawsTitleAndEntriesAndReturnsOnSeven) {
  StartScriptedDevice(Leave());
  PassiveComponentsMenu();
  EXPECT_EQ(PassiveMenuKey, LeaveKey(kPassiveMenu));
  EXPECT_TRUE(TextsOutsideScreen().empty());

  // LastText gives x, y and colour 0 when the text was never drawn, so a missing title fails on
  // the position checks instead of crashing.
  const DrawnText title = LastText("*** RESISTORS, CAPACITORS, INDUCTORS ***");
  EXPECT_EQ(title.x, ScaleX(0.19));
  EXPECT_EQ(title.y, ScaleY(0.04));
  EXPECT_EQ(title.color, 15);
  int previous_y = title.y;
  for (const char* line : kMenuLines) {
    const DrawnText entry = LastText(line);
    EXPECT_EQ(entry.x, ScaleX(0.13)) << line;
    EXPECT_EQ(entry.color, 14) << line;
    EXPECT_GT(entry.y, previous_y) << line;
    previous_y = entry.y;
  }
  const DrawnText prompt = LastText("Enter your choice (1-7): ");
  EXPECT_EQ(prompt.x, ScaleX(0.13));
  EXPECT_GT(prompt.y, previous_y);
}

TEST(PassiveMenuTest, IgnoresKeysOfNoEntry) {
  // 0, the digit after the leaving entry's, letters and the other keys the
  // key filter lets through.
  StartScriptedDevice("0" + std::string(1, static_cast<char>(LeaveKey(kPassiveMenu) + 1)) + "aq {enter}.");
  // None of these keys leaves the menu, so the script runs dry and the scripted device throws
  // KeysExhausted; the single clear shows that none of them opened a screen.
  EXPECT_THROW(PassiveComponentsMenu(), KeysExhausted);
  EXPECT_EQ(CountClears(), 1);
}

TEST(PassiveMenuTest, EntryThreeOpensTheResistorMenuAndReturns) {
  StartScriptedDevice("3" + LeaveKeyTyped(kResistorMenu) + Leave());
  PassiveComponentsMenu();
  // Three clears: the menu, the resistor menu, then the menu redrawn after the resistor menu's
  // leaving key.
  EXPECT_EQ(CountClears(), 3);
  EXPECT_EQ(CountText("**** RESISTORS ****"), 1);
  EXPECT_EQ(CountText("*** RESISTORS, CAPACITORS, INDUCTORS ***"), 2);
}

TEST(PassiveMenuTest, CalculatorReturnsToARedrawnMenu) {
  // Entry 1 with four empty answers has no two known values, which gives the warning and one beep;
  // q leaves that screen and the menu is drawn a second time.
  StartScriptedDevice("1{enter}{enter}{enter}{enter}q" + Leave());
  PassiveComponentsMenu();
  EXPECT_EQ(CountText("Must have (2) known values!!!"), 1);
  EXPECT_EQ(CollectedBeeps(), 1);
  EXPECT_EQ(CountText("*** RESISTORS, CAPACITORS, INDUCTORS ***"), 2);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(PassiveMenuTest, MonochromeMenuIsWhite) {
  // Same script on a 640 x 480 device with last argument 1; the entry drawn in colour 14 on the
  // default device must come out in 15 here.
  StartScriptedDevice(Leave(), 640, 480, 1);
  PassiveComponentsMenu();
  EXPECT_EQ(LastText("7. QUIT").color, 15);
}

TEST(PassiveMenuTest, MainMenuKeyROpensTheMenu) {
  // Runs the whole program: r from the main menu opens this menu, its leaving key returns to the
  // main menu, and q ends the program with exit code 0.
  const KirvoRun run = RunKirvoProgram({"--keys", "r" + Leave() + "q"});
  EXPECT_EQ(run.exit_code, 0);
  bool seen = false;
  for (const std::string& line : run.log_lines) {
    if (line.find("*** RESISTORS, CAPACITORS, INDUCTORS ***") != std::string::npos) {
      seen = true;
    }
  }
  EXPECT_TRUE(seen);
}

}  // namespace

namespace {

// The y of every drawing of text, in order.
std::vector<int> YsOf(const std::string& text) {
  std::vector<int> ys;
  for (const DrawnText& drawn : DrawnTexts()) {
    if (drawn.text == text) {
      ys.push_back(drawn.y);
    }
  }
  return ys;
}

TEST(PassiveMenuTest, AcCircuitLeavesTheMenuInTheStyleItFound) {
  StartScriptedDevice("2{enter}{enter}{enter}{enter}{enter}{enter}{enter}{enter}{enter}q" + Leave());
  PassiveComponentsMenu();
  EXPECT_EQ(CountText("Will compute data, based on questions answered"), 1);
  // Both drawings of the last entry, before and after the AC screen, must share one y, so the
  // redrawn menu uses the same line positions as the first.
  const std::vector<int> ys = YsOf("7. QUIT");
  ASSERT_EQ(ys.size(), 2u);
  EXPECT_EQ(ys[0], ys[1]);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

}  // namespace

namespace {

TEST(PassiveMenuTest, EachCalculatorEntryOpensItsScreen) {
  struct Entry {
    const char* keys;
    const char* screen_text;
  };
  // Each screen is answered, left with q, then the menu is left.
  const Entry entries[] = {
      {"1{enter}{enter}{enter}{enter}q", "Enter resistance value or \"ENTER\" = "},
      {"2{enter}{enter}{enter}{enter}{enter}{enter}{enter}{enter}{enter}q", "Enter phase angle or (ENTER) = "},
      {"4{enter}{enter}{enter}q", "Enter time in seconds or (ENTER) = "},
      {"5{enter}{enter}{enter}{enter}q", "Must have (3) known values!!!"},
      {"6{enter}{enter}{enter}{enter}{enter}{enter}q", "Number of turns in secondary or (ENTER) = "},
  };
  for (const Entry& entry : entries) {
    // Each pass restarts the scripted device, so counts start again from zero for every entry;
    // SCOPED_TRACE tags any failure with that entry's keys.
    SCOPED_TRACE(entry.keys);
    StartScriptedDevice(entry.keys + Leave());
    PassiveComponentsMenu();
    EXPECT_EQ(CountText(entry.screen_text), 1);
    EXPECT_EQ(CountText("*** RESISTORS, CAPACITORS, INDUCTORS ***"), 2);
    EXPECT_TRUE(TextsOutsideScreen().empty());
  }
}

}  // namespace
