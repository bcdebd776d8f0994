/*
 * Decodes five typed colour numbers into a resistance, a tolerance and a failure rate, and runs
 * the screen that asks for them. Each ColorPass draws the fixed banded-resistor figure and the
 * colour-number legend, then reads five answers and hands them to DecodeColorBands. It writes
 * either BAD DATA or the result lines, and ColorScreenPrompt then waits for Q or space.
 * ResistanceFromColorScreen repeats passes until Q. Every block of text sets the CursorX and
 * CursorY globals before it writes.
 */
#include "calc/resistor/resistance_from_color.h"

#include "os/runtime.h"
#include "platform/graph.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

namespace {

// One pass of the screen; returns the key that ended it (Q or space).
char ColorPass() {
  BodyTextStyle();
  ClearDevice();
  DrawFrameTopTwoBottom();
  int figure_x = ScaleX(0.15);
  int figure_y = ScaleY(0.67);
  DrawBandedResistor(figure_x, figure_y, DisplayMode);

  SetColor(White);
  CursorX = ScaleX(0.05);
  CursorY = ScaleY(0.39);
  // The spacing of this number row lines each number up with its colour name in the text below, so
  // changing either string means respacing the other.
  WriteLine(CursorX, CursorY, "0     1    2    3      4      5    6     7     8    9    10   11    12  ");
  CursorX = ScaleX(0.03);
  WriteText(CursorX, CursorY, "Black Brown Red Orange Yellow Green Blue Violet Gray White Gold Silver None");
  CursorX = ScaleX(0.38);
  CursorY = ScaleY(0.03);
  WriteLine(CursorX, CursorY, "ANSWER ALL QUESTIONS");
  WriteLine(CursorX, CursorY, "");
  SetColor(AccentColor());

  const char* const questions[5] = {
      "Color number for first band =", "Color number for second band =", "Color number for third band =",
      "Color number for fourth band =", "Color number for fifth band ="};
  int bands[5] = {0, 0, 0, 0, 0};
  // All five bands are asked even when an earlier answer is already out of range. DecodeColorBands
  // checks them together afterwards.
  for (int i = 0; i < 5; ++i) {
    std::string answer;
    AskValue(questions[i], 0.06, answer);
    bands[i] = ValInteger(answer);
  }

  const ColorBandReading reading = DecodeColorBands(bands[0], bands[1], bands[2], bands[3], bands[4]);
  // A bad reading skips every result line but still ends with the same prompt, so space starts a
  // fresh attempt.
  if (!reading.valid) {
    ErrorBeep();
    SetColor(White);
    CursorX = ScaleX(0.68);
    CursorY = ScaleY(0.65);
    WriteText(CursorX, CursorY, "BAD DATA");
    return ColorScreenPrompt();
  }
  CursorX = ScaleX(0.53);
  CursorY = ScaleY(0.60);
  SetColor(AccentColor());
  WriteLine(CursorX, CursorY, ResistanceLineText(reading));
  CursorX = ScaleX(0.53);
  WriteLine(CursorX, CursorY, "TOLERANCE = " + reading.tolerance);
  if (reading.show_failure_rate) {
    CursorX = ScaleX(0.53);
    WriteLine(CursorX, CursorY, "FAILURE RATE/1000 hrs = " + reading.failure_rate);
  }
  return ColorScreenPrompt();
}

}  // namespace

