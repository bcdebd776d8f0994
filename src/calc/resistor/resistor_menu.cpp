#include "calc/resistor/resistor_menu.h"

#include "calc/resistor/color_code_from_resistance.h"
#include "calc/resistor/parallel_resistance.h"
#include "calc/resistor/resistance_from_color.h"
#include "calc/resistor/standard_value_chart.h"
#include "os/runtime.h"
#include "platform/graph.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

namespace {

// Draws the menu in the text style in force.
void DrawResistorMenu() {
  ClearDevice();
  DrawTripleBorder();
  SetColor(White);
  CursorX = ScaleX(0.382);
  CursorY = ScaleY(0.08);
  WriteLine(CursorX, CursorY, "**** RESISTORS ****");
  WriteLine(CursorX, CursorY, "");
  WriteLine(CursorX, CursorY, "");
  WriteLine(CursorX, CursorY, "");
  const char* const entries[] = {"1. PARALLEL RESISTANCE", "2. RESISTANCE FOR KNOWN COLOR CODE",
                                 "3. COLOR CODE FOR KNOWN RESISTANCE", "4. RESISTANCE CHART", "5. QUIT"};
  for (const char* entry : entries) {
    CursorX = ScaleX(0.29);
    WriteLine(CursorX, CursorY, entry);
  }
  WriteLine(CursorX, CursorY, "");
  CursorX = ScaleX(0.29);
  WriteText(CursorX, CursorY, "Enter your choice (1-5): ");
}

}  // namespace

void ResistorMenu() {
  for (;;) {
    DrawResistorMenu();
    const char key = UpCase(ReadKey());
    switch (key) {
      case '1':
        ParallelResistanceScreen();
        break;
      case '2':
        ResistanceFromColorScreen();
        break;
      case '3':
        ColorCodeFromResistanceScreen();
        break;
      case '4':
        StandardValueChart();
        break;
      case '5':
        return;
      default:
        break;
    }
  }
}
