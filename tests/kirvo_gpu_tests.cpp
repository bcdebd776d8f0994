#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "formats/drawing_record.h"
#include "formats/pgl_codec.h"
#include "platform/graph.h"
#include "print/print.h"
#include "support/test_support.h"
#include "ui/screen_geometry.h"

namespace {

// kirvo-gpu is built beside kirvo.
std::string GpuExe() {
  const std::string kirvo = KIRVO_EXE;
  return kirvo.substr(0, kirvo.rfind('/') + 1) + "kirvo-gpu";
}

struct GpuRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Runs kirvo-gpu with the arguments (single-quoted, none holds a quote) in
// the current directory; env is put before the command.
GpuRun RunGpu(const std::string& args, const std::string& env = "") {
  GpuRun run;
  const std::string command = env + " '" + GpuExe() + "' " + args + " >gpu.out 2>gpu.err";
  const int status = std::system(command.c_str());
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadFile("gpu.out");
  run.err = ReadFile("gpu.err");
  return run;
}

struct Png {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> index;
  std::vector<png_color> palette;
};

bool ReadPng(const std::string& path, Png& out) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  const bool palette_8bit =
      png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8;
  out.width = static_cast<int>(png_get_image_width(png, info));
  out.height = static_cast<int>(png_get_image_height(png, info));
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &colours, &count);
  out.palette.assign(colours, colours + count);
  png_bytepp rows = png_get_rows(png, info);
  out.index.clear();
  for (int y = 0; palette_8bit && y < out.height; ++y) {
    out.index.insert(out.index.end(), rows[y], rows[y] + out.width);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return palette_8bit;
}

bool SameColour(const png_color& c, int r, int g, int b) {
  return c.red == r && c.green == g && c.blue == b;
}

// Draws a screen in many colours and captures it in a fresh current
// directory; keeps the framebuffer as it was captured.
class KirvoGpuTest : public FreshDirectoryTest {
 protected:
  void SetUp() override {
    FreshDirectoryTest::SetUp();
    if (HasFatalFailure()) {
      return;
    }
    StartScriptedDevice("");
    ClearDevice();
    DrawFrameQuadrants();
    for (int c = 0; c < 16; ++c) {
      SetColor(c);
      Rectangle(10 + c * 30, 100, 30 + c * 30, 300);
      Line(c, 0, GetMaxX() - c, GetMaxY());
    }
    SetColor(15);
    OutTextXY(20, 400, "Round trip");
    pixels_ = FramebufferPixels();
    CaptureScreen();
  }
  std::uint8_t ScreenPixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y * 640 + x)]; }
  std::vector<std::uint8_t> pixels_;
};

}  // namespace

TEST_F(KirvoGpuTest, RoundTripGivesTheScreenBack) {
  // The batch names the file in lower case; the capture is BITMAP.PGL.
  const GpuRun run = RunGpu("--no-print -- bitmap.pgl /D=EPFX /O=P /I=OFF");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("BITMAP.png"), std::string::npos) << run.out;
  Png png;
  ASSERT_TRUE(ReadPng("BITMAP.png", png));
  ASSERT_EQ(png.width, 639);
  ASSERT_EQ(png.height, 479);
  int differences = 0;
  for (int y = 0; y < 479; ++y) {
    for (int x = 0; x < 639; ++x) {
      differences += png.index[static_cast<std::size_t>(y * 639 + x)] != ScreenPixel(x, y);
    }
  }
  EXPECT_EQ(differences, 0);
  ASSERT_EQ(png.palette.size(), 16u);
  EXPECT_TRUE(SameColour(png.palette[0], 0, 0, 0));
  EXPECT_TRUE(SameColour(png.palette[14], 255, 255, 85));
}

