/*
 * Tests DecodeColorBands, which turns five colour numbers into a reading with a validity flag, a
 * value, a tolerance text and, for some fifth bands, a failure rate. ResistanceLineText formats
 * that value with K or M. The tests also cover ResistanceFromColorScreen, which asks for the five
 * numbers, shows results in colour 14 or BAD DATA in 15 with a beep, and waits for Q or space.
 * DrawBandedResistor draws the banded body in colour mode or all in white. Screen tests end either
 * with KeysExhausted while the screen waits, or with Q.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/resistor/resistance_from_color.h"
#include "platform/graph.h"
#include "support/test_support.h"
#include "ui/screen_geometry.h"

namespace {

// The colour the text was last drawn in, or -1 when it was not drawn.
int ColorOf(const std::string& text) {
  const std::vector<DrawnText> found = TextsEqualTo(text);
  // The last matching text wins, which matters when a screen draws the same text on more than one
  // pass.
  return found.empty() ? -1 : found.back().color;
}

// Each band number is typed as digits followed by Enter.
std::string Keys(const std::vector<int>& bands) {
  std::string keys;
  for (const int band : bands) {
    keys += std::to_string(band) + "{enter}";
  }
  return keys;
}

}  // namespace

TEST(ColorDecodeTest, EveryColorNumberInEveryBand) {
  // Each band in turn takes the numbers 0 to 13 while the other bands hold
  // the valid 4, 7, 2, 10, 1.
  const std::vector<std::vector<int>> valid_numbers = {
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
      {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11},
      {1, 2, 3, 4, 10, 11, 12},
      {1, 2, 3, 4, 12},
  };
  for (int position = 0; position < 5; ++position) {
    for (int number = 0; number <= 13; ++number) {
      // The base bands 4, 7, 2, 10, 1 are all valid, so a reading turns invalid only because of
      // the band under test.
      int bands[5] = {4, 7, 2, 10, 1};
      bands[position] = number;
      const bool expected = std::count(valid_numbers[static_cast<std::size_t>(position)].begin(),
                                       valid_numbers[static_cast<std::size_t>(position)].end(), number) > 0;
      EXPECT_EQ(DecodeColorBands(bands[0], bands[1], bands[2], bands[3], bands[4]).valid, expected)
          << "band " << position + 1 << " number " << number;
    }
  }
  // Numbers below the table, and far above it, are invalid as well.
  EXPECT_FALSE(DecodeColorBands(-1, 7, 2, 10, 1).valid);
  EXPECT_FALSE(DecodeColorBands(4, 7, 2, 10, 32767).valid);
}

TEST(ColorDecodeTest, MultiplierBandScalesAndNamesTheUnit) {
  struct Case {
    int band3;
    const char* line;
  };
  // The multiplier scales 47 by powers of ten, with 10 giving × 0.1 and 11 giving × 0.01.
  // Thousands are shown with K, and from a million up with M, so 47 × 10^8 is 4700M.
  const Case cases[] = {
      {0, "RESISTANCE = 47"},    {1, "RESISTANCE = 470"},  {2, "RESISTANCE = 4.7K"},  {3, "RESISTANCE = 47K"},
      {4, "RESISTANCE = 470K"},  {5, "RESISTANCE = 4.7M"}, {6, "RESISTANCE = 47M"},   {7, "RESISTANCE = 470M"},
      {8, "RESISTANCE = 4700M"}, {10, "RESISTANCE = 4.7"}, {11, "RESISTANCE = 0.47"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResistanceLineText(DecodeColorBands(4, 7, c.band3, 10, 1)), c.line) << c.band3;
  }
  // 10 × 10^8 = 1e9, shown as 1000M; bands 0 0 give 0; 99 × 10^8 gives 9900M; 01 × 0.01 gives
  // 0.01.
  EXPECT_EQ(ResistanceLineText(DecodeColorBands(1, 0, 8, 10, 12)), "RESISTANCE = 1000M");
  EXPECT_EQ(ResistanceLineText(DecodeColorBands(0, 0, 0, 10, 12)), "RESISTANCE = 0");
  EXPECT_EQ(ResistanceLineText(DecodeColorBands(9, 9, 8, 10, 12)), "RESISTANCE = 9900M");
  EXPECT_EQ(ResistanceLineText(DecodeColorBands(0, 1, 11, 10, 12)), "RESISTANCE = 0.01");
}

TEST(ColorDecodeTest, ToleranceAndFailureRateTexts) {
  // The table expects band 1 to read "-/+ 1%", with its signs in that order, and the others "+/-
  // n%".
  const std::vector<std::pair<int, std::string>> tolerances = {
      {1, "-/+ 1%"}, {2, "+/- 2%"}, {3, "+/- 3%"}, {4, "+/- 4%"}, {10, "+/- 5%"}, {11, "+/- 10%"}, {12, "+/- 20%"}};
  for (const auto& [band, text] : tolerances) {
    EXPECT_EQ(DecodeColorBands(1, 0, 0, band, 1).tolerance, text) << band;
  }
  const std::vector<std::pair<int, std::string>> rates = {{1, "1%"}, {2, "0.1%"}, {3, "0.01%"}, {4, "0.001%"}};
  for (const auto& [band, text] : rates) {
    const ColorBandReading reading = DecodeColorBands(1, 0, 0, 1, band);
    EXPECT_TRUE(reading.show_failure_rate) << band;
    EXPECT_EQ(reading.failure_rate, text) << band;
  }
  // A fifth band of 12 hides the failure rate line.
  EXPECT_FALSE(DecodeColorBands(1, 0, 0, 1, 12).show_failure_rate);
}

TEST(ColorScreenTest, ShowsResistanceToleranceAndNoFailureRateForNone) {
  // With a fifth band of 12 the result shows no failure rate, and the script runs out while the
  // screen waits for Q or space.
  StartScriptedDevice(Keys({4, 7, 2, 10, 12}));
  EXPECT_THROW(ResistanceFromColorScreen(), KeysExhausted);
  EXPECT_EQ(ColorOf("RESISTANCE = 4.7K"), 14);
  EXPECT_EQ(ColorOf("TOLERANCE = +/- 5%"), 14);
  EXPECT_EQ(ColorOf("Press \"Q\" to quit or space bar..."), 14);
  for (const DrawnText& s : DrawnTexts()) {
    // rfind with position 0 tests whether a text starts with the given prefix.
    EXPECT_EQ(s.text.rfind("FAILURE RATE", 0), std::string::npos);
  }
  EXPECT_EQ(ColorOf("0     1    2    3      4      5    6     7     8    9    10   11    12  "), 15);
  EXPECT_EQ(ColorOf("Black Brown Red Orange Yellow Green Blue Violet Gray White Gold Silver None"), 15);
  EXPECT_EQ(ColorOf("ANSWER ALL QUESTIONS"), 15);
  EXPECT_EQ(CollectedBeeps(), 0);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(ColorScreenTest, FailureRateLineFollowsTolerance) {
  // Band 11 gives 47 × 0.01 × 10 = 0.47, tolerance 11 gives 10%, and rate 2 gives 0.1%.
  StartScriptedDevice(Keys({4, 7, 11, 11, 2}));
  EXPECT_THROW(ResistanceFromColorScreen(), KeysExhausted);
  EXPECT_EQ(ColorOf("RESISTANCE = 0.47"), 14);
  EXPECT_EQ(ColorOf("TOLERANCE = +/- 10%"), 14);
  EXPECT_EQ(ColorOf("FAILURE RATE/1000 hrs = 0.1%"), 14);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(ColorScreenTest, BadAnswersBeepAndShowBadDataInWhite) {
  // The scripts are: all answers empty; multiplier 9; fifth band 13; first band 10; and a
  // non-integer 5.5 for the tolerance. Each one must give BAD DATA.
  const std::vector<std::string> scripts = {"{enter}{enter}{enter}{enter}{enter}", Keys({4, 7, 9, 10, 1}),
                                            Keys({4, 7, 2, 10, 13}), Keys({10, 7, 2, 10, 1}),
                                            "4{enter}7{enter}2{enter}5.5{enter}1{enter}"};
  for (const std::string& keys : scripts) {
    StartScriptedDevice(keys);
    EXPECT_THROW(ResistanceFromColorScreen(), KeysExhausted);
    EXPECT_EQ(CollectedBeeps(), 1) << keys;
    EXPECT_EQ(ColorOf("BAD DATA"), 15) << keys;
    EXPECT_EQ(ColorOf("Press \"Q\" to quit or space bar..."), 15) << keys;
    for (const DrawnText& s : DrawnTexts()) {
      EXPECT_EQ(s.text.rfind("RESISTANCE = ", 0), std::string::npos) << keys;
    }
    EXPECT_TRUE(TextsOutsideScreen().empty()) << keys;
  }
  // The log shows the beep before the text.
  const std::vector<std::string>& log = CollectedLog();
  // The log comes from the last script; the first beep line must come before the BAD DATA line.
  const auto beep = std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("beep", 0) == 0; });
  const auto bad = std::find_if(log.begin(), log.end(),
                                [](const std::string& l) { return l.find("\tBAD DATA") != std::string::npos; });
  EXPECT_LT(beep, bad);
}

TEST(ColorScreenTest, SpaceRepeatsAndQLeaves) {
  // x is ignored while the first result waits, space starts the second pass, and upper-case Q
  // leaves; each pass clears the screen once.
  StartScriptedDevice(Keys({1, 0, 0, 1, 1}) + "x " + Keys({1, 0, 8, 10, 12}) + "Q");
  ResistanceFromColorScreen();
  EXPECT_EQ(ColorOf("RESISTANCE = 10"), 14);
  EXPECT_EQ(ColorOf("TOLERANCE = -/+ 1%"), 14);
  EXPECT_EQ(ColorOf("FAILURE RATE/1000 hrs = 1%"), 14);
  EXPECT_EQ(ColorOf("RESISTANCE = 1000M"), 14);
  const std::vector<std::string>& log = CollectedLog();
  EXPECT_EQ(std::count(log.begin(), log.end(), "clear"), 2);
}

TEST(BandedResistorTest, BandsInColourModeAndWhiteInMonochrome) {
  // Both display modes on a 16-colour device, where the pixels keep their
  // colour numbers.
  for (const char mode : {'2', '1'}) {
    StartScriptedDevice("");
    int x = ScaleX(0.15);
    int y = ScaleY(0.67);
    DrawBandedResistor(x, y, mode);
    const int expected[5] = {2, 14, 4, 8, 14};
    // The five bands sit at these fractions of the width right of x, and they are checked at the
    // same height below y.
    const double offsets[5] = {0.02, 0.045, 0.07, 0.095, 0.12};
    for (int band = 0; band < 5; ++band) {
      const int band_x = ScaleX(0.15) + ScaleX(offsets[band]);
      const int band_y = ScaleY(0.67) + ScaleY(0.05);
      EXPECT_EQ(GetPixel(band_x, band_y), mode == '2' ? expected[band] : 15) << mode << band;
    }
    // The body outline and the leads are white, and the middle of the body
    // between two bands is empty.
    EXPECT_EQ(GetPixel(ScaleX(0.15) + ScaleX(0.18), ScaleY(0.67)), 15);
    EXPECT_EQ(GetPixel(ScaleX(0.15) - ScaleX(0.05), ScaleY(0.67) + ScaleY(0.05)), 15);
    EXPECT_EQ(GetPixel(ScaleX(0.35) + ScaleX(0.05), ScaleY(0.67) + ScaleY(0.05)), 15);
    EXPECT_EQ(GetPixel(ScaleX(0.15) + ScaleX(0.17), ScaleY(0.67) + ScaleY(0.05)), 0);
  }
}

TEST(ColorScreenTest, FitsTheScreenInMonochrome) {
  // Under this device set-up the results are drawn in 15 instead of 14, and all text must still
  // fit on the screen.
  StartScriptedDevice(Keys({9, 9, 8, 12, 4}), 640, 480, 1);
  EXPECT_THROW(ResistanceFromColorScreen(), KeysExhausted);
  EXPECT_EQ(ColorOf("RESISTANCE = 9900M"), 15);
  EXPECT_EQ(ColorOf("FAILURE RATE/1000 hrs = 0.001%"), 15);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}
