// The "**** RESISTORS ****" menu: parallel resistance, resistance from
// colour bands, colour bands from resistance and the standard-value chart.
#pragma once

#include "ui/menu.h"

// The menu's table: its entries, their keys and its layout.
extern const Menu kResistorMenu;

// Runs the menu until the leaving entry is chosen; each tool returns to it
// and it is redrawn, as it is after any key that chooses nothing.
void ResistorMenu();
