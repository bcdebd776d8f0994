/*
 * Checks the table of 183 standard resistor values and its chart screen. The table has six values
 * below one ohm, then seven decades of E24 values from 1.0 to 9.1M, then 10M to 22M. The chart
 * texts are laid out column by column, 17 to a column, and each must read back as its table value.
 * The screen must draw all 183 texts in 11 columns in the accent colour, clear once, and ignore
 * every key but Q.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "calc/resistor/standard_value_chart.h"
#include "calc/resistor/standard_values.h"
#include "os/runtime.h"
#include "support/test_support.h"
#include "ui/screen_geometry.h"

namespace {

// The chart as it must read, column by column.
const std::vector<std::vector<std::string>> kColumns = {
    {"0.1", ".15", "0.2", "0.3", "0.5", ".75", "1.0", "1.1", "1.2", "1.3", "1.5", "1.6", "1.8", "2.0", "2.2", "2.4",
     "2.7"},
    {"3.0", "3.3", "3.6", "3.9", "4.3", "4.7", "5.1", "5.6", "6.2", "6.8", "7.5", "8.2", "9.1", "10", "11", "12", "13"},
    {"15", "16", "18", "20", "22", "24", "27", "30", "33", "36", "39", "43", "47", "51", "56", "62", "68"},
    {"75", "82", "91", "100", "110", "120", "130", "150", "160", "180", "200", "220", "240", "270", "300", "330",
     "360"},
    {"390", "430", "470", "510", "560", "620", "680", "750", "820", "910", "1.0K", "1.1K", "1.2K", "1.3K", "1.5K",
     "1.6K", "1.8K"},
    {"2.0K", "2.2K", "2.4K", "2.7K", "3.0K", "3.3K", "3.6K", "3.9K", "4.3K", "4.7K", "5.1K", "5.6K", "6.2K", "6.8K",
     "7.5K", "8.2K", "9.1K"},
    {"10K", "11K", "12K", "13K", "15K", "16K", "18K", "20K", "22K", "24K", "27K", "30K", "33K", "36K", "39K", "43K",
     "47K"},
    {"51K", "56K", "62K", "68K", "75K", "82K", "91K", "100K", "110K", "120K", "130K", "150K", "160K", "180K", "200K",
     "220K", "240K"},
    {"270K", "300K", "330K", "360K", "390K", "430K", "470K", "510K", "560K", "620K", "680K", "750K", "820K", "910K",
     "1.0M", "1.1M", "1.2M"},
    {"1.3M", "1.5M", "1.6M", "1.8M", "2.0M", "2.2M", "2.4M", "2.7M", "3.0M", "3.3M", "3.6M", "3.9M", "4.3M", "4.7M",
     "5.1M", "5.6M", "6.2M"},
    {"6.8M", "7.5M", "8.2M", "9.1M", "10M", "11M", "12M", "13M", "15M", "16M", "18M", "20M", "22M", "", "", "", ""},
};

// The ohms a chart text stands for.
double ChartOhms(const std::string& text) {
  // A trailing K or M sets the scale and is stripped before Val reads the number: "4.7K" gives 4.7
  // × 1e3 = 4700, and ".15" gives 0.15.
  double scale = 1.0;
  std::string number = text;
  if (!number.empty() && (number.back() == 'K' || number.back() == 'M')) {
    scale = number.back() == 'K' ? 1e3 : 1e6;
    number.pop_back();
  }
  return Val(number) * scale;
}

}  // namespace

TEST(StandardValueTableTest, SubOhmValuesThenE24PerDecadeUpTo22M) {
  const auto& table = StandardValueTable();
  // 183 = 6 values below one ohm + 24 × 7 E24 decades + 9 values from 10M to 22M.
  ASSERT_EQ(table.size(), 183u);
  EXPECT_TRUE(std::is_sorted(table.begin(), table.end()));
  // Sorted and with no equal neighbours, the table is strictly increasing.
  EXPECT_EQ(std::adjacent_find(table.begin(), table.end()), table.end());
  const std::vector<double> below_one = {0.1, 0.15, 0.2, 0.3, 0.5, 0.75};
  const std::vector<double> e24 = {1.0, 1.1, 1.2, 1.3, 1.5, 1.6, 1.8, 2.0, 2.2, 2.4, 2.7, 3.0,
                                   3.3, 3.6, 3.9, 4.3, 4.7, 5.1, 5.6, 6.2, 6.8, 7.5, 8.2, 9.1};
  for (std::size_t i = 0; i < below_one.size(); ++i) {
    EXPECT_EQ(table[i], below_one[i]);
  }
  double decade = 1.0;
  for (int d = 0; d < 7; ++d) {
    for (std::size_t k = 0; k < e24.size(); ++k) {
      // Value k of decade d sits at 6 + 24d + k. For example, d = 2 and k = 16 (4.7) gives index
      // 70, which must hold 470. The relative tolerance allows for decade being built by repeated
      // multiplication.
      EXPECT_NEAR(table[6 + 24 * static_cast<std::size_t>(d) + k], e24[k] * decade, e24[k] * decade * 1e-12);
    }
    decade *= 10.0;
  }
  const std::vector<double> top = {10e6, 11e6, 12e6, 13e6, 15e6, 16e6, 18e6, 20e6, 22e6};
  for (std::size_t k = 0; k < top.size(); ++k) {
    // Index 174 = 6 + 24 × 7, the first entry after the seven E24 decades; these top values must
    // match exactly.
    EXPECT_EQ(table[174 + k], top[k]);
  }
  // A value typed the usual way is found exactly.
  for (const char* typed : {"4.7", ".15", ".75", "1.1", "9.1", "33", "4700", "22000000"}) {
    // Val of the typed text must equal a table entry bit for bit, so an exact == lookup finds it.
    // "4700" must match 4.7 × 1000 at index 94.
    EXPECT_NE(std::find(table.begin(), table.end(), Val(typed)), table.end()) << typed;
  }
}

TEST(StandardValueChartTest, TextsMatchTheTableColumnByColumn) {
  const auto& texts = StandardValueChartTexts();
  for (std::size_t column = 0; column < kColumns.size(); ++column) {
    for (std::size_t row = 0; row < 17; ++row) {
      // Text index = column × 17 + row. The eleventh column holds 13 values and 4 empty texts, so
      // 10 × 17 + 13 = 183 real values.
      EXPECT_EQ(texts[column * 17 + row], kColumns[column][row]) << column << " " << row;
    }
  }
  const auto& table = StandardValueTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_NEAR(ChartOhms(texts[i]), table[i], table[i] * 1e-12) << texts[i];
  }
}

TEST(StandardValueChartTest, ScreenShowsElevenColumnsAndLeavesOnlyWithQ) {
  // The keys x, space, Enter and 5 are ignored and Q leaves. A single "clear" shows that none of
  // the ignored keys redrew the screen.
  StartScriptedDevice("x {enter}5Q");
  StandardValueChart();
  const std::vector<std::string>& log = CollectedLog();
  EXPECT_EQ(std::count(log.begin(), log.end(), "clear"), 1);
  std::map<std::string, std::pair<int, int>> at;
  std::set<int> column_xs;
  int values = 0;
  for (const std::string& line : CollectedTexts()) {
    const std::vector<std::string> f = SplitTabs(line);
    // A text line's fields are x, y, colour and text; with fewer than four fields the text counts
    // as empty.
    const std::string text = f.size() > 3 ? f[3] : "";
    const int x = std::stoi(f[0]);
    const int y = std::stoi(f[1]);
    const auto& chart = StandardValueChartTexts();
    // Only texts that appear in the chart's own list are counted, which leaves the title and any
    // prompt out.
    if (!text.empty() && std::find(chart.begin(), chart.end(), text) != chart.end()) {
      EXPECT_EQ(std::stoi(f[2]), AccentColor()) << text;
      at[text] = {x, y};
      column_xs.insert(x);
      ++values;
    }
  }
  EXPECT_EQ(values, 183);
  EXPECT_EQ(column_xs.size(), 11u);
  // The first column starts at ScaleX(0.07), and each later column is ScaleX(0.083) further right,
  // so column 10 (6.8M) sits at ScaleX(0.07) + 10 steps.
  EXPECT_EQ(at["0.1"].first, ScaleX(0.07));
  EXPECT_EQ(at["0.1"].second, ScaleY(0.12));
  EXPECT_EQ(at["3.0"].second, ScaleY(0.12));
  EXPECT_EQ(at["6.8M"].first, ScaleX(0.07) + 10 * ScaleX(0.083));
  EXPECT_GT(at["22M"].second, at["20M"].second);
  // "2.7" and "13" are both row 16, the last row, of their columns, and it must stay above
  // ScaleY(0.9).
  EXPECT_EQ(at["2.7"].second, at["13"].second);
  EXPECT_GT(at["2.7"].second, at["0.1"].second);
  EXPECT_LT(at["2.7"].second, ScaleY(0.9));
  const std::vector<std::string> texts = CollectedTexts();
  // The title must be drawn exactly once, in colour 15, at ScaleX(0.16), ScaleY(0.03).
  EXPECT_EQ(std::count(texts.begin(), texts.end(),
                       std::to_string(ScaleX(0.16)) + "\t" + std::to_string(ScaleY(0.03)) +
                           "\t15\tSTANDARD VALUES FOR 5% TOLERANCE CARBON FILM RESISTORS"),
            1);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(StandardValueChartTest, WaitsThroughEveryOtherKey) {
  StartScriptedDevice(" 1{enter}{escape}");
  // With no Q among the keys, the screen is still waiting when the script runs out, which shows up
  // as KeysExhausted.
  EXPECT_THROW(StandardValueChart(), KeysExhausted);
  const std::vector<std::string>& log = CollectedLog();
  EXPECT_EQ(std::count(log.begin(), log.end(), "clear"), 1);
}
