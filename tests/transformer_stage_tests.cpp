/*
 * Checks the transformer-coupled amplifier stage in two layers. ComputeTransformerStage is checked
 * on a worked design, across supplies, and on answers it must refuse. The screen is then checked:
 * it asks seven questions, draws the circuit, shows two result blocks and waits at the print
 * prompt. Calculation tests fill the answers struct directly, while screen tests type the same
 * design as keys through RunAmplifierScreen with chooser letter 'D'. A result whose valid flag is
 * false must end in exactly one beep and no result lines, and no drawn text may contain nan or
 * inf. Positions are compared through ScaleX and ScaleY of screen fractions, so the checks follow
 * the screen size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/amplifier/semiconductor_menu.h"
#include "calc/amplifier/transformer_stage.h"
#include "platform/graph.h"
#include "support/amplifier_screens.h"
#include "support/test_support.h"
#include "ui/screen_geometry.h"

namespace {

// VCC 12 V, 100 Hz, T1 primary 1000 ohms, T2 primary 500 ohms with 50 ohms of
// DC resistance, T2 secondary 8 ohms, beta 100.
TransformerCoupledAnswers WorkedAnswers() {
  // Every field has a nonzero worked value, so the zero-answer test below can clear one field at a
  // time and blame only that field.
  TransformerCoupledAnswers a;
  a.vcc_v = 12;
  a.fmin_hz = 100;
  a.zp1_ohm = 1000;
  a.zp2_ohm = 500;
  a.rdc2_ohm = 50;
  a.zs2_ohm = 8;
  a.beta = 100;
  return a;
}

// The same worked answers as keys, one per question in the order the screen asks them; callers
// append 'q' or a space to answer the closing prompt.
const char* const kWorkedKeys = "12{enter}100{enter}1000{enter}500{enter}50{enter}8{enter}100{enter}";

// Runs the screen with its chooser's letter; see RunAmplifierScreen.
bool RunScreen(const std::string& keys) {
  // The tests expect true when the script ends with q at the prompt and false when a space has
  // started a further pass.
  return RunAmplifierScreen(TransformerStageScreen, 'D', keys);
}

}  // namespace

TEST(TransformerStageTest, WorkedDesignGivesEveryQuantity) {
  // Every case below reads this one result, so a single invalid design would fail them all; the
  // ASSERT stops the test there.
  const TransformerCoupledResults r = ComputeTransformerStage(WorkedAnswers());
  ASSERT_TRUE(r.valid);
  struct Case {
    const char* name;
    double actual;
    double expected;
    double tolerance;
  };
  // Each tolerance is about one unit in the last digit given. Some values are derived from others:
  // ALPHA is beta/(beta+1) = 100/101, IDC is PAC/VCC = 0.13221/12 ≈ 0.011018, IPK is IDC * 1.414,
  // and VPK is (10.832 - 0.5) * 0.9 ≈ 9.299.
  const Case cases[] = {
      {"PAC", r.pac_w, 0.13221, 0.00001},
      {"IC", r.ic_a, 0.023368, 0.000001},
      {"RE", r.re_ohm, 42.79, 0.01},
      {"VC", r.vc_v, 10.832, 0.001},
      {"RED", r.red_ohm, 1.1126, 0.0001},
      {"ZB", r.zb_ohm, 111.26, 0.01},
      {"RB", r.rb_ohm, 1096.8, 0.1},
      {"RA", r.ra_ohm, 5774.9, 0.1},
      {"ALPHA", r.alpha, 100.0 / 101.0, 1e-12},
      {"ZIN", r.zin_ohm, 99.28, 0.01},
      {"AIT", r.ait, 89.2, 0.05},
      {"AVT", r.avt, 449.4, 0.05},
      {"APT", r.apt, 40098.6, 0.05},
      {"VRMS", r.vrms_v, 6.574, 0.001},
      {"PD", r.pd_w, 0.2297, 0.0001},
      {"CBE", r.cb_uf, 372.1, 0.05},
      {"S", r.s, 18.58, 0.01},
      {"VIN", r.vin_v, 0.04643, 0.00001},
      {"VOUT", r.vout_v, 0.8316, 0.0001},
      {"PIN", r.pin_w * 1e6, 2.156, 0.001},
      {"POUTW", r.pout_w, 0.08643, 0.00001},
      {"EFF", r.eff, 0.3082, 0.0001},
      {"AVS", r.avs, 17.9, 0.05},
      {"AIS", r.ais, 2238.8, 0.05},
      {"PRE", r.pre_w, 0.023368, 0.000001},
      {"IDC", r.idc_a, 0.13221 / 12, 0.000001},
      {"IPK", r.ipk_a, 0.13221 / 12 * 1.414, 0.000001},
      {"VPK", r.vpk_v, (10.832 - 0.5) * 0.9, 0.001},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.actual, c.expected, c.tolerance) << c.name;
  }
}

// The emitter sits 1 V above ground whatever the answers, so the dissipation
// is (VC - 1) * IC.
TEST(TransformerStageTest, EmitterStaysAtOneVolt) {
  TransformerCoupledAnswers a = WorkedAnswers();
  // Supplies from 6 to 48 V, all far above the 1.7 V at which the next tests find no design.
  for (const double vcc : {6.0, 12.0, 24.0, 48.0}) {
    a.vcc_v = vcc;
    const TransformerCoupledResults r = ComputeTransformerStage(a);
    ASSERT_TRUE(r.valid) << vcc;
    EXPECT_NEAR(r.ve_v, 1.0, 1e-12) << vcc;
    EXPECT_NEAR(r.pd_w, (r.vc_v - 1.0) * r.ic_a, 1e-12) << vcc;
  }
}

TEST(TransformerStageTest, AnyZeroAnswerGivesNoDesign) {
  // Pointers to each double member let one loop zero each answer in turn while the others keep
  // their worked values.
  double TransformerCoupledAnswers::*const fields[] = {
      &TransformerCoupledAnswers::vcc_v,   &TransformerCoupledAnswers::fmin_hz,  &TransformerCoupledAnswers::zp1_ohm,
      &TransformerCoupledAnswers::zp2_ohm, &TransformerCoupledAnswers::rdc2_ohm, &TransformerCoupledAnswers::zs2_ohm,
      &TransformerCoupledAnswers::beta,
  };
  for (const auto field : fields) {
    TransformerCoupledAnswers a = WorkedAnswers();
    // Only this field is zero, so each field alone is shown to be enough to refuse the design.
    a.*field = 0.0;
    EXPECT_FALSE(ComputeTransformerStage(a).valid);
  }
}

// 0.5 V leaves no collector swing (IC = 0 and RE divides by zero); 1.7 V puts
// the base divider's divisor at zero; 1.69 V makes the input impedance
// negative, whose square root the input volts need.
TEST(TransformerStageTest, SuppliesTheFormulasCannotCarryGiveNoDesign) {
  for (const double vcc : {0.5, 1.7, 1.69}) {
    TransformerCoupledAnswers a = WorkedAnswers();
    a.vcc_v = vcc;
    EXPECT_FALSE(ComputeTransformerStage(a).valid) << vcc;
  }
}

// A primary DC resistance that drops the collector below the headroom is not
// refused: the voltages come out negative.
TEST(TransformerStageTest, LargePrimaryResistanceGivesNegativeSwing) {
  TransformerCoupledAnswers a = WorkedAnswers();
  a.rdc2_ohm = 1000;
  const TransformerCoupledResults r = ComputeTransformerStage(a);
  ASSERT_TRUE(r.valid);
  // With 1000 ohms of DC resistance the collector falls below the 0.5 V taken off in VPK = (VC -
  // 0.5) * 0.9, so VPK and VRMS turn negative while valid stays true.
  EXPECT_LT(r.vc_v, 0.5);
  EXPECT_LT(r.vpk_v, 0.0);
  EXPECT_LT(r.vrms_v, 0.0);
}

TEST(TransformerStageScreenTest, WorkedDesignShowsBothBlocks) {
  // The 'q' answers the print prompt, so the run ends after one pass with a true result.
  EXPECT_TRUE(RunScreen(std::string(kWorkedKeys) + "q"));
  EXPECT_EQ(CollectedBeeps(), 0);
  EXPECT_TRUE(TextsOutsideScreen().empty());

  // Each block's lines, one line advance apart, in the block's colours.
  const std::vector<std::pair<std::string, int>> first_block = {
      {"RE = 42.8", 14},
      {"RB = 1097", 14},
      {"RA = 5775", 14},
      {"CB & CE (MFD = 372.1", 14},
      {"Transistor curr. Gain = 89", 15},
      {"Transistor voltage Gain = 449", 15},
      {"Power Gain = 40099", 15},
      {"Collector Current = 0.02337", 15},
      {"Collector Volts = 10.83", 15},
      {"Transistor RMS Volts = 6.57", 15},
      {"Transistor P.D. in Watts = 0.23", 15},
      {"Watts Across RE = 0.02", 15},
      {"T1 secondary Z = 99", 15},
      {"DC Stability = 18.6", 15},
  };
  // The second block shows fewer digits than the first: VIN 0.04643 appears as 0.05 and VOUT
  // 0.8316 as 0.83. The block's heading is the first entry, so its lines are checked in the same
  // run of texts.
  const std::vector<std::pair<std::string, int>> second_block = {
      {"** STAGE IN to OUT **", 14},   {"Input Volts(rms) = 0.05", 14}, {"Output Volts(rms) = 0.83", 14},
      {"Input MicroWatts = 2.16", 14}, {"Output watts = 0.08643", 14},  {"Power effeciency = 0.3", 14},
      {"Voltage gain = 18", 14},       {"Current gain = 2239", 14},
  };
  // A snapshot taken once; the lambdas below index into it by position, so drawing order matters.
  const std::vector<DrawnText> shown = DrawnTexts();
  // Returns the index of the first drawn text equal to the string. When the text is missing, it
  // records a failure and returns shown.size(), which the bounds check in check_block then stops.
  const auto find = [&](const std::string& text) {
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (shown[i].text == text) {
        return i;
      }
    }
    ADD_FAILURE() << "not shown: " << text;
    return shown.size();
  };
  // A block must be drawn as consecutive texts starting at (x0, y0), with its later lines at
  // ScaleX(0.53), each one measured step below the one before.
  const auto check_block = [&](const std::vector<std::pair<std::string, int>>& block, int x0, int y0) {
    const std::size_t start = find(block.front().first);
    // This requires start + block.size() <= shown.size() before any indexing. An ASSERT inside the
    // lambda returns only from the lambda, so the checks of the other block still run.
    ASSERT_LT(start + block.size(), shown.size() + 1);
    EXPECT_EQ(shown[start].x, x0);
    EXPECT_EQ(shown[start].y, y0);
    // The step is measured from the first two lines rather than assumed, so the check does not
    // depend on the font's line height.
    const int step = shown[start + 1].y - shown[start].y;
    EXPECT_GT(step, 0);
    for (std::size_t i = 0; i < block.size(); ++i) {
      const DrawnText& t = shown[start + i];
      EXPECT_EQ(t.text, block[i].first);
      EXPECT_EQ(t.color, block[i].second) << t.text;
      if (i > 0) {
        // The second block's heading starts at ScaleX(0.6), but its lines, like the first block's,
        // start at ScaleX(0.53).
        EXPECT_EQ(t.x, ScaleX(0.53)) << t.text;
        EXPECT_EQ(t.y, shown[start].y + static_cast<int>(i) * step) << t.text;
      }
    }
  };
  check_block(first_block, ScaleX(0.53), ScaleY(0.01));
  check_block(second_block, ScaleX(0.6), ScaleY(0.59));
  // One prompt only: the run ended at the first prompt.
  EXPECT_EQ(CountTextsStartingWith("P = PRINT  SPACE = continue  Q = quit"), 1);
}

TEST(TransformerStageScreenTest, AsksTheSevenQuestionsUnderTheHeading) {
  // With no keys the screen stops inside the first question, and the return value is not used.
  RunScreen("");
  const std::vector<DrawnText> shown = DrawnTexts();
  std::vector<std::string> left;
  for (const DrawnText& t : shown) {
    // The heading is the only text at ScaleX(0.12) on row ScaleY(0.02); the questions sit at
    // ScaleX(0.03).
    if (t.x == ScaleX(0.03) || (t.x == ScaleX(0.12) && t.y == ScaleY(0.02))) {
      left.push_back(t.text);
    }
  }
  // The screen waits in the first question: only the heading and that
  // question are drawn so far.
  const std::vector<std::string> expected = {"ANSWER ALL QUESTIONS", "Supply volts (VCC) in volts ="};
  EXPECT_EQ(left, expected);

  RunScreen(std::string(kWorkedKeys) + "q");
  std::vector<std::string> questions;
  for (const DrawnText& t : DrawnTexts()) {
    if (t.x == ScaleX(0.03)) {
      questions.push_back(t.text);
    }
  }
  const std::vector<std::string> asked = {
      "Supply volts (VCC) in volts =",
      "Frequency (Min) in Hertz =",
      "T1 primary Z (In) in ohms =",
      "T2 primary Z in ohms =",
      "T2 primary DC ohms (TYP Z/10) =",
      "T2 secondary Z (Out) in ohms =",
      "Beta (TYP) =",
  };
  // The seven questions are asked in the order the worked keys answer them.
  EXPECT_EQ(questions, asked);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

// Empty answers, a zero answer, and supplies the formulas cannot carry all
// end in one beep, no result line, and the prompt.
TEST(TransformerStageScreenTest, UnusableAnswersBeepAndShowNoResults) {
  // The second case zeroes the primary DC resistance; the last three type the supplies 1.7, 0.5
  // (typed as ".5") and 1.69.
  const std::string cases[] = {
      "{enter}{enter}{enter}{enter}{enter}{enter}{enter}",
      "12{enter}100{enter}1000{enter}500{enter}0{enter}8{enter}100{enter}",
      "1.7{enter}100{enter}1000{enter}500{enter}50{enter}8{enter}100{enter}",
      ".5{enter}100{enter}1000{enter}500{enter}50{enter}8{enter}100{enter}",
      "1.69{enter}100{enter}1000{enter}500{enter}50{enter}8{enter}100{enter}",
  };
  for (const std::string& keys : cases) {
    EXPECT_TRUE(RunScreen(keys + "q")) << keys;
    EXPECT_EQ(CollectedBeeps(), 1) << keys;
    EXPECT_EQ(CountTextsStartingWith("RE = "), 0) << keys;
    EXPECT_EQ(CountTextsStartingWith("** STAGE IN to OUT **"), 0) << keys;
    // Text with nan or inf would mean a non-finite value reached the screen.
    EXPECT_FALSE(AnyTextContains("nan") || AnyTextContains("inf")) << keys;
    EXPECT_EQ(CountTextsStartingWith("P = PRINT"), 1) << keys;
    EXPECT_TRUE(TextsOutsideScreen().empty()) << keys;
  }
}

// The prompt ignores other keys; space clears the screen and asks every
// question again with empty answers.
TEST(TransformerStageScreenTest, SpaceStartsAFreshPass) {
  // At the prompt 'x' and '7' are ignored and the space starts a second pass; the script ends
  // inside that pass's first question, and RunScreen returns false.
  EXPECT_FALSE(RunScreen(std::string(kWorkedKeys) + "x7 "));
  // One clear for each pass.
  EXPECT_EQ(CountClears(), 2);
  EXPECT_EQ(CountTextsStartingWith("Supply volts (VCC) in volts ="), 2);
  EXPECT_EQ(CountTextsStartingWith("RE = "), 1);

  // The second pass gets seven empty answers, so it beeps once and adds no result lines; RE
  // appears only from the first pass.
  EXPECT_TRUE(RunScreen(std::string(kWorkedKeys) + " {enter}{enter}{enter}{enter}{enter}{enter}{enter}q"));
  EXPECT_EQ(CountTextsStartingWith("RE = "), 1);
  EXPECT_EQ(CollectedBeeps(), 1);
}

TEST(TransformerStageScreenTest, DrawingLabelsTheParts) {
  // Labels are taken as every text drawn below ScaleY(0.5), in drawing order.
  RunScreen("");
  std::vector<std::string> labels;
  for (const DrawnText& t : DrawnTexts()) {
    if (t.y > ScaleY(0.5)) {
      labels.push_back(t.text);
    }
  }
  const std::vector<std::string> expected = {"VCC", "RA", "RB", "RE", "CB", "CE", "T1", "T2", "IN", "OUT"};
  EXPECT_EQ(labels, expected);
  // The pen comes back at the "OUT" label.
  int x = ScaleX(0.3);
  int y = ScaleY(0.6);
  char letter = 'D';
  // DrawTransformerStage takes the pen position and the letter by reference and moves the pen as
  // it draws.
  DrawTransformerStage(x, y, letter);
  EXPECT_EQ(x, ScaleX(0.3) + ScaleX(0.02));
  EXPECT_EQ(y, ScaleY(0.6));
}

TEST(TransformerStageScreenTest, KeyDOfTheChooserRunsItAndQLeavesToTheSemiconductorMenu) {
  // The keys 'a' and 'd' go to the semiconductor menu before the worked answers, and the 'q' at
  // the print prompt returns to that menu.
  EXPECT_TRUE(RunSemiconductorMenuAndLeave(std::string("ad") + kWorkedKeys + "q"));
  const std::vector<DrawnText> results = ResultTexts();
  // 21 is the first block's 14 lines plus the second block's 7 value lines; the "** STAGE IN to
  // OUT **" heading is counted on its own below.
  ASSERT_EQ(results.size(), 21u);
  EXPECT_EQ(results.front().text, "RE = 42.8");
  EXPECT_EQ(results.back().text, "Current gain = 2239");
  EXPECT_EQ(CountText("** STAGE IN to OUT **"), 1);
  // The menu title is drawn twice: once before 'd' is chosen and again after the screen returns.
  EXPECT_EQ(CountText("**** SEMICONDUCTOR MENU ****"), 2);
  EXPECT_EQ(AmpVariant, 'D');
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

// Drawn alone at its chooser position in the chooser's body text style, the
// thumbnail stays inside the bottom-left quadrant, clear of the frame's thick
// dividers (2 pixels either side of HalfX and HalfY).
TEST(TransformerStageScreenTest, ThumbnailStaysInsideTheBottomLeftQuadrant) {
  StartScriptedDevice("");
  // The style is set before drawing, so the labels have the size they have in the chooser.
  BodyTextStyle();
  ClearDevice();
  SetColor(14);
  int x = ScaleX(0.27);
  int y = ScaleY(0.6);
  char letter = 'D';
  DrawTransformerStage(x, y, letter);
  const int width = GetMaxX() + 1;
  int min_x = width;
  int max_x = -1;
  int min_y = GetMaxY() + 1;
  int max_y = -1;
  // The framebuffer is row-major with width GetMaxX() + 1, so index i gives x = i % width and y =
  // i / width.
  const std::vector<std::uint8_t>& pixels = FramebufferPixels();
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (pixels[i] != 0) {
      min_x = std::min(min_x, static_cast<int>(i % width));
      max_x = std::max(max_x, static_cast<int>(i % width));
      min_y = std::min(min_y, static_cast<int>(i / width));
      max_y = std::max(max_y, static_cast<int>(i / width));
    }
  }
  // max_x is still -1 if nothing was drawn; without this check, the bounds below would pass on an
  // empty drawing.
  ASSERT_GE(max_x, 0);
  // Each edge keeps more than 2 pixels of margin: the left and bottom from the screen edges, the
  // right and top from the dividers at half width and half height.
  EXPECT_GT(min_x, 2);
  EXPECT_LT(max_x, GetMaxX() / 2 - 2);
  EXPECT_GT(min_y, GetMaxY() / 2 + 2);
  EXPECT_LT(max_y, GetMaxY() - 2);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}
