#include "calc/passive/transformer.h"

#include <cmath>

#include "platform/graph.h"
#include "platform/runtime.h"
#include "schematic/symbols.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

namespace {

// Appends a fired rule's formula, four spaces after any earlier one.
void AppendFormula(std::string& formula_text, const char* formula) {
  if (!formula_text.empty()) {
    formula_text += "    ";
  }
  formula_text += formula;
}

}  // namespace

TransformerResult SolveTransformer(const TransformerQuantities& answers) {
  TransformerResult result;
  TransformerQuantities& q = result.q;
  q = answers;
  std::string& text = result.formula;

  if (q.Ep == 0 && q.Np != 0 && q.Ns != 0 && q.Es != 0) {
    q.Ep = (q.Np * q.Es) / q.Ns;
    AppendFormula(text, "Ep = Np * Es / Ns");
  }
  if (q.Ep == 0 && q.Es != 0 && q.Zp != 0 && q.Zs != 0) {
    q.Ep = (q.Es * std::sqrt(q.Zp)) / std::sqrt(q.Zs);
    AppendFormula(text, "Ep = Es * \xFBZp / \xFBZs");
  }
  if (q.Es == 0 && q.Ep != 0 && q.Ns != 0 && q.Np != 0) {
    q.Es = (q.Ep * q.Ns) / q.Np;
    AppendFormula(text, "Es = Ep * Ns / Np");
  }
  if (q.Es == 0 && q.Ep != 0 && q.Zs != 0 && q.Zp != 0) {
    q.Es = (q.Ep * std::sqrt(q.Zs)) / std::sqrt(q.Zp);
    AppendFormula(text, "Es = Ep * \xFBZs / \xFBZp");
  }
  if (q.Zp == 0 && q.Ep != 0 && q.Zs != 0 && q.Es != 0) {
    const double root = (q.Ep * std::sqrt(q.Zs)) / q.Es;
    q.Zp = root * root;
    AppendFormula(text, "Zp = (Ep * \xFBZs / Es)\xFD");
  }
  if (q.Zs == 0 && q.Es != 0 && q.Zp != 0 && q.Ep != 0) {
    const double root = (q.Es * std::sqrt(q.Zp)) / q.Ep;
    q.Zs = root * root;
    AppendFormula(text, "Zs = (Es * \xFBZp / Ep)\xFD");
  }
  if (q.Ns == 0 && q.Ep != 0 && q.Es != 0 && q.Np != 0) {
    q.Ns = (q.Es * q.Np) / q.Ep;
    AppendFormula(text, "Ns = Es * Np / Ep");
  }
  if (q.Ns == 0 && q.Np != 0 && q.Zs != 0 && q.Zp != 0) {
    q.Ns = (q.Np * std::sqrt(q.Zs)) / std::sqrt(q.Zp);
    AppendFormula(text, "Ns = Np * \xFBZs / \xFBZp");
  }
  if (q.Np == 0 && q.Ep != 0 && q.Es != 0 && q.Ns != 0) {
    q.Np = (q.Ep * q.Ns) / q.Es;
    AppendFormula(text, "Np = Ep * Ns / Es");
  }

  const bool nothing_known = q.Ep == 0 && q.Es == 0 && q.Zp == 0 && q.Zs == 0 && q.Np == 0 && q.Ns == 0;
  if (nothing_known || !AllFinite({q.Ep, q.Es, q.Zp, q.Zs, q.Np, q.Ns})) {
    TransformerResult failed;
    failed.failed = true;
    return failed;
  }
  return result;
}

bool TransformerSecondaryImpedanceAsked(const TransformerQuantities& answers) {
  return answers.Ep == 0 || answers.Es == 0 || answers.Zp == 0;
}

bool TransformerSecondaryTurnsAsked(const TransformerQuantities& answers) {
  return answers.Es == 0 || answers.Ep == 0 || answers.Np == 0;
}

void TransformerScreen() {
  for (;;) {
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
    answers.Ep = AskValueWhiteEcho("Primary volts in (volts) or (ENTER) = ", 0.13);
    answers.Es = AskValueWhiteEcho("Secondary volts in (volts) or (ENTER) = ", 0.13);
    answers.Zp = AskValueWhiteEcho("Primary impedance in (ohms) or (ENTER) = ", 0.13);
    if (TransformerSecondaryImpedanceAsked(answers)) {
      answers.Zs = AskValueWhiteEcho("Secondary impedance in (ohms) or (ENTER) = ", 0.13);
    }
    answers.Np = AskValueWhiteEcho("Number of turns in primary or (ENTER) = ", 0.13);
    if (TransformerSecondaryTurnsAsked(answers)) {
      answers.Ns = AskValueWhiteEcho("Number of turns in secondary or (ENTER) = ", 0.13);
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
    } lines[] = {{"Primary volts = ", result.q.Ep},
                 {"Secondary volts = ", result.q.Es},
                 {"Primary impedance (ohms) = ", result.q.Zp},
                 {"Secondary impedance (ohms) = ", result.q.Zs},
                 {"Primary turns = ", result.q.Np},
                 {"Secondary turns = ", result.q.Ns}};
    for (const auto& line : lines) {
      if (line.value != 0) {
        ResultLine(line.label, line.value, 2, 0.53);
      }
    }

    // One formula fits beside the schematic's centre; two start further left.
    SetColor(White);
    CursorX = result.formula.size() <= 21 ? ScaleX(0.36) : ScaleX(0.25);
    CursorY = ScaleY(0.43);
    WriteText(CursorX, CursorY, result.formula);

    if (QuitOrRepeatPrompt(0.52, 0.9) == 'Q') {
      return;
    }
  }
}
