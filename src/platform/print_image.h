// The picture a print run prints, made from the screen capture as the print
// batch's options say: /O=L turns it a quarter turn clockwise, /I=ON gives
// it the colours of paper (a white background, everything drawn dark). The
// print utility (kirvo-gpu) and the browser's print both print this picture.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/drawing_record.h"

// The print batch's options, as the print utility takes them.
struct PrintOptions {
  // The printer device code of /D= as written (empty when not given); its
  // meaning is the printer table's (print/printers.h).
  std::string device_code;
  bool landscape = false;
  bool paper_colours = false;
  bool fit_page = false;
};

// True when the word has the form of a print option: "/", a letter, "=".
bool IsPrintOption(const std::string& word);

// Applies one print option, letters and values in any case:
//   /D=code      the printer device code
//   /O=L | P     landscape (turned) or portrait
//   /I=ON | OFF  paper colours or screen colours
//   /Z=F         fit the page when printing
//   /E, /F=ON | OFF  accepted; they change nothing
// Returns false with a one-line message for any other option or value.
bool ApplyPrintOption(const std::string& word, PrintOptions& options, std::string& message);

// A colour of the printed picture.
struct PrintColour {
  std::uint8_t r, g, b;
};

struct PrintPicture {
  int width = 0;
  int height = 0;
  // Colour numbers 0-15, row by row.
  std::vector<std::uint8_t> pixels;
  // The colour each number is printed in.
  std::array<PrintColour, 16> palette{};
};

// The picture to print (the capture's pixels, or the screen drawn again
// from its drawing record) as the options ask for. Screen colours show
// colour 0 black; paper colours show it white, white and the greys black and
// each bright colour as its dark twin.
PrintPicture RenderPrintPicture(const IndexedImage& capture, const PrintOptions& options);
