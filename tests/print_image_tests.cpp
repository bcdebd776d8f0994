// The print picture that the print utility and the browser's print both
// print: the batch options and the turned, recoloured capture.
#include <gtest/gtest.h>

#include <string>

#include "platform/graph.h"
#include "print/print_job.h"

namespace {

// Each row gives one batch word and what a fresh PrintOptions must show afterwards. Letters and
// values match in any case ("/o=l" acts as "/O=L"). An unknown value ("/O=X"), an unknown letter
// ("/Q=1"), a word without "=" ("/O") and a word without the leading slash ("O=L") are refused. A
// refused word leaves all three flags false. /E=OFF and /F=ON are accepted but set none of the
// flags checked here.
TEST(PrintOptionsTest, TakesTheBatchOptionsInAnyCaseAndRefusesOthers) {
  struct Case {
    const char* word;
    bool accepted;
    bool landscape;
    bool paper_colours;
    bool fit_page;
  };
  const Case cases[] = {
      {"/O=L", true, true, false, false},     {"/o=l", true, true, false, false},
      {"/O=P", true, false, false, false},    {"/I=ON", true, false, true, false},
      {"/i=on", true, false, true, false},    {"/I=OFF", true, false, false, false},
      {"/Z=F", true, false, false, true},     {"/E=OFF", true, false, false, false},
      {"/F=ON", true, false, false, false},   {"/O=X", false, false, false, false},
      {"/I=YES", false, false, false, false}, {"/Z=P", false, false, false, false},
      {"/Q=1", false, false, false, false},   {"/O", false, false, false, false},
      {"O=L", false, false, false, false},    {"/1=L", false, false, false, false},
  };
  for (const Case& c : cases) {
    // A new PrintOptions and message for each row keep one word's effect out of the next row's
    // checks.
    PrintOptions options;
    std::string message;
    EXPECT_EQ(ApplyPrintOption(c.word, options, message), c.accepted) << c.word;
    EXPECT_EQ(options.landscape, c.landscape) << c.word;
    EXPECT_EQ(options.paper_colours, c.paper_colours) << c.word;
    EXPECT_EQ(options.fit_page, c.fit_page) << c.word;
    // The message is empty exactly when the word is accepted: every refusal says why, and no
    // acceptance writes anything.
    EXPECT_EQ(message.empty(), c.accepted) << c.word;
  }
}

// Option letters match in any case, but the device code's value keeps its own case: "hpTjet" stays
// "hpTjet".
TEST(PrintOptionsTest, KeepsTheDeviceCodeAsWritten) {
  PrintOptions options;
  std::string message;
  ASSERT_TRUE(ApplyPrintOption("/d=hpTjet", options, message));
  EXPECT_EQ(options.device_code, "hpTjet");
}

// A 3 x 2 capture with every pixel different.
IndexedImage SmallCapture() {
  IndexedImage capture;
  capture.width = 3;
  capture.height = 2;
  // Pixels are stored row by row. Row 0 is 0 1 2 and row 1 is 14 15 9, and the landscape
  // expectation below depends on that order.
  capture.pixels = {0, 1, 2, 14, 15, 9};
  return capture;
}

// With default options the picture is the capture pixel for pixel; only the landscape flag changes
// the layout.
TEST(PrintPictureTest, PortraitKeepsTheCaptureAndLandscapeTurnsItClockwise) {
  PrintOptions options;
  IndexedImage portrait = RenderPrintPicture(SmallCapture(), options);
  EXPECT_EQ(portrait.width, 3);
  EXPECT_EQ(portrait.height, 2);
  EXPECT_EQ(portrait.pixels, SmallCapture().pixels);

  options.landscape = true;
  IndexedImage landscape = RenderPrintPicture(SmallCapture(), options);
  EXPECT_EQ(landscape.width, 2);
  EXPECT_EQ(landscape.height, 3);
  // Turned clockwise: the bottom row of the capture becomes the left column.
  const std::vector<std::uint8_t> turned = {14, 0, 15, 1, 9, 2};
  // Trace for the 2 x 3 result: row 0 takes capture column 0 from the bottom up (14, 0), row 1
  // takes column 1 (15, 1), and row 2 takes column 2 (9, 2).
  EXPECT_EQ(landscape.pixels, turned);
}

// Only the three colour channels are compared, so no other field of PaletteEntry affects the
// result.
bool Same(PaletteEntry a, PaletteEntry b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Screen colours copy all 16 standard entries. Paper colours print black as white and print both
// greys and white as black. Yellow takes Brown's colour and LightBlue takes Blue's, while Blue and
// Red keep their own.
TEST(PrintPictureTest, ScreenColoursOrPaperColours) {
  PrintOptions options;
  const IndexedImage screen = RenderPrintPicture(SmallCapture(), options);
  for (int i = 0; i < 16; ++i) {
    EXPECT_TRUE(Same(screen.palette[static_cast<std::size_t>(i)], StandardColor(i))) << i;
  }
  options.paper_colours = true;
  const IndexedImage paper = RenderPrintPicture(SmallCapture(), options);
  const PaletteEntry white{255, 255, 255};
  const PaletteEntry black{0, 0, 0};
  EXPECT_TRUE(Same(paper.palette[Black], white));
  for (int grey : {LightGray, DarkGray, White}) {
    EXPECT_TRUE(Same(paper.palette[static_cast<std::size_t>(grey)], black)) << grey;
  }
  EXPECT_TRUE(Same(paper.palette[Yellow], StandardColor(Brown)));
  EXPECT_TRUE(Same(paper.palette[LightBlue], StandardColor(Blue)));
  EXPECT_TRUE(Same(paper.palette[Blue], StandardColor(Blue)));
  EXPECT_TRUE(Same(paper.palette[Red], StandardColor(Red)));
}

}  // namespace
