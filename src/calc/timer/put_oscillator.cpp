/*
 * Computes and shows the PUT relaxation oscillator. PutScreen draws the circuit through
 * DrawPutCircuit and asks for the supply, the frequency and the optional Rg, Ip and Iv. It
 * converts the currents from microamperes to amperes and passes everything to ComputePut, which
 * fills in the defaults and derives the divider, Rt and Ct. It then writes each result, whole-ohm
 * values through WholeResultLine and the rest through ResultLine. The pass repeats until
 * FinishTimerScreen returns a key other than a space.
 */
#include "calc/timer/put_oscillator.h"

#include <cmath>
#include <string>

#include "calc/timer/timer_screen.h"
#include "calc/units.h"
#include "os/runtime.h"
#include "platform/graph.h"
#include "print/print.h"
#include "schematic/symbols.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

namespace {

// Writes label + the value as a whole number at (ScaleX(x_fraction),
// CursorY) and goes to the next line. The line is cut like a result line.
void WholeResultLine(const std::string& label, double value, double x_fraction) {
  // An infinite or not-a-number value prints as 0.
  if (!AllFinite({value})) {
    value = 0.0;
  }
  std::string text = label + Str(value, 0);
  if (text.size() > 60) {
    text.resize(60);
  }
  CursorX = ScaleX(x_fraction);
  WriteLine(CursorX, CursorY, text);
}

}  // namespace

PutValues ComputePut(double VSS, double F, double Rg, double Ip, double Iv) {
  PutValues v;
  v.f_hz = F;
  // A 0 answer means not given: Rg, Ip, Iv and VSS take their defaults here, while F keeps 0 and
  // fails the pass below.
  v.rg_ohm = Rg == 0.0 ? 10000.0 : Rg;
  v.ip_a = Ip == 0.0 ? 0.0000004 : Ip;
  v.iv_a = Iv == 0.0 ? 0.00008 : Iv;
  v.vss_v = VSS == 0.0 ? 12.0 : VSS;

  // n is chosen so that Vp = n VSS + 0.6 comes out at 63 % of VSS: with VSS 12, n = (7.56 - 0.6) /
  // 12 = 0.58 and Vp = 0.58 x 12 + 0.6 = 7.56.
  v.n = (0.63 * v.vss_v - 0.6) / v.vss_v;
  v.vp_v = v.n * v.vss_v + 0.6;
  // The upper limit is the drop VSS - Vp over Ip, the lower one VSS over Iv; with the defaults,
  // (12 - 7.56) / 0.0000004 = 11,100,000 and 12 / 0.00008 = 150,000 ohms.
  v.rt_max_ohm = (v.vss_v - v.vp_v) / v.ip_a;
  v.rt_min_ohm = v.vss_v / v.iv_a;
  // Rt is a tenth of the span between the limits, not an offset from either: (11,100,000 -
  // 150,000) x 0.1 = 1,095,000 ohms with the defaults.
  v.rt_ohm = (v.rt_max_ohm - v.rt_min_ohm) * 0.1;
  // R1 and R2 are sized so that their parallel value is Rg and R1 / (R1 + R2) = n: 10000 / 0.42 =
  // 23,810 and 10000 / 0.58 = 17,241 ohms with the defaults.
  v.r1_ohm = v.rg_ohm / (1.0 - v.n);

  // A divider ratio of 0 leaves R2 without a value, an Rt of 0 (the two
  // timing-resistance limits equal) the capacitor: such a pass fails like one
  // without a frequency. Both count as 0 when they differ from it by no more
  // than the rounding of the arithmetic, so that rounding noise never shows
  // as a huge R2 or Ct.
  const bool ratio_zero = std::fabs(v.n) <= 1e-9;
  const bool limits_equal =
      std::fabs(v.rt_max_ohm - v.rt_min_ohm) <= 1e-9 * std::fmax(std::fabs(v.rt_max_ohm), std::fabs(v.rt_min_ohm));
  bool solvable = v.f_hz != 0.0 && !ratio_zero && !limits_equal;
  if (solvable) {
    v.r2_ohm = v.rg_ohm / v.n;
    // Ct = 1 / (F Rt) in farads; with the defaults and 1000 Hz, 1 / (1000 x 1,095,000) = 9.13e-10
    // F, shown as 0.000913 microfarads.
    v.ct_uf = 1.0 / (v.f_hz * v.rt_ohm);
    // A non-finite value anywhere, such as R1 when n is 1, also fails the pass.
    solvable = AllFinite({v.n, v.vp_v, v.rt_max_ohm, v.rt_min_ohm, v.rt_ohm, v.r1_ohm, v.r2_ohm, v.ct_uf});
  }
  if (!solvable) {
    PutValues failed;
    failed.f_hz = v.f_hz;
    failed.ip_a = v.ip_a;
    failed.iv_a = v.iv_a;
    failed.failed = true;
    return failed;
  }
  if (v.ct_uf != 0.0) {
    v.ct_uf = MicrofaradsFromFarads(v.ct_uf);
  }
  return v;
}

