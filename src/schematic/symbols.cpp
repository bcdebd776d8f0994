/*
 * Draws schematic symbols with MoveTo, LineTo, Ellipse and Circle. Every size is a fraction of the
 * screen passed through ScaleX and ScaleY, so the symbols grow with the resolution. Each function
 * receives the pen position by reference. The capacitors, the transformer and the transistors move
 * it to a point on the symbol, while the others leave it unchanged, so a caller that chains
 * symbols must advance the position itself after those.
 */
#include "schematic/symbols.h"

#include "platform/graph.h"
#include "ui/screen_geometry.h"

namespace {

// X and Y only forward to ScaleX and ScaleY, which keeps the long coordinate lists short.
int X(double f) {
  return ScaleX(f);
}

int Y(double f) {
  return ScaleY(f);
}

}  // namespace

// Goes down a lead, swings X(0.011) to alternate sides every Y(0.011), returns to the centre and
// ends with a lead at Y(0.127). The x and y values are left as they were.
void DrawResistor(int& x, int& y) {
  MoveTo(x, y);
  LineTo(x, y + Y(0.011));
  LineTo(x + X(0.011), y + Y(0.022));
  LineTo(x - X(0.011), y + Y(0.033));
  LineTo(x + X(0.011), y + Y(0.044));
  LineTo(x - X(0.011), y + Y(0.055));
  LineTo(x + X(0.011), y + Y(0.066));
  LineTo(x - X(0.011), y + Y(0.077));
  LineTo(x + X(0.011), y + Y(0.088));
  LineTo(x - X(0.011), y + Y(0.099));
  LineTo(x, y + Y(0.113));
  LineTo(x, y + Y(0.127));
}

void DrawCapacitor(int& x, int& y) {
  MoveTo(x, y);
  LineTo(x, y + Y(0.016));
  MoveTo(x - X(0.016), y + Y(0.016));
  LineTo(x + X(0.016), y + Y(0.016));
  MoveTo(x, y + Y(0.016));
  // The curved plate sits Y(0.016) below the flat plate, and the lower lead runs from just inside
  // it down to y + Y(0.071).
  Ellipse(x, y + Y(0.016) + Y(0.016), 0, 180, X(0.014), Y(0.005));
  MoveTo(x, y + Y(0.016) + Y(0.015));
  LineTo(x, y + Y(0.016) + Y(0.055));
  // Advances y only to the flat plate, not to the end of the lower lead.
  y += Y(0.016);
}

void DrawCapacitorHorizontal(int& x, int& y) {
  MoveTo(x, y);
  LineTo(x + X(0.02), y);
  MoveTo(x + X(0.02), y - Y(0.02));
  LineTo(x + X(0.02), y + Y(0.02));
  MoveTo(x + X(0.034), y - Y(0.016));
  Ellipse(x + X(0.034), y, 90, 270, X(0.005), Y(0.018));
  MoveTo(x + X(0.032), y);
  LineTo(x + X(0.055), y);
  // Moves x to the end of the right-hand lead; y is unchanged.
  x += X(0.055);
}

void DrawTransformer(int& x, int& y) {
  // Both windings use these same four vertical offsets, so their loops line up.
  const double loops[4] = {0.0, 0.022, 0.047, 0.068};
  for (const double dy : loops) {
    Ellipse(x + X(0.011), y + Y(dy), 90, 270, X(0.008), Y(0.011));
  }
  // Two core lines at x - X(0.005) and x - X(0.010) each run Y(0.094) down from y - Y(0.011).
  MoveTo(x - X(0.005), y - Y(0.011));
  LineTo(x - X(0.005), y - Y(0.011) + Y(0.094));
  MoveTo(x - X(0.005) - X(0.005), y - Y(0.011));
  LineTo(x - X(0.005) - X(0.005), y - Y(0.011) + Y(0.094));
  for (const double dy : loops) {
    Ellipse(x - X(0.036) + X(0.011), y + Y(dy), 270, 90, X(0.008), Y(0.011));
  }
  // Moves x left to the second winding; y is unchanged.
  x -= X(0.036);
}

// Three bars that shrink downward form the ground sign; the pen position is not updated.
void DrawGround(int& x, int& y) {
  MoveTo(x, y);
  LineTo(x, y + Y(0.011));
  MoveTo(x - X(0.011), y + Y(0.011));
  LineTo(x + X(0.011), y + Y(0.011));
  MoveTo(x - X(0.005), y + Y(0.022));
  LineTo(x + X(0.0041), y + Y(0.022));
  MoveTo(x - X(0.0014), y + Y(0.033));
  LineTo(x + X(0.001), y + Y(0.033));
}

// Lead, triangle, bar at X(0.044), then a lead out to X(0.088). The x value is not advanced past
// the symbol.
void DrawDiode(int& x, int& y) {
  MoveTo(x, y);
  LineTo(x + X(0.022), y);
  MoveTo(x + X(0.022), y - Y(0.022));
  LineTo(x + X(0.022), y + Y(0.022));
  LineTo(x + X(0.042), y);
  LineTo(x + X(0.022), y - Y(0.022));
  MoveTo(x + X(0.044), y - Y(0.022));
  LineTo(x + X(0.044), y + Y(0.022));
  MoveTo(x + X(0.044), y);
  LineTo(x + X(0.088), y);
}

