// The record of the screen's drawing and the picture drawn again from it at
// the paper's resolution: every screen of the catalogue drawn again at four
// times its size keeps its layout and colours, a text kept once is drawn
// again as the strokes of its glyphs, the record survives being written and
// read, a damaged record is refused, and the print run hands the record to
// the print utility in a private file that is gone afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "formats/drawing_record.h"
#include "formats/stroke_font.h"
#include "os/process.h"
#include "platform/graph.h"
#include "print/print_output.h"
#include "schematic/symbols.h"
#include "support/screen_catalogue.h"
#include "support/test_support.h"

namespace {

std::uint8_t At(const std::vector<std::uint8_t>& pixels, int width, int x, int y) {
  return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

// Compares a picture drawn again at scale_x x scale_y picture pixels a
// screen pixel with the screen's pixels, both ways, allowing one screen pixel
// of difference in position (the screen rounds each stroke point to a whole
// pixel, the picture does not):
//  - every pixel drawn on the screen has a pixel of its colour in the
//    picture within one screen pixel (nothing left out, nothing moved);
//  - every pixel drawn in the picture has a screen pixel of its colour
//    within one screen pixel (nothing added, no colour changed).
// Returns the first few mismatches, empty when there are none.
std::vector<std::string> LayoutMismatches(const IndexedImage& picture, const std::vector<std::uint8_t>& screen,
                                          int screen_width, int width, int height, double scale_x, double scale_y) {
  std::vector<std::string> mismatches;
  auto note = [&](const std::string& what) {
    if (mismatches.size() < 5) {
      mismatches.push_back(what);
    }
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t value = At(screen, screen_width, x, y);
      if (value == 0) {
        continue;
      }
      bool found = false;
      const int py_end = std::min(picture.height, static_cast<int>(std::ceil(std::min(height, y + 2) * scale_y)));
      const int px_end = std::min(picture.width, static_cast<int>(std::ceil(std::min(width, x + 2) * scale_x)));
      for (int py = std::max(0, static_cast<int>((y - 1) * scale_y)); !found && py < py_end; ++py) {
        for (int px = std::max(0, static_cast<int>((x - 1) * scale_x)); !found && px < px_end; ++px) {
          found = At(picture.pixels, picture.width, px, py) == value;
        }
      }
      if (!found) {
        note("screen pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") colour " + std::to_string(value) +
             " is missing from the picture");
      }
    }
  }
  for (int py = 0; py < picture.height; ++py) {
    for (int px = 0; px < picture.width; ++px) {
      const std::uint8_t value = At(picture.pixels, picture.width, px, py);
      if (value == 0) {
        continue;
      }
      const int x = static_cast<int>((px + 0.5) / scale_x);
      const int y = static_cast<int>((py + 0.5) / scale_y);
      bool found = false;
      for (int sy = std::max(0, y - 1); !found && sy <= std::min(height - 1, y + 1); ++sy) {
        for (int sx = std::max(0, x - 1); !found && sx <= std::min(width - 1, x + 1); ++sx) {
          found = At(screen, screen_width, sx, sy) == value;
        }
      }
      if (!found) {
        note("picture pixel (" + std::to_string(px) + ", " + std::to_string(py) + ") colour " + std::to_string(value) +
             " has no screen pixel near it");
      }
    }
  }
  return mismatches;
}

// Runs a screen of the catalogue on its device up to its end.
void DrawScreen(const ScreenShot& shot) {
  RunProgramOnKeys(KeysFromMainMenu(*shot.screen), shot.width, shot.height, shot.mono ? 1 : 15);
}

}  // namespace

TEST(DrawingRecordTest, EveryScreenDrawnAgainAtFourTimesItsSizeKeepsItsLayoutAndColours) {
  ASSERT_GT(ScreenShots().size(), 40u);
  for (const ScreenShot& shot : ScreenShots()) {
    DrawScreen(shot);
    const DrawingRecord& record = ScreenDrawing();
    ASSERT_TRUE(record.complete) << shot.stem;
    ASSERT_FALSE(record.ops.empty()) << shot.stem;
    // The print's area: all but the last column and row, as captured.
    const int width = shot.width - 1;
    const int height = shot.height - 1;
    const IndexedImage picture = RenderDrawing(record, width, height, 4);
    ASSERT_EQ(picture.width, width * 4) << shot.stem;
    ASSERT_EQ(picture.height, height * 4) << shot.stem;
    long long drawn = 0;
    for (const std::uint8_t value : picture.pixels) {
      drawn += value != 0;
    }
    EXPECT_GT(drawn, 10000) << shot.stem;
    const std::vector<std::string> mismatches =
        LayoutMismatches(picture, FramebufferPixels(), shot.width, width, height, 4, 4);
    EXPECT_TRUE(mismatches.empty()) << shot.stem << ": " << ::testing::PrintToString(mismatches);
  }
}

