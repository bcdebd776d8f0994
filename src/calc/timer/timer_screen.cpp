#include "calc/timer/timer_screen.h"

#include "platform/graph.h"
#include "platform/runtime.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

double AskValueStayOnLine(const std::string& question, double x_fraction) {
  std::string answer_text;
  CursorX = ScaleX(x_fraction);
  WriteText(CursorX, CursorY, question);
  ReadNumberField(CursorX, CursorY, answer_text);
  return Val(answer_text);
}

void ShowTimingResistorWarning() {
  ErrorBeep();
  SetColor(DisplayMode == '2' ? Brown : White);
  OutTextXY(ScaleX(0.53), ScaleY(0.505), "BAD DATA OR RA > 6M");
}

char FinishTimerScreen() {
  DenseTextStyle();
  const char key = PrintOrRepeatPrompt();
  BodyTextStyle();
  return key;
}
