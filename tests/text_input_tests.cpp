#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "os/runtime.h"
#include "platform/graph.h"
#include "print/print.h"
#include "support/test_support.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

struct DecimalsCase {
  double value;
  int n;
  int decimals;
  const char* printed;
};

TEST(ResultDecimalsTest, DropsTrailingZerosAndNeverShowsTheNthDecimal) {
  const DecimalsCase cases[] = {
      {2.5, 3, 1, "2.5"},     {0.127, 3, 2, "0.13"},      {7.0, 3, 0, "7"},
      {123.456, 1, 0, "123"}, {0.9, 1, 0, "1"},           {0.00004, 6, 5, "0.00004"},
      {0.0000004, 6, 0, "0"}, {120.0625, 3, 2, "120.06"}, {1.23456789, 9, 8, "1.23456789"},
      {0.0, 9, 0, "0"},       {-2.5, 3, 1, "-2.5"},       {1e20, 3, 0, "100000000000000000000"},
  };
  for (const DecimalsCase& c : cases) {
    const int decimals = ResultDecimals(c.value, c.n);
    EXPECT_EQ(decimals, c.decimals) << "ResultDecimals(" << c.value << ", " << c.n << ")";
    EXPECT_EQ(Str(c.value, decimals), c.printed);
  }
}

TEST(ResultTextTest, JoinsCutsAndNeverShowsNonFiniteValues) {
  EXPECT_EQ(ResultText("V = ", 20.0, 3), "V = 20");
  EXPECT_EQ(ResultText(std::string(58, 'x'), 123.0, 3), std::string(58, 'x') + "12");
  EXPECT_EQ(ResultText("W = ", 1.0 / 0.0, 3), "W = 0");
  EXPECT_EQ(ResultText("W = ", std::nan(""), 3), "W = 0");
  EXPECT_EQ(ResultText(std::string(70, 'y'), 1.0, 3, 255).size(), 71u);
}

struct FieldCase {
  const char* keys;
  const char* answer;
};

// Found by the soak: results of some 1e60 (from answers of 80 digits) ran
// their lines past the right edge of the screen.
TEST(CursorTest, TextsPastTheRightEdgeAreCutToWhatFits) {
  StartScriptedDevice("");
  CursorY = 100;
  ResultLine("Cin (MFD) = ", 2.1e60, 3, 0.53);
  int x = 400;
  int y = 200;
  WriteText(x, y, "Freq = " + std::string(60, '2'));
  EXPECT_LE(x, GetMaxX() + 1);
  EXPECT_TRUE(TextsOutsideScreen().empty());
  const std::vector<std::string> texts = CollectedTexts();
  ASSERT_EQ(texts.size(), 2u);
  const std::string line = SplitTabs(texts[0])[3];
  EXPECT_EQ(line.rfind("Cin (MFD) = 21000000000", 0), 0u) << line;
  EXPECT_LE(ScaleX(0.53) + TextWidth(line), GetMaxX() + 1);
  EXPECT_GT(ScaleX(0.53) + TextWidth(line + "0"), GetMaxX() + 1);
  // A text that fits is written whole.
  EXPECT_EQ(FitToScreen(10, "V = 12.5"), "V = 12.5");
  EXPECT_EQ(FitToScreen(GetMaxX() + 1, "V"), "");
}

TEST(ReadNumberFieldTest, EditingGivesTheTypedAnswer) {
  const FieldCase cases[] = {
      {"12{backspace}5{enter}", "15"},
      {"{enter}", ""},
      {"{backspace}{backspace}7{enter}", "7"},
      {"1a-b 2{f1}{up}.5{escape}{enter}", "12.5"},
      {"1..2{enter}", "1..2"},
      {"123{backspace}{backspace}{backspace}{backspace}{enter}", ""},
  };
  for (const FieldCase& c : cases) {
    StartScriptedDevice(c.keys);
    int x = 100;
    int y = 50;
    std::string answer = "old";
    ReadNumberField(x, y, answer);
    EXPECT_EQ(answer, c.answer) << c.keys;
    EXPECT_EQ(x, 100 + TextWidth(c.answer)) << c.keys;
    EXPECT_EQ(y, 50);
  }
}

