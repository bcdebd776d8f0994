/*
 * Sizes a UJT relaxation circuit in the mode held by UjtMode. Each pass of UjtScreen picks a type
 * through SelectUjtType or asks for its parameters, then asks for F or T and for VBB. It fills the
 * unanswered values with ReplaceMissingUjtValues and hands everything to ComputeUjt. The results
 * are printed beside the circuit drawn by DrawUjtCircuit. ComputeUjt works in farads and converts
 * C1 to microfarads only once every value is finite.
 */
#include "calc/timer/ujt_oscillator.h"

#include <cmath>

#include "calc/timer/timer_screen.h"
#include "calc/units.h"
#include "platform/graph.h"
#include "print/print.h"
#include "schematic/symbols.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

std::int16_t UjtMode = 0;

namespace {

struct UjtType {
  const char* name;
  UjtParameters parameters;
};

// The listed types, keys A to J in order.
//                                     IE(MAX) RBB    aRBB  n(Max) ip(MAX)    iV(MIN)
const UjtType kUjtTypes[] = {
    {"2N2646", {2.0, 7000.0, 0.5, 0.75, 0.000005, 0.004}}, {"2N2647", {2.0, 7000.0, 0.5, 0.82, 0.000002, 0.008}},
    {"2N3980", {1.0, 6000.0, 0.7, 0.82, 0.000006, 0.001}}, {"2N4851", {1.5, 7000.0, 0.5, 0.75, 0.000002, 0.002}},
    {"2N4852", {1.5, 7000.0, 0.5, 0.85, 0.000002, 0.004}}, {"2N4853", {1.5, 7000.0, 0.5, 0.85, 0.0000004, 0.006}},
    {"2N4870", {1.5, 6000.0, 0.5, 0.75, 0.000005, 0.002}}, {"2N4871", {1.5, 6000.0, 0.5, 0.85, 0.000005, 0.004}},
    {"2N4948", {1.0, 7000.0, 0.5, 0.82, 0.000002, 0.002}}, {"2N4949", {1.0, 7000.0, 0.5, 0.86, 0.000001, 0.002}},
};

// Lines A to J must stay in the order of kUjtTypes, since SelectUjtType indexes that table by key
// - 'A'; K has no row there.
const char* const kTypeListLines[] = {
    "(A)  2N2646", "(B)  2N2647", "(C)  2N3980", "(D)  2N4851", "(E)  2N4852",     "(F)  2N4853",
    "(G)  2N4870", "(H)  2N4871", "(I)  2N4948", "(J)  2N4949", "(K)  NOT LISTED",
};

void DrawUjtTypeList() {
  CursorX = ScaleX(0.3);
  CursorY = ScaleY(0.05);
  WriteLine(CursorX, CursorY, "*** SELECT UJT TYPE ***");
  WriteLine(CursorX, CursorY, "");
  for (const char* line : kTypeListLines) {
    CursorX = ScaleX(0.1);
    WriteLine(CursorX, CursorY, line);
  }
  WriteLine(CursorX, CursorY, "");
  CursorX = ScaleX(0.1);
  WriteText(CursorX, CursorY, "Enter your choice (A-K): ");
}

// A derived resistance passes when it is at least 1 ohm (and a number).
bool ResistanceAccepted(double ohms) {
  // A comparison with NaN is false, so a result that is not a number fails here too.
  return ohms >= 1.0;
}

UjtResults FailedUjtResults(const UjtResults& partial) {
  // Only r_mean_ohm survives from the partial result; every other value, f_hz included, is reset
  // to 0.
  UjtResults failed;
  failed.r_mean_ohm = partial.r_mean_ohm;
  failed.failed = true;
  return failed;
}

}  // namespace

