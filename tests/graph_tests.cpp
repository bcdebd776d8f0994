#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "support/test_support.h"

namespace {

// The set pixels of a small window as rows of '#' and '.'.
std::string Picture(int x1, int y1, int x2, int y2) {
  std::string rows;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      rows.push_back(GetPixel(x, y) != 0 ? '#' : '.');
    }
    rows.push_back('\n');
  }
  return rows;
}

int CountSet() {
  int count = 0;
  for (int y = 0; y <= GetMaxY(); ++y) {
    for (int x = 0; x <= GetMaxX(); ++x) {
      count += GetPixel(x, y) != 0 ? 1 : 0;
    }
  }
  return count;
}

class GraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartScriptedDevice("", 64, 64, 15);
    SetColor(15);
  }
};

}  // namespace

// Bresenham's line: one pixel per column, the rows split evenly around the
// ideal line, both ends set.
TEST_F(GraphTest, ThinLineSetsBothEnds) {
  Line(2, 2, 8, 4);
  EXPECT_EQ(Picture(1, 1, 9, 5),
            ".........\n"
            ".##......\n"
            "...###...\n"
            "......##.\n"
            ".........\n");
}

TEST_F(GraphTest, ThickLinesAddNeighboursAcrossTheLine) {
  SetLineStyle(SolidLn, 0, ThickWidth);
  Line(2, 5, 6, 5);
  Line(20, 2, 20, 5);
  EXPECT_EQ(Picture(1, 3, 7, 7),
            ".......\n"
            ".#####.\n"
            ".#####.\n"
            ".#####.\n"
            ".......\n");
  EXPECT_EQ(Picture(18, 1, 22, 6),
            ".....\n"
            ".###.\n"
            ".###.\n"
            ".###.\n"
            ".###.\n"
            ".....\n");
}

TEST_F(GraphTest, CurrentPositionRules) {
  MoveTo(5, 6);
  LineTo(10, 6);
  EXPECT_EQ(GetX(), 10);
  EXPECT_EQ(GetY(), 6);
  Line(0, 0, 3, 3);
  Rectangle(1, 1, 4, 4);
  Circle(30, 30, 5);
  Ellipse(30, 30, 0, 90, 5, 5);
  EXPECT_EQ(GetX(), 10);
  EXPECT_EQ(GetY(), 6);
  ClearDevice();
  EXPECT_EQ(GetX(), 0);
  EXPECT_EQ(GetY(), 0);
  EXPECT_EQ(CountSet(), 0);
}

TEST_F(GraphTest, ArcsRunCounterClockwiseFromThreeOclockAndEndExactly) {
  Ellipse(30, 30, 0, 90, 10, 6);
  EXPECT_NE(GetPixel(40, 30), 0);
  EXPECT_NE(GetPixel(30, 24), 0);
  // The upper right quarter only: nothing below the centre or left of it.
  for (int y = 31; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      EXPECT_EQ(GetPixel(x, y), 0) << x << "," << y;
    }
  }
  for (int x = 0; x < 30; ++x) {
    EXPECT_EQ(GetPixel(x, 27), 0) << x;
  }
}

TEST_F(GraphTest, ArcsThroughZeroDegreesWrapAround) {
  Ellipse(30, 30, 270, 90, 8, 8);
  EXPECT_NE(GetPixel(30, 38), 0);
  EXPECT_NE(GetPixel(38, 30), 0);
  EXPECT_NE(GetPixel(30, 22), 0);
  EXPECT_EQ(GetPixel(22, 30), 0);
}

TEST_F(GraphTest, CircleOfRadiusOneCoversItsCentre) {
  Circle(30, 30, 1);
  EXPECT_EQ(Picture(28, 28, 32, 32),
            ".....\n"
            ".###.\n"
            ".###.\n"
            ".###.\n"
            ".....\n");
}

