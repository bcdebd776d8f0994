/*
 * Builds the question, beep and result pieces that a calculator pass is laid out from, all on the
 * shared text cursor. Each question sets CursorX to its column, writes at the current CursorY and
 * leaves the cursor where the next piece starts, so a screen is built by calling these in order.
 * Answers come back through Val. Results pass through ResultText, which turns non-finite values
 * into 0 and cuts long texts before anything is drawn.
 */
#include "ui/calculator_screen.h"

#include <cmath>

#include "os/runtime.h"
#include "platform/graph.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

double AskValue(const std::string& question, double x_fraction, std::string& answer_text) {
  CursorX = ScaleX(x_fraction);
  WriteText(CursorX, CursorY, question);
  ReadNumberField(CursorX, CursorY, answer_text);
  WriteLine(CursorX, CursorY, "");
  return Val(answer_text);
}

// Delegates to the three-argument overload with a throwaway buffer, so both forms move the cursor
// in the same way.
double AskValue(const std::string& question, double x_fraction) {
  std::string answer_text;
  return AskValue(question, x_fraction, answer_text);
}

double AskValueWhiteEcho(const std::string& question, double x_fraction) {
  // The colour changes three times: accent for the question, White before the field so that only
  // the echo is white, and accent again after Val so that the caller's next text is not left in
  // White.
  SetColor(AccentColor());
  CursorX = ScaleX(x_fraction);
  WriteText(CursorX, CursorY, question);
  SetColor(White);
  std::string answer_text;
  ReadNumberField(CursorX, CursorY, answer_text);
  WriteLine(CursorX, CursorY, "");
  const double value = Val(answer_text);
  SetColor(AccentColor());
  return value;
}

double AskValueStayOnLine(const std::string& question, double x_fraction) {
  std::string answer_text;
  CursorX = ScaleX(x_fraction);
  WriteText(CursorX, CursorY, question);
  // With no WriteLine here, the next question can follow on the same row, starting at the echo's
  // end.
  ReadNumberField(CursorX, CursorY, answer_text);
  return Val(answer_text);
}

void ErrorBeep() {
  Sound(500);
  Delay(300);
  NoSound();
}

bool AllFinite(std::initializer_list<double> values) {
  // An initializer_list's elements sit in one array, so a span over begin() and size() views them
  // in place for the span overload.
  return AllFinite(std::span<const double>(values.begin(), values.size()));
}

bool AllFinite(std::span<const double> values) {
  for (const double v : values) {
    if (!std::isfinite(v)) {
      return false;
    }
  }
  return true;
}

std::string ResultText(const std::string& label, double value, int n, std::size_t max_length) {
  // With 0, Str(0, 9) has only zeros after the point, so ResultDecimals walks back to the point
  // and gives 0 decimals: the line reads label + "0".
  if (!std::isfinite(value)) {
    value = 0.0;
  }
  std::string text = label + Str(value, ResultDecimals(value, n));
  // Only the tail is cut, so the label and the leading digits survive.
  if (text.size() > max_length) {
    text.resize(max_length);
  }
  return text;
}

void ResultLine(const std::string& label, double value, int n, double x_fraction, std::size_t max_length) {
  CursorX = ScaleX(x_fraction);
  WriteLine(CursorX, CursorY, ResultText(label, value, n, max_length));
}

char QuitOrRepeatPrompt(double x_fraction, double y_fraction) {
  SetColor(White);
  CursorX = ScaleX(x_fraction);
  CursorY = ScaleY(y_fraction);
  WriteLine(CursorX, CursorY, "Press \"Q\" to quit or space bar...");
  // ReadMenuKey upper-cases, so a lower-case q also returns 'Q'; every other accepted key is read
  // and ignored.
  for (;;) {
    const char key = ReadMenuKey();
    if (key == 'Q' || key == ' ') {
      return key;
    }
  }
}
