// The print picture that the print utility and the browser's print both
// print: the batch options, the turned, recoloured capture, and the choice
// between the capture and its drawing record.
#include <gtest/gtest.h>

#include <string>

#include "platform/graph.h"
#include "print/print_job.h"

namespace {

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
    PrintOptions options;
    std::string message;
    EXPECT_EQ(ApplyPrintOption(c.word, options, message), c.accepted) << c.word;
    EXPECT_EQ(options.landscape, c.landscape) << c.word;
    EXPECT_EQ(options.paper_colours, c.paper_colours) << c.word;
    EXPECT_EQ(options.fit_page, c.fit_page) << c.word;
    EXPECT_EQ(message.empty(), c.accepted) << c.word;
  }
}

TEST(PrintOptionsTest, KeepsTheDeviceCodeAsWrittenAndTakesOnlyCodesOfThePrinterTable) {
  PrintOptions options;
  std::string message;
  ASSERT_TRUE(ApplyPrintOption("/d=hpTjet", options, message));
  EXPECT_EQ(options.device_code, "hpTjet");
  ASSERT_NE(options.printer, nullptr);
  EXPECT_STREQ(options.printer->device_code, "HPTJET");

  for (const char* word : {"/D=NOSUCH", "/D=", "/D=EPFX "}) {
    PrintOptions refused;
    message.clear();
    EXPECT_FALSE(ApplyPrintOption(word, refused, message)) << word;
    EXPECT_NE(message.find("unknown printer device code"), std::string::npos) << word << ": " << message;
  }
}

// A 3 x 2 capture with every pixel different.
IndexedImage SmallCapture() {
  IndexedImage capture;
  capture.width = 3;
  capture.height = 2;
  capture.pixels = {0, 1, 2, 14, 15, 9};
  return capture;
}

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
  EXPECT_EQ(landscape.pixels, turned);
}

bool Same(PaletteEntry a, PaletteEntry b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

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

// A record of a 4 x 3 screen (a 3 x 2 capture) holding one white dot.
DrawingRecord DotRecord(int width, int height) {
  DrawingRecord record;
  record.width = width;
  record.height = height;
  DrawOp dot;
  dot.kind = DrawKind::kFill;
  dot.color = White;
  dot.x1 = 0;
  dot.y1 = 0;
  dot.x2 = 0;
  dot.y2 = 0;
  dot.clip_x2 = width - 1;
  dot.clip_y2 = height - 1;
  record.ops.push_back(dot);
  return record;
}

TEST(ComposePrintPictureTest, DrawsTheRecordAtPaperScaleOnlyWhenItBelongsToTheCapture) {
  PrintOptions options;
  std::string note;
  const IndexedImage from_pixels = ComposePrintPicture(SmallCapture(), nullptr, options, note);
  EXPECT_EQ(from_pixels.pixels, SmallCapture().pixels);
  EXPECT_TRUE(note.empty());

  const DrawingRecord fits = DotRecord(4, 3);
  const IndexedImage drawn = ComposePrintPicture(SmallCapture(), &fits, options, note);
  const int scale = PaperScale(3, 2);
  EXPECT_EQ(drawn.width, 3 * scale);
  EXPECT_EQ(drawn.height, 2 * scale);
  EXPECT_EQ(drawn.pixels[0], White);
  EXPECT_TRUE(note.empty());

  // A record of another screen, an incomplete one and an empty one each
  // leave the capture's pixels, and say why.
  DrawingRecord incomplete = fits;
  incomplete.complete = false;
  DrawingRecord empty = fits;
  empty.ops.clear();
  for (const DrawingRecord& unusable : {DotRecord(5, 3), incomplete, empty}) {
    const IndexedImage picture = ComposePrintPicture(SmallCapture(), &unusable, options, note);
    EXPECT_EQ(picture.pixels, SmallCapture().pixels);
    EXPECT_FALSE(note.empty());
  }
}

}  // namespace
