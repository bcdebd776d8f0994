// The reader of PGL graphics files as this program writes them (see
// pgl_writer.h): it checks the header, the default-state records, the raster
// record, every row block and the end marks, and decodes the raster. It
// never reads past the end of the data: a truncated or malformed file is
// refused with a one-line reason.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct PglImage {
  int width = 0;
  int height = 0;
  // Colour numbers 0-15, row by row.
  std::vector<std::uint8_t> pixels;
};

bool DecodePgl(std::span<const std::uint8_t> bytes, PglImage& image, std::string& error);
bool ReadPglFile(const std::string& path, PglImage& image, std::string& error);
