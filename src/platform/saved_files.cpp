/*
 * Builds a file name from a local timestamp that no existing directory entry uses, and saves the
 * screen under such a name in the working directory.
 */
#include "platform/saved_files.h"

#include <sys/stat.h>

#include "platform/png_image.h"

std::string UnusedTimestampedName(const std::string& dir, const std::string& prefix, const std::string& extension,
                                  std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = (dir.empty() ? "" : dir + "/") + prefix + "-" + stamp;
  std::string name = base + "." + extension;
  for (int n = 2; n <= 1000; ++n) {
    struct stat info {};
    // lstat rather than stat, so a symbolic link counts as taken even when it points nowhere.
    if (lstat(name.c_str(), &info) != 0) {
      break;
    }
    name = base + "-" + std::to_string(n) + "." + extension;
  }
  return name;
}

std::string SaveScreenPng(std::string& error) {
  const std::string name = UnusedTimestampedName("", "kirvo-screen", "png", std::time(nullptr));
  return WriteScreenPng(name, error) ? name : "";
}