void DrawArrowRight(int& x, int& y) {
  MoveTo(x, y);
  LineTo(x + X(0.043), y);
  LineTo(x + X(0.023), y - Y(0.017));
  MoveTo(x + X(0.043), y);
  LineTo(x + X(0.023), y + Y(0.017));
}

// This head is smaller than the right arrow's: its barbs go back X(0.010) and spread Y(0.011),
// against X(0.020) and Y(0.017).
void DrawArrowLeft(int& x, int& y) {
  MoveTo(x, y);
  LineTo(x - X(0.043), y);
  LineTo(x - X(0.033), y - Y(0.011));
  MoveTo(x - X(0.043), y);
  LineTo(x - X(0.033), y + Y(0.011));
}

// Three rings of radius 1, 2 and 3 pixels make a filled dot at every
// resolution.
void DrawJunction(int& x, int& y) {
  for (int radius = 1; radius <= 3; ++radius) {
    MoveTo(x, y);
    Circle(x, y, radius);
  }
}

void DrawInductor(int& x, int& y) {
  // Centred on y: a lead from y - Y(0.068) to y - Y(0.046), four loops placed symmetrically around
  // y, and a lead from y + Y(0.047) to y + Y(0.069).
  MoveTo(x, y - Y(0.068));
  LineTo(x, y - Y(0.046));
  const double loops[4] = {-0.035, -0.011, 0.011, 0.035};
  for (const double dy : loops) {
    Ellipse(x - X(0.001), y + Y(dy), 90, 270, X(0.008), Y(0.011));
  }
  MoveTo(x, y + Y(0.047));
  LineTo(x, y + Y(0.069));
}

// The drawing starts from the pen position, and x and y are left unchanged when it ends.
void DrawUJT(int& x, int& y) {
  MoveTo(x, y);
  LineTo(x, y + Y(0.045));
  LineTo(x - X(0.022), y + Y(0.045));
  MoveTo(x - X(0.022), y + Y(0.024));
  LineTo(x - X(0.022), y + Y(0.103));
  MoveTo(x - X(0.022), y + Y(0.079));
  LineTo(x, y + Y(0.079));
  LineTo(x, y + Y(0.125));
  MoveTo(x - X(0.065), y + Y(0.045));
  LineTo(x - X(0.045), y + Y(0.045));
  LineTo(x - X(0.022), y + Y(0.07));
  LineTo(x - X(0.03), y + Y(0.048));
  MoveTo(x - X(0.022), y + Y(0.07));
  LineTo(x - X(0.033), y + Y(0.07));
}

// A triangle with a bar beneath it sits on a vertical lead, and a gate line goes from y + Y(0.03)
// up to a short tail at y; x and y are unchanged.
void DrawPUT(int& x, int& y) {
  MoveTo(x, y);
  LineTo(x, y + Y(0.03));
  MoveTo(x - X(0.015), y + Y(0.03));
  LineTo(x + X(0.015), y + Y(0.03));
  LineTo(x, y + Y(0.057));
  LineTo(x - X(0.015), y + Y(0.03));
  MoveTo(x - X(0.015), y + Y(0.057));
  LineTo(x + X(0.015), y + Y(0.057));
  MoveTo(x, y + Y(0.057));
  LineTo(x, y + Y(0.087));
  MoveTo(x, y + Y(0.03));
  LineTo(x + X(0.015), y);
  LineTo(x + X(0.025), y);
}

// Every point is taken from the entry pen; the pen ends at the last point.
void DrawTransistor(int& x, int& y) {
  // Fixed copies of the entry point, needed because x and y are overwritten at the end.
  const int x0 = x;
  const int y0 = y;
  MoveTo(x0, y0);
  LineTo(x0, y0 + Y(0.08));
  MoveTo(x0, y0 + Y(0.04));
  LineTo(x0 - X(0.03), y0 + Y(0.04));
  MoveTo(x0, y0 + Y(0.03));
  LineTo(x0 + X(0.025), y0);
  MoveTo(x0, y0 + Y(0.05));
  LineTo(x0 + X(0.025), y0 + Y(0.08));
  LineTo(x0 + X(0.02), y0 + Y(0.058));
  MoveTo(x0 + X(0.025), y0 + Y(0.08));
  LineTo(x0 + X(0.012), y0 + Y(0.079));
  // The pen is left at the last point of the emitter arrow, not at the end of the emitter lead.
  x = x0 + X(0.012);
  y = y0 + Y(0.079);
}

// Drawn upward from the entry point, with every point above y.
void DrawTransistorUp(int& x, int& y) {
  const int x0 = x;
  const int y0 = y;
  MoveTo(x0, y0);
  LineTo(x0, y0 - Y(0.03));
  MoveTo(x0 - X(0.025), y0 - Y(0.03));
  LineTo(x0 + X(0.025), y0 - Y(0.03));
  MoveTo(x0 - X(0.012), y0 - Y(0.03));
  LineTo(x0 - X(0.029), y0 - Y(0.06));
  LineTo(x0 - X(0.013), y0 - Y(0.05));
  MoveTo(x0 - X(0.029), y0 - Y(0.06));
  LineTo(x0 - X(0.028), y0 - Y(0.038));
  MoveTo(x0 + X(0.013), y0 - Y(0.03));
  LineTo(x0 + X(0.029), y0 - Y(0.06));
  // The pen is left at the top of the right-hand lead, Y(0.06) above the entry point.
  x = x0 + X(0.029);
  y = y0 - Y(0.06);
}
