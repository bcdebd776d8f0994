/*
 * Designs the RC-coupled common-emitter stage in variant A (RE unbypassed) or B (bypassed by CE),
 * formats the results and draws the diagram for the shared stage screen. The screen's pass asks
 * the answers, designs, and writes the results only if every figure is finite. The variant letter
 * is read in three places that must agree: the design, which of the first lines are shown, and
 * whether CE is drawn. Only 'B' means bypassed; any other letter behaves as A.
 */
#include "calc/amplifier/common_emitter.h"

#include "calc/amplifier/amp_constants.h"
#include "calc/amplifier/amp_results.h"
#include "calc/amplifier/stage_drawing.h"
#include "calc/amplifier/stage_screen.h"
#include "platform/graph.h"
#include "schematic/symbols.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

CommonEmitterDesign DesignCommonEmitter(const CommonEmitterAnswers& answers, char variant) {
  CommonEmitterDesign d;
  const double vcc = answers.vcc_v;
  const double ic = answers.ic_a;
  const double fmin = answers.fmin_hz;
  const double beta_min = answers.beta_min;
  const double beta_max = answers.beta_max;
  if (vcc == 0.0 || ic == 0.0 || fmin == 0.0 || beta_min == 0.0 || beta_max == 0.0) {
    return d;
  }
  // Only the exact letter 'B' selects the bypassed design.
  const bool bypassed = variant == 'B';

  d.v0_v = bypassed ? 0.2 : 1.0;
  // RE = 1 / Ic puts 1 V across RE, so Ic = 0.01 A gives 100 ohm.
  d.re_ohm = 1.0 / ic;
  // CE is sized so its reactance at fmin is RE / 20. At 100 Hz and RE = 100 this is 1 /
  // (2π·100·5), about 318 µF.
  d.ce_f = 1.0 / (kTwoPi * fmin * (d.re_ohm / 20.0));
  // This reactance is taken at ten times fmin, so it always works out to RE / 200, which is 0.5
  // ohm for RE = 100.
  d.xce_ohm = 1.0 / (fmin * 10.0 * kTwoPi * d.ce_f);
  // VCC = 12 in variant A gives 5.5 + 1 = 6.5 V, and RL = 5.5 / 0.01 = 550 ohm.
  d.vc_v = (vcc - d.v0_v) / 2.0 + d.v0_v;
  d.rl_ohm = (vcc - d.vc_v) / ic;
  d.red_ohm = kThermalMv / (ic * kMilliPerUnit);
  // Bypassing leaves only the dynamic emitter resistance red in the base impedance.
  if (bypassed) {
    d.zb_min_ohm = beta_min * d.red_ohm;
    d.zb_max_ohm = beta_max * d.red_ohm;
  } else {
    d.zb_min_ohm = beta_min * d.re_ohm;
    d.zb_max_ohm = beta_max * d.re_ohm;
  }
  // The divider is sized from RE in both variants.
  d.rb_ohm = (beta_min * d.re_ohm / 5.0 * 1.1) / (1.0 - 1.75 / vcc);
  d.ra_ohm = (vcc - 1.75) / (1.75 / d.rb_ohm + ic / beta_min);
  d.alpha_min = beta_min / (beta_min + 1.0);
  d.alpha_max = beta_max / (beta_max + 1.0);
  d.zin_min_ohm = 1.0 / (1.0 / d.ra_ohm + 1.0 / d.rb_ohm + 1.0 / d.zb_min_ohm);
  d.zin_max_ohm = 1.0 / (1.0 / d.ra_ohm + 1.0 / d.rb_ohm + 1.0 / d.zb_max_ohm);
  // RL is halved to model a matched load, as the result label states. Variant A with RL = 550 and
  // RE = 100 gives 2.75.
  d.av = bypassed ? (d.rl_ohm / 2.0) / (d.red_ohm + d.xce_ohm) : (d.rl_ohm / 2.0) / d.re_ohm;
  // The dissipation takes the emitter's 1 V in both variants.
  d.pd_w = (d.vc_v - 1.0) * ic;
  // With RE = 100, RL = 550 and VCC = 12 this is about 1.85 V, leaving a swing of (12 - 1.85) / 2
  // ≈ 5.08 V in variant A.
  d.vsat_v = d.re_ohm / (d.re_ohm + d.rl_ohm) * vcc;
  d.vopp_v = bypassed ? (vcc - 0.2) / 2.0 : (vcc - d.vsat_v) / 2.0;
  d.vorms_v = d.vopp_v / 2.0 * kRms;
  // The input swing is the output swing divided back by the voltage gain.
  d.vipp_v = d.vopp_v / d.av;
  d.virms_v = d.vipp_v / 2.0 * kRms;
  // Current gain is output rms current over input rms current, found through each impedance.
  d.ai_min = (d.vorms_v / d.rl_ohm) / (d.virms_v / d.zin_min_ohm);
  d.ai_max = (d.vorms_v / d.rl_ohm) / (d.virms_v / d.zin_max_ohm);
  d.ap_min = d.ai_min * d.av;
  d.ap_max = d.ai_max * d.av;
  d.pout_w = d.vorms_v * d.vorms_v / d.rl_ohm;
  d.eff = d.pout_w / (vcc * ic);
  d.prl_w = (vcc - d.vc_v) * ic;
  // RE always drops 1 V, so its power is simply Ic.
  d.pre_w = 1.0 * ic;
  d.cin_uf = MicrofaradsFromFarads(1.0 / (kTwoPi * fmin * (d.zin_min_ohm / 10.0)));
  // Cin and Co follow the same rule: reactance at fmin is a tenth of the impedance they feed from.
  d.co_uf = MicrofaradsFromFarads(1.0 / (kTwoPi * fmin * (d.rl_ohm / 10.0)));
  d.ce_uf = MicrofaradsFromFarads(d.ce_f);
  const double series = (d.ra_ohm + d.rb_ohm) * d.re_ohm;
  const double parallel = d.ra_ohm * d.rb_ohm;
  d.s_min = (series + parallel) / (series + (1.0 - d.alpha_min) * parallel);
  d.s_max = (series + parallel) / (series + (1.0 - d.alpha_max) * parallel);

  d.valid = AllFinite({d.re_ohm,     d.ce_f,   d.xce_ohm, d.vc_v,      d.rl_ohm,    d.red_ohm,     d.zb_min_ohm,
                       d.zb_max_ohm, d.rb_ohm, d.ra_ohm,  d.alpha_min, d.alpha_max, d.zin_min_ohm, d.zin_max_ohm,
                       d.av,         d.pd_w,   d.vsat_v,  d.vopp_v,    d.vorms_v,   d.vipp_v,      d.virms_v,
                       d.ai_min,     d.ai_max, d.ap_min,  d.ap_max,    d.pout_w,    d.eff,         d.prl_w,
                       d.pre_w,      d.cin_uf, d.co_uf,   d.ce_uf,     d.s_min,     d.s_max});
  return d;
}

