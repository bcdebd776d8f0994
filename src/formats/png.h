// The one PNG writer of the program: indexed pictures (screens, prints,
// icons) and RGB pictures (test comparisons) alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/image.h"

// Writes the picture as an indexed PNG with its 16-colour palette, at 4 or 8
// bits a pixel (colour numbers are reduced to 4 bits). The file replaces
// whatever regular file or other entry had its name, in one rename (see
// ReplacementFile in os/safe_file.h); a link is never written through.
// Returns false, with a one-line reason that begins with the path, when it
// cannot be written; the old file of that name then stays.
bool WriteIndexedPng(const std::string& path, const IndexedImage& image, int bits_per_pixel, std::string& error);

// Writes width x height pixels of three bytes each (red, green, blue, row
// after row) as an 8-bit RGB PNG, replacing the file as above.
bool WriteRgbPng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
                 std::string& error);
