/*
 * Checks the parallel-resistance calculator. ComputeParallel and ParallelResistorAsked are tested
 * on answer sets built by Answers. In the forward direction, results are compared with
 * ParallelByHand. In reverse, n−1 known resistors and a desired Rp give the missing Ru. The screen
 * tests type key scripts into ParallelResistanceScreen, then count drawn texts and beeps in the
 * collected log. LogIndexOf also uses the log to check the order and x positions of the branch
 * labels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/resistor/parallel_resistance.h"
#include "support/test_support.h"

namespace {

// Position in the log of the first text event equal to text, or -1.
int LogIndexOf(const std::string& text) {
  // Text events carry their text in field 4, and the first match is returned, so a label drawn
  // twice is found at its first drawing.
  const std::vector<std::string>& log = CollectedLog();
  for (std::size_t i = 0; i < log.size(); ++i) {
    const std::vector<std::string> f = SplitTabs(log[i]);
    if (f.size() > 4 && f[0] == "text" && f[4] == text) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Resistor values fill r_ohms from index 0 in order. Any entry beyond r keeps the default of a
// ParallelAnswers, which the tests treat as an empty answer.
ParallelAnswers Answers(int count, std::vector<double> r, double rp) {
  ParallelAnswers answers;
  answers.resistor_count = count;
  for (std::size_t i = 0; i < r.size(); ++i) {
    answers.r_ohms[i] = r[i];
  }
  answers.rp_ohms = rp;
  return answers;
}

// Sums the conductances and inverts the sum. For 100 and 100 this gives 1 / 0.02 = 50.
double ParallelByHand(const std::vector<double>& r) {
  double conductance = 0.0;
  for (const double ohms : r) {
    conductance += 1.0 / ohms;
  }
  return 1.0 / conductance;
}

}  // namespace

TEST(ParallelComputeTest, ForwardForEveryCountFromTwoToSix) {
  const std::vector<double> all = {100, 220, 330, 470, 680, 1000};
  for (int n = 2; n <= 6; ++n) {
    const std::vector<double> r(all.begin(), all.begin() + n);
    // Rp is 0, so every resistor is known and the forward result is expected, with Ru left at 0.
    const ParallelResult result = ComputeParallel(Answers(n, r, 0));
    EXPECT_EQ(result.outcome, ParallelOutcome::kResults) << n;
    EXPECT_EQ(result.given_count, n);
    EXPECT_NEAR(result.rp_ohms, ParallelByHand(r), 1e-9) << n;
    EXPECT_EQ(result.ru_ohms, 0.0);
  }
  EXPECT_DOUBLE_EQ(ComputeParallel(Answers(2, {100, 100}, 0)).rp_ohms, 50.0);
}

TEST(ParallelComputeTest, ReverseGivesTheResistorThatCompletesRp) {
  const std::vector<double> all = {100, 220, 330, 470, 680};
  for (int n = 2; n <= 6; ++n) {
    const std::vector<double> known(all.begin(), all.begin() + (n - 1));
    const double ra = ParallelByHand(known);
    // An Rp of 0.6 × Ra lies below the known part's resistance, so a positive completing resistor
    // exists.
    const double rp = ra * 0.6;
    const ParallelResult result = ComputeParallel(Answers(n, known, rp));
    ASSERT_EQ(result.outcome, ParallelOutcome::kResults) << n;
    EXPECT_NEAR(result.ra_ohms, ra, 1e-9) << n;
    EXPECT_EQ(result.rp_ohms, rp);
    std::vector<double> completed = known;
    completed.push_back(result.ru_ohms);
    // Putting Ru in parallel with the known resistors must give back Rp. This checks Ru = Ra·Rp /
    // (Ra − Rp) without restating that formula.
    EXPECT_NEAR(ParallelByHand(completed), rp, 1e-9) << n;
  }
  // For 100 ∥ 100, Ra = 50, and Rp = 25 gives Ru = 50 × 25 / (50 − 25) = 50.
  const ParallelResult result = ComputeParallel(Answers(3, {100, 100}, 25));
  EXPECT_DOUBLE_EQ(result.ra_ohms, 50.0);
  EXPECT_DOUBLE_EQ(result.ru_ohms, 50.0);
}

TEST(ParallelComputeTest, OutcomesOfCountsAndMissingAnswers) {
  struct Case {
    const char* name;
    ParallelAnswers answers;
    ParallelOutcome outcome;
    double rp_ohms;
  };
  // Rp is compared only on outcomes other than kNotEnoughInformation. In every row, Ru stays 0
  // because no completing resistor is found.
  const Case cases[] = {
      {"Rp equal to Ra", Answers(3, {100, 100}, 50), ParallelOutcome::kRpTooBig, 50},
      {"Rp above Ra", Answers(3, {100, 100}, 60), ParallelOutcome::kRpTooBig, 60},
      {"both resistors left empty", Answers(2, {}, 40), ParallelOutcome::kNotEnoughInformation, 0},
      {"count 0", Answers(0, {}, 0), ParallelOutcome::kResults, 0},
      {"count 1 with R1", Answers(1, {100}, 0), ParallelOutcome::kResults, 0},
      {"count 7, six and Rp", Answers(7, {1, 2, 3, 4, 5, 6}, 0.1), ParallelOutcome::kRpTooBig, 0.1},
      {"count 8, six and Rp", Answers(8, {1, 2, 3, 4, 5, 6}, 0.1), ParallelOutcome::kNotEnoughInformation, 0},
      {"count 4, R2 empty", Answers(4, {100}, 30), ParallelOutcome::kNotEnoughInformation, 0},
      {"count 2, R1 empty", Answers(2, {0, 100}, 30), ParallelOutcome::kRpTooBig, 30},
      // A first resistor left empty with more resistors behind it ends like
      // the count-2 case: there is no known part below which Rp could lie.
      {"count 3, R1 empty", Answers(3, {0, 100, 100}, 30), ParallelOutcome::kRpTooBig, 30},
      {"count 6, R1 empty", Answers(6, {0, 100, 100, 100, 100, 100}, 10), ParallelOutcome::kRpTooBig, 10},
  };
  for (const Case& c : cases) {
    const ParallelResult result = ComputeParallel(c.answers);
    EXPECT_EQ(result.outcome, c.outcome) << c.name;
    EXPECT_EQ(result.ru_ohms, 0.0) << c.name;
    if (c.outcome != ParallelOutcome::kNotEnoughInformation) {
      EXPECT_EQ(result.rp_ohms, c.rp_ohms) << c.name;
    }
  }
}

TEST(ParallelComputeTest, WhichResistorQuestionsAreAsked) {
  // R2 is asked whatever R1 is; each later one only after a given one.
  const ParallelAnswers r1_empty = Answers(6, {0}, 0);
  EXPECT_TRUE(ParallelResistorAsked(0, r1_empty));
  EXPECT_TRUE(ParallelResistorAsked(1, r1_empty));
  const ParallelAnswers r2_empty = Answers(4, {100, 0}, 0);
  // With R2 empty at count 4, neither R3 nor R4 is asked.
  EXPECT_FALSE(ParallelResistorAsked(2, r2_empty));
  EXPECT_FALSE(ParallelResistorAsked(3, r2_empty));
  const ParallelAnswers three = Answers(3, {100, 100, 100}, 0);
  EXPECT_TRUE(ParallelResistorAsked(2, three));
  // Index 3 is past a count of 3, so it is not asked.
  EXPECT_FALSE(ParallelResistorAsked(3, three));
  EXPECT_FALSE(ParallelResistorAsked(0, Answers(0, {}, 0)));
  // A count above six still asks index 5 once the five before it are given.
  EXPECT_TRUE(ParallelResistorAsked(5, Answers(9, {1, 1, 1, 1, 1}, 0)));
}

TEST(ParallelScreenTest, TwoEqualResistorsGiveHalf) {
  // All resistors are answered, so the Rp question is never shown.
  RunScreenOnKeys(ParallelResistanceScreen, "2{enter}100{enter}100{enter}");
  EXPECT_EQ(CountText("Enter value of parallel resistance desired (Rp) ="), 0);
  EXPECT_EQ(CountText("R1 = 100"), 1);
  EXPECT_EQ(CountText("R2 = 100"), 1);
  EXPECT_EQ(CountText("Rp = 50"), 1);
  EXPECT_EQ(CountText("Rp = 1 / (1/R1 + 1/R2 + .....etc)"), 1);
  EXPECT_EQ(CountText("Rp = Parallel Resistance of circuit."), 1);
  EXPECT_EQ(CountText("Press \"Q\" to quit or space bar..."), 1);
  EXPECT_EQ(CollectedBeeps(), 0);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(ParallelScreenTest, MissingThirdResistorIsComputedAndDrawnAsRu) {
  // The third resistor is left empty, which brings the Rp question. With Ra = 50 and Rp = 25, the
  // missing branch comes out as Ru = 50 and is labelled RU, not R3.
  RunScreenOnKeys(ParallelResistanceScreen, "3{enter}100{enter}100{enter}{enter}25{enter}");
  for (const char* line : {"R1 = 100", "R2 = 100", "Ru = 50", "Rp = 25", "Ra = 1 / (1/R1 + 1/R2 + 1/R3 .....etc)",
                           "     Ru = (Ra * Rp) / (Ra - Rp)"}) {
    EXPECT_EQ(CountText(line), 1) << line;
  }
  EXPECT_EQ(CountText("R3 = 0"), 0);
  EXPECT_EQ(CountText("R1"), 1);
  EXPECT_EQ(CountText("R2"), 1);
  EXPECT_EQ(CountText("RU"), 1);
  EXPECT_EQ(CountText("R3"), 0);
  EXPECT_EQ(CollectedBeeps(), 0);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(ParallelScreenTest, BranchesAreAddedLeftToRightAsAnswersComeIn) {
  // Five resistors are given, the sixth is left empty, and Rp = 7. Ra is 1 / (0.01 + 0.005 +
  // 0.00333 + 0.0025 + 0.002) ≈ 43.8, so Ru ≈ 43.8 × 7 / 36.8 ≈ 8.33.
  RunScreenOnKeys(ParallelResistanceScreen,
                  "6{enter}100{enter}200{enter}300{enter}400{enter}500{enter}{enter}7{enter}");
  const std::vector<std::string> labels = {"R1", "R2", "R3", "R4", "R5", "RU"};
  const std::vector<std::string> following_questions = {"Enter value of first resistor =",
                                                        "Enter value of third resistor or \"ENTER\" =",
                                                        "Enter value of fourth resistor or \"ENTER\" =",
                                                        "Enter value of fifth resistor or \"ENTER\" =",
                                                        "Enter value of sixth resistor or \"ENTER\" =",
                                                        "Rp = 7"};
  int previous_x = -1;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const int at = LogIndexOf(labels[i]);
    ASSERT_GE(at, 0) << labels[i];
    // Each label is drawn before the next question is asked.
    EXPECT_LT(at, LogIndexOf(following_questions[i])) << labels[i];
    // Field 1 of a text event is its x. Each label must lie right of the one before.
    const int x = std::stoi(SplitTabs(CollectedLog()[static_cast<std::size_t>(at)])[1]);
    EXPECT_GT(x, previous_x) << labels[i];
    previous_x = x;
  }
  EXPECT_EQ(CountText("R6"), 0);
  EXPECT_EQ(CountText("Ru = 8.33"), 1);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(ParallelScreenTest, FailuresShowTheirMessageWithOneBeep) {
  struct Case {
    const char* keys;
    const char* message;
  };
  // Each script ends in a failure. The screen must show the failure's message once, beep once and
  // draw no results.
  const Case cases[] = {
      {"2{enter}{enter}{enter}40{enter}", "NOT ENOUGH INFORMATION GIVEN !!!!!"},
      {"4{enter}100{enter}{enter}30{enter}", "NOT ENOUGH INFORMATION GIVEN !!!!!"},
      {"3{enter}100{enter}100{enter}{enter}50{enter}", "(Rp) too big !!!!!"},
      {"3{enter}100{enter}100{enter}{enter}60{enter}", "(Rp) too big !!!!!"},
      {"2{enter}{enter}100{enter}30{enter}", "(Rp) too big !!!!!"},
      {"3{enter}{enter}100{enter}100{enter}30{enter}", "(Rp) too big !!!!!"},
      {"7{enter}1{enter}2{enter}3{enter}4{enter}5{enter}6{enter}.1{enter}", "(Rp) too big !!!!!"},
  };
  for (const Case& c : cases) {
    RunScreenOnKeys(ParallelResistanceScreen, c.keys);
    EXPECT_EQ(CountText(c.message), 1) << c.keys;
    EXPECT_EQ(CollectedBeeps(), 1) << c.keys;
    EXPECT_EQ(CountText("R1 = 100"), 0) << c.keys;
    EXPECT_TRUE(TextsOutsideScreen().empty()) << c.keys;
  }
}

TEST(ParallelScreenTest, NothingToComputeShowsR1AndBeeps) {
  // An empty count still draws R1 = 0, with a beep and no resistor question.
  RunScreenOnKeys(ParallelResistanceScreen, "{enter}");
  EXPECT_EQ(CountText("Enter value of first resistor ="), 0);
  EXPECT_EQ(CountText("R1 = 0"), 1);
  EXPECT_EQ(CollectedBeeps(), 1);

  // A count of 1 shows R1 without asking for Rp, and beeps once.
  RunScreenOnKeys(ParallelResistanceScreen, "1{enter}47{enter}");
  EXPECT_EQ(CountText("R1 = 47"), 1);
  EXPECT_EQ(CountText("Enter value of parallel resistance desired (Rp) ="), 0);
  EXPECT_EQ(CollectedBeeps(), 1);
}

TEST(ParallelScreenTest, SpaceStartsAFreshPassAndQLeaves) {
  // After the first pass, x is ignored and space starts a second pass, which fails with not enough
  // information. Q then leaves. So the count question and the clear each appear twice.
  StartScriptedDevice("2{enter}100{enter}100{enter}x 3{enter}{enter}{enter}{enter}Q");
  ParallelResistanceScreen();
  EXPECT_EQ(CountText("Enter how many resistors are in parallel (6 max.)="), 2);
  EXPECT_EQ(CountText("NOT ENOUGH INFORMATION GIVEN !!!!!"), 1);
  EXPECT_EQ(CollectedBeeps(), 1);
  const std::vector<std::string>& log = CollectedLog();
  EXPECT_EQ(std::count(log.begin(), log.end(), "clear"), 2);
}

TEST(ParallelScreenTest, FitsTheScreenInMonochrome) {
  // The trailing 1 runs the screen on a one-colour device. Every text is then expected in colour
  // 15.
  RunScreenOnKeys(ParallelResistanceScreen, "3{enter}100{enter}100{enter}{enter}25{enter}", 1);
  EXPECT_EQ(CountText("Ru = 50"), 1);
  for (const DrawnText& s : DrawnTexts()) {
    EXPECT_EQ(s.color, 15) << s.text;
  }
  EXPECT_TRUE(TextsOutsideScreen().empty());
}
