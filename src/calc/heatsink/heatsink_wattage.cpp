/*
 * Finds the most power a transistor can dissipate on a heatsink of known sink-to-air impedance.
 * HeatsinkWattageScreen asks for the five figures, ComputeHeatsinkWattage divides the allowed
 * temperature rise by the total thermal impedance, and the screen prints the result, beeping when
 * none came back.
 */
#include "calc/heatsink/heatsink.h"
#include "platform/graph.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

HeatsinkWattageResult ComputeHeatsinkWattage(double tmax_j, double zsa, double zjc, double zcs, double tmax_a) {
  HeatsinkWattageResult result;
  if (tmax_j == 0.0 || zsa == 0.0 || zjc == 0.0 || zcs == 0.0 || tmax_a == 0.0) {
    return result;
  }
  // For example, TmaxJ 80, TmaxA 40, Zjc 1.5, Zcs 1 and Zsa 2.5 give 40 / 5 = 8 W. An ambient
  // above the junction limit gives a negative figure, which is still returned. Impedances that sum
  // to 0 give a non-finite value and the default result.
  const double watts = (tmax_j - tmax_a) / ((zjc + zcs) + zsa);
  if (!AllFinite({watts})) {
    return result;
  }
  result.outcome = HeatsinkOutcome::kResult;
  result.max_power_w = watts;
  return result;
}

void HeatsinkWattageScreen() {
  for (;;) {
    StartHeatsinkScreen(0.375, "ANSWER ALL QUESTIONS");
    WriteHeatsinkTypicalValues();

    SetColor(AccentColor());
    const double tmax_j = AskValue("Enter maximum junction temperature allowed (TmaxJ) =", 0.04);
    const double zsa = AskValue("Enter sink to air thermal impedance of heat sink (W/Deg.C) (Zsa) =", 0.04);
    const double zjc = AskValue("Enter junction to case thermal impedance (Zjc) =", 0.04);
    const double zcs = AskValue("Enter case to sink thermal impedance (Zcs) =", 0.04);
    const double tmax_a = AskValue("Enter maximum ambient air temperature (Deg. C.) (TmaxA) =", 0.04);

    const HeatsinkWattageResult result = ComputeHeatsinkWattage(tmax_j, zsa, zjc, zcs, tmax_a);
    if (result.outcome != HeatsinkOutcome::kResult) {
      ErrorBeep();
    }
    SetColor(AccentColor());
    CursorY = ScaleY(0.7);
    ResultLine("Max. wattage it can dissipate = ", result.max_power_w, 3, 0.53);

    if (QuitOrRepeatPrompt(0.53, 0.9) == 'Q') {
      return;
    }
  }
}