TEST_F(GraphTest, CircleHasItsRadius) {
  Circle(30, 30, 3);
  EXPECT_EQ(Picture(26, 26, 34, 34),
            ".........\n"
            "...###...\n"
            "..#...#..\n"
            ".#.....#.\n"
            ".#.....#.\n"
            ".#.....#.\n"
            "..#...#..\n"
            "...###...\n"
            ".........\n");
}

TEST_F(GraphTest, ViewPortClipsAndShiftsCoordinates) {
  SetViewPort(10, 10, 19, 19, true);
  Line(-5, 2, 30, 2);
  EXPECT_EQ(GetPixel(0, 2), 15);
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  EXPECT_EQ(GetPixel(9, 12), 0);
  EXPECT_EQ(GetPixel(10, 12), 15);
  EXPECT_EQ(GetPixel(19, 12), 15);
  EXPECT_EQ(GetPixel(20, 12), 0);
}

TEST_F(GraphTest, ClearViewPortClearsOnlyItsRectangle) {
  Line(0, 5, 63, 5);
  SetViewPort(10, 0, 20, 10, true);
  ClearViewPort();
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  EXPECT_EQ(GetPixel(9, 5), 15);
  EXPECT_EQ(GetPixel(10, 5), 0);
  EXPECT_EQ(GetPixel(20, 5), 0);
  EXPECT_EQ(GetPixel(21, 5), 15);
}

TEST_F(GraphTest, BackgroundIsColourZeroShownInTheBackgroundColour) {
  SetBkColor(1);
  EXPECT_EQ(GetPixel(3, 3), 0);
  const PaletteEntry shown = DisplayedColor(0);
  EXPECT_EQ(shown.b, 0xAA);
  EXPECT_EQ(shown.r, 0);
  SetColor(14);
  PutPixel(3, 3, 14);
  EXPECT_EQ(GetPixel(3, 3), 14);
  EXPECT_EQ(DisplayedColor(14).r, 0xFF);
}

TEST(MonochromeDeviceTest, EveryColourButZeroIsStoredAsOne) {
  StartScriptedDevice("", 64, 64, 1);
  EXPECT_EQ(GetMaxColor(), 1);
  SetColor(14);
  Line(0, 0, 5, 0);
  EXPECT_EQ(GetPixel(2, 0), 1);
  EXPECT_EQ(DisplayedColor(1).g, 0xFF);
}

struct TextSizeCase {
  int width;
  int height;
  int div_x;
  int div_y;
};

// Every printable character, descenders and brackets included, stays inside
// the band of TextHeight rows starting at y, and the drawn strokes end within
// TextWidth of x.
TEST(TextTest, TextStaysInsideItsBoxAtEveryStyleAndSize) {
  std::string all;
  for (int c = 32; c < 127; ++c) {
    all.push_back(static_cast<char>(c));
  }
  all += "\xFB\xFD";
  const TextSizeCase cases[] = {{640, 480, 43, 20}, {640, 480, 47, 21}, {640, 480, 15, 10},
                                {640, 350, 43, 20}, {640, 200, 43, 20}, {640, 200, 47, 21}};
  for (const TextSizeCase& c : cases) {
    StartScriptedDevice("", 2000, c.height, 15);
    SetUserCharSize((c.width - 1) / 10, c.div_x, (c.height - 1) / 10, c.div_y);
    SetTextStyle(SmallFont, HorizDir, UserCharSize);
    SetColor(15);
    const int y0 = 40;
    OutTextXY(5, y0, all);
    const int band = TextHeight("M");
    const int width = TextWidth(all);
    int top = -1;
    int bottom = -1;
    int right = -1;
    for (int y = 0; y <= GetMaxY(); ++y) {
      for (int x = 0; x <= GetMaxX(); ++x) {
        if (GetPixel(x, y) != 0) {
          top = top < 0 ? y : top;
          bottom = y;
          right = std::max(right, x);
        }
      }
    }
    SCOPED_TRACE(std::to_string(c.height) + " " + std::to_string(c.div_x) + "/" + std::to_string(c.div_y));
    EXPECT_GE(top, y0);
    EXPECT_LE(bottom, y0 + band - 1);
    EXPECT_LE(right, 5 + width);
    EXPECT_GE(right, 5 + width - band);
  }
}

