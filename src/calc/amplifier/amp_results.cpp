/*
 * Formats and places the result lines of the amplifier stage screens, and checks whether a set of
 * answers is complete. PairResultText builds a line's text, and PairResultLine draws it at the
 * running CursorY. WriteStageResults draws whole blocks, each WriteLine moving CursorY down, so
 * callers set the starting row and these functions do the stepping.
 */
#include "calc/amplifier/amp_results.h"

#include "os/runtime.h"
#include "platform/graph.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

std::string PairResultText(const std::string& label, double first, const std::string& between, double second, int n) {
  // Each value gets its own decimal count from ResultDecimals, so a small and a large value on one
  // line can print differently.
  std::string text = label + Str(first, ResultDecimals(first, n)) + between + Str(second, ResultDecimals(second, n));
  // The cut keeps a long label plus two numbers within 60 characters; any text past that is
  // dropped, not wrapped.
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

void WriteStageResults(std::span<const std::string> first, std::span<const std::string> second, double top_fraction,
                       bool blank_line_between) {
  constexpr double kResultX = 0.53;
  SetColor(AccentColor());
  CursorY = ScaleY(top_fraction);
  for (const std::string& line : first) {
    CursorX = ScaleX(kResultX);
    WriteLine(CursorX, CursorY, line);
  }
  // The colour goes back to White before the second block, so the screen's following text is drawn
  // in White too.
  SetColor(White);
  if (blank_line_between) {
    WriteLine(CursorX, CursorY, "");
  }
  for (const std::string& line : second) {
    CursorX = ScaleX(kResultX);
    WriteLine(CursorX, CursorY, line);
  }
}

// An empty list gives true.
bool AllNonZero(std::initializer_list<double> values) {
  for (const double v : values) {
    if (v == 0.0) {
      return false;
    }
  }
  return true;
}
