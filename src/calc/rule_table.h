// The calculators where any two (or three) given quantities give the rest
// share one mechanism: a table of rules, each naming the quantities it needs
// and computing the others from them. A calculator numbers its quantities
// (an enum of positions), writes its rules in the order they are tried, and
// keeps its own arithmetic, one captureless function per rule. The first rule
// whose quantities are all given applies; the same table says which
// questions a screen still asks.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>

#include "ui/calculator_screen.h"

// The quantities of one calculator in its own order; 0 means not given.
template <std::size_t N>
using Quantities = std::array<double, N>;

// The set of quantity positions a rule needs, one bit per position.
constexpr unsigned Needs(std::initializer_list<std::size_t> positions) {
  unsigned bits = 0;
  for (const std::size_t position : positions) {
    bits |= 1u << position;
  }
  return bits;
}

// One rule: the quantities it needs (Needs), the computation of the others
// from them, in place, and the formula texts it shows (the second one empty
// for a calculator that shows one formula).
template <std::size_t N>
struct Rule {
  unsigned needs = 0;
  void (*compute)(Quantities<N>& q) = nullptr;
  const char* formula = "";
  const char* second_formula = "";
};

// The first rule whose needed quantities are all given (not 0), or null.
template <std::size_t N>
const Rule<N>* FirstApplicableRule(std::span<const Rule<N>> rules, const Quantities<N>& given) {
  for (const Rule<N>& rule : rules) {
    bool applies = true;
    for (std::size_t position = 0; position < N; ++position) {
      if ((rule.needs & (1u << position)) != 0 && given[position] == 0.0) {
        applies = false;
      }
    }
    if (applies) {
      return &rule;
    }
  }
  return nullptr;
}

// The outcome of a pass: the quantities and the rule that computed them.
// rule is null when no rule applied or a result was not a finite number;
// every quantity is then 0.
template <std::size_t N>
struct RuleOutcome {
  Quantities<N> values{};
  const Rule<N>* rule = nullptr;
};

// Applies the first applicable rule to the given quantities.
template <std::size_t N>
RuleOutcome<N> ApplyFirstRule(std::span<const Rule<N>> rules, Quantities<N> given) {
  const Rule<N>* rule = FirstApplicableRule(rules, given);
  if (rule == nullptr) {
    return {};
  }
  rule->compute(given);
  if (!AllFinite(given)) {
    return {};
  }
  return {given, rule};
}

// True while no rule applies to the answers given so far (those not yet
// asked are 0): the screen then asks its next question.
template <std::size_t N>
bool MoreAnswersNeeded(std::span<const Rule<N>> rules, const Quantities<N>& answers_so_far) {
  return FirstApplicableRule(rules, answers_so_far) == nullptr;
}
