// The window backend on a real X server: Xvfb, keys typed with xdotool, and
// a screenshot taken with xwd. Skips where those tools are missing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend.h"
#include "support/test_support.h"

namespace {

bool HaveTool(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Starts a child process with the arguments and extra environment; returns its pid.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int stdout_fd = -1) {
  const pid_t pid = fork();
  if (pid == 0) {
    for (const std::string& e : env) {
      putenv(const_cast<char*>(e.c_str()));
    }
    if (stdout_fd >= 0) {
      dup2(stdout_fd, 1);
    }
    std::vector<char*> argv;
    for (const std::string& a : args) {
      argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// Waits for a child up to timeout_ms; returns its exit code, or -1 if it
// is still running (or died by a signal).
int WaitFor(pid_t pid, int timeout_ms) {
  for (int waited = 0; waited <= timeout_ms; waited += 50) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return -1;
}

std::uint32_t Card32(const std::vector<unsigned char>& data, std::size_t offset) {
  return (static_cast<std::uint32_t>(data[offset]) << 24) | (static_cast<std::uint32_t>(data[offset + 1]) << 16) |
         (static_cast<std::uint32_t>(data[offset + 2]) << 8) | data[offset + 3];
}

// Counts the pixels of an XWD screenshot (TrueColor, 24 or 32 bits a pixel,
// rows of bytes_per_line) by colour as 0xRRGGBB.
std::map<std::uint32_t, long> ColourCounts(const std::string& path) {
  std::map<std::uint32_t, long> counts;
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (data.size() < 100) {
    return counts;
  }
  const std::uint32_t header_size = Card32(data, 0);
  const std::uint32_t width = Card32(data, 16);
  const std::uint32_t height = Card32(data, 20);
  const std::uint32_t byte_order = Card32(data, 28);
  const std::uint32_t bits_per_pixel = Card32(data, 44);
  const std::uint32_t bytes_per_line = Card32(data, 48);
  const std::uint32_t ncolors = Card32(data, 76);
  if (bits_per_pixel != 24 && bits_per_pixel != 32) {
    return counts;
  }
  const std::size_t pixel_bytes = bits_per_pixel / 8;
  const std::size_t start = header_size + static_cast<std::size_t>(ncolors) * 12;
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::size_t at =
          start + static_cast<std::size_t>(y) * bytes_per_line + static_cast<std::size_t>(x) * pixel_bytes;
      if (at + pixel_bytes > data.size()) {
        return counts;
      }
      const std::size_t msb = at + pixel_bytes - 3;
      const std::uint32_t v = byte_order == 0 ? (data[at] | (data[at + 1] << 8) | (data[at + 2] << 16))
                                              : ((data[msb] << 16) | (data[msb + 1] << 8) | data[msb + 2]);
      ++counts[v & 0xFFFFFFu];
    }
  }
  return counts;
}

// Starts Xvfb on a free display with one 1280 x 1024 screen; returns its pid
// and sets display to "DISPLAY=:N", or returns -1 when it did not start.
pid_t StartXvfb(std::string& display) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) {
    return -1;
  }
  const pid_t xvfb = Spawn(
      {"Xvfb", "-displayfd", std::to_string(pipe_fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {});
  close(pipe_fds[1]);
  std::string number;
  char ch = 0;
  while (read(pipe_fds[0], &ch, 1) == 1 && ch != '\n') {
    number.push_back(ch);
  }
  close(pipe_fds[0]);
  if (number.empty()) {
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    return -1;
  }
  display = "DISPLAY=:" + number;
  return xvfb;
}

// What a shell command writes on its standard output.
std::string CommandOutput(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return output;
  }
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
    output += buffer;
  }
  pclose(pipe);
  return output;
}

}  // namespace

