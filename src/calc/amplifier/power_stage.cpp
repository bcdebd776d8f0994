#include "calc/amplifier/power_stage.h"

#include <cmath>
#include <initializer_list>

#include "calc/amplifier/amp_results.h"
#include "platform/graph.h"
#include "schematic/symbols.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

namespace {

// Result lines are written from this screen fraction in the right half.
constexpr double kResultX = 0.53;

// Collector headroom (V), the rms factor and its inverse, the collector
// current margin, the base and emitter volts above ground, 2 pi, the usable
// part of the collector swing, and the efficiency of the output transformer.
constexpr double kHeadroomV = 0.5;
constexpr double kRms = 0.707;
constexpr double kPeak = 1.414;
constexpr double kCurrentMargin = 1.5;
constexpr double kEmitterV = 1.0;
constexpr double kBaseV = 1.7;
constexpr double kTwoPi = 6.28;
constexpr double kUsableSwing = 0.9;
constexpr double kTransformerEfficiency = 0.9;

// The first block (bias parts and transistor figures), from the top of the
// right half.
void ShowTransistorBlock(const PowerStageResults& r) {
  SetColor(AccentColor());
  CursorX = ScaleX(kResultX);
  CursorY = ScaleY(0.01);
  ResultLine("RE = ", r.re, 2, kResultX);
  ResultLine("RB = ", r.rb, 0, kResultX);
  ResultLine("RA = ", r.ra, 0, kResultX);
  ResultLine("CB (MFD = ", r.cbu_uf, 3, kResultX);
  SetColor(15);
  ResultLine("Transistor curr. Gain = ", r.ait, 1, kResultX);
  ResultLine("Transistor voltage Gain = ", r.avt, 1, kResultX);
  ResultLine("Power Gain = ", r.apt, 1, kResultX);
  ResultLine("Collector Current = ", r.ic, 6, kResultX);
  ResultLine("Collector Volts = ", r.vc, 3, kResultX);
  ResultLine("Transistor RMS Volts = ", r.vrms, 3, kResultX);
  ResultLine("Transistor P.D. in Watts = ", r.pd, 3, kResultX);
  ResultLine("Watts Across RE = ", r.pre_w, 3, kResultX);
  ResultLine("T1 secondary Z = ", r.zin, 0, kResultX);
  ResultLine("DC Stability = ", r.s, 2, kResultX);
}

// The second block: from T1's primary to T2's secondary.
void ShowStageBlock(const PowerStageResults& r) {
  SetColor(AccentColor());
  CursorX = ScaleX(0.6);
  CursorY = ScaleY(0.59);
  WriteLine(CursorX, CursorY, "** STAGE IN to OUT **");
  ResultLine("Input Volts(rms) = ", r.vin, 6, kResultX);
  ResultLine("Output Volts(rms) = ", r.vout, 3, kResultX);
  ResultLine("Input Watts = ", r.pin_w, 3, kResultX);
  ResultLine("Output watts = ", r.pout_w, 6, kResultX);
  ResultLine("Power effeciency = ", r.eff, 3, kResultX);
  ResultLine("Voltage gain = ", r.avs, 1, kResultX);
  ResultLine("Current gain = ", r.ais, 1, kResultX);
}

}  // namespace

