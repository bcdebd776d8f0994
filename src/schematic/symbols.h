// The circuit symbols the diagrams are built from. Each takes the pen (x, y)
// in pixels by reference, draws in the colour and line style in force, writes
// no text, and leaves the pen and the current position (CP) as listed.
// Offsets are ScaleX / ScaleY of fractions, each term rounded on its own.
//
//   symbol                   pen afterwards          CP afterwards
//   DrawResistor             unchanged               (x, y+.127)
//   DrawCapacitor            y += .016               (x, y+.016+.055)
//   DrawCapacitorHorizontal  x += .055               (x+.055, y)
//   DrawTransformer          x -= .036               (x-.005-.005, y-.011+.094)
//   DrawGround               unchanged               (x+.001, y+.033)
//   DrawDiode                unchanged               (x+.088, y)
//   DrawArrowRight           unchanged               (x+.023, y+.017)
//   DrawArrowLeft            unchanged               (x-.033, y+.011)
//   DrawJunction             unchanged               (x, y)
//   DrawInductor             unchanged               (x, y+.069)
//   DrawUJT                  unchanged               (x-.033, y+.07)
//   DrawPUT                  unchanged               (x+.025, y)
//   DrawTransistor           (x+.012, y+.079)        the pen
//   DrawTransistorUp         (x+.029, y-.06)         the pen
#pragma once

void DrawResistor(int& x, int& y);
void DrawCapacitor(int& x, int& y);
void DrawCapacitorHorizontal(int& x, int& y);
void DrawTransformer(int& x, int& y);
void DrawGround(int& x, int& y);
void DrawDiode(int& x, int& y);
void DrawArrowRight(int& x, int& y);
void DrawArrowLeft(int& x, int& y);
void DrawJunction(int& x, int& y);
void DrawInductor(int& x, int& y);
void DrawUJT(int& x, int& y);
void DrawPUT(int& x, int& y);
void DrawTransistor(int& x, int& y);
void DrawTransistorUp(int& x, int& y);
