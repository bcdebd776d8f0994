/*
 * Finds and runs external programs. FindProgram resolves a name along PATH, and RunProgramWith
 * spawns it with posix_spawn, can send its output to /dev/null or hand it descriptors, and waits
 * for it with or without a time limit. It returns the exit status, or -1. MakeMemoryFile gives a
 * descriptor to sealed bytes held in memory.
 */
#include "os/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

extern char** environ;

// Each quote inside the word becomes '\'', so it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& word) {
  std::string quoted = "'";
  for (const char ch : word) {
    if (ch == '\'') {
      quoted += "'\\''";
    } else {
      quoted.push_back(ch);
    }
  }
  return quoted + "'";
}

namespace {

// The system's default search path for programs.
std::string DefaultSearchPath() {
  // The size confstr reports counts the terminating null, which is dropped after copying; a size
  // of 0 falls back to a fixed path.
  const std::size_t size = confstr(_CS_PATH, nullptr, 0);
  if (size == 0) {
    return "/usr/bin:/bin";
  }
  std::string path(size, '\0');
  confstr(_CS_PATH, path.data(), size);
  path.resize(size - 1);
  return path;
}

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string FindProgram(const std::string& name) {
  if (name.empty()) {
    return "";
  }
  // A name with a slash is returned as given, without checking that it exists.
  if (name.find('/') != std::string::npos) {
    return name;
  }
  const char* path = std::getenv("PATH");
  const std::string dirs = path != nullptr ? path : DefaultSearchPath();
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = dirs.find(':', start);
    const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Empty and relative entries are skipped, so the working directory is never searched; a
    // trailing slash on an entry is not doubled.
    if (!dir.empty() && dir[0] == '/') {
      const std::string candidate = dir + (dir.back() == '/' ? "" : "/") + name;
      if (IsExecutableFile(candidate)) {
        return candidate;
      }
    }
    if (end == std::string::npos) {
      break;
    }
    start = end + 1;
  }
  return "";
}

int RunProgram(const std::string& program, const std::vector<std::string>& args, bool quiet) {
  ProgramRun how;
  how.args = args;
  how.quiet = quiet;
  return RunProgramWith(program, how);
}

int RunProgramWith(const std::string& program, const ProgramRun& how, bool* timed_out) {
  if (timed_out != nullptr) {
    *timed_out = false;
  }
  const std::vector<std::string>& args = how.args;
  const bool quiet = how.quiet;
  // Any failure before the child starts, a program not found included, returns -1.
  const std::string path = FindProgram(program);
  if (path.empty()) {
    return -1;
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& arg : args) {
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Quiet runs send standard output and error to /dev/null; standard input stays shared.
  if (quiet) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  // Each descriptor is first copied above the numbers it is handed under, so
  // that no copy lands on a descriptor another one still has to be taken from.
  std::vector<int> copies;
  for (const auto& [parent_fd, child_fd] : how.descriptors) {
    // Handing 4 as 3 and 3 as 4 directly would overwrite 3 before it was taken. The copies are
    // close-on-exec and are closed in the parent after spawning, while dup2 in the child clears
    // that flag on the target numbers.
    const int copy = fcntl(parent_fd, F_DUPFD_CLOEXEC, 64);
    if (copy < 0) {
      for (const int fd : copies) {
        close(fd);
      }
      posix_spawn_file_actions_destroy(&actions);
      return -1;
    }
    copies.push_back(copy);
    posix_spawn_file_actions_adddup2(&actions, copy, child_fd);
  }
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  for (const int fd : copies) {
    close(fd);
  }
  if (spawned != 0) {
    return -1;
  }
  int status = 0;
  if (how.timeout_ms <= 0) {
    while (waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) {
        return -1;
      }
    }
    // A child ended by a signal also returns -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Looked at every 10 ms until it ends or its time is up; then TERM, and
  // KILL a second later.
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(how.timeout_ms);
  auto ended = [&](Clock::time_point until) {
    for (;;) {
      const pid_t done = waitpid(pid, &status, WNOHANG);
      if (done == pid) {
        return true;
      }
      // A waitpid error other than an interruption ends the wait as well.
      if (done < 0 && errno != EINTR) {
        return true;
      }
      if (Clock::now() >= until) {
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  };
  if (ended(deadline)) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  kill(pid, SIGTERM);
  // After TERM the child gets one second, then it is killed and reaped. A run past its time
  // returns -1 even if it exited on TERM.
  if (!ended(Clock::now() + std::chrono::seconds(1))) {
    kill(pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (timed_out != nullptr) {
    *timed_out = true;
  }
  return -1;
}

int MakeMemoryFile(std::string_view bytes, std::string& error) {
  const int fd = memfd_create("kirvo", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) {
    error = std::string("cannot make a file in memory: ") + std::strerror(errno);
    return -1;
  }
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    // A write of zero bytes counts as an I/O error, so the loop cannot spin.
    if (n <= 0) {
      error = std::string("cannot write a file in memory: ") + std::strerror(n < 0 ? errno : EIO);
      close(fd);
      return -1;
    }
    written += static_cast<std::size_t>(n);
  }
  // The seals fix the size and contents for good, and the offset goes back to 0 so a reader starts
  // at the first byte. The caller owns the returned descriptor, and empty bytes give an empty
  // sealed file.
  if (fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0 ||
      lseek(fd, 0, SEEK_SET) != 0) {
    error = std::string("cannot seal a file in memory: ") + std::strerror(errno);
    close(fd);
    return -1;
  }
  return fd;
}
