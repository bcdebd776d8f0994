// The unijunction-transistor relaxation circuit, as an oscillator (the user
// gives a frequency) or as a timer (the user gives a time). The user picks a
// UJT type from a list or types its parameters; the calculator derives the
// resistor limits, the base resistors, the timing capacitor and the range
// the circuit covers.
#pragma once

#include <cstdint>
#include <string>

// 0 for the relaxation oscillator, 1 for the timer; set by the timers menu
// before it calls UjtScreen.
extern std::int16_t UjtMode;

// The parameters of a UJT: peak emitter current IE(MAX) in amperes, typical
// interbase resistance RBB in ohms, its temperature coefficient aRBB, the
// maximum intrinsic standoff ratio n(Max), the peak-point current ip(MAX)
// and the valley current iV(MIN) in amperes.
struct UjtParameters {
  double ie_max_a = 0.0;
  double rbb_ohm = 0.0;
  double rbb_coefficient = 0.0;
  double n_max = 0.0;
  double ip_max_a = 0.0;
  double iv_min_a = 0.0;
};

// The results of one pass. Resistances in ohms, C1 in microfarads, the
// frequency range in hertz, the time range in seconds. F is the frequency
// asked (0 after a failure). failed is set when a derived resistance came
// out below 1 ohm or neither F nor T was given; every result is then 0.
struct UjtResults {
  double r1_max_ohm = 0.0;
  double r2_min_ohm = 0.0;
  double r3_min_ohm = 0.0;
  double r4_ohm = 0.0;
  double r_mean_ohm = 0.0;
  double c1_uf = 0.0;
  double f_hz = 0.0;
  double f_min_hz = 0.0;
  double f_max_hz = 0.0;
  double t_max_s = 0.0;
  double t_min_s = 0.0;
  bool failed = false;
};

// Replaces every parameter and VBB that is 0 by the 2N3980 value (and 12
// volts for VBB), in the order RBB, aRBB, n(Max), ip(MAX), VBB, iV(MIN),
// IE(MAX).
void ReplaceMissingUjtValues(UjtParameters& parameters, double& VBB);

// Computes the circuit from the parameters (none of them 0), the frequency F
// (oscillator) or time T (timer; 0 when not given) and VBB in volts. The
// frequency range is computed in oscillator mode (mode 0), the time range in
// timer mode (mode 1). A derived resistance below 1 ohm, neither F nor T
// given, or a value that is not finite fails the pass.
UjtResults ComputeUjt(const UjtParameters& parameters, double F, double T, double VBB, int mode);

// What the type list gave: a listed type (A-J) with its name ("2N2646" ...
// "2N4949") and parameters, or "NOT LISTED" (K), listed false, whose
// parameters the screen asks for.
struct UjtSelection {
  bool listed = false;
  std::string name;
  UjtParameters parameters;
};

// Shows the type list at the cursor's screen and reads a key until it is
// one of A-K, drawing the list again after any other key.
UjtSelection SelectUjtType();

// Draws the UJT circuit and its labels in the colour and text style in
// force; (x, y) is the top of R4. Leaves the pen after the last label.
void DrawUjtCircuit(int& x, int& y);

// The UJT screen in the mode UjtMode, pass after pass, until the user leaves
// with Q (or P).
void UjtScreen();
