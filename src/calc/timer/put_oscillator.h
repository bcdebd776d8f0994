// The relaxation oscillator on a programmable unijunction transistor (PUT):
// the gate divider R1/R2 sets the peak voltage at 63 % of the supply; the
// calculator derives the divider, the timing resistor Rt and the timing
// capacitor Ct for a wanted frequency.
#pragma once

// The values of one pass, after the missing answers were replaced. VSS and
// Vp in volts, Rg, R1, R2, Rt and the timing-resistance limits in ohms, Ip
// and Iv in amperes, Ct in microfarads, n the divider ratio. failed is set
// when no finite capacitor or R2 exists (no frequency given, the two
// timing-resistance limits equal so that Rt is 0, or a divider ratio of 0,
// each within the rounding of the arithmetic); every derived value, Rg and
// VSS are then 0.
struct PutValues {
  double vss_v = 0.0;
  double f_hz = 0.0;
  double rg_ohm = 0.0;
  double ip_a = 0.0;
  double iv_a = 0.0;
  double n = 0.0;
  double vp_v = 0.0;
  double rt_max_ohm = 0.0;
  double rt_min_ohm = 0.0;
  double rt_ohm = 0.0;
  double r1_ohm = 0.0;
  double r2_ohm = 0.0;
  double ct_uf = 0.0;
  bool failed = false;
};

// Computes the oscillator from the answers: VSS in volts, F in hertz, Rg in
// ohms, Ip and Iv in amperes; 0 means not given. Missing Rg, Ip, Iv and VSS
// take the 2N6028 values (10 kilohms, 0.4 and 80 microamperes) and 12 volts.
PutValues ComputePut(double VSS, double F, double Rg, double Ip, double Iv);

// Draws the PUT circuit and its labels in the colour and text style in
// force; (x, y) is the anode of the PUT. Leaves the pen at the "VSS" label.
void DrawPutCircuit(int& x, int& y);

// The PUT screen, pass after pass, until the user leaves with Q (or P).
void PutScreen();
