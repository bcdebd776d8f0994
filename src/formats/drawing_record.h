// The record of what is drawn on the screen, kept beside the framebuffer so
// that the same screen can be drawn again at any resolution (the print at
// the printer's resolution). Every operation is kept in device coordinates,
// before it is turned into pixels: lines between their end points, arcs by
// their centre, radii and angles, filled rectangles (cleared viewports) by
// their corners, and each text once, by its string, position and size, its
// strokes following from the font when the record is drawn again. Each
// carries the colour number it is drawn in, its line width and the clipping
// rectangle in force.
//
// The record starts afresh when the screen is cleared (ClearDevice, or a
// viewport clear that covers the whole screen). A screen that draws more than
// kMaxDrawOps strokes without being cleared (an operation counting one, a
// text as many as its glyphs have strokes and dots), or a text longer than
// kMaxDrawTextBytes, marks its record incomplete: the rest is not kept, and
// the record must not be used for that screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/image.h"
#include "formats/stroke_font.h"

// Device coordinates are pixel indexes: (0, 0) is the centre of the top-left
// pixel, and fractions lie between pixel centres.
enum class DrawKind : std::uint8_t {
  // A straight stroke from (x1, y1) to (x2, y2), both ends included; a
  // stroke whose ends coincide is a dot.
  kLine,
  // An arc of the ellipse around (x1, y1) with radii x2, y2 (a, b), from
  // a0_deg through sweep_deg counter-clockwise from 3 o'clock (y upward).
  kArc,
  // A filled disc around (x1, y1) whose radius x2 is in pixels, edge
  // included.
  kDisc,
  // Every pixel of the rectangle x1..x2, y1..y2 (whole pixels, both ends
  // included) set to the colour.
  kFill,
  // The text texts[text] of the record in the small stroked font, its
  // strokes normal lines: each stroke point at (origin_x + (x + dx),
  // origin_y + min(max(y + top_px + dy, y), y + max(band_px, 1) - 1)), with
  // dx, dy, top_px and band_px as ForEachFontPoint and LayoutOfFont give them
  // for its size (formats/stroke_font.h). x1 .. sweep_deg are unused.
  kText,
};

struct DrawOp {
  DrawKind kind = DrawKind::kLine;
  // The colour number stored in the framebuffer (0..15; 0 is background).
  std::uint8_t color = 0;
  // NormWidth (1) or ThickWidth (3) pixels across on the screen.
  std::uint8_t width_px = 1;
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  double a0_deg = 0;
  double sweep_deg = 0;
  // Only the pixels clip_x1..clip_x2, clip_y1..clip_y2 (absolute, both ends
  // included) may change.
  int clip_x1 = 0;
  int clip_y1 = 0;
  int clip_x2 = 0;
  int clip_y2 = 0;
  // kText: the index of its text in the record's texts.
  std::uint32_t text = 0;
};

// A text of the record. Its position is kept as the screen computed it: x, y
// the top-left corner of its band after justification, relative to the
// viewport's corner origin_x, origin_y (absolute), so that its stroke points
// come out exactly as the screen's own unrounded ones.
struct DrawText {
  int x = 0;
  int y = 0;
  int origin_x = 0;
  int origin_y = 0;
  FontSize size;
  // The text's bytes (code page 437, as drawn): length bytes of the record's
  // chars from at.
  std::uint32_t at = 0;
  std::uint32_t length = 0;
};

// The strokes kept for one screen at most.
constexpr std::size_t kMaxDrawOps = 200000;
// The longest text a record keeps, in bytes.
constexpr std::size_t kMaxDrawTextBytes = 4096;

struct DrawingRecord {
  int width = 0;
  int height = 0;
  // False once operations have been left out (see above).
  bool complete = true;
  std::vector<DrawOp> ops;
  std::vector<DrawText> texts;
  // The bytes of every text, one after the other.
  std::string chars;
  // The strokes of the operations, counted as kMaxDrawOps counts them.
  std::size_t strokes = 0;
};

