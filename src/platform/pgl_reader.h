// Reads back the raster of a BITMAP.PGL screen capture, so that a backend
// without a print utility (the browser) can show the captured screen itself.
//
// The file holds a 144-byte header (image width and height as 16-bit
// little-endian words at offsets 0x84 and 0x86), 78 bytes of default-state
// records, the raster record (opcode 0x2B; x, y, width, height, 4 bits per
// pixel, run-length coded), one block per row (row number, n, n coded bytes,
// n again), and the end-of-raster word 0xFFFF. A row codes its pixels two
// to a byte, the first in the low half, as (count, value) pairs standing
// for count + 1 copies of value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PglRaster {
  int width = 0;
  int height = 0;
  // One colour number 0..15 per pixel, row by row.
  std::vector<std::uint8_t> pixels;
};

// Decodes a whole file's bytes. Returns false, with a one-line reason in
// why, when the bytes are not a complete capture of this layout.
bool DecodePglRaster(const std::vector<std::uint8_t>& bytes, PglRaster& raster, std::string& why);

// Reads and decodes the file at path; false and a reason on failure.
bool ReadPglRaster(const std::string& path, PglRaster& raster, std::string& why);