TEST(WindowTest, KeysTypedOnXReachTheProgramAndTheScreenShowsIt) {
  for (const char* tool : {"Xvfb", "xdotool", "xwd"}) {
    if (!HaveTool(tool)) {
      GTEST_SKIP() << tool << " is not installed: the window test needs Xvfb, xdotool and xwd";
    }
  }
  std::string display;
  const pid_t xvfb = StartXvfb(display);
  ASSERT_GT(xvfb, 0) << "Xvfb did not start";
  const std::string dir = MakeTempDir();
  const std::string shot1 = dir + "/colour.xwd";
  const std::string shot2 = dir + "/mono.xwd";
  const std::string log = dir + "/events.log";
  const std::string env_prefix = "env " + display.substr(0) + " ";

  const pid_t kirvo =
      Spawn({KIRVO_EXE, "--log", log}, {display, "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy"});
  const bool found =
      std::system((env_prefix + "timeout 20 xdotool search --sync --onlyvisible --name KIRVO >/dev/null").c_str()) == 0;
  EXPECT_TRUE(found) << "the KIRVO window did not appear";
  // Screenshots are taken until the screen shows what is expected or 15 s
  // have passed, so that a slow (loaded or sanitized) run still passes.
  auto shoot_until = [&](const std::string& path, auto shows_expected) {
    std::map<std::uint32_t, long> counts;
    for (int waited_ms = 0; waited_ms <= 15000; waited_ms += 250) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      if (std::system((env_prefix + "xwd -root -silent > " + path).c_str()) != 0) {
        continue;
      }
      counts = ColourCounts(path);
      if (shows_expected(counts)) {
        break;
      }
    }
    return counts;
  };
  auto count_of = [](const std::map<std::uint32_t, long>& counts, std::uint32_t rgb) {
    const auto it = counts.find(rgb);
    return it != counts.end() ? it->second : 0L;
  };
  // The 640 x 480 device shown twice its size: at least three quarters of
  // 1280 x 960 pixels blue, with yellow border and menu lines.
  auto colour_menu = [&](const std::map<std::uint32_t, long>& c) {
    return count_of(c, 0x0000AA) > 1280L * 960 * 3 / 4 && count_of(c, 0xFFFF55) > 4L * 640 * 3;
  };
  // After D and 1 the menu is white on black: no blue and no yellow left.
  auto mono_menu = [&](const std::map<std::uint32_t, long>& c) {
    return count_of(c, 0x0000AA) == 0 && count_of(c, 0xFFFF55) == 0 && count_of(c, 0xFFFFFF) > 4L * 640 * 3;
  };
  std::map<std::uint32_t, long> colour;
  std::map<std::uint32_t, long> mono;
  if (found) {
    colour = shoot_until(shot1, colour_menu);
    std::system((env_prefix + "xdotool search --name KIRVO windowfocus --sync >/dev/null 2>&1").c_str());
    std::system((env_prefix + "xdotool type --delay 100 d1").c_str());
    mono = shoot_until(shot2, mono_menu);
    std::system((env_prefix + "xdotool type --delay 100 q").c_str());
  }
  const int exit_code = WaitFor(kirvo, 15000);
  if (exit_code < 0) {
    kill(kirvo, SIGKILL);
    waitpid(kirvo, nullptr, 0);
  }
  kill(xvfb, SIGTERM);
  waitpid(xvfb, nullptr, 0);
  if (!found) {
    return;
  }
  EXPECT_TRUE(colour_menu(colour)) << "blue " << count_of(colour, 0x0000AA) << ", yellow "
                                   << count_of(colour, 0xFFFF55);
  EXPECT_TRUE(mono_menu(mono)) << "blue " << count_of(mono, 0x0000AA) << ", yellow " << count_of(mono, 0xFFFF55)
                               << ", white " << count_of(mono, 0xFFFFFF);
  EXPECT_EQ(exit_code, 0);

  std::ifstream events(log);
  std::string line;
  std::string last;
  while (std::getline(events, line)) {
    last = line;
  }
  EXPECT_EQ(last, "exit\t0");
}

