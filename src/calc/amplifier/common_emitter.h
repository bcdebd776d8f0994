// The RC-coupled common-emitter stage: voltage-divider bias (RA, RB), load
// RL, emitter resistor RE, coupling capacitors Cin and Co and, in variant B,
// the emitter bypass capacitor CE.
#pragma once

#include <string>

// The five answers of the screen, in the order asked.
struct CommonEmitterAnswers {
  double vcc_v = 0.0;
  double ic_a = 0.0;
  double fmin_hz = 0.0;
  double beta_min = 0.0;
  double beta_max = 0.0;
};

// Every quantity of one design, each named with its unit (_ohm, _v, _w, _uf;
// the bypass capacitor also in farads, ce_f); gains, alphas, stability
// factors and the efficiency are ratios.
struct CommonEmitterDesign {
  // False when an answer is 0 or a result is not a finite number; then no
  // result is shown.
  bool valid = false;
  double v0_v = 0.0;
  double re_ohm = 0.0;
  double ce_f = 0.0;
  double xce_ohm = 0.0;
  double vc_v = 0.0;
  double rl_ohm = 0.0;
  double red_ohm = 0.0;
  double zb_min_ohm = 0.0;
  double zb_max_ohm = 0.0;
  double rb_ohm = 0.0;
  double ra_ohm = 0.0;
  double alpha_min = 0.0;
  double alpha_max = 0.0;
  double zin_min_ohm = 0.0;
  double zin_max_ohm = 0.0;
  double av = 0.0;
  double pd_w = 0.0;
  double vsat_v = 0.0;
  double vopp_v = 0.0;
  double vorms_v = 0.0;
  double vipp_v = 0.0;
  double virms_v = 0.0;
  double ai_min = 0.0;
  double ai_max = 0.0;
  double ap_min = 0.0;
  double ap_max = 0.0;
  double pout_w = 0.0;
  double eff = 0.0;
  double prl_w = 0.0;
  double pre_w = 0.0;
  double cin_uf = 0.0;
  double co_uf = 0.0;
  double ce_uf = 0.0;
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
