/*
 * Solves the 555 monostable relation T = 1.1 RA C for whichever of RA, C and T is missing, using
 * the shared rule table, and runs its screen. ComputeMonostable555 converts C to farads for the
 * rules and back to microfarads for display, and flags a bad RA. Monostable555TimeAsked uses the
 * same table to decide whether T is still asked.
 */
#include "calc/timer/monostable_555.h"

#include "calc/rule_table.h"
#include "calc/timer/timer_screen.h"
#include "calc/units.h"
#include "platform/graph.h"
#include "print/print.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

namespace {

// The quantities in the order of the questions: RA in ohms, C in farads, T
// in seconds.
enum MonostableQuantity : std::size_t { kRa, kC, kT };

// The first rule wins when RA and C are both given, so a typed T is then recomputed. For example,
// RA = 10000 ohms and C = 1e-5 F give T = 1.1 * 10000 * 1e-5 = 0.11 s.
constexpr Rule<3> kMonostableRules[] = {
    {Needs({kRa, kC}), [](Quantities<3>& q) { q[kT] = (q[kRa] * 1.1) * q[kC]; }, "T = 1.1 (RA * C)"},
    {Needs({kRa, kT}), [](Quantities<3>& q) { q[kC] = q[kT] / (q[kRa] * 1.1); }, "C = T / (1.1 * RA)"},
    {Needs({kT, kC}), [](Quantities<3>& q) { q[kRa] = q[kT] / (q[kC] * 1.1); }, "RA = T / (1.1 * C)"},
};

}  // namespace

Monostable555Values ComputeMonostable555(double RA, double C_uF, double T) {
  double C = C_uF;
  // Only a given C is converted, so 0 still marks it as not given for the rule check.
  if (C != 0.0) {
    C = FaradsFromMicrofarads(C);
  }
  // The braced values follow the enum order RA, C, T.
  const RuleOutcome<3> outcome = ApplyFirstRule<3>(kMonostableRules, {RA, C, T});
  Monostable555Values v;
  v.ra_ohm = outcome.values[kRa];
  v.t_s = outcome.values[kT];
  if (outcome.rule != nullptr) {
    v.formula = outcome.rule->formula;
  }
  v.bad_data = TimingResistorBad(v.ra_ohm);
  C = outcome.values[kC];
  if (C != 0.0) {
    C = MicrofaradsFromFarads(C);
  }
  v.c_uf = C;
  return v;
}

bool Monostable555TimeAsked(double ra_ohm, double capacitance_uf) {
  // T is passed as 0, so the time question appears only while RA or C is left 0.
  return MoreAnswersNeeded<3>(kMonostableRules, {ra_ohm, capacitance_uf, 0.0});
}

void DrawMonostable555(int& x, int& y) {
  DrawTimer555(x, y, Timer555Mode::kMonostable);
}

void Monostable555Screen() {
  SetPrintedScreenName("LM 555 monostable");
  char key = ' ';
  do {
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
    if (Monostable555TimeAsked(RA, C)) {
      T = AskValueStayOnLine("Enter time in seconds or (ENTER) = ", 0.13);
    }

    const Monostable555Values v = ComputeMonostable555(RA, C, T);
    if (v.bad_data) {
      ShowTimingResistorWarning();
    }

    SetColor(White);
    CursorY = ScaleY(0.6);
    ResultLine("RA = ", v.ra_ohm, 3, 0.53);
    ResultLine("C (MFD) = ", v.c_uf, 6, 0.53);
    // T is shown with nine decimals so that short times in seconds do not display as 0.
    ResultLine("T = ", v.t_s, 9, 0.53);

    SetColor(White);
    CursorX = ScaleX(0.38);
    CursorY = ScaleY(0.43);
    WriteText(CursorX, CursorY, v.formula);

    // Space repeats the pass with a cleared screen; any other key returned ends it.
    key = FinishTimerScreen();
  } while (key == ' ');
}
