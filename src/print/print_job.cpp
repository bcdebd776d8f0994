/*
 * Builds the picture and the page a print is made from, driven by the options of the print batch.
 * ApplyPrintOption checks each "/X=value" word and fills a PrintOptions. The palette, the vector
 * style, the page size and the turned, recoloured picture are all then derived from that
 * PrintOptions. ComposePrintPicture is the entry point for the picture. It uses
 * PrintDrawnFromRecord to choose between redrawing the drawing record at paper scale and using the
 * captured pixels, and hands either one to RenderPrintPicture.
 */
#include "print/print_job.h"

#include <cstddef>

#include "os/runtime.h"
#include "platform/graph.h"
#include "print/printers.h"

namespace {

// The colour of a colour number on the screen, colour 0 black.
PaletteEntry ScreenColour(int value) {
  // Only the red, green and blue parts of the standard colour are carried into the returned entry.
  const PaletteEntry c = StandardColor(value);
  return {c.r, c.g, c.b};
}

// The colour of a colour number on paper: the background white, white and
// greys black, each bright colour its dark twin.
PaletteEntry PaperColour(int value) {
  // Colour 0 is the background, so it becomes white and leaves the paper bare.
  if (value == Black) {
    return {255, 255, 255};
  }
  if (value == LightGray || value == DarkGray || value == White) {
    return {0, 0, 0};
  }
  // Numbers from LightBlue up are moved down by eight to their dark counterpart; lower numbers
  // keep their own screen colour.
  return ScreenColour(value >= LightBlue ? value - 8 : value);
}

}  // namespace

bool IsPrintOption(const std::string& word) {
  // Only the shape is checked here. "/Q=1" passes and is then rejected by ApplyPrintOption, while
  // "/D" fails because it is shorter than three characters.
  return word.size() >= 3 && word[0] == '/' && word[2] == '=' &&
         ((word[1] >= 'A' && word[1] <= 'Z') || (word[1] >= 'a' && word[1] <= 'z'));
}

bool ApplyPrintOption(const std::string& word, PrintOptions& options, std::string& message) {
  if (!IsPrintOption(word)) {
    message = "unknown option \"" + word + "\"";
    return false;
  }
  // IsPrintOption guarantees at least three characters, so both substr calls are in range.
  // Upper-casing makes "/o=l" act like "/O=L".
  const char letter = UpCaseText(word.substr(1, 1))[0];
  const std::string value = UpCaseText(word.substr(3));
  switch (letter) {
    case 'D':
      // The code is stored as written even when the lookup below fails, so on a false return
      // device_code is set and printer is nullptr.
      options.device_code = word.substr(3);
      options.printer = PrinterForDeviceCode(value);
      if (options.printer == nullptr) {
        message = "unknown printer device code \"" + word.substr(3) + "\"";
        return false;
      }
      return true;
    case 'O':
      // Any other value breaks out to the shared "unknown option" message.
      if (value == "L" || value == "P") {
        options.landscape = value == "L";
        return true;
      }
      break;
    case 'I':
      if (value == "ON" || value == "OFF") {
        options.paper_colours = value == "ON";
        return true;
      }
      break;
    case 'Z':
      // Only F is accepted, so an option word can set fit_page but never clear it.
      if (value == "F") {
        options.fit_page = true;
        return true;
      }
      break;
    case 'E':
    // E and F are checked for ON or OFF and then dropped without touching the options.
    case 'F':
      if (value == "ON" || value == "OFF") {
        return true;
      }
      break;
    default:
      break;
  }
  // Reached both by an unknown letter and by a known letter whose value was not accepted.
  message = "unknown option \"" + word + "\"";
  return false;
}

Palette PrintPalette(const PrintOptions& options) {
  Palette palette{};
  // For example, with paper colours on, entry 0 is white; with them off, it is the screen's black.
  for (int i = 0; i < 16; ++i) {
    palette[static_cast<std::size_t>(i)] = options.paper_colours ? PaperColour(i) : ScreenColour(i);
  }
  return palette;
}

VectorStyle PrintVectorStyle(const PrintOptions& options) {
  VectorStyle style;
  // The vector print uses the same colours as the raster print from PrintPalette.
  style.palette = PrintPalette(options);
  style.normal_width = 0.5;
  style.thick_width = 1.5;
  return style;
}

PdfPage PrintPage(const PrintOptions& options, int width, int height) {
  PdfPage page;
  page.turned = options.landscape;
  // The width is fixed and the height follows the picture's shape. A 640 x 480 screen in landscape
  // gives 595 x 793.3 points, and in portrait 595 x 446.25.
  const double across = options.landscape ? height : width;
  const double down = options.landscape ? width : height;
  page.width_pt = kPrintPageWidthPt;
  // A zero or negative width falls back to a square page instead of dividing by zero.
  page.height_pt = across > 0 ? kPrintPageWidthPt * down / across : kPrintPageWidthPt;
  return page;
}

IndexedImage RenderPrintPicture(const IndexedImage& capture, const PrintOptions& options) {
  IndexedImage picture;
  // Landscape swaps the two dimensions.
  picture.width = options.landscape ? capture.height : capture.width;
  picture.height = options.landscape ? capture.width : capture.height;
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // Landscape turns the image clockwise: its left column becomes the top
      // row.
      const int sx = options.landscape ? y : x;
      // For a 640 x 480 capture the picture is 480 x 640. Its pixel (0, 0) reads the capture's (0,
      // 479) and its pixel (479, 0) reads (0, 0), so the left column, read from bottom to top,
      // forms the top row.
      const int sy = options.landscape ? capture.height - 1 - x : y;
      picture
          .pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)] =
          capture.pixels[static_cast<std::size_t>(sy) * static_cast<std::size_t>(capture.width) +
                         static_cast<std::size_t>(sx)];
    }
  }
  // The palette is replaced entirely, whatever palette the capture carried.
  picture.palette = PrintPalette(options);
  return picture;
}

bool PrintDrawnFromRecord(const DrawingRecord& drawing, int width, int height, std::string& why) {
  // Cleared first, so on success why is always empty.
  why.clear();
  if (!DrawingFitsCapture(drawing, width, height)) {
    why = "the drawing is of a " + std::to_string(drawing.width) + " x " + std::to_string(drawing.height) +
          " screen, not of the captured one";
    return false;
  }
  // The limit is passed in and also compared with the result; only a result above it rejects the
  // record.
  if (DrawingWork(drawing, width, height, PaperScale(width, height), kMaxPrintWork) > kMaxPrintWork) {
    why = "the drawing would take too long to draw (more than " + std::to_string(kMaxPrintWork) + " pixels to look at)";
    return false;
  }
  return true;
}

IndexedImage ComposePrintPicture(const IndexedImage& capture, const DrawingRecord* drawing, const PrintOptions& options,
                                 std::string& note) {
  note.clear();
  // Thanks to short-circuit evaluation, PrintDrawnFromRecord never runs without a record, so note
  // stays empty. A rejected record leaves its reason in note and falls through to the pixels.
  if (drawing != nullptr && PrintDrawnFromRecord(*drawing, capture.width, capture.height, note)) {
    // The redrawn image has the size given by PaperScale, and it is turned and recoloured exactly
    // as the capture would be.
    return RenderPrintPicture(
        RenderDrawing(*drawing, capture.width, capture.height, PaperScale(capture.width, capture.height)), options);
  }
  return RenderPrintPicture(capture, options);
}