TEST(TextTest, HeightIsEightUnitsScaledAndWidthGrowsWithText) {
  StartScriptedDevice("", 640, 480, 15);
  SetUserCharSize(1, 1, 1, 1);
  EXPECT_EQ(TextHeight("M"), 8);
  SetUserCharSize(63, 43, 47, 20);
  EXPECT_EQ(TextHeight("M"), 19);
  EXPECT_EQ(TextHeight(""), 19);
  EXPECT_EQ(TextWidth(""), 0);
  EXPECT_GT(TextWidth("MM"), TextWidth("M"));
  EXPECT_GT(TextWidth("\xFB"), 0);
  EXPECT_GT(TextWidth("\xFD"), 0);
}

TEST(TextTest, SavedSettingsComeBackWhole) {
  StartScriptedDevice("", 640, 480, 15);
  SetUserCharSize(63, 47, 47, 21);
  SetTextJustify(LeftText, TopText);
  TextSettingsType saved;
  GetTextSettings(saved);
  const int height = TextHeight("M");
  SetUserCharSize(63, 15, 47, 10);
  SetTextJustify(CenterText, CenterText);
  RestoreTextSettings(saved);
  TextSettingsType now;
  GetTextSettings(now);
  EXPECT_EQ(TextHeight("M"), height);
  EXPECT_EQ(now.horiz, LeftText);
  EXPECT_EQ(now.vert, TopText);
}

TEST(TextTest, LogRecordsAbsolutePositionColourAndUtf8) {
  StartScriptedDevice("", 640, 480, 15);
  SetColor(14);
  SetViewPort(100, 50, 300, 200, true);
  OutTextXY(10, 5, "V = \xFB(R\xFD)");
  ASSERT_FALSE(CollectedTexts().empty());
  EXPECT_EQ(CollectedTexts().back(), "110\t55\t14\tV = \u221A(R\u00B2)");
}

TEST(SoundTest, BeepIsLoggedWithItsDuration) {
  StartScriptedDevice("", 64, 64, 15);
  Sound(500);
  Delay(300);
  NoSound();
  ASSERT_EQ(CollectedLog().size(), 1u);
  EXPECT_EQ(CollectedLog()[0], "beep\t500\t300");
}

TEST(KeyTest, ExtendedKeysArriveAsZeroThenScanCode) {
  StartScriptedDevice("a{f1}{up}");
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 59);
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 72);
  EXPECT_THROW(ReadKey(), KeysExhausted);
  EXPECT_EQ(CollectedLog().back(), "end-of-keys");
}

// The transcript the window copies with Ctrl+C and the page reads out: what
// is on the screen now, in drawing order, without what a clear has wiped.
TEST_F(GraphTest, TranscriptFollowsDrawingAndClearing) {
  StartScriptedDevice("", 640, 480, 15);
  SetUserCharSize(1, 1, 1, 1);
  OutTextXY(10, 10, "TOP");
  OutTextXY(10, 400, "BOTTOM LEFT");
  OutTextXY(400, 400, "BOTTOM RIGHT");
  OutTextXY(10, 200, "");
  OutTextXY(10, 100, "MIDDLE");
  EXPECT_EQ(ScreenTranscript(), "TOP\nBOTTOM LEFT\nBOTTOM RIGHT\nMIDDLE\n");

  // Clearing a band forgets only the texts that reach into it, also those
  // only partly inside; a text drawn in a viewport counts at its absolute
  // place.
  SetViewPort(300, 395, 639, 479, true);
  ClearViewPort();
  OutTextXY(0, 50, "IN BAND");
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  EXPECT_EQ(ScreenTranscript(), "TOP\nBOTTOM LEFT\nMIDDLE\nIN BAND\n");
  SetViewPort(0, 0, 5, 5, true);
  ClearViewPort();
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  EXPECT_EQ(ScreenTranscript(), "TOP\nBOTTOM LEFT\nMIDDLE\nIN BAND\n");

  ClearDevice();
  EXPECT_EQ(ScreenTranscript(), "");
  OutTextXY(10, 10, "AFTER");
  EXPECT_EQ(ScreenTranscript(), "AFTER\n");
}

