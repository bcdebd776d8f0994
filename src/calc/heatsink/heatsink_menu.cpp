#include "calc/heatsink/heatsink.h"
#include "platform/graph.h"
#include "platform/runtime.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

const char* const kHeatsinkTypicalValues[5] = {
    "Typical TmaxJ = 80 Deg. C                 Typical Zjc: TO-3 = 1.5 Deg. C/W",
    "Typical Zcs: TO-220 case = 1 Deg. C/W                  TO-5 = 35 Deg. C/W",
    "             TO-3 case = .12 Deg. C/W                  TO-36 = .5 Deg. C/W",
    "                                                      TO-220 = 2.7 Deg. C/W",
    "(Vertical heatsink in ambient air.)",
};

void WriteHeatsinkTypicalValues() {
  for (const char* line : kHeatsinkTypicalValues) {
    CursorX = ScaleX(0.04);
    WriteLine(CursorX, CursorY, line);
  }
  WriteLine(CursorX, CursorY, "");
}

void DrawHeatsink(int& x, int& y) {
  MoveTo(x, y);
  LineTo(x + ScaleX(0.25), y);
  LineTo(x + ScaleX(0.25), y + ScaleY(0.25));
  LineTo(x, y + ScaleY(0.25));
  LineTo(x, y);
  SetLineStyle(SolidLn, 0, ThickWidth);
  const double left_fins[4] = {0.02, 0.04, 0.06, 0.08};
  for (const double f : left_fins) {
    MoveTo(x + ScaleX(f), y);
    LineTo(x + ScaleX(f), y + ScaleY(0.25));
  }
  const double right_fins[4] = {0.23, 0.21, 0.19, 0.17};
  for (const double f : right_fins) {
    MoveTo(x + ScaleX(f), y);
    LineTo(x + ScaleX(f), y + ScaleY(0.25));
  }
  SetLineStyle(SolidLn, 0, NormWidth);
  Circle(x + ScaleX(0.126), y + ScaleY(0.065), ScaleX(0.006));
  Circle(x + ScaleX(0.126), y + ScaleY(0.17), ScaleX(0.006));
  Circle(x + ScaleX(0.11), y + ScaleY(0.13), ScaleX(0.004));
  Circle(x + ScaleX(0.142), y + ScaleY(0.13), ScaleX(0.004));
}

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
