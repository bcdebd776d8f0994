/*
 * Turns the seven answers of a transformer-coupled stage into its bias parts, gains and powers,
 * and shows them as two result blocks in the right half. DesignTransformerCoupled is one straight
 * chain: the supply's swing into T2's primary fixes the collector current, which fixes RE, the
 * divider and the impedances, and these give the gains and the stage's input and output figures.
 * TransformerCoupledScreen asks the answers inside a RunStageScreen pass and shows both blocks
 * only when every derived quantity is finite.
 */
#include "calc/amplifier/transformer_coupled.h"

#include <cmath>
#include <initializer_list>

#include "calc/amplifier/amp_constants.h"
#include "calc/amplifier/amp_results.h"
#include "calc/amplifier/stage_screen.h"
#include "platform/graph.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

namespace {

// Result lines are written from this screen fraction in the right half.
constexpr double kResultX = 0.53;

// The first block (bias parts and transistor figures), from the top of the
// right half.
void ShowTransistorBlock(const TransformerCoupledStage& stage, const TransformerCoupledResults& r) {
  // The bias parts are written in AccentColor and the transistor's figures in White; each
  // ResultLine writes at kResultX with its own count of decimals.
  SetColor(AccentColor());
  CursorX = ScaleX(kResultX);
  CursorY = ScaleY(0.01);
  ResultLine("RE = ", r.re_ohm, 2, kResultX);
  ResultLine("RB = ", r.rb_ohm, 0, kResultX);
  ResultLine("RA = ", r.ra_ohm, 0, kResultX);
  ResultLine(stage.cb_label, r.cb_uf, 3, kResultX);
  SetColor(White);
  ResultLine("Transistor curr. Gain = ", r.ait, 1, kResultX);
  ResultLine("Transistor voltage Gain = ", r.avt, 1, kResultX);
  ResultLine("Power Gain = ", r.apt, 1, kResultX);
  ResultLine("Collector Current = ", r.ic_a, 6, kResultX);
  ResultLine("Collector Volts = ", r.vc_v, 3, kResultX);
  ResultLine("Transistor RMS Volts = ", r.vrms_v, 3, kResultX);
  ResultLine("Transistor P.D. in Watts = ", r.pd_w, 3, kResultX);
  ResultLine("Watts Across RE = ", r.pre_w, 3, kResultX);
  ResultLine("T1 secondary Z = ", r.zin_ohm, 0, kResultX);
  ResultLine("DC Stability = ", r.s, 2, kResultX);
}

// The second block: from T1's primary to T2's secondary.
void ShowStageBlock(const TransformerCoupledStage& stage, const TransformerCoupledResults& r) {
  SetColor(AccentColor());
  CursorX = ScaleX(0.6);
  CursorY = ScaleY(0.59);
  WriteLine(CursorX, CursorY, "** STAGE IN to OUT **");
  ResultLine("Input Volts(rms) = ", r.vin_v, stage.input_volts_decimals, kResultX);
  ResultLine("Output Volts(rms) = ", r.vout_v, 3, kResultX);
  // When the stage asks for microwatts, the input power is shown scaled by kMicroPerUnit.
  if (stage.input_power_in_microwatts) {
    ResultLine("Input MicroWatts = ", r.pin_w * kMicroPerUnit, 3, kResultX);
  } else {
    ResultLine("Input Watts = ", r.pin_w, 3, kResultX);
  }
  ResultLine("Output watts = ", r.pout_w, 6, kResultX);
  ResultLine("Power effeciency = ", r.eff, 3, kResultX);
  ResultLine("Voltage gain = ", r.avs, 1, kResultX);
  ResultLine("Current gain = ", r.ais, 1, kResultX);
}

}  // namespace

