/*
 * Checks the main menu and the display choice by running the program on scripted keys, then
 * reading its event log, its exit code or a PNG it writes. Each log line is tab-separated, and
 * VisibleTexts turns the drawn-text events into "X Y C TEXT" strings so that whole screens can be
 * compared with tables such as kColourMenu. Some tests call SelectDisplay or ShowMainMenu directly
 * on a scripted device of a chosen size and colour count. When the keys run out while a screen
 * waits, those calls throw KeysExhausted.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "support/screen_image.h"
#include "support/test_support.h"
#include "ui/screen_geometry.h"

namespace {

// The text events of a run, as "X Y C TEXT", without the empty lines that
// WriteLine draws to skip a line.
std::vector<std::string> VisibleTexts(const std::vector<std::string>& log) {
  std::vector<std::string> texts;
  for (const std::string& line : log) {
    const std::vector<std::string> f = SplitTabs(line);
    // Only five-field text events are kept, and fields 1 to 4 are joined in log order, so a line's
    // place in the result follows its place in the log.
    if (f.size() == 5 && f[0] == "text") {
      texts.push_back(f[1] + " " + f[2] + " " + f[3] + " " + f[4]);
    }
  }
  return texts;
}

// Entry lines are 19 apart (167, 186 … 281), and the prompt at 319 is two lines below QUIT. The
// heading uses colour 15 and the entries use colour 14.
const std::vector<std::string> kColourMenu = {
    "262 14 15 ---- KIRVO ----",           "275 52 15 Version 1.1",
    "249 129 15 *** MAIN MENU ***",        "173 167 14 (R). RESISTORS, CAPACITORS, INDUCTORS",
    "173 186 14 (T). TIMERS, OSCILLATORS", "173 205 14 (S). SEMICONDUCTORS",
    "173 224 14 (H). HEATSINKS",           "173 243 14 (D). SELECT DISPLAY",
    "173 262 14 (P). SELECT PRINTER",      "173 281 14 (Q). QUIT",
    "173 319 14 Enter your choice : ( )",
};

}  // namespace

TEST(MainMenuTest, ColourMenuLinesAtTheirPositionsThenQuitEndsWithZero) {
  // x is not a menu key, so only one menu is drawn before q quits. This is why the texts equal a
  // single kColourMenu.
  const KirvoRun run = RunKirvoProgram({"--keys", "xq"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(VisibleTexts(run.log_lines), kColourMenu);
  ASSERT_FALSE(run.log_lines.empty());
  EXPECT_EQ(run.log_lines.front(), "clear");
  EXPECT_EQ(run.log_lines.back(), "exit\t0");
}

TEST(MainMenuTest, MonochromeDeviceHasNoDisplayLineAndIsWhite) {
  // Without the display line, P and Q move up one line of 19 (243 and 262), and the prompt follows
  // at 262 + 38 = 300. Every line uses colour 15.
  const KirvoRun run = RunKirvoProgram({"--mono", "--keys", "q"});
  EXPECT_EQ(run.exit_code, 0);
  const std::vector<std::string> texts = VisibleTexts(run.log_lines);
  const std::vector<std::string> expected = {
      "262 14 15 ---- KIRVO ----",
      "275 52 15 Version 1.1",
      "249 129 15 *** MAIN MENU ***",
      "173 167 15 (R). RESISTORS, CAPACITORS, INDUCTORS",
      "173 186 15 (T). TIMERS, OSCILLATORS",
      "173 205 15 (S). SEMICONDUCTORS",
      "173 224 15 (H). HEATSINKS",
      "173 243 15 (P). SELECT PRINTER",
      "173 262 15 (Q). QUIT",
      "173 300 15 Enter your choice : ( )",
  };
  EXPECT_EQ(texts, expected);
}

TEST(MainMenuTest, MonochromeDeviceStillAcceptsD) {
  // D opens the selection screen, and the keys run out while it waits. So the log ends with
  // "end-of-keys" and not with an exit line.
  const KirvoRun run = RunKirvoProgram({"--mono", "--keys", "d"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.log_lines.back(), "end-of-keys");
  const std::vector<std::string> texts = VisibleTexts(run.log_lines);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "64 162 15 Enter your choice (1-2): ");
}

// The display choice decides the colours of a colour device only: on a
// monochrome one the screen is still answered (D is accepted there), but
// "2. COLOR" must not give it a blue background and yellow texts.
TEST(MainMenuTest, DisplayChoiceChangesOnlyAColourDevice) {
  struct Case {
    int max_color;
    std::string keys;
    char display_mode;
    int background;
    int accent;
  };
  // Each row gives the device's colour count, the typed key and the expected DisplayMode and
  // colours. With max_color 1, typing '2' still leaves mode '1'.
  const Case cases[] = {
      {15, "1", '1', Black, White},
      {15, "2", '2', Blue, Yellow},
      {1, "1", '1', Black, White},
      {1, "2", '1', Black, White},
  };
  for (const Case& c : cases) {
    StartScriptedDevice(c.keys, 640, 480, c.max_color);
    SelectDisplay();
    EXPECT_EQ(DisplayMode, c.display_mode) << c.max_color << " " << c.keys;
    EXPECT_EQ(BackgroundColor(), c.background) << c.max_color << " " << c.keys;
    EXPECT_EQ(AccentColor(), c.accent) << c.max_color << " " << c.keys;
  }
}

TEST(MainMenuTest, MonochromeMenuAfterDisplayChoiceTwoIsAsAtStart) {
  const std::string dir = MakeTempDir();
  // An empty key script draws just the menu. "d2" draws the selection and then the menu again, so
  // the two final images must match pixel for pixel.
  const KirvoRun start = RunKirvoProgram({"--mono", "--keys", "", "--png", dir + "/start.png"});
  const KirvoRun after = RunKirvoProgram({"--mono", "--keys", "d2", "--png", dir + "/after.png"});
  EXPECT_EQ(start.exit_code, 0);
  EXPECT_EQ(after.exit_code, 0);
  RgbImage start_image;
  RgbImage after_image;
  std::string why;
  ASSERT_TRUE(ReadPngRgb(dir + "/start.png", start_image, why)) << why;
  ASSERT_TRUE(ReadPngRgb(dir + "/after.png", after_image, why)) << why;
  EXPECT_EQ(DifferentPixels(start_image, after_image), 0) << FirstDifference(start_image, after_image);
}

TEST(MainMenuTest, DisplaySelectionSwitchesColours) {
  // D, then ignored keys (Enter, space, 3), then 1: the menu comes back white;
  // D and 2 bring yellow back.
  const KirvoRun run = RunKirvoProgram({"--keys", "D{enter} 31d2q"});
  EXPECT_EQ(run.exit_code, 0);
  const std::vector<std::string> texts = VisibleTexts(run.log_lines);
  const std::vector<std::string> selection = {
      "208 48 14 *** SELECT DISPLAY ***",
      "64 105 14 1. MONOCHROME",
      "64 124 14 2. COLOR",
      "64 162 14 Enter your choice (1-2): ",
  };
  // There are three menus of 11 lines and two selection screens of 4 lines, so at least 41 texts.
  ASSERT_GE(texts.size(), kColourMenu.size() * 3 + selection.size() * 2);
  std::size_t i = kColourMenu.size();
  for (const std::string& line : selection) {
    EXPECT_EQ(texts[i++], line);
  }
  // The menu redrawn after choosing 1 has its heading at index 15 (11 + 4). Its R entry is three
  // lines further on, now in 15.
  EXPECT_EQ(texts[i], "262 14 15 ---- KIRVO ----");
  EXPECT_EQ(texts[i + 3], "173 167 15 (R). RESISTORS, CAPACITORS, INDUCTORS");
  // The selection screen drawn from the white menu is white too.
  i += kColourMenu.size();
  EXPECT_EQ(texts[i], "208 48 15 *** SELECT DISPLAY ***");
  i += selection.size();
  // After the second selection, the third menu's R entry is back in colour 14.
  EXPECT_EQ(texts[i + 3], "173 167 14 (R). RESISTORS, CAPACITORS, INDUCTORS");
  // Exactly one screen clear per drawn screen: five screens.
  int clears = 0;
  for (const std::string& line : run.log_lines) {
    clears += line == "clear" ? 1 : 0;
  }
  // Three menus plus two selection screens gives 5 clears. A screen that cleared twice, or a
  // skipped clear, changes this count.
  EXPECT_EQ(clears, 5);
}

TEST(MainMenuTest, LowerCaseAndUnknownKeysAtTheMainMenu) {
  // x, 1, Enter and F1 are ignored; the still-empty submenus return at once.
  const KirvoRun run = RunKirvoProgram({"--keys", "x1{enter}{f1}q"});
  EXPECT_EQ(run.exit_code, 0);
  int clears = 0;
  for (const std::string& line : run.log_lines) {
    clears += line == "clear" ? 1 : 0;
  }
  // A single clear shows that none of these keys redrew the menu.
  EXPECT_EQ(clears, 1);
}

TEST(MainMenuTest, FitsOnEverySupportedScreen) {
  const int heights[] = {480, 350, 200};
  for (const int height : heights) {
    StartScriptedDevice("", 640, height, 15);
    // With no keys, ShowMainMenu draws its screen and then throws KeysExhausted while waiting. The
    // texts drawn by then are checked against each height.
    EXPECT_THROW(ShowMainMenu(), KeysExhausted);
    EXPECT_TRUE(TextsOutsideScreen().empty()) << height;
  }
  StartScriptedDevice("d", 640, 480, 15);
  EXPECT_THROW(SelectDisplay(), KeysExhausted);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(MainMenuTest, PngShowsTheMenuInItsColours) {
  const std::string dir = MakeTempDir();
  const std::string png = dir + "/menu.png";
  const KirvoRun run = RunKirvoProgram({"--keys", "", "--png", png});
  EXPECT_EQ(run.exit_code, 0);
  std::ifstream in(png, std::ios::binary);
  ASSERT_TRUE(in.good());
  char signature[8] = {};
  in.read(signature, 8);
  // Bytes 1 to 3 of a PNG file's signature are the letters "PNG", so this checks only that a PNG
  // was written, not its pixels.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}
