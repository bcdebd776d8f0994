// The common-collector stage (emitter follower): collector straight to the
// supply, voltage-divider bias (RA, RB), the load RL in the emitter, input
// coupling through Cin.
#pragma once

#include <string>

// The six answers of the screen, in the order asked.
struct CommonCollectorAnswers {
  double vcc_v = 0.0;
  double ve_v = 0.0;
  double ic_a = 0.0;
  double fmin_hz = 0.0;
  double beta_min = 0.0;
  double beta_max = 0.0;
};

// Every quantity of one design, each named with its unit (_ohm, _v, _w,
// _uf); gains, alphas, stability factors and the efficiency are ratios. The
// voltage gain is 1.
struct CommonCollectorDesign {
  // False when an answer is 0 or a result is not a finite number; then no
  // result is shown.
  bool valid = false;
  double rl_ohm = 0.0;
  double vb_v = 0.0;
  double zb_min_ohm = 0.0;
  double zb_max_ohm = 0.0;
  double rb_ohm = 0.0;
  double ra_ohm = 0.0;
  double alpha_min = 0.0;
  double alpha_max = 0.0;
  double zin_min_ohm = 0.0;
  double zin_max_ohm = 0.0;
  double ai_min = 0.0;
  double ai_max = 0.0;
  double ap_min = 0.0;
  double ap_max = 0.0;
  double pd_w = 0.0;
  double vopp_v = 0.0;
  double vorms_v = 0.0;
  double vipp_v = 0.0;
  double virms_v = 0.0;
  double pout_w = 0.0;
  double eff = 0.0;
  double prl_w = 0.0;
  double cin_uf = 0.0;
  double s_min = 0.0;
  double s_max = 0.0;
};

// Designs the stage: the base 0.75 V above the emitter voltage VE, the
// swing limited by VE or by the room above the emitter.
CommonCollectorDesign DesignCommonCollector(const CommonCollectorAnswers& answers);

// The result lines of a valid design, top to bottom: the first block (4
// lines) and the second block (16, of which the blank rows are empty texts).
struct CommonCollectorLines {
  std::string first[4];
  std::string second[16];
};
CommonCollectorLines CommonCollectorResultLines(const CommonCollectorDesign& design);

// The stage diagram with the pen (x, y) at the supply end of the collector
// wire: the transistor with RL below it, RA and RB one column to the left,
// Cin at the base. The letter is not used. Draws in the colour, line style
// and text style in force; leaves the pen at the "Cin" label's point.
void DrawCommonCollectorStage(int& x, int& y, char amp_variant);

// The calculator screen: questions, design, results, then the print or
// repeat prompt; space repeats, Q and P return.
void CommonCollectorScreen(char amp_variant);
