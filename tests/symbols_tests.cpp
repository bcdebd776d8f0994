/*
 * Checks the schematic symbol routines against fixed numbers: where each leaves the pen passed by
 * reference and the graphics current position, which pixels it lights, and that it keeps the
 * colour, draws no text and follows the line style in force. The fixture starts a 640 x 480
 * scripted device with colour 14 and solid normal-width lines, so lit pixels read 14 and unlit
 * ones 0.
 */
#include <gtest/gtest.h>

#include "platform/graph.h"
#include "schematic/symbols.h"
#include "support/test_support.h"

namespace {

// The expected results of one symbol drawn from pen (300, 200): the pen after the call, then the
// current position after it.
struct SymbolCase {
  const char* name;
  void (*draw)(int&, int&);
  int pen_x;
  int pen_y;
  int cp_x;
  int cp_y;
};

class SymbolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An empty key script is enough because the symbols read no keys.
    StartScriptedDevice("", 640, 480, 15);
    SetColor(14);
    SetLineStyle(SolidLn, 0, NormWidth);
  }
};

}  // namespace

// Pen and current position after each symbol drawn at pen (300, 200) on a
// 640 x 480 screen (GetMaxX 639, GetMaxY 479), each offset rounded on its own.
TEST_F(SymbolTest, PenAndCurrentPositionAfterEachSymbol) {
  const SymbolCase cases[] = {
      {"Resistor", DrawResistor, 300, 200, 300, 261},
      {"Capacitor", DrawCapacitor, 300, 208, 300, 234},
      {"CapacitorHorizontal", DrawCapacitorHorizontal, 335, 200, 335, 200},
      {"Transformer", DrawTransformer, 277, 200, 294, 240},
      {"Ground", DrawGround, 300, 200, 301, 216},
      {"Diode", DrawDiode, 300, 200, 356, 200},
      {"ArrowRight", DrawArrowRight, 300, 200, 315, 208},
      {"ArrowLeft", DrawArrowLeft, 300, 200, 279, 205},
      {"Junction", DrawJunction, 300, 200, 300, 200},
      {"Inductor", DrawInductor, 300, 200, 300, 233},
      {"UJT", DrawUJT, 300, 200, 279, 234},
      {"PUT", DrawPUT, 300, 200, 316, 200},
      {"Transistor", DrawTransistor, 308, 238, 308, 238},
      {"TransistorUp", DrawTransistorUp, 319, 171, 319, 171},
  };
  for (const SymbolCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearDevice();
    int x = 300;
    int y = 200;
    // Moving to (0, 0) first means the current position checked afterwards was set by the symbol,
    // not left from the case before.
    MoveTo(0, 0);
    c.draw(x, y);
    EXPECT_EQ(x, c.pen_x);
    EXPECT_EQ(y, c.pen_y);
    EXPECT_EQ(GetX(), c.cp_x);
    EXPECT_EQ(GetY(), c.cp_y);
    EXPECT_EQ(GetColor(), 14);
    // CollectedTexts covers everything since SetUp, so a text drawn by any earlier case would also
    // fail here.
    EXPECT_TRUE(CollectedTexts().empty());
  }
}

TEST_F(SymbolTest, ResistorHangsSixtyOnePixelsWithCornersSevenEitherSide) {
  int x = 100;
  int y = 50;
  DrawResistor(x, y);
  // The stroke runs from y 50 through y 111 (50 + 61) and no further, where the table puts the
  // current position.
  EXPECT_EQ(GetPixel(100, 50), 14);
  EXPECT_EQ(GetPixel(100, 111), 14);
  EXPECT_EQ(GetPixel(100, 112), 0);
  EXPECT_EQ(GetPixel(107, 50 + 11), 14);
  EXPECT_EQ(GetPixel(93, 50 + 16), 14);
  int right = 0;
  int left = 639;
  for (int py = 50; py <= 111; ++py) {
    for (int px = 80; px <= 120; ++px) {
      if (GetPixel(px, py) != 0) {
        right = std::max(right, px);
        left = std::min(left, px);
      }
    }
  }
  // Scanning x 80 to 120 over the stroke's height finds the zigzag reaching x 107 and x 93, seven
  // pixels either side.
  EXPECT_EQ(right, 107);
  EXPECT_EQ(left, 93);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
}

TEST_F(SymbolTest, TransformerCoreLinesAreTwoSeparateSteps) {
  int x = 300;
  int y = 100;
  DrawTransformer(x, y);
  for (int py = 95; py <= 140; ++py) {
    EXPECT_EQ(GetPixel(297, py), 14) << py;
    EXPECT_EQ(GetPixel(294, py), 14) << py;
    // Lit at 294 and 297 with 295 dark: two separate lines, not one wide one.
    EXPECT_EQ(GetPixel(295, py), 0) << py;
  }
  EXPECT_EQ(x, 277);
  EXPECT_EQ(y, 100);
}

TEST_F(SymbolTest, CapacitorCalledTwiceDrawsTheSecondLower) {
  int x = 200;
  int y = 100;
  DrawCapacitor(x, y);
  DrawCapacitor(x, y);
  // Straight plates at y + 8 and y + 8 + 8.
  EXPECT_EQ(GetPixel(200 - 10, 108), 14);
  EXPECT_EQ(GetPixel(200 - 10, 116), 14);
  // Each call moves the pen down 8, so the first drew its plate at 108 and the second, starting
  // from 108, at 116.
  EXPECT_EQ(y, 116);
}

TEST_F(SymbolTest, JunctionIsAFilledDotOfRadiusThree) {
  int x = 50;
  int y = 60;
  DrawJunction(x, y);
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      EXPECT_EQ(GetPixel(50 + dx, 60 + dy), 14) << dx << "," << dy;
    }
  }
  // Radius three reaches x 53 but not 54.
  EXPECT_EQ(GetPixel(53, 60), 14);
  EXPECT_EQ(GetPixel(54, 60), 0);
  EXPECT_EQ(GetPixel(50, 64), 0);
}

TEST_F(SymbolTest, WiresContinueFromTheContractedPositions) {
  int x = 100;
  int y = 100;
  DrawJunction(x, y);
  LineTo(150, 100);
  EXPECT_EQ(GetPixel(120, 100), 14);
  // Junction left the current position at the pen, so the line started at (100, 100); after the
  // resistor it stands at (100, 161), so the next line passes y 180.
  DrawResistor(x, y);
  LineTo(100, 200);
  EXPECT_EQ(GetPixel(100, 180), 14);
}

TEST_F(SymbolTest, SymbolsDrawInTheLineStyleInForce) {
  SetLineStyle(SolidLn, 0, ThickWidth);
  int x = 100;
  int y = 100;
  DrawDiode(x, y);
  // Row 100 has lit neighbours at 99 and 101 at x 105 because thick lines are three pixels wide.
  EXPECT_EQ(GetPixel(105, 99), 14);
  EXPECT_EQ(GetPixel(105, 101), 14);
}
