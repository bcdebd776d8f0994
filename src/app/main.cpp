// KIRVO's entry point: the command line, the choice of backend, then the
// program body. Without arguments it opens the window at 640 x 480 in
// 16 colours.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "os/safe_file.h"
#include "os/saved_files.h"
#include "platform/backend.h"
#include "platform/backends/scripted_backend.h"
#include "platform/event_log.h"
#include "platform/graph.h"
#include "platform/key_script.h"
#include "platform/screen_files.h"
#include "platform/window_icon.h"
#include "print/print_output.h"

namespace {

// The version the build gives both programs (the project's version).
constexpr const char* kVersion = "KIRVO " KIRVO_VERSION;

// Exit code of a command-line error, and of a --keys-file, --png or --log
// file found unusable before the run.
constexpr int kUsageError = 2;

// Exit code of a run that ended normally but could not write its --png or
// --log file at the end.
constexpr int kOutputError = 3;

// The largest key file read (--keys-file): far more than any script needs.
constexpr std::size_t kMaxKeysFileBytes = 1 << 20;

// Reads the key script of --keys-file: a regular file (no link followed,
// no named pipe waited on) or, for "-", standard input, of at most
// kMaxKeysFileBytes. false with a one-line reason otherwise.
bool ReadKeysFile(const std::string& path, std::string& script, std::string& error) {
  if (path != "-") {
    return ReadRegularFile(path, kMaxKeysFileBytes, script, error) == FileStatus::kOk;
  }
  const FileStatus status = ReadAtMost(STDIN_FILENO, kMaxKeysFileBytes, script);
  if (status == FileStatus::kTooLarge) {
    error = "standard input: larger than " + std::to_string(kMaxKeysFileBytes) + " bytes";
  } else if (status != FileStatus::kOk) {
    error = "standard input cannot be read";
  }
  return status == FileStatus::kOk;
}

// A relative file name as an absolute path from the working directory, so
// that it keeps its meaning when the working directory changes; "", "-" and
// absolute paths unchanged.
std::string PathFromHere(const std::string& name) {
  if (name.empty() || name == "-" || name[0] == '/') {
    return name;
  }
  std::vector<char> here(4096, '\0');
  if (getcwd(here.data(), here.size()) == nullptr) {
    return name;
  }
  return std::string(here.data()) + "/" + name;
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
  bool run_print = false;
  app.add_option("--size", size_text, "device size WxH (GetMaxX = W - 1, GetMaxY = H - 1)")->capture_default_str();
  app.add_flag("--mono", mono, "a 2-colour device");
  app.add_flag("--square-pixels", square_pixels,
               "show a device that is not 4:3 (640x350, 640x200 ...) with square pixels instead of stretched to 4:3");
  bool data_home = false;
  app.add_flag("--data-home", data_home,
               "keep PP.BAT, the captures and saved screens in $XDG_DATA_HOME/kirvo (~/.local/share/kirvo), not here");
  bool fullscreen = false;
  app.add_flag("--fullscreen", fullscreen, "the window fills the screen (whole-number scaling, black borders)");
  auto* keys_option = app.add_option("--keys", keys_text, "scripted run: the keys to type ({enter}, {f1}, {{ ...)");
  auto* keys_file_option =
      app.add_option("--keys-file", keys_file, "scripted run: read the keys from FILE ('-' for standard input)");
  keys_option->excludes(keys_file_option);
  auto* png_option = app.add_option("--png", png_path, "at the end of the run, write the screen to FILE as a PNG");
  auto* log_option = app.add_option("--log", log_path, "write the event log to FILE ('-' for standard output)");
  std::string svg_path;
  std::string pdf_path;
  auto* svg_option =
      app.add_option("--svg", svg_path, "at the end of the run, write the screen's drawing to FILE as SVG");
  auto* pdf_option =
      app.add_option("--pdf", pdf_path, "at the end of the run, write the screen's drawing to FILE as a PDF page");
  app.add_flag(
      "--run-print", run_print,
      "scripted run: P on a result screen runs the print batch as the window does, instead of only logging it");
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
  if (!ParseDeviceSize(size_text, device)) {
    return UsageError("--size must be " + DeviceSizeRule() + ", not \"" + size_text + "\"");
  }
  device.max_color = mono ? 1 : 15;
  SetWindowFullscreen(fullscreen);
  SetWindowIcon(kWindowIconArgb, kWindowIconSide);

  const bool scripted = !keys_option->empty() || !keys_file_option->empty();
  if (scripted) {
    std::string script = keys_text;
    std::string error;
    if (!keys_file_option->empty() && !ReadKeysFile(keys_file, script, error)) {
      return UsageError("cannot read the keys file: " + error);
    }
    std::vector<KeyCode> keys;
    if (!ParseKeyScript(script, keys, error)) {
      return UsageError("--keys: " + error);
    }
    SetBackend(std::make_unique<ScriptedBackend>(std::move(keys)));
  } else {
    SetBackend(MakeWindowBackend(square_pixels));
  }
  // The print utility runs for the window and for --run-print; other scripted
  // runs only log the print run.
  if (!scripted || run_print) {
    SetPrintOutput(MakeUtilityPrintOutput());
  }

  // The files the run leaves are checked before it starts; they are written
  // (the log as it goes, under a temporary name) and put in place at its end.
  std::string error;
  if (data_home) {
    png_path = PathFromHere(png_path);
    log_path = PathFromHere(log_path);
    svg_path = PathFromHere(svg_path);
    pdf_path = PathFromHere(pdf_path);
  }
  // A name given empty is refused, as any other name that cannot be written.
  if (png_option->count() > 0 && !CanReplaceFile(png_path, error)) {
    return UsageError("cannot write the picture file: " + error);
  }
  if (log_option->count() > 0 && log_path.empty()) {
    return UsageError("cannot write the log file: an empty file name");
  }
  if (svg_option->count() > 0 && !CanReplaceFile(svg_path, error)) {
    return UsageError("cannot write the SVG file: " + error);
  }
  if (pdf_option->count() > 0 && !CanReplaceFile(pdf_path, error)) {
    return UsageError("cannot write the PDF file: " + error);
  }
  static ReplacementFile log_replacement;
  std::FILE* log_file = nullptr;
  if (log_path == "-") {
    log_file = stdout;
  } else if (!log_path.empty()) {
    if (!log_replacement.Begin(log_path, error)) {
      return UsageError("cannot write the log file: " + error);
    }
    log_file = log_replacement.Stream();
  }
  if (log_file != nullptr) {
    SetEventSink([log_file](std::string_view line) {
      std::fwrite(line.data(), 1, line.size(), log_file);
      std::fputc('\n', log_file);
    });
  }
  SetEndOfRunRoutine([png_path, log_path, svg_path, pdf_path]() {
    std::string why;
    if (!png_path.empty() && !WriteScreenPng(png_path, why)) {
      std::fprintf(stderr, "kirvo: cannot write the picture file: %s\n", why.c_str());
      SetFailedOutputExitCode(kOutputError);
    }
    // The vector files: the screen's drawing, or its pixels with one line
    // saying why when the drawing cannot stand for it.
    const struct {
      const std::string& path;
      bool (*write)(const std::string&, std::string&, std::string&);
      const char* what;
    } vectors[] = {{svg_path, WriteScreenSvg, "SVG"}, {pdf_path, WriteScreenPdf, "PDF"}};
    for (const auto& vector : vectors) {
      std::string note;
      if (vector.path.empty()) {
        continue;
      }
      if (!vector.write(vector.path, note, why)) {
        std::fprintf(stderr, "kirvo: cannot write the %s file: %s\n", vector.what, why.c_str());
        SetFailedOutputExitCode(kOutputError);
      } else if (!note.empty()) {
        std::fprintf(stderr, "kirvo: %s: %s\n", vector.path.c_str(), note.c_str());
      }
    }
    if (log_path == "-") {
      if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "kirvo: the log cannot be written to standard output\n");
        SetFailedOutputExitCode(kOutputError);
      }
    } else if (!log_path.empty() && !log_replacement.Commit(why)) {
      std::fprintf(stderr, "kirvo: cannot write the log file: %s\n", why.c_str());
      SetFailedOutputExitCode(kOutputError);
    }
  });

  // The run's own files go to the per-user folder from here on; the files
  // named on the command line stay where they were named.
  if (data_home && !EnterDataHome(error)) {
    return UsageError("--data-home: " + error);
  }

  SetStartDevice(device);
  Halt(RunKirvo());
}
