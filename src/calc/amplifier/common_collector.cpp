#include "calc/amplifier/common_collector.h"

#include "calc/amplifier/amp_constants.h"
#include "calc/amplifier/amp_results.h"
#include "platform/graph.h"
#include "print/print.h"
#include "schematic/symbols.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

CommonCollectorDesign DesignCommonCollector(const CommonCollectorAnswers& answers) {
  CommonCollectorDesign d;
  const double vcc = answers.vcc_v;
  const double ve = answers.ve_v;
  const double ic = answers.ic_a;
  const double fmin = answers.fmin_hz;
  const double beta_min = answers.beta_min;
  const double beta_max = answers.beta_max;
  if (vcc == 0.0 || ve == 0.0 || ic == 0.0 || fmin == 0.0 || beta_min == 0.0 || beta_max == 0.0) {
    return d;
  }

  d.rl_ohm = ve / ic;
  d.vb_v = ve + 0.75;
  d.zb_min_ohm = beta_min * d.rl_ohm;
  d.zb_max_ohm = beta_max * d.rl_ohm;
  d.rb_ohm = (beta_min * d.rl_ohm / 5.0 * 1.2) / (1.0 - d.vb_v / vcc);
  d.ra_ohm = (vcc - d.vb_v) / (d.vb_v / d.rb_ohm + ic / beta_min);
  d.alpha_min = beta_min / (beta_min + 1.0);
  d.alpha_max = beta_max / (beta_max + 1.0);
  d.zin_min_ohm = 1.0 / (1.0 / d.ra_ohm + 1.0 / d.rb_ohm + 1.0 / d.zb_min_ohm);
  d.zin_max_ohm = 1.0 / (1.0 / d.ra_ohm + 1.0 / d.rb_ohm + 1.0 / d.zb_max_ohm);
  d.ai_min = d.zin_min_ohm / d.rl_ohm;
  d.ai_max = d.zin_max_ohm / d.rl_ohm;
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
  d.cin_uf = MicrofaradsFromFarads(1.0 / (kTwoPi * fmin * (d.zin_min_ohm / 10.0)));
  const double series = (d.ra_ohm + d.rb_ohm) * d.rl_ohm;
  const double parallel = d.ra_ohm * d.rb_ohm;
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

  // Collector wire up to the supply rail, transistor, emitter load, divider.
  MoveTo(x0, y0);
  LineTo(x0, at_y(0.13));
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

  // Collector lead, emitter to RL.
  MoveTo(x0, at_y(0.12));
  LineTo(x0, at_y(0.137));
  MoveTo(x0, at_y(0.223));
  LineTo(x0, at_y(0.25));

  OutTextXY(at_x(-0.23), at_y(-0.025), "VCC");
  OutTextXY(at_x(-0.15), at_y(0.025), "RA");
  OutTextXY(at_x(-0.15), at_y(0.265), "RB");
  OutTextXY(at_x(-0.045), at_y(0.265), "RL");

  // Input coupling capacitor and terminal.
  pen(at_x(-0.155), at_y(0.18));
  DrawCapacitorHorizontal(px, py);
  Circle(at_x(-0.161), at_y(0.18), ScaleX(0.007));
  x = at_x(-0.16);
  y = at_y(0.185);
  OutTextXY(x, y, "Cin");
}

void CommonCollectorScreen(char amp_variant) {
  for (;;) {
    ClearDevice();
    DrawFrameTwoLeftOneRight();
    CursorX = ScaleX(0.3);
    CursorY = ScaleY(0.55);
    DrawCommonCollectorStage(CursorX, CursorY, amp_variant);

    SetColor(White);
    CursorX = ScaleX(0.12);
    CursorY = ScaleY(0.02);
    WriteLine(CursorX, CursorY, "ANSWER ALL QUESTIONS");
    SetColor(AccentColor());
    WriteLine(CursorX, CursorY, "");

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

    SetColor(AccentColor());
    if (PrintOrRepeatPrompt() != ' ') {
      return;
    }
  }
}
