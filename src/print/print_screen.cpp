#include <unistd.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "formats/drawing_record.h"
#include "formats/pgl_codec.h"
#include "os/runtime.h"
#include "os/safe_file.h"
#include "platform/graph.h"
#include "print/print.h"
#include "print/print_job.h"
#include "print/print_output.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

namespace {

// The longest print batch looked at; the command is on its first line.
constexpr std::size_t kMaxBatchBytes = 4096;

// The name of the calculator on show, for the print's title.
std::string& PrintedScreenName() {
  static std::string name;
  return name;
}

// Clears the band at the bottom right where the prompt and the wait message
// stand, and gives the whole screen back as the viewport.
void EraseWaitBand() {
  SetViewPort(ScaleX(0.525), ScaleY(0.93), ScaleX(0.98), ScaleY(0.98), true);
  ClearViewPort();
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
}

}  // namespace

bool ParsePrintBatch(const std::string& batch_text, std::vector<std::string>& utility_args) {
  utility_args.clear();
  const std::size_t end = batch_text.find_first_of("\r\n");
  const std::string line = batch_text.substr(0, end);
  std::vector<std::string> words;
  std::string word;
  for (const char ch : line) {
    const unsigned char byte = static_cast<unsigned char>(ch);
    if (byte == ' ' || byte == '\t') {
      if (!word.empty()) {
        words.push_back(word);
        word.clear();
      }
    } else if (byte < 0x20 || byte == 0x7F) {
      return false;
    } else {
      word.push_back(ch);
    }
  }
  if (!word.empty()) {
    words.push_back(word);
  }
  if (words.empty() || words[0].size() != 3 || UpCase(words[0][0]) != 'G' || UpCase(words[0][1]) != 'P' ||
      UpCase(words[0][2]) != 'U') {
    return false;
  }
  utility_args.assign(words.begin() + 1, words.end());
  return true;
}

std::string PrintUtilityPath() {
  std::vector<char> buffer(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (n > 0) {
    std::string path(buffer.data(), static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos) {
      path = path.substr(0, slash + 1) + "kirvo-gpu";
      if (access(path.c_str(), X_OK) == 0) {
        return path;
      }
    }
  }
  return "kirvo-gpu";
}

ScreenCapture CaptureScreen() {
  // The drawing of the screen is kept with the capture: the print is drawn
  // again from it at the printer's resolution.
  ScreenCapture capture;
  capture.drawing = ScreenDrawing();
  const int width = GetMaxX();
  const int height = GetMaxY();
  capture.pixels.width = width;
  capture.pixels.height = height;
  std::string why;
  const bool keep_pixels = !PrintDrawnFromRecord(capture.drawing, width, height, why);
  if (keep_pixels) {
    capture.pixels.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  }
  int error = 0;
  PglOpen(kCaptureFile, width, height, error);
  PglBeginRaster(0, 0, width, height, 4, 1);
  // One entry per captured pixel, so that screens of any width are captured
  // whole.
  std::vector<std::uint16_t> row(static_cast<std::size_t>(width), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int value = GetPixel(x, y);
      row[static_cast<std::size_t>(x)] = static_cast<std::uint16_t>(value);
      if (keep_pixels) {
        capture.pixels
            .pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
            static_cast<std::uint8_t>(value & 15);
      }
    }
    PglWriteRow(y, row);
  }
  PglEndRaster();
  PglClose();
  capture.pgl_bytes = PglLastFileBytes();
  return capture;
}

void RunPrintBatch(ScreenCapture capture) {
  // Only a regular file is read, and only its beginning: a named pipe (which
  // would wait for a writer), a device, a link or a directory of that name
  // runs nothing.
  FileStatus status = FileStatus::kOk;
  std::string error;
  const int fd = OpenRegularFileForReading(kPrintBatchFile, status, error);
  if (fd < 0) {
    return;
  }
  std::string text;
  status = ReadAtMost(fd, kMaxBatchBytes, text);
  close(fd);
  if (status == FileStatus::kFailed) {
    return;
  }
  PrintRun run;
  if (!ParsePrintBatch(text, run.batch_words)) {
    return;
  }
  run.utility_path = PrintUtilityPath();
  run.capture_file = kCaptureFile;
  run.capture = std::move(capture.pixels);
  run.capture_bytes = std::move(capture.pgl_bytes);
  if (!PrintedScreenName().empty()) {
    run.title = "KIRVO \u2013 " + PrintedScreenName();
  }
  run.drawing = std::move(capture.drawing);
  RunPrint(run);
}

void SetPrintedScreenName(const std::string& name) {
  PrintedScreenName() = name;
}

void PrintScreen() {
  for (int i = 0; i < 4; ++i) {
    EraseWaitBand();
    CursorX = ScaleX(0.525);
    CursorY = ScaleY(0.93);
    WriteText(CursorX, CursorY, "Please wait(50sec)....copying screen");
    Delay(1000);
    EraseWaitBand();
    Delay(1000);
  }
  ScreenCapture capture = CaptureScreen();
  GotoXY(1, 1);
  ClearDevice();
  CursorX = ScaleX(0.4);
  CursorY = ScaleY(0.93);
  WriteText(CursorX, CursorY, "Please wait (50 sec)... loading printer buffer");
  RunPrintBatch(std::move(capture));
}

char PrintOrRepeatPrompt() {
  CursorX = ScaleX(0.55);
  CursorY = ScaleY(0.93);
  WriteText(CursorX, CursorY, "P = PRINT  SPACE = continue  Q = quit");
  for (;;) {
    const char key = ReadMenuKey();
    if (key == 'P') {
      PrintScreen();
    }
    if (key == 'P' || key == ' ' || key == 'Q') {
      return key;
    }
  }
}
