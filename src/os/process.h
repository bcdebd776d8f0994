// Starting other programs: never through a shell and never from the working
// directory.
#pragma once

#include <string>
#include <vector>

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
