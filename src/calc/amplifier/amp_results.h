// Result-line texts shared by the amplifier stage screens.
#pragma once

#include <string>

// The text of a line with two numbers: label, the first value, the text
// between, the second value; each value printed with ResultDecimals(value, n)
// decimals (n = 1 prints whole numbers), the whole cut at 60 characters.
std::string PairResultText(const std::string& label, double first, const std::string& between, double second, int n);

// Writes PairResultText at (ScaleX(x_fraction), CursorY) with WriteLine.
void PairResultLine(const std::string& label, double first, const std::string& between, double second, int n,
                    double x_fraction);
