/*
 * Turns a drawing record into SVG text by running the shared vector walk over an SvgCanvas, which
 * appends one element per shape to a string. Consecutive lines of one colour and width are held
 * back as one pending path. Every other shape call closes that path first, so elements stay in
 * drawing order. Each clip change closes the open group before opening the next, so groups never
 * nest. Finish closes whatever is still open and comes last.
 */
#include "formats/svg.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "os/safe_file.h"

namespace {

// A number with at most three decimals, without trailing zeros.
std::string Number(double value) {
  char text[48];
  // Three decimals, then trailing zeros and a bare point are dropped: 2.5 gives "2.500" then
  // "2.5", 3 gives "3", and -0.0001 gives "-0.000", then "-0", which is returned as "0".
  std::snprintf(text, sizeof text, "%.3f", value);
  std::string number = text;
  while (!number.empty() && number.back() == '0') {
    number.pop_back();
  }
  if (!number.empty() && number.back() == '.') {
    number.pop_back();
  }
  return number == "-0" ? "0" : number;
}

std::string Colour(PaletteEntry colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r, colour.g, colour.b);
  return text;
}

// Writes the shapes as SVG elements. Consecutive lines of one colour and
// width become one path, as the strokes of a text do.
class SvgCanvas : public VectorCanvas {
 public:
  void SetClip(double x, double y, double width, double height) override {
    // The pending path is closed first so its lines stay under the clip they were drawn with; the
    // counter gives ids c1, c2 and so on, one for each clip.
    EndPath();
    if (in_group_) {
      out_ += "</g>\n";
    }
    const std::string id = "c" + std::to_string(++clips_);
    out_ += "<clipPath id=\"" + id + "\"><rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" +
            Number(width) + "\" height=\"" + Number(height) + "\"/></clipPath>\n<g clip-path=\"url(#" + id + ")\">\n";
    in_group_ = true;
  }

  void Line(double x1, double y1, double x2, double y2, double width, PaletteEntry colour) override {
    const std::string stroke = Colour(colour);
    const std::string stroke_width = Number(width);
    // Colour and width are compared as written text, so widths equal to three decimals still join
    // one path.
    if (!path_.empty() && (stroke != path_stroke_ || stroke_width != path_width_)) {
      EndPath();
    }
    path_stroke_ = stroke;
    path_width_ = stroke_width;
    // Each segment starts with its own M, so joined segments stay separate strokes, and a segment
    // whose ends coincide still shows as a square dot through the square line caps.
    path_ += "M" + Number(x1) + " " + Number(y1) + "L" + Number(x2) + " " + Number(y2);
  }

  void Arc(double cx, double cy, double rx, double ry, double start_deg, double sweep_deg, double width,
           PaletteEntry colour) override {
    EndPath();
    const std::string stroke =
        " fill=\"none\" stroke=\"" + Colour(colour) + "\" stroke-width=\"" + Number(width) + "\"";
    // A sweep of 360 or more becomes a whole ellipse, since an SVG arc whose end is its start
    // draws nothing.
    if (sweep_deg >= 360) {
      out_ += "<ellipse cx=\"" + Number(cx) + "\" cy=\"" + Number(cy) + "\" rx=\"" + Number(rx) + "\" ry=\"" +
              Number(ry) + "\"" + stroke + "/>\n";
      return;
    }
    auto point = [&](double deg, double& x, double& y) { EllipsePoint(cx, cy, rx, ry, deg, x, y); };
    double x0 = 0;
    double y0 = 0;
    double x1 = 0;
    double y1 = 0;
    point(start_deg, x0, y0);
    // The large-arc flag is 1 above 180 degrees: a sweep of 270 takes the long way round, one of
    // 90 the short.
    point(start_deg + sweep_deg, x1, y1);
    // Counter-clockwise on the screen, whose y runs downward: SVG's sweep
    // flag 0.
    out_ += "<path d=\"M" + Number(x0) + " " + Number(y0) + "A" + Number(rx) + " " + Number(ry) + " 0 " +
            (sweep_deg > 180 ? "1" : "0") + " 0 " + Number(x1) + " " + Number(y1) + "\"" + stroke + "/>\n";
  }

  void Disc(double cx, double cy, double radius, PaletteEntry colour) override {
    EndPath();
    out_ += "<circle cx=\"" + Number(cx) + "\" cy=\"" + Number(cy) + "\" r=\"" + Number(radius) + "\" fill=\"" +
            Colour(colour) + "\"/>\n";
  }

  void Rect(double x, double y, double width, double height, PaletteEntry colour) override {
    EndPath();
    out_ += "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(width) + "\" height=\"" +
            Number(height) + "\" fill=\"" + Colour(colour) + "\"/>\n";
  }

  std::string Finish() {
    // Returns the body only; DrawingSvg adds the header and the closing tag.
    EndPath();
    if (in_group_) {
      out_ += "</g>\n";
      in_group_ = false;
    }
    return out_;
  }

 private:
  void EndPath() {
    if (path_.empty()) {
      return;
    }
    out_ += "<path d=\"" + path_ + "\" fill=\"none\" stroke=\"" + path_stroke_ + "\" stroke-width=\"" + path_width_ +
            "\" stroke-linecap=\"square\"/>\n";
    path_.clear();
  }

  std::string out_;
  std::string path_;
  std::string path_stroke_;
  std::string path_width_;
  int clips_ = 0;
  bool in_group_ = false;
};

}  // namespace

std::string SvgHeader(int width, int height) {
  const std::string w = std::to_string(width);
  const std::string h = std::to_string(height);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
         "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" width=\"" +
         w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n<title>KIRVO</title>\n";
}

std::string DrawingSvg(const DrawingRecord& record, const VectorStyle& style) {
  SvgCanvas canvas;
  DrawRecordAsVectors(record, style, canvas);
  return SvgHeader(record.width, record.height) + canvas.Finish() + "</svg>\n";
}

bool WriteDrawingSvg(const std::string& path, const DrawingRecord& record, const Palette& palette, std::string& error) {
  VectorStyle style;
  // The style keeps its default widths of 1 and 3 units; only the palette is set.
  style.palette = palette;
  return ReplaceFile(path, DrawingSvg(record, style), error);
}
