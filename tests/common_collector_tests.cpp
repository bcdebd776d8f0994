/*
 * Checks the common-collector design: DesignCommonCollector's figures on both sides of its two
 * swing limits, including the tie between them, the text from CommonCollectorResultLines, the
 * refusal of zero or degenerate answers, the screen run from the semiconductor menu, and the stage
 * drawing. As the refusal cases name them, the answers go in the order VCC, VE, IC, FMIN, BETAMIN,
 * BETAMAX.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/amplifier/common_collector.h"
#include "platform/graph.h"
#include "support/amplifier_screens.h"
#include "support/test_support.h"
#include "ui/screen_geometry.h"

// RL is VE / IC = 6 / 0.01 = 600, and the base sits 0.75 V above the emitter at 6.75. The swing is
// the smaller of VE × 2 = 12 and (12 − 6 − 0.7) × 2 = 10.6, so here the room above the emitter
// wins.
TEST(CommonCollectorDesignTest, EmitterAtSixVoltsIsLimitedByTheRoomAboveTheEmitter) {
  const CommonCollectorDesign d = DesignCommonCollector({12.0, 6.0, 0.01, 100.0, 50.0, 150.0});
  ASSERT_TRUE(d.valid);
  EXPECT_DOUBLE_EQ(d.rl_ohm, 600.0);
  EXPECT_DOUBLE_EQ(d.vb_v, 6.75);
  EXPECT_NEAR(d.rb_ohm, 16457.0, 0.5);
  EXPECT_NEAR(d.ra_ohm, 8604.0, 0.5);
  EXPECT_NEAR(d.zin_min_ohm, 4755.0, 0.5);
  EXPECT_NEAR(d.zin_max_ohm, 5316.0, 0.5);
  // The current gain equals input Z over RL: 4755 / 600 = 7.92 and 5316 / 600 = 8.86. With a
  // voltage gain of 1, the power gain equals the current gain.
  EXPECT_NEAR(d.ai_min, 7.92, 0.005);
  EXPECT_NEAR(d.ai_max, 8.86, 0.005);
  EXPECT_DOUBLE_EQ(d.ap_min, d.ai_min);
  EXPECT_DOUBLE_EQ(d.ap_max, d.ai_max);
  EXPECT_NEAR(d.vopp_v, 10.6, 1e-9);
  EXPECT_NEAR(d.vipp_v, 10.6, 1e-9);
  EXPECT_NEAR(d.vorms_v, 3.747, 0.0005);
  EXPECT_NEAR(d.virms_v, 3.747, 0.0005);
  // 10.6 V peak to peak is 3.747 V rms, and 3.747² / 600 = 0.0234 W. Over the 12 × 0.01 = 0.12 W
  // drawn from the supply, that is 0.195 efficiency. The dissipation and the RL watts are both 6 V
  // × 0.01 A.
  EXPECT_NEAR(d.pout_w, 0.0234, 0.00005);
  EXPECT_NEAR(d.pd_w, 0.06, 1e-12);
  EXPECT_NEAR(d.prl_w, 0.06, 1e-12);
  EXPECT_NEAR(d.eff, 0.195, 0.0005);
  EXPECT_NEAR(d.cin_uf, 3.349, 0.0005);
  EXPECT_NEAR(d.s_min, 8.79, 0.005);
  EXPECT_NEAR(d.s_max, 9.81, 0.005);
}

// Here VE × 2 = 8 is below (12 − 4 − 0.7) × 2 = 14.6, so the emitter voltage sets the swing. RL is
// 4 / 0.01 = 400.
TEST(CommonCollectorDesignTest, EmitterAtFourVoltsIsLimitedByTheEmitterVoltage) {
  const CommonCollectorDesign d = DesignCommonCollector({12.0, 4.0, 0.01, 100.0, 50.0, 150.0});
  ASSERT_TRUE(d.valid);
  EXPECT_DOUBLE_EQ(d.rl_ohm, 400.0);
  EXPECT_DOUBLE_EQ(d.vopp_v, 8.0);
}

// 12.75 - 6 - 0.75 equals 6 exactly: the swing is then VE x 2, not
// (12.75 - 6 - 0.7) x 2 = 12.1.
TEST(CommonCollectorDesignTest, EqualRoomTakesTheEmitterVoltageBranch) {
  const CommonCollectorDesign d = DesignCommonCollector({12.75, 6.0, 0.01, 100.0, 50.0, 150.0});
  ASSERT_TRUE(d.valid);
  EXPECT_DOUBLE_EQ(d.vopp_v, 12.0);
}

TEST(CommonCollectorDesignTest, ResultLines) {
  const CommonCollectorLines lines =
      CommonCollectorResultLines(DesignCommonCollector({12.0, 6.0, 0.01, 100.0, 50.0, 150.0}));
  // std::begin and std::end take each block whole, so the blocks have fixed sizes: four and
  // sixteen entries. The empty strings in the second block are blank rows.
  const std::vector<std::string> first(std::begin(lines.first), std::end(lines.first));
  EXPECT_EQ(first, (std::vector<std::string>{"RL = 600", "RB = 16457", "RA = 8604", "Cin (MFD) = 3.35"}));
  const std::vector<std::string> second(std::begin(lines.second), std::end(lines.second));
  EXPECT_EQ(second,
            (std::vector<std::string>{"", "input Z = 4755 TO 5316", "output Z = 600", "", "Current Gain = 8 TO 9",
                                      "Voltage Gain = 1", "Power Gain = 8 TO 9", "Max P.P Volts In = 10.6 (rms) 3.75",
                                      "Max P.P. Volts Out = 10.6 (rms) 3.75", "", "AC Power across Load = 0.0234",
                                      "Transistor P.D. in Watts = 0.06", "DC Watts Across RL = 0.06",
                                      "Power effeciency = 0.19501", "", "DC Stability = 8.8 TO 9.8"}));
}

// Every answer is required; VCC = VE + 0.75 (the base at the supply) divides
// by zero and gives no design either.
TEST(CommonCollectorDesignTest, MissingAnswersAndDivisionsByZeroGiveNoDesign) {
  struct Case {
    const char* name;
    CommonCollectorAnswers answers;
  };
  const Case cases[] = {
      {"no VCC", {0.0, 6.0, 0.01, 100.0, 50.0, 150.0}},
      {"no VE", {12.0, 0.0, 0.01, 100.0, 50.0, 150.0}},
      {"no IC", {12.0, 6.0, 0.0, 100.0, 50.0, 150.0}},
      {"no FMIN", {12.0, 6.0, 0.01, 0.0, 50.0, 150.0}},
      {"no BETAMIN", {12.0, 6.0, 0.01, 100.0, 0.0, 150.0}},
      {"no BETAMAX", {12.0, 6.0, 0.01, 100.0, 50.0, 0.0}},
      {"VCC = VE + 0.75", {6.75, 6.0, 0.01, 100.0, 50.0, 150.0}},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(DesignCommonCollector(c.answers).valid) << c.name;
  }
}

// An emitter above the supply is not refused: the values are shown as
// computed.
TEST(CommonCollectorDesignTest, EmitterAboveTheSupplyIsShownAsComputed) {
  // Both come out negative because VCC − VE = −1. The swing, for example, is (5 − 6 − 0.7) × 2 =
  // −3.4.
  const CommonCollectorDesign d = DesignCommonCollector({5.0, 6.0, 0.01, 100.0, 50.0, 150.0});
  ASSERT_TRUE(d.valid);
  EXPECT_LT(d.pd_w, 0.0);
  EXPECT_LT(d.vopp_v, 0.0);
}

TEST(CommonCollectorScreenTest, ShowsBothBlocksAndQReturnsToTheSemiconductorMenu) {
  // The keys "a" and "c" reach this screen; the six answers follow, then "q".
  EXPECT_TRUE(RunSemiconductorMenuAndLeave("ac12{enter}6{enter}.01{enter}100{enter}50{enter}150{enter}q"));
  EXPECT_EQ(CountText("Emitter volts (VE) in volts ="), 1);
  const std::vector<DrawnText> results = ResultTexts();
  ASSERT_EQ(results.size(), 16u);
  EXPECT_EQ(results[0].text, "RL = 600");
  // Rows lie 18 pixels apart from y = 24. The four first-block lines take rows 0 to 3. The second
  // block's leading empty entry takes row 4, which puts input Z at row 5 and entry 15, DC
  // Stability, at row 19.
  EXPECT_EQ(results[0].y, 24);
  EXPECT_EQ(results[0].color, 14);
  EXPECT_EQ(results[3].text, "Cin (MFD) = 3.35");
  EXPECT_EQ(results[4].text, "input Z = 4755 TO 5316");
  EXPECT_EQ(results[4].y, 24 + 5 * 18);
  EXPECT_EQ(results[4].color, 15);
  EXPECT_EQ(results[7].text, "Voltage Gain = 1");
  EXPECT_EQ(results[15].text, "DC Stability = 8.8 TO 9.8");
  EXPECT_EQ(results[15].y, 24 + 19 * 18);
  EXPECT_EQ(CountText("**** SEMICONDUCTOR MENU ****"), 2);
  EXPECT_EQ(CollectedBeeps(), 0);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

// An empty VE answer and VCC = 6.75 (the base at the supply) each beep once and draw no results.
// Both still show the P/SPACE/Q prompt once.
TEST(CommonCollectorScreenTest, ZeroAnswerAndBaseAtTheSupplyBeepWithoutResults) {
  for (const char* keys : {"ac12{enter}{enter}.01{enter}100{enter}50{enter}150{enter}q",
                           "ac6.75{enter}6{enter}.01{enter}100{enter}50{enter}150{enter}q"}) {
    EXPECT_TRUE(RunSemiconductorMenuAndLeave(keys)) << keys;
    EXPECT_EQ(CollectedBeeps(), 1) << keys;
    EXPECT_TRUE(ResultTexts().empty()) << keys;
    EXPECT_EQ(CountText("P = PRINT  SPACE = continue  Q = quit"), 1) << keys;
  }
}

// The collector wire runs straight up to the supply rail (no RL there, no
// Co); the pen is left at the "Cin" label's point.
TEST(CommonCollectorDrawingTest, CollectorGoesStraightToTheSupply) {
  StartScriptedDevice("");
  ClearDevice();
  SetColor(14);
  const int x0 = ScaleX(0.3);
  const int y0 = ScaleY(0.55);
  int x = x0;
  int y = y0;
  char variant = 'C';
  DrawCommonCollectorStage(x, y, variant);
  // Three points down the x0 column below the start must be lit by the collector wire.
  for (const double f : {0.02, 0.06, 0.1}) {
    EXPECT_NE(GetPixel(x0, y0 + ScaleY(f)), 0) << f;
  }
  // Where the common-emitter drawing has its RL zig-zag and Co, nothing.
  EXPECT_EQ(GetPixel(x0 + ScaleX(0.011), y0 + ScaleY(0.022)), 0);
  EXPECT_EQ(GetPixel(x0 + ScaleX(0.063) + ScaleX(0.007), y0 + ScaleY(0.125)), 0);
  EXPECT_EQ(CountText("RL"), 1);
  EXPECT_EQ(CountText("Co"), 0);
  // The pen ends 0.16 to the left of the start and 0.185 below it.
  EXPECT_EQ(x, x0 - ScaleX(0.16));
  EXPECT_EQ(y, y0 + ScaleY(0.185));
}