ColorBandReading DecodeColorBands(int band1, int band2, int band3, int band4, int band5) {
  ColorBandReading reading;
  const auto digit_ok = [](int band) { return band >= 0 && band <= 9; };
  // White (9) is excluded, so band 3 accepts 0 to 8, Gold and Silver, and Silver is the only value
  // that reaches the default case.
  const bool multiplier_ok = band3 >= 0 && band3 <= 11 && band3 != kColorWhite;
  // Band 4 passes only for 1 to 4 and 10 to 12, exactly the indices with non-empty texts in the
  // tolerance table below. This keeps that lookup inside the array.
  const bool tolerance_ok =
      (band4 >= kColorBrown && band4 <= kColorYellow) || (band4 >= kColorGold && band4 <= kColorNone);
  const bool failure_ok = (band5 >= kColorBrown && band5 <= kColorYellow) || band5 == kColorNone;
  if (!digit_ok(band1) || !digit_ok(band2) || !multiplier_ok || !tolerance_ok || !failure_ok) {
    return reading;
  }
  reading.valid = true;
  // The two digits give 0 to 99, and each case scales them into ohms, K or M with a matching
  // suffix. For example, 4, 7, Red gives 47 / 10 = 4.7 with "K", and 4, 7, Gray gives 4700 with
  // "M".
  const int value = 10 * band1 + band2;
  switch (band3) {
    case kColorBlack:
      reading.resistance = value;
      break;
    case kColorBrown:
      reading.resistance = value * 10;
      break;
    case kColorRed:
      reading.resistance = value / 10.0;
      reading.suffix = "K";
      break;
    case kColorOrange:
      reading.resistance = value;
      reading.suffix = "K";
      break;
    case kColorYellow:
      reading.resistance = value * 10;
      reading.suffix = "K";
      break;
    case kColorGreen:
      reading.resistance = value / 10.0;
      reading.suffix = "M";
      break;
    case kColorBlue:
      reading.resistance = value;
      reading.suffix = "M";
      break;
    case kColorViolet:
      reading.resistance = value * 10;
      reading.suffix = "M";
      break;
    case kColorGray:
      reading.resistance = value * 100;
      reading.suffix = "M";
      break;
    // Gold divides by ten and Silver by a hundred, with no suffix: 4, 7, Gold gives 4.7 ohms and
    // 4, 7, Silver gives 0.47.
    case kColorGold:
      reading.resistance = value * 0.1;
      break;
    default:
      reading.resistance = value * 0.01;
      break;
  }
  const char* const tolerances[13] = {"", "-/+ 1%", "+/- 2%", "+/- 3%", "+/- 4%",  "",       "",
                                      "", "",       "",       "+/- 5%", "+/- 10%", "+/- 20%"};
  reading.tolerance = tolerances[band4];
  const char* const failure_rates[5] = {"", "1%", "0.1%", "0.01%", "0.001%"};
  reading.show_failure_rate = band5 != kColorNone;
  if (reading.show_failure_rate) {
    // Band 5 is 1 to 4 here, because None was excluded just above, so it picks one of the four
    // non-empty rates.
    reading.failure_rate = failure_rates[band5];
  }
  return reading;
}

// Any key other than Q or space is ignored. The line is written in the colour already in force.
char ColorScreenPrompt() {
  CursorX = ScaleX(0.53);
  CursorY = ScaleY(0.90);
  WriteLine(CursorX, CursorY, "Press \"Q\" to quit or space bar...");
  for (;;) {
    const char key = ReadMenuKey();
    if (key == 'Q' || key == ' ') {
      return key;
    }
  }
}

std::string ResistanceLineText(const ColorBandReading& reading) {
  // The number of decimals comes from ResultDecimals for this value, and the suffix is appended
  // with no space.
  return "RESISTANCE = " + Str(reading.resistance, ResultDecimals(reading.resistance, 3)) + reading.suffix;
}

void DrawBandedResistor(int& x, int& y, char display_mode) {
  MoveTo(x, y);
  SetLineStyle(SolidLn, 0, NormWidth);
  SetColor(White);
  // The body is drawn 0.2 wide and 0.1 tall in the normal width, before the thick style is set for
  // the leads and bands.
  Rectangle(x, y, x + ScaleX(0.2), y + ScaleY(0.1));
  SetLineStyle(SolidLn, 0, ThickWidth);
  // y moves to the vertical middle of the body, and the two leads run 0.07 outward from its left
  // and right edges.
  y = y + ScaleY(0.05);
  Line(x, y, x - ScaleX(0.07), y);
  x = x + ScaleX(0.2);
  Line(x, y, x + ScaleX(0.07), y);
  // x ends 0.02 right of the body's left edge and y ends 0.006 below its top, so the 0.09-tall
  // bands fit inside the body. The bands sit 0.02, 0.045, 0.07, 0.095 and 0.12 from the left edge.
  x = x - ScaleX(0.18);
  y = y - ScaleY(0.044);
  const int colors[5] = {2, 14, 4, 8, 14};
  for (int band = 0; band < 5; ++band) {
    if (band > 0) {
      x = x + ScaleX(0.025);
    }
    // Only display mode '2' uses the per-band colour numbers; any other mode draws every band in
    // 15.
    SetColor(display_mode == '2' ? colors[band] : 15);
    Rectangle(x, y, x + ScaleX(0.005), y + ScaleY(0.09));
  }
}

void ResistanceFromColorScreen() {
  while (ColorPass() != 'Q') {
  }
}
