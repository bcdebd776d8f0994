/*
 * Checks the 555 monostable calculator. ComputeMonostable555 is tested on a table where a zero
 * input means "not given". Monostable555Screen is tested by typing answers and then reading the
 * drawn texts, their places and colours, and the beeps. In the figures, T in seconds is 1.1 times
 * RA in ohms times C in microfarads scaled by 1e-6. Any pass whose data is missing, or whose RA is
 * above six megohms, is flagged as bad data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/timer/monostable_555.h"
#include "support/test_support.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"

namespace {

using Texts = std::vector<std::string>;

// The formulas the passes showed, one per pass, at the formula's place.
Texts ShownFormulas() {
  // The formula is always drawn at this one place, so the texts found here list the formula of
  // each pass in order. A failed pass draws an empty one.
  return TextsAt(ScaleX(0.38), ScaleY(0.43));
}

// RA is in ohms, C in microfarads and T in seconds. A zero input is an unanswered question, and
// the want_ fields are the expected outputs.
struct MonostableCase {
  const char* name;
  double RA, C, T;
  double want_RA, want_C, want_T;
  const char* want_formula;
  bool want_bad_data;
};

// Worked examples: 100000 Ω and 10 µF give 1.1 × 100000 × 10e-6 = 1.1 s. Likewise 6 MΩ and 1 µF
// give 6.6 s. Back-solving RA from 11 s and 1 µF gives 10 MΩ, which is above the bound. With fewer
// than two inputs, all outputs are zero.
const MonostableCase kMonostableCases[] = {
    {"ResistorAndCapacitorGiveTime", 100000, 10, 0, 100000, 10, 1.1, "T = 1.1 (RA * C)", false},
    {"ResistorAndTimeGiveCapacitor", 100000, 0, 1.1, 100000, 10, 1.1, "C = T / (1.1 * RA)", false},
    {"TimeAndCapacitorGiveResistor", 0, 10, 1.1, 100000, 10, 1.1, "RA = T / (1.1 * C)", false},
    {"NothingGiven", 0, 0, 0, 0, 0, 0, "", true},
    {"OnlyTimeGiven", 0, 0, 1.1, 0, 0, 0, "", true},
    {"OnlyResistorGiven", 100000, 0, 0, 0, 0, 0, "", true},
    {"ResistorAtSixMegohmsPasses", 6000000, 1, 0, 6000000, 1, 6.6, "T = 1.1 (RA * C)", false},
    {"ResistorAboveSixMegohmsIsBadButShown", 6000001, 1, 0, 6000001, 1, 6.6000011, "T = 1.1 (RA * C)", true},
    {"ComputedResistorAboveSixMegohms", 0, 1, 11, 10000000, 1, 11, "RA = T / (1.1 * C)", true},
};

}  // namespace

TEST(Monostable555Compute, RulesAndResistorBound) {
  for (const MonostableCase& c : kMonostableCases) {
    SCOPED_TRACE(c.name);
    const Monostable555Values v = ComputeMonostable555(c.RA, c.C, c.T);
    // The RA tolerance is relative, so an expected zero must come out exactly zero.
    EXPECT_NEAR(v.ra_ohm, c.want_RA, 1e-6 * c.want_RA);
    EXPECT_NEAR(v.c_uf, c.want_C, 1e-9);
    EXPECT_NEAR(v.t_s, c.want_T, 1e-12);
    EXPECT_EQ(v.formula, c.want_formula);
    EXPECT_EQ(v.bad_data, c.want_bad_data);
  }
}

TEST(Monostable555Compute, MicrosecondPulseKeepsItsDigits) {
  // 1000 Ω × 0.001 µF × 1.1 gives 1.1 µs. The result text must show these digits rather than
  // rounding them away.
  const Monostable555Values v = ComputeMonostable555(1000, 0.001, 0);
  EXPECT_NEAR(v.t_s, 0.0000011, 1e-15);
  EXPECT_EQ(ResultText("T = ", v.t_s, 9), "T = 0.0000011");
}

TEST(Monostable555Screen, TwoAnswersSkipTheTimeQuestion) {
  // Once RA and C are answered, T can be computed, so the time question is skipped, and q ends the
  // screen.
  StartScriptedDevice("100000{enter}10{enter}q");
  Monostable555Screen();
  EXPECT_FALSE(Drawn("Enter time in seconds or (ENTER) = "));
  EXPECT_EQ(ShownFormulas(), Texts{"T = 1.1 (RA * C)"});
  EXPECT_EQ(CollectedBeeps(), 0);
  for (const char* line : {"RA = 100000", "C (MFD) = 10", "T = 1.1"}) {
    const auto found = TextsEqualTo(line);
    ASSERT_EQ(found.size(), 1u) << line;
    EXPECT_EQ(found[0].x, ScaleX(0.53)) << line;
    EXPECT_EQ(found[0].color, 15) << line;
  }
  const auto formula_line = TextsEqualTo("T = 1.1 (RA * C)");
  ASSERT_EQ(formula_line.size(), 1u);
  EXPECT_EQ(formula_line[0].x, ScaleX(0.38));
  EXPECT_EQ(formula_line[0].y, ScaleY(0.43));
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(Monostable555Screen, TimeQuestionGivesCapacitor) {
  // An empty C answer brings the time question, and C is solved as 1.1 / (1.1 × 100000) × 1e6 = 10
  // µF.
  StartScriptedDevice("100000{enter}{enter}1.1{enter}q");
  Monostable555Screen();
  EXPECT_TRUE(Drawn("Enter time in seconds or (ENTER) = "));
  EXPECT_EQ(ShownFormulas(), Texts{"C = T / (1.1 * RA)"});
  EXPECT_TRUE(Drawn("C (MFD) = 10"));
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(Monostable555Screen, NoAnswersBeepAndWarn) {
  for (const int max_color : {15, 1}) {
    SCOPED_TRACE(max_color);
    StartScriptedDevice("{enter}{enter}{enter}q", 640, 480, max_color);
    Monostable555Screen();
    EXPECT_EQ(CollectedBeeps(), 1);
    EXPECT_EQ(ShownFormulas(), Texts{""});
    const auto warning = TextsEqualTo("BAD DATA OR RA > 6M");
    ASSERT_EQ(warning.size(), 1u);
    // The warning is in colour 6 on a 15-colour device and in colour 15 on a monochrome one.
    EXPECT_EQ(warning[0].color, max_color == 15 ? 6 : 15);
    for (const char* line : {"RA = 0", "C (MFD) = 0", "T = 0"}) {
      EXPECT_TRUE(Drawn(line)) << line;
    }
    EXPECT_TRUE(TextsOutsideScreen().empty());
  }
}

TEST(Monostable555Screen, DiagramLabelsInsideTheLowerLeftPanel) {
  StartScriptedDevice("");
  // With no keys, the screen throws while waiting for the first answer, after the diagram is
  // drawn.
  EXPECT_THROW(Monostable555Screen(), KeysExhausted);
  EXPECT_FALSE(Drawn("RB"));
  for (const char* label : {"1", "2", "3", "4", "5", "6", "7", "8", "555", ".01", "C", "RA", "VCC"}) {
    const auto found = TextsEqualTo(label);
    ASSERT_EQ(found.size(), 1u) << label;
    // Each label must lie in the lower-left quarter of a 640×480 screen.
    EXPECT_LT(found[0].x, 639 / 2) << label;
    EXPECT_GT(found[0].y, 479 / 2) << label;
  }
  EXPECT_TRUE(TextsOutsideScreen().empty());
}
