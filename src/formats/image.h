// The pictures the program makes: a screen, a capture, a screen drawn again
// at paper size, a print. Each pixel is a colour number 0-15; the palette
// says which colour each number stands for.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The smallest and the largest width and height in pixels of a device the
// program runs on, and so of every picture made from one.
constexpr int kMinDeviceSide = 64;
constexpr int kMaxDeviceSide = 4096;

// A red, green and blue colour.
struct PaletteEntry {
  std::uint8_t r, g, b;
};

using Palette = std::array<PaletteEntry, 16>;

struct IndexedImage {
  int width = 0;
  int height = 0;
  // Colour numbers 0-15, row by row.
  std::vector<std::uint8_t> pixels;
  // The colour each number stands for, where the maker of the picture knows
  // it (a print, a screen); all black otherwise (a capture read back).
  Palette palette{};
};

// The pixels of colour numbers in the palette's colours, four bytes a pixel
// (red, green, blue, 255) in the same order, into rgba (resized to fit).
void RgbaPixels(const std::vector<std::uint8_t>& values, const Palette& palette, std::vector<std::uint8_t>& rgba);
