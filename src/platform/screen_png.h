// The screen as it is shown, as a PNG file: indexed colour with the
// 16-entry palette in force (entry 0 is the background colour).
#pragma once

#include <string>

// The file replaces whatever regular file or symbolic link had its name, in
// one rename (see ReplacementFile in os/safe_file.h); a link is never written
// through. Returns false, with a one-line reason, when the file cannot be
// written; the old file of that name then stays.
bool WriteScreenPng(const std::string& path, std::string& error);

// Saves the screen as shown to a new PNG "kirvo-screen-....png" in the
// working directory (see TimestampedName in os/saved_files.h), never replacing a file; returns
// its name, or "" when it could not be written (error then says why).
std::string SaveScreenPng(std::string& error);