TEST_F(KirvoGpuTest, BatchOptionsTurnTheImageAndUsePaperColours) {
  const GpuRun run = RunGpu("--no-print bitmap.pgl /D=EPFX /O=L /Z=F /E=OFF /F=OFF /I=ON");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  Png png;
  ASSERT_TRUE(ReadPng("BITMAP.png", png));
  ASSERT_EQ(png.width, 479);
  ASSERT_EQ(png.height, 639);
  // Turned clockwise: the screen's left column is the top row, read from
  // the bottom of the screen up.
  int differences = 0;
  for (int y = 0; y < 639; ++y) {
    for (int x = 0; x < 479; ++x) {
      differences += png.index[static_cast<std::size_t>(y * 479 + x)] != ScreenPixel(y, 478 - x);
    }
  }
  EXPECT_EQ(differences, 0);
  EXPECT_TRUE(SameColour(png.palette[0], 255, 255, 255));
  EXPECT_TRUE(SameColour(png.palette[15], 0, 0, 0));
  for (int c = 1; c < 16; ++c) {
    const png_color& p = png.palette[static_cast<std::size_t>(c)];
    EXPECT_LE(p.red + p.green + p.blue, 3 * 170) << c;
  }
}

// With the record of the screen's drawing, the picture printed is the screen
// drawn again at four times its size (2556 x 1916, at least 2400 pixels
// across), turned and in paper colours as the batch asks, instead of the
// captured pixels.
TEST_F(KirvoGpuTest, ADrawingRecordIsPrintedAtPaperResolutionTurnedAndInPaperColours) {
  const DrawingRecord record = ScreenDrawing();
  {
    std::ofstream out("drawing.txt", std::ios::binary);
    out << SerializeDrawing(record);
  }
  const GpuRun run = RunGpu("--no-print --drawing drawing.txt -- bitmap.pgl /D=EPFX /O=L /Z=F /E=OFF /F=OFF /I=ON");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  Png png;
  ASSERT_TRUE(ReadPng("BITMAP.png", png));
  ASSERT_EQ(png.width, 479 * 4);
  ASSERT_EQ(png.height, 639 * 4);
  const IndexedImage expected = RenderDrawing(record, 639, 479, 4);
  int differences = 0;
  for (int y = 0; y < png.height; ++y) {
    for (int x = 0; x < png.width; ++x) {
      // Turned clockwise: the picture's left column is the top row.
      const int sx = y;
      const int sy = expected.height - 1 - x;
      differences +=
          png.index[static_cast<std::size_t>(y) * static_cast<std::size_t>(png.width) + static_cast<std::size_t>(x)] !=
          expected.pixels[static_cast<std::size_t>(sy) * static_cast<std::size_t>(expected.width) +
                          static_cast<std::size_t>(sx)];
    }
  }
  EXPECT_EQ(differences, 0);
  EXPECT_TRUE(SameColour(png.palette[0], 255, 255, 255));
  EXPECT_TRUE(SameColour(png.palette[15], 0, 0, 0));
  // The screen's text is in the picture where the screen has it: the
  // text's top-left pixel (20, 400) lies near a drawn (not white) pixel.
  int drawn_near_text = 0;
  for (int sy = 400 * 4; sy < 410 * 4; ++sy) {
    for (int sx = 20 * 4; sx < 30 * 4; ++sx) {
      const int x = expected.height - 1 - sy;
      drawn_near_text +=
          png.index[static_cast<std::size_t>(sx) * static_cast<std::size_t>(png.width) + static_cast<std::size_t>(x)] ==
          15;
    }
  }
  EXPECT_GT(drawn_near_text, 0);
}

