// Starting other programs: never through a shell and never from the working
// directory.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The word in single quotes, each quote inside written as '\'', so that a
// POSIX shell reads it back unchanged.
std::string ShellQuote(const std::string& word);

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

// How a program is started and waited for (see RunProgramWith).
struct ProgramRun {
  std::vector<std::string> args;
  // Its standard output and error go to /dev/null.
  bool quiet = false;
  // Descriptors handed to the program: the first of each pair is this
  // program's descriptor, the second the number the program finds it under
  // (3 or more).
  std::vector<std::pair<int, int>> descriptors;
  // The longest wait for the program to end, in milliseconds; 0 waits as
  // long as it takes. When the time is up the program is stopped (TERM, and
  // KILL when it has not ended a second later).
  int timeout_ms = 0;
};

// RunProgram with the settings of how. timed_out, when given, tells whether
// the program was stopped because its time was up (the result is then -1).
int RunProgramWith(const std::string& program, const ProgramRun& how, bool* timed_out = nullptr);

// A file that lives in memory only, holding the bytes, for handing to a
// program as a descriptor: it has no name in any folder, so nothing else can
// open, replace or change it, and it is gone when the last descriptor to it
// is closed. It is sealed against writing, and positioned at its start.
// Returns the descriptor (close-on-exec; close it with close()), or -1 with
// a one-line reason.
int MakeMemoryFile(std::string_view bytes, std::string& error);
