#include "calc/amplifier/amp_results.h"

#include "platform/runtime.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

std::string PairResultText(const std::string& label, double first, const std::string& between, double second, int n) {
  std::string text = label + Str(first, ResultDecimals(first, n)) + between + Str(second, ResultDecimals(second, n));
  if (text.size() > 60) {
    text.resize(60);
  }
  return text;
}

void PairResultLine(const std::string& label, double first, const std::string& between, double second, int n,
                    double x_fraction) {
  CursorX = ScaleX(x_fraction);
  WriteLine(CursorX, CursorY, PairResultText(label, first, between, second, n));
}
