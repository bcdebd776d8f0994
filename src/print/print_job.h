// The picture a print run prints, composed in one place from the screen
// capture, the record of the screen's drawing and the print batch's options:
// the screen drawn again at the paper's resolution, /O=L turning it a
// quarter turn clockwise, /I=ON giving it the colours of paper (a white
// background, everything drawn dark). The print utility (kirvo-gpu) and the
// browser's print both print this picture.
#pragma once

#include <string>

#include "formats/drawing_record.h"
#include "formats/image.h"
#include "formats/vector.h"
#include "print/printers.h"

// The print batch's options, as the print utility takes them.
struct PrintOptions {
  // The printer device code of /D= as written (empty when not given), and
  // its entry in the printer table.
  std::string device_code;
  const PrinterEntry* printer = nullptr;
  bool landscape = false;
  bool paper_colours = false;
  bool fit_page = false;
};

// True when the word has the form of a print option: "/", a letter, "=".
bool IsPrintOption(const std::string& word);

// Applies one print option, letters and values in any case:
//   /D=code      the printer device code, one of the printer table's
//   /O=L | P     landscape (turned) or portrait
//   /I=ON | OFF  paper colours or screen colours
//   /Z=F         fit the page when printing
//   /E, /F=ON | OFF  accepted; they change nothing
// Returns false with a one-line message for any other option or value.
bool ApplyPrintOption(const std::string& word, PrintOptions& options, std::string& message);

// The colour of each colour number on the print: screen colours show colour
// 0 black; paper colours show it white, white and the greys black and each
// bright colour as its dark twin.
Palette PrintPalette(const PrintOptions& options);

// The width of a vector print's page: an A4 sheet's, in points.
constexpr double kPrintPageWidthPt = 595.0;

// How a print is drawn as vectors: in the print's colours, with lines as
// thin as on the raster print (half a screen pixel, one and a half for a
// thick line).
VectorStyle PrintVectorStyle(const PrintOptions& options);

// The page of a vector print of a width x height screen: the picture's shape
// (turned a quarter clockwise for /O=L), kPrintPageWidthPt wide.
PdfPage PrintPage(const PrintOptions& options, int width, int height);

// The picture (the capture's pixels, or the screen drawn again from its
// drawing record) turned and coloured as the options ask for. Screen colours show
// colour 0 black; paper colours show it white, white and the greys black and
// each bright colour as its dark twin.
IndexedImage RenderPrintPicture(const IndexedImage& capture, const PrintOptions& options);

// The most work (DrawingWork, pixels looked at) a print's drawing may take:
// at most about two seconds of drawing on a current machine. A record that
// would take more is not drawn; the captured pixels are printed instead.
constexpr long long kMaxPrintWork = 200000000;

// Whether a print of a width x height capture is drawn again from the
// drawing record: the record can stand for the capture (DrawingFitsCapture)
// and is drawn at the paper's resolution within kMaxPrintWork. When not, why
// says so in a few words.
bool PrintDrawnFromRecord(const DrawingRecord& drawing, int width, int height, std::string& why);

// The picture a print prints: the screen drawn again from its drawing record
// at the paper's resolution (PaperScale) when a record is given from which
// the print is drawn (PrintDrawnFromRecord), else the captured pixels; then
// turned and coloured as the options ask for (RenderPrintPicture). When a
// record is given but is not used, note says why in a few words; it is left
// empty otherwise.
IndexedImage ComposePrintPicture(const IndexedImage& capture, const DrawingRecord* drawing, const PrintOptions& options,
                                 std::string& note);