TEST(ReadNumberFieldTest, BackspaceErasesTheBandAndEchoesTheRestAtTheStart) {
  StartScriptedDevice("12{backspace}5{enter}");
  SetColor(14);
  int x = 100;
  int y = 50;
  std::string answer;
  ReadNumberField(x, y, answer);
  std::vector<std::string> echoed;
  for (const std::string& t : CollectedTexts()) {
    echoed.push_back(t);
  }
  // 1 and 2 echoed, then after the erase 1 again at the start, then 5.
  ASSERT_EQ(echoed.size(), 4u);
  EXPECT_EQ(echoed[0], "100\t50\t14\t1");
  EXPECT_EQ(echoed[2], "100\t50\t14\t1");
  EXPECT_EQ(SplitTabs(echoed[3])[3], "5");
  EXPECT_EQ(answer, "15");
  // Nothing of the erased 2 is left to the right of the 5.
  bool ink_after = false;
  for (int py = 50; py < 50 + TextHeight("M"); ++py) {
    for (int px = x; px < x + 20; ++px) {
      ink_after = ink_after || GetPixel(px, py) != 0;
    }
  }
  EXPECT_FALSE(ink_after);
}

TEST(ReadNumberFieldTest, TheEraseBandStopsShortOfTheMiddleInTheLeftHalf) {
  StartScriptedDevice("1{backspace}{enter}");
  const int divider = GetMaxX() / 2;
  SetColor(14);
  Line(divider, 0, divider, GetMaxY());
  Line(GetMaxX() - 2, 0, GetMaxX() - 2, GetMaxY());
  int x = 100;
  int y = 50;
  std::string answer;
  ReadNumberField(x, y, answer);
  EXPECT_EQ(GetPixel(divider, 55), 14);
  EXPECT_EQ(GetPixel(GetMaxX() - 2, 55), 14);
}

TEST(ReadNumberFieldTest, KeepsAtMostEightyOneCharacters) {
  StartScriptedDevice(std::string(90, '9') + "{enter}");
  int x = 10;
  int y = 50;
  std::string answer;
  ReadNumberField(x, y, answer);
  EXPECT_EQ(answer, std::string(81, '9'));
}

// Found by the soak: an 80-digit answer to a question in the right half ran
// its echo past the right edge of the screen.
TEST(ReadNumberFieldTest, LongAnswerEchoStopsShortOfTheRightEdge) {
  StartScriptedDevice(std::string(80, '7') + "{backspace}{backspace}{enter}");
  int x = 400;
  int y = 50;
  std::string answer;
  ReadNumberField(x, y, answer);
  EXPECT_EQ(answer, std::string(78, '7'));
  EXPECT_TRUE(TextsOutsideScreen().empty());
  EXPECT_LE(x, GetMaxX() - 4);
  for (int py = 0; py <= GetMaxY(); ++py) {
    for (int px = GetMaxX() - 3; px <= GetMaxX(); ++px) {
      ASSERT_EQ(GetPixel(px, py), 0) << px << ", " << py;
    }
  }
}

// Near the right edge a digit may not fit where a narrower point still
// would: once one character is not echoed, none after it is, so the echo
// never shows a point straight after a digit that was typed before another
// digit. The answer keeps every character.
TEST(ReadNumberFieldTest, NothingIsEchoedAfterTheFirstCharacterThatDoesNotFit) {
  struct Case {
    std::string keys;
    std::string answer;
    // Every echo drawn, in order, and what the field shows at the end.
    std::vector<std::string> echoed;
    std::string shown;
  };
  const Case cases[] = {
      {"77.{enter}", "77.", {"7"}, "7"},
      {"77.5.{enter}", "77.5.", {"7"}, "7"},
      // Backspace echoes the rest again from the start, under the same rule.
      {"77.1{backspace}{enter}", "77.", {"7", "7"}, "7"},
      // Once the digit that did not fit is erased, the point fits again.
      {"77{backspace}.{enter}", "7.", {"7", "7", "."}, "7."},
  };
  for (const Case& c : cases) {
    StartScriptedDevice(c.keys);
    const int digit_w = TextWidth("7");
    const int point_w = TextWidth(".");
    ASSERT_LT(point_w, digit_w);
    // One digit fits, a second digit does not, a point after the first would.
    const int x0 = GetMaxX() - 4 - digit_w - point_w;
    int x = x0;
    int y = 50;
    std::string answer;
    ReadNumberField(x, y, answer);
    EXPECT_EQ(answer, c.answer) << c.keys;
    EXPECT_EQ(TextStrings(), c.echoed) << c.keys;
    EXPECT_EQ(x, x0 + TextWidth(c.shown)) << c.keys;
  }
}

