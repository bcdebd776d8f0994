// Every screen of the catalogue as the user sees it: the program is run on
// the screen's keys and its picture and event log are compared with the
// references in tests/screens/, pixel for pixel and line for line. After an
// intended change of a drawing, scripts/screens --update writes the new
// references and pictures of the differences for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "support/screen_catalogue.h"
#include "support/screen_image.h"
#include "support/test_support.h"

namespace {

const std::string kReferenceDir = std::string(KIRVO_SOURCE_DIR) + "/tests/screens";

std::string ShotArguments(const ScreenShot& shot) {
  return std::to_string(shot.width) + "x" + std::to_string(shot.height) + (shot.mono ? " mono" : "");
}

class ScreenReferenceTest : public ::testing::TestWithParam<ScreenShot> {};

TEST_P(ScreenReferenceTest, PictureAndLogMatchTheReference) {
  const ScreenShot& shot = GetParam();
  const std::string dir = MakeTempDir();
  ASSERT_FALSE(dir.empty());
  const std::string png_path = dir + "/" + shot.stem + ".png";
  const std::string log_path = dir + "/" + shot.stem + ".log";
  std::vector<std::string> args = {"--keys", KeysFromMainMenu(*shot.screen),
                                   "--size", std::to_string(shot.width) + "x" + std::to_string(shot.height),
                                   "--png",  png_path,
                                   "--log",  log_path};
  if (shot.mono) {
    args.push_back("--mono");
  }
  const KirvoRun run = RunKirvoProgram(args);
  ASSERT_EQ(run.exit_code, 0) << run.stderr_text;

  const std::string reference = kReferenceDir + "/" + shot.stem;
  const std::vector<std::string> expected_log = ReadLines(reference + ".log");
  ASSERT_FALSE(expected_log.empty()) << "no reference log " << reference << ".log; scripts/screens --update writes it";
  EXPECT_EQ(ReadLines(log_path), expected_log) << shot.stem << " at " << ShotArguments(shot);

  RgbImage expected;
  RgbImage actual;
  std::string why;
  ASSERT_TRUE(ReadPngRgb(reference + ".png", expected, why)) << why << "; scripts/screens --update writes it";
  ASSERT_TRUE(ReadPngRgb(png_path, actual, why)) << why;
  const std::string first = FirstDifference(expected, actual);
  if (!first.empty()) {
    const std::string diff_path = dir + "/" + shot.stem + "-diff.png";
    WriteDifferencePng(expected, actual, diff_path);
    ADD_FAILURE() << shot.stem << " at " << ShotArguments(shot) << ": " << DifferentPixels(expected, actual)
                  << " pixels differ from the reference, the first at " << first << "; the picture is " << png_path
                  << ", the differences in red are in " << diff_path;
  }
}

std::string ShotName(const ::testing::TestParamInfo<ScreenShot>& info) {
  std::string name = info.param.stem;
  for (char& ch : name) {
    if (ch == '-') {
      ch = '_';
    }
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenReferenceTest, ::testing::ValuesIn(ScreenShots()), ShotName);

// The last text the program drew when its keys ran out.
std::string LastText(const std::vector<std::string>& texts) {
  if (texts.empty()) {
    return "";
  }
  const std::vector<std::string> fields = SplitTabs(texts.back());
  return fields.size() >= 4 ? fields[3] : "";
}

// A screen whose keys stop short of its end (an answer too few, a menu key
// the menu ignores) would still match a reference made from the same keys,
// so where the keys end is checked on its own.
TEST(ScreenCatalogueTest, KeysEndWhereTheScreenWaitsAtItsEnd) {
  for (const CatalogueScreen& screen : ScreenCatalogue()) {
    RunProgramOnKeys(KeysFromMainMenu(screen));
    const std::string last = LastText(CollectedTexts());
    switch (screen.kind) {
      case ScreenKind::Menu:
        // A menu ends with its choice prompt, a chooser with its quit letter.
        EXPECT_TRUE(last.find("choice") != std::string::npos || last.find("Quit") != std::string::npos)
            << screen.name << " ends at \"" << last << "\"";
        break;
      case ScreenKind::Chart:
      case ScreenKind::Calculator:
        EXPECT_TRUE(last.rfind("Press \"Q\" to quit", 0) == 0 || last.rfind("P = PRINT", 0) == 0)
            << screen.name << " ends at \"" << last << "\"";
        break;
    }
    EXPECT_EQ(screen.enter == nullptr, screen.kind == ScreenKind::Menu) << screen.name;
  }
}

// The benchmarks enter the screens' routines directly; what they draw must be
// what the user gets through the menus.
TEST(ScreenCatalogueTest, EnteringARoutineDirectlyDrawsWhatTheMenusDraw) {
  for (const CatalogueScreen& screen : ScreenCatalogue()) {
    if (screen.enter == nullptr) {
      continue;
    }
    RunProgramOnKeys(KeysFromMainMenu(screen));
    const std::vector<std::uint8_t> through_menus = FramebufferPixels();
    const std::string last_through_menus = LastText(CollectedTexts());

    StartScriptedDevice(KeysOfRoutine(screen));
    try {
      screen.enter();
    } catch (const KeysExhausted&) {
    }
    EXPECT_EQ(LastText(CollectedTexts()), last_through_menus) << screen.name;
    EXPECT_TRUE(FramebufferPixels() == through_menus) << screen.name << " draws other pixels when entered directly";
  }
}

TEST(ScreenCatalogueTest, NamesAreUniqueAndEveryReferenceBelongsToAPicture) {
  std::set<std::string> stems;
  for (const ScreenShot& shot : ScreenShots()) {
    EXPECT_TRUE(stems.insert(shot.stem).second) << "two pictures named " << shot.stem;
  }
  for (const auto& entry : std::filesystem::directory_iterator(kReferenceDir)) {
    const std::filesystem::path path = entry.path();
    EXPECT_TRUE(stems.count(path.stem().string()) == 1 && (path.extension() == ".png" || path.extension() == ".log"))
        << path.filename() << " in tests/screens belongs to no screen of the catalogue";
  }
}

// scripts/bench measures the memory of this walk; it must pass every screen
// and end at the main menu's Q.
TEST(ScreenCatalogueTest, WalkVisitsEveryScreenAndQuits) {
  const KirvoRun run = RunKirvoProgram({"--keys", WalkThroughEveryScreen()});
  ASSERT_FALSE(run.log_lines.empty());
  EXPECT_EQ(run.log_lines.back(), "exit\t0");
  std::ostringstream texts;
  for (const std::string& line : run.log_lines) {
    texts << line << "\n";
  }
  for (const ScreenShot& shot : ScreenShots()) {
    if (shot.width != 640 || shot.height != 480 || shot.mono) {
      continue;
    }
    // The reference log's last text (the screen's end) shows up in the walk.
    const std::vector<std::string> reference = ReadLines(kReferenceDir + "/" + shot.stem + ".log");
    std::string last_text;
    for (const std::string& line : reference) {
      if (line.rfind("text\t", 0) == 0) {
        last_text = line;
      }
    }
    ASSERT_FALSE(last_text.empty()) << "no reference log of " << shot.stem;
    EXPECT_NE(texts.str().find(last_text + "\n"), std::string::npos) << shot.stem << " is not reached by the walk";
  }
}

}  // namespace
