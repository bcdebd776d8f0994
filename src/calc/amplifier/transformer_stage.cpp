/*
 * Sets up the small-signal transformer-coupled stage as a TransformerCoupledStage and hands it to
 * the shared design and screen code; the only code of its own is the circuit drawing.
 * DrawTransformerStage places every symbol at fixed screen-fraction offsets from T2's right-hand
 * winding, then draws the supply, the wires, the terminals and the labels from that same origin.
 */
#include "calc/amplifier/transformer_stage.h"

#include "calc/amplifier/amp_constants.h"
#include "calc/amplifier/stage_drawing.h"
#include "platform/graph.h"
#include "schematic/symbols.h"
#include "ui/screen_geometry.h"

namespace {

// The small-signal stage: CE bypasses RE, RB carries a fifth of
// BETA * RE, and T2 passes its whole power to the secondary.
constexpr TransformerCoupledStage kTransformerStage = {
    .re_bypassed = true,
    .rb_divisor = 5.0,
    .output_efficiency = 1.0,
    .rdc2_question = "T2 primary DC ohms (TYP Z/10) =",
    .cb_label = "CB & CE (MFD = ",
    .input_volts_decimals = 3,
    .input_power_in_microwatts = true,
    .name = "Transformer-coupled",
};

}  // namespace

// Runs the same design the screen runs, for callers that have no screen.
TransformerCoupledResults ComputeTransformerStage(const TransformerCoupledAnswers& answers) {
  return DesignTransformerCoupled(kTransformerStage, answers);
}

void TransformerStageScreen(char amp_variant) {
  TransformerCoupledScreen(kTransformerStage, DrawTransformerStage, amp_variant);
}

// x0 and y0 are kept because every symbol call moves x and y.
void DrawTransformerStage(int& x, int& y, [[maybe_unused]] char amp_variant) {
  const int x0 = x;
  const int y0 = y;
  const int xc = TransformerCollectorX(x0);

  // RE's top gets a junction because the emitter lead to CE branches off there.
  DrawOutputTransformerColumn(x0, y0, true);
  x = x0 + ScaleX(0.015);
  y = y0 + ScaleY(0.24);
  DrawCapacitor(x, y);
  x = x0 - ScaleX(0.13);
  y = y0 + ScaleY(0.2);
  DrawCapacitorHorizontal(x, y);
  x = x0 - ScaleX(0.16);
  y = y0 + ScaleY(0.195);
  DrawResistor(x, y);
  x = x0 - ScaleX(0.19);
  y = y0 + ScaleY(0.11);
  DrawTransformer(x, y);
  x = x0 - ScaleX(0.16);
  y = y0 - ScaleY(0.05);
  DrawResistor(x, y);

  // The supply, and the emitter lead on to CE.
  DrawTransformerSupply(x0, y0, 0.135);
  // DrawTransformerSupply leaves the current position at RE's top, so this lead continues from
  // there right to CE's column and then down to CE.
  const int ce_x = xc + ScaleX(0.04);
  LineTo(ce_x, y0 + ScaleY(0.02) + ScaleY(0.18));
  LineTo(ce_x, y0 + ScaleY(0.02) + ScaleY(0.05) + ScaleY(0.18));

  // CE down to the ground rail, and the rail to the left.
  const int ce_low_y = y0 + ScaleY(0.02) + ScaleY(0.05) + ScaleY(0.064) + ScaleY(0.18);
  // Each offset is rounded on its own before summing; the ground wire starts at CE's lower end and
  // reaches 0.01 of the height lower.
  const int ground_y = y0 + ScaleY(0.01) + ScaleY(0.02) + ScaleY(0.05) + ScaleY(0.064) + ScaleY(0.18);
  MoveTo(ce_x, ce_low_y);
  LineTo(ce_x, ground_y);
  LineTo(ce_x - ScaleX(0.175), ground_y);

  // RA down to the divider node, and the node to CB.
  const int divider_x = x0 - ScaleX(0.16);
  // The node lies 0.11 of the height below the point at 0.08 where the wire leaves RA.
  const int divider_y = y0 + ScaleY(0.08) + ScaleY(0.11);
  MoveTo(divider_x, y0 + ScaleY(0.08));
  LineTo(divider_x, divider_y);
  x = divider_x;
  y = divider_y;
  DrawJunction(x, y);
  LineTo(x0 - ScaleX(0.02) - ScaleX(0.16), divider_y);
  LineTo(x0 - ScaleX(0.02) + ScaleX(0.048) - ScaleX(0.16), divider_y);
  LineTo(x0 - ScaleX(0.02) + ScaleX(0.048) - ScaleX(0.16), y0 + ScaleY(0.011) + ScaleY(0.08) + ScaleY(0.11));

  // T1's secondary to the base, and CB to the emitter node.
  MoveTo(x0 - ScaleX(0.178), y0 + ScaleY(0.097));
  LineTo(x0 + ScaleX(0.095) - ScaleX(0.178), y0 + ScaleY(0.097));
  LineTo(x0 + ScaleX(0.095) - ScaleX(0.178), y0 + ScaleY(0.044) + ScaleY(0.097));
  MoveTo(x0 - ScaleX(0.1), y0 + ScaleY(0.2));
  LineTo(x0 + ScaleX(0.08) - ScaleX(0.1), y0 + ScaleY(0.2));

  // The input terminals point left on T1's side, and the output terminals point right on T2's
  // secondary.
  DrawTerminal(x0 - ScaleX(0.215), y0 + ScaleY(0.097), -1);
  DrawTerminal(x0 - ScaleX(0.215), y0 + ScaleY(0.19), -1);
  DrawTerminal(x0 + ScaleX(0.013), y0 - ScaleY(0.012), 1);
  DrawTerminal(x0 + ScaleX(0.013), y0 + ScaleY(0.08), 1);

  OutTextXY(x0 - ScaleX(0.25), y0 - ScaleY(0.08), "VCC");
  OutTextXY(x0 - ScaleX(0.14), y0 - ScaleY(0.025), "RA");
  OutTextXY(x0 - ScaleX(0.21), y0 + ScaleY(0.25), "RB");
  OutTextXY(x0 - ScaleX(0.07), y0 + ScaleY(0.25), "RE");
  OutTextXY(x0 - ScaleX(0.12), y0 + ScaleY(0.22), "CB");
  OutTextXY(x0 + ScaleX(0.03), y0 + ScaleY(0.28), "CE");
  OutTextXY(x0 - ScaleX(0.21), y0 + ScaleY(0.03), "T1");
  OutTextXY(x0 - ScaleX(0.065), y0 - ScaleY(0.01), "T2");
  OutTextXY(x0 - ScaleX(0.25), y0 + ScaleY(0.11), "IN");
  x = x0 + ScaleX(0.02);
  y = y0;
  OutTextXY(x, y, "OUT");
}
