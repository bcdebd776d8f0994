/*
 * Checks the AC circuit calculator at three levels. First, SolveAcCircuit and AcCircuitResultLines
 * against fixed answer sets and their printed blocks. Second, the Ac*Asked predicates that decide
 * which skippable questions a pass puts. Third, AcCircuitScreen driven by scripted keys. Each
 * screen test starts a fresh device with StartScriptedDevice. It lets the screen run until the
 * script runs out, which throws KeysExhausted, or until Q returns. Then it inspects the recorded
 * texts, positions, colours, beeps, clears and text settings.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "calc/passive/ac_circuit.h"
#include "calc/units.h"
#include "platform/graph.h"
#include "support/test_support.h"
#include "ui/screen_geometry.h"

namespace {

// The parameters follow the screen's question order: R, f, XL, L, Xc, C, Z, I, E, W, angle, the
// same order as kQuestions.
AcCircuitQuantities Answers(double r, double f, double xl, double l_mh, double xc, double c_uf, double z, double i,
                            double e, double w, double a) {
  AcCircuitQuantities q;
  q.resistance_ohm = r;
  q.frequency_hz = f;
  q.xl_ohm = xl;
  // Inductance and capacitance are given in millihenries and microfarads and stored in henries and
  // farads, as the screen hands them over after its conversion.
  q.inductance_h = HenriesFromMillihenries(l_mh);
  q.xc_ohm = xc;
  q.capacitance_f = FaradsFromMicrofarads(c_uf);
  q.impedance_ohm = z;
  q.current_a = i;
  q.voltage_v = e;
  q.power_w = w;
  q.angle_deg = a;
  return q;
}

// name feeds SCOPED_TRACE so that a failing case can be identified inside the loop; lines is the
// full expected block, in order.
struct AcCase {
  const char* name;
  AcCircuitQuantities answers;
  std::vector<std::string> lines;
};

// The answers as the screen hands them over (after its unit conversion) and
// the printed result block; the figures depend on the rounded constants 6.28,
// 3.14 / 180 and 57.3.
const AcCase kAcCases[] = {
    {"resistance_and_inductive_reactance",
     Answers(30, 0, 40, 0, 0, 0, 0, 2, 0, 0, 0),
     {"I = 2", "Z = 50", "Deg = 53   Inductive", "E = 100", "W = 120.06", "X = 40", "R = 30"}},
    {"series_resonance",
     Answers(10, 0, 10, 0, 10, 0, 0, 0, 20, 0, 0),
     {"I = 2", "Z = 10", "Deg = 0   ", "E = 20", "W = 40", "X = 0", "R = 10"}},
    {"impedance_and_angle_give_either_component",
     Answers(0, 1000, 0, 0, 0, 0, 50, 0, 100, 0, 60),
     {"I = 2", "Z = 50", "Deg = 60   ", "Freq = 1000", "E = 100", "W = 100.09", "X = 43.29", "R = 25.02",
      "Inductance (MilliH) = 6.89299", " or", "Capacitance (MFD) = 3.67852"}},
    {"angle_above_ninety_is_ninety",
     Answers(0, 0, 0, 0, 0, 0, 100, 1, 0, 0, 120),
     {"I = 1", "Z = 100", "Deg = 90   ", "E = 100", "W = 0", "X = 100.00", "R = 0"}},
    {"capacitor_from_frequency",
     Answers(100, 50, 0, 0, 0, 10, 0, 1, 0, 0, 0),
     {"I = 1", "Z = 333.8", "Deg = 73   Capacitive", "Freq = 50", "E = 333.8", "W = 100.17", "X = 318.47", "R = 100",
      "Capacitance (MFD) = 10"}},
    {"pure_capacitive_reactance",
     Answers(0, 1000, 0, 0, 50, 0, 0, 0, 10, 0, 0),
     {"I = 0.2", "Z = 50", "Deg = 90   Capacitive", "Freq = 1000", "E = 10", "W = 0", "X = 50", "R = 0",
      "Capacitance (MFD) = 3.18471"}},
    {"equal_reactances_without_resistance",
     Answers(0, 0, 10, 0, 10, 0, 0, 2, 0, 0, 0),
     {"I = 2", "Deg = 0   Capacitive", "W = 0", "X = 0", "R = 0"}},
    {"inductor_from_frequency",
     Answers(0, 50, 0, 100, 0, 0, 0, 0, 10, 0, 0),
     {"I = 0.31847", "Z = 31.4", "Deg = 90   Inductive", "Freq = 50", "E = 10", "W = 0", "X = 31.4", "R = 0",
      "Inductance (MilliH) = 100"}},
    {"nothing_given", Answers(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), {"Deg = 0   ", "W = 0", "X = 0", "R = 0"}},
};

TEST(AcCircuitTest, DerivesTheResultBlockInItsFixedOrder) {
  for (const AcCase& c : kAcCases) {
    SCOPED_TRACE(c.name);
    // In the first case R 30, XL 40 and I 2 expect Z 50 and E 100, the 3-4-5 triangle scaled by
    // the current. The angle, watts and reactance figures carry the rounded constants.
    const AcCircuitResult result = SolveAcCircuit(c.answers);
    // Every table case has to stay finite, so none of them goes through the beep-and-zeros path
    // that NonFiniteResultsClearEveryQuantity covers.
    EXPECT_TRUE(result.finite);
    EXPECT_EQ(AcCircuitResultLines(result.q), c.lines);
  }
}

TEST(AcCircuitTest, RoundedConstantsKeepTheRightAngleFinite) {
  // With Z 100 and I 1 at exactly 90 degrees, the bounds expect a reactance a hair under 100
  // rather than exactly 100, with R at 0 and every value finite.
  const AcCircuitResult result = SolveAcCircuit(Answers(0, 0, 0, 0, 0, 0, 100, 1, 0, 0, 90));
  EXPECT_DOUBLE_EQ(result.q.angle_deg, 90);
  EXPECT_LT(result.q.reactance_ohm, 100);
  EXPECT_GT(result.q.reactance_ohm, 99.9999);
  EXPECT_EQ(result.q.resistance_ohm, 0);
}

TEST(AcCircuitTest, NonFiniteResultsClearEveryQuantity) {
  // A quarter of the largest double still overflows when squared, so any quantity derived from R
  // or XL by squaring becomes infinite.
  const double huge = std::numeric_limits<double>::max() / 4;
  const AcCircuitResult result = SolveAcCircuit(Answers(huge, 0, huge, 0, 0, 0, 0, 2, 0, 0, 0));
  EXPECT_FALSE(result.finite);
  // The expected block matches nothing_given. The non-finite pass zeroes everything, and only the
  // four lines printed even for zeros remain.
  EXPECT_EQ(AcCircuitResultLines(result.q), (std::vector<std::string>{"Deg = 0   ", "W = 0", "X = 0", "R = 0"}));
}

// Which of the questions that may be skipped a pass asks, from the answers
// (each question reads only the answers before it). The letters name the
// questions asked: L inductance, C capacitance, Z impedance, E volts,
// W watts, A phase angle.
TEST(AcCircuitQuestionsTest, EachQuestionIsAskedOnlyWhileTheAnswersLeaveRoomForIt) {
  struct Case {
    const char* name;
    AcCircuitQuantities answers;
    std::string asked;
  };
  // In "resistance, XL and current" only L is still asked: R 30, XL 40 and I 2 already fix
  // impedance, volts, watts and angle.
  const Case cases[] = {
      {"nothing", Answers(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), "ZEWA"},
      {"resistance", Answers(100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), "EWA"},
      {"resistance and XL", Answers(30, 0, 40, 0, 0, 0, 0, 0, 0, 0, 0), "LEW"},
      {"resistance, XL and current", Answers(30, 0, 40, 0, 0, 0, 0, 2, 0, 0, 0), "L"},
      {"XL and frequency", Answers(0, 1000, 40, 0, 0, 0, 0, 0, 0, 0, 0), "CEWA"},
      {"Xc and frequency", Answers(0, 50, 0, 0, 100, 0, 0, 0, 0, 0, 0), "LEWA"},
      {"XL, Xc and frequency", Answers(0, 50, 40, 0, 100, 0, 0, 0, 0, 0, 0), "EWA"},
      {"Xc without frequency", Answers(0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0), "CEWA"},
      {"resistance and frequency", Answers(100, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0), "LCEWA"},
      {"resistance, inductance and frequency", Answers(100, 50, 0, 100, 0, 0, 0, 0, 0, 0, 0), "LCEW"},
      {"capacitance and frequency", Answers(0, 50, 0, 0, 0, 10, 0, 0, 0, 0, 0), "LCEWA"},
      {"impedance", Answers(0, 0, 0, 0, 0, 0, 50, 0, 0, 0, 0), "ZEWA"},
      {"impedance and current", Answers(0, 0, 0, 0, 0, 0, 50, 2, 0, 0, 0), "ZA"},
      {"current alone", Answers(0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0), "ZEWA"},
      {"current and volts", Answers(0, 0, 0, 0, 0, 0, 0, 2, 10, 0, 0), "ZEA"},
      {"resistance and volts", Answers(100, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0), "EA"},
      {"impedance and volts", Answers(0, 0, 0, 0, 0, 0, 50, 0, 10, 0, 0), "ZEA"},
  };
  for (const Case& c : cases) {
    std::string asked;
    // Letters are appended in a fixed L, C, Z, E, W, A order whatever order the screen asks in.
    // Each expected string is therefore a set written in that order, and answers after a question
    // read as 0, as if skipped.
    asked += AcInductanceAsked(c.answers) ? "L" : "";
    asked += AcCapacitanceAsked(c.answers) ? "C" : "";
    asked += AcImpedanceAsked(c.answers) ? "Z" : "";
    asked += AcVoltageAsked(c.answers) ? "E" : "";
    asked += AcWattageAsked(c.answers) ? "W" : "";
    asked += AcPhaseAngleAsked(c.answers) ? "A" : "";
    EXPECT_EQ(asked, c.asked) << c.name;
  }
}

// A right angle leaves no resistance in the circuit: a resistance given with
// an angle of 90 (or more) is dropped, whatever else is known.
TEST(AcCircuitTest, RightAngleLeavesNoResistance) {
  // The three routes to the angle are with current at 90, with volts at 120 (above ninety is
  // treated as ninety), and with impedance at 90.
  const AcCircuitQuantities cases[] = {
      Answers(100, 0, 0, 0, 0, 0, 0, 1, 0, 0, 90),
      Answers(100, 0, 0, 0, 0, 0, 0, 0, 10, 0, 120),
      Answers(100, 0, 0, 0, 0, 0, 50, 0, 0, 0, 90),
  };
  for (const AcCircuitQuantities& answers : cases) {
    const AcCircuitResult result = SolveAcCircuit(answers);
    EXPECT_TRUE(result.finite);
    EXPECT_EQ(result.q.resistance_ohm, 0) << "R 100 at " << answers.angle_deg << " degrees";
    EXPECT_DOUBLE_EQ(result.q.angle_deg, 90);
    // The dropped resistance takes the watts with it, since power is dissipated only in the
    // resistance.
    EXPECT_EQ(result.q.power_w, 0) << "no power in a resistance that is gone";
  }
}

// These are the exact prompt texts. AskedQuestions keeps the recorded texts that equal one of
// these, in the order they were drawn.
const char* const kQuestions[] = {"Resistance in ohms or (ENTER) = ", "Frequency in Hertz or (ENTER) = ",
                                  "Enter XL in (ohms) or (ENTER) = ", "Enter inductance in (MilliH) or (ENTER) = ",
                                  "Enter Xc in (ohms) or (ENTER) = ", "Enter capacitance in (MFD) or (ENTER) = ",
                                  "Enter impedance or (ENTER) = ",    "Enter current or (ENTER) = ",
                                  "Enter volts or (ENTER) = ",        "Enter watts across resistor or (ENTER) = ",
                                  "Enter phase angle or (ENTER) = "};

// The questions drawn, in order.
std::vector<std::string> AskedQuestions() {
  return TextsAmong(kQuestions);
}

TEST(AcCircuitScreenTest, AsksOnlyTheQuestionsTheAnswersLeaveOpen) {
  // The keys answer R 30, frequency skipped, XL 40, inductance and Xc skipped, then current 2.
  // After that, only the six listed questions are put, and the script runs out at the quit prompt.
  StartScriptedDevice("30{enter}{enter}40{enter}{enter}{enter}2{enter}");
  EXPECT_THROW(AcCircuitScreen(), KeysExhausted);
  // Nothing was clipped past the screen edges.
  EXPECT_TRUE(TextsOutsideScreen().empty());
  EXPECT_EQ(AskedQuestions(), (std::vector<std::string>{kQuestions[0], kQuestions[1], kQuestions[2], kQuestions[3],
                                                        kQuestions[4], kQuestions[7]}));
  EXPECT_EQ(CollectedBeeps(), 0);

  const DrawnText heading = LastText("Will compute data, based on questions answered");
  EXPECT_EQ(heading.x, ScaleX(0.2));
  EXPECT_EQ(heading.y, ScaleY(0.01));
  // 15 and 14 are the BGI White and Yellow. The heading is in White, the question in AccentColor
  // under colour mode, and the echo in White.
  EXPECT_EQ(heading.color, 15);
  const DrawnText first = LastText(kQuestions[0]);
  EXPECT_EQ(first.x, ScaleX(0.13));
  EXPECT_EQ(first.y, ScaleY(0.05));
  EXPECT_EQ(first.color, 14);
  const DrawnText echo = LastText("3");
  EXPECT_EQ(echo.color, 15);
  EXPECT_EQ(echo.y, first.y);
  // The echo starts exactly where the question's WriteText advanced x, on the same row.
  EXPECT_EQ(echo.x, first.x + TextWidth(kQuestions[0]));

  const DrawnText optional = LastText("OPTIONAL");
  // These absolute pixels tie the test to the scripted device's screen size.
  EXPECT_EQ(optional.x, 173);
  EXPECT_EQ(optional.y, 402);
  EXPECT_EQ(CountText("OPTIONAL"), 3);

  const std::vector<std::string> lines = {"I = 2",  "Z = 50", "Deg = 53   Inductive", "E = 100", "W = 120.06",
                                          "X = 40", "R = 30"};
  const int line_height = TextHeight("M");
  // Result lines stack from ScaleY(0.5), one TextHeight("M") apart, because each WriteLine
  // advances y by that much.
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const DrawnText drawn = LastText(lines[k]);
    EXPECT_EQ(drawn.x, ScaleX(0.55)) << lines[k];
    EXPECT_EQ(drawn.y, ScaleY(0.5) + static_cast<int>(k) * line_height) << lines[k];
    EXPECT_EQ(drawn.color, 15) << lines[k];
  }
  const DrawnText prompt = LastText("Press \"Q\" to quit or space bar...");
  // These are the fractions the screen passes to QuitOrRepeatPrompt.
  EXPECT_EQ(prompt.x, ScaleX(0.56));
  EXPECT_EQ(prompt.y, ScaleY(0.945));
}

TEST(AcCircuitScreenTest, MicrofaradsAreConvertedAndShownAgain) {
  // The keys give R 100, f 50, XL, L and Xc skipped, C 10 µF and I 1. Xc = 1 / (6.28 · 50 ·
  // 0.00001) = 318.47, and the microfarads come back as 10 after the round trip through farads.
  StartScriptedDevice("100{enter}50{enter}{enter}{enter}{enter}10{enter}1{enter}");
  EXPECT_THROW(AcCircuitScreen(), KeysExhausted);
  EXPECT_TRUE(TextsOutsideScreen().empty());
  EXPECT_EQ(CountText("Capacitance (MFD) = 10"), 1);
  EXPECT_EQ(CountText("X = 318.47"), 1);
  EXPECT_EQ(CountText("W = 100.17"), 1);
}

TEST(AcCircuitScreenTest, MillihenriesAreConvertedAndShownAgain) {
  // The keys give f 50, L 100 mH and E 10. XL = 6.28 · 50 · 0.1 = 31.4, and the inductance shows
  // as 100 again.
  StartScriptedDevice("{enter}50{enter}{enter}100{enter}{enter}{enter}{enter}{enter}10{enter}{enter}{enter}");
  EXPECT_THROW(AcCircuitScreen(), KeysExhausted);
  EXPECT_TRUE(TextsOutsideScreen().empty());
  EXPECT_EQ(CountText("Inductance (MilliH) = 100"), 1);
  EXPECT_EQ(CountText("X = 31.4"), 1);
}

TEST(AcCircuitScreenTest, NothingGivenShowsOnlyTheAlwaysLinesWithoutBeep) {
  // Nine Enters answer the nine questions put when every earlier answer is 0. An all-zero pass is
  // not a failure, so there is no beep.
  StartScriptedDevice("{enter}{enter}{enter}{enter}{enter}{enter}{enter}{enter}{enter}");
  EXPECT_THROW(AcCircuitScreen(), KeysExhausted);
  EXPECT_TRUE(TextsOutsideScreen().empty());
  EXPECT_EQ(AskedQuestions(),
            (std::vector<std::string>{kQuestions[0], kQuestions[1], kQuestions[2], kQuestions[4], kQuestions[6],
                                      kQuestions[7], kQuestions[8], kQuestions[9], kQuestions[10]}));
  EXPECT_EQ(CollectedBeeps(), 0);
  EXPECT_EQ(LastText("Deg = 0   ").y, ScaleY(0.5));
  EXPECT_EQ(CountText("W = 0"), 1);
  EXPECT_EQ(CountText("X = 0"), 1);
  EXPECT_EQ(CountText("R = 0"), 1);
}

TEST(AcCircuitScreenTest, OverflowingAnswersBeepAndShowNoInfinity) {
  // A tiny current, a huge wattage and a right angle overflow the voltage.
  const std::string tiny = "." + std::string(79, '0') + "1";
  const std::string huge(81, '9');
  // Five Enters skip R, frequency, XL, Xc and impedance. Then come the current, a skipped volts
  // question, the watts and the angle.
  StartScriptedDevice("{enter}{enter}{enter}{enter}{enter}" + tiny + "{enter}{enter}" + huge + "{enter}90{enter}");
  EXPECT_THROW(AcCircuitScreen(), KeysExhausted);
  EXPECT_EQ(CollectedBeeps(), 1);
  for (const DrawnText& drawn : DrawnTexts()) {
    EXPECT_EQ(drawn.text.find("inf"), std::string::npos) << drawn.text;
    EXPECT_EQ(drawn.text.find("nan"), std::string::npos) << drawn.text;
  }
  // After the beep the quantities are zeros, so only the lines printed even for zeros appear.
  EXPECT_EQ(CountText("Deg = 0   "), 1);
  EXPECT_EQ(CountText("W = 0"), 1);
}

TEST(AcCircuitScreenTest, KeepsTheDenseStyleAcrossPassesAndRestoresItOnQuit) {
  // An empty script gives a device on which the dense style's ratios can be read for this screen
  // size.
  StartScriptedDevice("");
  DenseTextStyle();
  TextSettingsType dense;
  GetTextSettings(dense);

  // The space after the nine Enters repeats the pass, so the screen is cleared twice. The script
  // then runs out inside the second pass, with the dense style still in force.
  StartScriptedDevice("{enter}{enter}{enter}{enter}{enter}{enter}{enter}{enter}{enter} {enter}");
  TextSettingsType before;
  GetTextSettings(before);
  EXPECT_THROW(AcCircuitScreen(), KeysExhausted);
  TextSettingsType during;
  GetTextSettings(during);
  EXPECT_EQ(CountClears(), 2);
  EXPECT_EQ(during.mult_x, dense.mult_x);
  EXPECT_EQ(during.div_x, dense.div_x);
  EXPECT_EQ(during.mult_y, dense.mult_y);
  EXPECT_EQ(during.div_y, dense.div_y);

  // A lower-case q is accepted because ReadMenuKey upper-cases it, and the screen returns
  // normally.
  StartScriptedDevice("{enter}{enter}{enter}{enter}{enter}{enter}{enter}{enter}{enter}q");
  AcCircuitScreen();
  TextSettingsType after;
  GetTextSettings(after);
  EXPECT_EQ(after.mult_x, before.mult_x);
  EXPECT_EQ(after.div_x, before.div_x);
  EXPECT_EQ(after.mult_y, before.mult_y);
  EXPECT_EQ(after.div_y, before.div_y);
  // This guards against a trivial pass: the starting ratio has to differ from the dense one, or
  // the restore check would prove nothing.
  EXPECT_NE(before.mult_x * dense.div_x, dense.mult_x * before.div_x);
}

}  // namespace
