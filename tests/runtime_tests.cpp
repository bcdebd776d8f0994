/*
 * Table tests of the runtime helpers. Round sends halves away from zero, and Str formats fixed
 * point from the double as it is stored. Val and ValInteger accept only plain unsigned decimals
 * and give 0 for anything else or out of range. UpCase changes only a to z.
 */
#include <gtest/gtest.h>

#include <string>

#include "os/runtime.h"

TEST(RoundTest, HalvesGoAwayFromZero) {
  EXPECT_EQ(Round(2.5), 3);
  EXPECT_EQ(Round(-2.5), -3);
  EXPECT_EQ(Round(319.5), 320);
  EXPECT_EQ(Round(2.4999), 2);
  EXPECT_EQ(Round(-0.4), 0);
}

struct StrCase {
  double value;
  int decimals;
  const char* text;
};

// Rounding follows the stored binary value, so 1.005 gives 1.00 but 99.995 carries to 100.00. A
// negative that rounds to zero, such as -0.001, prints without a sign.
TEST(StrTest, FixedPointRoundedFromTheExactValue) {
  const StrCase cases[] = {
      {7.0, 0, "7"},
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {0.125, 2, "0.13"},
      {-0.125, 2, "-0.13"},
      // 1.005 is stored just below 1.005, so it is not a half.
      {1.005, 2, "1.00"},
      {0.127, 2, "0.13"},
      {120.0625, 2, "120.06"},
      // 99.995 is stored just above 99.995.
      {99.995, 2, "100.00"},
      {9.96, 1, "10.0"},
      {999.5, 0, "1000"},
      {0.00004, 5, "0.00004"},
      {0.0000004, 0, "0"},
      {-0.001, 2, "0.00"},
      {-0.0, 0, "0"},
      {1e15, 0, "1000000000000000"},
      {0.1, 9, "0.100000000"},
      {12.3456789, 3, "12.346"},
  };
  for (const StrCase& c : cases) {
    EXPECT_EQ(Str(c.value, c.decimals), c.text) << "Str(" << c.value << ", " << c.decimals << ")";
  }
}

TEST(StrTest, NegativeDecimalsCountAsNone) {
  EXPECT_EQ(Str(3.7, -1), "4");
}

struct ValCase {
  const char* text;
  double value;
};

// Leading spaces are skipped but trailing ones are not. Either side of the point may be empty,
// though a lone point gives 0.
TEST(ValTest, DigitsWithAtMostOnePointElseZero) {
  const ValCase cases[] = {
      {"", 0.0},      {"15", 15.0},           {"  15", 15.0}, {"1.5", 1.5}, {".5", 0.5},  {"5.", 5.0},  {".", 0.0},
      {"1.2.3", 0.0}, {"15 ", 0.0},           {"-3", 0.0},    {"1e3", 0.0}, {"abc", 0.0}, {"   ", 0.0}, {"0", 0.0},
      {"007", 7.0},   {"0.000001", 0.000001},
  };
  for (const ValCase& c : cases) {
    EXPECT_DOUBLE_EQ(Val(c.text), c.value) << "Val(\"" << c.text << "\")";
  }
}

TEST(ValTest, NumbersBeyondTheRangeOfADoubleGiveZero) {
  EXPECT_DOUBLE_EQ(Val(std::string(400, '9')), 0.0);
  EXPECT_DOUBLE_EQ(Val(std::string(81, '9')), 1e81);
}

struct ValIntegerCase {
  const char* text;
  int value;
};

// 32767 is the top of the signed 16-bit range, so 32768 already gives 0.
TEST(ValIntegerTest, DigitsOnlyWithinSixteenBits) {
  const ValIntegerCase cases[] = {
      {"", 0},      {"0", 0},   {"12", 12}, {" 12", 12}, {"32767", 32767}, {"32768", 0},
      {"99999", 0}, {"1.5", 0}, {"1.", 0},  {"-1", 0},   {"12a", 0},       {"0012", 12},
  };
  for (const ValIntegerCase& c : cases) {
    EXPECT_EQ(ValInteger(c.text), c.value) << "ValInteger(\"" << c.text << "\")";
  }
}

TEST(UpCaseTest, OnlyLowerCaseLettersChange) {
  EXPECT_EQ(UpCase('a'), 'A');
  EXPECT_EQ(UpCase('z'), 'Z');
  EXPECT_EQ(UpCase('Q'), 'Q');
  EXPECT_EQ(UpCase('1'), '1');
  // '{' comes right after 'z' in ASCII, so this checks the upper end of the range.
  EXPECT_EQ(UpCase('{'), '{');
}
