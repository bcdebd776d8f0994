// Screen pictures as the program writes them with --png, read back as RGB
// for comparison, and the picture of the differences between two of them
// for a reviewer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
  int width = 0;
  int height = 0;
  // Three bytes a pixel, row after row.
  std::vector<std::uint8_t> rgb;
};

// Reads a PNG of any colour type as 8-bit RGB. False, with why set, when the
// file cannot be read or is not a PNG.
bool ReadPngRgb(const std::string& path, RgbImage& image, std::string& why);

// The pixels that differ between two pictures of the same size; every pixel
// when the sizes differ.
long long DifferentPixels(const RgbImage& expected, const RgbImage& actual);

// The first differing pixel as "(x, y): expected #rrggbb, actual #rrggbb",
// or the two sizes when they differ; empty when the pictures are the same.
std::string FirstDifference(const RgbImage& expected, const RgbImage& actual);

// Writes a PNG of the expected picture dimmed to a quarter with every pixel
// that differs in the actual one drawn bright red, so that a changed drawing
// stands out; when the sizes differ the actual picture is written as it is.
bool WriteDifferencePng(const RgbImage& expected, const RgbImage& actual, const std::string& path);
