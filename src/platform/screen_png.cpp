/*
 * Turns the framebuffer and the displayed 16-colour palette into an indexed image and writes it as
 * a 4-bit PNG, either to a given path or to a fresh timestamped name.
 */
#include "platform/screen_png.h"

#include <ctime>

#include "formats/png.h"
#include "os/saved_files.h"
#include "platform/graph.h"

namespace {

// The screen as it is shown, with the palette in force.
IndexedImage ScreenPicture() {
  IndexedImage screen;
  screen.width = GetMaxX() + 1;
  screen.height = GetMaxY() + 1;
  screen.pixels = FramebufferPixels();
  for (int i = 0; i < 16; ++i) {
    screen.palette[static_cast<std::size_t>(i)] = DisplayedColor(i);
  }
  return screen;
}

}  // namespace

bool WriteScreenPng(const std::string& path, std::string& error) {
  return WriteIndexedPng(path, ScreenPicture(), 4, error);
}

std::string SaveScreenPng(std::string& error) {
  const std::time_t now = std::time(nullptr);
  std::string name;
  // The time is read once, so every name tried is built from the same moment.
  const bool saved = WriteNewIndexedPng(
      "", [now](int attempt) { return TimestampedName("", "kirvo-screen", "png", now, attempt); }, ScreenPicture(), 4,
      name, error);
  return saved ? name : "";
}
