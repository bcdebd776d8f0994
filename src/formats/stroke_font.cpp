#include "formats/stroke_font.h"

namespace {

// Pixels per Hershey unit at 1:1, the offset at 1:1 that puts the top of the
// tallest strokes (y = -16) just inside the text band, and the band's height
// at 1:1.
constexpr double kFontScale = 0.24;
constexpr double kFontTop = 0.12;
constexpr double kFontBandUnits = 8.0;

}  // namespace

FontLayout LayoutOfFont(const FontSize& size) {
  FontLayout layout;
  layout.scale_x = kFontScale * size.mult_x / size.div_x;
  layout.scale_y = kFontScale * size.mult_y / size.div_y;
  layout.top_px = kFontTop * (static_cast<double>(size.mult_y) / size.div_y);
  layout.band_px = static_cast<int>(std::lround(kFontBandUnits * size.mult_y / size.div_y));
  return layout;
}

int FontTextWidth(std::string_view text, const FontLayout& layout) {
  double advance = 0;
  for (const char ch : text) {
    const FontGlyph& glyph = kFontGlyphs[static_cast<unsigned char>(ch)];
    if (glyph.present) {
      advance += glyph.right - glyph.left;
    }
  }
  return static_cast<int>(std::lround(advance * layout.scale_x));
}

std::size_t FontStrokeCount(std::string_view text) {
  std::size_t strokes = 0;
  ForEachFontPoint(text, FontLayout{}, [&strokes](double, double, FontPen pen) { strokes += pen != FontPen::kMove; });
  return strokes;
}
