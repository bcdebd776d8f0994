// Colour bands from resistance: the user types a resistance, a tolerance and
// a failure rate; the screen checks the resistance against the standard
// values, offers the two neighbouring standard values when it is not one of
// them, and names the colours of the five bands.
#pragma once

#include <array>
#include <cstddef>
#include <string>

// The colour name of a digit character ("0" Black ... "9" White); any other
// character gives the empty name.
std::string DigitColorName(char ch);

// The multiplier colour of a whole-number value text of the given length:
// 1 or 2 Black, 3 Brown, 4 Red ... 9 Violet; any other length gives the
// empty name.
std::string MultiplierColorName(std::size_t length);

// Whether a typed value is refused and asked again: a value below 10 typed
// with fewer than three characters (so 4.7, .15 and 1.0 pass, 5 and .5 and an
// empty answer do not).
bool ValueAnswerRefused(const std::string& value_text);

// How a typed resistance stands against the standard values.
enum class StandardStatus {
  kZero,         // 0: not checked
  kStandard,     // equal to an entry of the table
  kAboveTable,   // above 22M: accepted as it is
  kNotStandard,  // between entries, or below the first
};

// The outcome of the check. For kNotStandard, upper_ohms is the first entry
// above the value and lower_ohms the entry before it; has_lower is false when
// the value is below the first entry, which has no entry before it.
struct StandardCheck {
  StandardStatus status = StandardStatus::kZero;
  bool has_lower = false;
  double lower_ohms = 0.0;
  double upper_ohms = 0.0;
};

StandardCheck CheckStandardValue(double ohms);

// The question asked for a value that is not standard: "NOT STANDARD, use
// <lower> or <upper> or re-enter value =", each neighbour at up to two
// decimals; below the first entry only that entry is offered.
std::string NotStandardQuestion(const StandardCheck& check);

// The value text rewritten into the form the band rules read: whole numbers
// from 10 up without leading zeros or a point ("047.0" -> "47"), values from
// 1 to 10 as digit, point, digits ("4" -> "4.0", "04.7" -> "4.7"), values
// from 0.1 to 1 as point and at least two digits ("0.1" -> ".10"). Returns
// the empty text for a value below 0.1 and for text that is not a number.
std::string BandValueText(const std::string& value_text);

// The five band names, or valid = false for "BAD DATA": a failure rate other
// than "1", ".1", ".01", ".001", a tolerance other than "1", "2", "3", "4",
// "5", "10", "20", or a value below 0.1 (0 and malformed text included).
struct ColorCodeBands {
  bool valid = false;
  std::array<std::string, 5> names{};
};

ColorCodeBands EncodeColorBands(const std::string& value_text, const std::string& tolerance_text,
                                const std::string& failure_rate_text);

// Runs the screen until the user leaves with Q.
void ColorCodeFromResistanceScreen();
