/*
 * Solves Ohm's law for a DC resistor from any two of resistance, current, voltage and wattage.
 * kDcRules pairs each two-quantity combination with a lambda that fills in the other two, plus its
 * two formula strings. SolveDcOhmsLaw and the two question predicates hand this table and the
 * answers to ApplyFirstRule and MoreAnswersNeeded. DcOhmsLawScreen asks the questions, solves, and
 * prints the four values and the formulas of the rule used.
 */
#include "calc/passive/dc_ohms_law.h"

#include <cmath>

#include "calc/rule_table.h"
#include "os/runtime.h"
#include "platform/graph.h"
#include "schematic/symbols.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

namespace {

// The quantities in the order of the questions.
enum DcQuantity : std::size_t { kR, kI, kV, kW };

// The DcQuantity indexes must match the order R, I, V, W of the arrays built in SolveDcOhmsLaw,
// DcVoltageAsked and DcWattageAsked. Each lambda writes only the two quantities outside its Needs,
// so the given pair passes through unchanged. R 10, I 2, V 20 and W 40 agree under every rule; for
// example, R 10 with W 40 gives V = sqrt(400) = 20 and I = sqrt(4) = 2.
constexpr Rule<4> kDcRules[] = {
    {Needs({kR, kI}),
     [](Quantities<4>& q) {
       q[kV] = q[kR] * q[kI];
       q[kW] = q[kI] * q[kI] * q[kR];
     },
     "V = R * I", "W = R * I\xFD"},
    {Needs({kR, kV}),
     [](Quantities<4>& q) {
       q[kI] = q[kV] / q[kR];
       q[kW] = q[kV] * q[kV] / q[kR];
     },
     "I = V / R", "W = V\xFD / R"},
    {Needs({kR, kW}),
     [](Quantities<4>& q) {
       q[kV] = std::sqrt(q[kW] * q[kR]);
       q[kI] = std::sqrt(q[kW] / q[kR]);
     },
     "V = \xFBW * R", "I = \xFBW / R"},
    {Needs({kI, kV}),
     [](Quantities<4>& q) {
       q[kR] = q[kV] / q[kI];
       q[kW] = q[kV] * q[kI];
     },
     "R = V / I", "W = V * I"},
    {Needs({kI, kW}),
     [](Quantities<4>& q) {
       q[kR] = q[kW] / (q[kI] * q[kI]);
       q[kV] = q[kW] / q[kI];
     },
     "R = W / I\xFD", "V = W / I"},
    {Needs({kV, kW}),
     [](Quantities<4>& q) {
       q[kI] = q[kW] / q[kV];
       q[kR] = q[kV] * q[kV] / q[kW];
     },
     "I = W / V", "R = V\xFD / W"},
};

}  // namespace

DcOhmsLawResult SolveDcOhmsLaw(double resistance_ohm, double current_a, double voltage_v, double power_w) {
  const RuleOutcome<4> outcome = ApplyFirstRule<4>(kDcRules, {resistance_ohm, current_a, voltage_v, power_w});
  DcOhmsLawResult result;
  if (outcome.rule == nullptr) {
    return result;
  }
  result.resistance_ohm = outcome.values[kR];
  result.current_a = outcome.values[kI];
  result.voltage_v = outcome.values[kV];
  result.power_w = outcome.values[kW];
  // The two strings that follow each lambda in the table become formula1 and formula2.
  result.formula1 = outcome.rule->formula;
  result.formula2 = outcome.rule->second_formula;
  result.solved = true;
  return result;
}

bool DcVoltageAsked(double resistance_ohm, double current_a) {
  // Questions not yet asked are passed as 0.
  return MoreAnswersNeeded<4>(kDcRules, {resistance_ohm, current_a, 0.0, 0.0});
}

bool DcWattageAsked(double resistance_ohm, double current_a, double voltage_v) {
  return MoreAnswersNeeded<4>(kDcRules, {resistance_ohm, current_a, voltage_v, 0.0});
}

void DcOhmsLawScreen() {
  for (;;) {
    ClearDevice();
    DrawFrameTopTwoBottom();
    SetColor(AccentColor());

    CursorX = ScaleX(0.23);
    CursorY = ScaleY(0.65);
    DrawResistor(CursorX, CursorY);

    SetColor(White);
    CursorX = ScaleX(0.3);
    CursorY = ScaleY(0.03);
    WriteLine(CursorX, CursorY, "Must have (2) known values!!!");
    SetColor(AccentColor());
    WriteLine(CursorX, CursorY, "");

    // A question is skipped once two quantities are known; a skipped quantity
    // stays 0 and takes no part in the pass.
    const double r = AskValue("Enter resistance value or \"ENTER\" = ", 0.13);
    const double i = AskValue("Enter current in Amps or \"ENTER\" = ", 0.13);
    double v = 0.0;
    // With the skipping that DcVoltageAsked and DcWattageAsked do, at most two answers reach
    // SolveDcOhmsLaw as nonzero.
    if (DcVoltageAsked(r, i)) {
      v = AskValue("Enter voltage in volts or \"ENTER\" = ", 0.13);
    }
    double w = 0.0;
    if (DcWattageAsked(r, i, v)) {
      w = AskValue("Enter wattage in watts or \"ENTER\" = ", 0.13);
    }

    const DcOhmsLawResult result = SolveDcOhmsLaw(r, i, v, w);
    if (!result.solved) {
      ErrorBeep();
    }

    SetColor(AccentColor());
    CursorX = ScaleX(0.53);
    CursorY = ScaleY(0.6);
    ResultLine("RESISTANCE = ", result.resistance_ohm, 3, 0.53);
    ResultLine("CURRENT    = ", result.current_a, 9, 0.53);
    ResultLine("VOLTS       = ", result.voltage_v, 9, 0.53);
    ResultLine("WATTS       = ", result.power_w, 6, 0.53);

    SetColor(White);
    CursorX = ScaleX(0.34);
    CursorY = ScaleY(0.43);
    // An unsolved pass leaves both formula strings empty.
    WriteText(CursorX, CursorY, result.formula1);
    CursorX = ScaleX(0.54);
    CursorY = ScaleY(0.43);
    WriteText(CursorX, CursorY, result.formula2);

    if (QuitOrRepeatPrompt(0.52, 0.9) == 'Q') {
      return;
    }
  }
}