// The browser draws the screen at its canvas's real pixel size: a phone's
// 1170 x 878 pixels (390 x 292.5 CSS pixels at a device pixel ratio of 3) is
// 1.83 times the screen across, and a 640 x 350 screen shown at 4:3 is
// stretched more down than across. Every screen keeps its layout and
// colours; at a whole scale the picture is the print's.
TEST(DrawingRecordTest, EveryScreenDrawnAtAnyRealSizeKeepsItsLayoutAndColours) {
  for (const ScreenShot& shot : ScreenShots()) {
    DrawScreen(shot);
    const DrawingRecord& record = ScreenDrawing();
    const IndexedImage picture = RenderDrawingAt(record, 1170, 878);
    ASSERT_EQ(picture.width, 1170) << shot.stem;
    ASSERT_EQ(picture.height, 878) << shot.stem;
    const std::vector<std::string> mismatches = LayoutMismatches(picture, FramebufferPixels(), shot.width, shot.width,
                                                                 shot.height, 1170.0 / shot.width, 878.0 / shot.height);
    EXPECT_TRUE(mismatches.empty()) << shot.stem << ": " << ::testing::PrintToString(mismatches);
  }
  DrawScreen(ScreenShots().front());
  const IndexedImage whole = RenderDrawingAt(ScreenDrawing(), 640 * 3, 480 * 3);
  const IndexedImage print = RenderDrawing(ScreenDrawing(), 640, 480, 3);
  EXPECT_TRUE(whole.pixels == print.pixels);
  EXPECT_TRUE(RenderDrawingAt(ScreenDrawing(), kMaxShownSide + 1, 0).pixels.empty());
  EXPECT_EQ(RenderDrawingAt(ScreenDrawing(), kMaxShownSide + 1, 0).width, kMaxShownSide);
}

// The picture is not the screen's pixels enlarged: a normal line is half a
// screen pixel wide, and a slanted one follows its exact course instead of
// the screen's steps.
TEST(DrawingRecordTest, LinesAreThinnerThanTheScreensPixels) {
  StartScriptedDevice("");
  ClearDevice();
  SetColor(White);
  Line(10, 10, 110, 10);
  Line(10, 20, 110, 45);
  SetLineStyle(SolidLn, 0, ThickWidth);
  Line(10, 60, 110, 60);
  const IndexedImage picture = RenderDrawing(ScreenDrawing(), 200, 100, 4);
  auto column_count = [&](int px, int from_py, int to_py) {
    int count = 0;
    for (int py = from_py; py < to_py; ++py) {
      count += At(picture.pixels, picture.width, px, py) == White;
    }
    return count;
  };
  // Across the horizontal line at x = 50: 2 of the 4 rows of its screen
  // pixel; the thick one 6 (one and a half screen pixels), the screen's own
  // thick line being 3 screen pixels (12 rows).
  EXPECT_EQ(column_count(50 * 4 + 2, 0, 15 * 4), 2);
  EXPECT_EQ(column_count(50 * 4 + 2, 55 * 4, 65 * 4), 6);
  // The slanted line rises 25 pixels over 100: at x = 50 its centre is at
  // y = 30, at x = 52 at y = 30.5, which the screen can only show as a step.
  auto centre_row = [&](int px) {
    int sum = 0;
    int count = 0;
    for (int py = 15 * 4; py < 50 * 4; ++py) {
      if (At(picture.pixels, picture.width, px, py) == White) {
        sum += py;
        ++count;
      }
    }
    return count > 0 ? static_cast<double>(sum) / count : -1.0;
  };
  EXPECT_NEAR(centre_row(50 * 4 + 2), 30.5 * 4, 1.0);
  EXPECT_NEAR(centre_row(52 * 4 + 2), 31.0 * 4, 1.0);
}

