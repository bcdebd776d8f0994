#include "calc/amplifier/semiconductor_menu.h"

#include "calc/amplifier/common_base.h"
#include "calc/amplifier/common_collector.h"
#include "calc/amplifier/common_emitter.h"
#include "calc/amplifier/power_stage.h"
#include "calc/amplifier/transformer_stage.h"
#include "platform/graph.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

char AmpVariant = 'A';

// How the choosers draw a thumbnail: a thumbnail is the stage's own diagram
// routine, the one its calculator screen draws, called with the pen at the
// thumbnail's position. The chooser sets CursorX, CursorY to
// (ScaleX(fx), ScaleY(fy)) and calls Draw...Stage(CursorX, CursorY, letter),
// where the letter (a local char passed by reference) selects the fuller
// variant of the drawing. The diagram draws in what the chooser leaves in
// force: AccentColor, the normal-width solid lines that DrawFrameQuadrants
// ends with, and the body text style for its labels. Diagram routines set
// no colour, line style or text style and leave the pen where they end; the
// chooser sets the cursor afresh before the next thumbnail or text.
//
// A stage calculator is started as XxxScreen(AmpVariant) with AmpVariant set
// to the key; it runs its passes and returns when the user leaves it. The
// stage screens write their two-number result lines with PairResultLine or
// PairResultText (amp_results.h).

namespace {

// Sets the text cursor to the fractions and draws one thumbnail with the
// given variant letter.
void DrawThumbnail(void (*draw)(int&, int&, char), double x_fraction, double y_fraction, char letter) {
  CursorX = ScaleX(x_fraction);
  CursorY = ScaleY(y_fraction);
  draw(CursorX, CursorY, letter);
}

// WriteLine of text at (ScaleX(x_fraction), ScaleY(y_fraction)).
void WriteLineAt(double x_fraction, double y_fraction, const char* text) {
  CursorX = ScaleX(x_fraction);
  CursorY = ScaleY(y_fraction);
  WriteLine(CursorX, CursorY, text);
}

// WriteLine of text at ScaleX(x_fraction) on the cursor's line.
void WriteNextLine(double x_fraction, const char* text) {
  CursorX = ScaleX(x_fraction);
  WriteLine(CursorX, CursorY, text);
}

// Reads keys until one lies between first and last (upper case).
char ReadKeyBetween(char first, char last) {
  for (;;) {
    const char key = ReadMenuKey();
    if (key >= first && key <= last) {
      return key;
    }
  }
}

}  // namespace

namespace {

constexpr MenuHeadingLine kHeading[] = {{0.27, 0.03, "**** SEMICONDUCTOR MENU ****"}};

constexpr MenuEntry kEntries[] = {
    {'A', "CLASS A (I.C. < .1 AMP) NPN TRANSISTOR AMPLIFIERS", TransistorAmpChooser},
    {'B', "CLASS A (I.C  <  1 AMP) NPN TRANSISTOR AMPLIFIERS", ClassAAmpChooser},
    {'C', "QUIT", nullptr},
};

}  // namespace

const Menu kSemiconductorMenu = {
    .heading = kHeading,
    .entries_in_accent = false,
    .blank_lines = 2,
    .entry_x_fraction = 0.12,
    .key_mark = MenuKeyMark::kDot,
    .entries = kEntries,
    .spacer_at_entry_column = false,
    .prompt = nullptr,
    .keys = MenuKeys::kIgnoreOthers,
    .last_choice = nullptr,
};

void SemiconductorMenu() {
  RunMenu(kSemiconductorMenu);
}

void TransistorAmpChooser() {
  ClearDevice();
  DrawFrameQuadrants();
  SetColor(AccentColor());

  DrawThumbnail(DrawCommonEmitterStage, 0.25, 0.06, 'B');
  DrawThumbnail(DrawCommonCollectorStage, 0.75, 0.06, 'C');
  DrawThumbnail(DrawTransformerStage, 0.27, 0.6, 'D');
  DrawThumbnail(DrawCommonBaseStage, 0.52, 0.53, 'F');

  SetColor(White);
  TitleTextStyle();
  WriteLineAt(0.4, 0.02, "CE");
  WriteLineAt(0.9, 0.02, "CC");
  WriteLineAt(0.9, 0.51, "CB");
  BodyTextStyle();
  WriteLineAt(0.38, 0.52, "TRANSF");

  SetColor(AccentColor());
  DenseTextStyle();
  WriteLineAt(0.39, 0.35, "SELECT");
  WriteNextLine(0.357, "A = W/O CE");
  WriteNextLine(0.357, "B = W/ CE");
  WriteLineAt(0.845, 0.41, "SELECT C");
  WriteLineAt(0.365, 0.9, "SELECT  D");
  WriteLineAt(0.87, 0.85, "SELECT");
  WriteNextLine(0.845, "E = W/O Rin");
  WriteNextLine(0.845, "F = W/ Rin");
  WriteLineAt(0.52, 0.9, "G = Quit");

  // The calculators write in the dense text style left in force here.
  AmpVariant = ReadKeyBetween('A', 'G');
  switch (AmpVariant) {
    case 'A':
    case 'B':
      CommonEmitterScreen(AmpVariant);
      break;
    case 'C':
      CommonCollectorScreen(AmpVariant);
      break;
    case 'D':
      TransformerStageScreen(AmpVariant);
      break;
    case 'E':
    case 'F':
      CommonBaseScreen(AmpVariant);
      break;
    default:
      break;
  }
  BodyTextStyle();
}

void ClassAAmpChooser() {
  ClearDevice();
  DrawFrameQuadrants();
  SetColor(AccentColor());

  DrawThumbnail(DrawPowerStage, 0.27, 0.1, 'A');

  SetColor(White);
  BodyTextStyle();
  WriteLineAt(0.38, 0.02, "CLASS A");
  WriteNextLine(0.38, "  AMP");

  SetColor(AccentColor());
  DenseTextStyle();
  WriteLineAt(0.365, 0.44, "SELECT  A");
  WriteLineAt(0.52, 0.92, "E = Quit");

  // B, C and D leave like E, although only E is offered.
  AmpVariant = ReadKeyBetween('A', 'E');
  if (AmpVariant == 'A') {
    PowerStageScreen(AmpVariant);
  }
  BodyTextStyle();
}
