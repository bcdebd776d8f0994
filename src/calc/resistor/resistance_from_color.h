// Resistance from colour bands: the user types the colour numbers of the
// five bands of a resistor and gets its resistance, tolerance and failure
// rate. Also the colour-number code itself and the banded-resistor figure.
#pragma once

#include <string>

// The colour numbers of the resistor colour code, as the legend on the
// screen lists them. Any number outside 0 to 12 is bad in every band.
enum ColorNumber {
  kColorBlack = 0,
  kColorBrown = 1,
  kColorRed = 2,
  kColorOrange = 3,
  kColorYellow = 4,
  kColorGreen = 5,
  kColorBlue = 6,
  kColorViolet = 7,
  kColorGray = 8,
  kColorWhite = 9,
  kColorGold = 10,
  kColorSilver = 11,
  kColorNone = 12,
};

// The result of decoding five colour numbers. When valid is false the bands
// are "BAD DATA" and nothing else is meaningful. The resistance is shown
// followed by suffix ("", "K" or "M"); show_failure_rate is false when the
// fifth band is None.
struct ColorBandReading {
  bool valid = false;
  double resistance = 0.0;
  std::string suffix;
  std::string tolerance;
  std::string failure_rate;
  bool show_failure_rate = false;
};

// Decodes the five bands: digits in bands 1 and 2 (0 to 9), the multiplier
// in band 3 (0 to 8, Gold, Silver), the tolerance in band 4 (Brown to Yellow,
// Gold, Silver, None) and the failure rate in band 5 (Brown to Yellow, None).
ColorBandReading DecodeColorBands(int band1, int band2, int band3, int band4, int band5);

// The text of the resistance line: "RESISTANCE = " with the value at up to
// two decimals and the suffix.
std::string ResistanceLineText(const ColorBandReading& reading);

// The fixed banded-resistor figure with its upper-left corner at (x, y): the
// body, two thick leads and five thick bands (green, yellow, red, dark grey,
// yellow in colour mode, all white in monochrome). Leaves the thick line
// style in force and (x, y) at the last band.
void DrawBandedResistor(int& x, int& y, char display_mode);

// The end of a pass of the colour-code screens: "Press "Q" to quit or space
// bar..." at (0.53, 0.90) in the colour in force, then waits for Q or space
// and returns it.
char ColorScreenPrompt();

// Runs the screen until the user leaves with Q.
void ResistanceFromColorScreen();