void ReplaceMissingUjtValues(UjtParameters& parameters, double& VBB) {
  // Each default is the 2N3980 row of kUjtTypes, so an unlisted type with no answers computes as a
  // 2N3980.
  if (parameters.rbb_ohm == 0.0) {
    parameters.rbb_ohm = 6000.0;
  }
  if (parameters.rbb_coefficient == 0.0) {
    parameters.rbb_coefficient = 0.7;
  }
  if (parameters.n_max == 0.0) {
    parameters.n_max = 0.82;
  }
  if (parameters.ip_max_a == 0.0) {
    parameters.ip_max_a = 0.000006;
  }
  if (VBB == 0.0) {
    VBB = 12.0;
  }
  if (parameters.iv_min_a == 0.0) {
    parameters.iv_min_a = 0.001;
  }
  if (parameters.ie_max_a == 0.0) {
    parameters.ie_max_a = 1.0;
  }
}

UjtResults ComputeUjt(const UjtParameters& parameters, double F, double T, double VBB, int mode) {
  UjtResults r;
  r.f_hz = F;
  // The first R1 limit is the drop (1 - n) (VBB - 0.6) over ip(MAX); with the 2N3980 and 12 V,
  // 0.18 x 11.4 / 0.000006 = 342,000 ohms.
  r.r1_max_ohm = ((1.0 - parameters.n_max) * (VBB - 0.6)) / parameters.ip_max_a;
  if (!ResistanceAccepted(r.r1_max_ohm)) {
    return FailedUjtResults(r);
  }
  // R2(MIN) = VBB / iV(MIN): 12 / 0.001 = 12,000 ohms in the example.
  r.r2_min_ohm = VBB / parameters.iv_min_a;
  if (!ResistanceAccepted(r.r2_min_ohm)) {
    return FailedUjtResults(r);
  }
  // R1(MAX) is what remains after R2(MIN), 330,000 ohms in the example; the check runs again
  // because a small first limit can go below 1 ohm or negative here.
  r.r1_max_ohm = r.r1_max_ohm - r.r2_min_ohm;
  if (!ResistanceAccepted(r.r1_max_ohm)) {
    return FailedUjtResults(r);
  }
  // R3(MIN) = VBB / IE(MAX), 12 ohms in the example.
  r.r3_min_ohm = VBB / parameters.ie_max_a;
  if (!ResistanceAccepted(r.r3_min_ohm)) {
    return FailedUjtResults(r);
  }
  // With the 2N3980 and 12 V: 0.255 x 6000 x 1.007 / (0.7 x 0.82 x 12) = about 224 ohms.
  r.r4_ohm = ((0.255 * parameters.rbb_ohm) * (parameters.rbb_coefficient / 100.0 + 1.0)) /
             ((parameters.rbb_coefficient * parameters.n_max) * VBB);
  if (!ResistanceAccepted(r.r4_ohm)) {
    return FailedUjtResults(r);
  }
  // The geometric mean of the two limits sets C1: sqrt(330,000 x 12,000) = about 62,930 ohms.
  r.r_mean_ohm = std::sqrt(r.r1_max_ohm * r.r2_min_ohm);
  if (!ResistanceAccepted(r.r_mean_ohm)) {
    return FailedUjtResults(r);
  }

  // F wins when both are given; with F = 100 Hz, C1 = 1 / (100 x 62,930) = about 1.59e-7 F, shown
  // as 0.159 microfarads.
  if (F != 0.0) {
    r.c1_uf = 1.0 / (F * r.r_mean_ohm);
  } else if (T != 0.0) {
    r.c1_uf = T / r.r_mean_ohm;
  } else {
    return FailedUjtResults(r);
  }
  if (r.c1_uf != 0.0) {
    // F(MAX) uses R2(MIN) alone and F(MIN) uses the sum R1(MAX) + R2(MIN), about 524 and 18.4 Hz
    // in the example; the timer mode takes the same two products as times.
    if (mode == 0) {
      r.f_max_hz = 1.0 / (r.c1_uf * r.r2_min_ohm);
      r.f_min_hz = 1.0 / ((r.r1_max_ohm + r.r2_min_ohm) * r.c1_uf);
    } else {
      r.t_max_s = (r.r1_max_ohm + r.r2_min_ohm) * r.c1_uf;
      r.t_min_s = r.c1_uf * r.r2_min_ohm;
    }
  }
  if (!AllFinite({r.r1_max_ohm, r.r2_min_ohm, r.r3_min_ohm, r.r4_ohm, r.r_mean_ohm, r.c1_uf, r.f_min_hz, r.f_max_hz,
                  r.t_max_s, r.t_min_s})) {
    return FailedUjtResults(r);
  }
  if (r.c1_uf != 0.0) {
    r.c1_uf = MicrofaradsFromFarads(r.c1_uf);
  }
  return r;
}

