#include "calc/timer/monostable_555.h"

#include "calc/timer/timer_screen.h"
#include "calc/units.h"
#include "platform/graph.h"
#include "schematic/symbols.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

Monostable555Values ComputeMonostable555(double RA, double C_uF, double T) {
  Monostable555Values v;
  v.RA = RA;
  v.T = T;
  double C = C_uF;
  if (C != 0.0) {
    C = FaradsFromMicrofarads(C);
  }
  if (v.RA != 0.0 && C != 0.0) {
    v.T = (v.RA * 1.1) * C;
    v.formula = "T = 1.1 (RA * C)";
  } else if (v.RA != 0.0 && v.T != 0.0) {
    C = v.T / (v.RA * 1.1);
    v.formula = "C = T / (1.1 * RA)";
  } else if (v.T != 0.0 && C != 0.0) {
    v.RA = v.T / (C * 1.1);
    v.formula = "RA = T / (1.1 * C)";
  } else {
    v.T = 0.0;
    C = 0.0;
    v.RA = 0.0;
  }
  if (!AllFinite({v.RA, C, v.T})) {
    v.T = 0.0;
    C = 0.0;
    v.RA = 0.0;
    v.formula.clear();
  }
  v.bad_data = v.RA > 6000000.0 || v.RA == 0.0;
  if (C != 0.0) {
    C = MicrofaradsFromFarads(C);
  }
  v.C = C;
  return v;
}

void DrawMonostable555(int& x, int& y) {
  const int x0 = x;
  const int y0 = y;

  // RA and C to ground and the control-voltage capacitor.
  DrawResistor(x, y);
  y += ScaleY(0.252);
  DrawCapacitor(x, y);
  y += ScaleY(0.045);
  DrawGround(x, y);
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
  LineTo(x + ScaleX(-0.34), y);
  LineTo(x + ScaleX(-0.31), y + ScaleY(-0.012));
  MoveTo(x + ScaleX(-0.34), y);
  LineTo(x + ScaleX(-0.31), y + ScaleY(0.012));
  x += ScaleX(-0.17);
  DrawJunction(x, y);
  LineTo(x, y + ScaleY(0.075));
  x += ScaleX(0.061);
  MoveTo(x, y);
  DrawJunction(x, y);
  LineTo(x, y + ScaleY(0.075));
  x += ScaleX(0.08);
  y += ScaleY(0.253);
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

  // Pin numbers and labels, measured from the top of RA.
  struct Label {
    const char* text;
    double dx;
    double dy;
  };
  static const Label kLabels[] = {
      {"3", -0.23, 0.219},  {"2", -0.23, 0.091},  {"4", -0.18, 0.07},     {"8", -0.114, 0.07},   {"7", -0.071, 0.091},
      {"6", -0.071, 0.224}, {"5", -0.115, 0.252}, {"1", -0.175, 0.252},   {"555", -0.165, 0.16}, {".01", -0.087, 0.356},
      {"C", 0.028, 0.242},  {"RA", 0.028, 0.023}, {"VCC", -0.345, 0.011},
  };
  for (const Label& label : kLabels) {
    OutTextXY(x0 + ScaleX(label.dx), y0 + ScaleY(label.dy), label.text);
  }

  // The wire from RA down to C and the trigger input.
  x = x0;
  y = y0;
  MoveTo(x, y + ScaleY(0.13));
  LineTo(x, y + ScaleY(0.253));
  MoveTo(x + ScaleX(-0.242), y + ScaleY(0.125));
  LineTo(x + ScaleX(-0.3), y + ScaleY(0.125));
  Circle(x + ScaleX(-0.309), y + ScaleY(0.125), ScaleX(0.006));
}

void Monostable555Screen(std::string& formula_text) {
  char key = ' ';
  do {
    formula_text.clear();
    ClearDevice();
    DrawFrameTopTwoBottom();

    SetColor(AccentColor());
    CursorX = ScaleX(0.4);
    CursorY = ScaleY(0.53);
    DrawMonostable555(CursorX, CursorY);

    SetColor(White);
    CursorX = ScaleX(0.28);
    CursorY = ScaleY(0.03);
    WriteLine(CursorX, CursorY, "Must have (2) known values!!!");
    SetColor(AccentColor());
    WriteLine(CursorX, CursorY, "");

    const double RA = AskValue("Enter resistance of \"RA\" or (ENTER) = ", 0.13);
    const double C = AskValue("Enter capacitance in (MFD) or (ENTER) = ", 0.13);
    double T = 0.0;
    if (RA == 0.0 || C == 0.0) {
      T = AskValueStayOnLine("Enter time in seconds or (ENTER) = ", 0.13);
    }

    const Monostable555Values v = ComputeMonostable555(RA, C, T);
    formula_text = v.formula;
    if (v.bad_data) {
      ShowTimingResistorWarning();
    }

    SetColor(White);
    CursorY = ScaleY(0.6);
    ResultLine("RA = ", v.RA, 3, 0.53);
    ResultLine("C (MFD) = ", v.C, 6, 0.53);
    ResultLine("T = ", v.T, 9, 0.53);

    SetColor(White);
    CursorX = ScaleX(0.38);
    CursorY = ScaleY(0.43);
    WriteText(CursorX, CursorY, formula_text);

    key = FinishTimerScreen();
  } while (key == ' ');
}
