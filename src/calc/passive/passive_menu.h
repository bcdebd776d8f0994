// The "RESISTORS, CAPACITORS, INDUCTORS" menu of the passive-circuit
// calculators and the resistor tools, and the question helper its
// calculators share.
#pragma once

#include <string>

// The menu's last accepted choice, '1' to '7' (a second key beside MenuKey).
extern char PassiveMenuKey;

// Draws the menu, waits for a choice from 1 to 7 and runs its screen, again
// and again, until the choice is 7; then returns to the main menu. The menu
// keeps the formula texts its calculators fill and hands them in.
void PassiveComponentsMenu();

// A question whose answer is echoed in white: the question at
// (ScaleX(x_fraction), CursorY) in AccentColor, the number field in colour
// 15, then the next line; AccentColor is in force again afterwards. Returns
// Val of the answer (0 for an empty or malformed one).
double AskValueWhiteEcho(const std::string& question, double x_fraction);
