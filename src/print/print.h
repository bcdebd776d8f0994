// Printing: the printer-selection screen that writes the print batch
// PP.BAT, and the print run that captures the screen to BITMAP.PGL and runs
// the batch's print command.
#pragma once

#include <string>
#include <vector>

#include "formats/drawing_record.h"
#include "formats/image.h"

// The print batch that printer selection writes and the print run runs, and
// the file the screen is captured to, both in the current directory.
constexpr const char* kPrintBatchFile = "PP.BAT";
constexpr const char* kCaptureFile = "BITMAP.PGL";

// The printer-selection screen (main-menu key P): lists the printers, waits
// for a letter A-T and writes PP.BAT for it in the current directory. When
// the file cannot be written it says so in one line, beeps and waits for a
// key. The text settings in force on entry are restored on return.
void SelectPrinter();

// Writes PP.BAT in the current directory for the device code: its one line
// ended by CR LF. The file is replaced as one step (see platform/safe_file.h),
// so PP.BAT is either the new file or the old one, never a partial one, and a
// link of that name is replaced, never written through. Returns false when
// it could not be written.
bool WritePrintBatch(const std::string& device_code);

// The name of the calculator on show, as its menu entry gives it (for
// example "LM 555 astable"): the print's job is titled "KIRVO – " and the
// name. Set by the menu that starts the calculator; empty leaves "KIRVO".
void SetPrintedScreenName(const std::string& name);

// The end-of-screen prompt of the screens that can be printed: at
// (ScaleX(0.55), ScaleY(0.93)) in the colour and style in force, "P = PRINT
// SPACE = continue  Q = quit"; waits for P, space or Q. On P the screen is
// printed (PrintScreen) before the key is returned.
char PrintOrRepeatPrompt();

// The print run behind P on a result screen: blinks the wait message four
// times, captures the screen, clears it, shows the loading message and runs
// the print batch. Returns when the print command has ended.
void PrintScreen();

// A screen as captured for printing: the record of its drawing (see
// formats/drawing_record.h) and its pixels, all but the last column and the
// last row. The print is drawn again from the record whenever it can be
// (PrintDrawnFromRecord, print_job.h), and then the pixels are left out:
// pixels.width and pixels.height are the capture's size, and pixels.pixels
// is empty.
struct ScreenCapture {
  IndexedImage pixels;
  DrawingRecord drawing;
  // The bytes of BITMAP.PGL as written (also when the file itself could not
  // be written).
  std::string pgl_bytes;
};

// Captures the screen and writes its pixels to BITMAP.PGL in the current
// directory.
ScreenCapture CaptureScreen();

// Runs the print command of PP.BAT in the current directory on the capture
// and waits for it; its outcome is not looked at. Only a print-utility line
// (its first word GPU, in any case) is run: it becomes a PrintRun of the
// print utility, kirvo-gpu beside this program, with the line's words,
// BITMAP.PGL and the capture, handed to the print output through RunPrint
// (print_output.h). A missing PP.BAT, one that is not a regular file, or any
// other line runs nothing. The capture is handed on, not copied.
void RunPrintBatch(ScreenCapture capture);

// The words of the print command in the text of a print batch: the words of
// its first line after the GPU command word, or false when the first line is
// not a print-utility command (or holds control characters).
bool ParsePrintBatch(const std::string& batch_text, std::vector<std::string>& utility_args);

// The print utility beside the running program, or "kirvo-gpu" (to be
// looked up in the absolute directories of the PATH, see FindProgram) when
// there is none.
std::string PrintUtilityPath();