TEST(ReadMenuKeyTest, FiltersAndUpperCases) {
  StartScriptedDevice("r{f1}{up}-!{escape}{tab}q. {enter}{backspace}7");
  EXPECT_EQ(ReadMenuKey(), 'R');
  EXPECT_EQ(ReadMenuKey(), 'Q');
  EXPECT_EQ(ReadMenuKey(), '.');
  EXPECT_EQ(ReadMenuKey(), ' ');
  EXPECT_EQ(ReadMenuKey(), 13);
  EXPECT_EQ(ReadMenuKey(), 8);
  EXPECT_EQ(ReadMenuKey(), '7');
  EXPECT_THROW(ReadMenuKey(), KeysExhausted);
}

TEST(CursorTest, WriteTextAdvancesXAndWriteLineStartsANewLine) {
  StartScriptedDevice("");
  int x = 50;
  int y = 60;
  WriteText(x, y, "AB");
  EXPECT_EQ(x, 50 + TextWidth("AB"));
  EXPECT_EQ(y, 60);
  WriteLine(x, y, "");
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 60 + TextHeight("M"));
}

TEST(CalculatorPieceTest, AskValueReadsAConvertedAnswerOnItsOwnLine) {
  StartScriptedDevice("2.5{enter}x{enter}");
  CursorY = 100;
  std::string answer;
  EXPECT_DOUBLE_EQ(AskValue("R = ", 0.13, answer), 2.5);
  EXPECT_EQ(answer, "2.5");
  EXPECT_EQ(CursorY, 100 + TextHeight("M"));
  EXPECT_EQ(CollectedTexts()[0], std::to_string(ScaleX(0.13)) + "\t100\t15\tR = ");
  EXPECT_DOUBLE_EQ(AskValue("I = ", 0.13), 0.0);
}

// The question variants differ only in the colours of the question and the
// echo and in where the cursor is left; each must still read the answer.
TEST(CalculatorPieceTest, AskValueVariantsColourTheEchoAndPlaceTheCursorAsNamed) {
  struct Case {
    const char* name;
    double (*ask)(const std::string&, double);
    int question_color;
    int echo_color;
    int color_after;
    bool next_line;
  };
  const Case cases[] = {
      {"AskValueWhiteEcho", AskValueWhiteEcho, Yellow, White, Yellow, true},
      {"AskValueStayOnLine", AskValueStayOnLine, Green, Green, Green, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartScriptedDevice("4.7{enter}");
    SetColor(Green);
    CursorY = 100;
    EXPECT_DOUBLE_EQ(c.ask("C = ", 0.13), 4.7);
    // The question, one text per echoed character, and the empty text of the
    // move to the next line.
    const std::vector<std::string> texts = CollectedTexts();
    ASSERT_EQ(texts.size(), c.next_line ? 5U : 4U);
    const int question_x = ScaleX(0.13);
    EXPECT_EQ(texts[0], std::to_string(question_x) + "\t100\t" + std::to_string(c.question_color) + "\tC = ");
    const int echo_x = question_x + TextWidth("C = ");
    EXPECT_EQ(texts[1], std::to_string(echo_x) + "\t100\t" + std::to_string(c.echo_color) + "\t4");
    EXPECT_EQ(GetColor(), c.color_after);
    if (c.next_line) {
      EXPECT_EQ(CursorY, 100 + TextHeight("M"));
      EXPECT_EQ(CursorX, 10);
    } else {
      EXPECT_EQ(CursorY, 100);
      EXPECT_EQ(CursorX, echo_x + TextWidth("4") + TextWidth(".") + TextWidth("7"));
    }
  }
}

TEST(CalculatorPieceTest, ErrorBeepIsFiveHundredHertzForThreeHundredMs) {
  StartScriptedDevice("");
  ErrorBeep();
  EXPECT_EQ(CollectedLog().back(), "beep\t500\t300");
}

TEST(CalculatorPieceTest, PromptsWaitForTheirKeysOnly) {
  StartScriptedDevice("xP1{enter} ");
  EXPECT_EQ(QuitOrRepeatPrompt(0.52, 0.9), ' ');
  EXPECT_EQ(CollectedTexts().back(), std::to_string(ScaleX(0.52)) + "\t" + std::to_string(ScaleY(0.9)) +
                                         "\t15\tPress \"Q\" to quit or space bar...");
  StartScriptedDevice("x1q");
  EXPECT_EQ(PrintOrRepeatPrompt(), 'Q');
  EXPECT_EQ(CollectedTexts().back(), "351\t445\t15\tP = PRINT  SPACE = continue  Q = quit");
}
