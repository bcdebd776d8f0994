// The printers the print utility knows: the letter that selects each on the
// printer-selection screen, its menu line and its device code.
#pragma once

#include <string>

struct PrinterEntry {
  char key;
  const char* menu_line;
  const char* device_code;
  // The model in plain words, for the print utility's messages.
  const char* model;
};

constexpr int kPrinterCount = 20;
extern const PrinterEntry kPrinters[kPrinterCount];

// The entry of a letter A-T (upper case), or nullptr.
const PrinterEntry* PrinterForKey(char key);
// The entry of a device code (compared without regard to case), or nullptr.
const PrinterEntry* PrinterForDeviceCode(const std::string& code);

// The one line of the print batch for a device code, without its line end.
std::string PrintBatchLine(const std::string& device_code);
