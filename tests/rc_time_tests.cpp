/*
 * Tests SolveRcTime, which finds the third of resistance, capacitance and time from the first pair
 * of known values it checks, and RcTimeAsked, which decides whether the time question is asked. It
 * also tests RcTimeScreen, which takes capacitance in microfarads and shows the results and the
 * formula used, and DrawRcCircuit, which leaves the pen where the drawing ends. Unsolved cases
 * must give all zeros and an empty formula, and on screen they beep. Screen tests run on scripted
 * keys and inspect where texts were drawn, their colours, the clears and the beeps.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

#include "calc/passive/rc_time.h"
#include "platform/graph.h"
#include "support/test_support.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

namespace {

struct RcCase {
  const char* name;
  double r, c_f, t;
  double want_r, want_c_f, want_t;
  const char* formula;
};

// Worked values: 10000 × 100e-6 = 1 s; 2 / 1000 = 0.002 F; 0.47 / 47e-6 = 10000 Ω. In the last
// case R × C is checked first, so the given 5 s is replaced by 100 × 1e-6 = 1e-4.
const RcCase kRcCases[] = {
    {"R_C", 10000, 100e-6, 0, 10000, 100e-6, 1, "T = R * C"},
    {"R_T", 1000, 0, 2, 1000, 0.002, 2, "C = T / R"},
    {"T_C", 0, 47e-6, 0.47, 10000, 47e-6, 0.47, "R = T / C"},
    {"R_C_wins_over_given_T", 100, 1e-6, 5, 100, 1e-6, 1e-4, "T = R * C"},
};

TEST(RcTimeTest, FirstBranchWithTwoKnownQuantitiesComputesTheThird) {
  for (const RcCase& c : kRcCases) {
    SCOPED_TRACE(c.name);
    const RcTimeResult result = SolveRcTime(c.r, c.c_f, c.t);
    EXPECT_TRUE(result.solved);
    EXPECT_DOUBLE_EQ(result.resistance_ohm, c.want_r);
    EXPECT_DOUBLE_EQ(result.capacitance_f, c.want_c_f);
    EXPECT_DOUBLE_EQ(result.time_s, c.want_t);
    EXPECT_EQ(result.formula, c.formula);
  }
}

TEST(RcTimeTest, FewerThanTwoQuantitiesOrNonFiniteResultsSolveNothing) {
  const double huge = std::numeric_limits<double>::max();
  // The first four rows have fewer than two nonzero values. In the last two rows the product huge
  // × huge, or the quotient huge / 1e-300, overflows to infinity.
  const double inputs[][3] = {{0, 0, 0}, {0, 0, 2}, {1000, 0, 0}, {0, 1e-6, 0}, {huge, huge, 0}, {0, 1e-300, huge}};
  for (const auto& in : inputs) {
    const RcTimeResult result = SolveRcTime(in[0], in[1], in[2]);
    EXPECT_FALSE(result.solved);
    EXPECT_EQ(result.resistance_ohm, 0.0);
    EXPECT_EQ(result.capacitance_f, 0.0);
    EXPECT_EQ(result.time_s, 0.0);
    EXPECT_TRUE(result.formula.empty());
  }
}

using Texts = std::vector<std::string>;

// The formulas the passes showed, one per pass, at the formula's place.
Texts ShownFormulas() {
  // A pass that solves nothing still draws an empty string at this spot, so the list holds one
  // entry per pass.
  return TextsAt(ScaleX(0.44), ScaleY(0.43));
}

// The time is asked while the resistance or the capacitance is missing.
TEST(RcTimeQuestionsTest, TimeIsAskedWhileResistanceOrCapacitanceIsMissing) {
  struct Case {
    double r, c_f;
    bool time_asked;
  };
  // The time is skipped only when both R and C are nonzero.
  const Case cases[] = {{0, 0, true}, {10, 0, true}, {0, 1e-6, true}, {10, 1e-6, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(RcTimeAsked(c.r, c.c_f), c.time_asked) << "R " << c.r << ", C " << c.c_f;
  }
}

TEST(RcTimeScreenTest, ResistanceAndCapacitanceSkipTheTimeQuestion) {
  // 100 MFD is 100e-6 F, so T = 10000 × 100e-6 = 1 and the time prompt never appears.
  RunScreenOnKeys(RcTimeScreen, "10000{enter}100{enter}");
  EXPECT_EQ(CountText("Enter time in seconds or (ENTER) = "), 0);
  EXPECT_EQ(CollectedBeeps(), 0);
  EXPECT_EQ(ShownFormulas(), Texts{"T = R * C"});

  const DrawnText warning = LastText("Must have (2) known values!!!");
  EXPECT_EQ(warning.x, ScaleX(0.3));
  EXPECT_EQ(warning.y, ScaleY(0.03));
  EXPECT_EQ(warning.color, 15);
  EXPECT_EQ(LastText("Enter resistance value or (ENTER) = ").x, ScaleX(0.13));
  EXPECT_EQ(LastText("Enter capacitance in (MFD) or (ENTER) = ").color, 14);

  const char* const lines[] = {"RESISTANCE = 10000", "CAP.(MFD) = 100", "TIME = 1"};
  const int line_height = TextHeight("M");
  for (int k = 0; k < 3; ++k) {
    const DrawnText drawn = LastText(lines[k]);
    EXPECT_EQ(drawn.x, ScaleX(0.53)) << lines[k];
    // The three result lines start at ScaleY(0.6) and step down by the height of M.
    EXPECT_EQ(drawn.y, ScaleY(0.6) + k * line_height) << lines[k];
    EXPECT_EQ(drawn.color, 15) << lines[k];
  }
  const DrawnText shown = LastText("T = R * C");
  EXPECT_EQ(shown.x, ScaleX(0.44));
  EXPECT_EQ(shown.y, ScaleY(0.43));
  EXPECT_EQ(shown.color, 15);
  EXPECT_EQ(LastText("Press \"Q\" to quit or space bar...").y, ScaleY(0.9));
}

TEST(RcTimeScreenTest, MicrofaradsInAndOut) {
  struct Case {
    const char* keys;
    const char* formula;
    const char* r_line;
    const char* c_line;
    const char* t_line;
  };
  // First: 0.47 s over 47 µF gives 10000 Ω. Second: 2 s / 1000 Ω = 0.002 F, shown as 2000 MFD.
  // Third: 0.0000001 MFD is 1e-13 F, so T = 1e-10, and both C and T show as 0.
  const Case cases[] = {
      {"{enter}47{enter}.47{enter}", "R = T / C", "RESISTANCE = 10000", "CAP.(MFD) = 47", "TIME = 0.47"},
      {"1000{enter}{enter}2{enter}", "C = T / R", "RESISTANCE = 1000", "CAP.(MFD) = 2000", "TIME = 2"},
      {"1000{enter}.0000001{enter}", "T = R * C", "RESISTANCE = 1000", "CAP.(MFD) = 0", "TIME = 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    RunScreenOnKeys(RcTimeScreen, c.keys);
    EXPECT_EQ(ShownFormulas(), Texts{c.formula});
    EXPECT_EQ(CountText(c.r_line), 1);
    EXPECT_EQ(CountText(c.c_line), 1);
    EXPECT_EQ(CountText(c.t_line), 1);
    EXPECT_EQ(CollectedBeeps(), 0);
  }
}

TEST(RcTimeScreenTest, OnlyTheTimeGivenBeepsAndShowsZeros) {
  // With only the time known nothing is solved, so the screen beeps, draws an empty formula and
  // shows zeros.
  RunScreenOnKeys(RcTimeScreen, "{enter}{enter}2{enter}");
  EXPECT_EQ(CollectedBeeps(), 1);
  EXPECT_EQ(ShownFormulas(), Texts{""});
  for (const char* line : {"RESISTANCE = 0", "CAP.(MFD) = 0", "TIME = 0"}) {
    EXPECT_EQ(CountText(line), 1) << line;
  }
}

TEST(RcTimeScreenTest, SpaceRepeatsWithEmptyAnswersAndQReturns) {
  // Space starts a second pass with three empty answers, which fails with the one beep, and q then
  // returns; each pass clears the screen once.
  StartScriptedDevice("10000{enter}100{enter} {enter}{enter}{enter}q");
  RcTimeScreen();
  EXPECT_EQ(CountClears(), 2);
  EXPECT_EQ(CountText("Enter resistance value or (ENTER) = "), 2);
  EXPECT_EQ(CountText("TIME = 1"), 1);
  EXPECT_EQ(CountText("TIME = 0"), 1);
  EXPECT_EQ(ShownFormulas(), (Texts{"T = R * C", ""}));
  EXPECT_EQ(CollectedBeeps(), 1);
}

TEST(RcTimeDrawingTest, OutputLeadLeavesFromTheJunctionAndThePenEndsAtGround) {
  StartScriptedDevice("");
  SetColor(14);
  int x = 147;
  int y = 311;
  // DrawRcCircuit takes x and y by reference and moves them; x must end where it started, and y
  // must end at the ground.
  DrawRcCircuit(x, y);
  // The ground lies three scaled steps below the start point.
  const int ground_y = 311 + ScaleY(0.125) + ScaleY(0.016) + ScaleY(0.053);
  EXPECT_EQ(x, 147);
  EXPECT_EQ(y, ground_y);
  const int lead_y = ground_y - ScaleY(0.07);
  // The lead is found by stepping back up from the ground, so separate rounding can move it up to
  // 2 pixels off the junction height.
  EXPECT_LE(std::abs(lead_y - (311 + ScaleY(0.125))), 2);
  // Along the lead, pixels are drawn before and after x + ScaleX(0.037), but the pixel at that
  // point is background.
  EXPECT_EQ(GetPixel(x + ScaleX(0.031) / 2, lead_y), 14);
  EXPECT_EQ(GetPixel(x + ScaleX(0.037) + ScaleX(0.007), lead_y), 14);
  EXPECT_EQ(GetPixel(x + ScaleX(0.037), lead_y), 0);
}

}  // namespace
