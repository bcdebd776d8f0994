#include "calc/heatsink/heatsink.h"
#include "os/runtime.h"
#include "platform/graph.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

void HeatsinkMenu() {
  for (;;) {
    ClearDevice();
    DrawTripleBorder();
    SetColor(White);
    CursorX = ScaleX(0.355);
    CursorY = ScaleY(0.08);
    WriteLine(CursorX, CursorY, "**** HEATSINK MENU ****");
    for (int i = 0; i < 3; ++i) {
      WriteLine(CursorX, CursorY, "");
    }
    const char* const lines[] = {"A. COMPUTE HEATSINK SIZE",
                                 "B. COMPUTE MAX. WATTAGE, FOR KNOWN HEATSINK",
                                 "   (DEG.C./W) RATING.",
                                 "C. COMPUTE TEMPERATURE RISE, WHEN SQUARE INCH",
                                 "   SIZE, OF HEATSINK IS KNOWN.",
                                 "D. QUIT",
                                 ""};
    for (const char* line : lines) {
      CursorX = ScaleX(0.25);
      WriteLine(CursorX, CursorY, line);
    }
    CursorX = ScaleX(0.25);
    WriteText(CursorX, CursorY, "Enter your choice (A-D): ");

    // An extended key (0, then its scan code) is read whole and ignored, so
    // that a function key's scan code is never taken for a letter.
    const char key = ReadKey();
    if (key == 0) {
      ReadKey();
      continue;
    }
    switch (UpCase(key)) {
      case 'A':
        HeatsinkSizeScreen();
        break;
      case 'B':
        HeatsinkWattageScreen();
        break;
      case 'C':
        HeatsinkRiseScreen();
        break;
      case 'D':
        return;
      default:
        break;
    }
  }
}
