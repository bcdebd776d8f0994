// The RC-coupled common-emitter stage: voltage-divider bias (RA, RB), load
// RL, emitter resistor RE, coupling capacitors Cin and Co and, in variant B,
// the emitter bypass capacitor CE.
#pragma once

#include <string>

// The five answers of the screen, in the order asked.
struct CommonEmitterAnswers {
  double vcc = 0.0;
  double ic = 0.0;
  double fmin = 0.0;
  double beta_min = 0.0;
  double beta_max = 0.0;
};

// Every quantity of one design. Resistances and impedances in ohms, voltages
// in volts, powers in watts, capacitances CIN, CO and CEU in microfarads (CEF
// in farads), efficiency as a fraction.
struct CommonEmitterDesign {
  // False when an answer is 0 or a result is not a finite number; then no
  // result is shown.
  bool valid = false;
  double v0 = 0.0;
  double re = 0.0;
  double cef = 0.0;
  double xce = 0.0;
  double vc = 0.0;
  double rl = 0.0;
  double red = 0.0;
  double zb_min = 0.0;
  double zb_max = 0.0;
  double rb = 0.0;
  double ra = 0.0;
  double alpha_min = 0.0;
  double alpha_max = 0.0;
  double zin_min = 0.0;
  double zin_max = 0.0;
  double av = 0.0;
  double pd = 0.0;
  double vsat = 0.0;
  double vopp = 0.0;
  double vorms = 0.0;
  double vipp = 0.0;
  double virms = 0.0;
  double ai_min = 0.0;
  double ai_max = 0.0;
  double ap_min = 0.0;
  double ap_max = 0.0;
  double pout = 0.0;
  double eff = 0.0;
  double prl = 0.0;
  double pre = 0.0;
  double cin = 0.0;
  double co = 0.0;
  double ceu = 0.0;
  double s_min = 0.0;
  double s_max = 0.0;
};

// Designs the stage. Variant 'B' has the emitter bypass capacitor CE; any
// other letter is variant A, without it (the gain is then set by RE). The emitter sits at
// 1 V, the base at 1.75 V, the collector midway between V0 (1 V in A, 0.2 V
// in B) and the supply.
CommonEmitterDesign DesignCommonEmitter(const CommonEmitterAnswers& answers, char variant);

// The result lines of a valid design, top to bottom: the first block (6
// lines, 7 in variant B with "CE (MFD = "), then the second block (14).
struct CommonEmitterLines {
  std::string first[7];
  int first_count = 0;
  std::string second[14];
};
CommonEmitterLines CommonEmitterResultLines(const CommonEmitterDesign& design, char variant);

// The stage diagram with the pen (x, y) at the top of RL: RL, transistor and
// RE in one column, RA and RB one column to the left, Cin at the base and Co
// at the collector; CE only when the letter is 'B'. Draws in the colour, line
// style and text style in force. Leaves the pen at the "Co" label's point
// (at the bottom of CE's ground wire when CE is drawn).
void DrawCommonEmitterStage(int& x, int& y, char amp_variant);

// The calculator screen: questions, design, results, then the print or
// repeat prompt; space repeats, Q and P return.
void CommonEmitterScreen(char amp_variant);
