/*
 * Checks the screen-geometry helpers against a scripted device started at a chosen size. The
 * helpers scale fractions to pixels, set text styles whose height follows the screen height, and
 * pick colours by DisplayMode. The frames they draw are checked by reading pixels back. Each case
 * starts the device afresh, so its size and its pixels come from that case alone.
 */
#include <gtest/gtest.h>

#include "platform/graph.h"
#include "support/test_support.h"
#include "ui/screen_geometry.h"

struct ScaleCase {
  int width;
  int height;
  double fraction;
  int x;
  int y;
};

// The expected values are the maximum coordinate times the fraction, rounded. For example 639 ×
// 0.41 = 261.99 gives 262, and 479 × 0.5 = 239.5 gives 240. A fraction of 1.0 gives 639, the last
// column, not the width.
TEST(ScaleTest, FractionsRoundHalvesAwayFromZero) {
  const ScaleCase cases[] = {
      {640, 480, 0.41, 262, 196}, {640, 480, 0.03, 19, 14},   {640, 480, 0.5, 320, 240},
      {640, 480, 0.0, 0, 0},      {640, 480, 1.0, 639, 479},  {640, 350, 0.5, 320, 175},
      {640, 200, 0.27, 173, 54},  {640, 480, -0.011, -7, -5}, {640, 480, 0.011, 7, 5},
  };
  for (const ScaleCase& c : cases) {
    StartScriptedDevice("", c.width, c.height, 15);
    EXPECT_EQ(ScaleX(c.fraction), c.x) << c.width << "x" << c.height << " f=" << c.fraction;
    EXPECT_EQ(ScaleY(c.fraction), c.y) << c.width << "x" << c.height << " f=" << c.fraction;
  }
}

struct StyleCase {
  void (*select)();
  int height_640x480;
  int height_640x200;
};

// Line advances follow the vertical ratio: (GetMaxY div 10) / divisor of 8 units.
TEST(TextStyleTest, StylesScaleWithTheScreen) {
  // Each style is measured at two heights, so a style that ignored the screen height would fail at
  // one of them.
  const StyleCase cases[] = {{TitleTextStyle, 38, 15}, {BodyTextStyle, 19, 8}, {DenseTextStyle, 18, 7}};
  for (const StyleCase& c : cases) {
    StartScriptedDevice("", 640, 480, 15);
    c.select();
    EXPECT_EQ(TextHeight("M"), c.height_640x480);
    StartScriptedDevice("", 640, 200, 15);
    c.select();
    EXPECT_EQ(TextHeight("M"), c.height_640x200);
  }
}

TEST(ColourTest, DisplayModeChoosesAccentAndBackground) {
  // AccentColor and BackgroundColor read the global DisplayMode on each call, so setting it alone
  // changes their result.
  DisplayMode = '2';
  EXPECT_EQ(AccentColor(), 14);
  EXPECT_EQ(BackgroundColor(), 1);
  DisplayMode = '1';
  EXPECT_EQ(AccentColor(), 15);
  EXPECT_EQ(BackgroundColor(), 0);
}

TEST(FrameTest, TripleBorderIsInsetOneThreeAndFive) {
  StartScriptedDevice("", 640, 480, 15);
  DrawTripleBorder();
  EXPECT_EQ(GetBkColor(), 1);
  EXPECT_EQ(GetColor(), 14);
  // Thick rectangles at 1, 3 and 5 cover rows 0 to 6 at the middle column;
  // row 7 is free.
  for (int y = 0; y <= 6; ++y) {
    EXPECT_EQ(GetPixel(320, y), 14) << y;
    EXPECT_EQ(GetPixel(320, GetMaxY() - y), 14) << y;
    EXPECT_EQ(GetPixel(y, 240), 14) << y;
  }
  EXPECT_EQ(GetPixel(320, 7), 0);
  EXPECT_EQ(GetPixel(7, 240), 0);
}

struct FrameCase {
  const char* name;
  void (*draw)();
  int height;
  int divider_y;
  bool divider_full_width;
  bool vertical_in_top_half;
};

TEST(FrameTest, PanelDividersAndLineWidth) {
  const FrameCase cases[] = {
      {"TopTwoBottom", DrawFrameTopTwoBottom, 480, 239, true, false},
      {"Quadrants", DrawFrameQuadrants, 480, 239, true, true},
      {"TwoLeftOneRight", DrawFrameTwoLeftOneRight, 480, 239, false, true},
      {"TallTopTwoBottom", DrawFrameTallTopTwoBottom, 480, 279, true, false},
      {"TallTopTwoBottom 640x350", DrawFrameTallTopTwoBottom, 350, 214, true, false},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartScriptedDevice("", 640, c.height, 15);
    c.draw();
    EXPECT_EQ(GetPixel(100, c.divider_y), 14);
    EXPECT_EQ(GetPixel(100, c.divider_y - 2), 0);
    // Column 500 lies right of the middle, so it tells a full-width divider from one that stops at
    // the vertical divider.
    EXPECT_EQ(GetPixel(500, c.divider_y) == 14, c.divider_full_width);
    // Row 100 is in the top half; the bottom-half check below holds for every frame.
    EXPECT_EQ(GetPixel(319, 100) == 14, c.vertical_in_top_half);
    EXPECT_EQ(GetPixel(319, GetMaxY() - 20), 14);
    EXPECT_EQ(GetColor(), 14);
    // Lines drawn after a frame are one pixel wide.
    Line(50, 150, 80, 150);
    // A thick line centred on row 150 would also light row 151.
    EXPECT_EQ(GetPixel(60, 151), 0);
  }
}

TEST(FrameTest, MonochromeFramesAreWhiteOnBlack) {
  StartScriptedDevice("", 640, 480, 15);
  DisplayMode = '1';
  DrawFrameTopTwoBottom();
  // Column 1 is on the outer frame, so it shows the frame colour.
  EXPECT_EQ(GetPixel(1, 100), 15);
  EXPECT_EQ(GetBkColor(), 0);
}
