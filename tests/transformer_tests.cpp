/*
 * Tests the transformer solver and the screen that feeds it. SolveTransformer fills unknown
 * quantities from known ones with a series of rules, and one rule's result can feed a later rule.
 * It joins the formula text of each rule it used, and it fails when nothing is known or a result
 * is not finite. Zero marks an unknown quantity, both in the inputs and in the listing, which
 * leaves zeros out. The screen asks up to six questions and skips a secondary question when that
 * quantity's rule already has its inputs. It then lists the known and found values, writes the
 * formula at the centre, and beeps when the solver fails.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "calc/passive/transformer.h"
#include "platform/graph.h"
#include "support/test_support.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"

namespace {

// The arguments are, in order, Ep, Es, Zp, Zs, Np and Ns, with 0 for a quantity not given.
TransformerQuantities Given(double ep, double es, double zp, double zs, double np, double ns) {
  TransformerQuantities q;
  q.primary_v = ep;
  q.secondary_v = es;
  q.primary_ohm = zp;
  q.secondary_ohm = zs;
  q.primary_turns = np;
  q.secondary_turns = ns;
  return q;
}

// The result lines a quantity set shows (n = 2), in the screen's order.
std::vector<std::string> ShownLines(const TransformerQuantities& q) {
  // Builds the lines the screen would list, so expected lists can be compared without running the
  // screen. With n = 2, at most one decimal is shown: Ns = 12 * 1000 / 230 ≈ 52.17 appears as
  // "52.2".
  const struct {
    const char* label;
    double value;
  } lines[] = {{"Primary volts = ", q.primary_v},
               {"Secondary volts = ", q.secondary_v},
               {"Primary impedance (ohms) = ", q.primary_ohm},
               {"Secondary impedance (ohms) = ", q.secondary_ohm},
               {"Primary turns = ", q.primary_turns},
               {"Secondary turns = ", q.secondary_turns}};
  std::vector<std::string> shown;
  for (const auto& line : lines) {
    // Zero quantities are left out, so a quantity that stays unknown has no line.
    if (line.value != 0) {
      shown.push_back(ResultText(line.label, line.value, 2));
    }
  }
  return shown;
}

// One solver case: its name lists the rules expected to fire, then come the given quantities, the
// expected listing and the joined formula text, which is empty when no rule applies.
struct TransformerCase {
  const char* name;
  TransformerQuantities given;
  std::vector<std::string> lines;
  std::string formula;
};

// Each rule once, chains where a found value feeds a later rule, and the
// cases where nothing can be found.
const TransformerCase kTransformerCases[] = {
    {"rule1_then_rule5",
     Given(0, 10, 0, 8, 100, 10),
     {"Primary volts = 100", "Secondary volts = 10", "Primary impedance (ohms) = 800", "Secondary impedance (ohms) = 8",
      "Primary turns = 100", "Secondary turns = 10"},
     "Ep = Np * Es / Ns    Zp = (Ep * \xFBZs / Es)\xFD"},
    {"rule2",
     Given(0, 12, 800, 8, 0, 0),
     {"Primary volts = 120", "Secondary volts = 12", "Primary impedance (ohms) = 800",
      "Secondary impedance (ohms) = 8"},
     "Ep = Es * \xFBZp / \xFBZs"},
    {"rule3",
     Given(230, 0, 0, 0, 1000, 50),
     {"Primary volts = 230", "Secondary volts = 11.5", "Primary turns = 1000", "Secondary turns = 50"},
     "Es = Ep * Ns / Np"},
    {"rule4",
     Given(120, 0, 800, 8, 0, 0),
     {"Primary volts = 120", "Secondary volts = 12", "Primary impedance (ohms) = 800",
      "Secondary impedance (ohms) = 8"},
     "Es = Ep * \xFBZs / \xFBZp"},
    {"rule5",
     Given(120, 12, 0, 8, 0, 0),
     {"Primary volts = 120", "Secondary volts = 12", "Primary impedance (ohms) = 800",
      "Secondary impedance (ohms) = 8"},
     "Zp = (Ep * \xFBZs / Es)\xFD"},
    {"rule6",
     Given(100, 10, 1000, 0, 0, 0),
     {"Primary volts = 100", "Secondary volts = 10", "Primary impedance (ohms) = 1000",
      "Secondary impedance (ohms) = 10"},
     "Zs = (Es * \xFBZp / Ep)\xFD"},
    {"rule7",
     Given(230, 12, 0, 0, 1000, 0),
     {"Primary volts = 230", "Secondary volts = 12", "Primary turns = 1000", "Secondary turns = 52.2"},
     "Ns = Es * Np / Ep"},
    {"rule8",
     Given(0, 0, 800, 8, 100, 0),
     {"Primary impedance (ohms) = 800", "Secondary impedance (ohms) = 8", "Primary turns = 100",
      "Secondary turns = 10"},
     "Ns = Np * \xFBZs / \xFBZp"},
    {"rule9",
     Given(230, 11.5, 0, 0, 0, 50),
     {"Primary volts = 230", "Secondary volts = 11.5", "Primary turns = 1000", "Secondary turns = 50"},
     "Np = Ep * Ns / Es"},
    {"rule3_then_rule6",
     Given(100, 0, 1000, 0, 100, 10),
     {"Primary volts = 100", "Secondary volts = 10", "Primary impedance (ohms) = 1000",
      "Secondary impedance (ohms) = 10", "Primary turns = 100", "Secondary turns = 10"},
     "Es = Ep * Ns / Np    Zs = (Es * \xFBZp / Ep)\xFD"},
    {"too_little_for_any_rule", Given(230, 0, 0, 0, 0, 0), {"Primary volts = 230"}, ""},
};

// In chained cases a found value feeds a later rule. In rule3_then_rule6, Es = 100 * 10 / 100 = 10
// is found first, and that lets the secondary impedance rule give 10 ohms from Zp = 1000.
TEST(TransformerTest, RulesFireInOrderOnTheValuesAsTheyStand) {
  for (const TransformerCase& c : kTransformerCases) {
    SCOPED_TRACE(c.name);
    const TransformerResult result = SolveTransformer(c.given);
    // Finding nothing is not a failure: too_little_for_any_rule keeps its one given value with an
    // empty formula.
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(ShownLines(result.q), c.lines);
    EXPECT_EQ(result.formula, c.formula);
  }
}

TEST(TransformerTest, NothingKnownOrNonFiniteResultsFail) {
  const double huge = std::numeric_limits<double>::max();
  // The second input has Ep = the largest double and Es = 1e-300, so a rule using their ratio
  // overflows to infinity; the solver must then report failure rather than list inf.
  const TransformerQuantities inputs[] = {Given(0, 0, 0, 0, 0, 0), Given(huge, 1e-300, 0, huge, 0, 0)};
  for (const TransformerQuantities& given : inputs) {
    const TransformerResult result = SolveTransformer(given);
    EXPECT_TRUE(result.failed);
    // A failed result keeps no nonzero quantity and no formula, so the screen has nothing to list.
    EXPECT_TRUE(ShownLines(result.q).empty());
    EXPECT_TRUE(result.formula.empty());
  }
}

// The questions in asking order; index 3 is the secondary impedance question and index 5 the
// secondary turns question.
const char* const kQuestions[] = {
    "Primary volts in (volts) or (ENTER) = ",    "Secondary volts in (volts) or (ENTER) = ",
    "Primary impedance in (ohms) or (ENTER) = ", "Secondary impedance in (ohms) or (ENTER) = ",
    "Number of turns in primary or (ENTER) = ",  "Number of turns in secondary or (ENTER) = "};

std::vector<std::string> AskedQuestions() {
  // Collects the drawn questions in drawing order, so a test can check which ones were asked and
  // in what sequence.
  return TextsAmong(kQuestions);
}

// The secondary impedance is asked unless both voltages and the primary
// impedance are known; the secondary turns unless both voltages and the
// primary turns are.
TEST(TransformerQuestionsTest, SecondaryQuestionsAreAskedWhileTheirRuleLacksAnInput) {
  struct Case {
    double ep, es, zp, np;
    bool zs_asked, ns_asked;
  };
  // Ep 120, Es 12 and Zp 8 give the impedance rule all its inputs, so Zs is not asked; dropping
  // either voltage makes both secondary questions asked again.
  const Case cases[] = {
      {0, 0, 0, 0, true, true},       {120, 12, 0, 0, true, true},     {120, 12, 8, 0, false, true},
      {120, 12, 0, 100, true, false}, {120, 12, 8, 100, false, false}, {0, 12, 8, 100, true, true},
      {120, 0, 8, 100, true, true},
  };
  for (const Case& c : cases) {
    TransformerQuantities answers;
    answers.primary_v = c.ep;
    answers.secondary_v = c.es;
    answers.primary_ohm = c.zp;
    answers.primary_turns = c.np;
    EXPECT_EQ(TransformerSecondaryImpedanceAsked(answers), c.zs_asked)
        << "Ep " << c.ep << ", Es " << c.es << ", Zp " << c.zp << ", Np " << c.np;
    EXPECT_EQ(TransformerSecondaryTurnsAsked(answers), c.ns_asked)
        << "Ep " << c.ep << ", Es " << c.es << ", Zp " << c.zp << ", Np " << c.np;
  }
}

TEST(TransformerScreenTest, OneFormulaIsWrittenAtTheCentre) {
  // The answers are 230, 12, two empty ones and then 1000. The secondary turns question is skipped
  // because Ep, Es and Np are known, and Ns = 12 * 1000 / 230 is listed as 52.2.
  RunScreenOnKeys(TransformerScreen, "230{enter}12{enter}{enter}{enter}1000{enter}");
  EXPECT_EQ(AskedQuestions(),
            (std::vector<std::string>{kQuestions[0], kQuestions[1], kQuestions[2], kQuestions[3], kQuestions[4]}));
  EXPECT_EQ(CollectedBeeps(), 0);

  const DrawnText heading = LastText("Will compute data, based on questions answered");
  EXPECT_EQ(heading.x, ScaleX(0.2));
  EXPECT_EQ(heading.y, ScaleY(0.01));
  EXPECT_EQ(heading.color, 15);
  const DrawnText first = LastText(kQuestions[0]);
  EXPECT_EQ(first.x, ScaleX(0.13));
  EXPECT_EQ(first.y, ScaleY(0.08));
  EXPECT_EQ(first.color, 14);
  // The last '2' echoed belongs to the answer 12; echoes are drawn in colour 15 while the
  // questions use 14.
  const DrawnText echo = LastText("2");
  EXPECT_EQ(echo.color, 15);

  const std::vector<std::string> lines = {"Primary volts = 230", "Secondary volts = 12", "Primary turns = 1000",
                                          "Secondary turns = 52.2"};
  const int line_height = TextHeight("M");
  // The result lines start at ScaleY(0.6) and are one text height apart.
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const DrawnText drawn = LastText(lines[k]);
    EXPECT_EQ(drawn.x, ScaleX(0.53)) << lines[k];
    EXPECT_EQ(drawn.y, ScaleY(0.6) + static_cast<int>(k) * line_height) << lines[k];
    EXPECT_EQ(drawn.color, 14) << lines[k];
  }
  const DrawnText formula = LastText("Ns = Es * Np / Ep");
  EXPECT_EQ(formula.x, ScaleX(0.36));
  EXPECT_EQ(formula.y, ScaleY(0.43));
  EXPECT_EQ(formula.color, 15);
}

TEST(TransformerScreenTest, TwoFormulasStartFurtherLeft) {
  // Ep is left empty. The first rule finds Ep = 100 * 10 / 10 = 100, and Zp = 800 then follows
  // from it, so the two formulas are joined on one line, which starts at ScaleX(0.25) instead of
  // ScaleX(0.36).
  RunScreenOnKeys(TransformerScreen, "{enter}10{enter}{enter}8{enter}100{enter}10{enter}");
  EXPECT_EQ(AskedQuestions().size(), 6u);
  const DrawnText formula = LastText("Ep = Np * Es / Ns    Zp = (Ep * √Zs / Es)²");
  EXPECT_EQ(formula.x, ScaleX(0.25));
  EXPECT_EQ(formula.y, ScaleY(0.43));
  EXPECT_EQ(CountText("Primary impedance (ohms) = 800"), 1);
}

TEST(TransformerScreenTest, KnownVoltagesAndPrimaryImpedanceSkipTheSecondaryImpedance) {
  // With Ep, Es and Zp known only five questions are asked; the empty turns answers stay zero, so
  // they get no lines.
  RunScreenOnKeys(TransformerScreen, "100{enter}10{enter}1000{enter}{enter}{enter}");
  EXPECT_EQ(AskedQuestions(),
            (std::vector<std::string>{kQuestions[0], kQuestions[1], kQuestions[2], kQuestions[4], kQuestions[5]}));
  EXPECT_EQ(CountText("Secondary impedance (ohms) = 10"), 1);
  EXPECT_EQ(CountText("Primary turns = 0"), 0);
  EXPECT_EQ(CountText("Secondary turns = 0"), 0);
}

TEST(TransformerScreenTest, NothingGivenBeepsOnceAndShowsNothing) {
  RunScreenOnKeys(TransformerScreen, "{enter}{enter}{enter}{enter}{enter}{enter}");
  EXPECT_EQ(CollectedBeeps(), 1);
  // No formula line: the empty formula text draws nothing.
  for (const DrawnText& drawn : DrawnTexts()) {
    // A " = 0" text would mean a zero quantity had been listed.
    EXPECT_EQ(drawn.text.find(" = 0"), std::string::npos) << drawn.text;
    // Only empty texts may sit on the formula row, ScaleY(0.43).
    EXPECT_TRUE(drawn.text.empty() || drawn.y != ScaleY(0.43)) << drawn.text;
  }
}

TEST(TransformerScreenTest, TooLittleForAnyRuleListsTheTypedValueWithoutBeep) {
  RunScreenOnKeys(TransformerScreen, "230{enter}{enter}{enter}{enter}{enter}{enter}");
  // Having too little for any rule is not a failure, so there is no beep, and the typed 230 is
  // still the first listed line.
  EXPECT_EQ(CollectedBeeps(), 0);
  EXPECT_EQ(LastText("Primary volts = 230").y, ScaleY(0.6));
  for (const DrawnText& drawn : DrawnTexts()) {
    EXPECT_TRUE(drawn.text.empty() || drawn.y != ScaleY(0.43)) << drawn.text;
  }
}

TEST(TransformerScreenTest, SpaceRepeatsWithEmptyAnswersAndQReturns) {
  // The first pass lists 230; the space starts a fresh pass whose six empty answers give the one
  // beep, and 'q' leaves the screen.
  StartScriptedDevice("230{enter}{enter}{enter}{enter}{enter}{enter} {enter}{enter}{enter}{enter}{enter}{enter}q");
  TransformerScreen();
  EXPECT_EQ(CountClears(), 2);
  EXPECT_EQ(CountText("Primary volts = 230"), 1);
  EXPECT_EQ(CollectedBeeps(), 1);
}

}  // namespace
