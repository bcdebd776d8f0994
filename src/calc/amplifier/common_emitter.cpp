#include "calc/amplifier/common_emitter.h"

#include "calc/amplifier/amp_constants.h"
#include "calc/amplifier/amp_results.h"
#include "platform/graph.h"
#include "schematic/symbols.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

CommonEmitterDesign DesignCommonEmitter(const CommonEmitterAnswers& answers, char variant) {
  CommonEmitterDesign d;
  const double vcc = answers.vcc;
  const double ic = answers.ic;
  const double fmin = answers.fmin;
  const double beta_min = answers.beta_min;
  const double beta_max = answers.beta_max;
  if (vcc == 0.0 || ic == 0.0 || fmin == 0.0 || beta_min == 0.0 || beta_max == 0.0) {
    return d;
  }
  const bool bypassed = variant == 'B';

  d.v0 = bypassed ? 0.2 : 1.0;
  d.re = 1.0 / ic;
  d.cef = 1.0 / (kTwoPi * fmin * (d.re / 20.0));
  d.xce = 1.0 / (fmin * 10.0 * kTwoPi * d.cef);
  d.vc = (vcc - d.v0) / 2.0 + d.v0;
  d.rl = (vcc - d.vc) / ic;
  d.red = kThermalMv / (ic * kMilliPerUnit);
  if (bypassed) {
    d.zb_min = beta_min * d.red;
    d.zb_max = beta_max * d.red;
  } else {
    d.zb_min = beta_min * d.re;
    d.zb_max = beta_max * d.re;
  }
  // The divider is sized from RE in both variants.
  d.rb = (beta_min * d.re / 5.0 * 1.1) / (1.0 - 1.75 / vcc);
  d.ra = (vcc - 1.75) / (1.75 / d.rb + ic / beta_min);
  d.alpha_min = beta_min / (beta_min + 1.0);
  d.alpha_max = beta_max / (beta_max + 1.0);
  d.zin_min = 1.0 / (1.0 / d.ra + 1.0 / d.rb + 1.0 / d.zb_min);
  d.zin_max = 1.0 / (1.0 / d.ra + 1.0 / d.rb + 1.0 / d.zb_max);
  d.av = bypassed ? (d.rl / 2.0) / (d.red + d.xce) : (d.rl / 2.0) / d.re;
  // The dissipation takes the emitter's 1 V in both variants.
  d.pd = (d.vc - 1.0) * ic;
  d.vsat = d.re / (d.re + d.rl) * vcc;
  d.vopp = bypassed ? (vcc - 0.2) / 2.0 : (vcc - d.vsat) / 2.0;
  d.vorms = d.vopp / 2.0 * kRms;
  d.vipp = d.vopp / d.av;
  d.virms = d.vipp / 2.0 * kRms;
  d.ai_min = (d.vorms / d.rl) / (d.virms / d.zin_min);
  d.ai_max = (d.vorms / d.rl) / (d.virms / d.zin_max);
  d.ap_min = d.ai_min * d.av;
  d.ap_max = d.ai_max * d.av;
  d.pout = d.vorms * d.vorms / d.rl;
  d.eff = d.pout / (vcc * ic);
  d.prl = (vcc - d.vc) * ic;
  d.pre = 1.0 * ic;
  d.cin = MicrofaradsFromFarads(1.0 / (kTwoPi * fmin * (d.zin_min / 10.0)));
  d.co = MicrofaradsFromFarads(1.0 / (kTwoPi * fmin * (d.rl / 10.0)));
  d.ceu = MicrofaradsFromFarads(d.cef);
  const double series = (d.ra + d.rb) * d.re;
  const double parallel = d.ra * d.rb;
  d.s_min = (series + parallel) / (series + (1.0 - d.alpha_min) * parallel);
  d.s_max = (series + parallel) / (series + (1.0 - d.alpha_max) * parallel);

  d.valid = AllFinite({d.re,    d.cef,       d.xce,       d.vc,      d.rl,      d.red,    d.zb_min, d.zb_max, d.rb,
                       d.ra,    d.alpha_min, d.alpha_max, d.zin_min, d.zin_max, d.av,     d.pd,     d.vsat,   d.vopp,
                       d.vorms, d.vipp,      d.virms,     d.ai_min,  d.ai_max,  d.ap_min, d.ap_max, d.pout,   d.eff,
                       d.prl,   d.pre,       d.cin,       d.co,      d.ceu,     d.s_min,  d.s_max});
  return d;
}