TransformerCoupledResults DesignTransformerCoupled(const TransformerCoupledStage& stage,
                                                   const TransformerCoupledAnswers& a) {
  TransformerCoupledResults r;
  // Any zero answer returns valid false before a single division is tried.
  if (!AllNonZero({a.vcc_v, a.fmin_hz, a.zp1_ohm, a.zp2_ohm, a.rdc2_ohm, a.zs2_ohm, a.beta})) {
    return r;
  }
  const double swing = (a.vcc_v - kHeadroomV) * kRms;
  r.pac_w = swing * swing / a.zp2_ohm;
  r.idc_a = r.pac_w / a.vcc_v;
  r.ipk_a = r.idc_a * kPeak;
  r.ic_a = r.ipk_a * kCurrentMargin;
  r.re_ohm = kEmitterV / r.ic_a;
  r.vc_v = a.vcc_v - a.rdc2_ohm * r.ic_a;
  // IC is put in milliamps so that kThermalMv over it comes out in ohms.
  r.red_ohm = stage.re_bypassed ? kThermalMv / (r.ic_a * kMilliPerUnit) : r.re_ohm;
  r.zb_ohm = a.beta * r.red_ohm;
  // RB is the rb_divisor share of BETA * RE, plus a tenth, divided by 1 - VB/VCC; a VCC equal to
  // kBaseV divides by zero here and then fails the finite check.
  r.rb_ohm = (a.beta * r.re_ohm / stage.rb_divisor * 1.1) / (1.0 - kBaseV / a.vcc_v);
  // RA drops VCC - VB while it carries RB's current VB/RB plus the base current IC/BETA.
  r.ra_ohm = (a.vcc_v - kBaseV) / (kBaseV / r.rb_ohm + r.ic_a / a.beta);
  r.alpha = a.beta / (a.beta + 1.0);
  r.zin_ohm = 1.0 / (1.0 / r.ra_ohm + 1.0 / r.rb_ohm + 1.0 / r.zb_ohm);
  r.ait = r.zin_ohm / r.red_ohm;
  r.avt = a.zp2_ohm / r.red_ohm;
  r.apt = r.ait * r.avt;
  r.ve_v = r.re_ohm * r.ic_a;
  r.pd_w = (r.vc_v - r.ve_v) * r.ic_a;
  r.vpk_v = (r.vc_v - kHeadroomV) * kUsableSwing;
  r.vrms_v = r.vpk_v * kRms;
  // T1 steps the signal up by the square root of its impedance ratio.
  r.vin_v = r.vrms_v / r.avt * std::sqrt(a.zp1_ohm) / std::sqrt(r.zin_ohm);
  // For example, ZP1 600 and ZIN 150 give a root ratio of 2, so vin is twice vrms / AVT; pin is
  // then vin squared over ZP1.
  r.pin_w = r.vin_v * r.vin_v / a.zp1_ohm;
  r.pout_w = r.vrms_v * r.vrms_v / a.zp2_ohm * stage.output_efficiency;
  r.eff = r.pout_w / (a.vcc_v * r.ic_a);
  // T2 scales the volts by the root of ZS2/ZP2: ZP2 1000 and ZS2 10 give 0.1, before
  // output_efficiency is applied.
  r.vout_v = std::sqrt(a.zs2_ohm) * r.vrms_v / std::sqrt(a.zp2_ohm) * stage.output_efficiency;
  r.ais = (r.vout_v / a.zs2_ohm) / (r.vin_v / a.zp1_ohm);
  r.avs = r.vout_v / r.vin_v;
  r.pre_w = kEmitterV * r.ic_a;
  const double cb_against_ohm = stage.re_bypassed ? r.re_ohm : r.rb_ohm;
  // CB's reactance at fmin is made a tenth of the resistance it works against: with R = 100 and
  // fmin = 100 Hz, 1/(2π·100·10) is about 159 µF.
  r.cb_uf = MicrofaradsFromFarads(1.0 / (kTwoPi * a.fmin_hz * (cb_against_ohm / 10.0)));
  // S is 1 when RA‖RB is tiny beside RE, and it rises toward BETA + 1 as RA‖RB grows beside RE.
  r.s = ((r.ra_ohm + r.rb_ohm) * r.re_ohm + r.ra_ohm * r.rb_ohm) /
        ((r.ra_ohm + r.rb_ohm) * r.re_ohm + (1.0 - r.alpha) * r.ra_ohm * r.rb_ohm);
  // A field left out of this list is not checked.
  r.valid = AllFinite({r.pac_w, r.idc_a,   r.ipk_a, r.ic_a,   r.re_ohm, r.vc_v, r.red_ohm, r.zb_ohm, r.rb_ohm, r.ra_ohm,
                       r.alpha, r.zin_ohm, r.ait,   r.avt,    r.apt,    r.ve_v, r.pd_w,    r.vpk_v,  r.vrms_v, r.vin_v,
                       r.pin_w, r.pout_w,  r.eff,   r.vout_v, r.ais,    r.avs,  r.pre_w,   r.cb_uf,  r.s});
  return r;
}

void TransformerCoupledScreen(const TransformerCoupledStage& stage,
                              void (*draw_stage)(int& x, int& y, char amp_variant), char amp_variant) {
  // The circuit pen sits at (0.3, 0.6) of the screen, with one blank line before the questions;
  // stage is captured by reference and is used only while RunStageScreen runs.
  RunStageScreen({draw_stage, 0.3, 0.6, 1, stage.name}, amp_variant, [&stage] {
    TransformerCoupledAnswers answers;
    answers.vcc_v = AskValue("Supply volts (VCC) in volts =", 0.03);
    answers.fmin_hz = AskValue("Frequency (Min) in Hertz =", 0.03);
    answers.zp1_ohm = AskValue("T1 primary Z (In) in ohms =", 0.03);
    answers.zp2_ohm = AskValue("T2 primary Z in ohms =", 0.03);
    answers.rdc2_ohm = AskValue(stage.rdc2_question, 0.03);
    answers.zs2_ohm = AskValue("T2 secondary Z (Out) in ohms =", 0.03);
    answers.beta = AskValue("Beta (TYP) =", 0.03);

    // An answer of 0 and answers the formulas cannot carry (a zero divisor,
    // the root of a negative number) both give the beep and no results.
    const TransformerCoupledResults results = DesignTransformerCoupled(stage, answers);
    if (results.valid) {
      ShowTransistorBlock(stage, results);
      ShowStageBlock(stage, results);
    } else {
      ErrorBeep();
    }
  });
}
