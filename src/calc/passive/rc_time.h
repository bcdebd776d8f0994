// The time constant of a series RC circuit, T = R * C, or either component
// from the time constant and the other one.
#pragma once

#include <string>

// The three quantities after a pass (capacitance in farads) and the formula
// of the branch used. solved is false when no branch applied (fewer than two
// quantities given, or a result that is not a finite number); everything is
// then 0 and the formula empty.
struct RcTimeResult {
  double resistance_ohm = 0.0;
  double capacitance_f = 0.0;
  double time_s = 0.0;
  std::string formula;
  bool solved = false;
};

// Takes the given quantities (0 = not given) and applies the first branch
// whose two quantities are both given, in the order (R, C), (R, T), (T, C).
RcTimeResult SolveRcTime(double resistance_ohm, double capacitance_f, double time_s);

// True when the screen asks for the time: while the resistance or the
// capacitance is not given.
bool RcTimeAsked(double resistance_ohm, double capacitance_f);

// The RC circuit with the pen at its top: the resistor, a junction below it,
// the capacitor from the junction to ground and the output lead with its open
// terminal taken from the junction. Draws in the colour and line style in
// force and leaves the pen at the ground symbol.
void DrawRcCircuit(int& x, int& y);

// The calculator screen; runs passes until Q. Each pass shows the formula of
// the branch it used.
void RcTimeScreen();
