// The shape a device's picture is shown in. The screens were made for
// monitors whose picture is 4:3 whatever the number of pixels, so a device of
// another shape (640 x 350, 640 x 200, 720 x 348 ...) has pixels that are
// not square: its picture is stretched to 4:3 when it is shown. Only the
// short side is stretched, so that no row or column of the device is lost:
// a device wider than 4:3 keeps its width and gets the height that makes
// 4:3, one taller than 4:3 keeps its height and gets the width. The
// stretched side is scaled by repeating the nearest pixel, so edges stay
// sharp. The screenshot (--png) and the print capture are not affected; they
// keep the device's own pixels.
#pragma once

struct PictureSize {
  int width;
  int height;
};

// The picture of a width x height device at its smallest size: width x
// height itself when square_pixels is set or the device is already 4:3,
// otherwise stretched to 4:3 as above (the stretched side rounded to the
// nearest pixel).
PictureSize ShownPictureSize(int width, int height, bool square_pixels);