// A record that cannot be used is reported and the captured pixels are
// printed as before.
TEST_F(KirvoGpuTest, AnUnusableDrawingRecordFallsBackToTheCapturedPixels) {
  DrawingRecord other_size;
  other_size.width = 320;
  other_size.height = 200;
  // A record of the capture's screen with a line cut short.
  DrawingRecord same_size;
  same_size.width = 640;
  same_size.height = 480;
  std::string damaged_text = SerializeDrawing(same_size);
  damaged_text.insert(damaged_text.rfind("end\n"), "L 99\n");
  {
    std::ofstream out("other.txt", std::ios::binary);
    out << SerializeDrawing(other_size);
    std::ofstream damaged("damaged.txt", std::ios::binary);
    damaged << damaged_text;
    // As many thick diagonal lines as a record may hold: every check passes,
    // but drawing them at paper scale would take many minutes.
    DrawingRecord heavy;
    heavy.width = 640;
    heavy.height = 480;
    DrawOp line;
    line.width_px = 3;
    line.color = White;
    line.x2 = 639;
    line.y2 = 479;
    line.clip_x2 = 639;
    line.clip_y2 = 479;
    heavy.ops.assign(kMaxDrawOps, line);
    std::ofstream("heavy.txt", std::ios::binary) << SerializeDrawing(heavy);
  }
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"other.txt", "320 x 200"},
      {"damaged.txt", "invalid operation"},
      {"missing.txt", "missing.txt"},
      {"heavy.txt", "would take too long to draw"},
  };
  for (const auto& c : cases) {
    std::remove("BITMAP.png");
    const GpuRun run = RunGpu(std::string("--no-print --drawing ") + c.file + " -- bitmap.pgl /O=P");
    ASSERT_EQ(run.exit_code, 0) << c.file << ": " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.file << ": " << run.err;
    EXPECT_NE(run.err.find("the captured pixels are printed"), std::string::npos) << c.file << ": " << run.err;
    Png png;
    ASSERT_TRUE(ReadPng("BITMAP.png", png)) << c.file;
    EXPECT_EQ(png.width, 639) << c.file;
    EXPECT_EQ(png.height, 479) << c.file;
  }
  EXPECT_EQ(RunGpu("--no-print bitmap.pgl --drawing").exit_code, 2);
  // Descriptors that are not open, or not numbers, are command-line errors.
  EXPECT_EQ(RunGpu("--no-print --capture-fd 77 bitmap.pgl").exit_code, 2);
  EXPECT_EQ(RunGpu("--no-print --drawing-fd x bitmap.pgl").exit_code, 2);

  // The heavy record is refused quickly: the whole run stays within seconds.
  const BoundedRun heavy = RunBounded({GpuExe(), "--no-print", "--drawing", "heavy.txt", "bitmap.pgl"}, 20000);
  EXPECT_FALSE(heavy.timed_out);
  EXPECT_EQ(heavy.exit_code, 0) << heavy.err;
  EXPECT_LT(heavy.elapsed_ms, 10000);
}

