/*
 * These tests drive the screen print end to end. A scripted device draws a screen, and the print
 * prompt or PrintScreen captures it into BITMAP.PGL. The batch file PP.BAT is then read to build
 * the print utility's run line, which is checked in the collected log. Each test runs in a fresh
 * empty directory and usually writes the batch with WritePrintBatch. The saved capture is compared
 * with framebuffer pixels taken just before the print. Other tests run the whole program with
 * scripted keys, check that batch words reach the utility and a shell unchanged, and check the PNG
 * and PDF that --run-print produces.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "formats/drawing_record.h"
#include "formats/pgl_codec.h"
#include "os/runtime.h"
#include "platform/graph.h"
#include "print/print.h"
#include "print/print_job.h"
#include "print/print_output.h"
#include "support/test_support.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

namespace {

bool Exists(const std::string& path) {
  struct stat info {};
  // stat succeeds for a file or a directory of that name. It serves both for files that must
  // appear and for ones that must not.
  return stat(path.c_str(), &info) == 0;
}

// A small result screen of our own: frame, shapes in several colours, a text.
void DrawTestScreen() {
  BodyTextStyle();
  ClearDevice();
  DrawFrameTopTwoBottom();
  // One circle and one line are drawn in each colour 1..15, then a text in the accent colour. The
  // capture thus holds many colours and well over the 1000 non-black pixels a later check asks
  // for.
  for (int c = 1; c < 16; ++c) {
    SetColor(c);
    Circle(ScaleX(0.05) * c, ScaleY(0.25), 10 + c);
    Line(0, c * 3, GetMaxX(), GetMaxY() - c * 3);
  }
  SetColor(AccentColor());
  CursorX = ScaleX(0.55);
  CursorY = ScaleY(0.6);
  WriteLine(CursorX, CursorY, "Result = 42");
}

std::vector<std::string> LinesStartingWith(const std::string& prefix) {
  std::vector<std::string> lines;
  for (const std::string& line : CollectedLog()) {
    // rfind(prefix, 0) == 0 matches only when the prefix starts the line.
    if (line.rfind(prefix, 0) == 0) {
      lines.push_back(line);
    }
  }
  return lines;
}

std::string ExpectedRunLine(const std::string& code) {
  // This is the run line expected after WritePrintBatch(code). The utility path and every word are
  // single-quoted, with "--" before the words. The file name is lower case, and the fixed options
  // /O=L /Z=F /E=OFF /F=OFF /I=ON follow the device code.
  return "run\t'" + PrintUtilityPath() + "' -- 'bitmap.pgl' '/D=" + code + "' '/O=L' '/Z=F' '/E=OFF' '/F=OFF' '/I=ON'";
}

// Runs the test in a fresh empty current directory.
class PrintScreenTest : public FreshDirectoryTest {};

}  // namespace

TEST_F(PrintScreenTest, PBlinksCapturesAndRunsThePrintBatch) {
  ASSERT_TRUE(WritePrintBatch("EPFX"));
  StartScriptedDevice("xp");
  DrawTestScreen();
  DenseTextStyle();
  SetColor(AccentColor());
  // The framebuffer is read after the screen, the text style and the colour are set up, so it
  // shows exactly what the capture should hold outside the wait band.
  const std::vector<std::uint8_t> before = FramebufferPixels();
  EXPECT_EQ(PrintOrRepeatPrompt(), 'P');

  // The wait message blinks four times in the band, then the loading message
  // stands alone on a cleared screen while the batch runs.
  const std::string blink = "text\t" + std::to_string(ScaleX(0.525)) + "\t" + std::to_string(ScaleY(0.93)) + "\t14\t" +
                            "Please wait(50sec)....copying screen";
  const std::string loading = "text\t" + std::to_string(ScaleX(0.4)) + "\t" + std::to_string(ScaleY(0.93)) + "\t14\t" +
                              "Please wait (50 sec)... loading printer buffer";
  std::vector<std::string> tail;
  bool after_prompt = false;
  for (const std::string& line : CollectedLog()) {
    if (after_prompt) {
      tail.push_back(line);
    }
    // after_prompt becomes true on the prompt line itself, so tail starts with the line after it.
    after_prompt = after_prompt || line.find("P = PRINT  SPACE = continue  Q = quit") != std::string::npos;
  }
  // After the prompt there must be exactly four blinks, a clear, the loading text and one run
  // line, and nothing else.
  const std::vector<std::string> expected = {blink, blink, blink, blink, "clear", loading, ExpectedRunLine("EPFX")};
  EXPECT_EQ(tail, expected);
  EXPECT_TRUE(TextsOutsideScreen().empty());

  // BITMAP.PGL holds the screen as it stood with the band erased: all but
  // the last column and row.
  IndexedImage image;
  std::string error;
  ASSERT_TRUE(ReadPglFile("BITMAP.PGL", image, error)) << error;
  ASSERT_EQ(image.width, 639);
  ASSERT_EQ(image.height, 479);
  const int band_x1 = ScaleX(0.525);
  const int band_y1 = ScaleY(0.93);
  // The band spans from where the messages are drawn, ScaleX(0.525) and ScaleY(0.93), to 98% of
  // 639 and 479, rounded.
  const int band_x2 = static_cast<int>(Round(639 * 0.98));
  const int band_y2 = static_cast<int>(Round(479 * 0.98));
  int differences = 0;
  int drawn = 0;
  for (int y = 0; y < 479; ++y) {
    for (int x = 0; x < 639; ++x) {
      const bool in_band = x >= band_x1 && x <= band_x2 && y >= band_y1 && y <= band_y2;
      // Framebuffer rows are 640 pixels wide and capture rows 639, hence the two strides. Every
      // pixel inside the band must be 0.
      const std::uint8_t want = in_band ? 0 : before[static_cast<std::size_t>(y * 640 + x)];
      const std::uint8_t got = image.pixels[static_cast<std::size_t>(y * 639 + x)];
      differences += got != want ? 1 : 0;
      drawn += got != 0 ? 1 : 0;
    }
  }
  EXPECT_EQ(differences, 0);
  // Requiring more than 1000 non-zero pixels keeps a blank screen and a blank capture from passing
  // the comparison together.
  EXPECT_GT(drawn, 1000);
}

TEST_F(PrintScreenTest, SpaceAndQPrintNothing) {
  ASSERT_TRUE(WritePrintBatch("EPFX"));
  // For space and q the prompt leaves no run line and no BITMAP.PGL, so capturing happens only
  // after P.
  for (const char* key : {" ", "q"}) {
    StartScriptedDevice(key);
    DrawTestScreen();
    PrintOrRepeatPrompt();
    EXPECT_TRUE(LinesStartingWith("run\t").empty()) << key;
    EXPECT_FALSE(Exists("BITMAP.PGL")) << key;
  }
}

TEST_F(PrintScreenTest, OnlyAPrintUtilityLineIsRunAndNoWordBecomesShellCode) {
  struct Case {
    const char* what;
    const char* batch;
    std::vector<std::string> run;
  };
  // No batch, another command, a GPU that is not the line's first word, control characters, or GPU
  // only on a later line: each gives no run. A lower-case "gpu" with tabs, double spaces and no
  // line end is accepted. Words split on whitespace only, each is single-quoted after "--", and an
  // embedded quote is written as '\''.
  const Case cases[] = {
      {"no batch file", nullptr, {}},
      {"another command", "del *.*\r\n", {}},
      {"a shell command", "rm -rf / ; GPU bitmap.pgl\r\n", {}},
      {"control characters", "GPU bitmap.pgl\x1b[2J /D=EPS\r\n", {}},
      {"only the first line", "echo\r\nGPU bitmap.pgl\r\n", {}},
      {"lower-case command word, tabs, no line end",
       "gpu\tbitmap.pgl  /D=HPTJET",
       {"run\t'" + PrintUtilityPath() + "' -- 'bitmap.pgl' '/D=HPTJET'"}},
      {"shell characters stay inside their words",
       "GPU $(touch pwned);`id` 'x' --output=/etc/x\r\n",
       {"run\t'" + PrintUtilityPath() + "' -- '$(touch' 'pwned);`id`' ''\\''x'\\''' '--output=/etc/x'"}},
  };
  for (const Case& c : cases) {
    // Each row starts from no batch file, so a previous row's PP.BAT cannot be read in its place.
    unlink("PP.BAT");
    if (c.batch != nullptr) {
      WriteFile("PP.BAT", c.batch);
    }
    StartScriptedDevice("");
    DrawTestScreen();
    PrintScreen();
    EXPECT_EQ(LinesStartingWith("run\t"), c.run) << c.what;
    // BITMAP.PGL exists in every row, even when no run line is produced, so the capture does not
    // depend on the batch.
    EXPECT_TRUE(Exists("BITMAP.PGL")) << c.what;
  }
}

TEST_F(PrintScreenTest, BatchRunsEvenWhenTheImageCannotBeCreated) {
  ASSERT_TRUE(WritePrintBatch("HPLJET"));
  // A directory named BITMAP.PGL makes writing the capture fail. The run line must still be
  // logged, exactly once.
  ASSERT_EQ(mkdir("BITMAP.PGL", 0755), 0);
  StartScriptedDevice("");
  DrawTestScreen();
  PrintScreen();
  EXPECT_EQ(LinesStartingWith("run\t"), std::vector<std::string>{ExpectedRunLine("HPLJET")});
}

TEST_F(PrintScreenTest, WideScreensAreCapturedWhole) {
  StartScriptedDevice("", 1024, 768);
  DrawTestScreen();
  const std::vector<std::uint8_t> before = FramebufferPixels();
  CaptureScreen();
  IndexedImage image;
  std::string error;
  ASSERT_TRUE(ReadPglFile("BITMAP.PGL", image, error)) << error;
  // On a 1024 x 768 device the capture is again one less each way, 1023 x 767, compared against
  // 1024-wide framebuffer rows.
  ASSERT_EQ(image.width, 1023);
  ASSERT_EQ(image.height, 767);
  int differences = 0;
  for (int y = 0; y < 767; ++y) {
    for (int x = 0; x < 1023; ++x) {
      differences +=
          image.pixels[static_cast<std::size_t>(y * 1023 + x)] != before[static_cast<std::size_t>(y * 1024 + x)];
    }
  }
  EXPECT_EQ(differences, 0);
}

// The capture keeps the screen's pixels only for a screen whose print is not
// drawn again from its record: one that drew too much to be kept, or whose
// record would take too long to draw (clearings of nearly the whole screen,
// each looking at every pixel of the paper).
TEST_F(PrintScreenTest, TheCaptureKeepsThePixelsOnlyWhenThePrintIsNotDrawnFromTheRecord) {
  struct Case {
    const char* what;
    bool pixels_kept;
    std::function<void()> draw;
  };
  // In "too much drawn", i <= kMaxDrawOps gives kMaxDrawOps + 1 pixels, one more operation than a
  // record takes. In "too long to draw", 100 clears each cover a viewport one column short of the
  // full screen. The viewport is then set back to the whole screen.
  const Case cases[] = {
      {"a result screen", false, [] {}},
      {"too much drawn", true,
       [] {
         for (std::size_t i = 0; i <= kMaxDrawOps; ++i) {
           PutPixel(1, 1, White);
         }
       }},
      {"too long to draw", true,
       [] {
         SetViewPort(1, 0, GetMaxX(), GetMaxY(), true);
         for (int i = 0; i < 100; ++i) {
           ClearViewPort();
         }
         SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
       }},
  };
  for (const Case& c : cases) {
    StartScriptedDevice("");
    DrawTestScreen();
    c.draw();
    const std::vector<std::uint8_t> before = FramebufferPixels();
    const ScreenCapture capture = CaptureScreen();
    EXPECT_EQ(capture.pixels.width, 639) << c.what;
    EXPECT_EQ(capture.pixels.height, 479) << c.what;
    std::string why;
    // PrintDrawnFromRecord answers the opposite of pixels_kept. When the record will be used, the
    // pixel buffer stays empty even though the width and height are set.
    EXPECT_EQ(PrintDrawnFromRecord(capture.drawing, 639, 479, why), !c.pixels_kept) << c.what;
    if (!c.pixels_kept) {
      EXPECT_TRUE(capture.pixels.pixels.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(capture.pixels.pixels.size(), 639u * 479u) << c.what;
    int differences = 0;
    for (int y = 0; y < 479; ++y) {
      for (int x = 0; x < 639; ++x) {
        // The capture's 639-wide rows are compared with the framebuffer's 640-wide rows.
        differences += capture.pixels.pixels[static_cast<std::size_t>(y * 639 + x)] !=
                       before[static_cast<std::size_t>(y * 640 + x)];
      }
    }
    EXPECT_EQ(differences, 0) << c.what;
  }
}

TEST_F(PrintScreenTest, PrintingACommonCollectorResultScreen) {
  ASSERT_TRUE(WritePrintBatch("HPDJETC"));
  const KirvoRun run = RunKirvoProgram(
      {"--keys", "sac12{enter}6{enter}.01{enter}100{enter}50{enter}200{enter}p", "--png", dir_ + "/after.png"});
  EXPECT_EQ(run.exit_code, 0);
  // Both indices start at size(), meaning "not seen", so the ASSERT_LT below requires that a run
  // line was logged. With several run lines, run_at holds the last one.
  std::size_t run_at = run.log_lines.size();
  std::size_t loading_at = run.log_lines.size();
  for (std::size_t i = 0; i < run.log_lines.size(); ++i) {
    if (run.log_lines[i].rfind("run\t", 0) == 0) {
      run_at = i;
      EXPECT_NE(run.log_lines[i].find("kirvo-gpu' -- 'bitmap.pgl' '/D=HPDJETC' '/O=L'"), std::string::npos)
          << run.log_lines[i];
    }
    if (run.log_lines[i].find("Please wait (50 sec)... loading printer buffer") != std::string::npos) {
      loading_at = i;
    }
  }
  ASSERT_LT(run_at, run.log_lines.size());
  EXPECT_LT(loading_at, run_at);
  // Back at the menu after the print.
  bool menu_after = false;
  // The search starts at the run line, so the menu text must appear after the print, not only
  // before it.
  for (std::size_t i = run_at; i < run.log_lines.size(); ++i) {
    menu_after = menu_after || run.log_lines[i].find("SEMICONDUCTOR MENU") != std::string::npos;
  }
  EXPECT_TRUE(menu_after);
  IndexedImage image;
  std::string error;
  ASSERT_TRUE(ReadPglFile("BITMAP.PGL", image, error)) << error;
  EXPECT_EQ(image.width, 639);
}

// The print utility gets each word of the batch as it stands, with no shell
// between; the logged command line, read back by a shell, gives the same
// words.
TEST_F(PrintScreenTest, PrintRunHandsEachWordOverUnchanged) {
  // The script writes each argument it receives on its own line in args.txt, so the words can be
  // compared one for one.
  WriteFile("args.sh", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.txt\n");
  ASSERT_EQ(chmod("args.sh", 0755), 0);
  PrintRun run;
  run.utility_path = dir_ + "/args.sh";
  run.batch_words = {"$(touch pwned)", "`touch pwned`", "a'b\"c", "; touch pwned", "*", "-x", "--"};
  // The run puts "--" before the batch words, as in the logged run lines. The batch's own "-x" and
  // "--" then follow as ordinary words.
  std::vector<std::string> expected = {"--"};
  expected.insert(expected.end(), run.batch_words.begin(), run.batch_words.end());
  auto words_received = []() {
    std::ifstream in("args.txt");
    std::vector<std::string> got;
    std::string line;
    while (std::getline(in, line)) {
      got.push_back(line);
    }
    return got;
  };

  EXPECT_EQ(RunPrintUtility(run), 0);
  EXPECT_EQ(words_received(), expected);
  // Removing args.txt makes the second check read only what the shell run writes.
  ASSERT_EQ(unlink("args.txt"), 0);

  // The logged command line is run through the shell by std::system and must give the same words.
  // No "pwned" file may appear, so substitutions, backticks, quotes, semicolons and globs all stay
  // literal.
  const int status = std::system(PrintRunCommandLine(run).c_str());
  EXPECT_EQ(status, 0);
  EXPECT_EQ(words_received(), expected);
  EXPECT_FALSE(Exists("pwned"));
}

TEST_F(PrintScreenTest, PrintingA555AstableScreenAndLeavingWithoutPrinting) {
  ASSERT_TRUE(WritePrintBatch("EPLQ"));
  const std::string answers = "t110000{enter}1{enter}{enter}";
  // Space and q after the answers must show no wait text, log no run line and leave no BITMAP.PGL.
  // The p run afterwards checks four blinks, the EPLQ run line and the timers menu after it.
  for (const char* key : {" ", "q"}) {
    const KirvoRun run = RunKirvoProgram({"--keys", answers + key});
    EXPECT_EQ(run.exit_code, 0);
    for (const std::string& line : run.log_lines) {
      EXPECT_EQ(line.rfind("run\t", 0), std::string::npos) << key;
      EXPECT_EQ(line.find("Please wait"), std::string::npos) << key;
    }
    EXPECT_FALSE(Exists("BITMAP.PGL")) << key;
  }

  const KirvoRun run = RunKirvoProgram({"--keys", answers + "p"});
  EXPECT_EQ(run.exit_code, 0);
  int blinks = 0;
  std::size_t run_at = run.log_lines.size();
  for (std::size_t i = 0; i < run.log_lines.size(); ++i) {
    blinks += run.log_lines[i].find("\tPlease wait(50sec)....copying screen") != std::string::npos ? 1 : 0;
    if (run.log_lines[i].rfind("run\t", 0) == 0) {
      run_at = i;
      EXPECT_NE(run.log_lines[i].find("kirvo-gpu' -- 'bitmap.pgl' '/D=EPLQ' '/O=L' '/Z=F' '/E=OFF' '/F=OFF' '/I=ON'"),
                std::string::npos)
          << run.log_lines[i];
    }
  }
  EXPECT_EQ(blinks, 4);
  ASSERT_LT(run_at, run.log_lines.size());
  bool menu_after = false;
  for (std::size_t i = run_at; i < run.log_lines.size(); ++i) {
    menu_after = menu_after || run.log_lines[i].find("*** TIMERS ***") != std::string::npos;
  }
  EXPECT_TRUE(menu_after);
  IndexedImage image;
  std::string error;
  ASSERT_TRUE(ReadPglFile("BITMAP.PGL", image, error)) << error;
  EXPECT_EQ(image.height, 479);
}

// With --run-print a scripted run prints as the window does: the print
// utility beside the program runs on the fresh capture and the run waits for
// it (its PNG is there when the run has ended). Without it, the print run is
// only logged. No spooler is on the PATH, so nothing reaches a printer.
TEST_F(PrintScreenTest, RunPrintRunsThePrintUtilityAsTheWindowDoes) {
  ASSERT_TRUE(WritePrintBatch("EPLQ"));
  std::vector<std::string> env = EnvironmentWithout({"PATH"});
  // PATH names only a fresh temporary directory, so no spooler or other program is found through
  // it.
  env.push_back("PATH=" + MakeTempDir());
  const std::vector<std::string> args = {KIRVO_EXE, "--keys", "t110000{enter}1{enter}{enter}p", "--log", "events.log"};

  BoundedRun run = RunBounded(args, 10000, &env);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(Exists("BITMAP.PGL"));
  // Without --run-print only the capture is written; no PNG shows that the utility did not run.
  EXPECT_FALSE(Exists("BITMAP.png"));

  std::vector<std::string> with_print = args;
  with_print.push_back("--run-print");
  run = RunBounded(with_print, 10000, &env);
  EXPECT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  // With --run-print the utility ran, found no lp, and named the printer that EPLQ stands for in
  // its message.
  EXPECT_NE(run.out.find("kirvo-gpu: no print spooler (lp) found; the image for Epson LQ"), std::string::npos)
      << run.out;
  IndexedImage capture;
  std::string error;
  ASSERT_TRUE(ReadPglFile("BITMAP.PGL", capture, error)) << error;
  EXPECT_EQ(capture.width, 639);
  // Landscape (/O=L): the PNG is the capture turned a quarter, drawn again
  // from the screen's drawing record at four times its size.
  std::ifstream png("BITMAP.png", std::ios::binary);
  std::string header(24, '\0');
  ASSERT_TRUE(png.read(header.data(), 24));
  // word reads a big-endian 32-bit value. In a PNG, the IHDR width is at byte 16 and the height at
  // byte 20.
  const auto word = [&header](int at) {
    return (static_cast<unsigned char>(header[at]) << 24) | (static_cast<unsigned char>(header[at + 1]) << 16) |
           (static_cast<unsigned char>(header[at + 2]) << 8) | static_cast<unsigned char>(header[at + 3]);
  };
  // Expected size: 479 * 4 = 1916 wide and 639 * 4 = 2556 high, the capture's sides swapped.
  EXPECT_EQ(word(16), 479 * 4);
  EXPECT_EQ(word(20), 639 * 4);
}

// The print job is named after the calculator it prints, as its menu entry
// gives it, and the spooler gets the vector PDF drawn from the screen's
// record.
TEST_F(PrintScreenTest, ThePrintJobIsNamedAfterTheCalculatorAndIsAVectorPdf) {
  ASSERT_TRUE(WritePrintBatch("EPLQ"));
  const std::string bin = MakeTempDir();
  // The fake lp writes its arguments, one per line, to lp-args.txt in the test directory.
  std::ofstream(bin + "/lp") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << dir_ << "/lp-args.txt'\n";
  ASSERT_EQ(chmod((bin + "/lp").c_str(), 0755), 0);
  std::vector<std::string> env = EnvironmentWithout({"PATH", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"});
  // bin comes first on PATH, so its lp is found before any lp in /usr/bin or /bin.
  env.push_back("PATH=" + bin + ":/usr/bin:/bin");
  const struct {
    const char* keys;
    const char* title;
  } cases[] = {
      {"t110000{enter}1{enter}{enter}p", "KIRVO \u2013 LM 555 astable"},
      {"saa12{enter}.001{enter}100{enter}100{enter}300{enter}p", "KIRVO \u2013 Common emitter"},
  };
  for (const auto& c : cases) {
    const BoundedRun run = RunBounded({KIRVO_EXE, "--keys", c.keys, "--run-print"}, 60000, &env);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    std::ifstream args_file("lp-args.txt");
    std::vector<std::string> args;
    for (std::string line; std::getline(args_file, line);) {
      args.push_back(line);
    }
    // lp must get "-t" and the title first and the PDF path last; arguments in between are not
    // checked. The titles use an en dash (U+2013).
    ASSERT_GE(args.size(), 3u) << c.title;
    EXPECT_EQ(args[0], "-t");
    EXPECT_EQ(args[1], c.title);
    EXPECT_TRUE(args.back().ends_with(".pdf")) << args.back();
    std::ifstream pdf(args.back(), std::ios::binary);
    std::string head(5, '\0');
    pdf.read(head.data(), 5);
    // "%PDF-" is the header every PDF file starts with.
    EXPECT_EQ(head, "%PDF-");
  }
}