// A junction is rings of radius 1, 2 and 3 that fill a dot on the screen;
// drawn again it is a filled dot too, not three thin rings with gaps, while
// a single circle stays a ring.
TEST(DrawingRecordTest, AJunctionStaysAFilledDot) {
  StartScriptedDevice("");
  ClearDevice();
  SetColor(White);
  int x = 50;
  int y = 50;
  DrawJunction(x, y);
  Circle(150, 50, 3);
  const IndexedImage picture = RenderDrawing(ScreenDrawing(), 200, 100, 4);
  int holes = 0;
  for (int py = 50 * 4 - 12; py <= 50 * 4 + 14; ++py) {
    for (int px = 50 * 4 - 12; px <= 50 * 4 + 14; ++px) {
      const double dx = px + 0.5 - 50.5 * 4;
      const double dy = py + 0.5 - 50.5 * 4;
      if (dx * dx + dy * dy <= 12.0 * 12.0) {
        holes += At(picture.pixels, picture.width, px, py) != White;
      }
    }
  }
  EXPECT_EQ(holes, 0);
  EXPECT_EQ(At(picture.pixels, picture.width, 150 * 4 + 2, 50 * 4 + 2), 0) << "the single circle's centre";
  EXPECT_TRUE(LayoutMismatches(picture, FramebufferPixels(), 640, 200, 100, 4, 4).empty());
}

TEST(DrawingRecordTest, ViewportsClipAndClearingsCoverAsOnTheScreen) {
  StartScriptedDevice("");
  ClearDevice();
  SetColor(Yellow);
  Line(0, 50, 199, 50);
  // A viewport at (20, 40)-(60, 60): drawing is relative to it and clipped
  // to it; clearing it erases what was drawn there before.
  SetViewPort(20, 40, 60, 60, true);
  ClearViewPort();
  SetColor(LightRed);
  Line(0, 0, 100, 0);
  Circle(10, 10, 5);
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  const IndexedImage picture = RenderDrawing(ScreenDrawing(), 200, 100, 4);
  auto value = [&](double x, double y) {
    return At(picture.pixels, picture.width, static_cast<int>(x * 4 + 2), static_cast<int>(y * 4 + 2));
  };
  EXPECT_EQ(value(10, 50), Yellow);
  EXPECT_EQ(value(40, 50), 0) << "the cleared viewport";
  EXPECT_EQ(value(80, 50), Yellow);
  EXPECT_EQ(value(40, 40), LightRed) << "the line at the viewport's top";
  EXPECT_EQ(value(80, 40), 0) << "clipped at the viewport's right edge";
  EXPECT_EQ(value(35, 50), LightRed) << "the circle's right edge, (20 + 10 + 5, 40 + 10)";
  EXPECT_EQ(value(30, 45), LightRed) << "the circle's top";
  EXPECT_EQ(value(30, 50), 0) << "the circle's centre";
  EXPECT_TRUE(LayoutMismatches(picture, FramebufferPixels(), 640, 200, 100, 4, 4).empty());
}

TEST(DrawingRecordTest, ClearingTheScreenStartsTheRecordAfresh) {
  StartScriptedDevice("");
  ClearDevice();
  Line(0, 0, 10, 10);
  ASSERT_EQ(ScreenDrawing().ops.size(), 1u);
  ClearDevice();
  EXPECT_TRUE(ScreenDrawing().ops.empty());
  Line(0, 0, 10, 10);
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  ClearViewPort();
  EXPECT_TRUE(ScreenDrawing().ops.empty()) << "a clear of the whole screen";
}

