// The drawing record drawn again as vector shapes, for the writers of vector
// formats (SVG, PDF): one walk through the record that every format shares,
// each format a VectorCanvas.
//
// Picture units: a picture of a width x height screen is width x height
// units; pixel (x, y) of the screen is the square from (x, y) to
// (x + 1, y + 1), so a device coordinate (a pixel's centre) lies half a unit
// further on.
#pragma once

#include "formats/drawing_record.h"
#include "formats/image.h"

class VectorCanvas {
 public:
  virtual ~VectorCanvas() = default;
  // Only what lies inside the rectangle is drawn, until the next SetClip.
  virtual void SetClip(double x, double y, double width, double height) = 0;
  // A straight stroke with square ends; a stroke whose ends coincide is a
  // square dot.
  virtual void Line(double x1, double y1, double x2, double y2, double width, PaletteEntry colour) = 0;
  // A stroke along the ellipse around (cx, cy) with radii rx, ry, from
  // start_deg through sweep_deg (both counter-clockwise from 3 o'clock, as
  // on the screen); sweep_deg is more than 0.
  virtual void Arc(double cx, double cy, double rx, double ry, double start_deg, double sweep_deg, double width,
                   PaletteEntry colour) = 0;
  // A filled disc.
  virtual void Disc(double cx, double cy, double radius, PaletteEntry colour) = 0;
  // A filled rectangle.
  virtual void Rect(double x, double y, double width, double height, PaletteEntry colour) = 0;
};

// How a record is drawn: the colour of each colour number (colour 0 is the
// background) and the widths of normal and thick lines in picture units.
struct VectorStyle {
  Palette palette{};
  double normal_width = 1;
  double thick_width = 3;
};

// How a page of a vector document is laid out: its size in points, and
// whether the picture is turned a quarter turn clockwise on it (a landscape
// print). The picture fills the page: the page should have the picture's
// shape (turned or not).
struct PdfPage {
  double width_pt = 0;
  double height_pt = 0;
  bool turned = false;
};

// Draws the record on the canvas: the whole picture in colour 0 first, then
// every operation in order, each inside its clipping rectangle.
void DrawRecordAsVectors(const DrawingRecord& record, const VectorStyle& style, VectorCanvas& canvas);
