/*
 * Checks the common-base amplifier at three levels: DesignCommonBase's figures for the E and F
 * variants, the text that CommonBaseResultLines makes from them, and the whole screen, driven by
 * scripted keys from the semiconductor menu, along with the stage drawing. The design tests pin
 * one worked example and check F partly against E, since the two differ only on the input side.
 * The screen and drawing tests read back drawn texts, pixels, beeps and clears from the scripted
 * device, so each one starts the device afresh through RunSemiconductorMenuAndLeave or
 * StartScriptedDevice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/amplifier/common_base.h"
#include "platform/graph.h"
#include "support/amplifier_screens.h"
#include "support/test_support.h"
#include "ui/screen_geometry.h"

namespace {

// The answers in question order, as the refusal cases name them: VCC, IC, FMIN, BETAMIN, BETAMAX.
const CommonBaseAnswers kExample = {12.0, 0.001, 100.0, 100.0, 300.0};

// The same five answers as keystrokes, each closed by {enter}. The screen tests put the menu
// letters before them and a leaving key after them.
const char* const kExampleKeys = "12{enter}.001{enter}100{enter}100{enter}300{enter}";

}  // namespace

// The expected figures agree with each other. 0.026 / IC = 26 ohms is both the emitter resistance
// and the input Z. The voltage gain 96.15 is 2500 / 26, where 2500 is RL = 5000 halved by a
// matched load. The power gain is 0.990 × 96.15 = 95.2.
TEST(CommonBaseDesignTest, VariantEFeedsTheEmitterDirectly) {
  const CommonBaseDesign d = DesignCommonBase(kExample, 'E');
  ASSERT_TRUE(d.valid);
  EXPECT_DOUBLE_EQ(d.re_ohm, 1000.0);
  EXPECT_DOUBLE_EQ(d.vc_v, 7.0);
  EXPECT_DOUBLE_EQ(d.rl_ohm, 5000.0);
  EXPECT_DOUBLE_EQ(d.red_ohm, 26.0);
  EXPECT_DOUBLE_EQ(d.zin_ohm, 26.0);
  EXPECT_NEAR(d.rb_ohm, 25631.0, 0.5);
  EXPECT_NEAR(d.ra_ohm, 134948.0, 0.5);
  // 0.990 equals 100 / 101, which is BETAMIN / (BETAMIN + 1); the next test shows that BETAMAX
  // plays no part in it.
  EXPECT_NEAR(d.ai, 0.990, 0.0005);
  EXPECT_NEAR(d.av, 96.15, 0.005);
  EXPECT_NEAR(d.ap, 95.2, 0.05);
  EXPECT_DOUBLE_EQ(d.vsat_v, 2.0);
  EXPECT_DOUBLE_EQ(d.vopp_v, 5.0);
  // The input swing is the output swing divided by the voltage gain: 5 / 96.15 = 0.052.
  EXPECT_NEAR(d.vipp_v, 0.052, 1e-12);
  // 5 V peak to peak is 1.77 V rms, and 1.77² / 5000 gives the 0.000625 W delivered to the load.
  EXPECT_NEAR(d.pout_w, 0.000625, 0.0000005);
  EXPECT_NEAR(d.pd_w, 0.006, 1e-12);
  // The watts across RL and RE equal IC² times each resistor: 1e-6 × 5000 = 0.005 and 1e-6 × 1000
  // = 0.001.
  EXPECT_NEAR(d.prl_w, 0.005, 1e-12);
  EXPECT_NEAR(d.pre_w, 0.001, 1e-12);
  EXPECT_NEAR(d.cin_uf, 612.4, 0.05);
  EXPECT_DOUBLE_EQ(d.cb_uf, d.cin_uf);
  EXPECT_NEAR(d.co_uf, 3.185, 0.0005);
  EXPECT_NEAR(d.s_min, 18.58, 0.005);
  EXPECT_NEAR(d.s_max, 21.03, 0.005);
}

// Rin = 260 is ten times the 26-ohm emitter resistance and adds to it, so the input Z becomes 286.
// The gain falls to 2500 / 286 = 8.74, the input swing rises to 5 / 8.74 = 0.572, and Cin shrinks
// by 286 / 26 = 11 (612.4 / 11 = 55.68). The bias divider, Co and the output side stay as in E.
TEST(CommonBaseDesignTest, VariantFAddsRinInSeries) {
  const CommonBaseDesign e = DesignCommonBase(kExample, 'E');
  const CommonBaseDesign d = DesignCommonBase(kExample, 'F');
  ASSERT_TRUE(d.valid);
  EXPECT_DOUBLE_EQ(d.rin_ohm, 260.0);
  EXPECT_DOUBLE_EQ(d.zin_ohm, 286.0);
  EXPECT_NEAR(d.av, 8.74, 0.005);
  EXPECT_NEAR(d.vipp_v, 0.572, 1e-12);
  EXPECT_NEAR(d.cin_uf, 55.68, 0.005);
  EXPECT_DOUBLE_EQ(d.cb_uf, d.cin_uf);
  EXPECT_DOUBLE_EQ(d.rb_ohm, e.rb_ohm);
  EXPECT_DOUBLE_EQ(d.ra_ohm, e.ra_ohm);
  EXPECT_DOUBLE_EQ(d.co_uf, e.co_uf);
  EXPECT_DOUBLE_EQ(d.pout_w, e.pout_w);
  EXPECT_DOUBLE_EQ(d.s_max, e.s_max);
}

// The current gain follows BETAMIN alone; BETAMAX reaches only the upper
// DC-stability figure.
TEST(CommonBaseDesignTest, BetaMaxChangesOnlyTheUpperStability) {
  const CommonBaseDesign a = DesignCommonBase(kExample, 'F');
  const CommonBaseDesign b = DesignCommonBase({12.0, 0.001, 100.0, 100.0, 900.0}, 'F');
  EXPECT_DOUBLE_EQ(a.ai, b.ai);
  EXPECT_DOUBLE_EQ(a.ap, b.ap);
  EXPECT_DOUBLE_EQ(a.s_min, b.s_min);
  EXPECT_GT(b.s_max, a.s_max);
}

// Each line is rounded on its own terms: the current gain of 0.990 reads 1.0, and the stability
// bounds 18.58 and 21.03 read 18.6 and 21. F inserts Rin at index 4, ahead of Cin, which gives
// eight first-block lines instead of E's seven.
TEST(CommonBaseDesignTest, ResultLinesOfBothVariants) {
  const CommonBaseLines e = CommonBaseResultLines(DesignCommonBase(kExample, 'E'), 'E');
  EXPECT_EQ(std::vector<std::string>(e.first, e.first + e.first_count),
            (std::vector<std::string>{"RE = 1000", "RL = 5000", "RB = 25631", "RA = 134948", "Cin (MFD) = 612.44",
                                      "Co (MFD = 3.18", "CB (MFD = 612.44"}));
  EXPECT_EQ(std::vector<std::string>(std::begin(e.second), std::end(e.second)),
            (std::vector<std::string>{"input Z = 26", "output Z = 5000", "Current Gain = 1.0",
                                      "Voltage Gain (W/matched load) = 96", "Power Gain = 95", "Collector Volts = 7",
                                      "Max P.P Volts In = 0.05 (rms) 0.02", "Max P.P. Volts Out = 5 (rms) 1.77",
                                      "Power Out To Load = 0.00062", "Transistor P.D. in Watts = 0",
                                      "Watts Across RL = 0", "Watts Across RE = 0", "DC Stability = 18.6 TO 21"}));
  const CommonBaseLines f = CommonBaseResultLines(DesignCommonBase(kExample, 'F'), 'F');
  ASSERT_EQ(f.first_count, 8);
  EXPECT_EQ(f.first[4], "Rin = 260");
  EXPECT_EQ(f.first[5], "Cin (MFD) = 55.68");
  EXPECT_EQ(f.second[0], "input Z = 286");
}

// Every answer is required; VCC = 1.7 (the base at the supply) and VCC = 2
// (RL and the voltage gain become 0) divide by zero and give no design.
TEST(CommonBaseDesignTest, MissingAnswersAndDivisionsByZeroGiveNoDesign) {
  struct Case {
    const char* name;
    CommonBaseAnswers answers;
    char variant;
  };
  const Case cases[] = {
      {"no VCC", {0.0, 0.001, 100.0, 100.0, 300.0}, 'E'},     {"no IC", {12.0, 0.0, 100.0, 100.0, 300.0}, 'F'},
      {"no FMIN", {12.0, 0.001, 0.0, 100.0, 300.0}, 'E'},     {"no BETAMIN", {12.0, 0.001, 100.0, 0.0, 300.0}, 'F'},
      {"no BETAMAX", {12.0, 0.001, 100.0, 100.0, 0.0}, 'E'},  {"VCC = 1.7", {1.7, 0.001, 100.0, 100.0, 300.0}, 'E'},
      {"VCC = 2, E", {2.0, 0.001, 100.0, 100.0, 300.0}, 'E'}, {"VCC = 2, F", {2.0, 0.001, 100.0, 100.0, 300.0}, 'F'},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(DesignCommonBase(c.answers, c.variant).valid) << c.name;
  }
}

// The keys "a" and "f" reach the F screen from the semiconductor menu. The result rows lie 18
// pixels apart starting at y = 5. The eight first-block lines fill rows 0 to 7 and row 8 stays
// empty, so input Z lands at row 9.
TEST(CommonBaseScreenTest, VariantFShowsRinAndQReturnsToTheSemiconductorMenu) {
  EXPECT_TRUE(RunSemiconductorMenuAndLeave(std::string("af") + kExampleKeys + "q"));
  const std::vector<DrawnText> results = ResultTexts();
  ASSERT_EQ(results.size(), 21u);
  EXPECT_EQ(results[0].text, "RE = 1000");
  EXPECT_EQ(results[0].y, 5);
  EXPECT_EQ(results[4].text, "Rin = 260");
  EXPECT_EQ(results[4].color, 14);
  EXPECT_EQ(results[8].text, "input Z = 286");
  EXPECT_EQ(results[8].y, 5 + 9 * 18);
  EXPECT_EQ(results[8].color, 15);
  EXPECT_EQ(results[20].text, "DC Stability = 18.6 TO 21");
  // The chooser's thumbnail and the screen's drawing both show Rin.
  EXPECT_EQ(CountText("Rin"), 2);
  // The menu heading is counted twice: once on entry and once more after "q" returns to the menu.
  EXPECT_EQ(CountText("**** SEMICONDUCTOR MENU ****"), 2);
  EXPECT_EQ(CollectedBeeps(), 0);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

// E has seven first-block lines, so input Z moves up to row 8. The one Rin left on screen is the
// chooser thumbnail's.
TEST(CommonBaseScreenTest, VariantEHasNoRinAndAnExtraBlankLineBeforeTheQuestions) {
  EXPECT_TRUE(RunSemiconductorMenuAndLeave(std::string("ae") + kExampleKeys + "q"));
  const std::vector<DrawnText> results = ResultTexts();
  ASSERT_EQ(results.size(), 20u);
  EXPECT_EQ(results[4].text, "Cin (MFD) = 612.44");
  EXPECT_EQ(results[7].text, "input Z = 26");
  EXPECT_EQ(results[7].y, 5 + 8 * 18);
  EXPECT_EQ(CountText("Rin"), 1);
  // "ANSWER ALL QUESTIONS" at ScaleY(0.02), two empty rows, then VCC.
  int question_y = -1;
  for (const DrawnText& t : DrawnTexts()) {
    if (t.text == "Supply volts (VCC) in volts =") {
      question_y = t.y;
    }
  }
  // 10 + 3 × 18 = 64: the heading row at 10, then two blank rows, then VCC.
  EXPECT_EQ(question_y, 10 + 3 * 18);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

// Three ways to fail: an empty third answer reads as FMIN = 0, a 1.7 V supply makes F divide by
// zero, and a 2 V supply makes E divide by zero. Each gives exactly one beep and no result texts,
// and "q" still leaves.
TEST(CommonBaseScreenTest, ZeroAnswerAndDegenerateSuppliesBeepWithoutResults) {
  for (const char* keys :
       {"ae12{enter}.001{enter}{enter}100{enter}300{enter}q", "af1.7{enter}.001{enter}100{enter}100{enter}300{enter}q",
        "ae2{enter}.001{enter}100{enter}100{enter}300{enter}q"}) {
    EXPECT_TRUE(RunSemiconductorMenuAndLeave(keys)) << keys;
    EXPECT_EQ(CollectedBeeps(), 1) << keys;
    EXPECT_TRUE(ResultTexts().empty()) << keys;
  }
}

// After Cin comes a plain wire for the letter E and the resistor Rin for any
// other letter; the pen is left at the "VCC" label's point.
TEST(CommonBaseDrawingTest, PlainWireForEAndRinOtherwise) {
  // Here A stands for any letter other than E. Each pass restarts the scripted device, so the
  // pixel and text counts see only this one drawing.
  for (const char letter : {'E', 'F', 'A'}) {
    StartScriptedDevice("");
    ClearDevice();
    SetColor(14);
    const int x0 = ScaleX(0.05);
    const int y0 = ScaleY(0.55);
    int x = x0;
    int y = y0;
    char variant = letter;
    DrawCommonBaseStage(x, y, variant);
    const bool with_rin = letter != 'E';
    EXPECT_EQ(CountText("Rin"), with_rin ? 1 : 0) << letter;
    // A corner of Rin's zig-zag, and a point of the wire where Rin's
    // diagonal does not pass.
    EXPECT_EQ(GetPixel(x0 + ScaleX(0.055) + ScaleX(0.011), y0 + ScaleY(0.022)) != 0, with_rin) << letter;
    EXPECT_EQ(GetPixel(x0 + ScaleX(0.055), y0 + ScaleY(0.038)) != 0, !with_rin) << letter;
    // Emitter wire, collector wire to RL, and the wire below RL.
    EXPECT_NE(GetPixel(x0 + ScaleX(0.1), y0 + ScaleY(0.125)), 0) << letter;
    EXPECT_NE(GetPixel(x0 + ScaleX(0.23), y0 + ScaleY(0.125)), 0) << letter;
    EXPECT_NE(GetPixel(x0 + ScaleX(0.26), y0 + ScaleY(0.3)), 0) << letter;
    // Whether or not Rin is drawn, the pen ends at the same offset from its start.
    EXPECT_EQ(x, x0 + ScaleX(0.305)) << letter;
    EXPECT_EQ(y, y0 + ScaleY(0.3)) << letter;
  }
}