CommonEmitterLines CommonEmitterResultLines(const CommonEmitterDesign& d, char variant) {
  CommonEmitterLines lines;
  lines.first[0] = ResultText("RE = ", d.re_ohm, 2);
  lines.first[1] = ResultText("RL = ", d.rl_ohm, 1);
  lines.first[2] = ResultText("RB = ", d.rb_ohm, 1);
  lines.first[3] = ResultText("RA = ", d.ra_ohm, 1);
  lines.first[4] = ResultText("Cin (MFD) = ", d.cin_uf, 3);
  lines.first[5] = ResultText("Co (MFD = ", d.co_uf, 3);
  // first_count decides how many first lines the screen writes, so slot 6 counts only in variant
  // B.
  lines.first_count = 6;
  if (variant == 'B') {
    lines.first[6] = ResultText("CE (MFD = ", d.ce_uf, 3);
    lines.first_count = 7;
  }
  lines.second[0] = PairResultText("input Z = ", d.zin_min_ohm, " TO ", d.zin_max_ohm, 1);
  lines.second[1] = ResultText("output Z = ", d.rl_ohm, 1);
  lines.second[2] = PairResultText("Current Gain = ", d.ai_min, " TO ", d.ai_max, 1);
  lines.second[3] = ResultText("Voltage Gain (W/matched load) = ", d.av, 1);
  lines.second[4] = PairResultText("Power Gain = ", d.ap_min, " TO ", d.ap_max, 1);
  lines.second[5] = ResultText("Collector Volts = ", d.vc_v, 3);
  lines.second[6] = PairResultText("Max P.P Volts In = ", d.vipp_v, " (rms) ", d.virms_v, 3);
  lines.second[7] = PairResultText("Max P.P. Volts Out = ", d.vopp_v, " (rms) ", d.vorms_v, 3);
  lines.second[8] = ResultText("Power Out To Load = ", d.pout_w, 6);
  lines.second[9] = ResultText("Power effeciency = ", d.eff, 6);
  lines.second[10] = ResultText("Transistor P.D. in Watts = ", d.pd_w, 3);
  lines.second[11] = ResultText("Watts Across RL = ", d.prl_w, 3);
  lines.second[12] = ResultText("Watts Across RE = ", d.pre_w, 3);
  lines.second[13] = PairResultText("DC Stability = ", d.s_min, " TO ", d.s_max, 2);
  return lines;
}

