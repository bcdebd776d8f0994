/*
 * Finds how many degrees C a vertical heatsink in ambient air rises for a given wattage and area.
 * HeatsinkRiseScreen asks the wattage and the square-inch area, and asks the square-centimetre
 * area only when the inch area was left 0. It passes the three answers to ComputeHeatsinkRise and
 * prints the rise, beeping when no result came back.
 */
#include <cmath>

#include "calc/heatsink/heatsink.h"
#include "platform/graph.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

HeatsinkRiseResult ComputeHeatsinkRise(double wj, double area_sq_in, double area_sq_cm) {
  HeatsinkRiseResult result;
  double rise = 0.0;
  // The square-inch area wins when both areas are nonzero. A zero wattage, or both areas zero,
  // returns the default result.
  if (wj != 0.0 && area_sq_in != 0.0) {
    rise = (wj * kHeatsinkSquareInchConstant) / area_sq_in;
  } else if (wj != 0.0 && area_sq_cm != 0.0) {
    rise = (wj * kHeatsinkSquareCmConstant) / area_sq_cm;
  } else {
    return result;
  }
  if (rise != 0.0) {
    // Raises the ratio to the power 1 / kHeatsinkRiseExponent through exp and log. A negative
    // ratio, from a negative wattage or area, makes log give NaN, which the check below turns into
    // the default result.
    rise = std::exp(std::log(rise) / kHeatsinkRiseExponent);
  }
  if (!AllFinite({rise})) {
    return result;
  }
  result.outcome = HeatsinkOutcome::kResult;
  result.rise_c = rise;
  return result;
}

bool HeatsinkSquareCmAsked(double area_sq_in) {
  return area_sq_in == 0.0;
}

void HeatsinkRiseScreen() {
  for (;;) {
    StartHeatsinkScreen(0.275, "ANSWER WATTAGE AND ONE AREA QUESTION");
    CursorX = ScaleX(0.04);
    WriteLine(CursorX, CursorY, "(Vertical heatsink in ambient air.)");
    WriteLine(CursorX, CursorY, "");

    SetColor(AccentColor());
    const double wj = AskValue("Enter maximum wattage transistor has to dissipate =", 0.04);
    const double area_sq_in = AskValue("Enter area (in square inches) of heatsink or (ENTER) =", 0.04);
    double area_sq_cm = 0.0;
    if (HeatsinkSquareCmAsked(area_sq_in)) {
      area_sq_cm = AskValue("Enter area (in square centimeters) of heatsink =", 0.04);
    }

    const HeatsinkRiseResult result = ComputeHeatsinkRise(wj, area_sq_in, area_sq_cm);
    if (result.outcome != HeatsinkOutcome::kResult) {
      ErrorBeep();
    }
    SetColor(AccentColor());
    CursorY = ScaleY(0.7);
    ResultLine("Degree C. rise of heatsink = ", result.rise_c, 3, 0.53);

    if (QuitOrRepeatPrompt(0.53, 0.9) == 'Q') {
      return;
    }
  }
}
