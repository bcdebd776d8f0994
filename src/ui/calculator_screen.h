// The pieces every calculator pass is built from: clear, frame, schematic,
// warning, questions (AskValue), branch choice, results (ResultLine),
// formulas, and the end-of-screen prompt (the one that offers printing is
// PrintOrRepeatPrompt in print/print.h).
#pragma once

#include <initializer_list>
#include <span>
#include <string>

// Writes the question at (ScaleX(x_fraction), CursorY), reads the answer into
// answer_text with the number field, moves to the next line, and returns
// Val(answer_text): 0 for an empty or malformed answer.
double AskValue(const std::string& question, double x_fraction, std::string& answer_text);
// The same without keeping the answer text.
double AskValue(const std::string& question, double x_fraction);

// AskValue with the answer echoed in White: the question in AccentColor, the
// number field in White, then the next line; AccentColor is in force again
// afterwards.
double AskValueWhiteEcho(const std::string& question, double x_fraction);

// AskValue without the move to the next line: the cursor stays where the
// echo ended.
double AskValueStayOnLine(const std::string& question, double x_fraction);

// A 500 Hz beep of 300 ms.
void ErrorBeep();

// True when every value is a finite number. A calculator whose results are
// not all finite treats the pass like one with too few answers: ErrorBeep and
// zeros, so that "nan" or "inf" never reach the screen.
bool AllFinite(std::initializer_list<double> values);
bool AllFinite(std::span<const double> values);

// The text of a result line: label + Str(value, ResultDecimals(value, n)),
// cut at max_length characters. A value that is not finite shows as 0.
std::string ResultText(const std::string& label, double value, int n, std::size_t max_length = 60);

// Writes ResultText at (ScaleX(x_fraction), CursorY) with WriteLine.
void ResultLine(const std::string& label, double value, int n, double x_fraction, std::size_t max_length = 60);

// In white at (ScaleX(x_fraction), ScaleY(y_fraction)): "Press "Q" to quit
// or space bar..."; then waits for Q or space and returns it.
char QuitOrRepeatPrompt(double x_fraction, double y_fraction);
