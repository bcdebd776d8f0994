/*
 * Tests ComputePut, which works out the divider, timing and capacitor values for the 2N6028
 * oscillator from supply voltage, frequency, Rg, Ip and Iv, and PutScreen, which asks for those
 * values and draws the results beside a diagram. The first three tests call ComputePut directly
 * and compare numbers. The screen tests feed typed answers through a scripted device and check
 * where, and in which colour, each text was drawn and how many beeps sounded. When a case fails,
 * every computed value must be zero and the failed flag set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/timer/put_oscillator.h"
#include "platform/graph.h"
#include "support/test_support.h"
#include "ui/screen_geometry.h"

namespace {

// Ten values must be zero; ip_a and iv_a are not checked here.
void ExpectFailedAndZero(const PutValues& v) {
  EXPECT_TRUE(v.failed);
  for (const double value :
       {v.n, v.vp_v, v.rt_max_ohm, v.rt_min_ohm, v.rt_ohm, v.r1_ohm, v.r2_ohm, v.ct_uf, v.rg_ohm, v.vss_v}) {
    EXPECT_EQ(value, 0.0);
  }
}

// After a failure the screen shows zeros everywhere except R3, which stays 22 as in a successful
// run.
const char* const kFailedLines[] = {"R1 = 0", "R2 = 0", "R3 = 22", "Rt = 0", "Ct (MFD) = 0",
                                    "n = 0",  "Vp = 0", "RG = 0",  "VSS = 0"};

}  // namespace

TEST(PutCompute, The2N6028AtTwelveVolts) {
  // The expected values fit Vp = 0.63 × 12 = 7.56, n = (7.56 − 0.6) / 12 = 0.58, RtMax = 4.44 V /
  // 0.4 µA = 11100000, RtMin = 12 V / 80 µA = 150000, Rt = (RtMax − RtMin) × 0.1 = 1095000, R1 =
  // 10000 / 0.42, R2 = 10000 / 0.58, and Ct = 1 / (100 × 1095000) F = 0.00913242 µF.
  const PutValues v = ComputePut(12, 100, 0, 0, 0);
  EXPECT_FALSE(v.failed);
  EXPECT_NEAR(v.n, 0.58, 1e-12);
  EXPECT_NEAR(v.vp_v, 7.56, 1e-12);
  EXPECT_NEAR(v.rt_max_ohm, 11100000, 1e-3);
  EXPECT_NEAR(v.rt_min_ohm, 150000, 1e-6);
  EXPECT_NEAR(v.rt_ohm, 1095000, 1e-3);
  EXPECT_NEAR(v.r1_ohm, 23809.52, 0.005);
  EXPECT_NEAR(v.r2_ohm, 17241.38, 0.005);
  EXPECT_NEAR(v.ct_uf, 0.00913242, 1e-8);
  EXPECT_EQ(v.rg_ohm, 10000);
  // These exact comparisons mean that the defaults equal the written literals bit for bit.
  EXPECT_EQ(v.ip_a, 0.0000004);
  EXPECT_EQ(v.iv_a, 0.00008);
  EXPECT_EQ(v.vss_v, 12);
}

TEST(PutCompute, MissingSupplyIsTwelveVoltsAndGivenValuesAreKept) {
  // A supply of 0 is taken as 12 V, which gives the same Rt as the first test.
  const PutValues defaulted = ComputePut(0, 100, 0, 0, 0);
  EXPECT_EQ(defaulted.vss_v, 12);
  EXPECT_NEAR(defaulted.rt_ohm, 1095000, 1e-3);

  // The given Rg, Ip and Iv come back unchanged, and Vp still follows 0.63 × VSS.
  const PutValues given = ComputePut(9, 50, 4700, 0.000001, 0.0001);
  EXPECT_EQ(given.vss_v, 9);
  EXPECT_EQ(given.rg_ohm, 4700);
  EXPECT_EQ(given.ip_a, 0.000001);
  EXPECT_EQ(given.iv_a, 0.0001);
  EXPECT_NEAR(given.vp_v, 0.63 * 9, 1e-12);
}

TEST(PutCompute, NoCapacitorOrDividerFailsAndZeroes) {
  struct FailureCase {
    const char* name;
    double VSS, F, Rg, Ip, Iv;
  };
  // At 4 V, RtMax = (4 − 2.52) / 0.37 µA = 4000000 and RtMin = 4 / 1 µA = 4000000; at 12 V both
  // come to 12000000. At 0.952… V, 0.63 × VSS is 0.6, which makes n zero.
  const FailureCase cases[] = {
      {"NoFrequency", 12, 0, 0, 0, 0},
      // RtMax equals RtMin exactly in the arithmetic.
      {"TimingLimitsEqual", 4, 100, 0, 0.00000037, 0.000001},
      // RtMax equals RtMin up to the last bits of the arithmetic.
      {"TimingLimitsEqualButForRounding", 12, 100, 0, 0.00000037, 0.000001},
      // 0.63 VSS equals 0.6 exactly in the arithmetic.
      {"DividerRatioZero", 0.9523809523809523, 100, 0, 0, 0},
      // 0.63 VSS equals 0.6 up to the last bits of the arithmetic.
      {"DividerRatioZeroButForRounding", 0.952380952380952, 100, 0, 0, 0},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectFailedAndZero(ComputePut(c.VSS, c.F, c.Rg, c.Ip, c.Iv));
  }
}

TEST(PutScreen, DefaultsGiveTheResultLines) {
  // The answers come in the order VSS, frequency, Rg, Ip and Iv; the three empty Enters leave Rg,
  // Ip and Iv at their defaults, and q leaves the screen.
  StartScriptedDevice("12{enter}100{enter}{enter}{enter}{enter}q");
  PutScreen();
  const auto note = TextsEqualTo("TO use 2N6028 parameters, enter Freq/Volts only.");
  ASSERT_EQ(note.size(), 1u);
  EXPECT_EQ(note[0].x, ScaleX(0.14));
  EXPECT_EQ(note[0].color, 15);
  EXPECT_EQ(TextsEqualTo("(Vp) is set at 63%")[0].x, ScaleX(0.3));
  EXPECT_EQ(TextsEqualTo("(Vp) is set at 63%")[0].color, 14);
  EXPECT_EQ(TextsEqualTo("Enter VSS in (volts) = ")[0].color, 14);
  EXPECT_EQ(TextsEqualTo("Enter frequency in (Hertz) = ")[0].color, 14);
  EXPECT_EQ(TextsEqualTo("Enter Rg (in ohms) or (ENTER) = ")[0].color, 15);
  EXPECT_EQ(TextsEqualTo("Enter Iv in (micro-amps) or (ENTER) = ")[0].color, 15);

  // The shown values are rounded: 23809.52 becomes 23810, and Ct is cut to 0.00913.
  const char* const lines[] = {"R1 = 23810", "R2 = 17241", "R3 = 22",    "Rt = 1095000", "Ct (MFD) = 0.00913",
                               "n = 0.58",   "Vp = 7.56",  "RG = 10000", "VSS = 12"};
  // The result lines start at ScaleY(0.52) and each one sits one letter height (that of M) below
  // the one before.
  int expected_y = ScaleY(0.52);
  for (const char* line : lines) {
    const auto found = TextsEqualTo(line);
    ASSERT_EQ(found.size(), 1u) << line;
    EXPECT_EQ(found[0].x, ScaleX(0.55)) << line;
    EXPECT_EQ(found[0].y, expected_y) << line;
    EXPECT_EQ(found[0].color, 15) << line;
    expected_y += TextHeight("M");
  }
  EXPECT_EQ(CollectedBeeps(), 0);
  EXPECT_TRUE(Drawn("P = PRINT  SPACE = continue  Q = quit"));
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(PutScreen, CurrentsAreTypedInMicroamperes) {
  StartScriptedDevice("12{enter}100{enter}{enter}1{enter}{enter}q");
  PutScreen();
  // RtMax = 4.44 V / 1 uA = 4440000, so Rt = (4440000 - 150000) * 0.1.
  EXPECT_TRUE(Drawn("Rt = 429000"));
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(PutScreen, SupplyLeftOutShowsTwelveVolts) {
  StartScriptedDevice("{enter}100{enter}{enter}{enter}{enter}q");
  PutScreen();
  EXPECT_TRUE(Drawn("VSS = 12"));
  EXPECT_TRUE(Drawn("Rt = 1095000"));
  EXPECT_EQ(CollectedBeeps(), 0);
}

TEST(PutScreen, FailuresBeepAndShowZerosButR3) {
  // In order, the scripts cover no frequency, equal timing limits at 4 V and at 12 V (Ip 0.37 µA,
  // Iv 1 µA), and a divider ratio of zero.
  const char* const scripts[] = {
      "12{enter}{enter}{enter}{enter}{enter}q",
      "4{enter}100{enter}{enter}.37{enter}1{enter}q",
      "12{enter}100{enter}{enter}.37{enter}1{enter}q",
      "0.9523809523809523{enter}100{enter}{enter}{enter}{enter}q",
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    StartScriptedDevice(script);
    PutScreen();
    EXPECT_EQ(CollectedBeeps(), 1);
    for (const char* line : kFailedLines) {
      EXPECT_TRUE(Drawn(line)) << line;
    }
    EXPECT_TRUE(TextsOutsideScreen().empty());
  }
}

TEST(PutScreen, SpaceAsksAgainAndPrintLeaves) {
  // The first pass has no frequency, so it fails with the one expected beep; space asks again, the
  // second pass succeeds, and p ends the screen.
  StartScriptedDevice("12{enter}{enter}{enter}{enter}{enter} 12{enter}100{enter}{enter}{enter}{enter}p");
  PutScreen();
  EXPECT_EQ(TextsEqualTo("Enter VSS in (volts) = ").size(), 2u);
  EXPECT_EQ(CollectedBeeps(), 1);
  EXPECT_TRUE(Drawn("Rt = 1095000"));
}

TEST(PutScreen, DiagramLabelsInsideTheLowerLeftPanel) {
  // With an empty script, PutScreen throws at its first key read, so only what is drawn before any
  // input is checked.
  StartScriptedDevice("");
  EXPECT_THROW(PutScreen(), KeysExhausted);
  for (const char* label : {"Rt", "R2", "R1", "R3", "Ct", "PUT", "VSS"}) {
    const auto found = TextsEqualTo(label);
    ASSERT_EQ(found.size(), 1u) << label;
    EXPECT_EQ(found[0].color, 14) << label;
    // Each label must lie left of the middle and below the middle of a 640 × 480 screen.
    EXPECT_LT(found[0].x, 639 / 2) << label;
    EXPECT_GT(found[0].y, 479 / 2) << label;
  }
  EXPECT_TRUE(TextsOutsideScreen().empty());
}
