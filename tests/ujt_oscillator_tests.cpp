/*
 * Checks the UJT oscillator and timer calculator at three levels: picking a type from the list,
 * the pure ComputeUjt calculation with its blank-filling and failure rules, and the whole
 * UjtScreen run from scripted keys. Screen tests queue keys with StartScriptedDevice, set the
 * global UjtMode (0 asks for a frequency, 1 for a time), run the screen, then inspect the drawn
 * texts, their colours and positions, and the beep count. Expected values in the screen tests are
 * the ComputeUjt values of the same inputs, as rounded for display.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/timer/ujt_oscillator.h"
#include "support/test_support.h"
#include "ui/screen_geometry.h"

namespace {

// What the type list gives for key.
UjtSelection ListedType(const std::string& key) {
  // The scripted device must be started before SelectUjtType reads its key; a key outside the list
  // would make the returned selection unlisted and fail the check below.
  StartScriptedDevice(key);
  const UjtSelection selection = SelectUjtType();
  EXPECT_TRUE(selection.listed);
  return selection;
}

// Runs the UJT screen in the mode with the keys, leaving with Q.
void RunUjtScreen(std::int16_t mode, const std::string& keys) {
  // The appended "q" lets the screen return after the given keys instead of waiting for more.
  StartScriptedDevice(keys + "q");
  UjtMode = mode;
  UjtScreen();
}

// Takes in the ten outputs checked here; r_mean_ohm is not among them.
void ExpectAllResultsZero(const UjtResults& r) {
  EXPECT_TRUE(r.failed);
  for (const double value : {r.r1_max_ohm, r.r2_min_ohm, r.r3_min_ohm, r.r4_ohm, r.c1_uf, r.f_hz, r.f_min_hz,
                             r.f_max_hz, r.t_max_s, r.t_min_s}) {
    EXPECT_EQ(value, 0.0);
  }
}

}  // namespace

TEST(UjtTypeSelection, ListedTypesSetNameAndParameters) {
  const UjtSelection a_type = ListedType("a");
  EXPECT_EQ(a_type.name, "2N2646");
  const UjtParameters& a = a_type.parameters;
  EXPECT_EQ(a.ie_max_a, 2.0);
  EXPECT_EQ(a.rbb_ohm, 7000.0);
  EXPECT_EQ(a.rbb_coefficient, 0.5);
  EXPECT_EQ(a.n_max, 0.75);
  EXPECT_EQ(a.ip_max_a, 0.000005);
  EXPECT_EQ(a.iv_min_a, 0.004);

  const UjtSelection f_type = ListedType("f");
  EXPECT_EQ(f_type.name, "2N4853");
  const UjtParameters& f = f_type.parameters;
  EXPECT_EQ(f.ip_max_a, 0.0000004);
  EXPECT_EQ(f.iv_min_a, 0.006);

  const UjtSelection j_type = ListedType("j");
  EXPECT_EQ(j_type.name, "2N4949");
  const UjtParameters& j = j_type.parameters;
  EXPECT_EQ(j.n_max, 0.86);
  EXPECT_EQ(j.ip_max_a, 0.000001);
}

// "z", "1" and "." are outside the list and only redraw it, with no beep; "k" then ends the
// selection as not listed.
TEST(UjtTypeSelection, NotListedAndKeysOutsideTheList) {
  StartScriptedDevice("z1.k");
  const UjtSelection selection = SelectUjtType();
  EXPECT_FALSE(selection.listed);
  EXPECT_EQ(selection.name, "");
  // The list was drawn first and again after each of the three wrong keys.
  EXPECT_EQ(TextsEqualTo("*** SELECT UJT TYPE ***").size(), 4u);
  EXPECT_EQ(TextsEqualTo("(K)  NOT LISTED").size(), 4u);
  EXPECT_EQ(CollectedBeeps(), 0);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

// A default UjtParameters counts as all blanks, and a supply of 0 as a blank too; nonzero values,
// as in the second half, are kept.
TEST(UjtCompute, MissingValuesTakeThe2N3980AndTwelveVolts) {
  UjtParameters p;
  double VBB = 0.0;
  ReplaceMissingUjtValues(p, VBB);
  EXPECT_EQ(p.ie_max_a, 1.0);
  EXPECT_EQ(p.rbb_ohm, 6000.0);
  EXPECT_EQ(p.rbb_coefficient, 0.7);
  EXPECT_EQ(p.n_max, 0.82);
  EXPECT_EQ(p.ip_max_a, 0.000006);
  EXPECT_EQ(p.iv_min_a, 0.001);
  EXPECT_EQ(VBB, 12.0);

  UjtParameters given{2.0, 7000.0, 0.5, 0.75, 0.000005, 0.004};
  double VBB_given = 9.0;
  ReplaceMissingUjtValues(given, VBB_given);
  EXPECT_EQ(given.ie_max_a, 2.0);
  EXPECT_EQ(given.rbb_ohm, 7000.0);
  EXPECT_EQ(given.iv_min_a, 0.004);
  EXPECT_EQ(VBB_given, 9.0);
}

TEST(UjtCompute, Type2N2646AsOscillator) {
  // Oscillator mode (last argument 0) at 1000 Hz and 12 V; the time argument is 0 and the time
  // results stay 0.
  const UjtResults r = ComputeUjt(ListedType("a").parameters, 1000, 0, 12, 0);
  EXPECT_FALSE(r.failed);
  EXPECT_NEAR(r.r1_max_ohm, 567000, 1e-6);
  EXPECT_NEAR(r.r2_min_ohm, 3000, 1e-9);
  EXPECT_NEAR(r.r3_min_ohm, 6, 1e-12);
  EXPECT_NEAR(r.r4_ohm, 398.65, 1e-9);
  EXPECT_NEAR(r.r_mean_ohm, 41243.18, 0.005);
  EXPECT_NEAR(r.c1_uf, 0.024246, 0.0000005);
  EXPECT_EQ(r.f_hz, 1000);
  EXPECT_NEAR(r.f_min_hz, 72.36, 0.005);
  EXPECT_NEAR(r.f_max_hz, 13747.73, 0.005);
  EXPECT_EQ(r.t_max_s, 0.0);
  EXPECT_EQ(r.t_min_s, 0.0);
}

TEST(UjtCompute, Type2N2646AsTimer) {
  // Timer mode with a 0.5 s time and no frequency, so only the time range is filled and the
  // frequency range stays 0.
  const UjtResults r = ComputeUjt(ListedType("a").parameters, 0, 0.5, 12, 1);
  EXPECT_FALSE(r.failed);
  EXPECT_NEAR(r.c1_uf, 12.123216, 0.0000005);
  EXPECT_NEAR(r.t_max_s, 6.910233, 0.0000005);
  EXPECT_NEAR(r.t_min_s, 0.03637, 0.000005);
  EXPECT_EQ(r.f_min_hz, 0.0);
  EXPECT_EQ(r.f_max_hz, 0.0);
}

TEST(UjtCompute, Type2N3980AtOneVoltAcceptsOneOhm) {
  const UjtResults r = ComputeUjt(ListedType("c").parameters, 1000, 0, 1, 0);
  EXPECT_FALSE(r.failed);
  EXPECT_NEAR(r.r1_max_ohm, 11000, 1e-6);
  EXPECT_NEAR(r.r2_min_ohm, 1000, 1e-9);
  EXPECT_EQ(r.r3_min_ohm, 1.0);
  EXPECT_NEAR(r.r4_ohm, 2684.16, 0.005);
  EXPECT_NEAR(r.c1_uf, 0.301511, 0.0000005);
}

TEST(UjtCompute, EachFailedCheckZeroesTheResults) {
  struct FailureCase {
    const char* name;
    UjtParameters p;
    double F, T, VBB;
    int mode;
  };
  // Except for R2AboveR1, each case differs from the 2N3980 defaults (1, 6000, 0.7, 0.82,
  // 0.000006, 0.001) in one field or in its mode inputs. R2AboveR1 is the 2N2646 with a peak
  // current of 0.001.
  const FailureCase cases[] = {
      {"StandoffRatioOfOne", {1, 6000, 0.7, 1.0, 0.000006, 0.001}, 1000, 0, 12, 0},
      {"ValleyCurrentTooLarge", {1, 6000, 0.7, 0.82, 0.000006, 100}, 1000, 0, 12, 0},
      {"R2AboveR1", {2, 7000, 0.5, 0.75, 0.001, 0.004}, 1000, 0, 12, 0},
      {"EmitterCurrentAboveSupply", {20, 6000, 0.7, 0.82, 0.000006, 0.001}, 0, 0.5, 12, 1},
      {"InterbaseResistanceTooSmall", {1, 1, 0.7, 0.82, 0.000006, 0.001}, 1000, 0, 12, 0},
      {"NeitherFrequencyNorTime", {1, 6000, 0.7, 0.82, 0.000006, 0.001}, 0, 0, 12, 0},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectAllResultsZero(ComputeUjt(c.p, c.F, c.T, c.VBB, c.mode));
  }
}

TEST(UjtScreen, ListedTypeAsOscillator) {
  // Display rounding, traced from Type2N2646AsOscillator: C1 0.024246 shows as 0.02425, and F(MIN)
  // 72.36 and F(MAX) 13747.73 show as whole numbers, 72 and 13748.
  RunUjtScreen(0, "a1000{enter}12{enter}");
  const auto title = TextsEqualTo("THE UJT SELECTED = 2N2646");
  ASSERT_EQ(title.size(), 1u);
  EXPECT_EQ(title[0].x, ScaleX(0.3));
  EXPECT_EQ(title[0].color, 15);
  EXPECT_FALSE(Drawn("Items not answered, will use 2N3980 parameters"));
  EXPECT_EQ(TextsEqualTo("Enter frequency in (Hertz) = ")[0].color, 15);
  EXPECT_FALSE(Drawn("Enter time in (seconds) = "));
  const char* const lines[] = {"R1(MAX) = 567000",  "R2(MIN) = 3000", "R3(MIN) = 6", "R4 = 398.65",
                               "C1(MFD) = 0.02425", "F(MEAN) = 1000", "F(MIN) = 72", "F(MAX) = 13748"};
  for (const char* line : lines) {
    const auto found = TextsEqualTo(line);
    ASSERT_EQ(found.size(), 1u) << line;
    EXPECT_EQ(found[0].x, ScaleX(0.55)) << line;
    EXPECT_EQ(found[0].color, 15) << line;
  }
  // The first result line sets where the column starts; the other lines only share its x.
  EXPECT_EQ(TextsEqualTo("R1(MAX) = 567000")[0].y, ScaleY(0.53));
  EXPECT_EQ(CollectedBeeps(), 0);
  EXPECT_TRUE(Drawn("P = PRINT  SPACE = continue  Q = quit"));
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(UjtScreen, ListedTypeAsTimerWithSupplyLeftOut) {
  // The empty answer for VBB gives the same results as 12 V in Type2N2646AsTimer, for example
  // 6.910233 s shown as 6.91023.
  RunUjtScreen(1, "a.5{enter}{enter}");
  EXPECT_FALSE(Drawn("Enter frequency in (Hertz) = "));
  for (const char* line : {"R1(MAX) = 567000", "C1(MFD) = 12.12322", "Seconds(MEAN) = 0.5", "Seconds(MAX) = 6.91023",
                           "Seconds(MIN) = 0.03637"}) {
    EXPECT_TRUE(Drawn(line)) << line;
  }
  EXPECT_FALSE(Drawn("F(MEAN) = 0"));
  EXPECT_EQ(CollectedBeeps(), 0);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(UjtScreen, NotListedAsksTheParametersAndUsesThe2N3980ForBlanks) {
  // After "k", the six empty answers leave every parameter blank; 1000 is the frequency and the
  // last empty answer leaves VBB blank.
  RunUjtScreen(0, "k{enter}{enter}{enter}{enter}{enter}{enter}1000{enter}{enter}");
  const auto note = TextsEqualTo("Items not answered, will use 2N3980 parameters");
  ASSERT_EQ(note.size(), 1u);
  EXPECT_EQ(note[0].x, ScaleX(0.13));
  EXPECT_EQ(note[0].color, 15);
  for (const char* question : {"Enter IE(MAX) or (ENTER) = ", "Enter RBB (typ.) in (ohms) or (ENTER) = ",
                               "Enter aRBB in (decimal) or (ENTER) = ", "Enter n(Max) in (decimal) or (ENTER) = ",
                               "Enter ip(MAX) in (amps) or (ENTER) = ", "Enter iV(MIN) in (amps) or (ENTER) = "}) {
    const auto found = TextsEqualTo(question);
    ASSERT_EQ(found.size(), 1u) << question;
    EXPECT_EQ(found[0].color, 15) << question;
  }
  // On the not-listed path the frequency and VBB questions are drawn in colour 14, while after a
  // listed type (see ListedTypeAsOscillator) they are drawn in colour 15.
  EXPECT_EQ(TextsEqualTo("Enter frequency in (Hertz) = ")[0].color, 14);
  EXPECT_EQ(TextsEqualTo("Enter VBB in (volts) = ")[0].color, 14);
  EXPECT_TRUE(Drawn("R1(MAX) = 330000"));
  EXPECT_TRUE(Drawn("R2(MIN) = 12000"));
  EXPECT_TRUE(Drawn("R3(MIN) = 12"));
  EXPECT_EQ(CollectedBeeps(), 0);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

// A pass with "NOT LISTED" takes nothing from a type picked in an earlier
// pass: its blanks are the 2N3980's, as in a first pass.
TEST(UjtScreen, NotListedAfterAListedTypeKeepsNothingOfIt) {
  // The space ends the first pass and starts a second one at the type list.
  RunUjtScreen(0, "a1000{enter}{enter} k{enter}{enter}{enter}{enter}{enter}{enter}1000{enter}{enter}");
  EXPECT_EQ(CountText("THE UJT SELECTED = 2N2646"), 1);
  EXPECT_EQ(CountText("Items not answered, will use 2N3980 parameters"), 1);
  const std::vector<std::string> texts = TextStrings();
  // The note is drawn only in the second pass, so results found after it belong to that pass
  // alone.
  const auto second_pass =
      std::find(texts.begin(), texts.end(), std::string("Items not answered, will use 2N3980 parameters"));
  ASSERT_NE(second_pass, texts.end());
  for (const char* line : {"R1(MAX) = 330000", "R2(MIN) = 12000", "R3(MIN) = 12"}) {
    EXPECT_NE(std::find(second_pass, texts.end(), std::string(line)), texts.end()) << line;
  }
}

TEST(UjtScreen, FailedTimerKeepsTheTypedTime) {
  // The fourth answer sets n(Max) to 1, the StandoffRatioOfOne failure, so the results are zeroed
  // with one beep while the typed 0.5 s is still shown.
  RunUjtScreen(1, "k{enter}{enter}{enter}1{enter}{enter}{enter}.5{enter}12{enter}");
  EXPECT_EQ(CollectedBeeps(), 1);
  for (const char* line : {"R1(MAX) = 0", "R2(MIN) = 0", "R3(MIN) = 0", "R4 = 0", "C1(MFD) = 0", "Seconds(MEAN) = 0.5",
                           "Seconds(MAX) = 0", "Seconds(MIN) = 0"}) {
    EXPECT_TRUE(Drawn(line)) << line;
  }
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(UjtScreen, OscillatorWithoutFrequencyBeepsAndShowsZeros) {
  // The empty answer after "b" leaves the frequency at 0, and with no time either the calculation
  // fails as in NeitherFrequencyNorTime.
  RunUjtScreen(0, "b{enter}12{enter}");
  EXPECT_EQ(CollectedBeeps(), 1);
  for (const char* line : {"R1(MAX) = 0", "C1(MFD) = 0", "F(MEAN) = 0", "F(MIN) = 0", "F(MAX) = 0"}) {
    EXPECT_TRUE(Drawn(line)) << line;
  }
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(UjtScreen, SpaceStartsWithTheTypeListAndPrintLeaves) {
  // This script has no "q"; the final "p" is what ends the screen. The second pass again answers 1
  // for n(Max).
  StartScriptedDevice("a.5{enter}12{enter} k1{enter}{enter}{enter}1{enter}{enter}{enter}.5{enter}{enter}p");
  UjtMode = 1;
  UjtScreen();
  EXPECT_EQ(TextsEqualTo("*** SELECT UJT TYPE ***").size(), 2u);
  // The second pass fails: its time range is 0, not the first pass's.
  EXPECT_EQ(TextsEqualTo("Seconds(MAX) = 6.91023").size(), 1u);
  EXPECT_EQ(TextsEqualTo("Seconds(MAX) = 0").size(), 1u);
  EXPECT_EQ(CollectedBeeps(), 1);
}

TEST(UjtScreen, DiagramLabelsInsideTheLowerLeftPanel) {
  StartScriptedDevice("a");
  UjtMode = 0;
  // With only the type key given, the screen asks for the next key, and the scripted device throws
  // once its keys run out; the diagram must already be drawn by then.
  EXPECT_THROW(UjtScreen(), KeysExhausted);
  for (const char* label : {"V", "BB", "R1", "R2", "C1", "R3", "UJT", "R4"}) {
    const auto found = TextsEqualTo(label);
    ASSERT_EQ(found.size(), 1u) << label;
    EXPECT_EQ(found[0].color, 14) << label;
    // 639 / 2 is integer division, 319, so labels must lie left of x 319 and below y 239.
    EXPECT_LT(found[0].x, 639 / 2) << label;
    EXPECT_GT(found[0].y, 479 / 2) << label;
  }
  // "BB" follows "V" on the same pen, a little lower.
  EXPECT_EQ(TextsEqualTo("BB")[0].y, TextsEqualTo("V")[0].y + ScaleY(0.01));
  EXPECT_TRUE(TextsOutsideScreen().empty());
}
