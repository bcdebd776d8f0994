// Helpers shared by the tests: an in-process scripted device whose key
// script ends by throwing KeysExhausted (so a screen routine can be run until
// its keys are used up), the collected event log, and a runner of the real
// program in scripted mode.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "platform/graph.h"

struct KeysExhausted {};

// Starts a scripted device of the given size and colour count with the key
// script (see key_script.h), DisplayMode from the colour count, the body text
// style, and an event log collected in memory. The script must parse.
void StartScriptedDevice(const std::string& keys, int width = 640, int height = 480, int max_color = 15);

// The event log lines collected since StartScriptedDevice.
const std::vector<std::string>& CollectedLog();
// The "text" events only, as "X Y C TEXT" (tabs kept).
std::vector<std::string> CollectedTexts();
// The number of "beep" events.
int CollectedBeeps();

// One text drawn since StartScriptedDevice, as its "text" event logged it:
// where (top-left, pixels), in which colour, and the text (code-page
// characters turned into UTF-8).
struct DrawnText {
  int x = 0;
  int y = 0;
  int color = 0;
  std::string text;
};

// Every text drawn, in drawing order, the empty ones of blank lines
// included: exactly the "text" events of the log.
std::vector<DrawnText> DrawnTexts();
// The strings of DrawnTexts, in order.
std::vector<std::string> TextStrings();
// The last drawn text equal to text; a DrawnText with an empty text when
// there is none.
DrawnText LastText(const std::string& text);
// The texts drawn with their top-left corner at (x, y), in drawing order.
std::vector<std::string> TextsAt(int x, int y);
// Every text drawn equal to text, in drawing order.
std::vector<DrawnText> TextsEqualTo(const std::string& text);
// Whether text was drawn.
bool Drawn(const std::string& text);
// How many texts drawn begin with prefix.
int CountTextsStartingWith(const std::string& prefix);
// Whether any text drawn holds part.
bool AnyTextContains(const std::string& part);
// The texts drawn that are among the candidates (a screen's questions), in
// drawing order.
std::vector<std::string> TextsAmong(std::span<const char* const> candidates);
// How many times text was drawn.
int CountText(const std::string& text);
// The number of "clear" events (screens drawn from scratch).
int CountClears();

// Runs the whole program in this process (RunKirvo, from the main menu) on a
// scripted device of the given size and colour count with the keys; true
// when it ended by itself, false when the keys ran out while it waited.
bool RunProgramOnKeys(const std::string& keys, int width = 640, int height = 480, int max_color = 15);

// Starts a scripted device of 640 x 480 with max_color and the keys, and
// runs the screen routine until the keys run out while it waits for one
// (expected); expects every text drawn to fit on the screen.
void RunScreenOnKeys(void (*screen)(), const std::string& keys, int max_color = 15);

// Runs build/kirvo with the arguments (each shell-quoted here) and returns
// its exit code; the event log of the run is read into log_lines when a log
// path is not among the arguments.
struct KirvoRun {
  int exit_code = -1;
  std::vector<std::string> log_lines;
  std::string stderr_text;
  std::string stdout_text;
};
KirvoRun RunKirvoProgram(const std::vector<std::string>& args);

// A program run as a child of the test with a deadline: how it ended, how
// long it took, the most memory it held (resident, its largest descendant
// included) and what it wrote on its standard output and error.
struct BoundedRun {
  // The exit code, or -1 when it did not end by itself.
  int exit_code = -1;
  // The signal that ended it, or 0.
  int signal = 0;
  // It was still running at the deadline and was killed.
  bool timed_out = false;
  long elapsed_ms = 0;
  long max_rss_kb = 0;
  std::string out;
  std::string err;
};

// Runs argv (argv[0] the program's path; no shell) in the current directory
// with standard input from stdin_path (default /dev/null). env holds the
// whole environment as NAME=value lines; without it the test's own is
// passed. A run still going after timeout_ms is killed, with everything it
// started.
BoundedRun RunBounded(const std::vector<std::string>& argv, int timeout_ms,
                      const std::vector<std::string>* env = nullptr, const std::string& stdin_path = "/dev/null");

// Whether the system's default program folders, searched when PATH is unset,
// hold a print spooler (lp): a print with PATH unset would then reach a
// printer.
bool SpoolerInDefaultFolders();

// The test's environment as NAME=value lines, without the names given.
std::vector<std::string> EnvironmentWithout(const std::vector<std::string>& names);

// The texts drawn since StartScriptedDevice whose box reaches past an edge of
// the screen, each as "TEXT at (x, y) size w x h"; empty when all fit.
std::vector<std::string> TextsOutsideScreen();

// The lines of a text file, without their line ends; none when it cannot be
// read.
std::vector<std::string> ReadLines(const std::string& path);
// The bytes of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// Writes the bytes to a file, replacing what it held.
void WriteFile(const std::string& path, const std::string& bytes);
// The names in a directory ("." and ".." left out), sorted; none when it
// cannot be read.
std::vector<std::string> DirectoryEntries(const std::string& dir);

// Splits a log line at tabs.
std::vector<std::string> SplitTabs(const std::string& line);

// A fresh empty directory under the system's temporary directory.
std::string MakeTempDir();

// The names in the directory that begin with prefix, sorted.
std::vector<std::string> FilesStartingWith(const std::string& dir, const std::string& prefix);

// A test that runs in a fresh empty current directory (dir_, made by
// MakeTempDir), and returns to the directory it started in at the end.
// Fixtures that need more set-up call this SetUp first.
class FreshDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string old_dir_;
  std::string dir_;
};
