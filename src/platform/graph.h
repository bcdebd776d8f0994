// The graphics, keyboard, sound and timing operations the program draws
// and reads through. The names are the classic PC graphics names; all
// drawing happens in one framebuffer of colour numbers that the selected
// backend presents, so every backend shows the same pixels.
//
// Coordinates are pixels, x to the right and y downward, relative to the
// viewport's upper-left corner. Every routine draws in the colour, line style
// and text style in force and leaves them unchanged unless its name says it
// sets them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/drawing_record.h"
#include "formats/image.h"

// Line styles and widths (only solid lines exist).
constexpr int SolidLn = 0;
constexpr int NormWidth = 1;
constexpr int ThickWidth = 3;

// Text styles: the small stroked font, horizontal, scaled by user ratios.
constexpr int SmallFont = 2;
constexpr int HorizDir = 0;
constexpr int UserCharSize = 0;

// Text justification.
constexpr int LeftText = 0;
constexpr int CenterText = 1;
constexpr int RightText = 2;
constexpr int TopText = 2;
constexpr int BottomText = 0;

// The text settings in force; the user ratios are kept with them so that a
// saved set can be restored whole with RestoreTextSettings.
struct TextSettingsType {
  int font = SmallFont;
  int direction = HorizDir;
  int charsize = UserCharSize;
  int horiz = LeftText;
  int vert = TopText;
  int mult_x = 1;
  int div_x = 1;
  int mult_y = 1;
  int div_y = 1;
};

// Device set-up: the framebuffer size and colour count. GetMaxX = width - 1,
// GetMaxY = height - 1, GetMaxColor = 15 (16 colours) or 1 (monochrome).
struct DeviceSpec {
  int width = 640;
  int height = 480;
  int max_color = 15;
};

// Graph start and end. InitGraph opens the backend chosen at start-up
// (see backend.h) on a cleared device; GraphResult is 0 after success.
void InitGraph(const DeviceSpec& device);
int GraphResult();
// Why the last InitGraph failed, in one line; empty after success.
std::string& GraphErrorText();
void CloseGraph();

// Device facts.
int GetMaxX();
int GetMaxY();
int GetMaxColor();

// The numbers of the 16 standard colours (see StandardColor).
constexpr int Black = 0;
constexpr int Blue = 1;
constexpr int Green = 2;
constexpr int Cyan = 3;
constexpr int Red = 4;
constexpr int Magenta = 5;
constexpr int Brown = 6;
constexpr int LightGray = 7;
constexpr int DarkGray = 8;
constexpr int LightBlue = 9;
constexpr int LightGreen = 10;
constexpr int LightCyan = 11;
constexpr int LightRed = 12;
constexpr int LightMagenta = 13;
constexpr int Yellow = 14;
constexpr int White = 15;

// Colours and line style.
void SetColor(int color);
int GetColor();
void SetBkColor(int color);
int GetBkColor();
void SetLineStyle(int style, unsigned pattern, int thickness);

// Lines and shapes. Line and Rectangle leave the current position (CP)
// unchanged; LineTo draws from the CP and moves it; Circle and Ellipse leave
// it unchanged. Ellipse draws an arc from start_deg to end_deg, counter-
// clockwise from 3 o'clock.
void MoveTo(int x, int y);
void LineTo(int x, int y);
void Line(int x1, int y1, int x2, int y2);
void Rectangle(int x1, int y1, int x2, int y2);
void Circle(int x, int y, int radius);
void Ellipse(int x, int y, int start_deg, int end_deg, int rx, int ry);
int GetX();
int GetY();
void PutPixel(int x, int y, int color);
int GetPixel(int x, int y);

// Viewport and clearing. SetViewPort and ClearViewPort move the CP to the
// viewport's (0, 0); ClearDevice clears the whole screen to the background,
// restores the full-screen viewport and moves the CP to (0, 0).
void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
void ClearViewPort();
void ClearDevice();

// Text.
void SetUserCharSize(int mult_x, int div_x, int mult_y, int div_y);
void SetTextStyle(int font, int direction, int charsize);
void SetTextJustify(int horiz, int vert);
void GetTextSettings(TextSettingsType& settings);
void RestoreTextSettings(const TextSettingsType& settings);
void OutTextXY(int x, int y, const std::string& text);

