/*
 * Shows the printer menu, reads keys until one matches a table entry, and writes the print batch
 * line for that entry's device code. Text settings are saved before the screen is drawn and
 * restored at the end, on both the success path and the failure path.
 */
#include <string>

#include "os/safe_file.h"
#include "platform/graph.h"
#include "print/print.h"
#include "print/printers.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

bool WritePrintBatch(const std::string& device_code) {
  // The error text is discarded; a false return alone makes the caller report the failure.
  std::string error;
  // The printer choice is meant to outlast the run: it is on the disk
  // before the screen returns.
  return ReplaceFile(kPrintBatchFile, PrintBatchLine(device_code) + "\r\n", error, true);
}

void SelectPrinter() {
  SetBkColor(BackgroundColor());
  TextSettingsType saved;
  GetTextSettings(saved);
  DenseTextStyle();
  ClearDevice();

  int x = ScaleX(0.3);
  int y = ScaleY(0.01);
  WriteLine(x, y, "*** SELECT PRINTER TYPE ***");
  WriteLine(x, y, "");
  for (const PrinterEntry& printer : kPrinters) {
    WriteLine(x, y, printer.menu_line);
  }
  WriteText(x, y, "    Enter your choice (A-T): ");

  const PrinterEntry* chosen = nullptr;
  // Any key PrinterForKey does not find is ignored, and the loop waits for another.
  while (chosen == nullptr) {
    chosen = PrinterForKey(ReadMenuKey());
  }
  if (!WritePrintBatch(chosen->device_code)) {
    WriteLine(x, y, "");
    WriteText(x, y, std::string(kPrintBatchFile) + " cannot be written here. Press a key...");
    ErrorBeep();
    // A zero from ReadKey is followed by a second read, so that a key reported in two parts is
    // consumed whole.
    if (ReadKey() == 0) {
      ReadKey();
    }
  }
  // Runs whether or not the batch was written.
  RestoreTextSettings(saved);
}