void DrawPutCircuit(int& x, int& y) {
  // Every part is placed from the saved anode position x0, y0, so none depends on where the
  // previous call left x and y.
  const int x0 = x;
  const int y0 = y;

  // The transistor, the resistors, the capacitor and the grounds, each
  // placed from the anode.
  x = x0;
  y = y0;
  DrawPUT(x, y);
  x = x0;
  y = y0 + ScaleY(0.09);
  DrawResistor(x, y);
  x = x0 + ScaleX(0.09);
  y = y0 + ScaleY(0.09);
  DrawResistor(x, y);
  x = x0 + ScaleX(0.09);
  y = y0 + ScaleY(-0.13);
  DrawResistor(x, y);
  x = x0 + ScaleX(-0.09);
  y = y0 + ScaleY(-0.13);
  DrawResistor(x, y);
  x = x0 + ScaleX(-0.09);
  y = y0 + ScaleY(0.144);
  DrawCapacitor(x, y);
  x = x0 + ScaleX(-0.09);
  y = y0 + ScaleY(0.213);
  DrawGround(x, y);
  x = x0 + ScaleX(0.09);
  y = y0 + ScaleY(0.213);
  DrawGround(x, y);
  x = x0;
  y = y0 + ScaleY(0.213);
  DrawGround(x, y);

  // The wires.
  MoveTo(x0 + ScaleX(-0.09), y0 + ScaleY(-0.13));
  LineTo(x0 + ScaleX(0.09), y0 + ScaleY(-0.13));
  x = x0 + ScaleX(-0.09);
  y = y0 + ScaleY(-0.13);
  MoveTo(x, y);
  DrawJunction(x, y);
  DrawArrowLeft(x, y);
  x = x0 + ScaleX(-0.09);
  y = y0;
  MoveTo(x, y);
  DrawJunction(x, y);
  LineTo(x0, y0);
  MoveTo(x0 + ScaleX(-0.09), y0);
  LineTo(x0 + ScaleX(-0.09), y0 + ScaleY(0.14));
  MoveTo(x0 + ScaleX(0.02), y0);
  LineTo(x0 + ScaleX(0.09), y0);
  x = x0 + ScaleX(0.09);
  y = y0;
  DrawJunction(x, y);
  LineTo(x0 + ScaleX(0.09), y0 + ScaleY(0.09));

  // Labels, measured from the anode.
  struct Label {
    const char* text;
    double dx;
    double dy;
  };
  static const Label kLabels[] = {
      {"Rt", -0.07, -0.11}, {"R2", 0.11, -0.11}, {"R1", 0.11, 0.13},      {"R3", 0.02, 0.13},
      {"Ct", -0.065, 0.13}, {"PUT", 0.03, 0.01}, {"VSS", -0.185, -0.155},
  };
  for (const Label& label : kLabels) {
    x = x0 + ScaleX(label.dx);
    y = y0 + ScaleY(label.dy);
    OutTextXY(x, y, label.text);
  }
}

void PutScreen() {
  SetPrintedScreenName("PUT oscillator");
  char key = ' ';
  do {
    SetColor(AccentColor());
    ClearDevice();
    DrawFrameTopTwoBottom();
    SetColor(AccentColor());
    CursorX = ScaleX(0.25);
    CursorY = ScaleY(0.69);
    DrawPutCircuit(CursorX, CursorY);

    SetColor(White);
    CursorX = ScaleX(0.14);
    CursorY = ScaleY(0.03);
    WriteLine(CursorX, CursorY, "TO use 2N6028 parameters, enter Freq/Volts only.");
    WriteLine(CursorX, CursorY, "");

    SetColor(AccentColor());
    CursorX = ScaleX(0.3);
    WriteLine(CursorX, CursorY, "(Vp) is set at 63%");
    WriteLine(CursorX, CursorY, "");

    const double VSS = AskValue("Enter VSS in (volts) = ", 0.13);
    const double F = AskValue("Enter frequency in (Hertz) = ", 0.13);
    SetColor(White);
    const double Rg = AskValue("Enter Rg (in ohms) or (ENTER) = ", 0.13);
    // Ip and Iv are typed in microamperes and divided down to amperes, so 0.4 becomes 0.0000004; a
    // 0 stays 0, so ComputePut still takes the default.
    double Ip = AskValue("Enter Ip in (micro-amps) or (ENTER) = ", 0.13);
    if (Ip != 0.0) {
      Ip = Ip / kMicroPerUnit;
    }
    double Iv = AskValue("Enter Iv in (micro-amps) or (ENTER) = ", 0.13);
    if (Iv != 0.0) {
      Iv = Iv / kMicroPerUnit;
    }

    const PutValues v = ComputePut(VSS, F, Rg, Ip, Iv);
    // A failed pass only beeps; its zero results are still written below.
    if (v.failed) {
      ErrorBeep();
    }

    SetColor(White);
    CursorY = ScaleY(0.52);
    WholeResultLine("R1 = ", v.r1_ohm, 0.55);
    WholeResultLine("R2 = ", v.r2_ohm, 0.55);
    CursorX = ScaleX(0.55);
    // R3 is a fixed 22 ohms, written as text and not computed.
    WriteLine(CursorX, CursorY, "R3 = 22");
    WholeResultLine("Rt = ", v.rt_ohm, 0.55);
    ResultLine("Ct (MFD) = ", v.ct_uf, 6, 0.55);
    ResultLine("n = ", v.n, 6, 0.55);
    ResultLine("Vp = ", v.vp_v, 6, 0.55);
    WholeResultLine("RG = ", v.rg_ohm, 0.55);
    ResultLine("VSS = ", v.vss_v, 6, 0.55);

    key = FinishTimerScreen();
  } while (key == ' ');
}
