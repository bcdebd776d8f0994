// The catalogue of KIRVO's screens: every menu and every calculator, each
// with the keys that reach it from the main menu and, for a calculator,
// typical answers that bring it to its end-of-screen prompt. The screen
// reference test, the edge-answer test, the benchmarks, scripts/bench (via
// kirvo_screens) and the soak all take their screens from here, so that a
// new screen is added in one place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/menu.h"

enum class ScreenKind {
  // A menu or chooser: the keys end where it waits for a choice.
  Menu,
  // A screen without questions that waits for Q (the resistance chart).
  Chart,
  // A calculator: after its answers it waits at its end-of-screen prompt.
  Calculator,
};

// Devices a screen's reference pictures are taken on besides 640 x 480 in
// 16 colours, which every screen has.
enum ScreenDevices : unsigned {
  kOnlyVga = 0,
  kAlsoEga = 1,   // 640 x 350
  kAlsoMono = 2,  // 640 x 480 with 2 colours
};

struct CatalogueScreen {
  // A name fit for a file and a benchmark: letters and digits only.
  std::string_view name;
  ScreenKind kind;
  // From the main menu to the start of the screen's routine.
  std::string_view menu_keys;
  // What the screen's routine reads before its first question (the UJT
  // screens' type letter); empty for most.
  std::string_view choice_keys;
  // The typical answers that bring a calculator to its end-of-screen prompt.
  std::string_view answer_keys;
  unsigned devices;
  // Runs the screen's routine as its menu starts it, on a device already
  // started and in the text style its menu leaves in force; null for menus.
  void (*enter)();
};

const std::vector<CatalogueScreen>& ScreenCatalogue();

// The key that leaves the menu (the key of its table's leaving entry), as a
// key script types it: a letter in lower case. The catalogue's keys back to
// the main menu are made of these, and so are the menu tests' keys.
std::string LeaveKeyTyped(const Menu& menu);

// The whole key script from the main menu to the screen's end (its prompt or
// its choice).
std::string KeysFromMainMenu(const CatalogueScreen& screen);

// The keys the screen's routine reads when entered through enter().
std::string KeysOfRoutine(const CatalogueScreen& screen);

// One reference picture: a screen on a device.
struct ScreenShot {
  const CatalogueScreen* screen;
  int width;
  int height;
  bool mono;
  // The file name stem of the reference: the screen's name, with "-640x350"
  // or "-mono" for the other devices.
  std::string stem;
};

// Every screen at 640 x 480 in colour, then the chosen ones on the other
// devices.
std::vector<ScreenShot> ScreenShots();

// A walk through every screen in catalogue order in one run of the program:
// each screen reached from the main menu, answered, left back to the main
// menu, and Q at the end.
std::string WalkThroughEveryScreen();