PowerStageResults ComputePowerStage(const PowerStageAnswers& a) {
  PowerStageResults r;
  if (!AllNonZero({a.vcc, a.fmin, a.zp1, a.zp2, a.rdc2, a.zs2, a.beta})) {
    return r;
  }
  const double swing = (a.vcc - kHeadroomV) * kRms;
  r.pac = swing * swing / a.zp2;
  r.idc = r.pac / a.vcc;
  r.ipk = r.idc * kPeak;
  r.ic = r.ipk * kCurrentMargin;
  r.re = kEmitterV / r.ic;
  r.vc = a.vcc - a.rdc2 * r.ic;
  // Without a bypass capacitor the whole of RE is in the signal path.
  r.zb = a.beta * r.re;
  r.rb = (a.beta * r.re / 10.0 * 1.1) / (1.0 - kBaseV / a.vcc);
  r.ra = (a.vcc - kBaseV) / (kBaseV / r.rb + r.ic / a.beta);
  r.alpha = a.beta / (a.beta + 1.0);
  r.zin = 1.0 / (1.0 / r.ra + 1.0 / r.rb + 1.0 / r.zb);
  r.ait = r.zin / r.re;
  r.avt = a.zp2 / r.re;
  r.apt = r.ait * r.avt;
  r.ve = r.re * r.ic;
  r.pd = (r.vc - r.ve) * r.ic;
  r.vpk = (r.vc - kHeadroomV) * kUsableSwing;
  r.vrms = r.vpk * kRms;
  // T1 steps the signal up by the square root of its impedance ratio.
  r.vin = r.vrms / r.avt * std::sqrt(a.zp1) / std::sqrt(r.zin);
  r.pin_w = r.vin * r.vin / a.zp1;
  r.pout_w = r.vrms * r.vrms / a.zp2 * kTransformerEfficiency;
  r.eff = r.pout_w / (a.vcc * r.ic);
  r.vout = std::sqrt(a.zs2) * r.vrms / std::sqrt(a.zp2) * kTransformerEfficiency;
  r.ais = (r.vout / a.zs2) / (r.vin / a.zp1);
  r.avs = r.vout / r.vin;
  r.pre_w = kEmitterV * r.ic;
  r.cbu_uf = 1.0 / (kTwoPi * a.fmin * (r.rb / 10.0)) * 1000000.0;
  r.s = ((r.ra + r.rb) * r.re + r.ra * r.rb) / ((r.ra + r.rb) * r.re + (1.0 - r.alpha) * r.ra * r.rb);
  r.valid = AllFinite({r.pac,    r.idc, r.ipk,  r.ic,  r.re,  r.vc,    r.zb,     r.rb,   r.ra,  r.alpha,
                       r.zin,    r.ait, r.avt,  r.apt, r.ve,  r.pd,    r.vpk,    r.vrms, r.vin, r.pin_w,
                       r.pout_w, r.eff, r.vout, r.ais, r.avs, r.pre_w, r.cbu_uf, r.s});
  return r;
}

void PowerStageScreen(char amp_variant) {
  for (;;) {
    ClearDevice();
    DrawFrameTwoLeftOneRight();
    CursorX = ScaleX(0.3);
    CursorY = ScaleY(0.6);
    DrawPowerStage(CursorX, CursorY, amp_variant);

    SetColor(15);
    CursorX = ScaleX(0.12);
    CursorY = ScaleY(0.02);
    WriteLine(CursorX, CursorY, "ANSWER ALL QUESTIONS");
    SetColor(AccentColor());
    WriteLine(CursorX, CursorY, "");

    PowerStageAnswers answers;
    answers.vcc = AskValue("Supply volts (VCC) in volts =", 0.03);
    answers.fmin = AskValue("Frequency (Min) in Hertz =", 0.03);
    answers.zp1 = AskValue("T1 primary Z (In) in ohms =", 0.03);
    answers.zp2 = AskValue("T2 primary Z in ohms =", 0.03);
    answers.rdc2 = AskValue("T2 primary DC ohms (TYP Z/20) =", 0.03);
    answers.zs2 = AskValue("T2 secondary Z (Out) in ohms =", 0.03);
    answers.beta = AskValue("Beta (TYP) =", 0.03);

    // An answer of 0 and answers the formulas cannot carry (a zero divisor,
    // the root of a negative number) both give the beep and no results.
    const PowerStageResults results = ComputePowerStage(answers);
    if (results.valid) {
      ShowTransistorBlock(results);
      ShowStageBlock(results);
    } else {
      ErrorBeep();
    }

    SetColor(AccentColor());
    if (PrintOrRepeatPrompt() != ' ') {
      return;
    }
  }
}