// Empties the record for a screen of width x height pixels, keeping its
// storage for the next screen.
void ClearDrawing(DrawingRecord& record, int width, int height);

// Adds a text operation: op's colour and clipping rectangle, text's position
// and size, and chars as its bytes (at most kMaxDrawTextBytes), counting
// strokes as its strokes. The caller checks the record's bounds.
void AddDrawText(DrawingRecord& record, DrawOp op, DrawText text, std::string_view chars, std::size_t strokes);

// The bytes of a text of the record.
std::string_view DrawTextChars(const DrawingRecord& record, const DrawText& text);

// Calls line(op) for each stroke of a text operation of the record, in the
// order drawn: a kLine operation in the text's colour and clipping rectangle
// whose ends are the unrounded stroke points (a dot runs from a point to
// itself). These are the lines RenderDrawing draws for the text.
void ExpandText(const DrawingRecord& record, const DrawOp& text_op, const std::function<void(const DrawOp&)>& line);

// The record as text, one operation a line, and back. ParseDrawing checks
// everything it reads (a record may come from a file or a pipe): the header,
// the device size (64..4096 each way), at most kMaxDrawOps strokes, colours
// 0..15, widths 1 or 3, finite coordinates within 100000 pixels of the
// screen, clipping rectangles inside the device; for a text, a position
// within 100000 pixels of its viewport corner, that corner 0..100000 each
// way, a size of at most 100 times the font's own (divisors 1..10000), and
// 1..kMaxDrawTextBytes bytes that draw at least one stroke, each byte outside
// "!".."~" and "%" written as %XX. false with a one-line reason for anything
// else; the record is then empty.
std::string SerializeDrawing(const DrawingRecord& record);
bool ParseDrawing(std::string_view text, DrawingRecord& record, std::string& error);

// The point at deg degrees on the ellipse around (cx, cy) with radii rx and
// ry, counter-clockwise from 3 o'clock as the record's arcs run (y
// downward on the screen, so upward angles subtract from y).
void EllipsePoint(double cx, double cy, double rx, double ry, double deg, double& x, double& y);

// The scale at which a picture of width pixels is drawn for paper: the
// smallest whole factor that makes it at least 2400 pixels across, kept to
// at most 40 million pixels for a picture of height rows (and at least 1).
int PaperScale(int width, int height);

// Draws the first width x height pixels of the record's screen again, each
// screen pixel becoming scale x scale pixels. Strokes are drawn as thin
// lines with round ends, centred where the screen's pixels are centred:
// half a screen pixel wide for a normal line, one and a half for a thick
// one; arcs and text strokes follow their exact curves and points, not the
// screen's rounded ones. Operations are drawn in order, so later ones cover
// earlier ones as on the screen.
IndexedImage RenderDrawing(const DrawingRecord& record, int width, int height, int scale);

// The work of RenderDrawing with these arguments, in pixels looked at,
// counted without drawing: the pixels of the picture, and for each operation
// (each piece of an arc) a setting-up step worth a few pixels and every
// pixel of its box clipped to the picture. The time RenderDrawing takes
// grows in step with it. The counting stops once the work passes limit (the
// result is then more than limit, not the whole work), so that counting a
// record far too large to draw is quick as well.
long long DrawingWork(const DrawingRecord& record, int width, int height, int scale, long long limit);

// The largest width and height RenderDrawingAt draws.
constexpr int kMaxShownSide = 16384;

// Draws the record's whole screen again at width x height pixels (each at
// most kMaxShownSide), whatever scale that makes each way, whole or not: a
// picture shown at its real pixel size (the browser's canvas). Drawn as
// RenderDrawing draws, the lines as wide as at the scale of the same area
// both ways.
IndexedImage RenderDrawingAt(const DrawingRecord& record, int width, int height);

// True when the record can stand for a capture of width x height pixels (a
// screen of GetMaxX x GetMaxY): it is complete, holds something, and belongs
// to a screen one pixel larger each way than the capture.
bool DrawingFitsCapture(const DrawingRecord& record, int width, int height);
