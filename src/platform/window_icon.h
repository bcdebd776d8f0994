// The window's icon: the program's icon as drawn at build time (see
// tools/kirvo_icon.cpp), kWindowIconSide pixels square, row by row, each
// pixel 0xAARRGGBB. Defined in the generated source the program is built
// with.
#pragma once

#include <cstdint>

constexpr int kWindowIconSide = 64;
extern const std::uint32_t kWindowIconArgb[kWindowIconSide * kWindowIconSide];
