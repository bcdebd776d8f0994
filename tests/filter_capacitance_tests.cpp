/*
 * Checks the filter capacitor solver and the screen built on it. SolveFilterCapacitance takes
 * current, ripple voltage, ripple frequency and capacitance, and treats zero as unknown. With at
 * least three known values it fills in one value by a fixed branch order and names the formula it
 * used. FilterCapacitanceAsked decides whether the screen asks for capacitance at all. The screen
 * tests type key scripts, then read back the drawn texts, their places and colours, and the beeps.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "calc/passive/filter_capacitance.h"
#include "platform/graph.h"
#include "support/test_support.h"
#include "ui/screen_geometry.h"

namespace {

// Each row holds four inputs, where zero means unanswered, the four values the solver must return,
// and the formula text it must report. Capacitance is in farads here, while the screen asks for
// microfarads.
struct FilterCase {
  const char* name;
  double i, v, f, c_f;
  double want_i, want_v, want_f, want_c_f;
  const char* formula;
};

// Worked numbers: I=1, V=1, F=120 gives C = 1/(1/(1/120)) = 1/120 F. C=1e-3, V=2, F=100 gives I =
// 1e-3 * 200 = 0.2. The last row shows that when current, ripple and frequency are all known, a
// given capacitance of 5 is replaced by 1/100.
const FilterCase kFilterCases[] = {
    {"I_V_F", 1, 1, 120, 0, 1, 1, 120, 1.0 / 120, "C = I / (V / (1/F))"},
    {"C_V_F", 0, 2, 100, 1000e-6, 0.2, 2, 100, 1000e-6, "I = C * (V / (1/F))"},
    {"C_F_I", 0.5, 0, 100, 1000e-6, 0.5, 5, 100, 1000e-6, "V = ((1/F) * I) / C"},
    {"C_I_V", 0.5, 5, 0, 1000e-6, 0.5, 5, 100, 1000e-6, "F = 1 / ((C*V) / I)"},
    {"I_V_F_wins_over_given_C", 1, 1, 100, 5, 1, 1, 100, 0.01, "C = I / (V / (1/F))"},
};

TEST(FilterCapacitanceTest, FirstBranchWithThreeKnownQuantitiesComputesTheFourth) {
  for (const FilterCase& c : kFilterCases) {
    SCOPED_TRACE(c.name);
    const FilterCapacitanceResult result = SolveFilterCapacitance(c.i, c.v, c.f, c.c_f);
    EXPECT_TRUE(result.solved);
    EXPECT_DOUBLE_EQ(result.current_a, c.want_i);
    EXPECT_DOUBLE_EQ(result.ripple_v, c.want_v);
    EXPECT_DOUBLE_EQ(result.frequency_hz, c.want_f);
    EXPECT_DOUBLE_EQ(result.capacitance_f, c.want_c_f);
    EXPECT_EQ(result.formula, c.formula);
  }
}

TEST(FilterCapacitanceTest, FewerThanThreeQuantitiesOrNonFiniteResultsSolveNothing) {
  const double huge = std::numeric_limits<double>::max();
  // Zero counts as unknown, so the first four rows have fewer than three known values. The last
  // row has I, V and F, but V/(1/F) is 1e-300, and max/1e-300 overflows to infinity. That must
  // also leave the result unsolved, with every output zeroed rather than the inputs echoed back.
  const double inputs[][4] = {{0, 0, 0, 0}, {1, 1, 0, 0}, {0, 1, 0, 1e-3}, {1, 0, 100, 0}, {huge, 1e-300, 1, 0}};
  for (const auto& in : inputs) {
    const FilterCapacitanceResult result = SolveFilterCapacitance(in[0], in[1], in[2], in[3]);
    EXPECT_FALSE(result.solved);
    EXPECT_EQ(result.current_a, 0.0);
    EXPECT_EQ(result.ripple_v, 0.0);
    EXPECT_EQ(result.frequency_hz, 0.0);
    EXPECT_EQ(result.capacitance_f, 0.0);
    EXPECT_TRUE(result.formula.empty());
  }
}

const char* const kCapacitanceQuestion = "Enter capacitance in (MFD) or (ENTER) =";

using Texts = std::vector<std::string>;

// The formulas the passes showed, one per pass, at the formula's place.
Texts ShownFormulas() {
  // This is the same place checked for the formula text in the first screen test. A pass that
  // solved nothing shows an empty string there.
  return TextsAt(ScaleX(0.37), ScaleY(0.43));
}

// The capacitance is asked while any of current, ripple and frequency is
// missing.
TEST(FilterCapacitanceQuestionsTest, CapacitanceIsAskedWhileAnyOtherQuantityIsMissing) {
  struct Case {
    double i, v, f;
    bool capacitance_asked;
  };
  // Capacitance is skipped only when all three other values are nonzero, as in the last row.
  const Case cases[] = {
      {0, 0, 0, true}, {1, 0, 0, true},   {0, 2, 0, true},   {0, 0, 120, true},
      {1, 2, 0, true}, {1, 0, 120, true}, {0, 2, 120, true}, {1, 2, 120, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FilterCapacitanceAsked(c.i, c.v, c.f), c.capacitance_asked)
        << "I " << c.i << ", V " << c.v << ", F " << c.f;
  }
}

TEST(FilterCapacitanceScreenTest, CurrentRippleAndFrequencySkipTheCapacitanceQuestion) {
  // No capacitance answer is typed. The displayed 8333.33333 is 1/120 F expressed in microfarads.
  RunScreenOnKeys(FilterCapacitanceScreen, "1{enter}1{enter}120{enter}");
  EXPECT_EQ(CountText(kCapacitanceQuestion), 0);
  EXPECT_EQ(CollectedBeeps(), 0);
  EXPECT_EQ(ShownFormulas(), Texts{"C = I / (V / (1/F))"});

  const DrawnText warning = LastText("Must have (3) known values!!!");
  EXPECT_EQ(warning.x, ScaleX(0.3));
  EXPECT_EQ(warning.y, ScaleY(0.03));
  EXPECT_EQ(warning.color, 15);
  const DrawnText first = LastText("Enter power supply current in amps or (ENTER) =");
  EXPECT_EQ(first.x, ScaleX(0.08));
  EXPECT_EQ(first.color, 14);

  const char* const lines[] = {"CAP.(MFD) = 8333.33333", "SUPPLY I. = 1", "RIPPLE V. = 1", "RIPPLE FREQ. = 120"};
  // The four result lines stack one text height apart, starting at 0.6 of the screen height.
  const int line_height = TextHeight("M");
  for (int k = 0; k < 4; ++k) {
    const DrawnText drawn = LastText(lines[k]);
    EXPECT_EQ(drawn.x, ScaleX(0.53)) << lines[k];
    EXPECT_EQ(drawn.y, ScaleY(0.6) + k * line_height) << lines[k];
    EXPECT_EQ(drawn.color, 15) << lines[k];
  }
  const DrawnText shown = LastText("C = I / (V / (1/F))");
  EXPECT_EQ(shown.x, ScaleX(0.37));
  EXPECT_EQ(shown.y, ScaleY(0.43));
  EXPECT_EQ(shown.color, 15);
  EXPECT_EQ(LastText("Press \"Q\" to quit or space bar...").x, ScaleX(0.52));
}

TEST(FilterCapacitanceScreenTest, CapacitanceInMicrofaradsGivesTheMissingQuantity) {
  struct Case {
    const char* keys;
    const char* formula;
    const char* line;
  };
  // Capacitance typed as 1000 MFD becomes 1000e-6 F, so these rows reproduce the solver cases:
  // I=0.2, V=5, F=100.
  const Case cases[] = {
      {"{enter}2{enter}100{enter}1000{enter}", "I = C * (V / (1/F))", "SUPPLY I. = 0.2"},
      {".5{enter}{enter}100{enter}1000{enter}", "V = ((1/F) * I) / C", "RIPPLE V. = 5"},
      {".5{enter}5{enter}{enter}1000{enter}", "F = 1 / ((C*V) / I)", "RIPPLE FREQ. = 100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    RunScreenOnKeys(FilterCapacitanceScreen, c.keys);
    EXPECT_EQ(CountText(kCapacitanceQuestion), 1);
    EXPECT_EQ(ShownFormulas(), Texts{c.formula});
    EXPECT_EQ(CountText(c.line), 1);
    EXPECT_EQ(CountText("CAP.(MFD) = 1000"), 1);
    EXPECT_EQ(CollectedBeeps(), 0);
  }
}

TEST(FilterCapacitanceScreenTest, OnlyTwoQuantitiesBeepAndShowZeros) {
  // Current 1 and frequency 120, with ripple and capacitance left blank, give only two known
  // values. The result is one beep, a blank formula text, and all four values shown as zero.
  RunScreenOnKeys(FilterCapacitanceScreen, "1{enter}{enter}120{enter}{enter}");
  EXPECT_EQ(CollectedBeeps(), 1);
  EXPECT_EQ(ShownFormulas(), Texts{""});
  for (const char* line : {"CAP.(MFD) = 0", "SUPPLY I. = 0", "RIPPLE V. = 0", "RIPPLE FREQ. = 0"}) {
    EXPECT_EQ(CountText(line), 1) << line;
  }
}

TEST(FilterCapacitanceScreenTest, SpaceRepeatsWithEmptyAnswersAndQReturns) {
  // The first pass solves. The space starts a second pass in which four blank answers (three
  // quantities plus the capacitance question) give the unsolved beep, and q then returns. Each
  // pass clears the screen once.
  StartScriptedDevice("1{enter}1{enter}120{enter} {enter}{enter}{enter}{enter}q");
  FilterCapacitanceScreen();
  EXPECT_EQ(CountClears(), 2);
  EXPECT_EQ(CountText("CAP.(MFD) = 8333.33333"), 1);
  EXPECT_EQ(CountText("CAP.(MFD) = 0"), 1);
  EXPECT_EQ(CollectedBeeps(), 1);
  EXPECT_EQ(ShownFormulas(), (Texts{"C = I / (V / (1/F))", ""}));
}

}  // namespace
