// The drawing record as an SVG document: lines, arcs, discs and filled
// rectangles, each clipped as on the screen, in the colours given, with no
// picture embedded; its size is the screen's, one unit a pixel, and it
// scales to any size.
#pragma once

#include <string>

#include "formats/drawing_record.h"
#include "formats/image.h"
#include "formats/vector.h"

// The SVG document of the record, drawn with style (see vector.h).
std::string DrawingSvg(const DrawingRecord& record, const VectorStyle& style);

// The opening of an SVG document of width x height units, up to its title.
std::string SvgHeader(int width, int height);

// The SVG document of a picture that has no usable record: its pixels
// embedded as a PNG, shown pixel for pixel at any size (native build only).
std::string PictureSvg(const IndexedImage& picture);

// Writes the SVG of the record with the palette (lines of screen width) to
// path, replacing the file as a ReplacementFile does (os/safe_file.h).
// False with a one-line reason when it cannot be written.
bool WriteDrawingSvg(const std::string& path, const DrawingRecord& record, const Palette& palette, std::string& error);
