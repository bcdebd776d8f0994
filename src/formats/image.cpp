/*
 * Expands colour numbers into opaque RGBA pixels through the palette.
 */
#include "formats/image.h"

void RgbaPixels(const std::vector<std::uint8_t>& values, const Palette& palette, std::vector<std::uint8_t>& rgba) {
  const std::size_t count = values.size();
  rgba.resize(count * 4);
  for (std::size_t i = 0; i < count; ++i) {
    // Masking to 0-15 keeps the index inside the palette: 18 reads entry 2.
    const PaletteEntry& c = palette[values[i] & 15];
    rgba[i * 4] = c.r;
    rgba[i * 4 + 1] = c.g;
    rgba[i * 4 + 2] = c.b;
    rgba[i * 4 + 3] = 255;
  }
}
