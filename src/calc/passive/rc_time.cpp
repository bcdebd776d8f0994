/*
 * Solves T = R * C from any two of resistance, capacitance and time. It uses a three-rule table
 * that ApplyFirstRule works through, and SolveRcTime copies the chosen rule's values and formula
 * into an RcTimeResult. Each pass of the screen loop draws the circuit, asks R and C, and asks T
 * only when RcTimeAsked says so. The capacitance is converted from microfarads on the way in and
 * back on the way out. The pass then shows the three values and the formula, and repeats until Q.
 */
#include "calc/passive/rc_time.h"

#include "calc/rule_table.h"
#include "calc/units.h"
#include "os/runtime.h"
#include "platform/graph.h"
#include "schematic/symbols.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

namespace {

// The quantities in the order of the questions; the capacitance in farads.
enum RcQuantity : std::size_t { kR, kC, kT };

// The order decides which rule is used when several have their inputs; for example R = 1000 and C
// = 0.000001 F with T blank fire the first rule, giving T = 0.001.
constexpr Rule<3> kRcRules[] = {
    {Needs({kR, kC}), [](Quantities<3>& q) { q[kT] = q[kR] * q[kC]; }, "T = R * C"},
    {Needs({kR, kT}), [](Quantities<3>& q) { q[kC] = q[kT] / q[kR]; }, "C = T / R"},
    {Needs({kT, kC}), [](Quantities<3>& q) { q[kR] = q[kT] / q[kC]; }, "R = T / C"},
};

}  // namespace

RcTimeResult SolveRcTime(double resistance_ohm, double capacitance_f, double time_s) {
  // The values go in the enum's order R, C, T, which is also the order of the parameters.
  const RuleOutcome<3> outcome = ApplyFirstRule<3>(kRcRules, {resistance_ohm, capacitance_f, time_s});
  RcTimeResult result;
  // With no rule applied, the default result is returned: all zeros, an empty formula and solved
  // false.
  if (outcome.rule == nullptr) {
    return result;
  }
  result.resistance_ohm = outcome.values[kR];
  result.capacitance_f = outcome.values[kC];
  result.time_s = outcome.values[kT];
  result.formula = outcome.rule->formula;
  result.solved = true;
  return result;
}

bool RcTimeAsked(double resistance_ohm, double capacitance_f) {
  // The time is passed as 0 because it has not been asked yet.
  return MoreAnswersNeeded<3>(kRcRules, {resistance_ohm, capacitance_f, 0.0});
}

void DrawRcCircuit(int& x, int& y) {
  DrawResistor(x, y);
  y += ScaleY(0.125);
  DrawJunction(x, y);
  DrawCapacitor(x, y);
  y += ScaleY(0.053);
  DrawGround(x, y);
  // The lead's height is measured back up from the pen as it stands after the ground symbol; the
  // line stops at 0.031 of the width, and the circle is centred at 0.037 with radius 0.007, so it
  // starts at 0.030 and meets the line.
  const int lead_y = y - ScaleY(0.07);
  MoveTo(x, lead_y);
  LineTo(x + ScaleX(0.031), lead_y);
  Circle(x + ScaleX(0.037), lead_y, ScaleX(0.007));
}

void RcTimeScreen() {
  for (;;) {
    ClearDevice();
    DrawFrameTopTwoBottom();
    SetColor(AccentColor());

    CursorX = ScaleX(0.23);
    CursorY = ScaleY(0.65);
    DrawRcCircuit(CursorX, CursorY);

    SetColor(White);
    CursorX = ScaleX(0.3);
    CursorY = ScaleY(0.03);
    WriteLine(CursorX, CursorY, "Must have (2) known values!!!");
    SetColor(AccentColor());
    WriteLine(CursorX, CursorY, "");

    // The capacitance is asked in microfarads and held in farads; the time
    // question is skipped when resistance and capacitance are both known.
    const double r = AskValue("Enter resistance value or (ENTER) = ", 0.13);
    double c = AskValue("Enter capacitance in (MFD) or (ENTER) = ", 0.13);
    // 0 is left as it is because it marks a value that was not given.
    if (c != 0.0) {
      c = FaradsFromMicrofarads(c);
    }
    double t = 0.0;
    // This needs the converted capacitance, because it reads c as zero or not.
    if (RcTimeAsked(r, c)) {
      t = AskValue("Enter time in seconds or (ENTER) = ", 0.13);
    }

    const RcTimeResult result = SolveRcTime(r, c, t);
    if (!result.solved) {
      ErrorBeep();
    }
    // Converted back only for display, and 0 stays 0 so a missing result still prints as 0.
    double c_uf = result.capacitance_f;
    if (c_uf != 0.0) {
      c_uf = MicrofaradsFromFarads(c_uf);
    }

    SetColor(White);
    CursorX = ScaleX(0.53);
    CursorY = ScaleY(0.6);
    ResultLine("RESISTANCE = ", result.resistance_ohm, 3, 0.53);
    ResultLine("CAP.(MFD) = ", c_uf, 6, 0.53);
    ResultLine("TIME = ", result.time_s, 9, 0.53);

    SetColor(White);
    CursorX = ScaleX(0.44);
    CursorY = ScaleY(0.43);
    // On failure the formula is empty.
    WriteText(CursorX, CursorY, result.formula);

    // Any key other than Q starts a new pass with fresh answers.
    if (QuitOrRepeatPrompt(0.52, 0.9) == 'Q') {
      return;
    }
  }
}