CommonEmitterLines CommonEmitterResultLines(const CommonEmitterDesign& d, char variant) {
  CommonEmitterLines lines;
  lines.first[0] = ResultText("RE = ", d.re, 2);
  lines.first[1] = ResultText("RL = ", d.rl, 1);
  lines.first[2] = ResultText("RB = ", d.rb, 1);
  lines.first[3] = ResultText("RA = ", d.ra, 1);
  lines.first[4] = ResultText("Cin (MFD) = ", d.cin, 3);
  lines.first[5] = ResultText("Co (MFD = ", d.co, 3);
  lines.first_count = 6;
  if (variant == 'B') {
    lines.first[6] = ResultText("CE (MFD = ", d.ceu, 3);
    lines.first_count = 7;
  }
  lines.second[0] = PairResultText("input Z = ", d.zin_min, " TO ", d.zin_max, 1);
  lines.second[1] = ResultText("output Z = ", d.rl, 1);
  lines.second[2] = PairResultText("Current Gain = ", d.ai_min, " TO ", d.ai_max, 1);
  lines.second[3] = ResultText("Voltage Gain (W/matched load) = ", d.av, 1);
  lines.second[4] = PairResultText("Power Gain = ", d.ap_min, " TO ", d.ap_max, 1);
  lines.second[5] = ResultText("Collector Volts = ", d.vc, 3);
  lines.second[6] = PairResultText("Max P.P Volts In = ", d.vipp, " (rms) ", d.virms, 3);
  lines.second[7] = PairResultText("Max P.P. Volts Out = ", d.vopp, " (rms) ", d.vorms, 3);
  lines.second[8] = ResultText("Power Out To Load = ", d.pout, 6);
  lines.second[9] = ResultText("Power effeciency = ", d.eff, 6);
  lines.second[10] = ResultText("Transistor P.D. in Watts = ", d.pd, 3);
  lines.second[11] = ResultText("Watts Across RL = ", d.prl, 3);
  lines.second[12] = ResultText("Watts Across RE = ", d.pre, 3);
  lines.second[13] = PairResultText("DC Stability = ", d.s_min, " TO ", d.s_max, 2);
  return lines;
}

