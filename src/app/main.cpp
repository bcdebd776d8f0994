// KIRVO's entry point: the command line, the choice of backend, then the
// program body. Without arguments it opens the window at 640 x 480 in
// 16 colours.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "platform/backend.h"
#include "platform/event_log.h"
#include "platform/graph.h"
#include "platform/key_script.h"
#include "platform/png_image.h"
#include "platform/scripted_backend.h"

namespace {

// The version the build gives both programs (the project's version).
constexpr const char* kVersion = "KIRVO " KIRVO_VERSION;

// Exit code of a command-line error.
constexpr int kUsageError = 2;

// Reads "WxH": two whole numbers of 1 to 5 digits joined by x or X, each
// between kMinDeviceSide and kMaxDeviceSide.
bool ParseSize(const std::string& text, DeviceSpec& device) {
  const std::size_t cross = text.find_first_of("xX");
  if (cross == std::string::npos) {
    return false;
  }
  const std::string width_text = text.substr(0, cross);
  const std::string height_text = text.substr(cross + 1);
  auto whole = [](const std::string& digits, int& value) {
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) {
      return false;
    }
    value = std::stoi(digits);
    return true;
  };
  int width = 0;
  int height = 0;
  if (!whole(width_text, width) || !whole(height_text, height)) {
    return false;
  }
  if (width < kMinDeviceSide || height < kMinDeviceSide || width > kMaxDeviceSide || height > kMaxDeviceSide) {
    return false;
  }
  device.width = width;
  device.height = height;
  return true;
}

int UsageError(const std::string& message) {
  std::cerr << "kirvo: " << message << "\n";
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  // The program is called kirvo in its help whatever path it was started by.
  CLI::App app{"KIRVO - electronics calculator for hobbyists and technicians", "kirvo"};
  app.set_version_flag("--version", kVersion);
  std::string size_text = "640x480";
  bool mono = false;
  bool square_pixels = false;
  std::string keys_text;
  std::string keys_file;
  std::string png_path;
  std::string log_path;
  app.add_option("--size", size_text, "device size WxH (GetMaxX = W - 1, GetMaxY = H - 1)")->capture_default_str();
  app.add_flag("--mono", mono, "a 2-colour device");
  app.add_flag("--square-pixels", square_pixels,
               "show a device that is not 4:3 (640x350, 640x200 ...) with square pixels instead of stretched to 4:3");
  auto* keys_option = app.add_option("--keys", keys_text, "scripted run: the keys to type ({enter}, {f1}, {{ ...)");
  auto* keys_file_option = app.add_option("--keys-file", keys_file, "scripted run: read the keys from FILE");
  keys_option->excludes(keys_file_option);
  app.add_option("--png", png_path, "at the end of the run, write the screen to FILE as a PNG");
  app.add_option("--log", log_path, "write the event log to FILE ('-' for standard output)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // One line, like every other error of the program.
    std::string message = e.what();
    for (char& ch : message) {
      if (ch == '\n') {
        ch = ' ';
      }
    }
    return UsageError(message + " (see kirvo --help)");
  }

  DeviceSpec device;
  if (!ParseSize(size_text, device)) {
    return UsageError("--size must be WxH, each between " + std::to_string(kMinDeviceSide) + " and " +
                      std::to_string(kMaxDeviceSide) + ", not \"" + size_text + "\"");
  }
  device.max_color = mono ? 1 : 15;

  const bool scripted = !keys_option->empty() || !keys_file_option->empty();
  if (scripted) {
    std::string script = keys_text;
    if (!keys_file_option->empty()) {
      std::ifstream in(keys_file, std::ios::binary);
      if (!in) {
        return UsageError("cannot read the keys file \"" + keys_file + "\"");
      }
      std::ostringstream content;
      content << in.rdbuf();
      script = content.str();
    }
    std::vector<KeyCode> keys;
    std::string error;
    if (!ParseKeyScript(script, keys, error)) {
      return UsageError("--keys: " + error);
    }
    SetBackend(std::make_unique<ScriptedBackend>(std::move(keys)));
  } else {
    SetBackend(MakeWindowBackend(square_pixels));
  }

  std::FILE* log_file = nullptr;
  if (!log_path.empty()) {
    log_file = log_path == "-" ? stdout : std::fopen(log_path.c_str(), "w");
    if (log_file == nullptr) {
      return UsageError("cannot write the log file \"" + log_path + "\"");
    }
    SetEventSink([log_file](std::string_view line) {
      std::fwrite(line.data(), 1, line.size(), log_file);
      std::fputc('\n', log_file);
    });
  }
  SetEndOfRunRoutine([png_path, log_file]() {
    if (!png_path.empty() && !WriteScreenPng(png_path)) {
      std::fprintf(stderr, "kirvo: cannot write \"%s\"\n", png_path.c_str());
    }
    if (log_file != nullptr) {
      std::fflush(log_file);
    }
  });

  SetStartDevice(device);
  Halt(RunKirvo());
}