UjtSelection SelectUjtType() {
  for (;;) {
    DrawUjtTypeList();
    const char key = ReadMenuKey();
    if (key >= 'A' && key <= 'J') {
      const UjtType& type = kUjtTypes[key - 'A'];
      return UjtSelection{true, type.name, type.parameters};
    }
    if (key == 'K') {
      // NOT LISTED returns an empty name and all-zero parameters, which the screen then asks for.
      return UjtSelection{};
    }
  }
}

void DrawUjtCircuit(int& x, int& y) {
  // Parts are placed by relative steps from the top of R4, so their order matters: the 0.365 step
  // back up returns to just above R4 before the supply wire runs 0.13 left to the R1 column.
  const int x0 = x;
  const int y0 = y;

  // R4, the transistor and R3 to ground; the supply line to R1.
  DrawResistor(x, y);
  y += ScaleY(0.12);
  DrawUJT(x, y);
  y += ScaleY(0.12);
  DrawResistor(x, y);
  y += ScaleY(0.12);
  DrawGround(x, y);
  MoveTo(x, y + ScaleY(-0.365));
  LineTo(x + ScaleX(-0.13), y + ScaleY(-0.365));
  x += ScaleX(-0.13);
  y += ScaleY(-0.365);

  // R1, R2 and C1 to ground.
  DrawResistor(x, y);
  y += ScaleY(0.12);
  DrawResistor(x, y);
  y += ScaleY(0.12);
  DrawCapacitor(x, y);
  y += ScaleY(0.042);
  DrawGround(x, y);

  // The emitter wire to the node of R2 and C1, and the supply junctions.
  x += ScaleX(0.064);
  y += ScaleY(-0.132);
  MoveTo(x, y);
  y += ScaleY(0.075);
  LineTo(x, y);
  x += ScaleX(-0.064);
  LineTo(x, y);
  DrawJunction(x, y);
  x += ScaleX(0.055);
  y += ScaleY(-0.243);
  DrawJunction(x, y);
  y += ScaleY(0.065);
  LineTo(x, y);
  DrawArrowLeft(x, y);
  x += ScaleX(-0.055);
  y += ScaleY(-0.065);
  MoveTo(x, y);
  DrawJunction(x, y);
  DrawArrowLeft(x, y);

  // Labels, written at the pen set from the top of R4.
  x = x0 + ScaleX(-0.22);
  y = y0 + ScaleY(-0.025);
  WriteText(x, y, "V");
  y = y0 + ScaleY(-0.025) + ScaleY(0.01);
  WriteText(x, y, "BB");
  struct Label {
    const char* text;
    double dx;
    double dy;
  };
  static const Label kLabels[] = {
      {"R1", -0.18, 0.045}, {"R2", -0.18, 0.16},   {"C1", -0.18, 0.24},
      {"R3", 0.025, 0.285}, {"UJT", 0.015, 0.155}, {"R4", 0.025, 0.04},
  };
  for (const Label& label : kLabels) {
    x = x0 + ScaleX(label.dx);
    y = y0 + ScaleY(label.dy);
    WriteText(x, y, label.text);
  }
}

