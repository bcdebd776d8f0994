/*
 * Turns a typed resistance, tolerance and failure rate into the names of five colour bands. Each
 * pass draws the resistor and asks for the value, refusing short values below 10 up to three
 * times. It checks the number against the standard table and asks once more when it is not
 * standard. It then asks for the tolerance and failure rate and hands the three texts to
 * EncodeColorBands. That function checks the failure rate, then the tolerance, and then reduces
 * the value with BandValueText to two digit bands and a multiplier. The screen prints the bands or
 * BAD DATA and repeats until Q.
 */
#include "calc/resistor/color_code_from_resistance.h"

#include "calc/resistor/resistance_from_color.h"
#include "calc/resistor/standard_values.h"
#include "os/runtime.h"
#include "platform/graph.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

namespace {

// A third refused value ends the pass with BAD DATA.
constexpr int kMaxRefusals = 3;

// The character at a position counted from 1, or 0 beyond the text.
char CharacterAt(const std::string& text, std::size_t position) {
  // The '\0' returned past the end gives an empty name in DigitColorName.
  return position >= 1 && position <= text.size() ? text[position - 1] : '\0';
}

std::string NeighbourText(double ohms) {
  return Str(ohms, ResultDecimals(ohms, 3));
}

// Digits with at most one point and at least one digit.
bool IsNumberText(const std::string& text) {
  // The empty text fails for lack of a digit and "1.2.3" for its second point; signs and exponents
  // are rejected as other characters.
  int points = 0;
  int digits = 0;
  for (const char ch : text) {
    if (ch == '.') {
      ++points;
    } else if (ch >= '0' && ch <= '9') {
      ++digits;
    } else {
      return false;
    }
  }
  return points <= 1 && digits >= 1;
}

// Writes "BAD DATA" after the beep and waits at the end of the pass.
char BadData() {
  // The pass ends with the key read by ColorScreenPrompt, exactly as a successful pass does.
  ErrorBeep();
  SetColor(White);
  CursorX = ScaleX(0.68);
  CursorY = ScaleY(0.65);
  WriteText(CursorX, CursorY, "BAD DATA");
  return ColorScreenPrompt();
}

// One pass of the screen; returns the key that ended it (Q or space).
char ColorCodePass() {
  BodyTextStyle();
  ClearDevice();
  DrawFrameTopTwoBottom();
  int figure_x = ScaleX(0.15);
  int figure_y = ScaleY(0.67);
  // Local pen variables keep the drawing from moving the text cursor.
  DrawBandedResistor(figure_x, figure_y, DisplayMode);
  SetColor(White);
  CursorX = ScaleX(0.27);
  CursorY = ScaleY(0.03);
  WriteLine(CursorX, CursorY, "COLOR CODE FOR RESISTANCE (.10 to 22M)");
  WriteLine(CursorX, CursorY, "");
  SetColor(AccentColor());

  std::string value_text;
  double ohms = 0.0;
  int refusals = 0;
  for (;;) {
    // The typed text is kept in value_text, because both the refusal test and the bands read the
    // text rather than the number.
    ohms = AskValue("Resistance value (no less than 2 numbers(ex. 1.0)) =", 0.06, value_text);
    if (!ValueAnswerRefused(value_text)) {
      break;
    }
    ++refusals;
    // The counter is not reset between questions, so three refused answers in a row end the pass.
    if (refusals == kMaxRefusals) {
      return BadData();
    }
  }

  const StandardCheck check = CheckStandardValue(ohms);
  // The reply overwrites value_text, which alone feeds the bands, and it is not checked against
  // the table again; for standard, zero or above-table values no question is asked.
  if (check.status == StandardStatus::kNotStandard) {
    AskValue(NotStandardQuestion(check), 0.06, value_text);
  }

  std::string tolerance_text;
  std::string failure_rate_text;
  AskValue("% Tolerance -/+ (1,2,3,4,5,10,20 =", 0.06, tolerance_text);
  AskValue("% Failure rate per 1000 (1,.1,.01,.001)", 0.06, failure_rate_text);

  const ColorCodeBands bands = EncodeColorBands(value_text, tolerance_text, failure_rate_text);
  if (!bands.valid) {
    return BadData();
  }
  CursorX = ScaleX(0.53);
  CursorY = ScaleY(0.60);
  SetColor(AccentColor());
  const char* const labels[5] = {"First band = ", "Second band = ", "Third band = ", "Fourth band = ", "Fifth band = "};
  for (std::size_t i = 0; i < bands.names.size(); ++i) {
    CursorX = ScaleX(0.53);
    // The column is set again before each line so that every band starts at the same x.
    WriteLine(CursorX, CursorY, labels[i] + bands.names[i]);
  }
  return ColorScreenPrompt();
}

}  // namespace

std::string DigitColorName(char ch) {
  const char* const names[10] = {"Black", "Brown", "Red",    "Orange", "Yellow",
                                 "Green", "Blue",  "Violet", "Gray",   "White"};
  // ch - '0' maps '0'..'9' onto indices 0..9.
  return ch >= '0' && ch <= '9' ? names[ch - '0'] : "";
}

std::string MultiplierColorName(std::size_t length) {
  if (length == 1) {
    return "Black";
  }
  if (length >= 2 && length <= 9) {
    // The colour is that of the digit length - 2, the number of zeros after the two digit bands:
    // "470" has length 3 and gives Brown, that is 47 followed by one zero.
    return DigitColorName(static_cast<char>('0' + (length - 2)));
  }
  return "";
}