// Too many strokes, whether lines or the strokes of texts, or too long a
// text, leave the record incomplete until the screen is cleared.
TEST(DrawingRecordTest, AScreenThatDrawsTooMuchIsMarkedIncompleteUntilCleared) {
  const std::string long_text(kMaxDrawTextBytes + 1, 'A');
  const std::string line_of_text(60, 'W');
  struct Case {
    const char* what;
    std::function<void()> draw;
  };
  const Case cases[] = {
      {"lines",
       [] {
         for (std::size_t i = 0; i <= kMaxDrawOps; ++i) {
           Line(0, 0, 1, 1);
         }
       }},
      {"texts",
       [&] {
         const std::size_t per_text = FontStrokeCount(line_of_text);
         for (std::size_t i = 0; i <= kMaxDrawOps / per_text; ++i) {
           OutTextXY(10, 10, line_of_text);
         }
       }},
      {"a text too long", [&] { OutTextXY(10, 10, long_text); }},
  };
  for (const Case& c : cases) {
    StartScriptedDevice("");
    ClearDevice();
    Line(0, 0, 1, 1);
    c.draw();
    EXPECT_FALSE(ScreenDrawing().complete) << c.what;
    EXPECT_TRUE(ScreenDrawing().ops.empty()) << c.what;
    Line(0, 0, 1, 1);
    EXPECT_TRUE(ScreenDrawing().ops.empty()) << c.what << ": nothing more is kept";
    ClearDevice();
    Line(0, 0, 1, 1);
    EXPECT_TRUE(ScreenDrawing().complete) << c.what;
    EXPECT_EQ(ScreenDrawing().ops.size(), 1u) << c.what;
  }
  // Up to the bound everything is kept.
  StartScriptedDevice("");
  ClearDevice();
  for (std::size_t i = 0; i < kMaxDrawOps; ++i) {
    Line(0, 0, 1, 1);
  }
  EXPECT_TRUE(ScreenDrawing().complete);
  EXPECT_EQ(ScreenDrawing().ops.size(), kMaxDrawOps);
}

// Each text is kept once, as its string, position and size, and drawn again
// as exactly the strokes the screen used to record one by one: the lines
// below are those of the record that kept every stroke, for a text centred
// in a clipped viewport, a code-page character at the font's own size
// without clipping, and a text set right and bottom whose stroke reaches
// below its band.
TEST(DrawingRecordTest, ATextIsKeptOnceAndDrawnAgainAsTheStrokesOfItsGlyphs) {
  struct Case {
    const char* what;
    int view_x1, view_y1, view_x2, view_y2;
    bool clip;
    int mult_x, div_x, mult_y, div_y;
    int horiz, vert;
    int color;
    int x, y;
    std::string text;
    std::string lines;
  };
  const Case cases[] = {
      {"centred", 37, 21, 300, 200, true, 63, 15, 47, 10, CenterText, CenterText, LightRed, 100, 50, "A",
       "L 12 1 137.072 57.076000000000001 129.00799999999998 80.763999999999996 0 0 37 21 300 200\n"
       "L 12 1 137.072 57.076000000000001 145.136 80.763999999999996 0 0 37 21 300 200\n"
       "L 12 1 132.03199999999998 72.867999999999995 142.11199999999999 72.867999999999995 0 0 37 21 300 200\n"},
      {"unclipped", 0, 0, 639, 479, false, 1, 1, 1, 1, LeftText, TopText, Yellow, 5, 7, "\xFB",
       "L 14 1 5.4800000000000004 11.199999999999999 5.96 10.719999999999999 0 0 0 0 639 479\n"
       "L 14 1 5.96 10.719999999999999 6.9199999999999999 13.120000000000001 0 0 0 0 639 479\n"
       "L 14 1 6.9199999999999999 13.120000000000001 8.120000000000001 7.5999999999999996 0 0 0 0 639 479\n"
       "L 14 1 8.120000000000001 7.5999999999999996 9.5599999999999987 7.5999999999999996 0 0 0 0 639 479\n"},
      {"right and bottom", 3, 4, 200, 100, true, 43, 20, 47, 21, RightText, BottomText, White, 190, 90, "|",
       "L 15 1 191.06399999999999 76.268571428571434 191.06399999999999 93 0 0 3 4 200 100\n"},
  };
  for (const Case& c : cases) {
    StartScriptedDevice("");
    ClearDevice();
    SetViewPort(c.view_x1, c.view_y1, c.view_x2, c.view_y2, c.clip);
    SetUserCharSize(c.mult_x, c.div_x, c.mult_y, c.div_y);
    SetTextJustify(c.horiz, c.vert);
    SetColor(c.color);
    OutTextXY(c.x, c.y, c.text);
    const DrawingRecord& record = ScreenDrawing();
    ASSERT_EQ(record.ops.size(), 1u) << c.what;
    ASSERT_EQ(record.ops[0].kind, DrawKind::kText) << c.what;
    EXPECT_EQ(DrawTextChars(record, record.texts[record.ops[0].text]), c.text) << c.what;
    DrawingRecord strokes;
    strokes.width = record.width;
    strokes.height = record.height;
    ExpandText(record, record.ops[0], [&](const DrawOp& line) { strokes.ops.push_back(line); });
    EXPECT_EQ(record.strokes, strokes.ops.size()) << c.what;
    const std::string written = SerializeDrawing(strokes);
    const std::size_t body = written.find("\nL ") + 1;
    ASSERT_NE(body, 0u) << c.what;
    EXPECT_EQ(written.substr(body, written.size() - body - 4), c.lines) << c.what;
    // Drawn again, the text and its strokes are the same picture.
    const IndexedImage from_text = RenderDrawing(record, 320, 240, 4);
    const IndexedImage from_strokes = RenderDrawing(strokes, 320, 240, 4);
    EXPECT_TRUE(from_text.pixels == from_strokes.pixels) << c.what;
  }
}

