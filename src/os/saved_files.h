// Names for the files the program keeps for the user (saved screens and the
// pictures of prints), so that a new one never replaces an older one.
#pragma once

#include <ctime>
#include <string>

// "PREFIX-YYYYMMDD-HHMMSS.EXTENSION" for the local time `when`, in the
// directory `dir` ("" for the working directory). When a file (or a link or
// anything else) of that name exists, "-2", "-3" ... is added before the
// extension until the name is free; after 999 tries the last name is given.
std::string UnusedTimestampedName(const std::string& dir, const std::string& prefix, const std::string& extension,
                                  std::time_t when);

// The per-user folder of the program's files: $XDG_DATA_HOME/kirvo when
// XDG_DATA_HOME is an absolute path, else $HOME/.local/share/kirvo. Empty
// when neither is set.
std::string DataHomeFolder();

// Makes the per-user folder (DataHomeFolder) the working directory, so that
// the print batch, the captures, the pictures of prints and the saved
// screens go there: missing folders on the way are created (the last one
// readable by its owner only), the folder itself must be a directory and not
// a symbolic link. False with the reason when it cannot be used.
bool EnterDataHome(std::string& error);
