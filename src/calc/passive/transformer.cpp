/*
 * Finds the missing quantities of an ideal transformer from those the user gives. SolveTransformer
 * copies the answers into its result and tries nine rules once each, in a fixed order. A rule
 * fires when its target is 0 and its inputs are all non-zero, and a value it writes counts as
 * known for the rules below it. The formula of each rule that fires is added to one line of text.
 * The screen asks the six quantities, skipping two when the Asked helpers say they are not needed.
 * It shows every non-zero result and places the formula line by its length.
 */
#include "calc/passive/transformer.h"

#include <cmath>

#include "os/runtime.h"
#include "platform/graph.h"
#include "schematic/symbols.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

namespace {

// Appends a fired rule's formula, four spaces after any earlier one.
void AppendFormula(std::string& formula_text, const char* formula) {
  // The separator goes only between formulas, so a single formula has no leading spaces.
  if (!formula_text.empty()) {
    formula_text += "    ";
  }
  formula_text += formula;
}

}  // namespace

TransformerResult SolveTransformer(const TransformerQuantities& answers) {
  TransformerResult result;
  // q and text are references into result, so every rule writes straight into the value that is
  // returned.
  TransformerQuantities& q = result.q;
  q = answers;
  std::string& text = result.formula;

  // The turns rule comes before the impedance rule, and once it fires primary_v is non-zero, so
  // the impedance rule is skipped; for example Np = 100, Ns = 50 and Es = 6 give Ep = 100 * 6 / 50
  // = 12.
  if (q.primary_v == 0 && q.primary_turns != 0 && q.secondary_turns != 0 && q.secondary_v != 0) {
    q.primary_v = (q.primary_turns * q.secondary_v) / q.secondary_turns;
    AppendFormula(text, "Ep = Np * Es / Ns");
  }
  if (q.primary_v == 0 && q.secondary_v != 0 && q.primary_ohm != 0 && q.secondary_ohm != 0) {
    // The voltage ratio is the square root of the impedance ratio: Es = 10, Zp = 400 and Zs = 4
    // give Ep = 10 * 20 / 2 = 100.
    q.primary_v = (q.secondary_v * std::sqrt(q.primary_ohm)) / std::sqrt(q.secondary_ohm);
    AppendFormula(text, "Ep = Es * \xFBZp / \xFBZs");
  }
  // Both Ep rules need Es, so the Es rules can fire only when Ep was typed and Es left blank.
  if (q.secondary_v == 0 && q.primary_v != 0 && q.secondary_turns != 0 && q.primary_turns != 0) {
    q.secondary_v = (q.primary_v * q.secondary_turns) / q.primary_turns;
    AppendFormula(text, "Es = Ep * Ns / Np");
  }
  if (q.secondary_v == 0 && q.primary_v != 0 && q.secondary_ohm != 0 && q.primary_ohm != 0) {
    q.secondary_v = (q.primary_v * std::sqrt(q.secondary_ohm)) / std::sqrt(q.primary_ohm);
    AppendFormula(text, "Es = Ep * \xFBZs / \xFBZp");
  }
  if (q.primary_ohm == 0 && q.primary_v != 0 && q.secondary_ohm != 0 && q.secondary_v != 0) {
    // The square root of Zp is found first and then squared: Ep = 100, Es = 10 and Zs = 4 give a
    // root of 100 * 2 / 10 = 20, so Zp = 400.
    const double root = (q.primary_v * std::sqrt(q.secondary_ohm)) / q.secondary_v;
    q.primary_ohm = root * root;
    AppendFormula(text, "Zp = (Ep * \xFBZs / Es)\xFD");
  }
  if (q.secondary_ohm == 0 && q.secondary_v != 0 && q.primary_ohm != 0 && q.primary_v != 0) {
    const double root = (q.secondary_v * std::sqrt(q.primary_ohm)) / q.primary_v;
    q.secondary_ohm = root * root;
    AppendFormula(text, "Zs = (Es * \xFBZp / Ep)\xFD");
  }
  // Ns is tried from the voltages first; if that fires, the impedance rule below finds Ns non-zero
  // and is skipped.
  if (q.secondary_turns == 0 && q.primary_v != 0 && q.secondary_v != 0 && q.primary_turns != 0) {
    q.secondary_turns = (q.secondary_v * q.primary_turns) / q.primary_v;
    AppendFormula(text, "Ns = Es * Np / Ep");
  }
  if (q.secondary_turns == 0 && q.primary_turns != 0 && q.secondary_ohm != 0 && q.primary_ohm != 0) {
    q.secondary_turns = (q.primary_turns * std::sqrt(q.secondary_ohm)) / std::sqrt(q.primary_ohm);
    AppendFormula(text, "Ns = Np * \xFBZs / \xFBZp");
  }
  // Np comes last and is found only from the voltages and Ns; Ep = 12, Es = 6 and Ns = 50 give Np
  // = 12 * 50 / 6 = 100.
  if (q.primary_turns == 0 && q.primary_v != 0 && q.secondary_v != 0 && q.secondary_turns != 0) {
    q.primary_turns = (q.primary_v * q.secondary_turns) / q.secondary_v;
    AppendFormula(text, "Np = Ep * Ns / Es");
  }

  // All six being 0 means nothing was typed and no rule could fire.
  const bool nothing_known = q.primary_v == 0 && q.secondary_v == 0 && q.primary_ohm == 0 && q.secondary_ohm == 0 &&
                             q.primary_turns == 0 && q.secondary_turns == 0;
  // A fresh default result is returned, so any values or formulas already found are dropped; a
  // negative impedance, for instance, makes std::sqrt give NaN and lands here.
  if (nothing_known ||
      !AllFinite({q.primary_v, q.secondary_v, q.primary_ohm, q.secondary_ohm, q.primary_turns, q.secondary_turns})) {
    TransformerResult failed;
    failed.failed = true;
    return failed;
  }
  return result;
}

