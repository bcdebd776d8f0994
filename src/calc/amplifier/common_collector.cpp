/*
 * Turns the six common-collector answers into a full design, formats it as result text and draws
 * the emitter-follower diagram for the shared stage screen. Each pass of the screen runs in this
 * order: ask the answers, design, check validity, then format and write the results.
 * DesignCommonCollector is a single straight-line computation, so later figures depend on earlier
 * fields already being set. The diagram reuses the shared divider-bias drawing with RL in the
 * emitter.
 */
#include "calc/amplifier/common_collector.h"

#include "calc/amplifier/amp_constants.h"
#include "calc/amplifier/amp_results.h"
#include "calc/amplifier/stage_drawing.h"
#include "calc/amplifier/stage_screen.h"
#include "platform/graph.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"

CommonCollectorDesign DesignCommonCollector(const CommonCollectorAnswers& answers) {
  CommonCollectorDesign d;
  const double vcc = answers.vcc_v;
  const double ve = answers.ve_v;
  const double ic = answers.ic_a;
  const double fmin = answers.fmin_hz;
  const double beta_min = answers.beta_min;
  const double beta_max = answers.beta_max;
  // An answer of exactly 0 returns the default design, whose valid is false, so the screen only
  // beeps.
  if (vcc == 0.0 || ve == 0.0 || ic == 0.0 || fmin == 0.0 || beta_min == 0.0 || beta_max == 0.0) {
    return d;
  }

  // The emitter voltage across RL at Ic sets RL, so VE = 6 V and Ic = 0.01 A give 600 ohm.
  d.rl_ohm = ve / ic;
  d.vb_v = ve + 0.75;
  d.zb_min_ohm = beta_min * d.rl_ohm;
  d.zb_max_ohm = beta_max * d.rl_ohm;
  // RB is sized from a fifth of the minimum base impedance, times 1.2, raised by the divider
  // ratio. Continuing the example with VCC = 12 and beta_min = 50: VB = 6.75, and 7200 / 0.4375
  // gives about 16457 ohm.
  d.rb_ohm = (beta_min * d.rl_ohm / 5.0 * 1.2) / (1.0 - d.vb_v / vcc);
  // RA carries RB's current plus the worst-case base current Ic / beta_min.
  d.ra_ohm = (vcc - d.vb_v) / (d.vb_v / d.rb_ohm + ic / beta_min);
  d.alpha_min = beta_min / (beta_min + 1.0);
  d.alpha_max = beta_max / (beta_max + 1.0);
  d.zin_min_ohm = 1.0 / (1.0 / d.ra_ohm + 1.0 / d.rb_ohm + 1.0 / d.zb_min_ohm);
  d.zin_max_ohm = 1.0 / (1.0 / d.ra_ohm + 1.0 / d.rb_ohm + 1.0 / d.zb_max_ohm);
  d.ai_min = d.zin_min_ohm / d.rl_ohm;
  d.ai_max = d.zin_max_ohm / d.rl_ohm;
  // The voltage gain is 1, so the power gain equals the current gain.
  d.ap_min = d.ai_min * 1.0;
  d.ap_max = d.ai_max * 1.0;
  d.pd_w = (vcc - ve) * ic;
  // The swing is limited by the emitter voltage itself when the room above
  // the emitter (less the base's 0.75 V) is at least as large; equality
  // counts as enough room.
  if ((vcc - ve) - 0.75 >= ve) {
    d.vopp_v = ve * 2.0;
  } else {
    d.vopp_v = (vcc - ve - 0.7) * 2.0;
  }
  d.vorms_v = d.vopp_v / 2.0 * kRms;
  d.vipp_v = d.vopp_v;
  d.virms_v = d.vipp_v / 2.0 * kRms;
  d.pout_w = d.vorms_v * d.vorms_v / d.rl_ohm;
  d.eff = d.pout_w / (vcc * ic);
  d.prl_w = ve * ic;
  // Cin's reactance at fmin is a tenth of the smallest input impedance.
  d.cin_uf = MicrofaradsFromFarads(1.0 / (kTwoPi * fmin * (d.zin_min_ohm / 10.0)));
  const double series = (d.ra_ohm + d.rb_ohm) * d.rl_ohm;
  const double parallel = d.ra_ohm * d.rb_ohm;
  // Dividing by RA + RB gives (RL + RA||RB) / (RL + (1 - alpha) RA||RB). The factor grows as alpha
  // approaches 1, so beta_max gives s_max.
  d.s_min = (series + parallel) / (series + (1.0 - d.alpha_min) * parallel);
  d.s_max = (series + parallel) / (series + (1.0 - d.alpha_max) * parallel);

  d.valid = AllFinite({d.rl_ohm,    d.vb_v,        d.zb_min_ohm,  d.zb_max_ohm, d.rb_ohm,  d.ra_ohm, d.alpha_min,
                       d.alpha_max, d.zin_min_ohm, d.zin_max_ohm, d.ai_min,     d.ai_max,  d.ap_min, d.ap_max,
                       d.pd_w,      d.vopp_v,      d.vorms_v,     d.vipp_v,     d.virms_v, d.pout_w, d.eff,
                       d.prl_w,     d.cin_uf,      d.s_min,       d.s_max});
  return d;
}

