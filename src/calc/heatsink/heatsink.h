// The heatsink menu and its three calculators for a power transistor on a
// vertical heatsink in still air: the heatsink area needed, the largest
// wattage for a heatsink of known rating, and the temperature rise of a
// heatsink of known area.
#pragma once

#include "ui/menu.h"

// The empirical area law of a vertical heatsink in still air: a heatsink of
// A square inches dissipating W watts rises (W * 872.6 / A) ^ 0.8 degrees C
// above the air; in square centimetres the constant is 5630. The size
// calculator uses the law one way and the rise calculator the other, so both
// take these constants from here.
constexpr double kHeatsinkSquareInchConstant = 872.6;
constexpr double kHeatsinkSquareCmConstant = 5630.0;
constexpr double kHeatsinkRiseExponent = 1.25;

// The typical thermal values shown above the questions of the size and the
// wattage screens, one text per line.
extern const char* const kHeatsinkTypicalValues[5];

// How a pass of a heatsink calculator ended.
enum class HeatsinkOutcome {
  kResult,
  kMissingAnswer,
  kTooHot,
};

// The heatsink size for a junction temperature limit TmaxJ (deg C), a
// dissipation Wj (W), thermal impedances Zjc and Zcs (deg C/W) and an ambient
// TmaxA (deg C). kMissingAnswer when any answer is 0 or a result is not a
// finite number (areas 0); kTooHot when the temperature margin is 0 or
// negative (areas 0); otherwise both areas.
struct HeatsinkSizeResult {
  HeatsinkOutcome outcome = HeatsinkOutcome::kMissingAnswer;
  double temp_margin_c = 0.0;
  double area_sq_in = 0.0;
  double area_sq_cm = 0.0;
};
HeatsinkSizeResult ComputeHeatsinkSize(double tmax_j, double wj, double zjc, double zcs, double tmax_a);

// The largest dissipation (W) for a heatsink of sink-to-air impedance Zsa:
// (TmaxJ - TmaxA) / ((Zjc + Zcs) + Zsa). kMissingAnswer (max_power_w 0) when any
// answer is 0 or the result is not finite. A TmaxA above TmaxJ gives a
// negative wattage.
struct HeatsinkWattageResult {
  HeatsinkOutcome outcome = HeatsinkOutcome::kMissingAnswer;
  double max_power_w = 0.0;
};
HeatsinkWattageResult ComputeHeatsinkWattage(double tmax_j, double zsa, double zjc, double zcs, double tmax_a);

// The temperature rise (deg C) of a heatsink dissipating Wj watts, from its
// area in square inches or, when that is 0, in square centimetres.
// kMissingAnswer (rise 0) without a wattage or without either area, or when
// the result is not finite.
struct HeatsinkRiseResult {
  HeatsinkOutcome outcome = HeatsinkOutcome::kMissingAnswer;
  double rise_c = 0.0;
};
HeatsinkRiseResult ComputeHeatsinkRise(double wj, double area_sq_in, double area_sq_cm);

// True when the rise screen asks for the area in square centimetres: when
// the area in square inches is not given.
bool HeatsinkSquareCmAsked(double area_sq_in);

// The heatsink figure with its upper-left corner at the pen: a plate with four
// thick fins on each side and the transistor's holes and pins. Draws in the
// colour in force, leaves the pen unchanged, the line style at one pixel and
// the current position at (x + 0.17, y + 0.25) in screen fractions.
void DrawHeatsink(int& x, int& y);

// Writes the typical-values block at x = ScaleX(0.04) from CursorY on, then an
// empty line.
void WriteHeatsinkTypicalValues();

// The start of every pass of a heatsink calculator: the body text style, a
// cleared screen in the tall-top frame, the heatsink figure in AccentColor
// in the bottom-left panel, the title in White at
// (ScaleX(title_x_fraction), ScaleY(0.01)) and an empty line below it; leaves
// White and the dense text style in force.
void StartHeatsinkScreen(double title_x_fraction, const char* title);

// The heatsink menu's table: its entries, their keys and its layout.
extern const Menu kHeatsinkMenu;

// Heatsink menu (main-menu key H); returns on its leaving entry. The screens
// draw in the colours of the global DisplayMode.
void HeatsinkMenu();
// The three calculators; each returns on Q.
void HeatsinkSizeScreen();
void HeatsinkWattageScreen();
void HeatsinkRiseScreen();