bool ValueAnswerRefused(const std::string& value_text) {
  // "5" is refused, being one character below 10, while "4.7" has three characters and "10" is not
  // below 10, so both pass.
  return Val(value_text) < 10.0 && value_text.size() < 3;
}

StandardCheck CheckStandardValue(double ohms) {
  StandardCheck check;
  // A zero stays kZero, so the screen asks no further question.
  if (ohms == 0.0) {
    return check;
  }
  const std::array<double, kStandardValueCount>& table = StandardValueTable();
  // The typed value must equal an entry exactly to count as standard.
  for (const double entry : table) {
    if (entry == ohms) {
      check.status = StandardStatus::kStandard;
      return check;
    }
  }
  // Past this point the value is below the last entry, so the scan below stops at or before it and
  // never runs off the table.
  if (ohms > table.back()) {
    check.status = StandardStatus::kAboveTable;
    return check;
  }
  check.status = StandardStatus::kNotStandard;
  std::size_t i = 0;
  while (table[i] <= ohms) {
    ++i;
  }
  check.upper_ohms = table[i];
  // i is 0 only when the first entry is already above the value.
  check.has_lower = i > 0;
  if (check.has_lower) {
    check.lower_ohms = table[i - 1];
  }
  return check;
}

std::string NotStandardQuestion(const StandardCheck& check) {
  std::string question = "NOT STANDARD, use ";
  if (check.has_lower) {
    question += NeighbourText(check.lower_ohms) + " or ";
  }
  return question + NeighbourText(check.upper_ohms) + " or re-enter value =";
}

std::string BandValueText(const std::string& value_text) {
  if (!IsNumberText(value_text)) {
    return "";
  }
  // Without a point, npos makes substr take the whole text and the fraction stays empty.
  const std::size_t point = value_text.find('.');
  std::string whole = value_text.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : value_text.substr(point + 1);
  const std::size_t first_significant = whole.find_first_not_of('0');
  // Stripping the leading zeros turns "047" into "47" and an all-zero whole part into the empty
  // text.
  whole = first_significant == std::string::npos ? "" : whole.substr(first_significant);
  if (whole.size() >= 2) {
    // Two or more whole digits drop the fraction: "47.5" becomes "47".
    return whole;
  }
  if (whole.size() == 1) {
    // "4" becomes "4.0" and "4.75" stays "4.75".
    return whole + "." + (fraction.empty() ? "0" : fraction);
  }
  // With no whole digits, ".05" and "0" fall below 0.1 and give the empty text.
  if (fraction.empty() || fraction[0] == '0') {
    return "";
  }
  // ".5" becomes ".50" so that a second digit always exists; ".15" stays as it is.
  return "." + fraction + (fraction.size() < 2 ? "0" : "");
}

ColorCodeBands EncodeColorBands(const std::string& value_text, const std::string& tolerance_text,
                                const std::string& failure_rate_text) {
  ColorCodeBands bands;
  const char* const failure_rates[4] = {"1", ".1", ".01", ".001"};
  const char* const failure_bands[4] = {"Brown", "Red", "Orange", "Yellow"};
  for (std::size_t i = 0; i < 4; ++i) {
    // The texts must match exactly, so "0.1" does not match ".1".
    if (failure_rate_text == failure_rates[i]) {
      bands.names[4] = failure_bands[i];
    }
  }
  // Failure rate, tolerance and value are checked in that order, and the first to fail returns
  // with valid still false.
  if (bands.names[4].empty()) {
    return bands;
  }
  const char* const tolerances[7] = {"1", "2", "3", "4", "5", "10", "20"};
  const char* const tolerance_bands[7] = {"Brown", "Red", "Orange", "Yellow", "Gold", "Silver", "No Color"};
  for (std::size_t i = 0; i < 7; ++i) {
    if (tolerance_text == tolerances[i]) {
      bands.names[3] = tolerance_bands[i];
    }
  }
  if (bands.names[3].empty()) {
    return bands;
  }
  // The range of the value is read from the rewritten text, so that the
  // digits the bands take and the multiplier always agree.
  const std::string text = BandValueText(value_text);
  if (text.empty()) {
    return bands;
  }
  // ".47" gives Yellow, Violet and Silver, that is 47 times 0.01.
  if (text[0] == '.') {
    bands.names[0] = DigitColorName(CharacterAt(text, 2));
    bands.names[1] = DigitColorName(CharacterAt(text, 3));
    bands.names[2] = "Silver";
  } else if (CharacterAt(text, 2) == '.') {
    bands.names[0] = DigitColorName(CharacterAt(text, 1));
    bands.names[1] = DigitColorName(CharacterAt(text, 3));
    bands.names[2] = "Gold";
  } else {
    bands.names[0] = DigitColorName(CharacterAt(text, 1));
    bands.names[1] = DigitColorName(CharacterAt(text, 2));
    // Only the first two digits become bands: "4750" gives Yellow, Violet and Red, which reads as
    // 4700.
    bands.names[2] = MultiplierColorName(text.size());
  }
  bands.valid = true;
  return bands;
}

void ColorCodeFromResistanceScreen() {
  StandardValueTable();
  // Each pass runs to its prompt, and only Q ends the screen.
  while (ColorCodePass() != 'Q') {
  }
}
