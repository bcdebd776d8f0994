#include "calc/timer/astable_555.h"

#include "calc/timer/timer_screen.h"
#include "calc/units.h"
#include "platform/graph.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

Astable555Values ComputeAstable555(double RA, double C_uF, double F) {
  Astable555Values v;
  v.RA = RA;
  v.F = F;
  double C = C_uF;
  if (C != 0.0) {
    C = FaradsFromMicrofarads(C);
  }
  if (v.RA != 0.0 && C != 0.0) {
    v.F = 1.44 / ((v.RA * 2.0) * C);
    v.formula = "F = 1.44 / (([RA+RB]*2) * C)";
  } else if (v.RA != 0.0 && v.F != 0.0) {
    C = 1.44 / ((v.RA * 2.0) * v.F);
    v.formula = "C = 1.44 / (([RA+Rb]*2) * F)";
  } else if (v.F != 0.0 && C != 0.0) {
    v.RA = (1.44 / (v.F * C)) / 2.0;
    v.formula = "RA+Rb = (1.44 / (F*C)) / 2";
  } else {
    v.F = 0.0;
    C = 0.0;
    v.RA = 0.0;
  }
  if (!AllFinite({v.RA, C, v.F})) {
    v.F = 0.0;
    C = 0.0;
    v.RA = 0.0;
    v.formula.clear();
  }
  v.bad_data = v.RA > 6000000.0 || v.RA == 0.0;
  v.RB = v.RA / 2.0;
  if (C != 0.0) {
    C = MicrofaradsFromFarads(C);
  }
  v.C = C;
  return v;
}

void DrawAstable555(int& x, int& y) {
  DrawTimer555(x, y, Timer555Mode::kAstable);
}

void Astable555Screen(std::string& formula_text) {
  char key = ' ';
  do {
    formula_text.clear();
    ClearDevice();
    DrawFrameTopTwoBottom();

    SetColor(AccentColor());
    CursorX = ScaleX(0.4);
    CursorY = ScaleY(0.52);
    DrawAstable555(CursorX, CursorY);

    SetColor(White);
    CursorX = ScaleX(0.28);
    CursorY = ScaleY(0.03);
    WriteLine(CursorX, CursorY, "Must have (2) known values!!!");
    SetColor(AccentColor());
    WriteLine(CursorX, CursorY, "");

    const double RA = AskValue("Enter resistance of \"RA\" or (ENTER) = ", 0.13);
    const double C = AskValue("Enter capacitance in (MFD) or (ENTER) = ", 0.13);
    double F = 0.0;
    if (RA == 0.0 || C == 0.0) {
      F = AskValueStayOnLine("Enter frequency in Hertz or (ENTER) = ", 0.13);
    }

    const Astable555Values v = ComputeAstable555(RA, C, F);
    formula_text = v.formula;
    if (v.bad_data) {
      ShowTimingResistorWarning();
    }

    SetColor(White);
    CursorY = ScaleY(0.6);
    ResultLine("RA = ", v.RA, 3, 0.53);
    ResultLine("RB = ", v.RB, 3, 0.53);
    ResultLine("C (MFD) = ", v.C, 6, 0.53);
    ResultLine("F = ", v.F, 1, 0.53);

    SetColor(White);
    CursorX = ScaleX(0.33);
    CursorY = ScaleY(0.43);
    WriteText(CursorX, CursorY, formula_text);

    key = FinishTimerScreen();
  } while (key == ' ');
}
