// Helpers of the passive-calculator screen tests: the texts a scripted run
// drew, parsed from the collected event log.
#pragma once

#include <string>
#include <vector>

#include "support/test_support.h"

// One drawn text: where (top-left, pixels), in which colour, and the text
// as logged (code-page characters turned into UTF-8).
struct DrawnText {
  int x = 0;
  int y = 0;
  int color = 0;
  std::string text;
};

// Every non-empty text drawn since the device started, in drawing order.
inline std::vector<DrawnText> DrawnTexts() {
  std::vector<DrawnText> texts;
  for (const std::string& line : CollectedTexts()) {
    const std::vector<std::string> fields = SplitTabs(line);
    if (fields.size() < 4 || fields[3].empty()) {
      continue;
    }
    texts.push_back(DrawnText{std::stoi(fields[0]), std::stoi(fields[1]), std::stoi(fields[2]), fields[3]});
  }
  return texts;
}

// The last drawn text equal to text; a text with an empty string when there
// is none.
inline DrawnText LastText(const std::string& text) {
  DrawnText found;
  for (const DrawnText& drawn : DrawnTexts()) {
    if (drawn.text == text) {
      found = drawn;
    }
  }
  return found;
}

// How many times text was drawn.
inline int CountText(const std::string& text) {
  int count = 0;
  for (const DrawnText& drawn : DrawnTexts()) {
    if (drawn.text == text) {
      ++count;
    }
  }
  return count;
}

// The number of "clear" events (screens drawn from scratch).
inline int CountClears() {
  int count = 0;
  for (const std::string& line : CollectedLog()) {
    if (line == "clear") {
      ++count;
    }
  }
  return count;
}
