/*
 * Names the files kept for the user and prepares the folder they go in. TimestampedName turns the
 * local time into a stem and lets NumberedName add the attempt number, so a caller tries attempt
 * 1, 2 ... until a name is free. EnterDataHome takes its path from DataHomeFolder, creates the
 * missing folders, then checks and enters the last one through a single descriptor.
 */
#include "os/saved_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "os/safe_file.h"

std::string TimestampedName(const std::string& dir, const std::string& prefix, const std::string& extension,
                            std::time_t when, int attempt) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return NumberedName((dir.empty() ? "" : dir + "/") + prefix + "-" + stamp, extension, attempt);
}

std::string NumberedName(const std::string& stem, const std::string& extension, int attempt) {
  // Attempt 1 carries no number: stem "shot" with extension "png" gives "shot.png", and attempt 3
  // gives "shot-3.png".
  return stem + (attempt > 1 ? "-" + std::to_string(attempt) : std::string()) + "." + extension;
}

std::string DataHomeFolder() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  // An empty or relative value falls through to HOME, as does an unset one.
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
      error = part + ": " + ErrnoText(errno);
      return false;
    }
    if (slash == std::string::npos) {
      break;
    }
  }
  // Opened once, without following a link, and entered through that
  // descriptor, so that the folder checked is the folder entered.
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    error = folder + ": not a folder";
    return false;
  }
  struct stat info {};
  bool ok = fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
  if (!ok) {
    error = folder + ": not a folder";
  } else if (info.st_uid != geteuid()) {
    error = folder + ": owned by another user";
    ok = false;
  } else if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    error = folder + ": others may write to it (chmod go-w to use it)";
    ok = false;
  } else if (fchdir(fd) != 0) {
    error = folder + ": " + ErrnoText(errno);
    ok = false;
  }
  close(fd);
  return ok;
}
