// The text cursor, text output, the key filter, the number field and the
// choice of decimals for results.
#pragma once

#include <string>

// Where the next text goes: the top-left corner in pixels. Shared by every
// screen; the calculators also pass it as their schematic pen.
extern int CursorX;
extern int CursorY;

// Draws text at (x, y) in the colour and style in force; x advances by the
// text's width, y stays. A text that would run past the right edge of the
// screen is cut to the characters that fit (and x advances by those).
void WriteText(int& x, int& y, const std::string& text);

// Draws text at (x, y), cut like WriteText's; then y advances by
// TextHeight("M") and x becomes 10.
void WriteLine(int& x, int& y, const std::string& text);

// The longest beginning of text that, drawn at x, ends inside the screen.
std::string FitToScreen(int x, const std::string& text);

// Waits for a key that passes the filter and returns it upper-cased: A-Z,
// 0-9, EnterKey, BackspaceKey, '.' and space. Extended keys are swallowed
// whole. Nothing is echoed.
char ReadMenuKey();

// The line editor of numeric answers, starting at (x, y). Digits and the
// point are echoed and kept (at most 81; further ones are ignored; those
// whose echo would pass 4 pixels short of the right edge are kept but not
// echoed), Backspace
// erases the echo band and echoes the rest again, Enter ends. Returns with
// answer holding the typed characters and (x, y) where the echo ended.
// While it reads, the graphics layer knows that a number is wanted
// (SetNumberEntry), for a backend that offers keys to tap.
void ReadNumberField(int& x, int& y, std::string& answer);

// Number of decimals (0 .. n - 1) to print value with: the decimals of
// Str(value, 9) up to the (n-1)-th, trailing zeros dropped.
int ResultDecimals(double value, int n);
