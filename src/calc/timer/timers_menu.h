// The timers menu: the 555 astable and monostable, the UJT oscillator and
// timer and the PUT oscillator.
#pragma once

// The last choice of the timers menu, '1' to '6'.
extern char TimerMenuKey;

// Shows the menu and runs the chosen calculator until the user picks 6.
void TimersMenu();
