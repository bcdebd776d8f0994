#include <gtest/gtest.h>

#include "calc/rule_table.h"

namespace {

// A table of three quantities, a + b = c written three ways, with a rule
// that needs all three to stand for a check.
enum : std::size_t { kA, kB, kC };

constexpr Rule<3> kSumRules[] = {
    {Needs({kA, kB}), [](Quantities<3>& q) { q[kC] = q[kA] + q[kB]; }, "C = A + B", "second"},
    {Needs({kA, kC}), [](Quantities<3>& q) { q[kB] = q[kC] - q[kA]; }, "B = C - A"},
    {Needs({kB, kC}), [](Quantities<3>& q) { q[kA] = q[kC] - q[kB]; }, "A = C - B"},
};

// A rule whose result overflows.
constexpr Rule<3> kOverflowRules[] = {
    {Needs({kA}), [](Quantities<3>& q) { q[kB] = q[kA] * 1e308; }, "B = A * 1e308"},
};

}  // namespace

TEST(RuleTableTest, TheFirstRuleWhoseQuantitiesAreGivenApplies) {
  struct Case {
    Quantities<3> given;
    const char* formula;  // null: no rule applies
    Quantities<3> want;
  };
  const Case cases[] = {
      {{1, 2, 0}, "C = A + B", {1, 2, 3}},
      {{1, 0, 5}, "B = C - A", {1, 4, 5}},
      {{0, 2, 5}, "A = C - B", {3, 2, 5}},
      // All three given: the first rule wins and overwrites C.
      {{1, 2, 10}, "C = A + B", {1, 2, 3}},
      {{0, 0, 0}, nullptr, {0, 0, 0}},
      // One quantity alone is never enough, and what was given is not kept.
      {{7, 0, 0}, nullptr, {0, 0, 0}},
      {{0, 0, 7}, nullptr, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.given[0] << ", " << c.given[1] << ", " << c.given[2]);
    const RuleOutcome<3> outcome = ApplyFirstRule<3>(kSumRules, c.given);
    if (c.formula == nullptr) {
      EXPECT_EQ(outcome.rule, nullptr);
    } else {
      ASSERT_NE(outcome.rule, nullptr);
      EXPECT_STREQ(outcome.rule->formula, c.formula);
    }
    EXPECT_EQ(outcome.values, c.want);
  }
}

TEST(RuleTableTest, TheRuleCarriesBothItsFormulasOrAnEmptySecondOne) {
  EXPECT_STREQ(ApplyFirstRule<3>(kSumRules, {1, 2, 0}).rule->second_formula, "second");
  EXPECT_STREQ(ApplyFirstRule<3>(kSumRules, {1, 0, 2}).rule->second_formula, "");
}

TEST(RuleTableTest, AResultThatIsNotFiniteSolvesNothing) {
  const RuleOutcome<3> outcome = ApplyFirstRule<3>(kOverflowRules, {10, 0, 0});
  EXPECT_EQ(outcome.rule, nullptr);
  EXPECT_EQ(outcome.values, (Quantities<3>{0, 0, 0}));
  // The same rule on a small enough value is fine.
  EXPECT_NE(ApplyFirstRule<3>(kOverflowRules, {1e-10, 0, 0}).rule, nullptr);
}

TEST(RuleTableTest, MoreAnswersAreNeededWhileNoRuleApplies) {
  EXPECT_TRUE(MoreAnswersNeeded<3>(kSumRules, {0, 0, 0}));
  EXPECT_TRUE(MoreAnswersNeeded<3>(kSumRules, {1, 0, 0}));
  EXPECT_TRUE(MoreAnswersNeeded<3>(kSumRules, {0, 1, 0}));
  EXPECT_FALSE(MoreAnswersNeeded<3>(kSumRules, {1, 1, 0}));
  EXPECT_FALSE(MoreAnswersNeeded<3>(kSumRules, {0, 1, 1}));
}