TEST_F(KirvoGpuTest, SendsTheImageToTheSpoolerWhenThereIsOne) {
  const std::string bin = MakeTempDir();
  {
    std::ofstream lp(bin + "/lp");
    lp << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << dir_ << "/lp-args.txt'\nexit 0\n";
  }
  ASSERT_EQ(chmod((bin + "/lp").c_str(), 0755), 0);
  GpuRun run = RunGpu("bitmap.pgl /D=HPLJET /O=L /Z=F /I=ON", "PATH='" + bin + "':/usr/bin:/bin");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // The spooler gets the print's own kept picture, which no later print
  // replaces, not BITMAP.png.
  const std::vector<std::string> kept = FilesStartingWith(".", "kirvo-print-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadFile("lp-args.txt"), "-t\nKIRVO\n-o\nfit-to-page\n" + kept[0] + "\n");
  EXPECT_EQ(ReadFile(kept[0]), ReadFile("BITMAP.png"));
  EXPECT_NE(run.out.find("sent to the default printer"), std::string::npos) << run.out;

  // A spooler without a default printer refuses the job: the image stays.
  {
    std::ofstream lp(bin + "/lp");
    lp << "#!/bin/sh\necho 'lp: Error - no default destination available.' >&2\nexit 1\n";
  }
  run = RunGpu("bitmap.pgl /D=HPLJET", "PATH='" + bin + "':/usr/bin:/bin");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_NE(run.out.find("is in BITMAP.png"), std::string::npos) << run.out;

  // No spooler at all.
  unlink((bin + "/lp").c_str());
  run = RunGpu("bitmap.pgl", "PATH='" + bin + "'");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_NE(run.out.find("no print spooler (lp) found"), std::string::npos) << run.out;
}

// Every print is kept as its own picture beside the capture, and the
// outcome goes to the desktop as a notification when a session bus is
// known; without one, notify-send is never started.
TEST_F(KirvoGpuTest, EachPrintIsKeptAndItsOutcomeNotified) {
  const std::string bin = MakeTempDir();
  const std::string notices = dir_ + "/notices.txt";
  {
    std::ofstream notify(bin + "/notify-send");
    notify << "#!/bin/sh\nprintf '%s|' \"$@\" >> '" << notices << "'\necho >> '" << notices << "'\necho noise >&2\n";
  }
  ASSERT_EQ(chmod((bin + "/notify-send").c_str(), 0755), 0);
  const std::string path = "PATH='" + bin + "' ";

  GpuRun run = RunGpu("bitmap.pgl /D=HPLJET", "env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR " + path);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(ReadFile("notices.txt"), "");
  run = RunGpu("bitmap.pgl /D=HPLJET", "env DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent " + path);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string notice = ReadFile("notices.txt");
  EXPECT_NE(notice.find("--app-name=KIRVO|"), std::string::npos) << notice;
  EXPECT_NE(notice.find("KIRVO: saved, not printed|No print spooler; the picture for HP LaserJet Plus, II, IID is " +
                        dir_ + "/kirvo-print-"),
            std::string::npos)
      << notice;

  // Two prints, two kept pictures, and the latest also as BITMAP.png.
  EXPECT_EQ(FilesStartingWith(".", "kirvo-print-").size(), 2u);
  struct stat info {};
  EXPECT_EQ(stat("BITMAP.png", &info), 0);

  // A capture that cannot be read: the failure is told.
  run = RunGpu("missing.pgl", "env DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent " + path);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(ReadFile("notices.txt").find("KIRVO: the print failed|"), std::string::npos);

  // A folder whose name holds markup is shown as written, not interpreted.
  const std::string marked = dir_ + "/<b>bold &amp";
  ASSERT_EQ(mkdir(marked.c_str(), 0755), 0);
  ASSERT_EQ(rename("BITMAP.PGL", (marked + "/BITMAP.PGL").c_str()), 0);
  run = RunGpu("'" + marked + "/BITMAP.PGL'", "env DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent " + path);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  const std::string told = ReadFile("notices.txt");
  EXPECT_NE(told.find("/&lt;b&gt;bold &amp;amp/kirvo-print-"), std::string::npos) << told;
  EXPECT_EQ(told.find("<b>"), std::string::npos) << told;
}

TEST_F(KirvoGpuTest, RefusesBadFilesAndBadOptions) {
  const std::string whole = ReadFile("BITMAP.PGL");
  {
    std::ofstream cut("cut.pgl", std::ios::binary);
    cut << whole.substr(0, whole.size() / 2);
  }
  GpuRun run = RunGpu("--no-print cut.pgl");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("cut.pgl: truncated file in row"), std::string::npos) << run.err;
  struct stat info {};
  EXPECT_NE(stat("cut.png", &info), 0);

  run = RunGpu("--no-print missing.pgl");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("kirvo-gpu: missing.pgl: no such file"), std::string::npos) << run.err;

  const char* const bad_command_lines[] = {"--no-print bitmap.pgl /D=NOSUCH", "--no-print bitmap.pgl /O=X",
                                           "--no-print bitmap.pgl /Q=1",      "--no-print",
                                           "--frobnicate bitmap.pgl",         "--no-print bitmap.pgl other.pgl"};
  for (const char* args : bad_command_lines) {
    run = RunGpu(args);
    EXPECT_EQ(run.exit_code, 2) << args;
    EXPECT_NE(run.err.find("kirvo-gpu: "), std::string::npos) << args;
  }
}

TEST_F(KirvoGpuTest, VersionAnswersWithTheProgramsVersion) {
  const GpuRun run = RunGpu("--version");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, "kirvo-gpu " KIRVO_VERSION "\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(KirvoGpuTest, HelpListsTheOptionsAndEveryDeviceCode) {
  const GpuRun run = RunGpu("--help");
  EXPECT_EQ(run.exit_code, 0);
  for (const char* text : {"/O=L", "/I=ON", "--no-print", "EPFX ", "EPLQLOWC", "CITGSX140", "HPDJETC", "HPTJET"}) {
    EXPECT_NE(run.out.find(text), std::string::npos) << text;
  }
}

namespace {

// A run of kirvo-gpu that must end within seconds in little memory: the
// failures it guards against took minutes, blocked for ever or grew to
// gigabytes.
constexpr int kGpuDeadlineMs = 5000;
constexpr long kGpuMemoryBoundKb = 150 * 1024;

BoundedRun RunGpuBounded(const std::vector<std::string>& args, const std::vector<std::string>* env = nullptr) {
  std::vector<std::string> argv = {GpuExe()};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunBounded(argv, kGpuDeadlineMs, env);
}

void ExpectEndedQuicklyInLittleMemory(const BoundedRun& run, const std::string& what) {
  EXPECT_FALSE(run.timed_out) << what;
  EXPECT_EQ(run.signal, 0) << what;
  EXPECT_LT(run.max_rss_kb, kGpuMemoryBoundKb) << what;
  // One line on standard error, or none.
  EXPECT_LE(std::count(run.err.begin(), run.err.end(), '\n'), 1) << what << ": " << run.err;
}

}  // namespace

