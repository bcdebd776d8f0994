/*
 * Finds the resistance of up to six resistors in parallel, or, given the total, the one unknown
 * branch. Each pass draws branch R1, asks how many resistors there are and then asks their values.
 * A question is asked only when ParallelResistorAsked allows it, and each non-zero answer adds a
 * drawn branch. When the values given fall short of the count, the desired total Rp is asked as
 * well. ComputeParallel then either combines all the resistors into Rp, or combines the known ones
 * into Ra and solves the unknown Ru. The screen prints the values and formulas or an error, and
 * repeats until Q.
 */
#include "calc/resistor/parallel_resistance.h"

#include <string>

#include "os/runtime.h"
#include "platform/graph.h"
#include "schematic/symbols.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

namespace {

// Also the size of the question, label and answer arrays.
constexpr int kMaxResistors = 6;

// 1 / (1/R1 + ... + 1/Rn) over the first n resistors, the reciprocals added
// in index order. Returns 0 when one of them is 0.
double ParallelOf(const std::array<double, 6>& r_ohms, int n) {
  // R1 = 100 and R2 = 100 give a sum of 0.02 and a result of 50.
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    if (r_ohms[i] == 0.0) {
      return 0.0;
    }
    sum += 1.0 / r_ohms[i];
  }
  return 1.0 / sum;
}

// Where the next branch of the network goes: left and up of the end of the
// last label written, so that each label pushes the next branch to the right.
struct BranchPen {
  int x = 0;
  int y = 0;
};

BranchPen PenAfterLabel() {
  // The offsets are taken from the cursor where the last label ended.
  return {CursorX - ScaleX(0.045), CursorY - ScaleY(0.036)};
}

// Draws one more branch at the pen with its label, keeping the question
// cursor where it was, and moves the pen on.
void AddBranch(BranchPen& pen, const std::string& label) {
  // The question cursor is saved so that the next question still appears below the last one.
  const int saved_x = CursorX;
  const int saved_y = CursorY;
  CursorX = pen.x;
  CursorY = pen.y;
  DrawParallelBranch(CursorX, CursorY);
  WriteText(CursorX, CursorY, label);
  pen = PenAfterLabel();
  CursorX = saved_x;
  CursorY = saved_y;
}

// One pass of the screen; returns the key that ended it (Q or space).
char ParallelPass() {
  BodyTextStyle();
  ClearDevice();
  DrawFrameTopTwoBottom();
  SetColor(AccentColor());

  CursorX = ScaleX(0.05);
  CursorY = ScaleY(0.67);
  // R1's branch is drawn before any question because the first resistor is always asked.
  DrawParallelBranch(CursorX, CursorY);
  WriteText(CursorX, CursorY, "R1");
  BranchPen pen = PenAfterLabel();

  ParallelAnswers answers;

  SetColor(White);
  CursorX = ScaleX(0.17);
  CursorY = ScaleY(0.05);
  WriteLine(CursorX, CursorY, "MUST ANSWER FIRST QUESTION AND THEN AT LEAST TWO MORE");
  WriteLine(CursorX, CursorY, "");
  DenseTextStyle();
  SetColor(AccentColor());

  std::string count_text;
  AskValue("Enter how many resistors are in parallel (6 max.)=", 0.06, count_text);
  // The count is read as a whole number from the typed text.
  answers.resistor_count = ValInteger(count_text);

  const char* const questions[kMaxResistors] = {"Enter value of first resistor =",
                                                "Enter value of second resistor or \"ENTER\" =",
                                                "Enter value of third resistor or \"ENTER\" =",
                                                "Enter value of fourth resistor or \"ENTER\" =",
                                                "Enter value of fifth resistor or \"ENTER\" =",
                                                "Enter value of sixth resistor or \"ENTER\" ="};
  const char* const labels[kMaxResistors] = {"R1", "R2", "R3", "R4", "R5", "R6"};
  for (int i = 0; i < kMaxResistors; ++i) {
    // The first two resistors are asked whenever the count reaches them; each later one only when
    // the one before it was given.
    if (!ParallelResistorAsked(i, answers)) {
      continue;
    }
    answers.r_ohms[i] = AskValue(questions[i], 0.06);
    // R1's branch is already drawn, so only later non-zero answers add one.
    if (i > 0 && answers.r_ohms[i] != 0.0) {
      AddBranch(pen, labels[i]);
    }
  }
  // Count 3 with R1 and R2 given and the third blank gives 2 of 3, so Rp is asked and counts as
  // the third answer.
  if (ParallelGivenCount(answers) != answers.resistor_count) {
    answers.rp_ohms = AskValue("Enter value of parallel resistance desired (Rp) =", 0.06);
    if (answers.rp_ohms != 0.0) {
      AddBranch(pen, "RU");
    }
  }

  const ParallelResult result = ComputeParallel(answers);
  if (result.outcome == ParallelOutcome::kNotEnoughInformation) {
    SetColor(AccentColor());
    CursorX = ScaleX(0.55);
    CursorY = ScaleY(0.60);
    WriteText(CursorX, CursorY, "NOT ENOUGH INFORMATION GIVEN !!!!!");
    ErrorBeep();
    return QuitOrRepeatPrompt(0.53, 0.90);
  }
  if (result.outcome == ParallelOutcome::kRpTooBig) {
    SetColor(AccentColor());
    CursorX = ScaleX(0.65);
    CursorY = ScaleY(0.60);
    WriteText(CursorX, CursorY, "(Rp) too big !!!!!");
    ErrorBeep();
    return QuitOrRepeatPrompt(0.53, 0.90);
  }

  SetColor(AccentColor());
  CursorX = ScaleX(0.54);
  CursorY = ScaleY(0.55);
  // R1 is printed even when it is 0; the other resistors only when given.
  ResultLine("R1 = ", answers.r_ohms[0], 3, 0.54);
  const char* const result_labels[kMaxResistors] = {"R1 = ", "R2 = ", "R3 = ", "R4 = ", "R5 = ", "R6 = "};
  for (int i = 1; i < kMaxResistors; ++i) {
    if (answers.r_ohms[i] != 0.0) {
      ResultLine(result_labels[i], answers.r_ohms[i], 3, 0.54);
    }
  }
  if (result.ru_ohms != 0.0) {
    ResultLine("Ru = ", result.ru_ohms, 3, 0.54);
  }
  // Rp is 0 here when it could not be formed, for example a count of 1, and the pass only beeps.
  if (result.rp_ohms != 0.0) {
    ResultLine("Rp = ", result.rp_ohms, 3, 0.54);
    CursorX = ScaleX(0.03);
    CursorY = ScaleY(0.705);
    WriteText(CursorX, CursorY, "Rp");
    CursorX = ScaleX(0.04);
    CursorY = ScaleY(0.85);
    WriteText(CursorX, CursorY, "Rp = Parallel Resistance of circuit.");
    SetColor(White);
    // Which formula is shown depends on whether an unknown branch was solved.
    if (result.ru_ohms == 0.0) {
      CursorX = ScaleX(0.31);
      CursorY = ScaleY(0.435);
      WriteText(CursorX, CursorY, "Rp = 1 / (1/R1 + 1/R2 + .....etc)");
    } else {
      CursorX = ScaleX(0.08);
      CursorY = ScaleY(0.435);
      WriteText(CursorX, CursorY, "Ra = 1 / (1/R1 + 1/R2 + 1/R3 .....etc)");
      WriteText(CursorX, CursorY, "     Ru = (Ra * Rp) / (Ra - Rp)");
    }
  } else {
    ErrorBeep();
  }
  return QuitOrRepeatPrompt(0.53, 0.90);
}

}  // namespace