bool TransformerSecondaryImpedanceAsked(const TransformerQuantities& answers) {
  // With Ep, Es and Zp all typed, the Zs rule finds the secondary impedance, so it is not asked.
  return answers.primary_v == 0 || answers.secondary_v == 0 || answers.primary_ohm == 0;
}

bool TransformerSecondaryTurnsAsked(const TransformerQuantities& answers) {
  // With Es, Ep and Np all typed, the first Ns rule finds the secondary turns, so they are not
  // asked.
  return answers.secondary_v == 0 || answers.primary_v == 0 || answers.primary_turns == 0;
}

void TransformerScreen() {
  for (;;) {
    // Declared inside the loop so that each pass starts with all six quantities at 0.
    TransformerQuantities answers;
    ClearDevice();
    DrawFrameTopTwoBottom();

    CursorX = ScaleX(0.25);
    CursorY = ScaleY(0.7);
    DrawTransformer(CursorX, CursorY);

    BodyTextStyle();
    SetColor(White);
    CursorX = ScaleX(0.2);
    CursorY = ScaleY(0.01);
    WriteLine(CursorX, CursorY, "Will compute data, based on questions answered");

    // The secondary impedance and turns are asked only while the answers so
    // far leave them undetermined; a skipped quantity stays 0.
    CursorY = ScaleY(0.08);
    answers.primary_v = AskValueWhiteEcho("Primary volts in (volts) or (ENTER) = ", 0.13);
    answers.secondary_v = AskValueWhiteEcho("Secondary volts in (volts) or (ENTER) = ", 0.13);
    answers.primary_ohm = AskValueWhiteEcho("Primary impedance in (ohms) or (ENTER) = ", 0.13);
    // This must come after the first three answers because it reads them.
    if (TransformerSecondaryImpedanceAsked(answers)) {
      answers.secondary_ohm = AskValueWhiteEcho("Secondary impedance in (ohms) or (ENTER) = ", 0.13);
    }
    answers.primary_turns = AskValueWhiteEcho("Number of turns in primary or (ENTER) = ", 0.13);
    // This must follow the primary-turns question because it reads primary_turns.
    if (TransformerSecondaryTurnsAsked(answers)) {
      answers.secondary_turns = AskValueWhiteEcho("Number of turns in secondary or (ENTER) = ", 0.13);
    }

    const TransformerResult result = SolveTransformer(answers);
    if (result.failed) {
      ErrorBeep();
    }

    CursorX = ScaleX(0.53);
    CursorY = ScaleY(0.6);
    SetColor(AccentColor());
    const struct {
      const char* label;
      double value;
    } lines[] = {{"Primary volts = ", result.q.primary_v},
                 {"Secondary volts = ", result.q.secondary_v},
                 {"Primary impedance (ohms) = ", result.q.primary_ohm},
                 {"Secondary impedance (ohms) = ", result.q.secondary_ohm},
                 {"Primary turns = ", result.q.primary_turns},
                 {"Secondary turns = ", result.q.secondary_turns}};
    for (const auto& line : lines) {
      // A 0 is either not given or not found, so a failed pass prints no values at all.
      if (line.value != 0) {
        ResultLine(line.label, line.value, 2, 0.53);
      }
    }

    // One formula fits beside the schematic's centre; two start further left.
    SetColor(White);
    // The longest single formula is 21 characters, and any two formulas joined by the four-space
    // separator come to at least 38.
    CursorX = result.formula.size() <= 21 ? ScaleX(0.36) : ScaleX(0.25);
    CursorY = ScaleY(0.43);
    WriteText(CursorX, CursorY, result.formula);

    // Any key other than Q starts a new pass.
    if (QuitOrRepeatPrompt(0.52, 0.9) == 'Q') {
      return;
    }
  }
}
