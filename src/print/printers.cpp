/*
 * Holds the table of the twenty printers and looks an entry up either by its menu letter or by its
 * device code, with the code compared regardless of case. It also writes the single command line
 * of the print batch for a chosen code.
 */
#include "print/printers.h"

#include "os/runtime.h"

// The order of the entries is the menu order, and each letter appears once, so a lookup by letter
// finds at most one match.
const PrinterEntry kPrinters[kPrinterCount] = {
    {'A', " (A)       EPSON        FX/MX", "EPFX", "Epson FX/MX"},
    {'B', " (B)                    FX/MX WIDE CARRIAGE", "EPFXWC", "Epson FX/MX wide carriage"},
    {'C', " (C)                    FX-850", "EPFX850", "Epson FX-850"},
    {'D', " (D)                    LQ", "EPLQ", "Epson LQ"},
    {'E', " (E)                    LQ WIDE CARRIAGE", "EPLQWC", "Epson LQ wide carriage"},
    {'F', " (F)                    LQ LOW RES.", "EPLQLO", "Epson LQ low resolution"},
    {'G', " (G)                    LQ LOW RES. WIDE CARRIAGE", "EPLQLOWC", "Epson LQ low resolution wide carriage"},
    {'H', " (H)     POSTSCRIPT     GENERIC-BITMAP", "EPS", "PostScript generic bitmap"},
    {'I', " (I)      CITIZEN       MSP-10", "CITMSP10", "Citizen MSP-10"},
    {'J', " (J)                    MSP-15 WIDECARRIAGE", "CITMSP15", "Citizen MSP-15 wide carriage"},
    {'K', " (K)                    GSX 140", "CITGSX140", "Citizen GSX 140"},
    {'L', " (L)   HEWLETT-PACKARD  LASERJET PLUS, LASERJET II, IID", "HPLJET", "HP LaserJet Plus, II, IID"},
    {'M', " (M)                    LASERJET IIP", "HPLJET2P", "HP LaserJet IIP"},
    {'N', " (N)                    LASERJET III, IIID", "HPLJET3", "HP LaserJet III, IIID"},
    {'O', " (O)                    LASERJET IIIP", "HPLJET3P", "HP LaserJet IIIP"},
    {'P', " (P)                    DESKJET,DESKJET PLUS,DESKJET 500", "HPDJET", "HP DeskJet, DeskJet Plus, 500"},
    {'Q', " (Q)                    DESKJET 500C", "HPDJETC", "HP DeskJet 500C"},
    {'R', " (R)                    PAINTJET, PAINTJET/XL", "HPPJET", "HP PaintJet, PaintJet/XL"},
    {'S', " (S)                    PAINTJET/XL", "HPPJETXL", "HP PaintJet/XL"},
    {'T', " (T)                    THINKJET", "HPTJET", "HP ThinkJet"},
};

// The comparison is exact, so a lower-case "a" returns nullptr.
const PrinterEntry* PrinterForKey(char key) {
  for (const PrinterEntry& entry : kPrinters) {
    if (entry.key == key) {
      return &entry;
    }
  }
  return nullptr;
}

const PrinterEntry* PrinterForDeviceCode(const std::string& code) {
  for (const PrinterEntry& entry : kPrinters) {
    const std::string known = entry.device_code;
    // The lengths are compared first so that the indexing below stays in range.
    if (known.size() != code.size()) {
      continue;
    }
    bool same = true;
    for (std::size_t i = 0; i < code.size(); ++i) {
      // Only the given code is upper-cased, so "epfx" matches "EPFX". Once a character differs,
      // same stays false.
      same = same && UpCase(code[i]) == known[i];
    }
    if (same) {
      return &entry;
    }
  }
  return nullptr;
}

std::string PrintBatchLine(const std::string& device_code) {
  // For "EPLQ" this gives "GPU bitmap.pgl /D=EPLQ /O=L /Z=F /E=OFF /F=OFF /I=ON": landscape, fit
  // to page and paper colours. The code is inserted without being checked.
  return "GPU bitmap.pgl /D=" + device_code + " /O=L /Z=F /E=OFF " + "/F=OFF /I=ON";
}
