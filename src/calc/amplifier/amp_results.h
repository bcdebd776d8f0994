// Pieces shared by the amplifier stage screens: result-line texts and the
// answers check.
#pragma once

#include <initializer_list>
#include <span>
#include <string>

// The text of a line with two numbers: label, the first value, the text
// between, the second value; each value printed with ResultDecimals(value, n)
// decimals (n = 1 prints whole numbers), the whole cut at 60 characters.
std::string PairResultText(const std::string& label, double first, const std::string& between, double second, int n);

// Writes PairResultText at (ScaleX(x_fraction), CursorY) with WriteLine.
void PairResultLine(const std::string& label, double first, const std::string& between, double second, int n,
                    double x_fraction);

// Writes the result lines of a stage design in the right half, each from
// ScaleX(0.53) and starting at ScaleY(top_fraction): the first block in
// AccentColor, then the second in White, after a blank line when
// blank_line_between is true.
void WriteStageResults(std::span<const std::string> first, std::span<const std::string> second, double top_fraction,
                       bool blank_line_between);

// True when no value is 0 (every answer given).
bool AllNonZero(std::initializer_list<double> values);