TEST_F(KirvoGpuTest, HostileInputsAreRefusedQuicklyInLittleMemory) {
  const std::string elsewhere = MakeTempDir();
  // A valid header claiming 32767 x 32767 pixels, followed by 4 MB of rows.
  {
    int error = 0;
    PglOpen("huge.pgl", 32767, 32767, error);
    PglBeginRaster(0, 0, 32767, 32767, 4, 1);
    PglClose();
  }
  const std::string huge = ReadFile("huge.pgl") + std::string(4 << 20, '\0');
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* reason;
  };
  const Case cases[] = {
      {"a named pipe", [] { ASSERT_EQ(mkfifo("BITMAP.PGL", 0644), 0); }, "not a regular file"},
      {"a directory", [] { ASSERT_EQ(mkdir("BITMAP.PGL", 0755), 0); }, "is a directory"},
      {"a link to /dev/zero", [] { ASSERT_EQ(symlink("/dev/zero", "BITMAP.PGL"), 0); }, "symbolic link"},
      {"a file of 500 MB",
       [] {
         WriteFile("BITMAP.PGL", "");
         ASSERT_EQ(truncate("BITMAP.PGL", 500L << 20), 0);
       },
       "larger than"},
      {"a capture claiming 32767 x 32767", [&huge] { WriteFile("BITMAP.PGL", huge); }, "bad image size 32767 x 32767"},
  };
  const std::string fresh = ReadFile("BITMAP.PGL");
  for (const Case& c : cases) {
    ASSERT_EQ(std::system("rm -rf BITMAP.PGL BITMAP.png"), 0);
    c.make();
    const BoundedRun run = RunGpuBounded({"--no-print", "bitmap.pgl"});
    ExpectEndedQuicklyInLittleMemory(run, c.what);
    EXPECT_EQ(run.exit_code, 1) << c.what;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.what << ": " << run.err;
    EXPECT_NE(access("BITMAP.png", F_OK), 0) << c.what;
  }

  // The PNG's name taken by a pipe: replaced without waiting, as a link
  // would be; by a directory: refused.
  ASSERT_EQ(std::system("rm -rf BITMAP.PGL"), 0);
  WriteFile("BITMAP.PGL", fresh);
  for (const bool pipe : {true, false}) {
    ASSERT_EQ(std::system("rm -rf BITMAP.png"), 0);
    ASSERT_EQ(pipe ? mkfifo("BITMAP.png", 0644) : mkdir("BITMAP.png", 0755), 0);
    const BoundedRun run = RunGpuBounded({"--no-print", "bitmap.pgl"});
    ExpectEndedQuicklyInLittleMemory(run, pipe ? "PNG a pipe" : "PNG a directory");
    if (pipe) {
      EXPECT_EQ(run.exit_code, 0) << run.err;
      Png png;
      EXPECT_TRUE(ReadPng("BITMAP.png", png));
    } else {
      EXPECT_EQ(run.exit_code, 3) << run.err;
      EXPECT_NE(run.err.find("cannot write the image"), std::string::npos) << run.err;
    }
  }

  // The PNG's name a link to a file elsewhere: the link is replaced, the
  // file it pointed to stays as it was.
  ASSERT_EQ(std::system("rm -rf BITMAP.png"), 0);
  const std::string target = elsewhere + "/precious.txt";
  WriteFile(target, "keep me");
  ASSERT_EQ(symlink(target.c_str(), "BITMAP.png"), 0);
  const BoundedRun run = RunGpuBounded({"--no-print", "bitmap.pgl"});
  ExpectEndedQuicklyInLittleMemory(run, "PNG a link");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(ReadFile(target), "keep me");
  struct stat info {};
  ASSERT_EQ(lstat("BITMAP.png", &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  Png png;
  ASSERT_TRUE(ReadPng("BITMAP.png", png));
  EXPECT_EQ(png.width, 639);
}

// The batch names the capture bitmap.pgl; the program writes BITMAP.PGL.
// Stale captures under other spellings never win over it.
TEST_F(KirvoGpuTest, TheCaptureAsTheProgramSpellsItWinsOverCaseVariants) {
  const std::string fresh = ReadFile("BITMAP.PGL");
  // A stale capture of another size (199 x 99).
  StartScriptedDevice("", 200, 100);
  CaptureScreen();
  const std::string stale = ReadFile("BITMAP.PGL");
  ASSERT_NE(stale, fresh);
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const std::string*>> files;
    int exit_code;
    int width;
  };
  const Case cases[] = {
      {"fresh BITMAP.PGL, stale bitmap.pgl", {{"BITMAP.PGL", &fresh}, {"bitmap.pgl", &stale}}, 0, 639},
      {"and a stale Bitmap.pgl too", {{"BITMAP.PGL", &fresh}, {"bitmap.pgl", &stale}, {"Bitmap.pgl", &stale}}, 0, 639},
      {"only Bitmap.pgl", {{"Bitmap.pgl", &fresh}}, 0, 639},
      {"the name as given, without BITMAP.PGL", {{"bitmap.pgl", &fresh}, {"Bitmap.pgl", &stale}}, 0, 639},
      {"two other spellings", {{"Bitmap.pgl", &fresh}, {"BITMAP.pgl", &stale}}, 1, 0},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(std::system("rm -f BITMAP.PGL bitmap.pgl Bitmap.pgl BITMAP.pgl BITMAP.png Bitmap.png bitmap.png"), 0);
    for (const auto& [name, content] : c.files) {
      WriteFile(name, *content);
    }
    const BoundedRun run = RunGpuBounded({"--no-print", "bitmap.pgl"});
    ExpectEndedQuicklyInLittleMemory(run, c.what);
    ASSERT_EQ(run.exit_code, c.exit_code) << c.what << ": " << run.err;
    if (c.exit_code == 0) {
      const std::string png_name = run.out.substr(run.out.rfind(' ') + 1, run.out.size() - run.out.rfind(' ') - 2);
      Png png;
      ASSERT_TRUE(ReadPng(png_name, png)) << c.what << ": " << run.out;
      EXPECT_EQ(png.width, c.width) << c.what;
    } else {
      EXPECT_NE(run.err.find("several files"), std::string::npos) << run.err;
    }
  }
}

