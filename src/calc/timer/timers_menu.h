// The timers menu: the 555 astable and monostable, the UJT oscillator and
// timer and the PUT oscillator.
#pragma once

#include "ui/menu.h"

// The last choice of the timers menu.
extern char TimerMenuKey;

// The menu's table: its entries, their keys and its layout.
extern const Menu kTimersMenu;

// Shows the menu and runs the chosen calculator until the leaving entry is
// chosen.
void TimersMenu();
