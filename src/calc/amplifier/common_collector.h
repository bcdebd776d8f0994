// The common-collector stage (emitter follower): collector straight to the
// supply, voltage-divider bias (RA, RB), the load RL in the emitter, input
// coupling through Cin.
#pragma once

#include <string>

// The six answers of the screen, in the order asked.
struct CommonCollectorAnswers {
  double vcc = 0.0;
  double ve = 0.0;
  double ic = 0.0;
  double fmin = 0.0;
  double beta_min = 0.0;
  double beta_max = 0.0;
};

// Every quantity of one design; CIN in microfarads, efficiency as a
// fraction. The voltage gain is 1.
struct CommonCollectorDesign {
  // False when an answer is 0 or a result is not a finite number; then no
  // result is shown.
  bool valid = false;
  double rl = 0.0;
  double vb = 0.0;
  double zb_min = 0.0;
  double zb_max = 0.0;
  double rb = 0.0;
  double ra = 0.0;
  double alpha_min = 0.0;
  double alpha_max = 0.0;
  double zin_min = 0.0;
  double zin_max = 0.0;
  double ai_min = 0.0;
  double ai_max = 0.0;
  double ap_min = 0.0;
  double ap_max = 0.0;
  double pd = 0.0;
  double vopp = 0.0;
  double vorms = 0.0;
  double vipp = 0.0;
  double virms = 0.0;
  double pout = 0.0;
  double eff = 0.0;
  double prl = 0.0;
  double cin = 0.0;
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
