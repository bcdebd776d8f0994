/*
 * Checks the astable 555 calculator in three ways: a table of cases drives ComputeAstable555
 * directly, the timing-question predicates are checked for both 555 screens, and Astable555Screen
 * is run on scripted keys with its drawn texts read back by string, position and colour. Each
 * screen test starts its own scripted device, so the texts and beeps checked come from that run
 * alone. A script ending in q or p makes the screen return; an empty script makes it throw
 * KeysExhausted at its first wait.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/timer/astable_555.h"
#include "calc/timer/monostable_555.h"
#include "calc/timer/timer_screen.h"
#include "support/test_support.h"
#include "ui/screen_geometry.h"

namespace {

using Texts = std::vector<std::string>;

// The formulas the passes showed, one per pass, at the formula's place.
Texts ShownFormulas() {
  // Matches only the exact point where the formula line is drawn, so each pass adds one entry, an
  // empty string when no formula applied.
  return TextsAt(ScaleX(0.33), ScaleY(0.43));
}

// RA, C and F are the answers typed, 0 standing for a skipped question; the want fields are what
// ComputeAstable555 must return for them.
struct AstableCase {
  const char* name;
  double RA, C, F;
  double want_RA, want_RB, want_C, want_F;
  const char* want_formula;
  bool want_bad_data;
};

// In every case RB is half of RA and F = 1.44 / (2 × RA × C) with C in microfarads: 10000 ohms and
// 1 µF give 1.44 / 0.02 = 72 Hz, 6000000 ohms give 0.12 Hz, and 1 Hz with 0.1 µF gives RA =
// 7200000. Fewer than two answers give all zeros and bad data, while an RA above 6000000 still has
// its values computed but is flagged bad.
const AstableCase kAstableCases[] = {
    {"ResistorAndCapacitorGiveFrequency", 10000, 1, 0, 10000, 5000, 1, 72, "F = 1.44 / (([RA+RB]*2) * C)", false},
    {"ResistorAndFrequencyGiveCapacitor", 10000, 0, 72, 10000, 5000, 1, 72, "C = 1.44 / (([RA+Rb]*2) * F)", false},
    {"FrequencyAndCapacitorGiveResistor", 0, 1, 72, 10000, 5000, 1, 72, "RA+Rb = (1.44 / (F*C)) / 2", false},
    {"NothingGiven", 0, 0, 0, 0, 0, 0, 0, "", true},
    {"OnlyResistorGiven", 10000, 0, 0, 0, 0, 0, 0, "", true},
    {"OnlyCapacitorGiven", 0, 1, 0, 0, 0, 0, 0, "", true},
    {"OnlyFrequencyGiven", 0, 0, 72, 0, 0, 0, 0, "", true},
    {"ResistorAtSixMegohmsPasses", 6000000, 1, 0, 6000000, 3000000, 1, 0.12, "F = 1.44 / (([RA+RB]*2) * C)", false},
    {"ResistorAboveSixMegohmsIsBadButShown", 6000001, 1, 0, 6000001, 3000000.5, 1, 1.44 / 12.000002,
     "F = 1.44 / (([RA+RB]*2) * C)", true},
    {"ComputedResistorAboveSixMegohms", 0, 0.1, 1, 7200000, 3600000, 0.1, 1, "RA+Rb = (1.44 / (F*C)) / 2", true},
};

}  // namespace

TEST(Astable555Compute, RulesAndResistorBound) {
  for (const AstableCase& c : kAstableCases) {
    SCOPED_TRACE(c.name);
    const Astable555Values v = ComputeAstable555(c.RA, c.C, c.F);
    // The tolerance is relative to the expected value, so every case that expects 0 must match
    // exactly.
    EXPECT_NEAR(v.ra_ohm, c.want_RA, 1e-6 * c.want_RA);
    EXPECT_NEAR(v.rb_ohm, c.want_RB, 1e-6 * c.want_RB);
    EXPECT_NEAR(v.c_uf, c.want_C, 1e-9);
    EXPECT_NEAR(v.f_hz, c.want_F, 1e-9);
    EXPECT_EQ(v.formula, c.want_formula);
    EXPECT_EQ(v.bad_data, c.want_bad_data);
  }
}

TEST(Astable555Compute, ResultThatIsNotFiniteCountsAsMissing) {
  // 1e-200 ohms and 1e-200 microfarads give a frequency beyond the range of
  // the numbers: the pass ends like one with too few answers.
  const Astable555Values v = ComputeAstable555(1e-200, 1e-200, 0);
  EXPECT_EQ(v.f_hz, 0.0);
  EXPECT_EQ(v.ra_ohm, 0.0);
  EXPECT_EQ(v.c_uf, 0.0);
  EXPECT_EQ(v.formula, "");
  EXPECT_TRUE(v.bad_data);
}

// Both 555 screens ask their third question (frequency, time) while RA or
// the capacitance is missing.
TEST(Timer555QuestionsTest, TimingIsAskedWhileRaOrCapacitanceIsMissing) {
  struct Case {
    double ra, c_uf;
    bool timing_asked;
  };
  // Only the last case, with both RA and C given, skips the timing question.
  const Case cases[] = {{0, 0, true}, {1000, 0, true}, {0, 1, true}, {1000, 1, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(Astable555FrequencyAsked(c.ra, c.c_uf), c.timing_asked) << "RA " << c.ra << ", C " << c.c_uf;
    EXPECT_EQ(Monostable555TimeAsked(c.ra, c.c_uf), c.timing_asked) << "RA " << c.ra << ", C " << c.c_uf;
  }
}

TEST(Astable555Screen, TwoAnswersSkipTheFrequencyQuestion) {
  StartScriptedDevice("10000{enter}1{enter}q");
  Astable555Screen();

  EXPECT_EQ(ShownFormulas(), Texts{"F = 1.44 / (([RA+RB]*2) * C)"});
  EXPECT_FALSE(Drawn("Enter frequency in Hertz or (ENTER) = "));
  EXPECT_EQ(CollectedBeeps(), 0);
  EXPECT_FALSE(Drawn("BAD DATA OR RA > 6M"));
  for (const char* line : {"RA = 10000", "RB = 5000", "C (MFD) = 1", "F = 72"}) {
    const auto found = TextsEqualTo(line);
    ASSERT_EQ(found.size(), 1u) << line;
    EXPECT_EQ(found[0].x, ScaleX(0.53)) << line;
    EXPECT_EQ(found[0].color, 15) << line;
  }
  EXPECT_EQ(TextsEqualTo("RA = 10000")[0].y, ScaleY(0.6));
  const auto formula_line = TextsEqualTo("F = 1.44 / (([RA+RB]*2) * C)");
  ASSERT_EQ(formula_line.size(), 1u);
  EXPECT_EQ(formula_line[0].x, ScaleX(0.33));
  EXPECT_EQ(formula_line[0].y, ScaleY(0.43));
  EXPECT_TRUE(Drawn("P = PRINT  SPACE = continue  Q = quit"));
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(Astable555Screen, MissingCapacitorAsksFrequency) {
  // The empty capacitor answer leaves C at 0, which brings up the frequency question; 72 Hz then
  // gives back C = 1.
  StartScriptedDevice("10000{enter}{enter}72{enter}q");
  Astable555Screen();
  EXPECT_TRUE(Drawn("Enter frequency in Hertz or (ENTER) = "));
  EXPECT_EQ(ShownFormulas(), Texts{"C = 1.44 / (([RA+Rb]*2) * F)"});
  EXPECT_TRUE(Drawn("C (MFD) = 1"));
  EXPECT_TRUE(Drawn("F = 72"));
  EXPECT_EQ(CollectedBeeps(), 0);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(Astable555Screen, NoAnswersBeepOnceAndWarnInBrown) {
  StartScriptedDevice("{enter}{enter}{enter}q");
  Astable555Screen();
  EXPECT_EQ(CollectedBeeps(), 1);
  const auto warning = TextsEqualTo("BAD DATA OR RA > 6M");
  ASSERT_EQ(warning.size(), 1u);
  EXPECT_EQ(warning[0].x, ScaleX(0.53));
  EXPECT_EQ(warning[0].y, ScaleY(0.505));
  EXPECT_EQ(warning[0].color, 6);
  for (const char* line : {"RA = 0", "RB = 0", "C (MFD) = 0", "F = 0"}) {
    EXPECT_TRUE(Drawn(line)) << line;
  }
  EXPECT_EQ(ShownFormulas(), Texts{""});
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(Astable555Screen, WarningIsWhiteInMonochrome) {
  // The last argument makes 1 the device's highest colour, and 6000001 ohms trips the resistor
  // bound, so the warning must fall back to colour 15 instead of 6.
  StartScriptedDevice("6000001{enter}1{enter}q", 640, 480, 1);
  Astable555Screen();
  EXPECT_EQ(CollectedBeeps(), 1);
  const auto warning = TextsEqualTo("BAD DATA OR RA > 6M");
  ASSERT_EQ(warning.size(), 1u);
  EXPECT_EQ(warning[0].color, 15);
  EXPECT_TRUE(Drawn("RA = 6000001"));
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(Astable555Screen, SpaceAsksEverythingAgainAndPrintLeaves) {
  // The space at the end-of-screen prompt starts a second pass that asks every question again; it
  // skips RA and gives C = 1 and F = 72, then p ends the screen.
  StartScriptedDevice("10000{enter}1{enter} {enter}1{enter}72{enter}p");
  Astable555Screen();
  EXPECT_EQ(TextsEqualTo("Enter resistance of \"RA\" or (ENTER) = ").size(), 2u);
  // The second pass computes from its own answers only.
  EXPECT_EQ(ShownFormulas(), (Texts{"F = 1.44 / (([RA+RB]*2) * C)", "RA+Rb = (1.44 / (F*C)) / 2"}));
  EXPECT_TRUE(Drawn("RA = 10000"));
  EXPECT_EQ(CollectedBeeps(), 0);
}

TEST(Astable555Screen, DiagramLabelsInsideTheLowerLeftPanel) {
  // Only the static diagram drawn before the first key wait is checked; each label must appear
  // once, in colour 14, left of x = 319 and below-index y = 239.
  StartScriptedDevice("");
  EXPECT_THROW(Astable555Screen(), KeysExhausted);
  for (const char* label : {"1", "2", "3", "4", "5", "6", "7", "8", "555", ".01", "C", "RB", "RA", "VCC"}) {
    const auto found = TextsEqualTo(label);
    ASSERT_EQ(found.size(), 1u) << label;
    EXPECT_EQ(found[0].color, 14) << label;
    EXPECT_LT(found[0].x, 639 / 2) << label;
    EXPECT_GT(found[0].y, 479 / 2) << label;
  }
  EXPECT_TRUE(TextsOutsideScreen().empty());
}
