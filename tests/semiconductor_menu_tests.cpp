/*
 * Drives the semiconductor menu and its two choosers with scripted keys and checks what they draw.
 * The collected text lines give each string's position, colour and text as tab-separated fields,
 * and the framebuffer gives the pixels. RunSemiconductorMenu returns true in the runs here that
 * end by leaving the menu. It returns false in those whose keys run out inside the menu or a
 * chooser.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "calc/amplifier/common_base.h"
#include "calc/amplifier/common_collector.h"
#include "calc/amplifier/common_emitter.h"
#include "calc/amplifier/semiconductor_menu.h"
#include "os/runtime.h"
#include "platform/graph.h"
#include "support/amplifier_screens.h"
#include "support/screen_catalogue.h"
#include "support/test_support.h"
#include "ui/screen_geometry.h"

namespace {

// The "X Y C" fields of the first text drawn with exactly this string (and
// in this colour, when one is given).
std::vector<std::string> FirstTextFields(const std::string& text, const std::string& color = "") {
  // Lines are searched in drawing order, so a string drawn more than once yields its first
  // position.
  for (const std::string& line : CollectedTexts()) {
    const std::vector<std::string> fields = SplitTabs(line);
    // Lines with fewer than four fields are skipped. An empty colour matches any colour.
    if (fields.size() > 3 && fields[3] == text && (color.empty() || fields[2] == color)) {
      return {fields[0], fields[1], fields[2]};
    }
  }
  // An empty result means no match, which is why the callers check for three fields before
  // indexing.
  return {};
}

const char* const kMenuTitle = "**** SEMICONDUCTOR MENU ****";

// The key that leaves the menu, from its table.
std::string Leave() {
  // The key comes from kSemiconductorMenu, so moving the leaving entry in the table changes the
  // key these tests send.
  return LeaveKeyTyped(kSemiconductorMenu);
}

}  // namespace

TEST(SemiconductorMenuTest, DrawsItsEntriesInWhiteAndLeavesWithItsLeavingKey) {
  // Leaving at once means the menu is drawn a single time, so TextStrings holds exactly its lines,
  // blank ones included.
  EXPECT_TRUE(RunSemiconductorMenu(Leave()));
  const std::vector<std::string> expected = {kMenuTitle,
                                             "",
                                             "",
                                             "A. CLASS A (I.C. < .1 AMP) NPN TRANSISTOR AMPLIFIERS",
                                             "B. CLASS A (I.C  <  1 AMP) NPN TRANSISTOR AMPLIFIERS",
                                             "C. QUIT",
                                             "",
                                             "Enter your choice (A-C): "};
  EXPECT_EQ(TextStrings(), expected);
  for (const std::string& line : CollectedTexts()) {
    EXPECT_EQ(SplitTabs(line)[2], "15") << line;
  }
  EXPECT_EQ(FirstTextFields(kMenuTitle), (std::vector<std::string>{"173", "14", "15"}));
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(SemiconductorMenuTest, MainMenuKeySOpensIt) {
  StartScriptedDevice(Leave());
  // DispatchMainMenu reads the global MenuKey, so setting it stands in for pressing S at the main
  // menu.
  MenuKey = 'S';
  DispatchMainMenu();
  EXPECT_EQ(CountText(kMenuTitle), 1);
}

TEST(SemiconductorMenuTest, IgnoresKeysOfNoEntry) {
  // The letter after the leaving entry's, another letter, a digit, Enter,
  // space and a function key.
  EXPECT_FALSE(
      RunSemiconductorMenu(std::string(1, static_cast<char>(LeaveKey(kSemiconductorMenu) + 1)) + "z9{enter} {f1}"));
  // A single clear shows that no key redrew the menu or opened a chooser. Zero beeps shows the
  // keys were dropped silently.
  EXPECT_EQ(CountClears(), 1);
  EXPECT_EQ(CollectedBeeps(), 0);
}

TEST(SemiconductorMenuTest, SmallSignalChooserShowsFourStagesAndItsSelectTexts) {
  EXPECT_FALSE(RunSemiconductorMenu("a"));
  EXPECT_EQ(CountClears(), 2);
  // Headings in white; the thumbnail labels and SELECT texts in yellow.
  EXPECT_EQ(FirstTextFields("CE", "15"), (std::vector<std::string>{"256", "10", "15"}));
  EXPECT_EQ(FirstTextFields("CC", "15"), (std::vector<std::string>{"575", "10", "15"}));
  EXPECT_EQ(FirstTextFields("CB", "15"), (std::vector<std::string>{"575", "244", "15"}));
  EXPECT_EQ(FirstTextFields("TRANSF"), (std::vector<std::string>{"243", "249", "15"}));
  for (const char* text :
       {"A = W/O CE", "B = W/ CE", "SELECT C", "SELECT  D", "E = W/O Rin", "F = W/ Rin", "G = Quit", "Rin", "VCC"}) {
    ASSERT_EQ(FirstTextFields(text).size(), 3u) << text;
    EXPECT_EQ(FirstTextFields(text)[2], "14") << text;
  }
  EXPECT_EQ(FirstTextFields("G = Quit"), (std::vector<std::string>{"332", "431", "14"}));
  // The fuller variants: CE in the common-emitter thumbnail, Rin in the
  // common-base one; the transformer-stage thumbnail labels its own CE.
  EXPECT_EQ(CountText("CE"), 3);
  EXPECT_EQ(CountText("Rin"), 1);
  EXPECT_EQ(CountText("SELECT"), 2);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(SemiconductorMenuTest, SmallSignalChooserIgnoresOtherKeysAndGReturnsToTheMenu) {
  // The chooser ignores h, z and 1 and leaves on g. The menu is then drawn again, giving its title
  // twice and a third clear.
  EXPECT_TRUE(RunSemiconductorMenu("ahz1g" + Leave()));
  EXPECT_EQ(CountText(kMenuTitle), 2);
  EXPECT_EQ(CountClears(), 3);
  // The chooser leaves the body text style in force for the menu.
  TextSettingsType settings;
  GetTextSettings(settings);
  EXPECT_EQ(settings.mult_x, 63);
  EXPECT_EQ(settings.div_x, 43);
  EXPECT_EQ(settings.mult_y, 47);
  EXPECT_EQ(settings.div_y, 20);
}

TEST(SemiconductorMenuTest, ClassAChooserShowsItsTexts) {
  EXPECT_FALSE(RunSemiconductorMenu("b"));
  EXPECT_EQ(FirstTextFields("CLASS A"), (std::vector<std::string>{"243", "10", "15"}));
  ASSERT_EQ(FirstTextFields("  AMP").size(), 3u);
  EXPECT_EQ(FirstTextFields("  AMP")[0], "243");
  EXPECT_EQ(FirstTextFields("SELECT  A"), (std::vector<std::string>{"233", "211", "14"}));
  EXPECT_EQ(FirstTextFields("E = Quit"), (std::vector<std::string>{"332", "441", "14"}));
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

TEST(SemiconductorMenuTest, ClassAChooserLeavesOnBToEAndIgnoresTheRest) {
  for (const char* key : {"b", "c", "d", "e"}) {
    // The keys are b to open the class A chooser, then f, z and 9, which it ignores, then the
    // entry under test, then the leaving key.
    EXPECT_TRUE(RunSemiconductorMenu(std::string("bfz9") + key + Leave())) << key;
    EXPECT_EQ(CountText(kMenuTitle), 2) << key;
    EXPECT_EQ(CountClears(), 3) << key;
    // AmpVariant holds the upper-case letter of the entry chosen, and it is still set after the
    // chooser returns.
    EXPECT_EQ(AmpVariant, UpCase(key[0]));
  }
}

TEST(SemiconductorMenuTest, MonochromeDisplayModeDrawsEverythingWhiteOnBlack) {
  StartScriptedDevice("a");
  DisplayMode = '1';
  // SemiconductorMenu is called directly, so running out of keys inside the chooser ends the run
  // with its drawing still in the framebuffer.
  EXPECT_THROW(SemiconductorMenu(), KeysExhausted);
  for (const std::string& line : CollectedTexts()) {
    EXPECT_EQ(SplitTabs(line)[2], "15") << line;
  }
  EXPECT_EQ(GetBkColor(), 0);
  for (const std::uint8_t pixel : FramebufferPixels()) {
    ASSERT_TRUE(pixel == 0 || pixel == 15) << static_cast<int>(pixel);
  }
}

// Each thumbnail, drawn alone on a clear screen at its chooser position,
// stays inside its quadrant (the frame's thick dividers left out: 2 pixels
// either side of HalfX and HalfY).
TEST(SemiconductorMenuTest, ThumbnailsStayInsideTheirQuadrants) {
  struct Thumbnail {
    const char* name;
    void (*draw)(int&, int&, char);
    double x;
    double y;
    char letter;
    bool right;
    bool bottom;
  };
  const Thumbnail thumbnails[] = {
      {"common emitter", DrawCommonEmitterStage, 0.25, 0.06, 'B', false, false},
      {"common collector", DrawCommonCollectorStage, 0.75, 0.06, 'C', true, false},
      {"common base", DrawCommonBaseStage, 0.52, 0.53, 'F', true, true},
  };
  for (const Thumbnail& t : thumbnails) {
    StartScriptedDevice("");
    ClearDevice();
    SetColor(14);
    int x = ScaleX(t.x);
    int y = ScaleY(t.y);
    char letter = t.letter;
    t.draw(x, y, letter);
    const int width = GetMaxX() + 1;
    const std::vector<std::uint8_t>& pixels = FramebufferPixels();
    int min_x = width;
    int max_x = -1;
    int min_y = GetMaxY() + 1;
    int max_y = -1;
    // The framebuffer holds one byte per pixel in rows of GetMaxX + 1. So index i lies at column i
    // % width and row i / width.
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      if (pixels[i] != 0) {
        const int px = static_cast<int>(i % width);
        const int py = static_cast<int>(i / width);
        min_x = std::min(min_x, px);
        max_x = std::max(max_x, px);
        min_y = std::min(min_y, py);
        max_y = std::max(max_y, py);
      }
    }
    // With no lit pixel, max_x stays -1 and min_x stays at width, and the bounds below would then
    // pass without checking anything.
    ASSERT_GE(max_x, 0) << t.name;
    const int half_x = GetMaxX() / 2;
    const int half_y = GetMaxY() / 2;
    // For a right-hand thumbnail at 640 wide, half_x is 319, so every pixel must lie in columns
    // 322 to 636.
    EXPECT_GT(min_x, t.right ? half_x + 2 : 2) << t.name;
    EXPECT_LT(max_x, t.right ? GetMaxX() - 2 : half_x - 2) << t.name;
    EXPECT_GT(min_y, t.bottom ? half_y + 2 : 2) << t.name;
    EXPECT_LT(max_y, t.bottom ? GetMaxY() - 2 : half_y - 2) << t.name;
    EXPECT_TRUE(TextsOutsideScreen().empty()) << t.name;
  }
}
