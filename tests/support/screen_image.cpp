/*
 * Reads the PNG pictures the tests compare into 8-bit RGB buffers and compares two of them pixel
 * by pixel. ReadPngRgb opens the file and lets ReadHeader set up libpng's conversions and report
 * the size, so the buffer can be sized; ReadRows then fills it through row pointers into that one
 * buffer. DifferentPixels, FirstDifference and WriteDifferencePng share SameSize and PixelDiffers,
 * and each handles pictures of different sizes as a separate case instead of walking their bytes.
 */
#include "support/screen_image.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "formats/png.h"

namespace {

// Lets a unique_ptr close the file on every return path of ReadPngRgb.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The libpng calls, kept apart from every object with a destructor because
// libpng reports errors by jumping back to the setjmp here. The header is
// read first, so that the pixel buffer can be sized before the rows are.
bool ReadHeader(std::FILE* file, png_structp png, png_infop info, png_uint_32& width, png_uint_32& height) {
  // setjmp returns nonzero when a libpng error jumps back here; the function then reports failure
  // instead of unwinding.
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  width = png_get_image_width(png, info);
  height = png_get_image_height(png, info);
  // Every colour type is brought to 8-bit RGB.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  png_set_packing(png);
  png_read_update_info(png, info);
  // The conversions must leave exactly three bytes a pixel, so that each row fits the width * 3
  // bytes RowPointers gives it; a picture 640 wide needs 1920 row bytes.
  return png_get_rowbytes(png, info) == static_cast<png_size_t>(width) * 3;
}

bool ReadRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  png_read_image(png, rows);
  return true;
}

std::vector<png_bytep> RowPointers(std::vector<std::uint8_t>& rgb, int width, int height) {
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // Row y starts y * width * 3 bytes into the buffer, so libpng writes the whole picture into
    // rgb in place.
    rows[static_cast<std::size_t>(y)] = rgb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3;
  }
  return rows;
}

bool SameSize(const RgbImage& a, const RgbImage& b) {
  return a.width == b.width && a.height == b.height;
}

// Whether the pixel starting at byte i differs between two pictures of the
// same size.
bool PixelDiffers(const RgbImage& a, const RgbImage& b, std::size_t i) {
  // i must be the first byte of a pixel; its three bytes are red, green and blue.
  return a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2];
}

std::string Hex(const std::uint8_t* pixel) {
  // Eight bytes hold '#', six hex digits and the terminating null.
  char text[8];
  std::snprintf(text, sizeof(text), "#%02x%02x%02x", pixel[0], pixel[1], pixel[2]);
  return text;
}

}  // namespace

bool ReadPngRgb(const std::string& path, RgbImage& image, std::string& why) {
  const File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    why = "cannot open " + path;
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_read_struct(&png, &info, nullptr);
    why = "out of memory";
    return false;
  }
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  // The 8192 limit keeps width * height within int and width * height * 3 near 200 million bytes
  // at most, checked before any buffer is allocated.
  bool ok =
      ReadHeader(file.get(), png, info, width, height) && width > 0 && height > 0 && width <= 8192 && height <= 8192;
  if (ok) {
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.rgb.assign(static_cast<std::size_t>(width) * height * 3, 0);
    std::vector<png_bytep> rows = RowPointers(image.rgb, image.width, image.height);
    ok = ReadRows(png, rows.data());
  }
  // Destroyed on success and failure alike; the file is closed afterwards, when file leaves scope.
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    why = path + " is not a PNG this reader can read";
  }
  return ok;
}

long long DifferentPixels(const RgbImage& expected, const RgbImage& actual) {
  if (!SameSize(expected, actual)) {
    // With different sizes no pixels pair up, so the larger picture's pixel count is returned: 640
    // x 480 against 640 x 350 gives 307200.
    return static_cast<long long>(std::max(expected.width * expected.height, actual.width * actual.height));
  }
  long long count = 0;
  // i + 2 < size stops before any partial pixel, stepping one pixel (three bytes) at a time.
  for (std::size_t i = 0; i + 2 < expected.rgb.size(); i += 3) {
    if (PixelDiffers(expected, actual, i)) {
      ++count;
    }
  }
  return count;
}

std::string FirstDifference(const RgbImage& expected, const RgbImage& actual) {
  if (!SameSize(expected, actual)) {
    return "size " + std::to_string(actual.width) + " x " + std::to_string(actual.height) + ", expected " +
           std::to_string(expected.width) + " x " + std::to_string(expected.height);
  }
  for (std::size_t i = 0; i + 2 < expected.rgb.size(); i += 3) {
    if (PixelDiffers(expected, actual, i)) {
      // Byte offset to coordinates: with width 640, i = 1923 is pixel 641, printed as (1, 1).
      const std::size_t pixel = i / 3;
      const auto width = static_cast<std::size_t>(expected.width);
      return "(" + std::to_string(pixel % width) + ", " + std::to_string(pixel / width) + "): expected " +
             Hex(&expected.rgb[i]) + ", actual " + Hex(&actual.rgb[i]);
    }
  }
  return "";
}

bool WriteDifferencePng(const RgbImage& expected, const RgbImage& actual, const std::string& path) {
  RgbImage picture = actual;
  if (SameSize(expected, actual)) {
    for (std::size_t i = 0; i + 2 < expected.rgb.size(); i += 3) {
      const bool differs = PixelDiffers(expected, actual, i);
      for (std::size_t c = 0; c < 3; ++c) {
        // A differing pixel becomes pure red (255, 0, 0); any other takes the expected colour at a
        // quarter, so a channel of 200 becomes 50.
        picture.rgb[i + c] = differs ? (c == 0 ? 255 : 0) : static_cast<std::uint8_t>(expected.rgb[i + c] / 4);
      }
    }
  }
  std::string why;
  // The reason for a failed write is dropped; callers see only false.
  return WriteRgbPng(path, picture.width, picture.height, picture.rgb, why);
}
