#include "calc/passive/filter_capacitance.h"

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
enum FilterQuantity : std::size_t { kI, kV, kF, kC };

// The period is formed first where a formula uses it, and each formula is
// worked in the order it is written.
constexpr Rule<4> kFilterRules[] = {
    {Needs({kI, kV, kF}),
     [](Quantities<4>& q) {
       const double p = 1 / q[kF];
       q[kC] = q[kI] / (q[kV] / p);
     },
     "C = I / (V / (1/F))"},
    {Needs({kC, kV, kF}),
     [](Quantities<4>& q) {
       const double p = 1 / q[kF];
       q[kI] = (q[kV] / p) * q[kC];
     },
     "I = C * (V / (1/F))"},
    {Needs({kC, kF, kI}),
     [](Quantities<4>& q) {
       const double p = 1 / q[kF];
       q[kV] = (p * q[kI]) / q[kC];
     },
     "V = ((1/F) * I) / C"},
    {Needs({kC, kI, kV}), [](Quantities<4>& q) { q[kF] = 1 / ((q[kC] * q[kV]) / q[kI]); }, "F = 1 / ((C*V) / I)"},
};

}  // namespace

FilterCapacitanceResult SolveFilterCapacitance(double current_a, double ripple_v, double frequency_hz,
                                               double capacitance_f) {
  const RuleOutcome<4> outcome = ApplyFirstRule<4>(kFilterRules, {current_a, ripple_v, frequency_hz, capacitance_f});
  FilterCapacitanceResult result;
  if (outcome.rule == nullptr) {
    return result;
  }
  result.current_a = outcome.values[kI];
  result.ripple_v = outcome.values[kV];
  result.frequency_hz = outcome.values[kF];
  result.capacitance_f = outcome.values[kC];
  result.formula = outcome.rule->formula;
  result.solved = true;
  return result;
}

bool FilterCapacitanceAsked(double current_a, double ripple_v, double frequency_hz) {
  return MoreAnswersNeeded<4>(kFilterRules, {current_a, ripple_v, frequency_hz, 0.0});
}

namespace {

// Sets the pen to the screen fractions (x, y).
void PenAt(double x_fraction, double y_fraction) {
  CursorX = ScaleX(x_fraction);
  CursorY = ScaleY(y_fraction);
}

// The rectifier: a transformer feeding a diode along the top rail, the
// reservoir capacitor from the rail to the grounded return rail, and the
// output arrow at the right end of the top rail.
void DrawRectifierWithFilter() {
  PenAt(0.198, 0.682);
  DrawTransformer(CursorX, CursorY);
  PenAt(0.21, 0.67);
  DrawDiode(CursorX, CursorY);
  PenAt(0.245, 0.763);
  DrawJunction(CursorX, CursorY);
  CursorY = ScaleY(0.768);
  DrawGround(CursorX, CursorY);
  PenAt(0.295, 0.67);
  DrawJunction(CursorX, CursorY);
  CursorY = ScaleY(0.68);
  DrawCapacitor(CursorX, CursorY);
  MoveTo(ScaleX(0.295), ScaleY(0.71));
  LineTo(ScaleX(0.295), ScaleY(0.763));
  LineTo(ScaleX(0.21), ScaleY(0.763));
  PenAt(0.30, 0.671);
  DrawArrowRight(CursorX, CursorY);
}

}  // namespace

void FilterCapacitanceScreen() {
  for (;;) {
    ClearDevice();
    DrawFrameTopTwoBottom();
    SetColor(AccentColor());
    DrawRectifierWithFilter();

    SetColor(White);
    CursorX = ScaleX(0.3);
    CursorY = ScaleY(0.03);
    WriteLine(CursorX, CursorY, "Must have (3) known values!!!");
    SetColor(AccentColor());
    WriteLine(CursorX, CursorY, "");

    // The capacitance is asked only while one of the other three is missing;
    // it is asked in microfarads and held in farads.
    const double i = AskValue("Enter power supply current in amps or (ENTER) =", 0.08);
    const double v = AskValue("Enter ripple voltage allowed in volts or (ENTER) =", 0.08);
    const double f = AskValue("Enter ripple frequency in Hertz or (ENTER) =", 0.08);
    double c = 0.0;
    if (FilterCapacitanceAsked(i, v, f)) {
      c = AskValue("Enter capacitance in (MFD) or (ENTER) =", 0.08);
      if (c != 0.0) {
        c = FaradsFromMicrofarads(c);
      }
    }

    const FilterCapacitanceResult result = SolveFilterCapacitance(i, v, f, c);
    if (!result.solved) {
      ErrorBeep();
    }
    double c_uf = result.capacitance_f;
    if (c_uf != 0.0) {
      c_uf = MicrofaradsFromFarads(c_uf);
    }

    SetColor(White);
    CursorX = ScaleX(0.53);
    CursorY = ScaleY(0.6);
    ResultLine("CAP.(MFD) = ", c_uf, 6, 0.53);
    ResultLine("SUPPLY I. = ", result.current_a, 6, 0.53);
    ResultLine("RIPPLE V. = ", result.ripple_v, 6, 0.53);
    ResultLine("RIPPLE FREQ. = ", result.frequency_hz, 1, 0.53);

    SetColor(White);
    CursorX = ScaleX(0.37);
    CursorY = ScaleY(0.43);
    WriteText(CursorX, CursorY, result.formula);

    if (QuitOrRepeatPrompt(0.52, 0.9) == 'Q') {
      return;
    }
  }
}
