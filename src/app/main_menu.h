// The program body's pieces: graphics start, the main menu, its dispatch and
// the display selection screen.
#pragma once

#include <string>

#include "platform/graph.h"
#include "ui/menu.h"

// The key last accepted by the main menu (upper case).
extern char MenuKey;

// The device StartGraphics opens (size and colour count).
void SetStartDevice(const DeviceSpec& device);

// Reads a device size "WxH" (--size, the page's ?size=): two whole numbers
// of 1 to 5 digits joined by x or X, each between kMinDeviceSide and
// kMaxDeviceSide, into device's width and height. false, and device
// unchanged, otherwise.
bool ParseDeviceSize(const std::string& text, DeviceSpec& device);
// What ParseDeviceSize takes, for a message about a size it refused:
// "WxH, each between 64 and 4096".
std::string DeviceSizeRule();

// The main menu's title, which the browser page looks for to know that the
// main menu is on show.
constexpr const char* kMainMenuTitle = "*** MAIN MENU ***";

// Starts graphics on the device chosen at start-up and selects the body text
// style; ends the program with exit code 1 (and one line on stderr) when the
// device cannot start.
void StartGraphics();

// The main menu's table: its entries, their keys and its layout.
extern const Menu kMainMenu;

// Draws the main menu in the body text style and waits for the key of one of
// its entries, left in MenuKey.
void ShowMainMenu();

// Runs the submenu or screen of MenuKey and returns when it returns.
void DispatchMainMenu();

// The display selection screen: '1' or '2' into DisplayMode; on a
// monochrome device (two colours) DisplayMode stays '1' whichever is chosen.
void SelectDisplay();

// The whole program from graphics start to Q; returns the exit code.
int RunKirvo();