// A record stands for a capture only when it is whole, holds something and
// is of the captured screen: the capture is one pixel smaller each way.
TEST(DrawingRecordTest, ARecordFitsOnlyTheCaptureOfItsOwnScreen) {
  DrawingRecord record;
  record.width = 640;
  record.height = 480;
  record.ops.push_back(DrawOp{});
  EXPECT_TRUE(DrawingFitsCapture(record, 639, 479));
  EXPECT_FALSE(DrawingFitsCapture(record, 640, 480));
  EXPECT_FALSE(DrawingFitsCapture(record, 639, 349));
  EXPECT_FALSE(DrawingFitsCapture(record, 638, 479));
  record.complete = false;
  EXPECT_FALSE(DrawingFitsCapture(record, 639, 479)) << "an incomplete record";
  record.complete = true;
  record.ops.clear();
  EXPECT_FALSE(DrawingFitsCapture(record, 639, 479)) << "an empty record";
}

// A screen's record, and texts of every byte the font draws, survive being
// written and read.
TEST(DrawingRecordTest, AWrittenRecordReadsBackTheSame) {
  DrawScreen(ScreenShots().front());
  std::string every_byte;
  for (int byte = 1; byte < 256; ++byte) {
    every_byte.push_back(static_cast<char>(byte));
  }
  SetViewPort(20, 30, 400, 300, true);
  OutTextXY(0, 0, every_byte);
  OutTextXY(5, 40,
            "100% \xFB"
            "2 \xFD");
  const DrawingRecord& record = ScreenDrawing();
  ASSERT_TRUE(record.complete);
  const std::string text = SerializeDrawing(record);
  DrawingRecord read;
  std::string error;
  ASSERT_TRUE(ParseDrawing(text, read, error)) << error;
  EXPECT_EQ(read.width, record.width);
  EXPECT_EQ(read.height, record.height);
  ASSERT_EQ(read.ops.size(), record.ops.size());
  ASSERT_EQ(read.texts.size(), record.texts.size());
  EXPECT_GT(read.texts.size(), 2u);
  EXPECT_EQ(read.chars, record.chars);
  EXPECT_EQ(read.strokes, record.strokes);
  EXPECT_EQ(DrawTextChars(read, read.texts[read.ops[read.ops.size() - 2].text]), every_byte);
  EXPECT_EQ(SerializeDrawing(read), text);
  const IndexedImage a = RenderDrawing(record, 639, 479, 4);
  const IndexedImage b = RenderDrawing(read, 639, 479, 4);
  EXPECT_TRUE(a.pixels == b.pixels);
}

