/*
 * Designs a common-base transistor stage from five answers and draws its schematic and results.
 * DesignCommonBase turns the answers into a CommonBaseDesign, CommonBaseResultLines turns that
 * into text, and DrawCommonBaseStage draws the circuit. CommonBaseScreen ties these together
 * through RunStageScreen: it asks the questions in a fixed order, designs the stage, and then
 * either beeps or writes the results. The variant character changes both the design and the
 * drawing: 'E' has no input resistor, and 'F' lists Rin among the results.
 */
#include "calc/amplifier/common_base.h"

#include "calc/amplifier/amp_constants.h"
#include "calc/amplifier/amp_results.h"
#include "calc/amplifier/stage_drawing.h"
#include "calc/amplifier/stage_screen.h"
#include "platform/graph.h"
#include "schematic/symbols.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

CommonBaseDesign DesignCommonBase(const CommonBaseAnswers& answers, char variant) {
  CommonBaseDesign d;
  const double vcc = answers.vcc_v;
  const double ic = answers.ic_a;
  const double fmin = answers.fmin_hz;
  const double beta_min = answers.beta_min;
  const double beta_max = answers.beta_max;
  // Any zero answer returns the default-constructed design without computing anything, which also
  // keeps the later divisions by ic, fmin and beta away from zero.
  if (vcc == 0.0 || ic == 0.0 || fmin == 0.0 || beta_min == 0.0 || beta_max == 0.0) {
    return d;
  }

  // RE is set so that 1 V drops across it at the chosen current, e.g. ic = 0.01 A gives 100 ohm.
  // pre_w later reuses that 1 V.
  d.re_ohm = 1.0 / ic;
  // The collector sits halfway between 2 V and VCC, e.g. VCC 12 gives (12-2)/2+2 = 7 V, and RL
  // then takes the rest: (12-7)/0.01 = 500 ohm.
  d.vc_v = (vcc - 2.0) / 2.0 + 2.0;
  d.rl_ohm = (vcc - d.vc_v) / ic;
  // The dynamic emitter resistance is 26 mV over Ic in mA: 10 mA gives 2.6 ohm, so Rin is 26 ohm
  // and Zin is 2.6 ohm for 'E' or 28.6 ohm otherwise.
  d.red_ohm = kThermalMv / (ic * kMilliPerUnit);
  d.rin_ohm = 10.0 * d.red_ohm;
  d.zin_ohm = variant == 'E' ? d.red_ohm : d.red_ohm + d.rin_ohm;
  // RB is beta_min*RE/5 with a 10% margin, scaled so the divider holds the base at kBaseV. For
  // beta_min 50, RE 100 and VCC 12, that is 1100/(1-1.7/12) ≈ 1282 ohm.
  d.rb_ohm = (beta_min * d.re_ohm / 5.0 * 1.1) / (1.0 - kBaseV / vcc);
  // RA carries RB's current plus the base current at beta_min: 10.3/(1.7/1282 + 0.01/50) ≈ 6750
  // ohm for the same example.
  d.ra_ohm = (vcc - kBaseV) / (kBaseV / d.rb_ohm + ic / beta_min);
  d.alpha_min = beta_min / (beta_min + 1.0);
  d.alpha_max = beta_max / (beta_max + 1.0);
  d.ai = d.alpha_min;
  d.av = (d.rl_ohm / 2.0) / d.zin_ohm;
  d.ap = d.ai * d.av;
  d.pd_w = (d.vc_v - 1.0) * ic;
  // The saturation voltage is VCC split in the ratio RE:(RE+RL), e.g. 100/600*12 = 2 V, which
  // leaves a 5 V peak-to-peak output.
  d.vsat_v = d.re_ohm / (d.re_ohm + d.rl_ohm) * vcc;
  d.vopp_v = (vcc - d.vsat_v) / 2.0;
  d.vorms_v = d.vopp_v / 2.0 * kRms;
  d.vipp_v = d.vopp_v / d.av;
  d.virms_v = d.vipp_v / 2.0 * kRms;
  d.pout_w = d.vorms_v * d.vorms_v / d.rl_ohm;
  d.prl_w = (vcc - d.vc_v) * ic;
  d.pre_w = 1.0 * ic;
  // Each coupling capacitor is sized so its reactance at fmin is a tenth of the impedance it
  // feeds.
  d.cin_uf = MicrofaradsFromFarads(1.0 / (kTwoPi * fmin * (d.zin_ohm / 10.0)));
  d.co_uf = MicrofaradsFromFarads(1.0 / (kTwoPi * fmin * (d.rl_ohm / 10.0)));
  // The base capacitor takes the input capacitor's value.
  d.cb_uf = d.cin_uf;
  // series and parallel are the bias network terms of the stability factor. Since alpha is below
  // 1, S falls as alpha nears 1, so s_max (from beta_max) is the smaller figure.
  const double series = (d.ra_ohm + d.rb_ohm) * d.re_ohm;
  const double parallel = d.ra_ohm * d.rb_ohm;
  d.s_min = (series + parallel) / (series + (1.0 - d.alpha_min) * parallel);
  d.s_max = (series + parallel) / (series + (1.0 - d.alpha_max) * parallel);

  // An answer set that zeroes a denominator, such as VCC equal to kBaseV in RB's divisor, makes
  // valid whatever AllFinite says about every derived value.
  d.valid =
      AllFinite({d.re_ohm,    d.vc_v,   d.rl_ohm, d.red_ohm, d.rin_ohm, d.zin_ohm, d.rb_ohm, d.ra_ohm,  d.alpha_min,
                 d.alpha_max, d.ai,     d.av,     d.ap,      d.pd_w,    d.vsat_v,  d.vopp_v, d.vorms_v, d.vipp_v,
                 d.virms_v,   d.pout_w, d.prl_w,  d.pre_w,   d.cin_uf,  d.co_uf,   d.cb_uf,  d.s_min,   d.s_max});
  return d;
}

