/*
 * Checks the transformer-coupled power stage in two ways. ComputePowerStage gets a worked set of
 * answers and its results are held to expected values. PowerStageScreen is driven through
 * RunAmplifierScreen with typed keys, and the drawn texts, colours, positions, beeps and clears
 * are inspected. Zero answers and supplies the formulas cannot carry must give valid false, and on
 * screen one beep and no result lines. DrawPowerStage also runs alone, to check its labels, the
 * pen position it hands back through x and y, and its thumbnail's extent in the framebuffer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "calc/amplifier/power_stage.h"
#include "calc/amplifier/semiconductor_menu.h"
#include "calc/amplifier/transformer_stage.h"
#include "platform/graph.h"
#include "support/amplifier_screens.h"
#include "support/test_support.h"
#include "ui/screen_geometry.h"

namespace {

// VCC 12 V, 100 Hz, T1 primary 1000 ohms, T2 primary 50 ohms with 2.5 ohms of
// DC resistance, T2 secondary 8 ohms, beta 50.
TransformerCoupledAnswers WorkedAnswers() {
  TransformerCoupledAnswers a;
  a.vcc_v = 12;
  a.fmin_hz = 100;
  a.zp1_ohm = 1000;
  a.zp2_ohm = 50;
  a.rdc2_ohm = 2.5;
  a.zs2_ohm = 8;
  a.beta = 50;
  return a;
}

// The same seven answers as WorkedAnswers, typed in the screen's question order, each closed by
// Enter.
const char* const kWorkedKeys = "12{enter}100{enter}1000{enter}50{enter}2.5{enter}8{enter}50{enter}";

// Runs the screen with its chooser's letter; see RunAmplifierScreen.
bool RunScreen(const std::string& keys) {
  return RunAmplifierScreen(PowerStageScreen, 'A', keys);
}

}  // namespace

TEST(PowerStageTest, WorkedDesignGivesEveryQuantity) {
  const TransformerCoupledResults r = ComputePowerStage(WorkedAnswers());
  ASSERT_TRUE(r.valid);
  struct Case {
    const char* name;
    double actual;
    double expected;
    double tolerance;
  };
  // The expected values agree with each other. VE = IC x RE = 0.23368 x 4.279 ≈ 1.0, and VC = VCC
  // − IC x RDC2 = 12 − 0.584 ≈ 11.416. ZB = beta x RE, ALPHA = 50 / 51, and PRE = IC x VE ≈
  // 0.23368.
  const Case cases[] = {
      {"PAC", r.pac_w, 1.3221, 0.0001},    {"IC", r.ic_a, 0.23368, 0.00001},
      {"RE", r.re_ohm, 4.279, 0.001},      {"VC", r.vc_v, 11.416, 0.001},
      {"ZB", r.zb_ohm, 50 * 4.2793, 0.01}, {"RB", r.rb_ohm, 27.42, 0.01},
      {"RA", r.ra_ohm, 154.49, 0.01},      {"ALPHA", r.alpha, 50.0 / 51.0, 1e-12},
      {"ZIN", r.zin_ohm, 21.0, 0.05},      {"AIT", r.ait, 4.91, 0.01},
      {"AVT", r.avt, 11.68, 0.01},         {"APT", r.apt, 57.3, 0.05},
      {"PD", r.pd_w, 2.434, 0.001},        {"VRMS", r.vrms_v, 6.946, 0.001},
      {"CBU", r.cb_uf, 580.7, 0.05},       {"S", r.s, 5.82, 0.01},
      {"VIN", r.vin_v, 4.102, 0.001},      {"VOUT", r.vout_v, 2.5005, 0.0001},
      {"PIN", r.pin_w, 0.01683, 0.00001},  {"POUTW", r.pout_w, 0.8684, 0.0001},
      {"EFF", r.eff, 0.3097, 0.0001},      {"AVS", r.avs, 0.61, 0.005},
      {"AIS", r.ais, 76.2, 0.05},          {"PRE", r.pre_w, 0.23368, 0.00001},
      {"VE", r.ve_v, 1.0, 1e-12},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.actual, c.expected, c.tolerance) << c.name;
  }
}

// Up to the collector volts both transformer-coupled designs are the same;
// they part at the base impedance.
TEST(PowerStageTest, SharesTheSupplySideWithTheTransformerStage) {
  const TransformerCoupledAnswers p = WorkedAnswers();
  // t carries the same seven answers as p, built as a separate object for the other design.
  const TransformerCoupledAnswers t{p.vcc_v, p.fmin_hz, p.zp1_ohm, p.zp2_ohm, p.rdc2_ohm, p.zs2_ohm, p.beta};
  const TransformerCoupledResults power = ComputePowerStage(p);
  const TransformerCoupledResults small = ComputeTransformerStage(t);
  ASSERT_TRUE(power.valid);
  ASSERT_TRUE(small.valid);
  EXPECT_DOUBLE_EQ(power.ic_a, small.ic_a);
  EXPECT_DOUBLE_EQ(power.re_ohm, small.re_ohm);
  EXPECT_DOUBLE_EQ(power.vc_v, small.vc_v);
  EXPECT_NE(power.zb_ohm, small.zb_ohm);
  EXPECT_NE(power.rb_ohm, small.rb_ohm);
}

TEST(PowerStageTest, AnyZeroAnswerGivesNoDesign) {
  // Pointers to members let one loop zero each of the seven answers in turn on an otherwise worked
  // set.
  double TransformerCoupledAnswers::*const fields[] = {
      &TransformerCoupledAnswers::vcc_v,   &TransformerCoupledAnswers::fmin_hz,  &TransformerCoupledAnswers::zp1_ohm,
      &TransformerCoupledAnswers::zp2_ohm, &TransformerCoupledAnswers::rdc2_ohm, &TransformerCoupledAnswers::zs2_ohm,
      &TransformerCoupledAnswers::beta,
  };
  for (const auto field : fields) {
    TransformerCoupledAnswers a = WorkedAnswers();
    a.*field = 0.0;
    EXPECT_FALSE(ComputePowerStage(a).valid);
  }
}

// 0.5 V leaves no collector swing (IC = 0 and RE divides by zero); 1.7 V puts
// the base divider's divisor at zero; 1.69 V makes the input impedance
// negative, whose square root the input volts need.
TEST(PowerStageTest, SuppliesTheFormulasCannotCarryGiveNoDesign) {
  for (const double vcc : {0.5, 1.7, 1.69}) {
    TransformerCoupledAnswers a = WorkedAnswers();
    a.vcc_v = vcc;
    EXPECT_FALSE(ComputePowerStage(a).valid) << vcc;
  }
}

TEST(PowerStageScreenTest, WorkedDesignShowsBothBlocks) {
  EXPECT_TRUE(RunScreen(std::string(kWorkedKeys) + "q"));
  EXPECT_EQ(CollectedBeeps(), 0);
  EXPECT_TRUE(TextsOutsideScreen().empty());

  // Each block's lines, one line advance apart, in the block's colours.
  const std::vector<std::pair<std::string, int>> first_block = {
      {"RE = 4.3", 14},
      {"RB = 27", 14},
      {"RA = 154", 14},
      {"CB (MFD = 580.7", 14},
      {"Transistor curr. Gain = 5", 15},
      {"Transistor voltage Gain = 12", 15},
      {"Power Gain = 57", 15},
      {"Collector Current = 0.23368", 15},
      {"Collector Volts = 11.42", 15},
      {"Transistor RMS Volts = 6.95", 15},
      {"Transistor P.D. in Watts = 2.43", 15},
      {"Watts Across RE = 0.23", 15},
      {"T1 secondary Z = 21", 15},
      {"DC Stability = 5.8", 15},
  };
  const std::vector<std::pair<std::string, int>> second_block = {
      {"** STAGE IN to OUT **", 14}, {"Input Volts(rms) = 4.10199", 14}, {"Output Volts(rms) = 2.5", 14},
      {"Input Watts = 0.02", 14},    {"Output watts = 0.86837", 14},     {"Power effeciency = 0.3", 14},
      {"Voltage gain = 1", 14},      {"Current gain = 76", 14},
  };
  const std::vector<DrawnText> shown = DrawnTexts();
  // Index of the first drawing of text. When the text is absent, it records a failure and returns
  // shown.size(), which the assertion in check_block then stops on.
  const auto find = [&](const std::string& text) {
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (shown[i].text == text) {
        return i;
      }
    }
    ADD_FAILURE() << "not shown: " << text;
    return shown.size();
  };
  const auto check_block = [&](const std::vector<std::pair<std::string, int>>& block, int x0, int y0) {
    const std::size_t start = find(block.front().first);
    // Requires start + block.size() <= shown.size(), so every line of the block can be indexed;
    // this also stops on a missing first line.
    ASSERT_LT(start + block.size(), shown.size() + 1);
    EXPECT_EQ(shown[start].x, x0);
    EXPECT_EQ(shown[start].y, y0);
    // The line advance comes from the first two lines. Each later line must sit a whole number of
    // these advances below the first, at x ScaleX(0.53).
    const int step = shown[start + 1].y - shown[start].y;
    EXPECT_GT(step, 0);
    for (std::size_t i = 0; i < block.size(); ++i) {
      const DrawnText& t = shown[start + i];
      EXPECT_EQ(t.text, block[i].first);
      EXPECT_EQ(t.color, block[i].second) << t.text;
      if (i > 0) {
        EXPECT_EQ(t.x, ScaleX(0.53)) << t.text;
        EXPECT_EQ(t.y, shown[start].y + static_cast<int>(i) * step) << t.text;
      }
    }
  };
  check_block(first_block, ScaleX(0.53), ScaleY(0.01));
  // The second block's heading starts at ScaleX(0.6), and its following lines at ScaleX(0.53) like
  // the first block's.
  check_block(second_block, ScaleX(0.6), ScaleY(0.59));
  EXPECT_EQ(CountTextsStartingWith("P = PRINT  SPACE = continue  Q = quit"), 1);
}

TEST(PowerStageScreenTest, AsksTheSevenQuestions) {
  EXPECT_TRUE(RunScreen(std::string(kWorkedKeys) + "q"));
  std::vector<std::string> questions;
  for (const DrawnText& t : DrawnTexts()) {
    // Questions are picked out by their left margin ScaleX(0.03), so the exact match also proves
    // no other text is drawn at that x.
    if (t.x == ScaleX(0.03)) {
      questions.push_back(t.text);
    }
  }
  const std::vector<std::string> asked = {
      "Supply volts (VCC) in volts =",
      "Frequency (Min) in Hertz =",
      "T1 primary Z (In) in ohms =",
      "T2 primary Z in ohms =",
      "T2 primary DC ohms (TYP Z/20) =",
      "T2 secondary Z (Out) in ohms =",
      "Beta (TYP) =",
  };
  EXPECT_EQ(questions, asked);
  EXPECT_EQ(CountTextsStartingWith("ANSWER ALL QUESTIONS"), 1);
}

// Empty answers, a zero answer, and supplies the formulas cannot carry all
// end in one beep, no result line, and the prompt.
TEST(PowerStageScreenTest, UnusableAnswersBeepAndShowNoResults) {
  // All empty, beta 0, VCC 1.7, VCC 0.5 typed as .5, and VCC 1.69; the last three are the supplies
  // of the computation test above.
  const std::string cases[] = {
      "{enter}{enter}{enter}{enter}{enter}{enter}{enter}",
      "12{enter}100{enter}1000{enter}50{enter}2.5{enter}8{enter}0{enter}",
      "1.7{enter}100{enter}1000{enter}50{enter}2.5{enter}8{enter}50{enter}",
      ".5{enter}100{enter}1000{enter}50{enter}2.5{enter}8{enter}50{enter}",
      "1.69{enter}100{enter}1000{enter}50{enter}2.5{enter}8{enter}50{enter}",
  };
  for (const std::string& keys : cases) {
    EXPECT_TRUE(RunScreen(keys + "q")) << keys;
    EXPECT_EQ(CollectedBeeps(), 1) << keys;
    EXPECT_EQ(CountTextsStartingWith("RE = "), 0) << keys;
    EXPECT_EQ(CountTextsStartingWith("** STAGE IN to OUT **"), 0) << keys;
    // No "nan" or "inf" text shows that no result of a failed formula reached the screen.
    EXPECT_FALSE(AnyTextContains("nan") || AnyTextContains("inf")) << keys;
    EXPECT_EQ(CountTextsStartingWith("P = PRINT"), 1) << keys;
    EXPECT_TRUE(TextsOutsideScreen().empty()) << keys;
  }
}

// The prompt ignores other keys; space clears the screen and asks every
// question again with empty answers.
TEST(PowerStageScreenTest, SpaceStartsAFreshPass) {
  // x and 7 are ignored at the prompt, and space clears the screen. Seven empty answers then give
  // the beep, and the final q leaves.
  EXPECT_TRUE(RunScreen(std::string(kWorkedKeys) + "x7 {enter}{enter}{enter}{enter}{enter}{enter}{enter}q"));
  // Two clears and two sets of questions, one per pass, but result lines only from the first pass.
  EXPECT_EQ(CountClears(), 2);
  EXPECT_EQ(CountTextsStartingWith("Supply volts (VCC) in volts ="), 2);
  EXPECT_EQ(CountTextsStartingWith("RE = "), 1);
  EXPECT_EQ(CollectedBeeps(), 1);
}

TEST(PowerStageScreenTest, DrawingLabelsTheParts) {
  // With no keys the screen draws its picture and questions. Texts below mid-screen are taken as
  // the picture's part labels, in drawing order.
  RunScreen("");
  std::vector<std::string> labels;
  for (const DrawnText& t : DrawnTexts()) {
    if (t.y > ScaleY(0.5)) {
      labels.push_back(t.text);
    }
  }
  const std::vector<std::string> expected = {"VCC", "RA", "RB", "RE", "T1", "T2", "IN", "Cin", "OUT"};
  EXPECT_EQ(labels, expected);
  // The pen comes back at the "OUT" label.
  int x = ScaleX(0.3);
  int y = ScaleY(0.6);
  char letter = 'A';
  // DrawPowerStage moves x and y through its reference arguments; here they end ScaleX(0.02) to
  // the right of and ScaleY(0.01) below where they started.
  DrawPowerStage(x, y, letter);
  EXPECT_EQ(x, ScaleX(0.3) + ScaleX(0.02));
  EXPECT_EQ(y, ScaleY(0.6) + ScaleY(0.01));
}

TEST(PowerStageScreenTest, KeyAOfTheClassAChooserRunsItAndQLeavesToTheSemiconductorMenu) {
  // b from the semiconductor menu, then a from the chooser it opens, the worked answers and q. The
  // semiconductor menu is drawn again after leaving.
  EXPECT_TRUE(RunSemiconductorMenuAndLeave(std::string("ba") + kWorkedKeys + "q"));
  const std::vector<DrawnText> results = ResultTexts();
  ASSERT_EQ(results.size(), 21u);
  EXPECT_EQ(results.front().text, "RE = 4.3");
  EXPECT_EQ(results.back().text, "Current gain = 76");
  EXPECT_EQ(CountText("** STAGE IN to OUT **"), 1);
  EXPECT_EQ(CountText("**** SEMICONDUCTOR MENU ****"), 2);
  EXPECT_EQ(AmpVariant, 'A');
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

// Drawn alone at its chooser position in the chooser's body text style, the
// thumbnail stays inside the top-left quadrant, clear of the frame's thick
// dividers (2 pixels either side of HalfX and HalfY).
TEST(PowerStageScreenTest, ThumbnailStaysInsideTheTopLeftQuadrant) {
  StartScriptedDevice("");
  BodyTextStyle();
  ClearDevice();
  SetColor(14);
  int x = ScaleX(0.27);
  int y = ScaleY(0.1);
  char letter = 'A';
  DrawPowerStage(x, y, letter);
  const int width = GetMaxX() + 1;
  int min_x = width;
  int max_x = -1;
  int min_y = GetMaxY() + 1;
  int max_y = -1;
  const std::vector<std::uint8_t>& pixels = FramebufferPixels();
  // Bounding box of every non-zero pixel. The framebuffer is row-major, so i % width is the column
  // and i / width the row.
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (pixels[i] != 0) {
      min_x = std::min(min_x, static_cast<int>(i % width));
      max_x = std::max(max_x, static_cast<int>(i % width));
      min_y = std::min(min_y, static_cast<int>(i / width));
      max_y = std::max(max_y, static_cast<int>(i / width));
    }
  }
  // At least one pixel must be lit, or the bound checks below would pass with nothing drawn.
  ASSERT_GE(max_x, 0);
  EXPECT_GT(min_x, 2);
  // Each edge of the box must lie more than 2 pixels inside the quadrant.
  EXPECT_LT(max_x, GetMaxX() / 2 - 2);
  EXPECT_GT(min_y, 2);
  EXPECT_LT(max_y, GetMaxY() / 2 - 2);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}
