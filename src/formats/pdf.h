// The drawing record as a PDF page of vector shapes (through cairo's PDF
// surface): no picture embedded, sharp at any size.
#pragma once

#include <string>

#include "formats/drawing_record.h"
#include "formats/image.h"
#include "formats/vector.h"

// How the page is laid out: its size in points, and whether the picture is
// turned a quarter turn clockwise on it (a landscape print). The picture
// fills the page: the page should have the picture's shape (turned or not).
struct PdfPage {
  double width_pt = 0;
  double height_pt = 0;
  bool turned = false;
};

// Writes the record, drawn with style, as a one-page PDF to path, replacing
// the file as a ReplacementFile does (os/safe_file.h). False with a one-line
// reason when it cannot be written.
bool WriteDrawingPdf(const std::string& path, const DrawingRecord& record, const VectorStyle& style,
                     const PdfPage& page, std::string& error);

// Writes a picture without a usable record as a one-page PDF of its pixels,
// each a sharp square, replacing the file as above.
bool WritePicturePdf(const std::string& path, const IndexedImage& picture, const PdfPage& page, std::string& error);