void DrawCommonEmitterStage(int& x, int& y, char amp_variant) {
  const int x0 = x;
  const int y0 = y;
  // Pixel positions measured from the entry pen.
  auto at_x = [x0](double f) { return x0 + ScaleX(f); };
  auto at_y = [y0](double f) { return y0 + ScaleY(f); };
  int px = 0;
  int py = 0;
  auto pen = [&px, &py](int new_x, int new_y) {
    px = new_x;
    py = new_y;
  };

  pen(x0, y0);
  DrawResistor(px, py);
  pen(at_x(-0.026), at_y(0.14));
  DrawTransistor(px, py);
  pen(x0, at_y(0.24));
  DrawResistor(px, py);
  pen(at_x(-0.1), y0);
  DrawResistor(px, py);
  pen(at_x(-0.1), at_y(0.24));
  DrawResistor(px, py);

  // Supply rail with its arrow and the top of RA.
  MoveTo(x0, y0);
  LineTo(at_x(-0.14), y0);
  pen(at_x(-0.14), y0);
  DrawArrowLeft(px, py);
  pen(at_x(-0.1), y0);
  DrawJunction(px, py);

  // Ground rail.
  MoveTo(x0, at_y(0.37));
  LineTo(at_x(-0.1), at_y(0.37));
  pen(x0, at_y(0.37));
  DrawJunction(px, py);
  DrawGround(px, py);

  // Divider wire, base node and base lead.
  MoveTo(at_x(-0.1), at_y(0.12));
  LineTo(at_x(-0.1), at_y(0.25));
  pen(at_x(-0.1), at_y(0.18));
  DrawJunction(px, py);
  LineTo(at_x(-0.05), at_y(0.18));

  // RL to the collector, emitter to RE.
  MoveTo(x0, at_y(0.12));
  LineTo(x0, at_y(0.137));
  MoveTo(x0, at_y(0.223));
  LineTo(x0, at_y(0.25));

  OutTextXY(at_x(-0.23), at_y(-0.025), "VCC");
  OutTextXY(at_x(-0.15), at_y(0.025), "RA");
  OutTextXY(at_x(-0.15), at_y(0.265), "RB");
  OutTextXY(at_x(-0.045), at_y(0.025), "RL");
  OutTextXY(at_x(-0.045), at_y(0.265), "RE");

  // Input coupling capacitor and terminal.
  pen(at_x(-0.155), at_y(0.18));
  DrawCapacitorHorizontal(px, py);
  Circle(at_x(-0.161), at_y(0.18), ScaleX(0.007));
  OutTextXY(at_x(-0.16), at_y(0.185), "Cin");

  // Collector node, output coupling capacitor and terminal.
  pen(x0, at_y(0.125));
  DrawJunction(px, py);
  DrawCapacitorHorizontal(px, py);
  Circle(at_x(0.063), at_y(0.125), ScaleX(0.007));
  x = at_x(0.03);
  y = at_y(0.14);
  OutTextXY(x, y, "Co");

  if (amp_variant != 'B') {
    return;
  }
  // Emitter bypass capacitor from the emitter node to the ground rail.
  pen(at_x(0.04), at_y(0.28));
  DrawCapacitor(px, py);
  OutTextXY(at_x(0.055), at_y(0.315), "CE");
  pen(x0, at_y(0.24));
  DrawJunction(px, py);
  LineTo(at_x(0.04), at_y(0.24));
  LineTo(at_x(0.04), at_y(0.29));
  MoveTo(at_x(0.04), at_y(0.33));
  LineTo(at_x(0.04), at_y(0.37));
  LineTo(x0, at_y(0.37));
  x = x0;
  y = at_y(0.37);
}

void CommonEmitterScreen(char amp_variant) {
  for (;;) {
    ClearDevice();
    DrawFrameTwoLeftOneRight();
    CursorX = ScaleX(0.3);
    CursorY = ScaleY(0.55);
    DrawCommonEmitterStage(CursorX, CursorY, amp_variant);

    SetColor(White);
    CursorX = ScaleX(0.12);
    CursorY = ScaleY(0.02);
    WriteLine(CursorX, CursorY, "ANSWER ALL QUESTIONS");
    SetColor(AccentColor());
    WriteLine(CursorX, CursorY, "");

    CommonEmitterAnswers answers;
    answers.vcc = AskValue("Supply volts (VCC) in volts =", 0.03);
    answers.ic = AskValue("Collector current (Ic) in Amps =", 0.03);
    answers.fmin = AskValue("Frequency (Min) in Hertz =", 0.03);
    answers.beta_min = AskValue("Beta (Min) =", 0.03);
    answers.beta_max = AskValue("Beta (Max) =", 0.03);

    const CommonEmitterDesign design = DesignCommonEmitter(answers, amp_variant);
    if (!design.valid) {
      ErrorBeep();
    } else {
      const CommonEmitterLines lines = CommonEmitterResultLines(design, amp_variant);
      WriteStageResults(std::span(lines.first, static_cast<std::size_t>(lines.first_count)), lines.second, 0.01, true);
    }

    SetColor(AccentColor());
    if (PrintOrRepeatPrompt() != ' ') {
      return;
    }
  }
}
