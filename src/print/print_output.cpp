/*
 * Sends a PrintRun to the print output that is currently selected. That output is held in a
 * function-local static and starts as the logged output, which runs nothing. RunPrint logs the
 * shell-quoted command line, shows the screen and then delegates to the output. The utility output
 * starts the print utility with "--" followed by the batch words. It hands over the capture bytes
 * and the serialized drawing as memory files under fixed descriptor numbers, and reports a timeout
 * on standard error and through a desktop notification. SetPrintOutput switches outputs, and a
 * null argument restores the logged one.
 */
#include "print/print_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "os/desktop_notice.h"
#include "os/process.h"
#include "platform/event_log.h"
#include "platform/graph.h"

namespace {

// The word that ends the print utility's options.
constexpr char kEndOfOptions[] = "--";

// The descriptors the print utility finds the capture and the drawing
// record under.
constexpr int kCaptureDescriptor = 3;
// These are the numbers the child sees. They are passed to it as text after "--capture-fd" and
// "--drawing-fd".
constexpr int kDrawingDescriptor = 4;

class UtilityPrintOutput : public PrintOutput {
 public:
  int Print(const PrintRun& run) override { return RunPrintUtility(run); }
};

class LoggedPrintOutput : public PrintOutput {
 public:
  // Returns 0 because nothing runs. The "run" line RunPrint has already logged is the only trace.
  int Print(const PrintRun& /*run*/) override { return 0; }
};

std::unique_ptr<PrintOutput>& CurrentPrintOutput() {
  // Created on the first call and kept for the rest of the program.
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
  // A null argument falls back to the logged output, so the pointer is never null and RunPrint can
  // dereference it without a check.
  CurrentPrintOutput() = output ? std::move(output) : MakeLoggedPrintOutput();
}

int RunPrint(const PrintRun& run) {
  // The line is logged before anything starts, so it is in the log even if the utility hangs.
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
  // The descriptor and title options are left out here; only the path, "--" and the batch words
  // are logged.
  std::string line = ShellQuote(run.utility_path) + " " + kEndOfOptions;
  for (const std::string& word : run.batch_words) {
    line += " " + ShellQuote(word);
  }
  return line;
}

int RunPrintUtility(const PrintRun& run) {
  std::vector<std::string> words = PrintUtilityArguments(run);
  ProgramRun how;
  how.timeout_ms = kPrintUtilityTimeoutMs;
  // The capture and the drawing record go to the utility as files in memory
  // that only this run holds, each under a descriptor of its own.
  std::vector<int> fds;
  std::string why;
  // When a memory file cannot be made, the reason and the fallback are printed and the run goes on
  // without that option.
  auto hand_over = [&](std::string_view bytes, const char* option, int child_fd, const char* otherwise) {
    const int fd = MakeMemoryFile(bytes, why);
    if (fd < 0) {
      std::fprintf(stderr, "kirvo: %s; %s\n", why.c_str(), otherwise);
      return;
    }
    fds.push_back(fd);
    how.descriptors.emplace_back(fd, child_fd);
    how.args.insert(how.args.end(), {option, std::to_string(child_fd)});
  };
  // With no capture bytes no descriptor is passed, and the utility reads the capture file.
  if (!run.capture_bytes.empty()) {
    hand_over(run.capture_bytes, "--capture-fd", kCaptureDescriptor,
              "the print utility reads the capture file instead");
  }
  // Only a complete record with operations is serialized and handed over.
  if (run.drawing.complete && !run.drawing.ops.empty()) {
    hand_over(SerializeDrawing(run.drawing), "--drawing-fd", kDrawingDescriptor,
              "the captured pixels are printed instead");
  }
  if (!run.title.empty()) {
    how.args.insert(how.args.end(), {"--title", run.title});
  }
  // The batch words go last because they start with "--", which ends the utility's options; the
  // descriptor and title options must come before it.
  how.args.insert(how.args.end(), words.begin(), words.end());
  bool timed_out = false;
  const int status = RunProgramWith(run.utility_path, how, &timed_out);
  // The parent's copies are closed once RunProgramWith has returned.
  for (const int fd : fds) {
    close(fd);
  }
  if (timed_out) {
    // 60000 ms divided by 1000 gives "60 seconds".
    const std::string message = "the print utility did not end within " +
                                std::to_string(kPrintUtilityTimeoutMs / 1000) + " seconds and was stopped";
    std::fprintf(stderr, "kirvo: %s\n", message.c_str());
    NotifyDesktop("KIRVO: the print did not finish", "The print utility " + message + ".");
  }
  return status;
}
