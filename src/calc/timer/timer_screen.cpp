/*
 * Draws the 555 timer circuit for both 555 screens and holds the two small steps those screens
 * share: the check and warning for the timing resistor, and the prompt that ends a pass.
 * DrawTimer555 walks the pen by relative steps from the top of RA, so each move depends on the
 * ones before it. It then writes the labels from the saved start point.
 */
#include "calc/timer/timer_screen.h"

#include "os/runtime.h"
#include "platform/graph.h"
#include "print/print.h"
#include "schematic/symbols.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

void DrawTimer555(int& x, int& y, Timer555Mode mode) {
  const bool astable = mode == Timer555Mode::kAstable;
  const int x0 = x;
  const int y0 = y;

  // The timing chain RA (and RB), C to ground and the control-voltage
  // capacitor.
  DrawResistor(x, y);
  // RB's 0.127 plus the 0.125 after it equal the monostable's 0.252, so C, its ground and all
  // later steps land at the same place in both modes.
  if (astable) {
    y += ScaleY(0.127);
    DrawResistor(x, y);
    y += ScaleY(0.125);
  } else {
    y += ScaleY(0.252);
  }
  DrawCapacitor(x, y);
  y += ScaleY(0.045);
  DrawGround(x, y);
  // Back up from the ground to just above C, where the junction and the step to the 0.01 control
  // capacitor start.
  y += ScaleY(-0.063);
  MoveTo(x, y);
  DrawJunction(x, y);
  x += ScaleX(-0.11);
  y += ScaleY(0.091);
  MoveTo(x, y);
  DrawCapacitor(x, y);
  x += ScaleX(-0.131);
  y += ScaleY(-0.286);
  Rectangle(x, y, x + ScaleX(0.193), y + ScaleY(0.247));
  x += ScaleX(0.131);
  y += ScaleY(0.25);
  MoveTo(x, y);
  LineTo(x, y + ScaleY(0.02));
  MoveTo(x + ScaleX(-0.061), y);
  LineTo(x + ScaleX(-0.061), y + ScaleY(0.09));
  LineTo(x, y + ScaleY(0.09));
  y += ScaleY(0.09);
  DrawJunction(x, y);
  DrawGround(x, y);

  // The supply line, the chip's wiring and the output terminal.
  x = x0;
  y = y0;
  MoveTo(x, y);
  // The supply line runs 0.34 to the left of RA; the two short strokes form the arrow head at its
  // VCC end.
  LineTo(x + ScaleX(-0.34), y);
  LineTo(x + ScaleX(-0.31), y + ScaleY(-0.012));
  MoveTo(x + ScaleX(-0.34), y);
  LineTo(x + ScaleX(-0.31), y + ScaleY(0.012));
  // Pins 4 and 8 drop from the supply line at 0.17 and 0.109 to the left of RA.
  x += ScaleX(-0.17);
  DrawJunction(x, y);
  LineTo(x, y + ScaleY(0.075));
  x += ScaleX(0.061);
  MoveTo(x, y);
  DrawJunction(x, y);
  LineTo(x, y + ScaleY(0.075));
  if (astable) {
    // The trigger round the chip to the threshold and the capacitor.
    MoveTo(x + ScaleX(-0.136), y + ScaleY(0.125));
    LineTo(x + ScaleX(-0.166), y + ScaleY(0.125));
    LineTo(x + ScaleX(-0.166), y + ScaleY(0.459));
    LineTo(x + ScaleX(0.08), y + ScaleY(0.459));
    LineTo(x + ScaleX(0.08), y + ScaleY(0.253));
  }
  // The pen now sits on the threshold row, 0.253 below RA; the two short wires on this row and
  // 0.125 above it join the chip's side to the RA column.
  x += ScaleX(0.08);
  y += ScaleY(0.253);
  if (astable) {
    DrawJunction(x, y);
  }
  MoveTo(x + ScaleX(-0.019), y);
  LineTo(x + ScaleX(0.03), y);
  MoveTo(x + ScaleX(-0.019), y + ScaleY(-0.125));
  LineTo(x + ScaleX(0.03), y + ScaleY(-0.125));
  x += ScaleX(0.03);
  y += ScaleY(-0.125);
  DrawJunction(x, y);
  MoveTo(x + ScaleX(-0.243), y + ScaleY(0.127));
  LineTo(x + ScaleX(-0.3), y + ScaleY(0.127));
  Circle(x + ScaleX(-0.309), y + ScaleY(0.127), ScaleX(0.006));

  // Pin numbers and labels, measured from the top of RA; RB only in the
  // astable circuit.
  struct Label {
    const char* text;
    double dx;
    double dy;
    bool astable_only;
  };
  static const Label kLabels[] = {
      {"3", -0.23, 0.219, false},    {"2", -0.23, 0.091, false},    {"4", -0.18, 0.07, false},
      {"8", -0.114, 0.07, false},    {"7", -0.071, 0.091, false},   {"6", -0.071, 0.224, false},
      {"5", -0.115, 0.252, false},   {"1", -0.175, 0.252, false},   {"555", -0.165, 0.16, false},
      {".01", -0.087, 0.356, false}, {"C", 0.028, 0.242, false},    {"RB", 0.028, 0.16, true},
      {"RA", 0.028, 0.023, false},   {"VCC", -0.345, 0.011, false},
  };
  for (const Label& label : kLabels) {
    if (label.astable_only && !astable) {
      continue;
    }
    x = x0 + ScaleX(label.dx);
    y = y0 + ScaleY(label.dy);
    OutTextXY(x, y, label.text);
  }

  if (!astable) {
    // The wire from RA down to C, and the trigger input.
    x = x0;
    y = y0;
    MoveTo(x, y + ScaleY(0.13));
    LineTo(x, y + ScaleY(0.253));
    MoveTo(x + ScaleX(-0.242), y + ScaleY(0.125));
    LineTo(x + ScaleX(-0.3), y + ScaleY(0.125));
    Circle(x + ScaleX(-0.309), y + ScaleY(0.125), ScaleX(0.006));
  }
}

bool TimingResistorBad(double ra_ohm) {
  // Exactly 6,000,000 ohms still passes; 0 means RA was not given.
  return ra_ohm > 6000000.0 || ra_ohm == 0.0;
}

void ShowTimingResistorWarning() {
  ErrorBeep();
  SetColor(DisplayMode == '2' ? Brown : White);
  OutTextXY(ScaleX(0.53), ScaleY(0.505), "BAD DATA OR RA > 6M");
}

char FinishTimerScreen() {
  // The dense style is set only around the prompt, and the body style is restored before returning
  // so the next pass draws in it.
  DenseTextStyle();
  const char key = PrintOrRepeatPrompt();
  BodyTextStyle();
  return key;
}
