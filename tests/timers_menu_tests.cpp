/*
 * Drives the timers menu with scripted keys and checks five things: what it draws, which screen
 * each entry opens, that keys outside the entries are ignored, that main-menu key T reaches it,
 * and that the whole program runs the astable design end to end. Each test starts a scripted
 * device, whose keys are read in order, and then inspects the collected texts, beeps and
 * off-screen texts. The leaving key is read from the menu's table, not written out, so the scripts
 * follow the table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_menu.h"
#include "calc/timer/timers_menu.h"
#include "calc/timer/ujt_oscillator.h"
#include "support/screen_catalogue.h"
#include "support/test_support.h"
#include "ui/screen_geometry.h"

namespace {

// The key that leaves the menu, from its table.
std::string Leave() {
  // Every script ends with this string, so TimersMenu returns instead of waiting for a key the
  // script does not hold.
  return LeaveKeyTyped(kTimersMenu);
}

}  // namespace

TEST(TimersMenu, DrawsItsEntriesAndIgnoresOtherKeys) {
  // 0, the digits after the leaving entry's, letters and Enter are ignored.
  const char leave = LeaveKey(kTimersMenu);
  // The two keys just above the leaving key fall past the last entry; if the leaving key were '6',
  // they would be '7' and '8'.
  StartScriptedDevice("0" + std::string{static_cast<char>(leave + 1), static_cast<char>(leave + 2)} + "aq{enter}" +
                      Leave());
  TimersMenu();
  const auto title = TextsEqualTo("*** TIMERS *** ");
  ASSERT_EQ(title.size(), 1u);
  EXPECT_EQ(title[0].x, ScaleX(0.38));
  EXPECT_EQ(title[0].y, ScaleY(0.05));
  EXPECT_EQ(title[0].color, 15);
  for (const char* entry :
       {"1. LM 555 ASTABLE OPERATION", "2. LM 555 MONOSTABLE OPERATION", "3. (UJT) RELAXATION OSCILLATOR",
        "4. (UJT) TIMER", "5. (PUT) OSCILLATOR", "6. QUIT", "Enter your choice (1-6): "}) {
    const auto found = TextsEqualTo(entry);
    ASSERT_EQ(found.size(), 1u) << entry;
    EXPECT_EQ(found[0].x, ScaleX(0.16)) << entry;
    EXPECT_EQ(found[0].color, 14) << entry;
  }
  // The last key the menu took is the leaving key, so no ignored key was taken as a choice on the
  // way.
  EXPECT_EQ(TimerMenuKey, LeaveKey(kTimersMenu));
  EXPECT_EQ(CollectedBeeps(), 0);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(TimersMenu, EachEntryOpensItsScreenAndTheMenuReturns) {
  // Astable, monostable, UJT oscillator, UJT timer and PUT, each left with
  // Q at once by answering nothing, then the menu is left.
  StartScriptedDevice(
      "1{enter}{enter}{enter}q"
      "2{enter}{enter}{enter}q"
      "3a{enter}{enter}q"
      "4a{enter}{enter}q"
      "5{enter}{enter}{enter}{enter}{enter}q" +
      Leave());
  TimersMenu();
  // Six titles: the first drawing plus one redraw after each of the five screens returns.
  EXPECT_EQ(TextsEqualTo("*** TIMERS *** ").size(), 6u);
  EXPECT_EQ(TextsEqualTo("Enter frequency in Hertz or (ENTER) = ").size(), 1u);
  EXPECT_EQ(TextsEqualTo("Enter time in seconds or (ENTER) = ").size(), 1u);
  EXPECT_EQ(TextsEqualTo("Enter frequency in (Hertz) = ").size(), 2u);
  EXPECT_EQ(TextsEqualTo("Enter time in (seconds) = ").size(), 1u);
  EXPECT_EQ(TextsEqualTo("F(MEAN) = 0").size(), 1u);
  EXPECT_EQ(TextsEqualTo("Seconds(MEAN) = 0").size(), 1u);
  EXPECT_EQ(TextsEqualTo("TO use 2N6028 parameters, enter Freq/Volts only.").size(), 1u);
  EXPECT_EQ(UjtMode, 1);
  // Every screen was given nothing: one beep each.
  EXPECT_EQ(CollectedBeeps(), 5);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(TimersMenu, MainMenuKeyTOpensIt) {
  StartScriptedDevice(Leave());
  // DispatchMainMenu acts on MenuKey set beforehand; 'T' sends it to the timers menu, whose script
  // is only the leaving key.
  MenuKey = 'T';
  DispatchMainMenu();
  EXPECT_EQ(TextsEqualTo("*** TIMERS *** ").size(), 1u);
}

TEST(TimersMenu, ProgramRunsTheAstableEndToEnd) {
  // 't' opens the timers menu and '1' the astable; the answers 10000 and 1 follow, 'q' leaves the
  // screen, Leave() leaves the menu, and the last 'q' is read by the main menu.
  const KirvoRun run = RunKirvoProgram({"--keys", "t110000{enter}1{enter}q" + Leave() + "q"});
  EXPECT_EQ(run.exit_code, 0) << run.stderr_text;
  bool found = false;
  for (const std::string& line : run.log_lines) {
    const std::vector<std::string> fields = SplitTabs(line);
    // Log lines are tab-separated; a drawn text has five fields, with "text" first and the string
    // last.
    found = found || (fields.size() == 5 && fields[0] == "text" && fields[4] == "F = 72");
  }
  EXPECT_TRUE(found);
}
