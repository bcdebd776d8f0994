// The 555 timer in astable operation: of the timing resistor RA, the timing
// capacitor C and the frequency F, two given values give the third.
#pragma once

#include <string>

// The values of one astable pass. RA and RB in ohms, C in microfarads, F in
// hertz; formula names the rule that computed (empty when none applied);
// bad_data is set when RA is 0 or above 6 megohms, which the screen reports
// with a beep and a warning.
struct Astable555Values {
  double ra_ohm = 0.0;
  double rb_ohm = 0.0;
  double c_uf = 0.0;
  double f_hz = 0.0;
  std::string formula;
  bool bad_data = false;
};

// Computes the astable values from the answers: RA in ohms, C in
// microfarads, F in hertz, 0 for a value not given. The first of these rules
// whose values are given applies: RA and C give F = 1.44 / (2 RA C); RA and F
// give C; F and C give RA = (1.44 / (F C)) / 2. With fewer than two values,
// or a result that is not a finite number, every value is 0. RB is RA / 2.
Astable555Values ComputeAstable555(double RA, double C_uF, double F);

// True when the screen asks for the frequency: while no rule applies to RA
// and C alone, that is while RA or C is not given.
bool Astable555FrequencyAsked(double ra_ohm, double capacitance_uf);

// Draws the astable circuit with its pin numbers and labels in the colour and
// text style in force; (x, y) is the top of resistor RA. Leaves the pen at
// the "VCC" label.
void DrawAstable555(int& x, int& y);

// The astable screen, pass after pass, until the user leaves with Q (or P).
// Each pass shows the formula of the rule that computed.
void Astable555Screen();
