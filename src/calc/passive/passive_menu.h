// The "RESISTORS, CAPACITORS, INDUCTORS" menu of the passive-circuit
// calculators and the resistor tools.
#pragma once

// The menu's last accepted choice, '1' to '7' (a second key beside MenuKey).
extern char PassiveMenuKey;

// Draws the menu, waits for a choice from 1 to 7 and runs its screen, again
// and again, until the choice is 7; then returns to the main menu. The menu
// keeps the formula texts its calculators fill and hands them in.
void PassiveComponentsMenu();
