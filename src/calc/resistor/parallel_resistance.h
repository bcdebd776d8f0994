// The parallel-resistance calculator: from up to six known resistors their
// parallel resistance Rp, or from the known resistors and a desired Rp the
// one missing resistor Ru. The network is drawn branch by branch while the
// answers are typed.
#pragma once

#include <array>

// How a pass of the parallel-resistance screen ends.
enum class ParallelOutcome {
  kNotEnoughInformation,  // the non-zero answers do not match the count
  kRpTooBig,              // no missing resistor can give the desired Rp
  kResults,               // the result lines are shown
};

// The answers of one pass: the count as typed, R1 to R6 (0 = not given or
// not asked) and the desired Rp (0 = not given or not asked).
struct ParallelAnswers {
  int resistor_count = 0;
  std::array<double, 6> r_ohms{};
  double rp_ohms = 0.0;
};

// What a pass computes. rp_ohms is the typed Rp in the reverse direction and
// the computed one in the forward direction (0 when nothing was computed);
// ru_ohms is the missing resistor (0 = not computed); ra_ohms is the parallel
// value of the known resistors in the reverse direction.
struct ParallelResult {
  ParallelOutcome outcome = ParallelOutcome::kNotEnoughInformation;
  int given_count = 0;
  double rp_ohms = 0.0;
  double ru_ohms = 0.0;
  double ra_ohms = 0.0;
};

// The number of non-zero answers among R1 to R6 and Rp.
int ParallelGivenCount(const ParallelAnswers& answers);

// Whether the resistor question of index 0 to 5 (R1 to R6) is asked, given
// the count and the resistors answered before it: R1 when the count is above
// 0, R2 when it is above 1, each later one when the count is above its index
// and the one before it was given.
bool ParallelResistorAsked(int index, const ParallelAnswers& answers);

// The decision and arithmetic of a pass. With fewer non-zero answers than
// the count: not enough information. Without a desired Rp: Rp of R1 to Rn for
// a count n of 2 to 6 (Rp stays 0 for any other count). With a desired Rp:
// Ra of R1 to R(n-1) (R1 alone for n = 2) and Ru = Ra * Rp / (Ra - Rp) when
// Rp < Ra; Rp is too big when Rp is not below Ra, when the count is outside 2
// to 6, and when a resistor of the known part was left 0 (then there is no
// known part to speak of, as with a first resistor left 0 for a count of 2).
// A result that is not finite ends the pass like too few answers.
ParallelResult ComputeParallel(const ParallelAnswers& answers);

// The branch of the network at pen (x, y): junction, top rail, the resistor
// hanging down, bottom rail, junction. Leaves the pen where the branch's label
// goes, right of the resistor's upper half.
void DrawParallelBranch(int& x, int& y);

// Runs the screen until the user leaves with Q.
void ParallelResistanceScreen();
