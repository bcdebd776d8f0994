/*
 * Shows the standard-value chart. Its texts are copied once from StandardValues into a fixed grid,
 * and StandardValueChart writes that grid column by column, then waits for Q.
 */
#include "calc/resistor/standard_value_chart.h"

#include "calc/resistor/standard_values.h"
#include "platform/graph.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

const std::array<std::string, kChartColumns * kChartRows>& StandardValueChartTexts() {
  // The grid is built on the first call only. The 183 values fill the first 183 of 187 slots, and
  // the last four stay empty, so the last column ends short.
  static const std::array<std::string, kChartColumns* kChartRows> texts = [] {
    std::array<std::string, kChartColumns * kChartRows> chart{};
    for (std::size_t i = 0; i < StandardValues().size(); ++i) {
      chart[i] = StandardValues()[i].text;
    }
    return chart;
  }();
  return texts;
}

void StandardValueChart() {
  const std::array<std::string, kChartColumns* kChartRows>& texts = StandardValueChartTexts();
  BodyTextStyle();
  ClearDevice();
  DrawTripleBorder();
  SetColor(White);
  CursorX = ScaleX(0.16);
  CursorY = ScaleY(0.03);
  WriteLine(CursorX, CursorY, "STANDARD VALUES FOR 5% TOLERANCE CARBON FILM RESISTORS");
  CursorY = ScaleY(0.12);
  SetColor(AccentColor());
  int column_x = ScaleX(0.07);
  // The texts are column-major: column c, row r is entry c * 17 + r. After each column, y returns
  // to 0.12 and x moves 0.083 right.
  for (int column = 0; column < kChartColumns; ++column) {
    for (int row = 0; row < kChartRows; ++row) {
      CursorX = column_x;
      WriteLine(CursorX, CursorY, texts[static_cast<std::size_t>(column * kChartRows + row)]);
    }
    column_x = column_x + ScaleX(0.083);
    CursorY = ScaleY(0.12);
  }
  CursorX = ScaleX(0.4);
  CursorY = ScaleY(0.9);
  WriteLine(CursorX, CursorY, "Press \"Q\" to quit ");
  while (ReadMenuKey() != 'Q') {
  }
}