CommonBaseLines CommonBaseResultLines(const CommonBaseDesign& d, char variant) {
  CommonBaseLines lines;
  // count grows by one only for variant 'F', so the first block has 7 or 8 lines, and first_count
  // tells the caller how many of them are filled.
  int count = 0;
  lines.first[count++] = ResultText("RE = ", d.re_ohm, 2);
  lines.first[count++] = ResultText("RL = ", d.rl_ohm, 1);
  lines.first[count++] = ResultText("RB = ", d.rb_ohm, 1);
  lines.first[count++] = ResultText("RA = ", d.ra_ohm, 1);
  if (variant == 'F') {
    lines.first[count++] = ResultText("Rin = ", d.rin_ohm, 1);
  }
  lines.first[count++] = ResultText("Cin (MFD) = ", d.cin_uf, 3);
  lines.first[count++] = ResultText("Co (MFD = ", d.co_uf, 3);
  lines.first[count++] = ResultText("CB (MFD = ", d.cb_uf, 3);
  lines.first_count = count;
  lines.second[0] = ResultText("input Z = ", d.zin_ohm, 2);
  lines.second[1] = ResultText("output Z = ", d.rl_ohm, 1);
  lines.second[2] = ResultText("Current Gain = ", d.ai, 2);
  lines.second[3] = ResultText("Voltage Gain (W/matched load) = ", d.av, 1);
  lines.second[4] = ResultText("Power Gain = ", d.ap, 1);
  lines.second[5] = ResultText("Collector Volts = ", d.vc_v, 3);
  lines.second[6] = PairResultText("Max P.P Volts In = ", d.vipp_v, " (rms) ", d.virms_v, 3);
  lines.second[7] = PairResultText("Max P.P. Volts Out = ", d.vopp_v, " (rms) ", d.vorms_v, 3);
  lines.second[8] = ResultText("Power Out To Load = ", d.pout_w, 6);
  lines.second[9] = ResultText("Transistor P.D. in Watts = ", d.pd_w, 3);
  lines.second[10] = ResultText("Watts Across RL = ", d.prl_w, 3);
  lines.second[11] = ResultText("Watts Across RE = ", d.pre_w, 3);
  lines.second[12] = PairResultText("DC Stability = ", d.s_min, " TO ", d.s_max, 2);
  return lines;
}

