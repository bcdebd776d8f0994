// The icons the build draws for the desktop's icon theme (tools/kirvo_icon.cpp):
// each side the theme gets is a picture of exactly that size showing the
// icon (blue ground, yellow frame, white resistor), and the scalable icon is
// a drawing of the largest, with no picture embedded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/screen_image.h"

namespace {

const std::string kIconDir = KIRVO_ICON_DIR;

std::vector<int> ThemeSides() {
  std::vector<int> sides;
  std::istringstream in(KIRVO_ICON_SIDES);
  for (int side = 0; in >> side;) {
    sides.push_back(side);
  }
  return sides;
}

}  // namespace

TEST(IconTest, EveryThemeSideIsTheIconDrawnAtThatSize) {
  const std::vector<int> sides = ThemeSides();
  ASSERT_FALSE(sides.empty());
  for (const int side : sides) {
    const std::string path = kIconDir + "/kirvo-" + std::to_string(side) + ".png";
    RgbImage icon;
    std::string why;
    ASSERT_TRUE(ReadPngRgb(path, icon, why)) << why;
    EXPECT_EQ(icon.width, side) << path;
    EXPECT_EQ(icon.height, side) << path;
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 2 < icon.rgb.size(); i += 3) {
      colours.insert((static_cast<std::uint32_t>(icon.rgb[i]) << 16) | (icon.rgb[i + 1] << 8) | icon.rgb[i + 2]);
    }
    EXPECT_EQ(colours, (std::set<std::uint32_t>{0x0000AA, 0xFFFF55, 0xFFFFFF})) << path;
  }
}

TEST(IconTest, TheScalableIconIsTheDrawingOfTheLargestSide) {
  const std::vector<int> sides = ThemeSides();
  ASSERT_FALSE(sides.empty());
  const std::string largest = std::to_string(*std::max_element(sides.begin(), sides.end()));
  std::ifstream in(kIconDir + "/kirvo.svg");
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(svg.empty());
  EXPECT_NE(svg.find("viewBox=\"0 0 " + largest + " " + largest + "\""), std::string::npos);
  EXPECT_EQ(svg.find("<image"), std::string::npos) << "the scalable icon embeds a picture";
  for (const char* colour : {"#0000aa", "#ffff55", "#ffffff"}) {
    EXPECT_NE(svg.find(colour), std::string::npos) << colour;
  }
}
