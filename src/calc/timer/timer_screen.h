// Pieces shared by the timer and oscillator screens: a question that keeps
// the cursor on its line, the resistor-range warning of the 555 screens, and
// the end-of-screen prompt in the dense text style.
#pragma once

#include <string>

// Writes the question at (ScaleX(x_fraction), CursorY) and reads the answer
// with the number field, leaving the cursor where the echo ended; returns
// Val of the answer (0 for an empty or malformed answer).
double AskValueStayOnLine(const std::string& question, double x_fraction);

// Beeps and writes "BAD DATA OR RA > 6M" at (ScaleX(0.53), ScaleY(0.505)) in
// Brown in colour mode, White in monochrome. Leaves that colour set.
void ShowTimingResistorWarning();

// The end of a timer screen: the dense text style, the print-or-repeat
// prompt, then the body text style again. Returns the key: ' ' to repeat,
// 'Q' or 'P' to leave.
char FinishTimerScreen();
