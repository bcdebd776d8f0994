// The "RESISTORS, CAPACITORS, INDUCTORS" menu of the passive-circuit
// calculators and the resistor tools.
#pragma once

#include "ui/menu.h"

// The menu's last accepted choice (a second key beside MenuKey).
extern char PassiveMenuKey;

// The menu's table: its entries, their keys and its layout.
extern const Menu kPassiveMenu;

// Draws the menu, waits for the key of an entry and runs its screen, again
// and again, until the leaving entry is chosen; then returns to the main
// menu.
void PassiveComponentsMenu();
