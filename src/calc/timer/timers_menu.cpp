/*
 * Builds the timers menu as a table for RunMenu, each key tied to the screen it runs and key 6 to
 * leaving.
 */
#include "calc/timer/timers_menu.h"

#include "calc/timer/astable_555.h"
#include "calc/timer/monostable_555.h"
#include "calc/timer/put_oscillator.h"
#include "calc/timer/ujt_oscillator.h"

char TimerMenuKey = ' ';

namespace {

constexpr MenuHeadingLine kHeading[] = {{0.38, 0.05, "*** TIMERS *** "}};

constexpr MenuEntry kEntries[] = {
    {'1', "LM 555 ASTABLE OPERATION", Astable555Screen},
    {'2', "LM 555 MONOSTABLE OPERATION", Monostable555Screen},
    {'3', "(UJT) RELAXATION OSCILLATOR",
     [] {
       // UjtScreen reads its mode from UjtMode, so the entry must set it before the call: 0 for
       // the oscillator, 1 for the timer.
       UjtMode = 0;
       UjtScreen();
     }},
    {'4', "(UJT) TIMER",
     [] {
       UjtMode = 1;
       UjtScreen();
     }},
    {'5', "(PUT) OSCILLATOR", PutScreen},
    {'6', "QUIT", nullptr},
};

}  // namespace

// last_choice points RunMenu at TimerMenuKey, the menu's last choice.
const Menu kTimersMenu = {
    .heading = kHeading,
    .entries_in_accent = true,
    .blank_lines = 2,
    .entry_x_fraction = 0.16,
    .key_mark = MenuKeyMark::kDot,
    .entries = kEntries,
    .spacer_at_entry_column = true,
    .prompt = nullptr,
    .keys = MenuKeys::kIgnoreOthers,
    .last_choice = &TimerMenuKey,
};

void TimersMenu() {
  RunMenu(kTimersMenu);
}