// Under a window manager, F11 makes the window fill the screen and F11 again
// gives it back its place; Escape leaves full screen and does nothing in the
// window. The keys never reach the screens: on the resistor menu, which
// draws itself again for any key it does not take, the event log is that of
// the same run without them. The window's class is the application id, the
// desktop entry's StartupWMClass (see desktop_entry_tests.cpp).
TEST(WindowTest, F11AndEscapeSwitchFullScreenUnseenByTheScreensAndTheClassIsTheApplicationId) {
  for (const char* tool : {"Xvfb", "xdotool", "xprop", "openbox"}) {
    if (!HaveTool(tool)) {
      GTEST_SKIP() << tool << " is not installed: the full-screen test needs Xvfb, xdotool, xprop and openbox";
    }
  }
  std::string display;
  const pid_t xvfb = StartXvfb(display);
  ASSERT_GT(xvfb, 0) << "Xvfb did not start";
  const std::string env_prefix = "env " + display + " ";
  const pid_t window_manager = Spawn({"sh", "-c", "exec openbox >/dev/null 2>&1"}, {display});
  // The window manager is up once it has announced itself on the root window.
  bool managed = false;
  for (int waited_ms = 0; waited_ms <= 15000 && !managed; waited_ms += 100) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    managed = CommandOutput(env_prefix + "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") !=
              std::string::npos;
  }
  EXPECT_TRUE(managed) << "openbox did not start";

  const std::string dir = MakeTempDir();
  const std::string log = dir + "/window.log";
  const pid_t kirvo =
      Spawn({KIRVO_EXE, "--log", log}, {display, "ASAN_OPTIONS=detect_leaks=0", "SDL_AUDIODRIVER=dummy"});
  std::string window;
  if (managed) {
    window = CommandOutput(env_prefix + "timeout 20 xdotool search --sync --onlyvisible --name KIRVO 2>/dev/null");
    window = window.substr(0, window.find('\n'));
  }
  EXPECT_FALSE(window.empty()) << "the KIRVO window did not appear";

  std::string wm_class;
  // Whether the window reached the state wanted within 10 s, after each key.
  std::vector<std::string> states;
  auto press_and_wait = [&](const std::string& key, bool fullscreen) {
    std::system((env_prefix + "xdotool key " + key).c_str());
    bool reached = false;
    for (int waited_ms = 0; waited_ms <= 10000 && !reached; waited_ms += 100) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const std::string state = CommandOutput(env_prefix + "xprop -id " + window + " _NET_WM_STATE 2>/dev/null");
      reached = (state.find("_NET_WM_STATE_FULLSCREEN") != std::string::npos) == fullscreen;
    }
    states.push_back(key + (reached ? (fullscreen ? " full screen" : " windowed") : " state not reached"));
  };
  if (!window.empty()) {
    wm_class = CommandOutput(env_prefix + "xprop -id " + window + " WM_CLASS 2>/dev/null");
    std::system((env_prefix + "xdotool windowfocus --sync " + window + " >/dev/null 2>&1").c_str());
    std::system((env_prefix + "xdotool type --delay 100 r3").c_str());
    press_and_wait("F11", true);
    press_and_wait("F11", false);
    // Escape in the window changes nothing: the F11 after it fills the screen.
    press_and_wait("Escape", false);
    press_and_wait("F11", true);
    press_and_wait("Escape", false);
    std::system((env_prefix + "xdotool type --delay 100 57q").c_str());
  }
  const int exit_code = WaitFor(kirvo, 15000);
  if (exit_code < 0) {
    kill(kirvo, SIGKILL);
    waitpid(kirvo, nullptr, 0);
  }
  kill(window_manager, SIGTERM);
  waitpid(window_manager, nullptr, 0);
  kill(xvfb, SIGTERM);
  waitpid(xvfb, nullptr, 0);
  if (window.empty()) {
    return;
  }

  const std::string name = std::string("\"") + kWindowClass + "\"";
  EXPECT_EQ(wm_class, "WM_CLASS(STRING) = " + name + ", " + name + "\n");
  EXPECT_EQ(states, (std::vector<std::string>{"F11 full screen", "F11 windowed", "Escape windowed", "F11 full screen",
                                              "Escape windowed"}));
  EXPECT_EQ(exit_code, 0);
  const KirvoRun scripted = RunKirvoProgram({"--keys", "r357q"});
  std::vector<std::string> window_log;
  std::ifstream events(log);
  for (std::string line; std::getline(events, line);) {
    window_log.push_back(line);
  }
  EXPECT_EQ(window_log, scripted.log_lines);
}
