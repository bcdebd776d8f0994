// The chart of the standard resistances the program knows, in 11 columns of
// 17 entries.
#pragma once

#include <array>
#include <string>

constexpr int kChartColumns = 11;
constexpr int kChartRows = 17;

// The chart's texts column by column: the 183 standard values in ascending
// order as "0.1", ".15" ... "1.0K" ... "22M", then empty texts to fill the
// last column.
const std::array<std::string, kChartColumns * kChartRows>& StandardValueChartTexts();

// Shows the chart until the user presses Q; every other key is ignored.
void StandardValueChart();