void UjtScreen() {
  SetPrintedScreenName(UjtMode == 0 ? "UJT relaxation oscillator" : "UJT timer");
  char key = ' ';
  do {
    // T starts at 0 on each pass, so the oscillator mode, which never asks for it, passes 0 to
    // ComputeUjt.
    double T = 0.0;
    SetColor(AccentColor());
    ClearDevice();
    const UjtSelection selection = SelectUjtType();
    UjtParameters parameters = selection.parameters;

    ClearDevice();
    DrawFrameTopTwoBottom();
    SetColor(AccentColor());
    CursorX = ScaleX(0.35);
    CursorY = ScaleY(0.55);
    DrawUjtCircuit(CursorX, CursorY);
    SetColor(White);

    if (selection.listed) {
      CursorX = ScaleX(0.3);
      CursorY = ScaleY(0.03);
      WriteText(CursorX, CursorY, "THE UJT SELECTED = " + selection.name);
      WriteLine(CursorX, CursorY, "");
      WriteLine(CursorX, CursorY, "");
    } else {
      CursorX = ScaleX(0.13);
      CursorY = ScaleY(0.03);
      WriteLine(CursorX, CursorY, "Items not answered, will use 2N3980 parameters");
      WriteLine(CursorX, CursorY, "");
      // Each answer goes in as typed, in amperes, ohms or a decimal; a 0 from ENTER is replaced by
      // the 2N3980 value later.
      parameters.ie_max_a = AskValue("Enter IE(MAX) or (ENTER) = ", 0.13);
      parameters.rbb_ohm = AskValue("Enter RBB (typ.) in (ohms) or (ENTER) = ", 0.13);
      parameters.rbb_coefficient = AskValue("Enter aRBB in (decimal) or (ENTER) = ", 0.13);
      parameters.n_max = AskValue("Enter n(Max) in (decimal) or (ENTER) = ", 0.13);
      parameters.ip_max_a = AskValue("Enter ip(MAX) in (amps) or (ENTER) = ", 0.13);
      parameters.iv_min_a = AskValue("Enter iV(MIN) in (amps) or (ENTER) = ", 0.13);
      SetColor(AccentColor());
    }

    double F = 0.0;
    if (UjtMode == 0) {
      F = AskValue("Enter frequency in (Hertz) = ", 0.13);
    } else {
      T = AskValue("Enter time in (seconds) = ", 0.13);
    }
    double VBB = AskValue("Enter VBB in (volts) = ", 0.13);

    // The defaults must be in place before ComputeUjt, which divides by ip(MAX), iV(MIN), IE(MAX)
    // and the product of aRBB, n(Max) and VBB.
    ReplaceMissingUjtValues(parameters, VBB);
    const UjtResults result = ComputeUjt(parameters, F, T, VBB, UjtMode);
    if (result.failed) {
      ErrorBeep();
    }
    // F is taken back from the result, so after a failure F(MEAN) prints 0, while Seconds(MEAN)
    // prints T as typed.
    F = result.f_hz;

    SetColor(White);
    CursorY = ScaleY(0.53);
    ResultLine("R1(MAX) = ", result.r1_max_ohm, 3, 0.55);
    ResultLine("R2(MIN) = ", result.r2_min_ohm, 3, 0.55);
    ResultLine("R3(MIN) = ", result.r3_min_ohm, 3, 0.55);
    ResultLine("R4 = ", result.r4_ohm, 3, 0.55);
    ResultLine("C1(MFD) = ", result.c1_uf, 6, 0.55);
    if (UjtMode == 0) {
      ResultLine("F(MEAN) = ", F, 1, 0.55);
      ResultLine("F(MIN) = ", result.f_min_hz, 1, 0.55);
      ResultLine("F(MAX) = ", result.f_max_hz, 1, 0.55);
    } else {
      ResultLine("Seconds(MEAN) = ", T, 6, 0.55);
      ResultLine("Seconds(MAX) = ", result.t_max_s, 6, 0.55);
      ResultLine("Seconds(MIN) = ", result.t_min_s, 6, 0.55);
    }

    SetColor(White);
    key = FinishTimerScreen();
  } while (key == ' ');
}