// A text that starts where an earlier one on its row ends continues that
// line, as an answer's characters continue their question; a text with a
// gap before it, or on another row, starts a line of its own.
TEST_F(GraphTest, TranscriptJoinsWhatContinuesALine) {
  StartScriptedDevice("", 640, 480, 15);
  SetUserCharSize(1, 1, 1, 1);
  int x = 20;
  const int y = 40;
  for (const std::string piece : {"Enter R = ", "1", "0"}) {
    OutTextXY(x, y, piece);
    x += TextWidth(piece);
  }
  OutTextXY(20, 60, "RESULT");
  // Another row, ending where the question started, and a text on the
  // question's row after a gap.
  OutTextXY(20 - TextWidth("LEFT"), y + 1, "LEFT");
  OutTextXY(x + 5, y, "APART");
  // Drawn again at the same place: once. Spaces at the ends are dropped,
  // code-page characters come out in UTF-8.
  OutTextXY(20, 60, "RESULT");
  OutTextXY(20, 80, "  W = R * I\xFD  ");
  EXPECT_EQ(ScreenTranscript(), "Enter R = 10\nRESULT\nLEFT\nAPART\nW = R * I\u00b2\n");
}

// A field redrawn many times without the screen being cleared (an answer
// typed and corrected) leaves only its last text among the screen's texts,
// between the texts drawn before and after it.
TEST_F(GraphTest, TranscriptStaysRightThroughManyRedrawsOfAField) {
  StartScriptedDevice("", 640, 480, 15);
  SetUserCharSize(1, 1, 1, 1);
  OutTextXY(10, 10, "QUESTION");
  std::string last;
  for (int i = 0; i < 3000; ++i) {
    SetViewPort(100, 100, 300, 110, true);
    ClearViewPort();
    last = "ANSWER " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 7), '0');
    OutTextXY(0, 0, last);
    SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  }
  OutTextXY(10, 300, "RESULT");
  EXPECT_EQ(ScreenTranscript(), "QUESTION\n" + last + "\nRESULT\n");
}

// The benchmarks measure screens with the record off: the pixels are the
// same, and neither the record nor the texts are kept until it is on again.
TEST(GraphRecordTest, TheRecordSwitchedOffKeepsNothingAndDrawsTheSamePixels) {
  std::vector<std::uint8_t> kept_pixels;
  for (const bool kept : {true, false, true}) {
    StartScriptedDevice("", 640, 480, 15);
    SetDrawingRecordKept(kept);
    ClearDevice();
    SetColor(Yellow);
    Line(3, 4, 300, 200);
    Circle(100, 100, 20);
    OutTextXY(50, 60, "R1 = 4700 OHMS");
    PutPixel(5, 5, Red);
    if (kept) {
      EXPECT_TRUE(ScreenDrawing().complete);
      EXPECT_EQ(ScreenDrawing().ops.size(), 4u);
      EXPECT_EQ(ScreenTranscript(), "R1 = 4700 OHMS\n");
      kept_pixels = FramebufferPixels();
    } else {
      EXPECT_FALSE(ScreenDrawing().complete);
      EXPECT_TRUE(ScreenDrawing().ops.empty());
      EXPECT_EQ(ScreenTranscript(), "");
      EXPECT_TRUE(FramebufferPixels() == kept_pixels);
    }
  }
}
