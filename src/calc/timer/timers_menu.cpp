#include "calc/timer/timers_menu.h"

#include <string>

#include "calc/timer/astable_555.h"
#include "calc/timer/monostable_555.h"
#include "calc/timer/put_oscillator.h"
#include "calc/timer/ujt_oscillator.h"
#include "platform/graph.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

char TimerMenuKey = ' ';

namespace {

void ShowTimersMenu() {
  SetBkColor(BackgroundColor());
  ClearDevice();
  DrawTripleBorder();

  SetColor(White);
  CursorX = ScaleX(0.38);
  CursorY = ScaleY(0.05);
  WriteLine(CursorX, CursorY, "*** TIMERS *** ");
  SetColor(AccentColor());
  WriteLine(CursorX, CursorY, "");
  WriteLine(CursorX, CursorY, "");
  const char* const lines[] = {
      "1. LM 555 ASTABLE OPERATION",
      "2. LM 555 MONOSTABLE OPERATION",
      "3. (UJT) RELAXATION OSCILLATOR",
      "4. (UJT) TIMER",
      "5. (PUT) OSCILLATOR",
      "6. QUIT",
      "",
  };
  for (const char* line : lines) {
    CursorX = ScaleX(0.16);
    WriteLine(CursorX, CursorY, line);
  }
  CursorX = ScaleX(0.16);
  WriteText(CursorX, CursorY, "Enter your choice (1-6): ");

  for (;;) {
    const char key = ReadMenuKey();
    if (key >= '1' && key <= '6') {
      TimerMenuKey = key;
      return;
    }
  }
}

}  // namespace

void TimersMenu() {
  // The formula text of the 555 screens, shared by both.
  std::string formula_text;
  for (;;) {
    ShowTimersMenu();
    switch (TimerMenuKey) {
      case '1':
        Astable555Screen(formula_text);
        break;
      case '2':
        Monostable555Screen(formula_text);
        break;
      case '3':
        UjtMode = 0;
        UjtScreen();
        break;
      case '4':
        UjtMode = 1;
        UjtScreen();
        break;
      case '5':
        PutScreen();
        break;
      default:
        return;
    }
  }
}
