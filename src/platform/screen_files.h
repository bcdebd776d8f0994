// The screen as files: the picture as shown (PNG), and the screen's drawing
// record as vector documents (SVG, PDF) in the screen's colours, on a page of
// the screen's own shape without margins.
#pragma once

#include <string>

#include "formats/image.h"

// The screen as it is shown, with the palette in force (entry 0 is the
// background colour).
IndexedImage ScreenPicture();

// Writes the screen as shown as a PNG: indexed colour with the 16-entry
// palette in force. The file replaces whatever regular file or symbolic
// link had its name, in one rename (see ReplacementFile in os/safe_file.h);
// a link is never written through. Returns false, with a one-line reason,
// when the file cannot be written; the old file of that name then stays.
bool WriteScreenPng(const std::string& path, std::string& error);

// Writes the screen as an SVG document, or a PDF page (native build only),
// drawn from its drawing record in the screen's colours: one unit (one
// point) a pixel, lines as wide as on the screen. When the record cannot
// stand for the screen (it holds too many operations), the picture's pixels
// are written instead and note says so in one line (empty otherwise). The
// file is replaced as WriteScreenPng replaces it.
bool WriteScreenSvg(const std::string& path, std::string& note, std::string& error);

// The SVG document WriteScreenSvg writes from the screen's drawing record,
// or "" (with note saying why) when the record cannot stand for the screen.
std::string ScreenSvg(std::string& note);
bool WriteScreenPdf(const std::string& path, std::string& note, std::string& error);

// Saves the screen as shown to a new PNG "kirvo-screen-....png" in the
// working directory (see TimestampedName in os/saved_files.h), never
// replacing a file, and its drawing as an SVG of the same name beside it
// ("kirvo-screen-....svg"). Returns the PNG's name, or "" when it could not
// be written (error then says why).
std::string SaveScreen(std::string& error);
