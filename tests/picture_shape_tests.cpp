// The shape a device's picture is shown in: 4:3 unless pixels are square.
#include <gtest/gtest.h>

#include "platform/picture_shape.h"

namespace {

struct ShapeCase {
  int width;
  int height;
  bool square_pixels;
  int shown_width;
  int shown_height;
};

TEST(PictureShapeTest, StretchesTheShortSideToFourByThree) {
  const ShapeCase cases[] = {
      // Already 4:3: shown as it is.
      {640, 480, false, 640, 480},
      {800, 600, false, 800, 600},
      {64, 48, false, 64, 48},
      // Wider than 4:3: the width stays, the rows are stretched.
      {640, 350, false, 640, 480},
      {640, 200, false, 640, 480},
      {720, 348, false, 720, 540},
      {320, 200, false, 320, 240},
      // The height rounded to the nearest row: 3 x 641 / 4 = 480.75,
      // 3 x 642 / 4 = 481.5 (a half rounds up), 3 x 643 / 4 = 482.25.
      {641, 64, false, 641, 481},
      {642, 64, false, 642, 482},
      {643, 64, false, 643, 482},
      {4096, 64, false, 4096, 3072},
      // Taller than 4:3: the height stays, the columns are stretched
      // (4 x 100 / 3 = 133.33 rounds down, 4 x 101 / 3 = 134.67 up).
      {64, 100, false, 133, 100},
      {64, 101, false, 135, 101},
      {64, 4096, false, 5461, 4096},
      // Square pixels: always the device itself.
      {640, 350, true, 640, 350},
      {640, 200, true, 640, 200},
      {64, 100, true, 64, 100},
  };
  for (const ShapeCase& c : cases) {
    const PictureSize shown = ShownPictureSize(c.width, c.height, c.square_pixels);
    EXPECT_EQ(shown.width, c.shown_width) << c.width << "x" << c.height << " square " << c.square_pixels;
    EXPECT_EQ(shown.height, c.shown_height) << c.width << "x" << c.height << " square " << c.square_pixels;
  }
}

}  // namespace
