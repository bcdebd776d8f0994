/*
 * Checks the heatsink size, wattage and temperature-rise calculations and their screens. Each
 * Compute function returns an outcome with its values, and a zero or non-finite input counts as a
 * missing answer. The screen tests feed key scripts either through the heatsink menu or into a
 * single screen. They then count drawn texts and beeps, and check that no text fell outside the
 * screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/heatsink/heatsink.h"
#include "platform/graph.h"
#include "support/screen_catalogue.h"
#include "support/test_support.h"
#include "ui/screen_geometry.h"

namespace {

// The key that leaves the menu, from its table.
std::string Leave() {
  // Reading the key from the menu's own table keeps these scripts right if that key changes.
  return LeaveKeyTyped(kHeatsinkMenu);
}

}  // namespace

TEST(HeatsinkSizeTest, WorkedCaseGivesBothAreas) {
  // The margin is 150 - 10*(1.5+0.12) - 40 = 93.8 degrees. The square-centimetre area stands to
  // the square-inch area in the fixed ratio 5630/872.6.
  const HeatsinkSizeResult r = ComputeHeatsinkSize(150, 10, 1.5, 0.12, 40);
  ASSERT_EQ(r.outcome, HeatsinkOutcome::kResult);
  EXPECT_NEAR(r.temp_margin_c, 93.8, 1e-9);
  EXPECT_NEAR(r.area_sq_in, 29.89, 0.005);
  EXPECT_NEAR(r.area_sq_cm, 192.87, 0.005);
  EXPECT_NEAR(r.area_sq_cm / r.area_sq_in, 5630.0 / 872.6, 1e-12);
}

TEST(HeatsinkSizeTest, NoPositiveMarginOrMissingAnswerGivesNoArea) {
  struct Case {
    double tmax_j, wj, zjc, zcs, tmax_a;
    HeatsinkOutcome outcome;
  };
  // The first two margins are 80 - 30*2.5 - 40 = -35 and 100 - 10*6 - 40 = 0, so a margin must be
  // strictly positive to give an area. Any zero input, ambient included, counts as missing, and
  // the 1e300 row overflows. Both areas stay zero in every case.
  const Case cases[] = {
      {80, 30, 1.5, 1, 40, HeatsinkOutcome::kTooHot},  // margin -35
      {100, 10, 2, 4, 40, HeatsinkOutcome::kTooHot},   // margin exactly 0
      {0, 10, 1.5, 0.12, 40, HeatsinkOutcome::kMissingAnswer},
      {150, 0, 1.5, 0.12, 40, HeatsinkOutcome::kMissingAnswer},
      {150, 10, 0, 0.12, 40, HeatsinkOutcome::kMissingAnswer},
      {150, 10, 1.5, 0, 40, HeatsinkOutcome::kMissingAnswer},
      {150, 10, 1.5, 0.12, 0, HeatsinkOutcome::kMissingAnswer},          // 0 deg C ambient counts as unanswered
      {1e300, 1e300, 1e300, 1e300, 1, HeatsinkOutcome::kMissingAnswer},  // not finite
  };
  for (const Case& c : cases) {
    const HeatsinkSizeResult r = ComputeHeatsinkSize(c.tmax_j, c.wj, c.zjc, c.zcs, c.tmax_a);
    EXPECT_EQ(r.outcome, c.outcome) << c.tmax_j << " " << c.wj << " " << c.zjc << " " << c.zcs << " " << c.tmax_a;
    EXPECT_EQ(r.area_sq_in, 0.0);
    EXPECT_EQ(r.area_sq_cm, 0.0);
  }
  // The too-hot outcome still reports its negative margin.
  EXPECT_NEAR(ComputeHeatsinkSize(80, 30, 1.5, 1, 40).temp_margin_c, -35.0, 1e-9);
}

TEST(HeatsinkWattageTest, WorkedCasesAndMissingAnswers) {
  // (150 - 40) / (2 + 1.5 + 0.12) = 110 / 3.62 W. The second argument is the sink-to-air
  // impedance.
  const HeatsinkWattageResult r = ComputeHeatsinkWattage(150, 2, 1.5, 0.12, 40);
  ASSERT_EQ(r.outcome, HeatsinkOutcome::kResult);
  EXPECT_NEAR(r.max_power_w, 110.0 / 3.62, 1e-9);

  // Ambient above the junction limit gives (50 - 60) / 3.62, about -2.76 W, and a negative result
  // still counts as kResult.
  const HeatsinkWattageResult hotter_air = ComputeHeatsinkWattage(50, 2, 1.5, 0.12, 60);
  ASSERT_EQ(hotter_air.outcome, HeatsinkOutcome::kResult);
  EXPECT_LT(hotter_air.max_power_w, 0.0);

  const double answers[5] = {150, 2, 1.5, 0.12, 40};
  // Each of the five answers is zeroed in turn, and each must give a missing outcome with zero
  // wattage.
  for (int missing = 0; missing < 5; ++missing) {
    double a[5];
    std::copy(std::begin(answers), std::end(answers), a);
    a[missing] = 0;
    const HeatsinkWattageResult m = ComputeHeatsinkWattage(a[0], a[1], a[2], a[3], a[4]);
    EXPECT_EQ(m.outcome, HeatsinkOutcome::kMissingAnswer) << missing;
    EXPECT_EQ(m.max_power_w, 0.0);
  }
}

TEST(HeatsinkRiseTest, WorkedCasesAndMissingAnswers) {
  struct Case {
    double wj, area_sq_in, area_sq_cm;
    HeatsinkOutcome outcome;
    double rise_c;
  };
  // When both areas are given, the inch area is used and the centimetre area ignored. A zero
  // wattage, or both areas zero, counts as missing.
  const Case cases[] = {
      {10, 30, 0, HeatsinkOutcome::kResult, 93.53},     {10, 0, 200, HeatsinkOutcome::kResult, 91.11},
      {10, 30, 200, HeatsinkOutcome::kResult, 93.53},  // the inch area wins
      {0, 30, 200, HeatsinkOutcome::kMissingAnswer, 0}, {10, 0, 0, HeatsinkOutcome::kMissingAnswer, 0},
  };
  for (const Case& c : cases) {
    const HeatsinkRiseResult r = ComputeHeatsinkRise(c.wj, c.area_sq_in, c.area_sq_cm);
    EXPECT_EQ(r.outcome, c.outcome) << c.wj << " " << c.area_sq_in << " " << c.area_sq_cm;
    EXPECT_NEAR(r.rise_c, c.rise_c, 0.005) << c.wj << " " << c.area_sq_in << " " << c.area_sq_cm;
  }
}

// The rise computed from an area sized for a margin reproduces that margin in either unit, so the
// two calculations agree for the same wattage.
TEST(HeatsinkRiseTest, SizeForAMarginReadsBackAsThatRise) {
  const HeatsinkSizeResult size = ComputeHeatsinkSize(150, 10, 1.5, 0.12, 40);
  EXPECT_NEAR(ComputeHeatsinkRise(10, size.area_sq_in, 0).rise_c, 93.8, 1e-9);
  EXPECT_NEAR(ComputeHeatsinkRise(10, 0, size.area_sq_cm).rise_c, 93.8, 1e-9);
  const HeatsinkSizeResult other = ComputeHeatsinkSize(125, 3.5, 2.7, 1, 25);
  EXPECT_NEAR(ComputeHeatsinkRise(3.5, other.area_sq_in, 0).rise_c, other.temp_margin_c, 1e-9);
}

// The rise screen asks for square centimetres only without square inches.
TEST(HeatsinkRiseQuestionsTest, SquareCentimetresAreAskedOnlyWithoutSquareInches) {
  struct Case {
    double area_sq_in;
    bool sq_cm_asked;
  };
  // Any nonzero inch area, even 0.001, skips the centimetre question.
  const Case cases[] = {{0, true}, {10, false}, {0.001, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(HeatsinkSquareCmAsked(c.area_sq_in), c.sq_cm_asked) << c.area_sq_in;
  }
}

TEST(HeatsinkDrawingTest, LeavesPenAndCurrentPosition) {
  StartScriptedDevice("");
  int x = 100;
  int y = 50;
  // The drawing leaves x and y unchanged and moves the current position to x + ScaleX(0.17), y +
  // ScaleY(0.25).
  DrawHeatsink(x, y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
  EXPECT_EQ(GetX(), 100 + ScaleX(0.17));
  EXPECT_EQ(GetY(), 50 + ScaleY(0.25));
  // The outline's corner and a thick fin.
  EXPECT_NE(GetPixel(100 + ScaleX(0.25), 50 + ScaleY(0.25)), 0);
  EXPECT_NE(GetPixel(100 + ScaleX(0.02) + 1, 50 + ScaleY(0.1)), 0);
}

TEST(HeatsinkMenuTest, LowerCaseKeysOpenEachScreenAndTheLeavingKeyQuits) {
  // The a, b and c passes end with the size, wattage and rise screens all answered blank (five,
  // five and three enters). That gives the three beeps before each q returns to the menu. The size
  // and wattage screens show "ANSWER ALL QUESTIONS", while the rise screen shows its own heading.
  StartScriptedDevice(
      "a{enter}{enter}{enter}{enter}{enter}qb{enter}{enter}{enter}{enter}{enter}q"
      "c{enter}{enter}{enter}qx" +
      Leave());
  HeatsinkMenu();
  EXPECT_EQ(CountText("**** HEATSINK MENU ****"), 5);
  EXPECT_EQ(CountText("ANSWER ALL QUESTIONS"), 2);
  EXPECT_EQ(CountText("ANSWER WATTAGE AND ONE AREA QUESTION"), 1);
  EXPECT_EQ(CollectedBeeps(), 3);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(HeatsinkMenuTest, FunctionKeyIsNotTakenForALetter) {
  // F7 gives 0 then scan code 65, which is 'A'.
  StartScriptedDevice("{f7}" + Leave());
  // The byte after the 0 must be taken as part of the function key, so no size screen opens.
  HeatsinkMenu();
  EXPECT_FALSE(Drawn("ANSWER ALL QUESTIONS"));
  EXPECT_EQ(CountText("**** HEATSINK MENU ****"), 2);
}

TEST(HeatsinkSizeScreenTest, WorkedCaseAndTooHot) {
  // The first pass is the worked case. After the space, a second pass has a margin of -35. Only
  // the too-hot pass beeps, and the typical-value lines are drawn once per pass.
  StartScriptedDevice(
      "150{enter}10{enter}1.5{enter}.12{enter}40{enter} 80{enter}30{enter}1.5{enter}1{enter}40{enter}q");
  HeatsinkSizeScreen();
  const std::vector<std::string> texts = CollectedTexts();
  EXPECT_TRUE(Drawn("Area in Square inches = 29.89"));
  EXPECT_TRUE(Drawn("Area in square centimeters = 192.87"));
  EXPECT_EQ(CountText("Too hot for ambient cooling."), 1);
  EXPECT_EQ(CountText("Area in Square inches = 29.89"), 1);
  EXPECT_EQ(CountText("Typical TmaxJ = 80 Deg. C                 Typical Zjc: TO-3 = 1.5 Deg. C/W"), 2);
  EXPECT_EQ(CountText("                                                      TO-220 = 2.7 Deg. C/W"), 2);
  EXPECT_EQ(CollectedBeeps(), 1);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(HeatsinkSizeScreenTest, ZeroMarginAndZeroAnswerBeep) {
  // A zero margin is reported as too hot, and a zero ambient as missing, with zero areas shown;
  // each pass beeps once.
  StartScriptedDevice("100{enter}10{enter}2{enter}4{enter}40{enter} 150{enter}10{enter}1.5{enter}.12{enter}0{enter}q");
  HeatsinkSizeScreen();
  EXPECT_EQ(CountText("Too hot for ambient cooling."), 1);
  EXPECT_TRUE(Drawn("Area in Square inches = 0"));
  EXPECT_TRUE(Drawn("Area in square centimeters = 0"));
  EXPECT_EQ(CollectedBeeps(), 2);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(HeatsinkWattageScreenTest, WorkedCaseNegativeAndZeroAnswer) {
  // Three passes give 30.39 W, then -2.76 W without a beep, then a blank impedance that shows 0
  // with the one beep.
  StartScriptedDevice(
      "150{enter}2{enter}1.5{enter}.12{enter}40{enter} 50{enter}2{enter}1.5{enter}.12{enter}60{enter} "
      "150{enter}{enter}1.5{enter}.12{enter}40{enter}q");
  HeatsinkWattageScreen();
  EXPECT_TRUE(Drawn("Max. wattage it can dissipate = 30.39"));
  EXPECT_TRUE(Drawn("Max. wattage it can dissipate = -2.76"));
  EXPECT_TRUE(Drawn("Max. wattage it can dissipate = 0"));
  EXPECT_TRUE(Drawn("Enter sink to air thermal impedance of heat sink (W/Deg.C) (Zsa) ="));
  EXPECT_EQ(CollectedBeeps(), 1);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(HeatsinkRiseScreenTest, InchAreaSkipsTheCentimetreQuestion) {
  // Pass one gives an inch area, so the centimetre question is skipped. Pass two leaves inches
  // blank and gives 200 square centimetres. Pass three is all blank and beeps. So the inch
  // question appears three times and the centimetre question twice.
  StartScriptedDevice("10{enter}30{enter} 10{enter}{enter}200{enter} {enter}{enter}{enter}q");
  HeatsinkRiseScreen();
  EXPECT_TRUE(Drawn("Degree C. rise of heatsink = 93.53"));
  EXPECT_TRUE(Drawn("Degree C. rise of heatsink = 91.11"));
  EXPECT_TRUE(Drawn("Degree C. rise of heatsink = 0"));
  EXPECT_EQ(CountText("Enter area (in square inches) of heatsink or (ENTER) ="), 3);
  EXPECT_EQ(CountText("Enter area (in square centimeters) of heatsink ="), 2);
  EXPECT_EQ(CollectedBeeps(), 1);
  EXPECT_FALSE(Drawn("Typical TmaxJ = 80 Deg. C                 Typical Zjc: TO-3 = 1.5 Deg. C/W"));
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(HeatsinkMenuTest, MainMenuKeyHOpensTheHeatsinkMenu) {
  // Runs the whole program: h opens the heatsink menu, the leave key returns, and q quits with
  // exit code 0. The heatsink title must appear somewhere in the log.
  const KirvoRun run = RunKirvoProgram({"--keys", "h" + Leave() + "q"});
  EXPECT_EQ(run.exit_code, 0);
  bool shown = false;
  for (const std::string& line : run.log_lines) {
    shown = shown || line.find("**** HEATSINK MENU ****") != std::string::npos;
  }
  EXPECT_TRUE(shown);
}
