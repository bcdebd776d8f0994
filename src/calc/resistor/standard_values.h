// The standard resistances the resistor tools know: 183 values from 0.1 ohm
// to 22 megohms, each with the short text the chart shows it as. The numbers
// and the texts come from the one list built here, so they cannot drift apart.
#pragma once

#include <array>
#include <string>

constexpr int kStandardValueCount = 183;

// One standard resistance: its value in ohms and its chart text ("0.1",
// ".15", "4.7", "470", "1.0K", "22M" ...).
struct StandardValue {
  double ohms = 0.0;
  std::string text;
};

// The 183 standard values in ascending order: six values below one ohm
// (0.1, 0.15, 0.2, 0.3, 0.5, 0.75), the E24 series in each decade from 1 ohm
// to 9.1 megohms, then 10M to 22M. Built on the first call.
const std::array<StandardValue, kStandardValueCount>& StandardValues();

// The values of StandardValues alone, in the same order.
const std::array<double, kStandardValueCount>& StandardValueTable();
