// The common-base stage: the signal enters the emitter through Cin (and, in
// variant F, the series resistor Rin), RE returns the emitter to ground, the
// base divider (RA, RB) is grounded for signals by CB, and the collector load
// RL feeds the output through Co.
#pragma once

#include <string>

// The five answers of the screen, in the order asked.
struct CommonBaseAnswers {
  double vcc_v = 0.0;
  double ic_a = 0.0;
  double fmin_hz = 0.0;
  double beta_min = 0.0;
  double beta_max = 0.0;
};

// Every quantity of one design, each named with its unit (_ohm, _v, _w,
// _uf); gains, alphas and stability factors are ratios.
struct CommonBaseDesign {
  // False when an answer is 0 or a result is not a finite number; then no
  // result is shown.
  bool valid = false;
  double re_ohm = 0.0;
  double vc_v = 0.0;
  double rl_ohm = 0.0;
  double red_ohm = 0.0;
  double rin_ohm = 0.0;
  double zin_ohm = 0.0;
  double rb_ohm = 0.0;
  double ra_ohm = 0.0;
  double alpha_min = 0.0;
  double alpha_max = 0.0;
  double ai = 0.0;
  double av = 0.0;
  double ap = 0.0;
  double pd_w = 0.0;
  double vsat_v = 0.0;
  double vopp_v = 0.0;
  double vorms_v = 0.0;
  double vipp_v = 0.0;
  double virms_v = 0.0;
  double pout_w = 0.0;
  double prl_w = 0.0;
  double pre_w = 0.0;
  double cin_uf = 0.0;
  double co_uf = 0.0;
  double cb_uf = 0.0;
  double s_min = 0.0;
  double s_max = 0.0;
};

// Designs the stage. Variant 'E' feeds the emitter directly (the input
// impedance is the dynamic emitter resistance); any other letter is variant
// F, with Rin = ten times that resistance in series. The emitter sits at
// 1 V, the base at 1.7 V, the collector midway between 2 V and the supply.
CommonBaseDesign DesignCommonBase(const CommonBaseAnswers& answers, char variant);

// The result lines of a valid design, top to bottom: the first block (7
// lines, 8 with "Rin = " when the letter is 'F'), then the second (13).
struct CommonBaseLines {
  std::string first[8];
  int first_count = 0;
  std::string second[13];
};
CommonBaseLines CommonBaseResultLines(const CommonBaseDesign& design, char variant);

// The stage diagram with the pen (x, y) at the left end of Cin; the signal
// runs to the right through the emitter, the upward transistor and Co. A
// plain wire follows Cin when the letter is 'E', the resistor Rin for any
// other letter. Draws in the colour, line style and text style in force;
// leaves the pen at the "VCC" label's point.
void DrawCommonBaseStage(int& x, int& y, char amp_variant);

// The calculator screen: questions, design, results, then the print or
// repeat prompt; space repeats, Q and P return.
void CommonBaseScreen(char amp_variant);
