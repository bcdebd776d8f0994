/*
 * Solves the 555 astable relation among RA, C and F through the shared rule table, and runs its
 * screen. ComputeAstable555 converts C to farads, lets ApplyFirstRule fill the missing quantity,
 * then converts back and derives RB and the RA check. Astable555FrequencyAsked asks the same table
 * whether F must still be asked, so the questions and the computation agree.
 */
#include "calc/timer/astable_555.h"

#include "calc/rule_table.h"
#include "calc/timer/timer_screen.h"
#include "calc/units.h"
#include "platform/graph.h"
#include "print/print.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

namespace {

// The quantities in the order of the questions: RA in ohms, C in farads, F
// in hertz.
enum AstableQuantity : std::size_t { kRa, kC, kF };

// The rules are tried in order, so when RA and C are both given the first rule wins and any typed
// F is recomputed. For example, RA = 1000 ohms and C = 1e-6 F give F = 1.44 / (2000 * 1e-6) = 720
// Hz.
constexpr Rule<3> kAstableRules[] = {
    {Needs({kRa, kC}), [](Quantities<3>& q) { q[kF] = 1.44 / ((q[kRa] * 2.0) * q[kC]); },
     "F = 1.44 / (([RA+RB]*2) * C)"},
    {Needs({kRa, kF}), [](Quantities<3>& q) { q[kC] = 1.44 / ((q[kRa] * 2.0) * q[kF]); },
     "C = 1.44 / (([RA+Rb]*2) * F)"},
    {Needs({kF, kC}), [](Quantities<3>& q) { q[kRa] = (1.44 / (q[kF] * q[kC])) / 2.0; }, "RA+Rb = (1.44 / (F*C)) / 2"},
};

}  // namespace

Astable555Values ComputeAstable555(double RA, double C_uF, double F) {
  double C = C_uF;
  // Only a given C is converted, so 0 keeps meaning not given for the rule check.
  if (C != 0.0) {
    C = FaradsFromMicrofarads(C);
  }
  // The braced values follow the enum order RA, C, F.
  const RuleOutcome<3> outcome = ApplyFirstRule<3>(kAstableRules, {RA, C, F});
  Astable555Values v;
  v.ra_ohm = outcome.values[kRa];
  v.f_hz = outcome.values[kF];
  if (outcome.rule != nullptr) {
    v.formula = outcome.rule->formula;
  }
  v.bad_data = TimingResistorBad(v.ra_ohm);
  // RB is derived from the resulting RA, so it is 0 whenever no rule applied.
  v.rb_ohm = v.ra_ohm / 2.0;
  C = outcome.values[kC];
  if (C != 0.0) {
    C = MicrofaradsFromFarads(C);
  }
  v.c_uf = C;
  return v;
}

bool Astable555FrequencyAsked(double ra_ohm, double capacitance_uf) {
  // F is passed as 0 so that only RA and C decide; the question is asked while either of them is
  // 0.
  return MoreAnswersNeeded<3>(kAstableRules, {ra_ohm, capacitance_uf, 0.0});
}

void DrawAstable555(int& x, int& y) {
  DrawTimer555(x, y, Timer555Mode::kAstable);
}

void Astable555Screen() {
  SetPrintedScreenName("LM 555 astable");
  char key = ' ';
  do {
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
    if (Astable555FrequencyAsked(RA, C)) {
      F = AskValueStayOnLine("Enter frequency in Hertz or (ENTER) = ", 0.13);
    }

    const Astable555Values v = ComputeAstable555(RA, C, F);
    if (v.bad_data) {
      ShowTimingResistorWarning();
    }

    SetColor(White);
    CursorY = ScaleY(0.6);
    // Each line has its own decimal count: 3 for the resistors, 6 for microfarads and 1 for hertz.
    ResultLine("RA = ", v.ra_ohm, 3, 0.53);
    ResultLine("RB = ", v.rb_ohm, 3, 0.53);
    ResultLine("C (MFD) = ", v.c_uf, 6, 0.53);
    ResultLine("F = ", v.f_hz, 1, 0.53);

    SetColor(White);
    CursorX = ScaleX(0.33);
    CursorY = ScaleY(0.43);
    WriteText(CursorX, CursorY, v.formula);

    // Space starts another pass; any other key returned here ends the screen.
    key = FinishTimerScreen();
  } while (key == ' ');
}
