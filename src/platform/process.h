// Starting other programs: never through a shell and never from the working
// directory. The print run is the one program the screens start; it reaches
// the backend as a PrintRun (see Backend::RunPrint).
#pragma once

#include <string>
#include <vector>

#include "platform/drawing_record.h"

// The program a name stands for. A name holding a slash is taken as the path
// it is. Any other name is looked up in the directories of PATH that are
// absolute paths (empty and relative entries, which would mean the working
// directory, are skipped); with PATH unset, in the system's default
// directories (confstr _CS_PATH). The first executable regular file of that
// name is returned, or "" when there is none.
std::string FindProgram(const std::string& name);

// Starts the program (a name found with FindProgram, or a path) with the
// arguments, each handed over unchanged with no shell between, in the
// program's own environment, and waits for it to end. Returns its exit
// status, or -1 when it could not be found or started or when it did not
// end by itself (a signal).
// With quiet set, its standard output and error go to /dev/null.
int RunProgram(const std::string& program, const std::vector<std::string>& args, bool quiet = false);

// The print run that a print batch asks for.
struct PrintRun {
  // The print utility: a path, or a name to be found with FindProgram.
  std::string utility_path;
  // The words of the batch's command after its command word GPU, unchanged
  // (for a batch of printer selection: "bitmap.pgl", "/D=" + device code and
  // the options after it).
  std::vector<std::string> batch_words;
  // The screen capture the print prints, as the program wrote it in the
  // working directory.
  std::string capture_file;
  // The record of the same screen's drawing (see drawing_record.h), from
  // which the print is drawn again at the printer's resolution. Left empty
  // (no operations, or incomplete), the print is made from the capture's
  // pixels.
  DrawingRecord drawing;
};

// The arguments the print utility is started with: "--", so that no word is
// taken for an option of the utility, then the batch words.
std::vector<std::string> PrintUtilityArguments(const PrintRun& run);

// The print run as one line for the event log: the utility and its
// arguments, each word quoted so that a POSIX shell would read it back
// unchanged.
std::string PrintRunCommandLine(const PrintRun& run);

// Starts the print utility of the run (RunProgram) and waits for it. When
// the run carries a complete drawing record, it is written to a new private
// temporary file (in TMPDIR when that is an absolute path, else /tmp, never
// in the working directory) and the utility is started with "--drawing" and
// that file's path before the arguments above; the file is removed when the
// utility has ended. The temporary name differs from run to run, so the
// command line of the event log (PrintRunCommandLine) leaves these two words
// out.
int RunPrintUtility(const PrintRun& run);
