// Helpers of the amplifier screen tests: run the semiconductor menu on a key
// script and look at the texts it drew.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "calc/amplifier/semiconductor_menu.h"
#include "support/test_support.h"

// One drawn text.
struct DrawnText {
  int x = 0;
  int y = 0;
  int color = 0;
  std::string text;
};

inline std::vector<DrawnText> DrawnTexts() {
  std::vector<DrawnText> texts;
  for (const std::string& line : CollectedTexts()) {
    const std::vector<std::string> fields = SplitTabs(line);
    DrawnText t;
    t.x = std::stoi(fields.at(0));
    t.y = std::stoi(fields.at(1));
    t.color = std::stoi(fields.at(2));
    t.text = fields.size() > 3 ? fields[3] : std::string();
    texts.push_back(t);
  }
  return texts;
}

// The strings of the drawn texts, in order.
inline std::vector<std::string> TextStrings() {
  std::vector<std::string> strings;
  for (const DrawnText& t : DrawnTexts()) {
    strings.push_back(t.text);
  }
  return strings;
}

inline int CountText(const std::string& text) {
  const std::vector<std::string> strings = TextStrings();
  return static_cast<int>(std::count(strings.begin(), strings.end(), text));
}

inline int ClearCount() {
  const std::vector<std::string>& log = CollectedLog();
  return static_cast<int>(std::count(log.begin(), log.end(), std::string("clear")));
}

// The non-empty texts drawn at x = ScaleX(0.53) on 640 x 480 (339) above
// the end-of-screen prompt, in order: the result lines of a stage screen.
inline std::vector<DrawnText> ResultTexts() {
  std::vector<DrawnText> results;
  for (const DrawnText& t : DrawnTexts()) {
    if (t.x == 339 && !t.text.empty() && t.y < 440) {
      results.push_back(t);
    }
  }
  return results;
}

// Runs the semiconductor menu on the keys at 640 x 480; true when it
// returned by itself (C), false when the keys ran out while it waited.
inline bool RunSemiconductorMenu(const std::string& keys, int max_color = 15) {
  StartScriptedDevice(keys, 640, 480, max_color);
  try {
    SemiconductorMenu();
  } catch (const KeysExhausted&) {
    return false;
  }
  return true;
}
