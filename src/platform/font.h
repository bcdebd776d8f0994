// The small stroked font: glyphs in Hershey units, compiled into the program
// from the Hershey font data at build time. A glyph's strokes run from
// (left, -16) to (right, 16): -12 is the top of the capitals, 9 the baseline,
// 16 the bottom of the descenders.
#pragma once

struct FontPoint {
  double x;
  double y;
  // False where a new stroke starts at this point.
  bool pen_down;
};

struct FontGlyph {
  bool present;
  double left;
  double right;
  int first;
  int count;
};

extern const FontPoint kFontPoints[];
extern const FontGlyph kFontGlyphs[256];
