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
  StagePen pen{x0, y0};

  // The collector load, transistor, emitter resistor and the divider.
  if (collector_load != nullptr) {
    pen.Put(x0, y0);
    DrawResistor(pen.x, pen.y);
  } else {
    MoveTo(x0, y0);
    LineTo(x0, pen.AtY(0.13));
  }
  pen.Put(pen.AtX(-0.026), pen.AtY(0.14));
  DrawTransistor(pen.x, pen.y);
  pen.Put(x0, pen.AtY(0.24));
  DrawResistor(pen.x, pen.y);
  pen.Put(pen.AtX(-0.1), y0);
  DrawResistor(pen.x, pen.y);
  pen.Put(pen.AtX(-0.1), pen.AtY(0.24));
  DrawResistor(pen.x, pen.y);

  // Supply rail with its arrow and the top of RA.
  MoveTo(x0, y0);
  LineTo(pen.AtX(-0.14), y0);
  pen.Put(pen.AtX(-0.14), y0);
  DrawArrowLeft(pen.x, pen.y);
  pen.Put(pen.AtX(-0.1), y0);
  DrawJunction(pen.x, pen.y);

  // Ground rail.
  MoveTo(x0, pen.AtY(0.37));
  LineTo(pen.AtX(-0.1), pen.AtY(0.37));
  pen.Put(x0, pen.AtY(0.37));
  DrawJunction(pen.x, pen.y);
  DrawGround(pen.x, pen.y);

  // Divider wire, base node and base lead.
  MoveTo(pen.AtX(-0.1), pen.AtY(0.12));
  LineTo(pen.AtX(-0.1), pen.AtY(0.25));
  pen.Put(pen.AtX(-0.1), pen.AtY(0.18));
  DrawJunction(pen.x, pen.y);
  LineTo(pen.AtX(-0.05), pen.AtY(0.18));

  // The collector lead, and the emitter to its resistor.
  MoveTo(x0, pen.AtY(0.12));
  LineTo(x0, pen.AtY(0.137));
  MoveTo(x0, pen.AtY(0.223));
  LineTo(x0, pen.AtY(0.25));

  OutTextXY(pen.AtX(-0.23), pen.AtY(-0.025), "VCC");
  OutTextXY(pen.AtX(-0.15), pen.AtY(0.025), "RA");
  OutTextXY(pen.AtX(-0.15), pen.AtY(0.265), "RB");
  if (collector_load != nullptr) {
    OutTextXY(pen.AtX(-0.045), pen.AtY(0.025), collector_load);
  }
  OutTextXY(pen.AtX(-0.045), pen.AtY(0.265), emitter_load);

  // Input coupling capacitor and terminal.
  pen.Put(pen.AtX(-0.155), pen.AtY(0.18));
  DrawCapacitorHorizontal(pen.x, pen.y);
  Circle(pen.AtX(-0.161), pen.AtY(0.18), ScaleX(0.007));
  x = pen.AtX(-0.16);
  y = pen.AtY(0.185);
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
