#include "print/print_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "os/process.h"
#include "platform/event_log.h"
#include "platform/graph.h"

namespace {

// The word that ends the print utility's options.
constexpr char kEndOfOptions[] = "--";

// The word in single quotes, each quote inside written as '\''.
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

// Writes the text to a new temporary file that only this user can read
// (mkstemp) and returns its path, or "" when it could not be written whole.
std::string WriteTemporaryFile(std::string_view text) {
  const char* tmpdir = std::getenv("TMPDIR");
  const std::string dir = tmpdir != nullptr && tmpdir[0] == '/' ? tmpdir : "/tmp";
  std::string path = dir + (dir.back() == '/' ? "" : "/") + "kirvo-drawing-XXXXXX";
  const int fd = mkstemp(path.data());
  if (fd < 0) {
    return "";
  }
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  if (close(fd) != 0 || written != text.size()) {
    unlink(path.c_str());
    return "";
  }
  return path;
}

class UtilityPrintOutput : public PrintOutput {
 public:
  int Print(const PrintRun& run) override { return RunPrintUtility(run); }
};

class LoggedPrintOutput : public PrintOutput {
 public:
  int Print(const PrintRun& /*run*/) override { return 0; }
};

std::unique_ptr<PrintOutput>& CurrentPrintOutput() {
  static std::unique_ptr<PrintOutput> output = MakeLoggedPrintOutput();
  return output;
}

}  // namespace

std::unique_ptr<PrintOutput> MakeUtilityPrintOutput() {
  return std::make_unique<UtilityPrintOutput>();
}

std::unique_ptr<PrintOutput> MakeLoggedPrintOutput() {
  return std::make_unique<LoggedPrintOutput>();
}

void SetPrintOutput(std::unique_ptr<PrintOutput> output) {
  CurrentPrintOutput() = output ? std::move(output) : MakeLoggedPrintOutput();
}

int RunPrint(const PrintRun& run) {
  LogEvent("run\t" + PrintRunCommandLine(run));
  ShowScreen();
  return CurrentPrintOutput()->Print(run);
}

std::vector<std::string> PrintUtilityArguments(const PrintRun& run) {
  std::vector<std::string> args = {kEndOfOptions};
  args.insert(args.end(), run.batch_words.begin(), run.batch_words.end());
  return args;
}

std::string PrintRunCommandLine(const PrintRun& run) {
  std::string line = ShellQuote(run.utility_path) + " " + kEndOfOptions;
  for (const std::string& word : run.batch_words) {
    line += " " + ShellQuote(word);
  }
  return line;
}

int RunPrintUtility(const PrintRun& run) {
  std::vector<std::string> args = PrintUtilityArguments(run);
  std::string drawing_path;
  if (run.drawing.complete && !run.drawing.ops.empty()) {
    drawing_path = WriteTemporaryFile(SerializeDrawing(run.drawing));
    if (!drawing_path.empty()) {
      args.insert(args.begin(), {"--drawing", drawing_path});
    }
  }
  const int status = RunProgram(run.utility_path, args);
  if (!drawing_path.empty()) {
    unlink(drawing_path.c_str());
  }
  return status;
}
