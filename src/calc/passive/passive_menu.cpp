#include "calc/passive/passive_menu.h"

#include "calc/passive/ac_circuit.h"
#include "calc/passive/dc_ohms_law.h"
#include "calc/passive/filter_capacitance.h"
#include "calc/passive/rc_time.h"
#include "calc/passive/transformer.h"
#include "calc/resistor/resistor_menu.h"
#include "os/runtime.h"
#include "platform/graph.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

char PassiveMenuKey = ' ';

namespace {

// Draws the menu in the text style in force and waits for a key from 1 to 7.
void ShowPassiveComponentsMenu() {
  SetBkColor(BackgroundColor());
  ClearDevice();
  DrawTripleBorder();

  SetColor(White);
  CursorX = ScaleX(0.19);
  CursorY = ScaleY(0.04);
  WriteLine(CursorX, CursorY, "*** RESISTORS, CAPACITORS, INDUCTORS ***");
  SetColor(AccentColor());
  WriteLine(CursorX, CursorY, "");
  WriteLine(CursorX, CursorY, "");
  const char* const entries[] = {"1. OHM'S LAW FOR DC CIRCUITS",
                                 "2. OHM'S LAW FOR AC CIRCUITS",
                                 "3. RESISTORS",
                                 "4. T = RC VALUES",
                                 "5. CAPACITANCE FOR POWER SUPPLY FILTERING",
                                 "6. TRANSFORMERS",
                                 "7. QUIT"};
  for (const char* entry : entries) {
    CursorX = ScaleX(0.13);
    WriteLine(CursorX, CursorY, entry);
  }
  WriteLine(CursorX, CursorY, "");
  CursorX = ScaleX(0.13);
  WriteText(CursorX, CursorY, "Enter your choice (1-7): ");

  for (;;) {
    const char key = ReadMenuKey();
    if (key >= '1' && key <= '7') {
      PassiveMenuKey = key;
      return;
    }
  }
}

}  // namespace

void PassiveComponentsMenu() {
  std::string formula_text1;
  std::string formula_text2;
  do {
    ShowPassiveComponentsMenu();
    switch (PassiveMenuKey) {
      case '1':
        DcOhmsLawScreen(formula_text1, formula_text2);
        break;
      case '2':
        AcCircuitScreen();
        break;
      case '3':
        ResistorMenu();
        break;
      case '4':
        RcTimeScreen(formula_text1);
        break;
      case '5':
        FilterCapacitanceScreen(formula_text1);
        break;
      case '6':
        TransformerScreen();
        break;
      default:
        break;
    }
  } while (PassiveMenuKey != '7');
}
