#include "calc/timer/astable_555.h"

#include "calc/timer/timer_screen.h"
#include "calc/units.h"
#include "platform/graph.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

Astable555Values ComputeAstable555(double RA, double C_uF, double F) {
  Astable555Values v;
  v.ra_ohm = RA;
  v.f_hz = F;
  double C = C_uF;
  if (C != 0.0) {
    C = FaradsFromMicrofarads(C);
  }
  if (v.ra_ohm != 0.0 && C != 0.0) {
    v.f_hz = 1.44 / ((v.ra_ohm * 2.0) * C);
    v.formula = "F = 1.44 / (([RA+RB]*2) * C)";
  } else if (v.ra_ohm != 0.0 && v.f_hz != 0.0) {
    C = 1.44 / ((v.ra_ohm * 2.0) * v.f_hz);
    v.formula = "C = 1.44 / (([RA+Rb]*2) * F)";
  } else if (v.f_hz != 0.0 && C != 0.0) {
    v.ra_ohm = (1.44 / (v.f_hz * C)) / 2.0;
    v.formula = "RA+Rb = (1.44 / (F*C)) / 2";
  } else {
    v.f_hz = 0.0;
    C = 0.0;
    v.ra_ohm = 0.0;
  }
  if (!AllFinite({v.ra_ohm, C, v.f_hz})) {
    v.f_hz = 0.0;
    C = 0.0;
    v.ra_ohm = 0.0;
    v.formula.clear();
  }
  v.bad_data = v.ra_ohm > 6000000.0 || v.ra_ohm == 0.0;
  v.rb_ohm = v.ra_ohm / 2.0;
  if (C != 0.0) {
    C = MicrofaradsFromFarads(C);
  }
  v.c_uf = C;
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
    if (Timer555TimingAsked(RA, C)) {
      F = AskValueStayOnLine("Enter frequency in Hertz or (ENTER) = ", 0.13);
    }

    const Astable555Values v = ComputeAstable555(RA, C, F);
    formula_text = v.formula;
    if (v.bad_data) {
      ShowTimingResistorWarning();
    }

    SetColor(White);
    CursorY = ScaleY(0.6);
    ResultLine("RA = ", v.ra_ohm, 3, 0.53);
    ResultLine("RB = ", v.rb_ohm, 3, 0.53);
    ResultLine("C (MFD) = ", v.c_uf, 6, 0.53);
    ResultLine("F = ", v.f_hz, 1, 0.53);

    SetColor(White);
    CursorX = ScaleX(0.33);
    CursorY = ScaleY(0.43);
    WriteText(CursorX, CursorY, formula_text);

    key = FinishTimerScreen();
  } while (key == ' ');
}
