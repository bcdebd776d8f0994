// The small stroked font: glyphs in Hershey units, compiled into the program
// from the Hershey font data at build time, and the one layout of a text in
// it, shared by the screen (which rounds each stroke point to a pixel) and
// the drawing record's renderer (which keeps the points unrounded).
//
// A glyph's strokes run from (left, -16) to (right, 16): -12 is the top of
// the capitals, 9 the baseline, 16 the bottom of the descenders.
#pragma once

#include <cmath>
#include <cstddef>
#include <string_view>

struct FontPoint {
  double x;
  double y;
  // False where a new stroke starts at this point; the first point of every
  // glyph starts one.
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

// The size a text is drawn at: the user ratios mult_x / div_x across and
// mult_y / div_y down (div_x and div_y above 0). At 1:1 the text band is 8
// pixels high and the capitals are 5.04 pixels tall.
struct FontSize {
  int mult_x = 1;
  int div_x = 1;
  int mult_y = 1;
  int div_y = 1;
};

// Where the strokes of a text of one size lie within its band: pixels per
// Hershey unit across and down, and the offset from the top of the band to
// the top of the tallest strokes (y = -16). band_px is the band's height
// (TextHeight).
struct FontLayout {
  double scale_x = 0;
  double scale_y = 0;
  double top_px = 0;
  int band_px = 0;
};

FontLayout LayoutOfFont(const FontSize& size);

// The width of the text in pixels (TextWidth): the sum of the advances of
// its glyphs, rounded once. Bytes the font has no glyph for take no room.
int FontTextWidth(std::string_view text, const FontLayout& layout);

// What a stroke point does: a stroke from the point before it (in the same
// glyph), a dot of its own (a point that starts a stroke no point continues),
// or a move that draws nothing.
enum class FontPen { kMove, kLine, kDot };

// Calls visit(dx, dy, pen) for every point of the text's glyphs in drawing
// order, dx across from the left of the text band and dy down from its top
// offset, both in pixels before rounding: the point lies at
// (left + dx, top + layout.top_px + dy). Each glyph starts where the
// unrounded advance of the glyphs before it ends.
template <typename Visit>
void ForEachFontPoint(std::string_view text, const FontLayout& layout, Visit&& visit) {
  double advance = 0;
  for (const char ch : text) {
    const FontGlyph& glyph = kFontGlyphs[static_cast<unsigned char>(ch)];
    if (!glyph.present) {
      continue;
    }
    for (int i = 0; i < glyph.count; ++i) {
      const FontPoint& p = kFontPoints[glyph.first + i];
      FontPen pen = FontPen::kMove;
      if (p.pen_down) {
        pen = FontPen::kLine;
      } else if (i + 1 == glyph.count || !kFontPoints[glyph.first + i + 1].pen_down) {
        pen = FontPen::kDot;
      }
      visit((advance + p.x - glyph.left) * layout.scale_x, (p.y + 16.0) * layout.scale_y, pen);
    }
    advance += glyph.right - glyph.left;
  }
}

// The strokes and dots the text is drawn with.
std::size_t FontStrokeCount(std::string_view text);
