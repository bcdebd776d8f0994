#include "calc/resistor/standard_values.h"

#include <string>

namespace {

// The E24 series in tenths: 1.0, 1.1, 1.2 ... 9.1.
constexpr int kE24Tenths[] = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                              33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
// The first nine E24 values of the decade above 9.1M (10M to 22M).
constexpr int kTopDecadeCount = 9;

// The text of an E24 value given in tenths within a decade of a unit: the
// first decade of each unit with one decimal ("4.7", "4.7K"), the second as a
// whole number ("47", "47K"), the third with a zero added ("470", "470K").
std::string DecadeText(int tenths, int decade_in_unit, const std::string& unit) {
  const std::string whole = std::to_string(tenths / 10);
  const std::string decimal = std::to_string(tenths % 10);
  switch (decade_in_unit) {
    case 0:
      return whole + "." + decimal + unit;
    case 1:
      return std::to_string(tenths) + unit;
    default:
      return std::to_string(tenths) + "0" + unit;
  }
}

std::array<StandardValue, kStandardValueCount> BuildStandardValues() {
  std::array<StandardValue, kStandardValueCount> values{};
  std::size_t next = 0;
  const StandardValue below_one_ohm[] = {{0.1, "0.1"}, {0.15, ".15"}, {0.2, "0.2"},
                                         {0.3, "0.3"}, {0.5, "0.5"},  {0.75, ".75"}};
  for (const StandardValue& value : below_one_ohm) {
    values[next++] = value;
  }
  const char* const units[] = {"", "K", "M"};
  // Decade d holds the values from 10^d to 9.1 * 10^d ohms; d = 7 is the
  // partial decade up to 22M.
  for (int decade = 0; decade <= 7; ++decade) {
    const int count = decade == 7 ? kTopDecadeCount : static_cast<int>(std::size(kE24Tenths));
    const int unit_index = decade < 3 ? 0 : (decade < 6 ? 1 : 2);
    const int decade_in_unit = decade - 3 * unit_index;
    for (int i = 0; i < count; ++i) {
      const int tenths = kE24Tenths[i];
      double ohms = 0.0;
      if (decade == 0) {
        ohms = tenths / 10.0;
      } else {
        double scale = 1.0;
        for (int k = 1; k < decade; ++k) {
          scale *= 10.0;
        }
        ohms = tenths * scale;
      }
      values[next++] = {ohms, DecadeText(tenths, decade_in_unit, units[unit_index])};
    }
  }
  return values;
}

}  // namespace

const std::array<StandardValue, kStandardValueCount>& StandardValues() {
  static const std::array<StandardValue, kStandardValueCount> values = BuildStandardValues();
  return values;
}

const std::array<double, kStandardValueCount>& StandardValueTable() {
  static const std::array<double, kStandardValueCount> table = [] {
    std::array<double, kStandardValueCount> ohms{};
    for (std::size_t i = 0; i < ohms.size(); ++i) {
      ohms[i] = StandardValues()[i].ohms;
    }
    return ohms;
  }();
  return table;
}
