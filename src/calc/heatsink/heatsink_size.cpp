/*
 * Sizes a heatsink for a transistor. HeatsinkSizeScreen asks for the junction limit, the wattage,
 * the two thermal impedances and the ambient temperature. ComputeHeatsinkSize turns the
 * temperature left for the heatsink into an area in square inches and in square centimetres. A
 * too-hot case is reported with a message instead of areas.
 */
#include <cmath>

#include "calc/heatsink/heatsink.h"
#include "platform/graph.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

HeatsinkSizeResult ComputeHeatsinkSize(double tmax_j, double wj, double zjc, double zcs, double tmax_a) {
  HeatsinkSizeResult result;
  // Every input must be nonzero. An answer of 0, even a 0 deg. C ambient, counts as not given and
  // returns the default result.
  if (tmax_j == 0.0 || wj == 0.0 || zjc == 0.0 || zcs == 0.0 || tmax_a == 0.0) {
    return result;
  }
  // This is the rise left for the heatsink after the junction-to-case and case-to-sink drops. For
  // example, TmaxJ 80, Wj 10, Zjc 1.5, Zcs 1 and TmaxA 40 give 80 - 25 - 40 = 15.
  const double margin = tmax_j - (zjc + zcs) * wj - tmax_a;
  if (!std::isfinite(margin)) {
    return result;
  }
  result.temp_margin_c = margin;
  // A margin of exactly 0 has no finite area (the law would divide by 0^1.25),
  // so it is refused like a negative one.
  if (margin <= 0.0) {
    result.outcome = HeatsinkOutcome::kTooHot;
    return result;
  }
  // Raises margin to the power kHeatsinkRiseExponent through exp and log; margin is positive here,
  // so log is defined.
  const double p = std::exp(kHeatsinkRiseExponent * std::log(margin));
  const double area_sq_in = (wj * kHeatsinkSquareInchConstant) / p;
  const double area_sq_cm = (wj * kHeatsinkSquareCmConstant) / p;
  if (!AllFinite({area_sq_in, area_sq_cm})) {
    return result;
  }
  result.outcome = HeatsinkOutcome::kResult;
  result.area_sq_in = area_sq_in;
  result.area_sq_cm = area_sq_cm;
  return result;
}

void HeatsinkSizeScreen() {
  for (;;) {
    StartHeatsinkScreen(0.375, "ANSWER ALL QUESTIONS");
    WriteHeatsinkTypicalValues();

    SetColor(AccentColor());
    const double tmax_j = AskValue("Enter maximum junction temperature allowed (TmaxJ) =", 0.04);
    const double wj = AskValue("Enter maximum wattage transistor has to dissipate (Wj) =", 0.04);
    const double zjc = AskValue("Enter junction to case thermal impedance (Zjc) =", 0.04);
    const double zcs = AskValue("Enter case to sink thermal impedance (Zcs) =", 0.04);
    const double tmax_a = AskValue("Enter maximum ambient air temperature (Deg. C.) (TmaxA) =", 0.04);

    const HeatsinkSizeResult result = ComputeHeatsinkSize(tmax_j, wj, zjc, zcs, tmax_a);
    // A too-hot result prints only the message. Any other outcome prints both area lines, taken
    // from the default result when answers were missing.
    if (result.outcome == HeatsinkOutcome::kTooHot) {
      CursorX = ScaleX(0.56);
      CursorY = ScaleY(0.7);
      WriteLine(CursorX, CursorY, "Too hot for ambient cooling.");
      ErrorBeep();
    } else {
      if (result.outcome == HeatsinkOutcome::kMissingAnswer) {
        ErrorBeep();
      }
      CursorY = ScaleY(0.7);
      ResultLine("Area in Square inches = ", result.area_sq_in, 3, 0.54);
      ResultLine("Area in square centimeters = ", result.area_sq_cm, 3, 0.54);
    }

    if (QuitOrRepeatPrompt(0.53, 0.9) == 'Q') {
      return;
    }
  }
}
