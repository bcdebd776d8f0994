#include "os/saved_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

std::string TimestampedName(const std::string& dir, const std::string& prefix, const std::string& extension,
                            std::time_t when, int attempt) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = (dir.empty() ? "" : dir + "/") + prefix + "-" + stamp;
  return base + (attempt > 1 ? "-" + std::to_string(attempt) : std::string()) + "." + extension;
}

std::string DataHomeFolder() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home != nullptr && data_home[0] == '/') {
    return std::string(data_home) + "/kirvo";
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    return std::string(home) + "/.local/share/kirvo";
  }
  return "";
}

bool EnterDataHome(std::string& error) {
  const std::string folder = DataHomeFolder();
  if (folder.empty()) {
    error = "neither XDG_DATA_HOME nor HOME names a folder";
    return false;
  }
  // Each folder on the way, from the top; the ones made here are private.
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = part + ": " + std::strerror(errno);
      return false;
    }
    if (slash == std::string::npos) {
      break;
    }
  }
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    error = folder + ": not a folder";
    return false;
  }
  if (chdir(folder.c_str()) != 0) {
    error = folder + ": " + std::strerror(errno);
    return false;
  }
  return true;
}
