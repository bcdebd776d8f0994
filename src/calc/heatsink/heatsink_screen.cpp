/*
 * Draws the parts the heatsink screens share. StartHeatsinkScreen clears the device, draws the
 * frame, puts an accent-coloured heatsink figure near the bottom and writes the white title. It
 * then leaves the dense text style on for the questions that follow. WriteHeatsinkTypicalValues
 * lists the reference thermal figures at the left margin.
 */
#include "calc/heatsink/heatsink.h"
#include "platform/graph.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

const char* const kHeatsinkTypicalValues[5] = {
    "Typical TmaxJ = 80 Deg. C                 Typical Zjc: TO-3 = 1.5 Deg. C/W",
    "Typical Zcs: TO-220 case = 1 Deg. C/W                  TO-5 = 35 Deg. C/W",
    "             TO-3 case = .12 Deg. C/W                  TO-36 = .5 Deg. C/W",
    "                                                      TO-220 = 2.7 Deg. C/W",
    "(Vertical heatsink in ambient air.)",
};

void WriteHeatsinkTypicalValues() {
  for (const char* line : kHeatsinkTypicalValues) {
    // CursorX is set before every line so each one starts at the same margin.
    CursorX = ScaleX(0.04);
    WriteLine(CursorX, CursorY, line);
  }
  WriteLine(CursorX, CursorY, "");
}

void DrawHeatsink(int& x, int& y) {
  MoveTo(x, y);
  LineTo(x + ScaleX(0.25), y);
  LineTo(x + ScaleX(0.25), y + ScaleY(0.25));
  LineTo(x, y + ScaleY(0.25));
  LineTo(x, y);
  SetLineStyle(SolidLn, 0, ThickWidth);
  // Four thick fins at each side, 0.02 apart and mirrored about the middle: 0.02 to 0.08 in from
  // the left edge, and 0.25 minus the same offsets from the right.
  const double left_fins[4] = {0.02, 0.04, 0.06, 0.08};
  for (const double f : left_fins) {
    MoveTo(x + ScaleX(f), y);
    LineTo(x + ScaleX(f), y + ScaleY(0.25));
  }
  const double right_fins[4] = {0.23, 0.21, 0.19, 0.17};
  for (const double f : right_fins) {
    MoveTo(x + ScaleX(f), y);
    LineTo(x + ScaleX(f), y + ScaleY(0.25));
  }
  // The width is set back before the circles so they are drawn with normal lines.
  SetLineStyle(SolidLn, 0, NormWidth);
  // Two larger holes lie on the centre line at 0.126, and two smaller ones at height 0.13, 0.016
  // to either side of it.
  Circle(x + ScaleX(0.126), y + ScaleY(0.065), ScaleX(0.006));
  Circle(x + ScaleX(0.126), y + ScaleY(0.17), ScaleX(0.006));
  Circle(x + ScaleX(0.11), y + ScaleY(0.13), ScaleX(0.004));
  Circle(x + ScaleX(0.142), y + ScaleY(0.13), ScaleX(0.004));
}

void StartHeatsinkScreen(double title_x_fraction, const char* title) {
  BodyTextStyle();
  ClearDevice();
  DrawFrameTallTopTwoBottom();
  SetColor(AccentColor());
  CursorX = ScaleX(0.12);
  CursorY = ScaleY(0.71);
  DrawHeatsink(CursorX, CursorY);

  SetColor(White);
  CursorX = ScaleX(title_x_fraction);
  CursorY = ScaleY(0.01);
  WriteLine(CursorX, CursorY, title);
  WriteLine(CursorX, CursorY, "");
  DenseTextStyle();
}
