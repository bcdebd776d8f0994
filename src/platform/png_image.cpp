#include "platform/png_image.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/graph.h"

bool WriteScreenPng(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  const int width = GetMaxX() + 1;
  const int height = GetMaxY() + 1;
  const std::vector<std::uint8_t>& pixels = FramebufferPixels();
  std::vector<png_byte> row(static_cast<std::size_t>(width + 1) / 2);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 4,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    const PaletteEntry c = DisplayedColor(i);
    palette[i] = png_color{c.r, c.g, c.b};
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      row[i] = 0;
    }
    for (int x = 0; x < width; ++x) {
      const std::uint8_t v = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                    static_cast<std::size_t>(x)] & 15;
      row[static_cast<std::size_t>(x / 2)] |= static_cast<png_byte>((x % 2 == 0) ? (v << 4) : v);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}
