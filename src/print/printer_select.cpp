#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "print/print.h"
#include "print/printers.h"
#include "ui/calculator_screen.h"
#include "ui/screen_geometry.h"
#include "ui/text_input.h"

namespace {

// Writes all of text to the descriptor; false on any error.
bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool WritePrintBatch(const std::string& device_code) {
  const std::string text = PrintBatchLine(device_code) + "\r\n";
  std::string temp_name = "PP.BAT.XXXXXX";
  std::vector<char> name_buffer(temp_name.begin(), temp_name.end());
  name_buffer.push_back('\0');
  const int fd = mkstemp(name_buffer.data());
  if (fd < 0) {
    return false;
  }
  temp_name = name_buffer.data();
  // mkstemp makes the file private; a batch file gets the usual permissions.
  const mode_t mask = umask(0);
  umask(mask);
  bool ok = fchmod(fd, 0666 & ~mask) == 0;
  ok = ok && WriteAll(fd, text);
  ok = ok && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && std::rename(temp_name.c_str(), "PP.BAT") == 0;
  if (!ok) {
    unlink(temp_name.c_str());
  }
  return ok;
}

void SelectPrinter() {
  SetBkColor(BackgroundColor());
  TextSettingsType saved;
  GetTextSettings(saved);
  DenseTextStyle();
  ClearDevice();

  int x = ScaleX(0.3);
  int y = ScaleY(0.01);
  WriteLine(x, y, "*** SELECT PRINTER TYPE ***");
  WriteLine(x, y, "");
  for (const PrinterEntry& printer : kPrinters) {
    WriteLine(x, y, printer.menu_line);
  }
  WriteText(x, y, "    Enter your choice (A-T): ");

  const PrinterEntry* chosen = nullptr;
  while (chosen == nullptr) {
    chosen = PrinterForKey(ReadMenuKey());
  }
  if (!WritePrintBatch(chosen->device_code)) {
    WriteLine(x, y, "");
    WriteText(x, y, "PP.BAT cannot be written here. Press a key...");
    ErrorBeep();
    if (ReadKey() == 0) {
      ReadKey();
    }
  }
  RestoreTextSettings(saved);
}
