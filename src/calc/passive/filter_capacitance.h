// The reservoir capacitor of a rectifier: of capacitance, load current,
// allowed ripple voltage and ripple frequency, any three give the fourth from
// C = I / (V * F), written with the ripple period 1/F.
#pragma once

#include <string>

// The four quantities after a pass (capacitance in farads) and the formula of
// the branch used. solved is false when no branch applied (fewer than three
// quantities given, or a result that is not a finite number); everything is
// then 0 and the formula empty.
struct FilterCapacitanceResult {
  double current_a = 0.0;
  double ripple_v = 0.0;
  double frequency_hz = 0.0;
  double capacitance_f = 0.0;
  std::string formula;
  bool solved = false;
};

// Takes the given quantities (0 = not given) and applies the first branch
// whose three quantities are all given, in the order (I, V, F), (C, V, F),
// (C, F, I), (C, I, V).
FilterCapacitanceResult SolveFilterCapacitance(double current_a, double ripple_v, double frequency_hz,
                                               double capacitance_f);

// True when the screen asks for the capacitance: while the current, the
// ripple voltage or the ripple frequency is not given.
bool FilterCapacitanceAsked(double current_a, double ripple_v, double frequency_hz);

// The calculator screen; runs passes until Q. Each pass shows the formula of
// the branch it used.
void FilterCapacitanceScreen();
