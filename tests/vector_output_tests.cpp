// The screen as vector documents (--svg, --pdf): drawn from the screen's
// drawing record with nothing embedded, and rendered back at the device's
// size they show what the --png shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "formats/svg.h"
#include "support/screen_image.h"
#include "support/test_support.h"

namespace {

bool Installed(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// The colour most pixels have: the screen's background.
std::array<std::uint8_t, 3> Background(const RgbImage& image) {
  std::map<std::array<std::uint8_t, 3>, long long> counts;
  for (std::size_t at = 0; at + 2 < image.rgb.size(); at += 3) {
    ++counts[{image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]}];
  }
  std::array<std::uint8_t, 3> most{};
  long long most_count = -1;
  for (const auto& [colour, count] : counts) {
    if (count > most_count) {
      most = colour;
      most_count = count;
    }
  }
  return most;
}

// The pixels of the picture that are lit (not the background's colour) with
// no lit pixel of the other within one pixel.
long long LitPixelsWithoutAMatch(const RgbImage& from, const RgbImage& in) {
  const std::array<std::uint8_t, 3> from_background = Background(from);
  const std::array<std::uint8_t, 3> in_background = Background(in);
  auto lit = [&](const RgbImage& image, int x, int y) {
    const std::array<std::uint8_t, 3>& background = &image == &from ? from_background : in_background;
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + x) * 3;
    for (std::size_t c = 0; c < 3; ++c) {
      if (image.rgb[at + c] != background[c]) {
        return true;
      }
    }
    return false;
  };
  long long missing = 0;
  for (int y = 0; y < from.height; ++y) {
    for (int x = 0; x < from.width; ++x) {
      if (!lit(from, x, y)) {
        continue;
      }
      bool matched = false;
      for (int dy = -1; dy <= 1 && !matched; ++dy) {
        for (int dx = -1; dx <= 1 && !matched; ++dx) {
          const int nx = x + dx;
          const int ny = y + dy;
          matched = nx >= 0 && ny >= 0 && nx < in.width && ny < in.height && lit(in, nx, ny);
        }
      }
      missing += matched ? 0 : 1;
    }
  }
  return missing;
}

class VectorOutputTest : public FreshDirectoryTest {};

TEST_F(VectorOutputTest, SvgAndPdfOfResultScreensMatchTheirPngWithNothingEmbedded) {
  for (const char* tool : {"xmllint", "rsvg-convert", "pdftoppm", "pdfimages"}) {
    if (!Installed(tool)) {
      GTEST_SKIP() << tool << " is not installed";
    }
  }
  const struct {
    const char* name;
    const char* keys;
  } screens[] = {
      {"astable", "t110000{enter}1{enter}{enter}"},
      {"emitter", "saa12{enter}.001{enter}100{enter}100{enter}300{enter}"},
  };
  for (const auto& screen : screens) {
    const std::string name = screen.name;
    const KirvoRun run = RunKirvoProgram({"--keys", screen.keys, "--png", dir_ + "/" + name + ".png", "--svg",
                                          dir_ + "/" + name + ".svg", "--pdf", dir_ + "/" + name + ".pdf"});
    ASSERT_EQ(run.exit_code, 0) << name << ": " << run.stderr_text;
    EXPECT_EQ(run.stderr_text, "") << name;
    EXPECT_EQ(std::system(("xmllint --noout " + name + ".svg").c_str()), 0) << name;
    const std::string svg = ReadFile(name + ".svg");
    EXPECT_EQ(svg.find("<image"), std::string::npos) << name;
    EXPECT_EQ(std::system(("pdfimages -list " + name + ".pdf | tail -n +3 > images.txt").c_str()), 0);
    EXPECT_EQ(ReadFile("images.txt"), "") << name << ": the PDF holds a raster image";
    // No transparency group: Ghostscript in the print system's filters would
    // turn the page into a picture.
    EXPECT_EQ(ReadFile(name + ".pdf").find("/Transparency"), std::string::npos) << name;

    ASSERT_EQ(std::system(("rsvg-convert -w 640 -h 480 -o " + name + "-svg.png " + name + ".svg").c_str()), 0);
    ASSERT_EQ(std::system(("pdftoppm -r 72 -png -singlefile " + name + ".pdf " + name + "-pdf").c_str()), 0);
    RgbImage png;
    std::string why;
    ASSERT_TRUE(ReadPngRgb(name + ".png", png, why)) << why;
    for (const std::string& rendered : {name + "-svg.png", name + "-pdf.png"}) {
      RgbImage back;
      ASSERT_TRUE(ReadPngRgb(rendered, back, why)) << why;
      ASSERT_EQ(back.width, 640) << rendered;
      ASSERT_EQ(back.height, 480) << rendered;
      EXPECT_EQ(LitPixelsWithoutAMatch(png, back), 0) << rendered << ": lit in the PNG, dark around it here";
      EXPECT_EQ(LitPixelsWithoutAMatch(back, png), 0) << rendered << ": lit here, dark around it in the PNG";
    }
  }
}

// --svg and --pdf follow the rules of --png: checked before the run (exit 2,
// nothing run), written as replacement files.
TEST_F(VectorOutputTest, VectorFilesThatCannotBeWrittenAreRefusedBeforeTheRun) {
  ASSERT_EQ(mkdir("folder", 0755), 0);
  for (const char* option : {"--svg", "--pdf"}) {
    for (const std::string& path : {std::string("folder"), std::string(""), std::string("none/x")}) {
      const KirvoRun run = RunKirvoProgram({"--keys", "q", option, path, "--png", "fine.png"});
      EXPECT_EQ(run.exit_code, 2) << option << " " << path;
      EXPECT_NE(run.stderr_text.find("cannot write the"), std::string::npos) << run.stderr_text;
      EXPECT_NE(access("fine.png", F_OK), 0);
    }
    // A link of that name is replaced, never written through.
    std::ofstream("target") << "keep";
    ASSERT_EQ(symlink("target", "link"), 0);
    const KirvoRun run = RunKirvoProgram({"--keys", "q", option, dir_ + "/link"});
    EXPECT_EQ(run.exit_code, 0) << run.stderr_text;
    EXPECT_EQ(ReadFile("target"), "keep");
    ASSERT_EQ(unlink("link"), 0);
  }
}

// A picture without a usable record is written as its pixels, each a sharp
// square, in a document of the picture's size.
TEST(PictureSvgTest, EmbedsThePixelsAsAPngOfThePictureSize) {
  IndexedImage picture;
  picture.width = 3;
  picture.height = 2;
  picture.pixels = {0, 1, 2, 3, 4, 5};
  const std::string svg = PictureSvg(picture);
  EXPECT_NE(svg.find("viewBox=\"0 0 3 2\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("data:image/png;base64,iVBORw0KGgo"), std::string::npos) << svg;
  EXPECT_NE(svg.find("image-rendering:pixelated"), std::string::npos);
}

}  // namespace
