// The drawing record as a PDF page of vector shapes (through cairo's PDF
// surface): no picture embedded, sharp at any size.
#pragma once

#include <functional>
#include <string>

#include "formats/drawing_record.h"
#include "formats/image.h"
#include "formats/vector.h"

// Writes the record, drawn with style, as a one-page PDF to path, replacing
// the file as a ReplacementFile does (os/safe_file.h). False with a one-line
// reason when it cannot be written.
bool WriteDrawingPdf(const std::string& path, const DrawingRecord& record, const VectorStyle& style,
                     const PdfPage& page, std::string& error);

// Writes the record as above as a new file in the folder dir ("" for the
// working directory) under the first free name of name_for(1),
// name_for(2) ... (see ReplacementFile::CommitNew in os/safe_file.h), never
// replacing anything; the name taken is returned in name.
bool WriteNewDrawingPdf(const std::string& dir, const std::function<std::string(int attempt)>& name_for,
                        const DrawingRecord& record, const VectorStyle& style, const PdfPage& page, std::string& name,
                        std::string& error);

// Writes a picture without a usable record as a one-page PDF of its pixels,
// each a sharp square, replacing the file as above.
bool WritePicturePdf(const std::string& path, const IndexedImage& picture, const PdfPage& page, std::string& error);
