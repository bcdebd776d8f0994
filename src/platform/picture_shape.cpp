#include "platform/picture_shape.h"

#include <cstdint>

PictureSize ShownPictureSize(int width, int height, bool square_pixels) {
  if (square_pixels || width <= 0 || height <= 0) {
    return {width, height};
  }
  // 3 * width against 4 * height decides which side is short; the long side
  // stays, the short side becomes the long one times 3/4 or 4/3, rounded to
  // the nearest pixel.
  const std::int64_t w = width;
  const std::int64_t h = height;
  if (3 * w > 4 * h) {
    return {width, static_cast<int>((3 * w + 2) / 4)};
  }
  if (3 * w < 4 * h) {
    return {static_cast<int>((4 * h + 1) / 3), height};
  }
  return {width, height};
}
