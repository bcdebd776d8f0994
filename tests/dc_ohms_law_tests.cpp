/*
 * Checks the DC Ohm's-law solver and its screen. SolveDcOhmsLaw takes resistance, current, voltage
 * and wattage, with zero meaning unknown. It tries pairs of known quantities in a fixed order and
 * returns the other two along with the two formulas it used. DcVoltageAsked and DcWattageAsked
 * decide which questions a pass skips. The screen tests drive DcOhmsLawScreen with scripted keys
 * and check prompts, result lines, formula placement, beeps and colors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "calc/passive/dc_ohms_law.h"
#include "calc/passive/passive_menu.h"
#include "platform/graph.h"
#include "support/test_support.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"

namespace {

// One solver case: the four inputs, with zero as unknown, then the four expected outputs and the
// two formula strings.
struct DcCase {
  const char* name;
  double r, i, v, w;
  double want_r, want_i, want_v, want_w;
  const char* formula1;
  const char* formula2;
};

// One case per branch, in the order the branches are tried, plus cases where
// an earlier branch wins over a later one.
const DcCase kDcCases[] = {
    {"R_I", 10, 2, 0, 0, 10, 2, 20, 40, "V = R * I", "W = R * I\xFD"},
    {"R_V", 3, 0, 1, 0, 3, 1.0 / 3.0, 1, 1.0 / 3.0, "I = V / R", "W = V\xFD / R"},
    {"R_W", 8, 0, 0, 2, 8, 0.5, 4, 2, "V = \xFBW * R", "I = \xFBW / R"},
    {"I_V", 0, 2, 12, 0, 6, 2, 12, 24, "R = V / I", "W = V * I"},
    {"I_W", 0, 2, 0, 8, 2, 2, 4, 8, "R = W / I\xFD", "V = W / I"},
    {"V_W", 0, 0, 12, 6, 24, 0.5, 12, 6, "I = W / V", "R = V\xFD / W"},
    {"R_I_wins_over_given_V", 10, 2, 99, 0, 10, 2, 20, 40, "V = R * I", "W = R * I\xFD"},
    {"R_V_wins_over_given_W", 4, 0, 8, 99, 4, 2, 8, 16, "I = V / R", "W = V\xFD / R"},
};

// In the R_W row, 8 ohms and 2 W give I = √(2 / 8) = 0.5 and V = √(2 × 8) = 4. The "wins" rows
// show that a given third value such as 99 is replaced by the computed one, not checked against
// it.
TEST(DcOhmsLawTest, FirstBranchWithTwoKnownQuantitiesComputesTheOtherTwo) {
  for (const DcCase& c : kDcCases) {
    SCOPED_TRACE(c.name);
    const DcOhmsLawResult result = SolveDcOhmsLaw(c.r, c.i, c.v, c.w);
    EXPECT_TRUE(result.solved);
    EXPECT_DOUBLE_EQ(result.resistance_ohm, c.want_r);
    EXPECT_DOUBLE_EQ(result.current_a, c.want_i);
    EXPECT_DOUBLE_EQ(result.voltage_v, c.want_v);
    EXPECT_DOUBLE_EQ(result.power_w, c.want_w);
    EXPECT_EQ(result.formula1, c.formula1);
    EXPECT_EQ(result.formula2, c.formula2);
  }
}

// Each input has at most one nonzero quantity, except the last, where max × max overflows to
// infinity. Both paths leave the result unsolved, with all four outputs zero and no formulas.
TEST(DcOhmsLawTest, FewerThanTwoQuantitiesOrNonFiniteResultsSolveNothing) {
  const double huge = std::numeric_limits<double>::max();
  const double inputs[][4] = {{0, 0, 0, 0}, {0, 0, 12, 0}, {5, 0, 0, 0}, {0, 0, 0, 7}, {huge, huge, 0, 0}};
  for (const auto& in : inputs) {
    const DcOhmsLawResult result = SolveDcOhmsLaw(in[0], in[1], in[2], in[3]);
    EXPECT_FALSE(result.solved);
    EXPECT_EQ(result.resistance_ohm, 0.0);
    EXPECT_EQ(result.current_a, 0.0);
    EXPECT_EQ(result.voltage_v, 0.0);
    EXPECT_EQ(result.power_w, 0.0);
    EXPECT_TRUE(result.formula1.empty());
    EXPECT_TRUE(result.formula2.empty());
  }
}

// The precision argument 9 yields eight decimals for 1/3.
TEST(DcOhmsLawTest, OneThirdAmpereShowsEightDecimals) {
  const DcOhmsLawResult result = SolveDcOhmsLaw(3, 0, 1, 0);
  EXPECT_EQ(ResultText("CURRENT    = ", result.current_a, 9), "CURRENT    = 0.33333333");
}

// Which of the voltage and wattage questions a pass asks, from the answers
// before them: none once two quantities are known.
TEST(DcOhmsLawQuestionsTest, VoltageAndWattageAreAskedWhileFewerThanTwoQuantitiesAreKnown) {
  struct Case {
    double r, i, v;
    bool voltage_asked, wattage_asked;
  };
  const Case cases[] = {
      {0, 0, 0, true, true},    {10, 0, 0, true, true},   {0, 2, 0, true, true},   {0, 0, 12, true, true},
      {10, 2, 0, false, false}, {10, 0, 12, true, false}, {0, 2, 12, true, false}, {10, 2, 12, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DcVoltageAsked(c.r, c.i), c.voltage_asked) << "R " << c.r << ", I " << c.i;
    EXPECT_EQ(DcWattageAsked(c.r, c.i, c.v), c.wattage_asked) << "R " << c.r << ", I " << c.i << ", V " << c.v;
  }
}

using Texts = std::vector<std::string>;

// The first and the second formulas the passes showed, one per pass, each at
// its place.
Texts ShownFirstFormulas() {
  // TextsAt returns every text drawn at that point, in drawing order, so there is one entry per
  // pass, empty formulas included.
  return TextsAt(ScaleX(0.34), ScaleY(0.43));
}
Texts ShownSecondFormulas() {
  return TextsAt(ScaleX(0.54), ScaleY(0.43));
}

TEST(DcOhmsLawScreenTest, ResistanceAndCurrentSkipTheOtherQuestions) {
  // With resistance and current answered, two quantities are known, so the screen solves right
  // away. The result lines start at (0.53, 0.6) and step down by the height of "M".
  RunScreenOnKeys(DcOhmsLawScreen, "10{enter}2{enter}");
  EXPECT_EQ(CountText("Enter voltage in volts or \"ENTER\" = "), 0);
  EXPECT_EQ(CountText("Enter wattage in watts or \"ENTER\" = "), 0);
  EXPECT_EQ(CollectedBeeps(), 0);
  EXPECT_EQ(ShownFirstFormulas(), Texts{"V = R * I"});
  EXPECT_EQ(ShownSecondFormulas(), Texts{"W = R * I²"});

  const DrawnText warning = LastText("Must have (2) known values!!!");
  EXPECT_EQ(warning.x, ScaleX(0.3));
  EXPECT_EQ(warning.y, ScaleY(0.03));
  EXPECT_EQ(warning.color, 15);

  const DrawnText first_question = LastText("Enter resistance value or \"ENTER\" = ");
  EXPECT_EQ(first_question.x, ScaleX(0.13));
  EXPECT_EQ(first_question.color, 14);

  const char* const lines[] = {"RESISTANCE = 10", "CURRENT    = 2", "VOLTS       = 20", "WATTS       = 40"};
  const DrawnText top = LastText(lines[0]);
  EXPECT_EQ(top.x, ScaleX(0.53));
  EXPECT_EQ(top.y, ScaleY(0.6));
  const int line_height = TextHeight("M");
  for (int k = 0; k < 4; ++k) {
    const DrawnText drawn = LastText(lines[k]);
    EXPECT_EQ(drawn.x, ScaleX(0.53)) << lines[k];
    EXPECT_EQ(drawn.y, top.y + k * line_height) << lines[k];
    EXPECT_EQ(drawn.color, 14) << lines[k];
  }

  const DrawnText formula1 = LastText("V = R * I");
  EXPECT_EQ(formula1.x, ScaleX(0.34));
  EXPECT_EQ(formula1.y, ScaleY(0.43));
  EXPECT_EQ(formula1.color, 15);
  const DrawnText formula2 = LastText("W = R * I²");
  EXPECT_EQ(formula2.x, ScaleX(0.54));
  EXPECT_EQ(formula2.y, ScaleY(0.43));
  EXPECT_EQ(formula2.color, 15);

  const DrawnText prompt = LastText("Press \"Q\" to quit or space bar...");
  EXPECT_EQ(prompt.x, ScaleX(0.52));
  EXPECT_EQ(prompt.y, ScaleY(0.9));
}

TEST(DcOhmsLawScreenTest, VoltageAndWattageGiveResistanceAndCurrent) {
  RunScreenOnKeys(DcOhmsLawScreen, "{enter}{enter}12{enter}6{enter}");
  EXPECT_EQ(CountText("Enter wattage in watts or \"ENTER\" = "), 1);
  EXPECT_EQ(CountText("RESISTANCE = 24"), 1);
  EXPECT_EQ(CountText("CURRENT    = 0.5"), 1);
  EXPECT_EQ(LastText("I = W / V").x, ScaleX(0.34));
  EXPECT_EQ(LastText("R = V² / W").x, ScaleX(0.54));
  EXPECT_EQ(CollectedBeeps(), 0);
}

TEST(DcOhmsLawScreenTest, ResistanceAndVoltageSkipTheWattageQuestion) {
  // R is 3, the current is skipped and V is 1. Two quantities are then known, so wattage is not
  // asked, and the R_V branch gives 1/3 A with eight decimals.
  RunScreenOnKeys(DcOhmsLawScreen, "3{enter}{enter}1{enter}");
  EXPECT_EQ(CountText("Enter voltage in volts or \"ENTER\" = "), 1);
  EXPECT_EQ(CountText("Enter wattage in watts or \"ENTER\" = "), 0);
  EXPECT_EQ(CountText("CURRENT    = 0.33333333"), 1);
  EXPECT_EQ(ShownFirstFormulas(), Texts{"I = V / R"});
}

TEST(DcOhmsLawScreenTest, TooFewValuesBeepAndShowZerosWithoutFormulas) {
  // Only the voltage is known: one beep, four zero lines, and empty formulas that are still drawn
  // at their places.
  RunScreenOnKeys(DcOhmsLawScreen, "{enter}{enter}12{enter}{enter}");
  EXPECT_EQ(CollectedBeeps(), 1);
  EXPECT_EQ(ShownFirstFormulas(), Texts{""});
  EXPECT_EQ(ShownSecondFormulas(), Texts{""});
  for (const char* line : {"RESISTANCE = 0", "CURRENT    = 0", "VOLTS       = 0", "WATTS       = 0"}) {
    EXPECT_EQ(CountText(line), 1) << line;
  }
  EXPECT_EQ(CountText("Press \"Q\" to quit or space bar..."), 1);
}

TEST(DcOhmsLawScreenTest, SpaceStartsAFreshPassAndQReturns) {
  // The "x" at the prompt changes nothing. Space clears the screen and starts a fresh pass, where
  // four enters leave everything unknown and cause the one beep; then "q" returns.
  StartScriptedDevice("10{enter}2{enter}x {enter}{enter}{enter}{enter}q");
  DcOhmsLawScreen();
  EXPECT_EQ(CountClears(), 2);
  EXPECT_EQ(CountText("Enter resistance value or \"ENTER\" = "), 2);
  EXPECT_EQ(CountText("RESISTANCE = 10"), 1);
  EXPECT_EQ(CountText("RESISTANCE = 0"), 1);
  EXPECT_EQ(CollectedBeeps(), 1);
  EXPECT_EQ(ShownFirstFormulas(), (Texts{"V = R * I", ""}));
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(DcOhmsLawScreenTest, MonochromeDrawsQuestionsAndResultsInWhite) {
  // With this device set-up, the questions and results are drawn in 15 instead of 14. The keys run
  // out while the screen waits after the results, so the run ends with KeysExhausted.
  StartScriptedDevice("10{enter}2{enter}", 640, 480, 1);
  EXPECT_THROW(DcOhmsLawScreen(), KeysExhausted);
  EXPECT_EQ(LastText("Enter resistance value or \"ENTER\" = ").color, 15);
  EXPECT_EQ(LastText("RESISTANCE = 10").color, 15);
}

}  // namespace