CommonCollectorLines CommonCollectorResultLines(const CommonCollectorDesign& d) {
  CommonCollectorLines lines;
  lines.first[0] = ResultText("RL = ", d.rl_ohm, 2);
  lines.first[1] = ResultText("RB = ", d.rb_ohm, 1);
  lines.first[2] = ResultText("RA = ", d.ra_ohm, 1);
  lines.first[3] = ResultText("Cin (MFD) = ", d.cin_uf, 3);
  // Indices 0, 3, 9 and 14 are never set and stay empty, and these become the blank rows.
  lines.second[1] = PairResultText("input Z = ", d.zin_min_ohm, " TO ", d.zin_max_ohm, 1);
  lines.second[2] = ResultText("output Z = ", d.rl_ohm, 1);
  lines.second[4] = PairResultText("Current Gain = ", d.ai_min, " TO ", d.ai_max, 1);
  lines.second[5] = "Voltage Gain = 1";
  lines.second[6] = PairResultText("Power Gain = ", d.ap_min, " TO ", d.ap_max, 1);
  lines.second[7] = PairResultText("Max P.P Volts In = ", d.vipp_v, " (rms) ", d.virms_v, 3);
  lines.second[8] = PairResultText("Max P.P. Volts Out = ", d.vopp_v, " (rms) ", d.vorms_v, 3);
  lines.second[10] = ResultText("AC Power across Load = ", d.pout_w, 6);
  lines.second[11] = ResultText("Transistor P.D. in Watts = ", d.pd_w, 3);
  lines.second[12] = ResultText("DC Watts Across RL = ", d.prl_w, 3);
  lines.second[13] = ResultText("Power effeciency = ", d.eff, 6);
  lines.second[15] = PairResultText("DC Stability = ", d.s_min, " TO ", d.s_max, 2);
  return lines;
}

void DrawCommonCollectorStage(int& x, int& y, char /*amp_variant*/) {
  // The emitter stage passes "RL", "RE" here, so this call gives the emitter slot RL and leaves
  // the other label out.
  DrawDividerBiasStage(x, y, nullptr, "RL");
}

void CommonCollectorScreen(char amp_variant) {
  // The lambda is one pass, and RunStageScreen repeats it while the user asks for another.
  RunStageScreen({DrawCommonCollectorStage, 0.3, 0.55, 1, "Common collector"}, amp_variant, [] {
    CommonCollectorAnswers answers;
    answers.vcc_v = AskValue("Supply volts (VCC) in volts =", 0.03);
    answers.ve_v = AskValue("Emitter volts (VE) in volts =", 0.03);
    answers.ic_a = AskValue("Collector current (Ic) in Amps =", 0.03);
    answers.fmin_hz = AskValue("Frequency (Min) in Hertz =", 0.03);
    answers.beta_min = AskValue("Beta (Min) =", 0.03);
    answers.beta_max = AskValue("Beta (Max) =", 0.03);

    const CommonCollectorDesign design = DesignCommonCollector(answers);
    if (!design.valid) {
      ErrorBeep();
    } else {
      const CommonCollectorLines lines = CommonCollectorResultLines(design);
      WriteStageResults(lines.first, lines.second, 0.05, false);
    }
  });
}
