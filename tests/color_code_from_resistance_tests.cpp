/*
 * Checks the colour code from resistance calculator: the digit and multiplier name tables, the
 * refusal of short value answers, the check against the standard value table with its offer of
 * neighbours, the band encoder for value, tolerance and failure rate, and then
 * ColorCodeFromResistanceScreen run on key scripts. The screen tests read back the drawn texts,
 * beeps and clears of the run just made, so every check follows its own RunScreenOnKeys or
 * StartScriptedDevice call. ExpectBands and ExpectBadData hold the two ways a pass can end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/resistor/color_code_from_resistance.h"
#include "calc/resistor/standard_values.h"
#include "support/test_support.h"

namespace {

// Matched whole to count how many times each question was asked.
const char* const kValueQuestion = "Resistance value (no less than 2 numbers(ex. 1.0)) =";
const char* const kToleranceQuestion = "% Tolerance -/+ (1,2,3,4,5,10,20 =";

// Expects the five band lines with these names, and no "BAD DATA".
void ExpectBands(const std::vector<std::string>& names, const std::string& keys) {
  // Each label joined to its expected name must be drawn exactly once, so a band drawn twice or
  // with another name fails.
  const char* const labels[5] = {"First band = ", "Second band = ", "Third band = ", "Fourth band = ", "Fifth band = "};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(CountText(labels[i] + names[i]), 1) << keys << " " << labels[i] << names[i];
  }
  EXPECT_EQ(CountText("BAD DATA"), 0) << keys;
  EXPECT_EQ(CollectedBeeps(), 0) << keys;
}

void ExpectBadData(const std::string& keys) {
  EXPECT_EQ(CountText("BAD DATA"), 1) << keys;
  EXPECT_EQ(CollectedBeeps(), 1) << keys;
  EXPECT_EQ(CountTextsStartingWith("First band = "), 0) << keys;
}

}  // namespace

TEST(ColorNamesTest, DigitAndMultiplierNames) {
  const char* const names[10] = {"Black", "Brown", "Red",    "Orange", "Yellow",
                                 "Green", "Blue",  "Violet", "Gray",   "White"};
  for (char ch = '0'; ch <= '9'; ++ch) {
    EXPECT_EQ(DigitColorName(ch), names[ch - '0']);
  }
  // Only the characters '0' to '9' have names; a point, the null character, a letter or a space
  // give an empty string.
  for (const char ch : {'.', '\0', 'A', ' '}) {
    EXPECT_EQ(DigitColorName(ch), "");
  }
  // Indices 0 and 10 have no name; from 2 on, index n gives the digit name of n − 2, so 1 and 2
  // both give Black.
  const std::vector<std::string> multipliers = {"",       "Black", "Black", "Brown",  "Red", "Orange",
                                                "Yellow", "Green", "Blue",  "Violet", ""};
  for (std::size_t length = 0; length < multipliers.size(); ++length) {
    EXPECT_EQ(MultiplierColorName(length), multipliers[length]) << length;
  }
}

TEST(ColorEncodeTest, ValueRefusedOnlyBelowTenWithFewerThanThreeCharacters) {
  // "0" and "05" are refused even though they are digits, while "000", with three characters, is
  // accepted.
  for (const char* text : {"", "5", ".5", "05", "1.", "0", ".."}) {
    EXPECT_TRUE(ValueAnswerRefused(text)) << text;
  }
  for (const char* text : {"4.7", ".15", "1.0", "10", "99", "000", "9.5"}) {
    EXPECT_FALSE(ValueAnswerRefused(text)) << text;
  }
}

TEST(ColorEncodeTest, StandardCheckAndNeighbours) {
  EXPECT_EQ(CheckStandardValue(0.0).status, StandardStatus::kZero);
  // 22e6 is the last standard value; anything above it, even by one ohm, is kAboveTable rather
  // than not standard.
  for (const double ohms : {0.1, 0.15, 0.75, 1.0, 4.7, 9.1, 10.0, 470.0, 1000.0, 9.1e6, 22e6}) {
    EXPECT_EQ(CheckStandardValue(ohms).status, StandardStatus::kStandard) << ohms;
  }
  for (const double ohms : {22.000001e6, 33e6, 1e12}) {
    EXPECT_EQ(CheckStandardValue(ohms).status, StandardStatus::kAboveTable) << ohms;
  }
  struct Case {
    double ohms;
    const char* question;
  };
  // The pair offered is the table entry below the value and the one above, printed without
  // trailing zeros: 0.47 lies between 0.3 and 0.5, 21e6 between 20000000 and 22000000.
  const Case cases[] = {
      {48, "NOT STANDARD, use 47 or 51 or re-enter value ="},
      {9.5, "NOT STANDARD, use 9.1 or 10 or re-enter value ="},
      {0.47, "NOT STANDARD, use 0.3 or 0.5 or re-enter value ="},
      {0.8, "NOT STANDARD, use 0.75 or 1 or re-enter value ="},
      {21e6, "NOT STANDARD, use 20000000 or 22000000 or re-enter value ="},
      // Below the first standard value only that value is offered.
      {0.05, "NOT STANDARD, use 0.1 or re-enter value ="},
  };
  for (const Case& c : cases) {
    const StandardCheck check = CheckStandardValue(c.ohms);
    EXPECT_EQ(check.status, StandardStatus::kNotStandard) << c.ohms;
    EXPECT_EQ(NotStandardQuestion(check), c.question) << c.ohms;
  }
  EXPECT_FALSE(CheckStandardValue(0.05).has_lower);
}

TEST(ColorEncodeTest, EveryGapOffersTheTwoValuesAroundIt) {
  const auto& table = StandardValueTable();
  for (std::size_t i = 1; i < table.size(); ++i) {
    // The midpoint of two neighbouring entries is never an entry itself only while the table is
    // strictly increasing.
    const double between = (table[i - 1] + table[i]) / 2.0;
    const StandardCheck check = CheckStandardValue(between);
    ASSERT_EQ(check.status, StandardStatus::kNotStandard) << between;
    EXPECT_TRUE(check.has_lower);
    EXPECT_EQ(check.lower_ohms, table[i - 1]) << between;
    EXPECT_EQ(check.upper_ohms, table[i]) << between;
  }
}

TEST(ColorEncodeTest, BandsFromValueToleranceAndFailureRate) {
  struct Case {
    const char* value;
    const char* tolerance;
    const char* failure_rate;
    std::array<std::string, 5> names;
  };
  // Tolerance 1, 2, 3, 4, 5, 10, 20 gives Brown, Red, Orange, Yellow, Gold, Silver, No Color, and
  // failure rate 1, .1, .01, .001 gives Brown, Red, Orange, Yellow. The third band scales the two
  // digits: 4.7 gives Gold, .15 Silver, 10 Black, 470 Brown, and 100000000, above the table, still
  // gives Violet.
  const Case cases[] = {
      {"4.7", "5", ".1", {"Yellow", "Violet", "Gold", "Gold", "Red"}},
      {"470", "10", "1", {"Yellow", "Violet", "Brown", "Silver", "Brown"}},
      {"22000000", "20", ".001", {"Red", "Red", "Blue", "No Color", "Yellow"}},
      {".15", "1", "1", {"Brown", "Green", "Silver", "Brown", "Brown"}},
      {"33000000", "2", ".01", {"Orange", "Orange", "Blue", "Red", "Orange"}},
      {"10", "3", "1", {"Brown", "Black", "Black", "Orange", "Brown"}},
      {"1.0", "4", "1", {"Brown", "Black", "Gold", "Yellow", "Brown"}},
      {"100000000", "5", "1", {"Brown", "Black", "Violet", "Gold", "Brown"}},
      // Forms the prompts do not ask for still give the bands of the value
      // typed: a point in a value of 10 or more, leading zeros, a value
      // below one with its zero, a value below ten without its point.
      {"47.0", "5", "1", {"Yellow", "Violet", "Black", "Gold", "Brown"}},
      {"470.", "5", "1", {"Yellow", "Violet", "Brown", "Gold", "Brown"}},
      {"0047", "5", "1", {"Yellow", "Violet", "Black", "Gold", "Brown"}},
      {"0.47", "5", "1", {"Yellow", "Violet", "Silver", "Gold", "Brown"}},
      {"0.1", "5", "1", {"Brown", "Black", "Silver", "Gold", "Brown"}},
      {"004.7", "5", "1", {"Yellow", "Violet", "Gold", "Gold", "Brown"}},
      {"5", "5", "1", {"Green", "Black", "Gold", "Gold", "Brown"}},
  };
  for (const Case& c : cases) {
    const ColorCodeBands bands = EncodeColorBands(c.value, c.tolerance, c.failure_rate);
    EXPECT_TRUE(bands.valid) << c.value;
    EXPECT_EQ(bands.names, c.names) << c.value;
  }
}

TEST(ColorEncodeTest, BadDataCases) {
  struct Case {
    const char* value;
    const char* tolerance;
    const char* failure_rate;
  };
  // Tolerance and failure rate are matched as exact strings, so "05", "0.1" and ".10" are refused
  // although equal in value to accepted answers; a value of zero, below 0.1, with two points or
  // that is only a point is refused too.
  const Case cases[] = {
      {"4.7", "", "1"},    {"4.7", "0", "1"}, {"4.7", "6", "1"},   {"4.7", "05", "1"},  {"4.7", "5", ""},
      {"4.7", "5", "0.1"}, {"4.7", "5", "2"}, {"4.7", "5", ".10"}, {"", "5", "1"},      {"0", "5", "1"},
      {"0.0", "5", "1"},   {".05", "5", "1"}, {".099", "5", "1"},  {"1.2.3", "5", "1"}, {".", "5", "1"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(EncodeColorBands(c.value, c.tolerance, c.failure_rate).valid)
        << c.value << " / " << c.tolerance << " / " << c.failure_rate;
  }
}

TEST(ColorCodeScreenTest, StandardValueGoesStraightToTheBands) {
  const std::string keys = "4.7{enter}5{enter}.1{enter}";
  RunScreenOnKeys(ColorCodeFromResistanceScreen, keys);
  ExpectBands({"Yellow", "Violet", "Gold", "Gold", "Red"}, keys);
  EXPECT_EQ(CountTextsStartingWith("NOT STANDARD"), 0);
  EXPECT_EQ(CountText("COLOR CODE FOR RESISTANCE (.10 to 22M)"), 1);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(ColorCodeScreenTest, NotStandardValueIsReplacedByTheAnswerUnchecked) {
  // 48 offers 47 and 51; the re-entered 5 is not refused nor checked again.
  const std::string keys = "48{enter}5{enter}10{enter}1{enter}";
  RunScreenOnKeys(ColorCodeFromResistanceScreen, keys);
  EXPECT_EQ(CountText("NOT STANDARD, use 47 or 51 or re-enter value ="), 1);
  EXPECT_EQ(CountText(kValueQuestion), 1);
  // The bands are those of the re-entered 5, read as 5.0 (Green, Black, Gold), with tolerance 10
  // giving Silver.
  ExpectBands({"Green", "Black", "Gold", "Silver", "Brown"}, keys);
  EXPECT_TRUE(TextsOutsideScreen().empty());

  // 9500000 lies between 9100000 and 10000000; the re-entered 9100000 gives White, Brown, Green.
  const std::string widest = "9500000{enter}9100000{enter}5{enter}1{enter}";
  RunScreenOnKeys(ColorCodeFromResistanceScreen, widest);
  EXPECT_EQ(CountText("NOT STANDARD, use 9100000 or 10000000 or re-enter value ="), 1);
  ExpectBands({"White", "Brown", "Green", "Gold", "Brown"}, widest);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(ColorCodeScreenTest, ValueBelowTheTableOffersOnlyTheFirstEntry) {
  RunScreenOnKeys(ColorCodeFromResistanceScreen, ".05{enter}.10{enter}5{enter}1{enter}");
  EXPECT_EQ(CountText("NOT STANDARD, use 0.1 or re-enter value ="), 1);
  ExpectBands({"Brown", "Black", "Silver", "Gold", "Brown"}, ".05 then .10");

  // An empty answer to the not-standard question replaces the value as well and ends the pass in
  // bad data.
  RunScreenOnKeys(ColorCodeFromResistanceScreen, ".05{enter}{enter}5{enter}1{enter}");
  ExpectBadData(".05 then Enter");
}

TEST(ColorCodeScreenTest, ThirdRefusedValueEndsInBadData) {
  // Three refused answers in a row, "5", empty and ".5", end the pass before the tolerance
  // question is asked.
  const std::string keys = "5{enter}{enter}.5{enter}";
  RunScreenOnKeys(ColorCodeFromResistanceScreen, keys);
  EXPECT_EQ(CountText(kValueQuestion), 3);
  EXPECT_EQ(CountText(kToleranceQuestion), 0);
  ExpectBadData(keys);
  EXPECT_TRUE(TextsOutsideScreen().empty());

  // The third answer, 4.7, is accepted, so the pass goes on to the bands with the value question
  // drawn three times.
  const std::string recovered = "5{enter}{enter}4.7{enter}5{enter}.1{enter}";
  RunScreenOnKeys(ColorCodeFromResistanceScreen, recovered);
  EXPECT_EQ(CountText(kValueQuestion), 3);
  ExpectBands({"Yellow", "Violet", "Gold", "Gold", "Red"}, recovered);
}

TEST(ColorCodeScreenTest, BadToleranceAfterAllThreeQuestions) {
  // A bad tolerance is reported only after the failure rate question has also been asked.
  for (const std::string tolerance : {"", "0", "6"}) {
    const std::string keys = "470{enter}" + tolerance + "{enter}1{enter}";
    RunScreenOnKeys(ColorCodeFromResistanceScreen, keys);
    EXPECT_EQ(CountText("% Failure rate per 1000 (1,.1,.01,.001)"), 1) << keys;
    ExpectBadData(keys);
  }
}

TEST(ColorCodeScreenTest, AboveTheTableIsAcceptedWithoutQuestion) {
  const std::string keys = "33000000{enter}5{enter}1{enter}";
  RunScreenOnKeys(ColorCodeFromResistanceScreen, keys);
  EXPECT_EQ(CountTextsStartingWith("NOT STANDARD"), 0);
  ExpectBands({"Orange", "Orange", "Blue", "Gold", "Brown"}, keys);
}

TEST(ColorCodeScreenTest, PromptColourFollowsTheOutcomeAndQLeaves) {
  // The first pass is valid; the space starts a second whose value 000 is zero and ends in bad
  // data; Q leaves. The prompt is drawn in colour 14 after the valid pass and 15 after bad data,
  // and each pass clears the screen once.
  StartScriptedDevice("470{enter}10{enter}1{enter} 000{enter}5{enter}1{enter}Q");
  ColorCodeFromResistanceScreen();
  std::vector<int> prompt_colors;
  for (const DrawnText& prompt : TextsEqualTo("Press \"Q\" to quit or space bar...")) {
    prompt_colors.push_back(prompt.color);
  }
  EXPECT_EQ(prompt_colors, (std::vector<int>{14, 15}));
  EXPECT_EQ(CollectedBeeps(), 1);
  EXPECT_EQ(CountClears(), 2);
}