TEST(DrawingRecordTest, ADamagedRecordIsRefused) {
  const std::string head = "KIRVO-DRAWING 2\nsize 640 480\n";
  const std::string good_op = "L 15 1 1 2 3 4 0 0 0 0 639 479\n";
  const std::string good_text = "T 15 10 20 3 4 43 20 47 21 0 0 639 479 A%FB%25\n";
  // Texts that together draw more strokes than a record holds.
  const std::string many_strokes(kMaxDrawTextBytes, 'W');
  std::string too_many_strokes = head;
  for (std::size_t i = 0; i <= kMaxDrawOps / FontStrokeCount(many_strokes); ++i) {
    too_many_strokes += "T 15 10 20 3 4 1 1 1 1 0 0 639 479 " + many_strokes + "\n";
  }
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"another header", "KIRVO-DRAWING 1\nsize 640 480\nend\n"},
      {"no size", "KIRVO-DRAWING 2\nend\n"},
      {"too small a device", "KIRVO-DRAWING 2\nsize 63 480\nend\n"},
      {"too large a device", "KIRVO-DRAWING 2\nsize 640 4097\nend\n"},
      {"no end", head + good_op},
      {"text after the end", head + good_op + "end\nL\n"},
      {"no final line break", head + good_op + "end"},
      {"an empty line", head + "\nend\n"},
      {"unknown kind", head + "X 15 1 1 2 3 4 0 0 0 0 639 479\nend\n"},
      {"colour 16", head + "L 16 1 1 2 3 4 0 0 0 0 639 479\nend\n"},
      {"width 2", head + "L 15 2 1 2 3 4 0 0 0 0 639 479\nend\n"},
      {"a field missing", head + "L 15 1 1 2 3 4 0 0 0 0 639\nend\n"},
      {"a field too many", head + "L 15 1 1 2 3 4 0 0 0 0 639 479 1\nend\n"},
      {"two spaces", head + "L 15 1 1 2  3 4 0 0 0 0 639 479\nend\n"},
      {"not a number", head + "L 15 1 1 2 x 4 0 0 0 0 639 479\nend\n"},
      {"not finite", head + "L 15 1 1 2 nan 4 0 0 0 0 639 479\nend\n"},
      {"a number too long", head + "L 15 1 1 2 " + std::string(41, '1') + " 4 0 0 0 0 639 479\nend\n"},
      {"far off the screen", head + "L 15 1 1 2 3 400000 0 0 0 0 639 479\nend\n"},
      {"negative radius", head + "A 15 1 100 100 -5 5 0 360 0 0 639 479\nend\n"},
      {"sweep over a turn", head + "A 15 1 100 100 5 5 0 361 0 0 639 479\nend\n"},
      {"clip past the screen", head + "L 15 1 1 2 3 4 0 0 0 0 640 479\nend\n"},
      {"clip turned round", head + "L 15 1 1 2 3 4 0 0 9 0 8 479\nend\n"},
      {"clip negative", head + "L 15 1 1 2 3 4 0 0 -1 0 639 479\nend\n"},
      {"a text's field missing", head + "T 15 10 20 3 4 43 20 47 21 0 0 639 A\nend\n"},
      {"a text's field too many", head + "T 15 10 20 3 4 43 20 47 21 0 0 639 479 A B\nend\n"},
      {"a text of no bytes", head + "T 15 10 20 3 4 43 20 47 21 0 0 639 479 \nend\n"},
      {"a text that draws nothing", head + "T 15 10 20 3 4 43 20 47 21 0 0 639 479 %20%20\nend\n"},
      {"a text too long",
       head + "T 15 10 20 3 4 1 1 1 1 0 0 639 479 " + std::string(kMaxDrawTextBytes + 1, 'A') + "\nend\n"},
      {"a raw byte", head + "T 15 10 20 3 4 43 20 47 21 0 0 639 479 A\xFB\nend\n"},
      {"a plain byte escaped", head + "T 15 10 20 3 4 43 20 47 21 0 0 639 479 %41\nend\n"},
      {"a lower-case escape", head + "T 15 10 20 3 4 43 20 47 21 0 0 639 479 %fb\nend\n"},
      {"an escape cut short", head + "T 15 10 20 3 4 43 20 47 21 0 0 639 479 A%F\nend\n"},
      {"a text's colour 16", head + "T 16 10 20 3 4 43 20 47 21 0 0 639 479 A\nend\n"},
      {"a text far off", head + "T 15 100001 20 3 4 43 20 47 21 0 0 639 479 A\nend\n"},
      {"a text's number past an int", head + "T 15 10 2147483648 3 4 43 20 47 21 0 0 639 479 A\nend\n"},
      {"a negative viewport corner", head + "T 15 10 20 -1 4 43 20 47 21 0 0 639 479 A\nend\n"},
      {"a divisor of 0", head + "T 15 10 20 3 4 43 0 47 21 0 0 639 479 A\nend\n"},
      {"a negative size", head + "T 15 10 20 3 4 43 20 -47 21 0 0 639 479 A\nend\n"},
      {"too large a size", head + "T 15 10 20 3 4 101 1 1 1 0 0 639 479 A\nend\n"},
      {"a text's clip past the screen", head + "T 15 10 20 3 4 43 20 47 21 0 0 639 480 A\nend\n"},
      {"too many strokes of text", too_many_strokes + "end\n"},
  };
  for (const Case& c : cases) {
    DrawingRecord record;
    std::string error;
    EXPECT_FALSE(ParseDrawing(c.text, record, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_TRUE(record.ops.empty()) << c.what;
    EXPECT_TRUE(record.texts.empty()) << c.what;
  }
  DrawingRecord record;
  std::string error;
  EXPECT_TRUE(ParseDrawing(head + good_op + good_text + "end\n", record, error)) << error;
  ASSERT_EQ(record.ops.size(), 2u);
  ASSERT_EQ(record.texts.size(), 1u);
  EXPECT_EQ(DrawTextChars(record, record.texts[0]), "A\xFB%");
  EXPECT_EQ(record.texts[0].origin_x, 3);
  EXPECT_EQ(record.texts[0].size.div_y, 21);
}

TEST(DrawingRecordTest, PaperScaleMakesAtLeast2400PixelsAcrossWithinItsBound) {
  EXPECT_EQ(PaperScale(639, 479), 4);
  EXPECT_EQ(PaperScale(639, 349), 4);
  EXPECT_EQ(PaperScale(719, 347), 4);
  EXPECT_EQ(PaperScale(2400, 1800), 1);
  EXPECT_EQ(PaperScale(2399, 100), 2);
  EXPECT_EQ(PaperScale(63, 63), 39);
  // A tall narrow device would make a huge picture: the scale is reduced to
  // keep it within 40 million pixels.
  EXPECT_EQ(PaperScale(63, 4095), 12);
  EXPECT_EQ(PaperScale(4095, 4095), 1);
}

// The print run writes the record for the print utility to a private file
// outside the working directory, names it after --drawing, and removes it
// once the utility has ended.
// The capture and the record reach the print utility as descriptors of
// files that live in memory only: no file is made for them in TMPDIR or
// anywhere else, and what the utility reads is exactly what was handed over.
TEST(DrawingRecordTest, ThePrintRunHandsCaptureAndRecordOverAsDescriptorsWithNoFileAnywhere) {
  const std::string dir = MakeTempDir();
  const std::string tmp = MakeTempDir();
  const std::string utility = dir + "/utility";
  {
    std::ofstream script(utility);
    script << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << dir << "/args'\n"
           << "cat <&3 > '" << dir << "/capture'\n"
           << "cat <&4 > '" << dir << "/record'\n"
           << "readlink /proc/self/fd/4 > '" << dir << "/where'\n";
  }
  ASSERT_EQ(chmod(utility.c_str(), 0755), 0);
  const char* old_tmpdir = std::getenv("TMPDIR");
  const std::string saved_tmpdir = old_tmpdir != nullptr ? old_tmpdir : "";
  setenv("TMPDIR", tmp.c_str(), 1);
  StartScriptedDevice("");
  ClearDevice();
  Line(1, 2, 30, 40);
  PrintRun run;
  run.utility_path = utility;
  run.batch_words = {"bitmap.pgl", "/O=L"};
  run.capture_file = "BITMAP.PGL";
  run.capture_bytes = "the capture's bytes";
  run.drawing = ScreenDrawing();
  EXPECT_EQ(RunPrintUtility(run), 0);
  if (old_tmpdir != nullptr) {
    setenv("TMPDIR", saved_tmpdir.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  const std::vector<std::string> expected = {"--capture-fd", "3", "--drawing-fd", "4", "--", "bitmap.pgl", "/O=L"};
  EXPECT_EQ(ReadLines(dir + "/args"), expected);
  EXPECT_EQ(ReadFile(dir + "/capture"), run.capture_bytes);
  EXPECT_EQ(ReadFile(dir + "/record"), SerializeDrawing(run.drawing));
  EXPECT_EQ(ReadFile(dir + "/where").rfind("/memfd:", 0), 0u) << ReadFile(dir + "/where");
  EXPECT_TRUE(DirectoryEntries(tmp).empty()) << "nothing in TMPDIR";
  // The event log's line of the run stays without the descriptors.
  EXPECT_EQ(PrintRunCommandLine(run).find("-fd"), std::string::npos);

  // Without a complete record the utility gets the capture alone.
  run.drawing.complete = false;
  RunPrintUtility(run);
  const std::vector<std::string> capture_only = {"--capture-fd", "3", "--", "bitmap.pgl", "/O=L"};
  EXPECT_EQ(ReadLines(dir + "/args"), capture_only);
}
