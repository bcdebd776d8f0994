// Ohm's law in a DC circuit: of resistance, current, voltage and power, any
// two give the other two.
#pragma once

#include <string>

// The four quantities after a pass, and the two formulas of the branch used.
// solved is false when no branch applied (fewer than two quantities given, or
// a result that is not a finite number); everything is then 0 and the
// formulas are empty.
struct DcOhmsLawResult {
  double resistance_ohm = 0.0;
  double current_a = 0.0;
  double voltage_v = 0.0;
  double power_w = 0.0;
  std::string formula1;
  std::string formula2;
  bool solved = false;
};

// Takes the given quantities (0 = not given) and applies the first formula
// branch whose two quantities are both given, in the order (R, I), (R, V),
// (R, W), (I, V), (I, W), (V, W).
DcOhmsLawResult SolveDcOhmsLaw(double resistance_ohm, double current_a, double voltage_v, double power_w);

// Which questions a pass asks, from the answers before them (0 = not
// given). Resistance and current are always asked; the voltage while
// resistance and current are not both known; the wattage while no two of
// resistance, current and voltage are known.
bool DcVoltageAsked(double resistance_ohm, double current_a);
bool DcWattageAsked(double resistance_ohm, double current_a, double voltage_v);

// The calculator screen; runs passes until Q. Each pass shows the two
// formulas of the branch it used.
void DcOhmsLawScreen();
