#include "formats/png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <functional>

#include "os/safe_file.h"

namespace {

// The libpng calls, kept apart from every object with a destructor because
// libpng reports errors by jumping back to the setjmp here. row_of(y, row)
// fills the bytes of row y.
bool Encode(std::FILE* file, int width, int height, int bit_depth, int color_type, const png_color* palette,
            png_byte* row, const std::function<void(int, png_byte*)>& row_of) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bit_depth, color_type,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (palette != nullptr) {
    png_set_PLTE(png, info, palette, 16);
  }
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    row_of(y, row);
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool WriteRows(const std::string& path, int width, int height, int bit_depth, int color_type, const png_color* palette,
               std::size_t row_bytes, const std::function<void(int, png_byte*)>& row_of, std::string& error) {
  std::vector<png_byte> row(row_bytes, 0);
  ReplacementFile file;
  if (!file.Begin(path, error)) {
    return false;
  }
  if (!Encode(file.Stream(), width, height, bit_depth, color_type, palette, row.data(), row_of)) {
    file.Discard();
    error = path + ": the picture cannot be coded";
    return false;
  }
  return file.Commit(error);
}

}  // namespace

bool WriteIndexedPng(const std::string& path, const IndexedImage& image, int bits_per_pixel, std::string& error) {
  png_color palette[16];
  for (std::size_t i = 0; i < 16; ++i) {
    palette[i] = png_color{image.palette[i].r, image.palette[i].g, image.palette[i].b};
  }
  const int width = image.width;
  const bool packed = bits_per_pixel == 4;
  const std::size_t row_bytes = packed ? static_cast<std::size_t>(width + 1) / 2 : static_cast<std::size_t>(width);
  auto row_of = [&image, width, packed, row_bytes](int y, png_byte* row) {
    const std::uint8_t* line = image.pixels.data() + static_cast<std::ptrdiff_t>(y) * width;
    if (!packed) {
      for (int x = 0; x < width; ++x) {
        row[x] = static_cast<png_byte>(line[x] & 15);
      }
      return;
    }
    for (std::size_t i = 0; i < row_bytes; ++i) {
      row[i] = 0;
    }
    for (int x = 0; x < width; ++x) {
      const int v = line[x] & 15;
      row[x / 2] = static_cast<png_byte>(row[x / 2] | ((x % 2 == 0) ? (v << 4) : v));
    }
  };
  return WriteRows(path, width, image.height, packed ? 4 : 8, PNG_COLOR_TYPE_PALETTE, palette, row_bytes, row_of,
                   error);
}

bool WriteRgbPng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
                 std::string& error) {
  const std::size_t row_bytes = static_cast<std::size_t>(width) * 3;
  auto row_of = [&rgb, row_bytes](int y, png_byte* row) {
    const std::uint8_t* line = rgb.data() + static_cast<std::size_t>(y) * row_bytes;
    for (std::size_t i = 0; i < row_bytes; ++i) {
      row[i] = line[i];
    }
  };
  return WriteRows(path, width, height, 8, PNG_COLOR_TYPE_RGB, nullptr, row_bytes, row_of, error);
}