// Every point is placed relative to the incoming x and y. On return, x and y hold the position of
// the VCC label, which is drawn last.
void DrawCommonBaseStage(int& x, int& y, char amp_variant) {
  const int x0 = x;
  const int y0 = y;
  StagePen pen{x0, y0};

  // Cin, then a wire or Rin down to the emitter node, RE to ground.
  pen.Put(x0, y0);
  DrawCapacitorHorizontal(pen.x, pen.y);
  // Variant 'E' draws a plain wire where the other variants draw Rin, as in DesignCommonBase,
  // where only 'E' leaves Rin out of the input impedance.
  if (amp_variant == 'E') {
    MoveTo(pen.AtX({0.055}), y0);
    LineTo(pen.AtX({0.055}), pen.AtY({0.13}));
  } else {
    pen.Put(pen.AtX({0.055}), y0);
    DrawResistor(pen.x, pen.y);
    OutTextXY(pen.AtX({0.08}), pen.AtY({0.04}), "Rin");
  }
  pen.Put(pen.AtX({0.055}), pen.AtY({0.13}));
  DrawResistor(pen.x, pen.y);
  pen.Put(pen.AtX({0.055}), pen.AtY({0.25}));
  DrawGround(pen.x, pen.y);
  pen.Put(pen.AtX({0.055}), pen.AtY({0.125}));
  DrawJunction(pen.x, pen.y);
  LineTo(pen.AtX({0.14}), pen.AtY({0.125}));

  // The transistor turned upward, its base node, RB to ground.
  pen.Put(pen.AtX({0.17}), pen.AtY({0.185}));
  DrawTransistorUp(pen.x, pen.y);
  pen.Put(pen.AtX({0.17}), pen.AtY({0.19}));
  DrawJunction(pen.x, pen.y);
  pen.Put(pen.AtX({0.17}), pen.AtY({0.195}));
  DrawResistor(pen.x, pen.y);
  pen.Put(pen.AtX({0.17}), pen.AtY({0.31}));
  DrawGround(pen.x, pen.y);

  // Base node to CB, CB to ground.
  MoveTo(pen.AtX({0.17}), pen.AtY({0.19}));
  LineTo(pen.AtX({0.11}), pen.AtY({0.19}));
  LineTo(pen.AtX({0.11}), pen.AtY({0.055, 0.19}));
  pen.Put(pen.AtX({0.11}), pen.AtY({0.055, 0.19}));
  DrawCapacitor(pen.x, pen.y);
  pen.Put(pen.AtX({0.11}), pen.AtY({0.016, 0.05, 0.055, 0.19}));
  DrawGround(pen.x, pen.y);

  // Base node to RA, RA to the supply arrow.
  MoveTo(pen.AtX({0.17}), pen.AtY({0.19}));
  LineTo(pen.AtX({0.225}), pen.AtY({0.19}));
  LineTo(pen.AtX({0.225}), pen.AtY({0.01, 0.19}));
  pen.Put(pen.AtX({0.225}), pen.AtY({0.01, 0.19}));
  DrawResistor(pen.x, pen.y);
  LineTo(pen.AtX({0.03, 0.225}), pen.AtY({0.01, 0.125, 0.19}));
  pen.Put(pen.AtX({0.03, 0.225}), pen.AtY({0.01, 0.125, 0.19}));
  DrawArrowRight(pen.x, pen.y);

  // Collector to RL, RL to the supply node.
  MoveTo(pen.AtX({0.2}), pen.AtY({0.125}));
  LineTo(pen.AtX({0.26}), pen.AtY({0.125}));
  LineTo(pen.AtX({0.26}), pen.AtY({0.01, 0.125}));
  pen.Put(pen.AtX({0.26}), pen.AtY({0.01, 0.125}));
  DrawResistor(pen.x, pen.y);
  MoveTo(pen.AtX({0.26}), pen.AtY({0.26}));
  LineTo(pen.AtX({0.26}), pen.AtY({0.324}));
  pen.Put(pen.AtX({0.26}), pen.AtY({0.324}));
  DrawJunction(pen.x, pen.y);

  // Collector node, Co and the two terminals.
  MoveTo(pen.AtX({0.26}), pen.AtY({0.125}));
  pen.Put(pen.AtX({0.26}), pen.AtY({0.125}));
  DrawJunction(pen.x, pen.y);
  DrawCapacitorHorizontal(pen.x, pen.y);
  Circle(pen.AtX({0.055, 0.26, -0.322}), pen.AtY({0.125, -0.127}), ScaleX(0.006));
  Circle(pen.AtX({0.008, 0.055, 0.26}), pen.AtY({0.125}), ScaleX(0.006));

  OutTextXY(pen.AtX({-0.01}), pen.AtY({0.01}), "Cin");
  OutTextXY(pen.AtX({0.01}), pen.AtY({0.16}), "RE");
  OutTextXY(pen.AtX({0.07}), pen.AtY({0.27}), "CB");
  OutTextXY(pen.AtX({0.13}), pen.AtY({0.2}), "RB");
  OutTextXY(pen.AtX({0.188}), pen.AtY({0.2}), "RA");
  OutTextXY(pen.AtX({0.28}), pen.AtY({0.2}), "RL");
  OutTextXY(pen.AtX({0.29}), pen.AtY({0.135}), "Co");
  x = pen.AtX({0.305});
  y = pen.AtY({0.3});
  OutTextXY(x, y, "VCC");
}

// The five questions are asked in this order inside the screen routine. An invalid design only
// beeps, and no result block is written.
void CommonBaseScreen(char amp_variant) {
  RunStageScreen({DrawCommonBaseStage, 0.05, 0.55, 2, "Common base"}, amp_variant, [amp_variant] {
    CommonBaseAnswers answers;
    answers.vcc_v = AskValue("Supply volts (VCC) in volts =", 0.03);
    answers.ic_a = AskValue("Collector current (Ic) in Amps =", 0.03);
    answers.fmin_hz = AskValue("Frequency (Min) in Hertz =", 0.03);
    answers.beta_min = AskValue("Beta (Min) =", 0.03);
    answers.beta_max = AskValue("Beta (Max) =", 0.03);

    const CommonBaseDesign design = DesignCommonBase(answers, amp_variant);
    if (!design.valid) {
      ErrorBeep();
    } else {
      const CommonBaseLines lines = CommonBaseResultLines(design, amp_variant);
      WriteStageResults(std::span(lines.first, static_cast<std::size_t>(lines.first_count)), lines.second, 0.01, true);
    }
  });
}