// lp is looked for only in absolute PATH directories; one lying in the
// working directory never runs, whatever PATH says, nor with PATH unset.
TEST_F(KirvoGpuTest, APrintSpoolerInTheWorkingDirectoryNeverRuns) {
  ASSERT_EQ(mkdir("bin", 0755), 0);
  for (const char* path : {"lp", "bin/lp"}) {
    WriteFile(path, "#!/bin/sh\ntouch \"$(dirname \"$0\")/ran-from-here\"\n");
    ASSERT_EQ(chmod(path, 0755), 0);
  }
  const std::string empty = MakeTempDir();
  const std::vector<std::string> paths = {"",  ":" + empty, empty + ":",     empty + "::/nowhere",
                                          ".", "bin",       "./bin:" + empty};
  for (const std::string& path : paths) {
    std::vector<std::string> env = EnvironmentWithout({"PATH"});
    env.push_back("PATH=" + path);
    const BoundedRun run = RunGpuBounded({"bitmap.pgl", "/D=EPS"}, &env);
    ExpectEndedQuicklyInLittleMemory(run, "PATH=" + path);
    EXPECT_EQ(run.exit_code, 0) << path << ": " << run.err;
    EXPECT_NE(run.out.find("no print spooler (lp) found"), std::string::npos) << path << ": " << run.out;
  }
  // With PATH unset the system's own lp would print for real.
  if (SpoolerInDefaultFolders()) {
    RecordProperty("path_unset", "not run: lp is installed in the default folders");
    return;
  }
  std::vector<std::string> env = EnvironmentWithout({"PATH"});
  const BoundedRun run = RunGpuBounded({"bitmap.pgl", "/D=EPS"}, &env);
  ExpectEndedQuicklyInLittleMemory(run, "PATH unset");
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(access("ran-from-here", F_OK), 0);
  EXPECT_NE(access("bin/ran-from-here", F_OK), 0);
}
