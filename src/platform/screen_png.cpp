#include "platform/screen_png.h"

#include <ctime>

#include "formats/png.h"
#include "os/saved_files.h"
#include "platform/graph.h"

bool WriteScreenPng(const std::string& path, std::string& error) {
  IndexedImage screen;
  screen.width = GetMaxX() + 1;
  screen.height = GetMaxY() + 1;
  screen.pixels = FramebufferPixels();
  for (int i = 0; i < 16; ++i) {
    screen.palette[static_cast<std::size_t>(i)] = DisplayedColor(i);
  }
  return WriteIndexedPng(path, screen, 4, error);
}

std::string SaveScreenPng(std::string& error) {
  const std::string name = UnusedTimestampedName("", "kirvo-screen", "png", std::time(nullptr));
  return WriteScreenPng(name, error) ? name : "";
}
