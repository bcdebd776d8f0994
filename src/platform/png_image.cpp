/*
 * Writes the framebuffer to a PNG file as 4-bit indexed colour. WriteScreenPng builds the palette
 * from DisplayedColor, so entry 0 has the background colour, and allocates the row buffer.
 * EncodeIndexed packs and writes the rows, and the output goes through a ReplacementFile that is
 * discarded when coding fails.
 */
#include "platform/png_image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "platform/graph.h"
#include "platform/safe_file.h"

namespace {

// The libpng calls, kept apart from every object with a destructor because
// libpng reports errors by jumping back to the setjmp here.
bool EncodeIndexed(std::FILE* file, const std::uint8_t* pixels, int width, int height, const png_color* palette,
                   png_byte* row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  // An error inside libpng resumes here with a nonzero value; the structs are freed and the caller
  // discards the file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  const int row_bytes = (width + 1) / 2;
  for (int y = 0; y < height; ++y) {
    // The row is cleared for each line because the pixels are OR-ed into it.
    for (int i = 0; i < row_bytes; ++i) {
      row[i] = 0;
    }
    const std::uint8_t* line = pixels + static_cast<std::ptrdiff_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      const int v = line[x] & 15;
      // PNG puts the first pixel in the high half, the reverse of a PGL row. Values 3 and 10 at x
      // = 0 and 1 give the byte 0x3A.
      row[x / 2] = static_cast<png_byte>(row[x / 2] | ((x % 2 == 0) ? (v << 4) : v));
    }
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WriteScreenPng(const std::string& path, std::string& error) {
  const int width = GetMaxX() + 1;
  const int height = GetMaxY() + 1;
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    const PaletteEntry c = DisplayedColor(i);
    palette[i] = png_color{c.r, c.g, c.b};
  }
  // One byte holds two pixels, rounded up, so width 641 needs 321 bytes.
  std::vector<png_byte> row(static_cast<std::size_t>(width + 1) / 2);
  ReplacementFile file;
  if (!file.Begin(path, error)) {
    return false;
  }
  if (!EncodeIndexed(file.Stream(), FramebufferPixels().data(), width, height, palette, row.data())) {
    file.Discard();
    error = path + ": the picture cannot be coded";
    return false;
  }
  return file.Commit(error);
}
