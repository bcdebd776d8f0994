// Helpers of the amplifier screen tests: run the semiconductor menu or one
// stage screen on a key script and look at the texts it drew.
#pragma once

#include <string>
#include <vector>

#include "calc/amplifier/semiconductor_menu.h"
#include "support/screen_catalogue.h"
#include "support/test_support.h"
#include "ui/screen_geometry.h"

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

// RunSemiconductorMenu on the keys followed by the key that leaves the menu
// (from its table): true when the menu was left.
inline bool RunSemiconductorMenuAndLeave(const std::string& keys) {
  return RunSemiconductorMenu(keys + LeaveKeyTyped(kSemiconductorMenu));
}

// Runs a stage screen with its chooser's letter on a fresh 640 x 480 colour
// device, in the dense text style the chooser leaves in force. True when the
// screen returned by itself, false when it was still waiting for keys when
// the script ran out.
inline bool RunAmplifierScreen(void (*screen)(char amp_variant), char amp_variant, const std::string& keys) {
  StartScriptedDevice(keys);
  DenseTextStyle();
  try {
    screen(amp_variant);
  } catch (const KeysExhausted&) {
    return false;
  }
  return true;
}
