// The 555 timer in monostable (one-shot) operation: of the timing resistor
// RA, the timing capacitor C and the pulse time T = 1.1 RA C, two given
// values give the third.
#pragma once

#include <string>

// The values of one monostable pass. RA in ohms, C in microfarads, T in
// seconds; formula names the rule that computed (empty when none applied);
// bad_data is set when RA is 0 or above 6 megohms.
struct Monostable555Values {
  double ra_ohm = 0.0;
  double c_uf = 0.0;
  double t_s = 0.0;
  std::string formula;
  bool bad_data = false;
};

// Computes the monostable values from the answers: RA in ohms, C in
// microfarads, T in seconds, 0 for a value not given. The first of these
// rules whose values are given applies: RA and C give T; RA and T give C; T
// and C give RA. With fewer than two values, or a result that is not a
// finite number, every value is 0.
Monostable555Values ComputeMonostable555(double RA, double C_uF, double T);

// True when the screen asks for the time: while no rule applies to RA and C
// alone, that is while RA or C is not given.
bool Monostable555TimeAsked(double ra_ohm, double capacitance_uf);

// Draws the monostable circuit with its pin numbers and labels in the colour
// and text style in force; (x, y) is the top of resistor RA and is where the
// pen is left.
void DrawMonostable555(int& x, int& y);

// The monostable screen, pass after pass, until the user leaves with Q (or
// P). Each pass shows the formula of the rule that computed.
void Monostable555Screen();
