#include "calc/timer/monostable_555.h"

#include "calc/timer/timer_screen.h"
#include "calc/units.h"
#include "platform/graph.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

Monostable555Values ComputeMonostable555(double RA, double C_uF, double T) {
  Monostable555Values v;
  v.ra_ohm = RA;
  v.t_s = T;
  double C = C_uF;
  if (C != 0.0) {
    C = FaradsFromMicrofarads(C);
  }
  if (v.ra_ohm != 0.0 && C != 0.0) {
    v.t_s = (v.ra_ohm * 1.1) * C;
    v.formula = "T = 1.1 (RA * C)";
  } else if (v.ra_ohm != 0.0 && v.t_s != 0.0) {
    C = v.t_s / (v.ra_ohm * 1.1);
    v.formula = "C = T / (1.1 * RA)";
  } else if (v.t_s != 0.0 && C != 0.0) {
    v.ra_ohm = v.t_s / (C * 1.1);
    v.formula = "RA = T / (1.1 * C)";
  } else {
    v.t_s = 0.0;
    C = 0.0;
    v.ra_ohm = 0.0;
  }
  if (!AllFinite({v.ra_ohm, C, v.t_s})) {
    v.t_s = 0.0;
    C = 0.0;
    v.ra_ohm = 0.0;
    v.formula.clear();
  }
  v.bad_data = v.ra_ohm > 6000000.0 || v.ra_ohm == 0.0;
  if (C != 0.0) {
    C = MicrofaradsFromFarads(C);
  }
  v.c_uf = C;
  return v;
}

void DrawMonostable555(int& x, int& y) {
  DrawTimer555(x, y, Timer555Mode::kMonostable);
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
    if (Timer555TimingAsked(RA, C)) {
      T = AskValueStayOnLine("Enter time in seconds or (ENTER) = ", 0.13);
    }

    const Monostable555Values v = ComputeMonostable555(RA, C, T);
    formula_text = v.formula;
    if (v.bad_data) {
      ShowTimingResistorWarning();
    }

    SetColor(White);
    CursorY = ScaleY(0.6);
    ResultLine("RA = ", v.ra_ohm, 3, 0.53);
    ResultLine("C (MFD) = ", v.c_uf, 6, 0.53);
    ResultLine("T = ", v.t_s, 9, 0.53);

    SetColor(White);
    CursorX = ScaleX(0.38);
    CursorY = ScaleY(0.43);
    WriteText(CursorX, CursorY, formula_text);

    key = FinishTimerScreen();
  } while (key == ' ');
}
