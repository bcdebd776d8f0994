// The device a run draws to and reads keys from. One backend is chosen at
// start-up; the graphics operations (graph.h) keep the framebuffer and hand it
// to the backend whenever the program waits.
//
//   Open         start the device at a size; false and a reason on failure
//   Present      show the framebuffer as it stands
//   WaitKey      present, then wait for one key (see KeyCode)
//   Delay        present, then let time pass; keys typed meanwhile stay queued
//   ToneOn/Off   start and stop a square-wave tone
//   Close        end the device
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/graph.h"

// A key as a backend delivers it: a character code 1..255, or an extended
// key as ExtendedKey + its PC scan code (F1 = 59, Up = 72 ...).
using KeyCode = int;
constexpr KeyCode ExtendedKey = 0x100;

// The codes of the editing keys that have an ASCII control code.
constexpr KeyCode BackspaceKey = 8;
constexpr KeyCode TabKey = 9;
constexpr KeyCode EnterKey = 13;
constexpr KeyCode EscapeKey = 27;

// PC scan codes of the extended keys the backends know.
namespace scan {
constexpr int F1 = 59;  // F1..F10 are 59..68
constexpr int F11 = 133;
constexpr int F12 = 134;
constexpr int Home = 71;
constexpr int Up = 72;
constexpr int PgUp = 73;
constexpr int Left = 75;
constexpr int Right = 77;
constexpr int End = 79;
constexpr int Down = 80;
constexpr int PgDn = 81;
constexpr int Insert = 82;
constexpr int Delete = 83;
}  // namespace scan

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool Open(const DeviceSpec& device, std::string& why) = 0;
  virtual void Present() = 0;
  virtual KeyCode WaitKey() = 0;
  virtual void Delay(int ms) = 0;
  virtual void ToneOn(int hz) = 0;
  virtual void ToneOff() = 0;
  virtual void Close() = 0;
};

// Selects the backend InitGraph opens. The graphics layer owns it from then
// on; SetBackend(nullptr) restores the default (the SDL window).
void SetBackend(std::unique_ptr<Backend> backend);
Backend& CurrentBackend();

// The window backend. A device that is not 4:3 is shown stretched to 4:3
// (see picture_shape.h) unless square_pixels is set.
std::unique_ptr<Backend> MakeWindowBackend(bool square_pixels = false);

// The window's class (X11's WM_CLASS) and application id (Wayland): the
// application id, which names the desktop entry and which the entry gives as
// its StartupWMClass, so that task bars and docks match the window to its
// launcher.
constexpr const char* kWindowClass = KIRVO_APP_ID;

// Whether the window, when it opens, fills the screen: the picture is then
// scaled by the largest whole factor that fits, centred on black.
void SetWindowFullscreen(bool fullscreen);

// The icon the window shows: side x side pixels, row by row, each
// 0xAARRGGBB, kept by the caller for the whole run.
void SetWindowIcon(const std::uint32_t* argb, int side);
