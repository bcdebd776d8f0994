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

// Saves the screen as shown to a new PNG "kirvo-screen-....png" in the
// working directory (see UnusedTimestampedName); returns its name, or "" when
// it could not be written (error then says why).
std::string SaveScreenPng(std::string& error);