// The box of each text OutTextXY draws, in absolute pixels after
// justification (x, y the top-left corner, w = TextWidth, h = TextHeight),
// reported to an observer a test installs; nullptr removes it.
struct TextBox {
  int x;
  int y;
  int w;
  int h;
  std::string text;
};
void SetTextObserver(std::function<void(const TextBox&)> observer);
// The screen as it stands as text, in UTF-8: what the window's Ctrl+C copies
// and the browser page reads out and copies. The texts on the screen are
// taken in the order they were drawn (ClearDevice forgets them all,
// ClearViewPort those whose box overlaps the cleared viewport); a text drawn
// on the row of an earlier one, starting where that one ends, continues its
// line, so that a question and the answer typed to it (echoed a character
// at a time) make one line: `Enter resistance value or "ENTER" = 10`. Each
// line is trimmed of spaces at both ends and ends with a newline; empty
// lines, and a line drawn again at the same place, are left out.
std::string ScreenTranscript();

// What the program waits for when it reads a key, for a backend that offers
// keys to tap instead of a keyboard (the browser page's keys). While the
// number field reads an answer (it says so with SetNumberEntry) that is a
// number: the digits (1 to 9, then 0, as on a keyboard), the point,
// Backspace and Enter. Otherwise it is a
// choice among the keys the screen names: those of its end-of-screen prompt
// when it shows one (`Press "Q" to quit or space bar...`, `P = PRINT  SPACE =
// continue  Q = quit`), else those of its menu lines (`(R). RESISTORS`,
// `1. OHM'S LAW`, `(J)  2N4949`) and of the labels of a chooser (`E = Quit`,
// `SELECT  A`). A key named by a menu line or a label comes with that text's
// box, so that tapping the line can choose it.
void SetNumberEntry(bool reading);
struct OfferedKey {
  // The key as a backend delivers it (a KeyCode of backend.h); letters in
  // upper case.
  int code = 0;
  // The box of the menu line or label that names the key (absolute pixels,
  // as TextBox) and its text as the transcript has it; w = 0 and an empty
  // text when there is none.
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  std::string text;
};
// The keys in the order the screen names them, each once; every key the
// menus and prompts take (letters, digits, the point, Backspace, Enter and
// space) when the screen names none.
std::vector<OfferedKey> OfferedKeys();
int TextWidth(const std::string& text);
int TextHeight(const std::string& text);

// Keyboard: ReadKey waits for a key; an extended key (function, cursor and
// editing keys) gives 0 first and its PC scan code on the next call.
char ReadKey();

// Sound and time. Sound starts a tone, NoSound stops it; Delay waits (the
// screen is presented first and keys typed meanwhile stay queued).
void Sound(int hz);
void NoSound();
void Delay(int ms);

// Shows the framebuffer as it stands, for a caller that is about to be busy
// for a while without waiting for a key or a delay.
void ShowScreen();

// Text-mode cursor placement; the graphics screen has no text cursor, so it
// changes nothing visible.
void GotoXY(int column, int row);

// Ends the program with an exit code: logs "exit", then does what EndRun
// does.
[[noreturn]] void Halt(int code);

// Ends the run without the "exit" event: calls the end-of-run routine (which
// writes the run's screenshot and log), closes the backend and exits.
[[noreturn]] void EndRun(int code);
void SetEndOfRunRoutine(std::function<void()> routine);

// When set (not 0), a run that would end with exit code 0 ends with this
// code instead. The end-of-run routine sets it when it could not write what
// the run was asked to leave behind.
void SetFailedOutputExitCode(int code);

// The framebuffer as the backends and the screen capture see it: one colour
// number per pixel, row by row; colour 0 shows the background colour.
const std::vector<std::uint8_t>& FramebufferPixels();

// The record of the screen as it stands (see formats/drawing_record.h).
const DrawingRecord& ScreenDrawing();

// Whether the record of the drawing and the texts on the screen are kept:
// yes from the start. The benchmarks switch it off to measure what keeping
// them costs; the pixels drawn are the same either way. Switched off, the
// record is an empty incomplete one and no texts are kept (ScreenTranscript
// is empty, OfferedKeys finds no keys the screen names); either way the
// record and the texts start afresh.
void SetDrawingRecordKept(bool kept);

// The red, green and blue of the 16 standard colours.
PaletteEntry StandardColor(int color);

// The colour a framebuffer value is shown in, with the background colour
// applied to value 0 and the device's colour count to the rest.
PaletteEntry DisplayedColor(int value);
