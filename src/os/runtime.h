// Arithmetic and conversion helpers of the run-time library, with the
// rounding the program relies on.
#pragma once

#include <string>
#include <string_view>

// Nearest whole number, halves away from zero (2.5 -> 3, -2.5 -> -3).
long long Round(double value);

// Fixed-point text with the given number of decimals, no leading blanks and
// "-" before negatives; the value is rounded to nearest from its exact binary
// value, an exact half away from zero. A value that rounds to zero has no sign.
std::string Str(double value, int decimals);

// The number an answer text stands for: leading blanks skipped, then digits
// with at most one decimal point and at least one digit. Anything else,
// the empty text, and a number too large for a double give 0.
double Val(std::string_view text);

// The whole number of a text of digits only (leading blanks skipped) that
// fits in a signed 16-bit integer; anything else gives 0.
int ValInteger(std::string_view text);

// a-z to A-Z, every other character unchanged.
char UpCase(char ch);
// The text with UpCase applied to every character.
std::string UpCaseText(std::string text);
