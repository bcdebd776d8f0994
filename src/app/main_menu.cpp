#include "app/main_menu.h"

#include <cstdio>

#include "calc/amplifier/semiconductor_menu.h"
#include "calc/heatsink/heatsink.h"
#include "calc/passive/passive_menu.h"
#include "calc/timer/timers_menu.h"
#include "platform/graph.h"
#include "print/print.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

char MenuKey = ' ';

namespace {
DeviceSpec g_device;

// True on a device of two colours, where everything is white on black and
// the display choice changes nothing.
bool MonochromeDevice() {
  return static_cast<unsigned>(GetMaxColor()) <= 1;
}
}  // namespace

void SetStartDevice(const DeviceSpec& device) {
  g_device = device;
}

bool ParseDeviceSize(const std::string& text, DeviceSpec& device) {
  const std::size_t cross = text.find_first_of("xX");
  if (cross == std::string::npos) {
    return false;
  }
  const std::string width_text = text.substr(0, cross);
  const std::string height_text = text.substr(cross + 1);
  auto whole = [](const std::string& digits, int& value) {
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) {
      return false;
    }
    value = std::stoi(digits);
    return true;
  };
  int width = 0;
  int height = 0;
  if (!whole(width_text, width) || !whole(height_text, height)) {
    return false;
  }
  if (width < kMinDeviceSide || height < kMinDeviceSide || width > kMaxDeviceSide || height > kMaxDeviceSide) {
    return false;
  }
  device.width = width;
  device.height = height;
  return true;
}

std::string DeviceSizeRule() {
  return "WxH, each between " + std::to_string(kMinDeviceSide) + " and " + std::to_string(kMaxDeviceSide);
}

void StartGraphics() {
  InitGraph(g_device);
  if (GraphResult() != 0) {
    std::fprintf(stderr, "kirvo: graphics cannot start: %s\n", GraphErrorText().c_str());
    EndRun(1);
  }
  BodyTextStyle();
}

namespace {

// Whether the display choice is offered: only on a device of more than two
// colours.
bool ColourDevice() {
  return !MonochromeDevice();
}

constexpr MenuHeadingLine kHeading[] = {
    {0.41, 0.03, "---- KIRVO ----"}, {-1.0, -1.0, ""}, {0.43, -1.0, "Version 1.1"},
    {0.39, 0.27, kMainMenuTitle},    {-1.0, -1.0, ""},
};

// The display choice is drawn only on a colour device but accepted on any.
constexpr MenuEntry kEntries[] = {
    {'R', "RESISTORS, CAPACITORS, INDUCTORS", PassiveComponentsMenu},
    {'T', "TIMERS, OSCILLATORS", TimersMenu},
    {'S', "SEMICONDUCTORS", SemiconductorMenu},
    {'H', "HEATSINKS", HeatsinkMenu},
    {'D', "SELECT DISPLAY", SelectDisplay, ColourDevice},
    {'P', "SELECT PRINTER", SelectPrinter},
    {'Q', "QUIT", nullptr},
};

}  // namespace

const Menu kMainMenu = {
    .heading = kHeading,
    .entries_in_accent = true,
    .blank_lines = 0,
    .entry_x_fraction = 0.27,
    .key_mark = MenuKeyMark::kInParentheses,
    .entries = kEntries,
    .spacer_at_entry_column = false,
    .prompt = "Enter your choice : ( )",
    .keys = MenuKeys::kIgnoreOthers,
    .last_choice = &MenuKey,
};

void ShowMainMenu() {
  BodyTextStyle();
  ShowMenu(kMainMenu);
}

void DispatchMainMenu() {
  RunMenuChoice(kMainMenu, MenuKey);
}

void SelectDisplay() {
  ClearDevice();
  SetLineStyle(SolidLn, 0, ThickWidth);
  Rectangle(1, 1, GetMaxX() - 1, GetMaxY() - 1);
  Rectangle(3, 3, GetMaxX() - 3, GetMaxY() - 3);
  Rectangle(5, 5, GetMaxX() - 5, GetMaxY() - 5);

  CursorX = ScaleX(0.325);
  CursorY = ScaleY(0.1);
  WriteLine(CursorX, CursorY, "*** SELECT DISPLAY ***");
  WriteLine(CursorX, CursorY, "");
  WriteLine(CursorX, CursorY, "");
  const char* const lines[] = {"1. MONOCHROME", "2. COLOR", "", "Enter your choice (1-2): "};
  for (const char* line : lines) {
    CursorX = ScaleX(0.1);
    WriteLine(CursorX, CursorY, line);
  }
  for (;;) {
    const char key = ReadMenuKey();
    if (key == '1' || key == '2') {
      // The screen is shown and answered on a monochrome device too (D is
      // accepted there although the menu does not offer it), but the device
      // stays monochrome.
      DisplayMode = MonochromeDevice() ? '1' : key;
      return;
    }
  }
}

int RunKirvo() {
  StartGraphics();
  DisplayMode = MonochromeDevice() ? '1' : '2';
  do {
    ShowMainMenu();
    DispatchMainMenu();
  } while (MenuKey != LeaveKey(kMainMenu));
  CloseGraph();
  return 0;
}