void DrawCommonEmitterStage(int& x, int& y, char amp_variant) {
  // The shared drawing moves the pen, so the origin is saved first and the collector parts are
  // placed from it.
  const int x0 = x;
  const int y0 = y;
  DrawDividerBiasStage(x, y, "RL", "RE");

  StagePen pen{x0, y0};

  // Collector node, output coupling capacitor and terminal.
  pen.Put(x0, pen.AtY(0.125));
  DrawJunction(pen.x, pen.y);
  DrawCapacitorHorizontal(pen.x, pen.y);
  Circle(pen.AtX(0.063), pen.AtY(0.125), ScaleX(0.007));
  x = pen.AtX(0.03);
  y = pen.AtY(0.14);
  OutTextXY(x, y, "Co");

  // Here variant A ends with the pen at the "Co" label.
  if (amp_variant != 'B') {
    return;
  }
  // Emitter bypass capacitor from the emitter node to the ground rail.
  pen.Put(pen.AtX(0.04), pen.AtY(0.28));
  DrawCapacitor(pen.x, pen.y);
  OutTextXY(pen.AtX(0.055), pen.AtY(0.315), "CE");
  pen.Put(x0, pen.AtY(0.24));
  DrawJunction(pen.x, pen.y);
  LineTo(pen.AtX(0.04), pen.AtY(0.24));
  LineTo(pen.AtX(0.04), pen.AtY(0.29));
  // The pen skips the gap where the capacitor symbol sits and resumes below it, going down to the
  // ground rail.
  MoveTo(pen.AtX(0.04), pen.AtY(0.33));
  LineTo(pen.AtX(0.04), pen.AtY(0.37));
  LineTo(x0, pen.AtY(0.37));
  x = x0;
  y = pen.AtY(0.37);
}

void CommonEmitterScreen(char amp_variant) {
  // amp_variant is captured so that each pass designs and formats the same variant that was drawn.
  RunStageScreen({DrawCommonEmitterStage, 0.3, 0.55, 1, "Common emitter"}, amp_variant, [amp_variant] {
    CommonEmitterAnswers answers;
    answers.vcc_v = AskValue("Supply volts (VCC) in volts =", 0.03);
    answers.ic_a = AskValue("Collector current (Ic) in Amps =", 0.03);
    answers.fmin_hz = AskValue("Frequency (Min) in Hertz =", 0.03);
    answers.beta_min = AskValue("Beta (Min) =", 0.03);
    answers.beta_max = AskValue("Beta (Max) =", 0.03);

    const CommonEmitterDesign design = DesignCommonEmitter(answers, amp_variant);
    if (!design.valid) {
      ErrorBeep();
    } else {
      const CommonEmitterLines lines = CommonEmitterResultLines(design, amp_variant);
      // The span limits the first block to first_count entries, so variant A never writes the
      // unset seventh slot.
      WriteStageResults(std::span(lines.first, static_cast<std::size_t>(lines.first_count)), lines.second, 0.01, true);
    }
  });
}
