// Where a print goes. The print run (print.h) captures the screen and builds
// a PrintRun; the print output chosen at start-up, as the backend is, takes
// it: the print utility for the window and --run-print, the event log alone
// for other scripted runs, the page for the browser.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "formats/drawing_record.h"
#include "formats/image.h"

// The print run that a print batch asks for.
struct PrintRun {
  // The print utility: a path, or a name to be found with FindProgram.
  std::string utility_path;
  // The print job's title for the spooler ("KIRVO – LM 555 astable"), or
  // empty for the utility's own.
  std::string title;
  // The words of the batch's command after its command word GPU, unchanged
  // (for a batch of printer selection: "bitmap.pgl", "/D=" + device code and
  // the options after it).
  std::vector<std::string> batch_words;
  // The screen capture the print prints, as the program wrote it in the
  // working directory: its name, its pixels and the bytes of the file.
  std::string capture_file;
  IndexedImage capture;
  std::string capture_bytes;
  // The record of the same screen's drawing (see formats/drawing_record.h),
  // from which the print is drawn again at the printer's resolution. Left
  // empty (no operations, or incomplete), the print is made from the
  // capture's pixels.
  DrawingRecord drawing;
};

class PrintOutput {
 public:
  virtual ~PrintOutput() = default;
  // Carries out the print run and waits for it to end. Returns the print
  // utility's exit status, or -1; 0 when nothing was run.
  virtual int Print(const PrintRun& run) = 0;
};

// Starts the print utility on the run and waits for it (RunPrintUtility).
std::unique_ptr<PrintOutput> MakeUtilityPrintOutput();
// Does nothing: the run's "run" line of the event log is all there is.
std::unique_ptr<PrintOutput> MakeLoggedPrintOutput();
// The browser's print: the composed picture shown in the page's print
// dialog (browser build only).
std::unique_ptr<PrintOutput> MakePagePrintOutput();

// Selects the print output; nullptr restores the default, the logged one.
void SetPrintOutput(std::unique_ptr<PrintOutput> output);

// Logs "run" with the run's command line (PrintRunCommandLine), shows the
// screen as it stands, then hands the run to the print output and waits for
// it. Returns what the output returns.
int RunPrint(const PrintRun& run);

// The arguments the print utility is started with: "--", so that no word is
// taken for an option of the utility, then the batch words.
std::vector<std::string> PrintUtilityArguments(const PrintRun& run);

// The print run as one line for the event log: the utility and its
// arguments, each word quoted so that a POSIX shell would read it back
// unchanged.
std::string PrintRunCommandLine(const PrintRun& run);

// The longest wait for the print utility: when it has not ended by then, it
// is stopped, the user is told (standard error and a desktop notification)
// and the program goes on.
constexpr int kPrintUtilityTimeoutMs = 60000;

// Starts the print utility of the run (RunProgramWith) and waits for it, at
// most kPrintUtilityTimeoutMs. The bytes of the capture and, when the run
// carries a complete drawing record, the record are handed to it as files in
// memory that no other process can reach and that end with the run (see
// MakeMemoryFile): "--capture-fd 3" and "--drawing-fd 4" before the
// arguments above, and "--title" with the run's title when it has one. No
// file is made for them anywhere, so none can be swapped or left behind.
// The command line of the event log (PrintRunCommandLine) leaves these
// words out. Returns the utility's exit
// status, or -1 (also when it was stopped).
int RunPrintUtility(const PrintRun& run);
