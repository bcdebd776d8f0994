// Writes the screen as it is shown to a PNG file: indexed colour with the
// 16-entry palette in force (entry 0 is the background colour).
#pragma once

#include <string>

// Returns false when the file cannot be written.
bool WriteScreenPng(const std::string& path);
