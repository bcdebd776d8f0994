// The passes of the amplifier stage screens (common emitter, common base,
// common collector and the two transformer-coupled stages): every pass opens
// and ends the same way, and only its questions and results are the stage's
// own.
#pragma once

#include <functional>

// How a stage screen opens: its circuit drawing, the pen the circuit is drawn
// from in screen fractions, and the number of empty lines between the
// heading and the first question.
struct StageScreenLayout {
  void (*draw_stage)(int& x, int& y, char amp_variant);
  double stage_x_fraction;
  double stage_y_fraction;
  int blank_lines;
  // The stage's name for the print's title, as the chooser calls it.
  const char* name;
};

// Runs passes until the user leaves the end-of-screen prompt with Q (or P,
// after printing); a print is titled with the layout's name. Each pass clears the screen, draws the two-left-one-right
// frame and the circuit (with amp_variant) in AccentColor at the layout's pen,
// writes "ANSWER ALL QUESTIONS" in White at (ScaleX(0.12), ScaleY(0.02)) and
// the layout's empty lines in AccentColor below it; then ask_and_show asks
// the questions and shows the results; then the print-or-repeat prompt in
// AccentColor.
void RunStageScreen(const StageScreenLayout& layout, char amp_variant, const std::function<void()>& ask_and_show);
