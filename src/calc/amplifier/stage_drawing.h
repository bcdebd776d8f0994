// Drawing pieces shared by the amplifier stage circuits: the signal
// terminal, the divider-biased transistor of the common-emitter and
// common-collector stages, and the output transformer with its transistor
// and supply rail of the two transformer-coupled stages. Each draws in the
// colour, line style and text style in force.
#pragma once

#include <initializer_list>

#include "ui/screen_geometry.h"

// The pen of a stage drawing. Positions are measured from the stage's entry
// point (x0, y0) in fractions of the screen's width and height; a sum of
// several fractions is a sum of separately rounded terms. (x, y) is the
// point the next symbol is drawn from, which the symbol moves on.
struct StagePen {
  int x0 = 0;
  int y0 = 0;
  int x = 0;
  int y = 0;

  int AtX(double fraction) const { return x0 + ScaleX(fraction); }
  int AtY(double fraction) const { return y0 + ScaleY(fraction); }
  int AtX(std::initializer_list<double> fractions) const {
    int at = x0;
    for (const double f : fractions) {
      at += ScaleX(f);
    }
    return at;
  }
  int AtY(std::initializer_list<double> fractions) const {
    int at = y0;
    for (const double f : fractions) {
      at += ScaleY(f);
    }
    return at;
  }
  void Put(int new_x, int new_y) {
    x = new_x;
    y = new_y;
  }
};

// A signal terminal: a lead of 0.01 of the width from (x, y), going right for
// direction +1 and left for -1, ending in a small circle of radius
// ScaleX(0.006). Leaves the current position at the lead's end.
void DrawTerminal(int x, int y, int direction);

// The divider-biased transistor with the pen (x, y) at the top of its
// collector column: the collector load (the resistor labelled collector_load, or a
// plain wire up to the supply rail when collector_load is null), the
// transistor, the emitter resistor labelled emitter_load, RA and RB one
// column to the left, the supply rail with its arrow and "VCC", the ground
// rail, the base lead from the divider, and the input coupling capacitor
// "Cin" with its terminal. Leaves the pen at the "Cin" label's point and the
// current position at the right-hand end of Cin.
void DrawDividerBiasStage(int& x, int& y, const char* collector_load, const char* emitter_load);

// The collector column of a transformer-coupled stage, under the left-hand
// winding of T2 whose right-hand winding is at x0.
int TransformerCollectorX(int x0);

// The output side of a transformer-coupled stage with (x0, y0) at T2's
// right-hand winding: T2, the transistor below its left-hand winding, the
// emitter resistor RE in the collector column (with a junction at its top
// when junction_above_re is true) and the grounded junction below RE.
void DrawOutputTransformerColumn(int x0, int y0, bool junction_above_re);

// The supply of a transformer-coupled stage with (x0, y0) at T2's right-hand
// winding: T2's primary up to the supply rail, the rail rail_fraction of the
// width to the left with its junction and arrow, and the leads from T2's
// primary to the collector and from the emitter to RE. Leaves the current
// position at the top of RE.
void DrawTransformerSupply(int x0, int y0, double rail_fraction);
