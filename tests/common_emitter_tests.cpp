/*
 * Checks the common-emitter design in variant A, without a bypass capacitor, and variant B, with
 * CE across the emitter. The checks cover DesignCommonEmitter's figures, the text from
 * CommonEmitterResultLines, refusals of zero or divide-by-zero answers, and the screen run from
 * the semiconductor menu, including a repeat pass with space and leaving with "p". The stage
 * drawing is checked for several letters. B is checked partly against A, because the two share the
 * bias divider, RE and the stability figures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/amplifier/common_emitter.h"
#include "platform/graph.h"
#include "support/amplifier_screens.h"
#include "support/test_support.h"
#include "ui/screen_geometry.h"

namespace {

// The answers in question order, as the refusal cases name them: VCC, IC, FMIN, BETAMIN, BETAMAX.
const CommonEmitterAnswers kExample = {12.0, 0.001, 100.0, 100.0, 300.0};

// The keys that answer the five questions with the example's figures.
const char* const kExampleKeys = "12{enter}.001{enter}100{enter}100{enter}300{enter}";

}  // namespace

// The figures fit a collector voltage midway between V0 = 1 V and VCC: (1 + 12) / 2 = 6.5, so RL =
// (12 − 6.5) / 0.001 = 5500. With no bypass, the gain is half of RL over RE, 2750 / 1000 = 2.75,
// and the input swing is 5.077 / 2.75 = 1.846.
TEST(CommonEmitterDesignTest, VariantAWithoutBypassCapacitor) {
  const CommonEmitterDesign d = DesignCommonEmitter(kExample, 'A');
  ASSERT_TRUE(d.valid);
  EXPECT_DOUBLE_EQ(d.re_ohm, 1000.0);
  EXPECT_DOUBLE_EQ(d.vc_v, 6.5);
  EXPECT_DOUBLE_EQ(d.rl_ohm, 5500.0);
  EXPECT_NEAR(d.rb_ohm, 25756.1, 0.05);
  EXPECT_NEAR(d.ra_ohm, 131502.9, 0.05);
  EXPECT_NEAR(d.zin_min_ohm, 17721.0, 0.5);
  EXPECT_NEAR(d.zin_max_ohm, 20095.0, 0.5);
  EXPECT_DOUBLE_EQ(d.av, 2.75);
  EXPECT_NEAR(d.vsat_v, 1.846, 0.0005);
  EXPECT_NEAR(d.vopp_v, 5.077, 0.0005);
  EXPECT_NEAR(d.vipp_v, 1.846, 0.0005);
  EXPECT_NEAR(d.ai_min, 8.86, 0.005);
  EXPECT_NEAR(d.ai_max, 10.05, 0.005);
  // The power gain equals the current gain × 2.75: 8.86 × 2.75 = 24.37 and 10.05 × 2.75 = 27.63.
  EXPECT_NEAR(d.ap_min, 24.37, 0.005);
  EXPECT_NEAR(d.ap_max, 27.63, 0.005);
  // 5.077 V peak to peak is 1.795 V rms, and 1.795² / 5500 = 0.000586 W. Over the 12 × 0.001 =
  // 0.012 W supply power, that is 0.0488. The dissipation is (6.5 − 1) × 0.001 = 0.0055, which is
  // VC less the 1 V across RE, times IC.
  EXPECT_NEAR(d.pout_w, 0.000586, 0.0000005);
  EXPECT_NEAR(d.eff, 0.0488, 0.00005);
  EXPECT_NEAR(d.pd_w, 0.0055, 1e-12);
  EXPECT_NEAR(d.cin_uf, 0.899, 0.0005);
  EXPECT_NEAR(d.co_uf, 2.895, 0.0005);
  EXPECT_NEAR(d.s_min, 18.58, 0.005);
  EXPECT_NEAR(d.s_max, 21.03, 0.005);
}

// With V0 = 0.2 V, the midpoint is (0.2 + 12) / 2 = 6.1, so RL = 5.9 / 0.001 = 5900. The gain
// becomes 2950 / (26 + 5) = 95.16, using the emitter resistance plus CE's reactance, and the
// dissipation is (6.1 − 1) × 0.001 = 0.0051.
TEST(CommonEmitterDesignTest, VariantBBypassesTheEmitterButKeepsTheDividerOfA) {
  const CommonEmitterDesign a = DesignCommonEmitter(kExample, 'A');
  const CommonEmitterDesign d = DesignCommonEmitter(kExample, 'B');
  ASSERT_TRUE(d.valid);
  EXPECT_DOUBLE_EQ(d.vc_v, 6.1);
  EXPECT_NEAR(d.rl_ohm, 5900.0, 1e-9);
  EXPECT_DOUBLE_EQ(d.red_ohm, 26.0);
  EXPECT_NEAR(d.xce_ohm, 5.0, 1e-9);
  EXPECT_NEAR(d.av, 95.16, 0.005);
  EXPECT_NEAR(d.zin_min_ohm, 2320.0, 0.5);
  EXPECT_NEAR(d.zin_max_ohm, 5726.0, 0.5);
  EXPECT_NEAR(d.vopp_v, 5.9, 1e-9);
  EXPECT_NEAR(d.vipp_v, 0.062, 0.0005);
  EXPECT_NEAR(d.pd_w, 0.0051, 1e-12);
  EXPECT_NEAR(d.ce_uf, 31.85, 0.005);
  EXPECT_DOUBLE_EQ(d.re_ohm, a.re_ohm);
  EXPECT_DOUBLE_EQ(d.rb_ohm, a.rb_ohm);
  EXPECT_DOUBLE_EQ(d.ra_ohm, a.ra_ohm);
  EXPECT_DOUBLE_EQ(d.s_min, a.s_min);
  EXPECT_DOUBLE_EQ(d.s_max, a.s_max);
}

// Each line rounds on its own terms: RB 25756.1 reads 25756, Cin 0.899 reads 0.90, the gain of
// 2.75 reads 3, and the swing of 1.846 reads 1.85.
TEST(CommonEmitterDesignTest, ResultLinesOfVariantA) {
  const CommonEmitterLines lines = CommonEmitterResultLines(DesignCommonEmitter(kExample, 'A'), 'A');
  ASSERT_EQ(lines.first_count, 6);
  const std::vector<std::string> first(lines.first, lines.first + lines.first_count);
  EXPECT_EQ(first, (std::vector<std::string>{"RE = 1000", "RL = 5500", "RB = 25756", "RA = 131503", "Cin (MFD) = 0.90",
                                             "Co (MFD = 2.90"}));
  const std::vector<std::string> second(std::begin(lines.second), std::end(lines.second));
  EXPECT_EQ(second, (std::vector<std::string>{
                        "input Z = 17721 TO 20095", "output Z = 5500", "Current Gain = 9 TO 10",
                        "Voltage Gain (W/matched load) = 3", "Power Gain = 24 TO 28", "Collector Volts = 6.5",
                        "Max P.P Volts In = 1.85 (rms) 0.65", "Max P.P. Volts Out = 5.08 (rms) 1.79",
                        "Power Out To Load = 0.00059", "Power effeciency = 0.0488", "Transistor P.D. in Watts = 0",
                        "Watts Across RL = 0", "Watts Across RE = 0", "DC Stability = 18.6 TO 21"}));
}

// B adds CE as a seventh first-block line. The lower gain in this variant shows in the input-swing
// line as 0.06.
TEST(CommonEmitterDesignTest, ResultLinesOfVariantBAddTheBypassCapacitor) {
  const CommonEmitterLines lines = CommonEmitterResultLines(DesignCommonEmitter(kExample, 'B'), 'B');
  ASSERT_EQ(lines.first_count, 7);
  EXPECT_EQ(lines.first[6], "CE (MFD = 31.85");
  EXPECT_EQ(lines.second[3], "Voltage Gain (W/matched load) = 95");
  EXPECT_EQ(lines.second[6], "Max P.P Volts In = 0.06 (rms) 0.02");
  EXPECT_EQ(lines.second[7], "Max P.P. Volts Out = 5.9 (rms) 2.09");
}

// Every answer is required, and answers that make a formula divide by zero
// give no design either: VCC = 1.75 (the divider's base voltage) and VCC
// equal to V0 (1 V in A, 0.2 V in B, where RL becomes 0).
TEST(CommonEmitterDesignTest, MissingAnswersAndDivisionsByZeroGiveNoDesign) {
  struct Case {
    const char* name;
    CommonEmitterAnswers answers;
    char variant;
  };
  const Case cases[] = {
      {"no VCC", {0.0, 0.001, 100.0, 100.0, 300.0}, 'A'},
      {"no IC", {12.0, 0.0, 100.0, 100.0, 300.0}, 'B'},
      {"no FMIN", {12.0, 0.001, 0.0, 100.0, 300.0}, 'A'},
      {"no BETAMIN", {12.0, 0.001, 100.0, 0.0, 300.0}, 'B'},
      {"no BETAMAX", {12.0, 0.001, 100.0, 100.0, 0.0}, 'A'},
      {"VCC = 1.75, A", {1.75, 0.001, 100.0, 100.0, 300.0}, 'A'},
      {"VCC = 1.75, B", {1.75, 0.001, 100.0, 100.0, 300.0}, 'B'},
      {"VCC = V0, A", {1.0, 0.001, 100.0, 100.0, 300.0}, 'A'},
      {"VCC = V0, B", {0.2, 0.001, 100.0, 100.0, 300.0}, 'B'},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(DesignCommonEmitter(c.answers, c.variant).valid) << c.name;
  }
}

// A supply below the base voltage is not refused: the design has negative
// resistances, shown as computed.
TEST(CommonEmitterDesignTest, SupplyBelowTheBaseVoltageIsShownAsComputed) {
  // A 1.5 V supply is below the 1.75 V base voltage, which makes RB negative. VC is still the
  // midpoint (1 + 1.5) / 2 = 1.25.
  const CommonEmitterDesign d = DesignCommonEmitter({1.5, 0.001, 100.0, 100.0, 300.0}, 'A');
  ASSERT_TRUE(d.valid);
  EXPECT_LT(d.rb_ohm, 0.0);
  EXPECT_DOUBLE_EQ(d.vc_v, 1.25);
}

TEST(CommonEmitterScreenTest, VariantAShowsBothBlocksAndQReturnsToTheSemiconductorMenu) {
  // The keys "a" and "a" reach variant A. Rows lie 18 pixels apart from y = 5, and the six
  // first-block lines fill rows 0 to 5.
  EXPECT_TRUE(RunSemiconductorMenuAndLeave(std::string("aa") + kExampleKeys + "q"));
  const std::vector<DrawnText> results = ResultTexts();
  ASSERT_EQ(results.size(), 20u);
  EXPECT_EQ(results[0].text, "RE = 1000");
  EXPECT_EQ(results[0].y, 5);
  EXPECT_EQ(results[0].color, 14);
  EXPECT_EQ(results[5].text, "Co (MFD = 2.90");
  // One empty row, then the second block in white.
  EXPECT_EQ(results[6].text, "input Z = 17721 TO 20095");
  EXPECT_EQ(results[6].y, 5 + 7 * 18);
  EXPECT_EQ(results[6].color, 15);
  EXPECT_EQ(results[19].text, "DC Stability = 18.6 TO 21");
  // Only the chooser's heading and the CE labels of the common-emitter and
  // transformer-stage thumbnails: the screen draws no CE.
  EXPECT_EQ(CountText("CE"), 3);
  // The prompt is drawn once, after the results.
  EXPECT_EQ(CountText("P = PRINT  SPACE = continue  Q = quit"), 1);
  EXPECT_EQ(CountText("**** SEMICONDUCTOR MENU ****"), 2);
  EXPECT_EQ(CollectedBeeps(), 0);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

// Seven first-block lines push the empty row down to 7, so input Z lands at row 8, y = 149.
TEST(CommonEmitterScreenTest, VariantBDrawsCEAndStartsTheSecondBlockOneLineLower) {
  EXPECT_TRUE(RunSemiconductorMenuAndLeave(std::string("ab") + kExampleKeys + "q"));
  const std::vector<DrawnText> results = ResultTexts();
  ASSERT_EQ(results.size(), 21u);
  EXPECT_EQ(results[6].text, "CE (MFD = 31.85");
  EXPECT_EQ(results[7].text, "input Z = 2320 TO 5726");
  EXPECT_EQ(results[7].y, 5 + 8 * 18);
  // The chooser's heading and two thumbnail labels, and the screen's drawing.
  EXPECT_EQ(CountText("CE"), 4);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

// The empty fifth answer makes BETAMAX zero. The screen beeps, draws no results, and still shows
// the prompt before "q".
TEST(CommonEmitterScreenTest, ZeroAnswerBeepsAndShowsNoResults) {
  EXPECT_TRUE(RunSemiconductorMenuAndLeave("aa12{enter}.001{enter}100{enter}100{enter}{enter}q"));
  EXPECT_EQ(CollectedBeeps(), 1);
  EXPECT_TRUE(ResultTexts().empty());
  EXPECT_EQ(CountText("P = PRINT  SPACE = continue  Q = quit"), 1);
}

// Every drawn string is scanned, not only the result rows, so a non-finite figure printed anywhere
// would fail the test.
TEST(CommonEmitterScreenTest, SupplyAtTheBaseVoltageBeepsInsteadOfShowingInfinities) {
  EXPECT_TRUE(RunSemiconductorMenuAndLeave("ab1.75{enter}.001{enter}100{enter}100{enter}300{enter}q"));
  EXPECT_EQ(CollectedBeeps(), 1);
  EXPECT_TRUE(ResultTexts().empty());
  for (const std::string& text : TextStrings()) {
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    EXPECT_EQ(text.find("inf"), std::string::npos) << text;
  }
}

// Keys: the answers, then space to ask again, the answers again, then "p". Two VCC questions and
// two RE lines show that the pass ran twice.
TEST(CommonEmitterScreenTest, SpaceAsksAllQuestionsAgainAndPLeavesLikeQ) {
  EXPECT_TRUE(RunSemiconductorMenuAndLeave(std::string("aa") + kExampleKeys + " " + kExampleKeys + "p"));
  EXPECT_EQ(CountText("Supply volts (VCC) in volts ="), 2);
  EXPECT_EQ(CountText("RE = 1000"), 2);
  EXPECT_EQ(CountText("**** SEMICONDUCTOR MENU ****"), 2);
  // Menu, chooser, two passes, the print run's cleared screen, menu again.
  EXPECT_EQ(CountClears(), 6);
}

// The wires of CE (from the emitter node and down to the ground rail) and
// the label appear only for the letter B; the pen is left at the "Co"
// label's point, or at the ground rail below CE.
TEST(CommonEmitterDrawingTest, DrawsCEOnlyForLetterB) {
  // C and F stand for letters other than A and B. The three probes lie on CE's wires and must be
  // lit for B alone, while Co's label appears for every letter.
  for (const char letter : {'A', 'B', 'C', 'F'}) {
    StartScriptedDevice("");
    ClearDevice();
    SetColor(14);
    const int x0 = ScaleX(0.3);
    const int y0 = ScaleY(0.55);
    int x = x0;
    int y = y0;
    char variant = letter;
    DrawCommonEmitterStage(x, y, variant);
    const bool with_ce = letter == 'B';
    EXPECT_EQ(CountText("CE"), with_ce ? 1 : 0) << letter;
    EXPECT_EQ(CountText("Co"), 1) << letter;
    EXPECT_EQ(GetPixel(x0 + ScaleX(0.04), y0 + ScaleY(0.35)) != 0, with_ce) << letter;
    EXPECT_EQ(GetPixel(x0 + ScaleX(0.02), y0 + ScaleY(0.37)) != 0, with_ce) << letter;
    EXPECT_EQ(GetPixel(x0 + ScaleX(0.02), y0 + ScaleY(0.24)) != 0, with_ce) << letter;
    // Supply and ground rails, the divider wire and the base lead.
    EXPECT_NE(GetPixel(x0 - ScaleX(0.12), y0), 0) << letter;
    EXPECT_NE(GetPixel(x0 - ScaleX(0.05), y0 + ScaleY(0.37)), 0) << letter;
    EXPECT_NE(GetPixel(x0 - ScaleX(0.1), y0 + ScaleY(0.22)), 0) << letter;
    EXPECT_NE(GetPixel(x0 - ScaleX(0.07), y0 + ScaleY(0.18)), 0) << letter;
    EXPECT_EQ(x, with_ce ? x0 : x0 + ScaleX(0.03)) << letter;
    EXPECT_EQ(y, with_ce ? y0 + ScaleY(0.37) : y0 + ScaleY(0.14)) << letter;
  }
}