int ParallelGivenCount(const ParallelAnswers& answers) {
  // All six slots and Rp are counted; 0 means not given.
  int given = 0;
  for (const double r : answers.r_ohms) {
    if (r != 0.0) {
      ++given;
    }
  }
  if (answers.rp_ohms != 0.0) {
    ++given;
  }
  return given;
}

bool ParallelResistorAsked(int index, const ParallelAnswers& answers) {
  if (index < 0 || index >= kMaxResistors || answers.resistor_count <= index) {
    return false;
  }
  // The first two slots need only fall within the count.
  if (index <= 1) {
    return true;
  }
  // A later slot needs the one before it to be non-zero, so the given resistors always fill the
  // first slots without gaps.
  return answers.r_ohms[static_cast<std::size_t>(index - 1)] != 0.0;
}

ParallelResult ComputeParallel(const ParallelAnswers& answers) {
  ParallelResult result;
  result.given_count = ParallelGivenCount(answers);
  const int n = answers.resistor_count;
  // The answers must match the count exactly, with Rp counting as one of them; otherwise nothing
  // is computed.
  if (result.given_count != n) {
    result.outcome = ParallelOutcome::kNotEnoughInformation;
    return result;
  }
  if (answers.rp_ohms == 0.0) {
    if (n >= 2 && n <= kMaxResistors) {
      // Outside 2..6 resistors, Rp stays 0.
      result.rp_ohms = ParallelOf(answers.r_ohms, n);
    }
    result.outcome = ParallelOutcome::kResults;
  } else {
    result.rp_ohms = answers.rp_ohms;
    if (n >= 2 && n <= kMaxResistors) {
      // The known resistors fill the first n - 1 slots: R1 = 100 and Rp = 60 with a count of 2
      // give Ra = 100, and Ru = 100 * 60 / 40 = 150.
      result.ra_ohms = ParallelOf(answers.r_ohms, n - 1);
      // An Rp not below Ra leaves Ru at 0, which is reported as Rp too big.
      if (answers.rp_ohms < result.ra_ohms) {
        result.ru_ohms = (result.ra_ohms * answers.rp_ohms) / (result.ra_ohms - answers.rp_ohms);
      }
    }
    result.outcome = result.ru_ohms == 0.0 ? ParallelOutcome::kRpTooBig : ParallelOutcome::kResults;
  }
  // For example R1 = 100 and R2 = -100 make the sum 0 and Rp infinite; the result then keeps only
  // given_count.
  if (!AllFinite({result.rp_ohms, result.ru_ohms, result.ra_ohms})) {
    ParallelResult failed;
    failed.given_count = result.given_count;
    return failed;
  }
  return result;
}

void DrawParallelBranch(int& x, int& y) {
  DrawJunction(x, y);
  // The branch runs 0.06 of the width to the right of the junction to the resistor and returns to
  // a junction 0.127 lower.
  Line(x, y, x + ScaleX(0.06), y);
  int resistor_x = x + ScaleX(0.06);
  int resistor_y = y;
  DrawResistor(resistor_x, resistor_y);
  const int bottom_y = y + ScaleY(0.127);
  LineTo(x, bottom_y);
  int junction_x = x;
  int junction_y = bottom_y;
  DrawJunction(junction_x, junction_y);
  // The pen is left 0.08 to the right and 0.09 above the bottom junction, where the caller writes
  // the branch's label.
  x = x + ScaleX(0.08);
  y = bottom_y - ScaleY(0.09);
}

void ParallelResistanceScreen() {
  // Each pass runs to its prompt, and only Q ends the screen.
  while (ParallelPass() != 'Q') {
  }
}