void DrawPowerStage(int& x, int& y, [[maybe_unused]] char amp_variant) {
  const int x0 = x;
  const int y0 = y;
  // The collector column under T2's left winding.
  const int xc = x0 - ScaleX(0.025);

  DrawTransformer(x, y);
  x = x0 - ScaleX(0.051);
  y = y0 + ScaleY(0.1);
  DrawTransistor(x, y);
  x = xc;
  y = y0 + ScaleY(0.2);
  DrawResistor(x, y);
  x = xc;
  y = y0 + ScaleY(0.32);
  DrawGround(x, y);
  DrawJunction(x, y);
  x = x0 - ScaleX(0.115);
  y = y0 + ScaleY(0.195);
  DrawResistor(x, y);
  x = x0 - ScaleX(0.17);
  y = y0 + ScaleY(0.24);
  DrawTransformer(x, y);
  x = x0 - ScaleX(0.115);
  y = y0 - ScaleY(0.05);
  DrawResistor(x, y);
  x = x0 - ScaleX(0.145);
  y = y0 + ScaleY(0.157);
  DrawCapacitor(x, y);

  // T2's primary up to the supply rail, and the rail to the left.
  const int rail_y = y0 - ScaleY(0.015) - ScaleY(0.04);
  MoveTo(xc, y0 - ScaleY(0.015));
  LineTo(xc, rail_y);
  LineTo(xc - ScaleX(0.089), rail_y);
  x = xc - ScaleX(0.089);
  y = rail_y;
  DrawJunction(x, y);
  DrawArrowLeft(x, y);

  // T2's primary to the collector, the emitter to RE, and the ground rail.
  MoveTo(xc, y0 + ScaleY(0.08));
  LineTo(xc, y0 + ScaleY(0.02) + ScaleY(0.08));
  MoveTo(xc, y0 + ScaleY(0.18));
  LineTo(xc, y0 + ScaleY(0.02) + ScaleY(0.18));
  const int ground_y = y0 + ScaleY(0.02) + ScaleY(0.12) + ScaleY(0.18);
  MoveTo(xc, ground_y);
  LineTo(xc - ScaleX(0.088), ground_y);

  // RA to RB, and the base lead to the divider node.
  MoveTo(x0 - ScaleX(0.114), y0 + ScaleY(0.08));
  LineTo(x0 - ScaleX(0.114), y0 + ScaleY(0.08) + ScaleY(0.12));
  MoveTo(x0 - ScaleX(0.08), y0 + ScaleY(0.14));
  LineTo(x0 - ScaleX(0.035) - ScaleX(0.08), y0 + ScaleY(0.14));
  x = x0 - ScaleX(0.035) - ScaleX(0.08);
  y = y0 + ScaleY(0.14);
  DrawJunction(x, y);

  DrawTerminal(x0 - ScaleX(0.197), y0 + ScaleY(0.23), -1);
  DrawTerminal(x0 - ScaleX(0.197), y0 + ScaleY(0.32), -1);

  // T1's secondary: its lower end to the ground rail, its upper end to Cin,
  // and Cin up to the divider node.
  MoveTo(x0 - ScaleX(0.158), y0 + ScaleY(0.32));
  LineTo(x0 + ScaleX(0.044) - ScaleX(0.158), y0 + ScaleY(0.32));
  x = x0 + ScaleX(0.044) - ScaleX(0.158);
  y = y0 + ScaleY(0.32);
  DrawJunction(x, y);
  MoveTo(x0 - ScaleX(0.158), y0 + ScaleY(0.23));
  LineTo(x0 + ScaleX(0.011) - ScaleX(0.158), y0 + ScaleY(0.23));
  MoveTo(x0 - ScaleX(0.145), y0 + ScaleY(0.16));
  LineTo(x0 - ScaleX(0.145), y0 - ScaleY(0.019) + ScaleY(0.16));
  LineTo(x0 + ScaleX(0.03) - ScaleX(0.145), y0 - ScaleY(0.019) + ScaleY(0.16));

  DrawTerminal(x0 + ScaleX(0.013), y0 - ScaleY(0.012), 1);
  DrawTerminal(x0 + ScaleX(0.013), y0 + ScaleY(0.08), 1);

  OutTextXY(x0 - ScaleX(0.2), y0 - ScaleY(0.08), "VCC");
  OutTextXY(x0 - ScaleX(0.09), y0 - ScaleY(0.025), "RA");
  OutTextXY(x0 - ScaleX(0.09), y0 + ScaleY(0.25), "RB");
  OutTextXY(x0, y0 + ScaleY(0.25), "RE");
  OutTextXY(x0 - ScaleX(0.19), y0 + ScaleY(0.177), "T1");
  OutTextXY(x0 - ScaleX(0.055), y0 + ScaleY(0.01), "T2");
  OutTextXY(x0 - ScaleX(0.23), y0 + ScaleY(0.245), "IN");
  OutTextXY(x0 - ScaleX(0.19), y0 + ScaleY(0.12), "Cin");
  x = x0 + ScaleX(0.02);
  y = y0 + ScaleY(0.01);
  OutTextXY(x, y, "OUT");
}
