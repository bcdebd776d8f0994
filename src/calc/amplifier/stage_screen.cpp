/*
 * Runs the shared loop of every amplifier stage screen: the print title is set once, then each
 * pass redraws from a cleared screen, and the caller's ask_and_show supplies the questions and the
 * results.
 */
#include "calc/amplifier/stage_screen.h"

#include "platform/graph.h"
#include "print/print.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

void RunStageScreen(const StageScreenLayout& layout, char amp_variant, const std::function<void()>& ask_and_show) {
  SetPrintedScreenName(layout.name);
  for (;;) {
    ClearDevice();
    DrawFrameTwoLeftOneRight();
    CursorX = ScaleX(layout.stage_x_fraction);
    CursorY = ScaleY(layout.stage_y_fraction);
    layout.draw_stage(CursorX, CursorY, amp_variant);

    SetColor(White);
    // Reset here because draw_stage takes the cursor by reference and may move it.
    CursorX = ScaleX(0.12);
    CursorY = ScaleY(0.02);
    WriteLine(CursorX, CursorY, "ANSWER ALL QUESTIONS");
    SetColor(AccentColor());
    for (int i = 0; i < layout.blank_lines; ++i) {
      WriteLine(CursorX, CursorY, "");
    }

    ask_and_show();

    SetColor(AccentColor());
    if (PrintOrRepeatPrompt() != ' ') {
      return;
    }
  }
}
