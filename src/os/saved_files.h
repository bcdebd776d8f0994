// Names for the files the program keeps for the user (saved screens and the
// pictures of prints), so that a new one never replaces an older one.
#pragma once

#include <ctime>
#include <string>

// "PREFIX-YYYYMMDD-HHMMSS.EXTENSION" for the local time `when`, in the
// directory `dir` ("" for the working directory), for attempt 1; "-2", "-3"
// ... added before the extension for the attempts after it. A file is put
// under the first of these names that is free at that moment with
// ReplacementFile::CommitNew (os/safe_file.h), so that a new file never
// replaces an older one.
std::string TimestampedName(const std::string& dir, const std::string& prefix, const std::string& extension,
                            std::time_t when, int attempt);

// "STEM.EXTENSION" for attempt 1; "STEM-2.EXTENSION", "STEM-3.EXTENSION"
// ... for the attempts after it (the numbering TimestampedName uses).
std::string NumberedName(const std::string& stem, const std::string& extension, int attempt);

// The per-user folder of the program's files: $XDG_DATA_HOME/kirvo when
// XDG_DATA_HOME is an absolute path, else $HOME/.local/share/kirvo. Empty
// when neither is set.
std::string DataHomeFolder();

// Makes the per-user folder (DataHomeFolder) the working directory, so that
// the print batch, the captures, the pictures of prints and the saved
// screens go there: missing folders on the way are created (the last one
// readable by its owner only), the folder itself must be a directory and not
// a symbolic link, owned by the user and writable by nobody else (as ssh
// asks of its folder). False with the reason when it cannot be used.
bool EnterDataHome(std::string& error);
