// Answers at the edges on every screen that takes answers: the longest
// answer the number field keeps, longer ones, zeros, lone points, a point
// last, and values so large that products overflow. Each screen must show
// numbers or its failure handling and come to its end-of-screen prompt:
// never "nan" or "inf", never a text off the screen, never a crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/event_log.h"
#include "soak/soak.h"
#include "support/screen_catalogue.h"
#include "support/test_support.h"

namespace {

// The keys from the main menu to each screen that asks questions, up to its
// first question.
std::vector<std::string> ScreenPaths() {
  std::vector<std::string> paths;
  for (const CatalogueScreen& screen : ScreenCatalogue()) {
    if (screen.kind == ScreenKind::Calculator) {
      paths.push_back(std::string(screen.menu_keys) + std::string(screen.choice_keys));
    }
  }
  return paths;
}

struct EdgeAnswer {
  const char* what;
  std::string typed;
};

const std::vector<EdgeAnswer> kEdgeAnswers = {
    {"80 digits", std::string(80, '9')},
    {"100 digits (past the 81 kept)", std::string(100, '7')},
    {"1 and 80 zeros", "1" + std::string(80, '0')},
    {"zeros", "0000"},
    {"a lone point", "."},
    {"two points", ".."},
    {"a point last", "1."},
    {"a tiny value", "." + std::string(79, '0') + "1"},
};

struct Outcome {
  bool reached_prompt = false;
  std::vector<std::string> bad;
};

// Runs the program on the keys until they run out and checks every text.
Outcome RunToTheEnd(const std::string& keys, int width, int height) {
  RunProgramOnKeys(keys, width, height);
  Outcome outcome;
  for (const std::string& line : CollectedTexts()) {
    const std::vector<std::string> f = SplitTabs(line);
    const std::string text = f.size() >= 4 ? f[3] : "";
    if (!BadNumberInText(text).empty()) {
      outcome.bad.push_back("shows " + text);
    }
    if (text.rfind("Press \"Q\" to quit", 0) == 0 || text.rfind("P = PRINT", 0) == 0) {
      outcome.reached_prompt = true;
    }
  }
  for (const std::string& outside : TextsOutsideScreen()) {
    outcome.bad.push_back("outside: " + outside);
  }
  return outcome;
}

}  // namespace

TEST(EdgeAnswersTest, EveryScreenShowsNumbersOrItsFailureForAnswersAtTheEdges) {
  for (const std::string& path : ScreenPaths()) {
    for (const EdgeAnswer& answer : kEdgeAnswers) {
      std::string keys = path;
      for (int i = 0; i < 16; ++i) {
        keys += answer.typed + "{enter}";
      }
      const Outcome outcome = RunToTheEnd(keys, 640, 480);
      EXPECT_TRUE(outcome.reached_prompt) << path << " with " << answer.what;
      for (const std::string& bad : outcome.bad) {
        ADD_FAILURE() << path << " with " << answer.what << ": " << bad;
      }
    }
  }
}

TEST(EdgeAnswersTest, HugeAnswersOnSmallScreensStayOnTheScreen) {
  for (const std::string& path : ScreenPaths()) {
    std::string keys = path;
    for (int i = 0; i < 16; ++i) {
      keys += "1" + std::string(80, '0') + "{enter}";
    }
    for (const int height : {350, 200}) {
      const Outcome outcome = RunToTheEnd(keys, 640, height);
      EXPECT_TRUE(outcome.reached_prompt) << path << " at 640x" << height;
      for (const std::string& bad : outcome.bad) {
        ADD_FAILURE() << path << " at 640x" << height << ": " << bad;
      }
    }
  }
}
