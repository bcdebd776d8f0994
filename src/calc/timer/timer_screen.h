// Pieces shared by the timer and oscillator screens: the 555 circuit, the
// resistor-range warning of the 555 screens and the end-of-screen prompt in
// the dense text style.
#pragma once

#include <string>

// The two ways the 555 screens wire the chip.
enum class Timer555Mode { kAstable, kMonostable };

// Draws the 555 circuit with its pin numbers and labels in the colour and
// text style in force; (x, y) is the top of resistor RA. Both modes draw the
// chip, its supply, reset and ground, the control-voltage capacitor, the
// discharge and threshold wiring and the output terminal. The astable
// circuit adds RB below RA and ties the trigger to the threshold, and leaves
// the pen at the "VCC" label; the monostable circuit has C straight below RA
// and a trigger input terminal, and leaves the pen at (x, y).
void DrawTimer555(int& x, int& y, Timer555Mode mode);

// True when the timing resistor RA of a 555 screen is 0 or above 6 megohms,
// which the screen reports with ShowTimingResistorWarning.
bool TimingResistorBad(double ra_ohm);

// Beeps and writes "BAD DATA OR RA > 6M" at (ScaleX(0.53), ScaleY(0.505)) in
// Brown in colour mode, White in monochrome. Leaves that colour set.
void ShowTimingResistorWarning();

// The end of a timer screen: the dense text style, the print-or-repeat
// prompt, then the body text style again. Returns the key: ' ' to repeat,
// 'Q' or 'P' to leave.
char FinishTimerScreen();
