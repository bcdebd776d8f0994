// The ratios of an ideal transformer: primary and secondary voltage,
// impedance and turns, related through the turns ratio and the square root
// of the impedance ratio.
#pragma once

#include <string>

// The six quantities; 0 means not given or not found.
struct TransformerQuantities {
  double primary_v = 0.0;
  double secondary_v = 0.0;
  double primary_ohm = 0.0;  // impedance
  double secondary_ohm = 0.0;
  double primary_turns = 0.0;
  double secondary_turns = 0.0;
};

// The quantities after the rules, the formulas of the rules that fired
// (separated by four spaces), and whether the pass failed: nothing known at
// all, or a result that is not a finite number. A failed pass has every
// quantity 0 and no formula.
struct TransformerResult {
  TransformerQuantities q;
  std::string formula;
  bool failed = false;
};

// Tries each rule once, in a fixed order, on the values as they stand: a
// rule fires when its target is 0 and its inputs are all known, and a value
// it finds counts as known for the later rules.
TransformerResult SolveTransformer(const TransformerQuantities& answers);

// True when the screen asks for the secondary impedance: while the primary
// volts, the secondary volts or the primary impedance is not given.
bool TransformerSecondaryImpedanceAsked(const TransformerQuantities& answers);
// True when the screen asks for the secondary turns: while the secondary
// volts, the primary volts or the primary turns are not given.
bool TransformerSecondaryTurnsAsked(const TransformerQuantities& answers);

// The calculator screen in the body text style; runs passes until Q.
void TransformerScreen();
