#include "calc/amplifier/stage_drawing.h"

#include "platform/graph.h"
#include "schematic/symbols.h"
#include "ui/screen_geometry.h"

void DrawTerminal(int x, int y, int direction) {
  MoveTo(x, y);
  const int lead_end_x = x + direction * ScaleX(0.01);
  LineTo(lead_end_x, y);
  Circle(lead_end_x + direction * ScaleX(0.006), y, ScaleX(0.006));
}

void DrawDividerBiasStage(int& x, int& y, const char* collector_load, const char* emitter_load) {
  const int x0 = x;
  const int y0 = y;
  // Pixel positions measured from the entry pen.
  auto at_x = [x0](double f) { return x0 + ScaleX(f); };
  auto at_y = [y0](double f) { return y0 + ScaleY(f); };
  int px = 0;
  int py = 0;
  auto pen = [&px, &py](int new_x, int new_y) {
    px = new_x;
    py = new_y;
  };

  // The collector load, transistor, emitter resistor and the divider.
  if (collector_load != nullptr) {
    pen(x0, y0);
    DrawResistor(px, py);
  } else {
    MoveTo(x0, y0);
    LineTo(x0, at_y(0.13));
  }
  pen(at_x(-0.026), at_y(0.14));
  DrawTransistor(px, py);
  pen(x0, at_y(0.24));
  DrawResistor(px, py);
  pen(at_x(-0.1), y0);
  DrawResistor(px, py);
  pen(at_x(-0.1), at_y(0.24));
  DrawResistor(px, py);

  // Supply rail with its arrow and the top of RA.
  MoveTo(x0, y0);
  LineTo(at_x(-0.14), y0);
  pen(at_x(-0.14), y0);
  DrawArrowLeft(px, py);
  pen(at_x(-0.1), y0);
  DrawJunction(px, py);

  // Ground rail.
  MoveTo(x0, at_y(0.37));
  LineTo(at_x(-0.1), at_y(0.37));
  pen(x0, at_y(0.37));
  DrawJunction(px, py);
  DrawGround(px, py);

  // Divider wire, base node and base lead.
  MoveTo(at_x(-0.1), at_y(0.12));
  LineTo(at_x(-0.1), at_y(0.25));
  pen(at_x(-0.1), at_y(0.18));
  DrawJunction(px, py);
  LineTo(at_x(-0.05), at_y(0.18));

  // The collector lead, and the emitter to its resistor.
  MoveTo(x0, at_y(0.12));
  LineTo(x0, at_y(0.137));
  MoveTo(x0, at_y(0.223));
  LineTo(x0, at_y(0.25));

  OutTextXY(at_x(-0.23), at_y(-0.025), "VCC");
  OutTextXY(at_x(-0.15), at_y(0.025), "RA");
  OutTextXY(at_x(-0.15), at_y(0.265), "RB");
  if (collector_load != nullptr) {
    OutTextXY(at_x(-0.045), at_y(0.025), collector_load);
  }
  OutTextXY(at_x(-0.045), at_y(0.265), emitter_load);

  // Input coupling capacitor and terminal.
  pen(at_x(-0.155), at_y(0.18));
  DrawCapacitorHorizontal(px, py);
  Circle(at_x(-0.161), at_y(0.18), ScaleX(0.007));
  x = at_x(-0.16);
  y = at_y(0.185);
  OutTextXY(x, y, "Cin");
}

int TransformerCollectorX(int x0) {
  return x0 - ScaleX(0.025);
}

void DrawOutputTransformerColumn(int x0, int y0, bool junction_above_re) {
  const int xc = TransformerCollectorX(x0);
  int x = x0;
  int y = y0;
  DrawTransformer(x, y);
  x = x0 - ScaleX(0.051);
  y = y0 + ScaleY(0.1);
  DrawTransistor(x, y);
  x = xc;
  y = y0 + ScaleY(0.2);
  if (junction_above_re) {
    DrawJunction(x, y);
  }
  DrawResistor(x, y);
  x = xc;
  y = y0 + ScaleY(0.32);
  DrawGround(x, y);
  DrawJunction(x, y);
}

void DrawTransformerSupply(int x0, int y0, double rail_fraction) {
  const int xc = TransformerCollectorX(x0);
  // T2's primary up to the supply rail, and the rail to the left.
  const int rail_y = y0 - ScaleY(0.015) - ScaleY(0.04);
  MoveTo(xc, y0 - ScaleY(0.015));
  LineTo(xc, rail_y);
  LineTo(xc - ScaleX(rail_fraction), rail_y);
  int x = xc - ScaleX(rail_fraction);
  int y = rail_y;
  DrawJunction(x, y);
  DrawArrowLeft(x, y);

  // T2's primary to the collector, and the emitter to RE.
  MoveTo(xc, y0 + ScaleY(0.08));
  LineTo(xc, y0 + ScaleY(0.02) + ScaleY(0.08));
  MoveTo(xc, y0 + ScaleY(0.18));
  LineTo(xc, y0 + ScaleY(0.02) + ScaleY(0.18));
}
