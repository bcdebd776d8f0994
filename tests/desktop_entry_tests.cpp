// The desktop entry that launches the program and the window it opens must
// name the same application: docks and task bars match a window to its
// launcher by the window's class (the entry's StartupWMClass) or, on
// Wayland, by its application id (the entry's file name).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "platform/backend.h"

namespace {

// The keys of the [Desktop Entry] group of a desktop entry file; empty when
// the file cannot be read.
std::map<std::string, std::string> DesktopEntryKeys(const std::string& path) {
  std::map<std::string, std::string> keys;
  std::ifstream in(path);
  std::string line;
  bool in_entry_group = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.front() == '[') {
      in_entry_group = line == "[Desktop Entry]";
      continue;
    }
    const std::size_t equals = line.find('=');
    if (in_entry_group && equals != std::string::npos && line.front() != '#') {
      keys.emplace(line.substr(0, equals), line.substr(equals + 1));
    }
  }
  return keys;
}

}  // namespace

TEST(DesktopEntryTest, NamesTheWindowClassTheProgramSetsAndItsIcon) {
  const std::string path = std::string(KIRVO_SOURCE_DIR) + "/data/" + kWindowClass + ".desktop";
  const std::map<std::string, std::string> keys = DesktopEntryKeys(path);
  ASSERT_FALSE(keys.empty()) << "no desktop entry named after the window class: " << path;
  EXPECT_EQ(keys.count("StartupWMClass") != 0 ? keys.at("StartupWMClass") : "(none)", kWindowClass);
  EXPECT_EQ(keys.count("Icon") != 0 ? keys.at("Icon") : "(none)", kWindowClass);
}
