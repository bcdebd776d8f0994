// The print picture that the print utility and the browser's print both
// print: the batch options, the turned, recoloured capture, and the choice
// between the capture and its drawing record.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/graph.h"
#include "print/print_job.h"

namespace {

// Each row gives one batch word and what a fresh PrintOptions must show afterwards. Letters and
// values match in any case. An unknown value, an unknown letter, a word without "=" and a word
// without the leading slash are refused, and a refusal leaves all three flags false. /E=OFF and
// /F=ON are accepted but set none of them.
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
    // The message is empty exactly when the word is accepted, so every refusal explains itself.
    EXPECT_EQ(message.empty(), c.accepted) << c.word;
  }
}

// Besides keeping the code as typed, an accepted code is looked up in the printer table.
// options.printer then points at the matching entry, whose own device_code is stored in upper case
// ("HPTJET" for "hpTjet").
TEST(PrintOptionsTest, KeepsTheDeviceCodeAsWrittenAndTakesOnlyCodesOfThePrinterTable) {
  PrintOptions options;
  std::string message;
  ASSERT_TRUE(ApplyPrintOption("/d=hpTjet", options, message));
  EXPECT_EQ(options.device_code, "hpTjet");
  ASSERT_NE(options.printer, nullptr);
  EXPECT_STREQ(options.printer->device_code, "HPTJET");

  // An unknown code, an empty code and a code followed by a space are each refused with the same
  // message. The lookup therefore trims nothing, and an empty code does not fall back to any
  // entry.
  for (const char* word : {"/D=NOSUCH", "/D=", "/D=EPFX "}) {
    PrintOptions refused;
    // The message string is reused across rows, so it is cleared first; otherwise an earlier row's
    // text would satisfy the find below.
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
  // The clip box runs to width - 1 and height - 1, so it covers the whole record screen: 0..3 by
  // 0..2 for DotRecord(4, 3).
  dot.clip_x2 = width - 1;
  dot.clip_y2 = height - 1;
  record.ops.push_back(dot);
  return record;
}

// A null record gives back the capture's pixels with no note. The record must be one larger than
// the capture each way (4 x 3 for 3 x 2). When it is, the picture is drawn from the record at
// PaperScale(3, 2) times the capture size.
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
  // The fill at (0, 0) lands on the first pixel of the scaled picture. The capture has 0 there, so
  // White shows the record was drawn.
  EXPECT_EQ(drawn.pixels[0], White);
  EXPECT_TRUE(note.empty());

  // A record of another screen, an incomplete one and an empty one each
  // leave the capture's pixels, and say why.
  DrawingRecord incomplete = fits;
  incomplete.complete = false;
  DrawingRecord empty = fits;
  empty.ops.clear();
  // DotRecord(5, 3) is one column too wide for a 3 x 2 capture. Each of these three records must
  // leave the capture's pixels unchanged and set a note.
  for (const DrawingRecord& unusable : {DotRecord(5, 3), incomplete, empty}) {
    const IndexedImage picture = ComposePrintPicture(SmallCapture(), &unusable, options, note);
    EXPECT_EQ(picture.pixels, SmallCapture().pixels);
    EXPECT_FALSE(note.empty());
  }
}

// Records that pass every check but would take minutes to draw at paper
// scale are not drawn: the captured pixels are printed, at once, with a word
// why. The same kinds of operation in number a screen draws are drawn.
TEST(ComposePrintPictureTest, RecordsTooHeavyToDrawPrintTheCaptureAtOnce) {
  // The capture is all Blue, so a picture that was not drawn is recognisable and must equal the
  // capture exactly.
  IndexedImage capture;
  capture.width = 639;
  capture.height = 479;
  capture.pixels.assign(639u * 479u, Blue);
  // record_of fills a 640 x 480 record with count copies of one operation. That size is one larger
  // than the 639 x 479 capture each way, as the size check needs. Each copy is clipped to the
  // whole screen, and its sweep is a full 360 degrees.
  auto record_of = [](DrawKind kind, int width_px, double x1, double y1, double x2, double y2, std::size_t count) {
    DrawingRecord record;
    record.width = 640;
    record.height = 480;
    DrawOp op;
    op.kind = kind;
    op.color = White;
    op.width_px = static_cast<std::uint8_t>(width_px);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.sweep_deg = 360;
    op.clip_x2 = 639;
    op.clip_y2 = 479;
    record.ops.assign(count, op);
    return record;
  };
  struct Case {
    const char* what;
    DrawingRecord record;
    bool drawn;
  };
  // The refused rows are each far more work at paper scale than a screen: kMaxDrawOps copies of a
  // full-screen fill, a 3-pixel diagonal or a huge arc, or 1000 discs whose radius reaches far
  // past the paper. The accepted rows, 3 fills and 5000 short lines, are what a screen would draw.
  const Case cases[] = {
      {"200 000 full-screen fills", record_of(DrawKind::kFill, 1, 0, 0, 639, 479, kMaxDrawOps), false},
      {"thick diagonal lines", record_of(DrawKind::kLine, 3, 0, 0, 639, 479, kMaxDrawOps), false},
      {"discs of radius 100 000", record_of(DrawKind::kDisc, 1, 320, 240, 100000, 0, 1000), false},
      {"arcs of radius 100 000", record_of(DrawKind::kArc, 3, 320, 240, 100000, 100000, kMaxDrawOps), false},
      {"a few full-screen fills", record_of(DrawKind::kFill, 1, 0, 0, 639, 479, 3), true},
      {"a screen's worth of short lines", record_of(DrawKind::kLine, 1, 10, 10, 14, 18, 5000), true},
  };
  for (const Case& c : cases) {
    PrintOptions options;
    std::string note;
    // Only the compose call is timed, so building the records does not count against the limits.
    const auto start = std::chrono::steady_clock::now();
    const IndexedImage picture = ComposePrintPicture(capture, &c.record, options, note);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Every row must finish within 10 s, and refused rows within 5 s. The refusal therefore has to
    // come from judging the record before drawing, not from stopping a long draw part way.
    EXPECT_LT(seconds, 10.0) << c.what;
    if (c.drawn) {
      EXPECT_TRUE(note.empty()) << c.what << ": " << note;
      // A drawn picture has the paper-scale width: 639 * PaperScale(639, 479).
      EXPECT_EQ(picture.width, 639 * PaperScale(639, 479)) << c.what;
    } else {
      EXPECT_NE(note.find("too long"), std::string::npos) << c.what << ": " << note;
      EXPECT_EQ(picture.pixels, capture.pixels) << c.what;
      EXPECT_LT(seconds, 5.0) << c.what << ": refused only after " << seconds << " s";
    }
  }
}

}  // namespace
