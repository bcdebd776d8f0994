#include "platform/screen_files.h"

#include <ctime>

#include "formats/png.h"
#include "formats/svg.h"
#include "os/safe_file.h"
#include "os/saved_files.h"
#include "platform/graph.h"

#ifndef __EMSCRIPTEN__
#include "formats/pdf.h"
#endif

namespace {

// The screen's colours and its lines as wide as on the screen.
VectorStyle ScreenStyle() {
  VectorStyle style;
  for (int i = 0; i < 16; ++i) {
    style.palette[static_cast<std::size_t>(i)] = DisplayedColor(i);
  }
  return style;
}

// Whether the record of the screen can stand for it; note says why not.
bool RecordUsable(std::string& note) {
  const DrawingRecord& record = ScreenDrawing();
  note.clear();
  if (!record.complete) {
    note = "the screen's drawing holds more than " + std::to_string(kMaxDrawOps) +
           " operations; its pixels are written instead";
    return false;
  }
  return true;
}

}  // namespace

IndexedImage ScreenPicture() {
  IndexedImage screen;
  screen.width = GetMaxX() + 1;
  screen.height = GetMaxY() + 1;
  screen.pixels = FramebufferPixels();
  screen.palette = ScreenStyle().palette;
  return screen;
}

bool WriteScreenPng(const std::string& path, std::string& error) {
  return WriteIndexedPng(path, ScreenPicture(), 4, error);
}

std::string ScreenSvg(std::string& note) {
  return RecordUsable(note) ? DrawingSvg(ScreenDrawing(), ScreenStyle()) : std::string();
}

#ifndef __EMSCRIPTEN__
namespace {

// The screen's drawing as an SVG document, or its pixels when the record
// cannot stand for the screen (note then says so).
std::string ScreenOrPictureSvg(std::string& note) {
  const std::string svg = ScreenSvg(note);
  return svg.empty() ? PictureSvg(ScreenPicture()) : svg;
}

}  // namespace
#endif

bool WriteScreenSvg(const std::string& path, std::string& note, std::string& error) {
#ifdef __EMSCRIPTEN__
  const std::string svg = ScreenSvg(note);
  if (svg.empty()) {
    error = path + ": the screen's drawing is too large to write";
    return false;
  }
  return ReplaceFile(path, svg, error);
#else
  return ReplaceFile(path, ScreenOrPictureSvg(note), error);
#endif
}

#ifndef __EMSCRIPTEN__
bool WriteScreenPdf(const std::string& path, std::string& note, std::string& error) {
  PdfPage page;
  page.width_pt = GetMaxX() + 1;
  page.height_pt = GetMaxY() + 1;
  if (RecordUsable(note)) {
    return WriteDrawingPdf(path, ScreenDrawing(), ScreenStyle(), page, error);
  }
  return WritePicturePdf(path, ScreenPicture(), page, error);
}

std::string SaveScreen(std::string& error) {
  const std::time_t now = std::time(nullptr);
  std::string name;
  if (!WriteNewIndexedPng(
          "", [now](int attempt) { return TimestampedName("", "kirvo-screen", "png", now, attempt); }, ScreenPicture(),
          4, name, error)) {
    return "";
  }
  // The drawing beside it under the same name, or the next free one.
  const std::string stem = name.substr(0, name.size() - 4);
  std::string note;
  std::string svg_name;
  if (!WriteNewFile(
          "", [&stem](int attempt) { return NumberedName(stem, "svg", attempt); }, ScreenOrPictureSvg(note), svg_name,
          error)) {
    return "";
  }
  return name;
}
#endif
