// The one PNG writer of the program: indexed pictures (screens, prints,
// icons) and RGB pictures (test comparisons) alike.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/image.h"

// Writes the picture as an indexed PNG with its 16-colour palette, at 4 or 8
// bits a pixel (colour numbers are reduced to 4 bits). The file replaces
// whatever had its name, but a directory, in one rename (see
// ReplacementFile in os/safe_file.h); a link is never written through.
// Returns false, with a one-line reason that begins with the path (the
// system's words when a write failed, "no space left on device" for a full
// disk), when it cannot be written; the old file of that name then stays.
bool WriteIndexedPng(const std::string& path, const IndexedImage& image, int bits_per_pixel, std::string& error);

// Writes the picture as above, as a new file in the folder dir ("" for the
// working directory) under the first name of name_for(1), name_for(2) ...
// that is free at that moment, never replacing anything (see
// ReplacementFile::CommitNew). The name taken is returned in name.
bool WriteNewIndexedPng(const std::string& dir, const std::function<std::string(int attempt)>& name_for,
                        const IndexedImage& image, int bits_per_pixel, std::string& name, std::string& error);

// The bytes of the PNG WriteIndexedPng writes at 8 bits a pixel; empty when
// it cannot be coded.
std::string IndexedPngBytes(const IndexedImage& image);

// Writes width x height pixels of three bytes each (red, green, blue, row
// after row) as an 8-bit RGB PNG, replacing the file as above.
bool WriteRgbPng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
                 std::string& error);
