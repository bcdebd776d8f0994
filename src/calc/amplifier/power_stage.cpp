#include "calc/amplifier/power_stage.h"

#include "calc/amplifier/amp_constants.h"
#include "calc/amplifier/stage_drawing.h"
#include "platform/graph.h"
#include "schematic/symbols.h"
#include "ui/screen_geometry.h"

namespace {

// The power stage: RE unbypassed, RB carrying a tenth of BETA * RE, Cin
// sized against RB, and 0.9 of T2's power reaching its secondary.
constexpr TransformerCoupledStage kPowerStage = {
    .re_bypassed = false,
    .rb_divisor = 10.0,
    .output_efficiency = kOutputTransformerEfficiency,
    .rdc2_question = "T2 primary DC ohms (TYP Z/20) =",
    .cb_label = "CB (MFD = ",
    .input_volts_decimals = 6,
    .input_power_in_microwatts = false,
    .name = "Class A power stage",
};

}  // namespace

TransformerCoupledResults ComputePowerStage(const TransformerCoupledAnswers& answers) {
  return DesignTransformerCoupled(kPowerStage, answers);
}

void PowerStageScreen(char amp_variant) {
  TransformerCoupledScreen(kPowerStage, DrawPowerStage, amp_variant);
}

void DrawPowerStage(int& x, int& y, [[maybe_unused]] char amp_variant) {
  const int x0 = x;
  const int y0 = y;
  const int xc = TransformerCollectorX(x0);

  DrawOutputTransformerColumn(x0, y0, false);
  x = x0 - ScaleX(0.115);
  y = y0 + ScaleY(0.195);
  DrawResistor(x, y);
  x = x0 - ScaleX(0.17);
  y = y0 + ScaleY(0.24);
  DrawTransformer(x, y);
  x = x0 - ScaleX(0.115);
  y = y0 - ScaleY(0.05);
  DrawResistor(x, y);
  x = x0 - ScaleX(0.145);
  y = y0 + ScaleY(0.157);
  DrawCapacitor(x, y);

  // The supply, and the ground rail.
  DrawTransformerSupply(x0, y0, 0.089);
  const int ground_y = y0 + ScaleY(0.02) + ScaleY(0.12) + ScaleY(0.18);
  MoveTo(xc, ground_y);
  LineTo(xc - ScaleX(0.088), ground_y);

  // RA to RB, and the base lead to the divider node.
  MoveTo(x0 - ScaleX(0.114), y0 + ScaleY(0.08));
  LineTo(x0 - ScaleX(0.114), y0 + ScaleY(0.08) + ScaleY(0.12));
  MoveTo(x0 - ScaleX(0.08), y0 + ScaleY(0.14));
  LineTo(x0 - ScaleX(0.035) - ScaleX(0.08), y0 + ScaleY(0.14));
  x = x0 - ScaleX(0.035) - ScaleX(0.08);
  y = y0 + ScaleY(0.14);
  DrawJunction(x, y);

  DrawTerminal(x0 - ScaleX(0.197), y0 + ScaleY(0.23), -1);
  DrawTerminal(x0 - ScaleX(0.197), y0 + ScaleY(0.32), -1);

  // T1's secondary: its lower end to the ground rail, its upper end to Cin,
  // and Cin up to the divider node.
  MoveTo(x0 - ScaleX(0.158), y0 + ScaleY(0.32));
  LineTo(x0 + ScaleX(0.044) - ScaleX(0.158), y0 + ScaleY(0.32));
  x = x0 + ScaleX(0.044) - ScaleX(0.158);
  y = y0 + ScaleY(0.32);
  DrawJunction(x, y);
  MoveTo(x0 - ScaleX(0.158), y0 + ScaleY(0.23));
  LineTo(x0 + ScaleX(0.011) - ScaleX(0.158), y0 + ScaleY(0.23));
  MoveTo(x0 - ScaleX(0.145), y0 + ScaleY(0.16));
  LineTo(x0 - ScaleX(0.145), y0 - ScaleY(0.019) + ScaleY(0.16));
  LineTo(x0 + ScaleX(0.03) - ScaleX(0.145), y0 - ScaleY(0.019) + ScaleY(0.16));

  DrawTerminal(x0 + ScaleX(0.013), y0 - ScaleY(0.012), 1);
  DrawTerminal(x0 + ScaleX(0.013), y0 + ScaleY(0.08), 1);

  OutTextXY(x0 - ScaleX(0.2), y0 - ScaleY(0.08), "VCC");
  OutTextXY(x0 - ScaleX(0.09), y0 - ScaleY(0.025), "RA");
  OutTextXY(x0 - ScaleX(0.09), y0 + ScaleY(0.25), "RB");
  OutTextXY(x0, y0 + ScaleY(0.25), "RE");
  OutTextXY(x0 - ScaleX(0.19), y0 + ScaleY(0.177), "T1");
  OutTextXY(x0 - ScaleX(0.055), y0 + ScaleY(0.01), "T2");
  OutTextXY(x0 - ScaleX(0.23), y0 + ScaleY(0.245), "IN");
  OutTextXY(x0 - ScaleX(0.19), y0 + ScaleY(0.12), "Cin");
  x = x0 + ScaleX(0.02);
  y = y0 + ScaleY(0.01);
  OutTextXY(x, y, "OUT");
}
