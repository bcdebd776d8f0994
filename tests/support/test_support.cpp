/*
 * Holds the shared test machinery: an in-process scripted device whose events are collected in
 * memory, queries over the collected text events, file and directory helpers, and two ways of
 * running the real program as a child. StartScriptedDevice installs sinks that fill g_log and
 * g_outside, and every text query re-reads g_log, so each sees only what was drawn since the last
 * start. RunKirvoProgram goes through the shell with quoted arguments, while RunBounded forks and
 * execs directly under a deadline. A global test environment moves each test program into its own
 * temporary directory before any test runs.
 */
#include "support/test_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "app/main_menu.h"
#include "os/process.h"
#include "platform/backends/scripted_backend.h"
#include "platform/event_log.h"
#include "platform/key_script.h"
#include "ui/screen_geometry.h"

namespace {

// Filled by the event sink set in StartScriptedDevice; each line is one logged event, such as a
// "text\t" line or "clear".
std::vector<std::string> g_log;
// Descriptions of text boxes that reached past the screen, filled by the text observer.
std::vector<std::string> g_outside;

// Every test program runs in a fresh empty directory of its own, so that
// screens that write files there (the print run's BITMAP.PGL, PP.BAT) leave
// nothing in the build tree and find nothing left by another program.
class OwnWorkingDirectory : public ::testing::Environment {
 public:
  void SetUp() override {
    const std::string dir = MakeTempDir();
    // Without its own directory the program would write into the current one, so it stops at once
    // instead of running tests there.
    if (dir.empty() || chdir(dir.c_str()) != 0) {
      std::abort();
    }
  }
};

// Registered during static initialisation, so the directory change happens before the first test;
// googletest takes ownership of the environment.
const ::testing::Environment* const kOwnWorkingDirectory = ::testing::AddGlobalTestEnvironment(new OwnWorkingDirectory);

}  // namespace

void StartScriptedDevice(const std::string& keys, int width, int height, int max_color) {
  std::vector<KeyCode> codes;
  std::string error;
  if (!ParseKeyScript(keys, codes, error)) {
    // The process stops rather than run a test on a script that did not parse.
    std::abort();
  }
  auto backend = std::make_unique<ScriptedBackend>(std::move(codes));
  // Throwing when the keys run out unwinds a screen routine that waits for a key, which is how
  // RunScreenOnKeys and RunProgramOnKeys end a run.
  backend->SetKeysExhaustedRoutine([]() { throw KeysExhausted{}; });
  SetBackend(std::move(backend));
  // Cleared before the sinks are set, so each start collects its own events only.
  g_log.clear();
  g_outside.clear();
  SetEventSink([](std::string_view line) { g_log.emplace_back(line); });
  SetTextObserver([](const TextBox& box) {
    // The edges are GetMaxX() + 1 and GetMaxY() + 1 because the maxima are the last pixel: on 640
    // x 480 a box at x 630 with w 20 ends at 650, past 640, and is recorded.
    if (box.x < 0 || box.y < 0 || box.x + box.w > GetMaxX() + 1 || box.y + box.h > GetMaxY() + 1) {
      g_outside.push_back(box.text + " at (" + std::to_string(box.x) + ", " + std::to_string(box.y) + ") size " +
                          std::to_string(box.w) + " x " + std::to_string(box.h));
    }
  });
  DeviceSpec device;
  device.width = width;
  device.height = height;
  device.max_color = max_color;
  InitGraph(device);
  // Two colours or fewer (max_color 1 or 0) select mode '1'; any larger count selects '2'.
  DisplayMode = max_color <= 1 ? '1' : '2';
  BodyTextStyle();
}

const std::vector<std::string>& CollectedLog() {
  return g_log;
}

std::vector<std::string> CollectedTexts() {
  std::vector<std::string> texts;
  for (const std::string& line : g_log) {
    // rfind at position 0 only tests the prefix; substr(5) drops the five characters of "text\t".
    if (line.rfind("text\t", 0) == 0) {
      texts.push_back(line.substr(5));
    }
  }
  return texts;
}

std::vector<std::string> TextsOutsideScreen() {
  return g_outside;
}

int CollectedBeeps() {
  int beeps = 0;
  for (const std::string& line : g_log) {
    if (line.rfind("beep\t", 0) == 0) {
      ++beeps;
    }
  }
  return beeps;
}

std::vector<DrawnText> DrawnTexts() {
  std::vector<DrawnText> texts;
  for (const std::string& line : CollectedTexts()) {
    const std::vector<std::string> fields = SplitTabs(line);
    DrawnText drawn;
    // at() throws when a line holds fewer than three fields, so a malformed text event fails the
    // test instead of reading past the fields.
    drawn.x = std::stoi(fields.at(0));
    drawn.y = std::stoi(fields.at(1));
    drawn.color = std::stoi(fields.at(2));
    // getline drops a trailing empty field, so the event of a blank line splits into three fields
    // and gets an empty text.
    drawn.text = fields.size() > 3 ? fields[3] : std::string();
    texts.push_back(drawn);
  }
  return texts;
}

std::vector<std::string> TextStrings() {
  std::vector<std::string> strings;
  for (const DrawnText& drawn : DrawnTexts()) {
    strings.push_back(drawn.text);
  }
  return strings;
}

DrawnText LastText(const std::string& text) {
  DrawnText found;
  for (const DrawnText& drawn : DrawnTexts()) {
    if (drawn.text == text) {
      // Overwritten on each match, so the last one in drawing order wins.
      found = drawn;
    }
  }
  return found;
}

std::vector<std::string> TextsAt(int x, int y) {
  std::vector<std::string> strings;
  for (const DrawnText& drawn : DrawnTexts()) {
    if (drawn.x == x && drawn.y == y) {
      strings.push_back(drawn.text);
    }
  }
  return strings;
}

std::vector<DrawnText> TextsEqualTo(const std::string& text) {
  std::vector<DrawnText> found;
  for (const DrawnText& drawn : DrawnTexts()) {
    if (drawn.text == text) {
      found.push_back(drawn);
    }
  }
  return found;
}

bool Drawn(const std::string& text) {
  return CountText(text) > 0;
}

int CountTextsStartingWith(const std::string& prefix) {
  const std::vector<std::string> strings = TextStrings();
  return static_cast<int>(
      std::count_if(strings.begin(), strings.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
}

bool AnyTextContains(const std::string& part) {
  const std::vector<std::string> strings = TextStrings();
  return std::any_of(strings.begin(), strings.end(),
                     [&](const std::string& s) { return s.find(part) != std::string::npos; });
}

std::vector<std::string> TextsAmong(std::span<const char* const> candidates) {
  std::vector<std::string> found;
  for (const std::string& text : TextStrings()) {
    // Each const char* candidate is compared with the std::string by content.
    if (std::find(candidates.begin(), candidates.end(), text) != candidates.end()) {
      found.push_back(text);
    }
  }
  return found;
}

bool RunProgramOnKeys(const std::string& keys, int width, int height, int max_color) {
  StartScriptedDevice(keys, width, height, max_color);
  // The start device gets the same size and colours, so RunKirvo starts on the device the script
  // was made for.
  SetStartDevice(DeviceSpec{width, height, max_color});
  try {
    RunKirvo();
  } catch (const KeysExhausted&) {
    return false;
  }
  return true;
}

void RunScreenOnKeys(void (*screen)(), const std::string& keys, int max_color) {
  StartScriptedDevice(keys, 640, 480, max_color);
  // A screen routine that returned instead of waiting for another key would fail this expectation.
  EXPECT_THROW(screen(), KeysExhausted);
  EXPECT_TRUE(TextsOutsideScreen().empty());
}

int CountText(const std::string& text) {
  const std::vector<std::string> strings = TextStrings();
  return static_cast<int>(std::count(strings.begin(), strings.end(), text));
}

int CountClears() {
  return static_cast<int>(std::count(g_log.begin(), g_log.end(), std::string("clear")));
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    lines.push_back(line);
  }
  return lines;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::vector<std::string> DirectoryEntries(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code error;
  // The error_code form turns a missing or unreadable directory into an empty list rather than an
  // exception; the iterator itself leaves out "." and "..".
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    names.push_back(entry.path().filename().string());
  }
  // Sorted because directory order is unspecified.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  // An empty line gives no fields at all.
  while (std::getline(in, field, '\t')) {
    fields.push_back(field);
  }
  return fields;
}

std::string MakeTempDir() {
  std::string pattern =
      (std::getenv("TMPDIR") != nullptr ? std::string(std::getenv("TMPDIR")) : "/tmp") + "/kirvo-test-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // mkdtemp replaces the XXXXXX in the writable, null-terminated buffer and creates the directory;
  // on failure the empty string is returned.
  const char* dir = mkdtemp(buffer.data());
  return dir != nullptr ? std::string(dir) : std::string();
}

std::vector<std::string> FilesStartingWith(const std::string& dir, const std::string& prefix) {
  std::vector<std::string> names = DirectoryEntries(dir);
  std::erase_if(names, [&](const std::string& name) { return name.rfind(prefix, 0) != 0; });
  return names;
}

KirvoRun RunKirvoProgram(const std::vector<std::string>& args) {
  KirvoRun run;
  const std::string dir = MakeTempDir();
  const std::string log_path = dir + "/events.log";
  const std::string err_path = dir + "/stderr.txt";
  const std::string out_path = dir + "/stdout.txt";
  bool has_log = false;
  std::string command = ShellQuote(KIRVO_EXE);
  for (const std::string& arg : args) {
    // A caller's own --log is left in force, and then no log is read back.
    if (arg == "--log") {
      has_log = true;
    }
    command += " " + ShellQuote(arg);
  }
  if (!has_log) {
    command += " --log " + ShellQuote(log_path);
  }
  // Standard output and error go to files in the run's temporary directory, read back after the
  // program ends.
  command += " >" + ShellQuote(out_path) + " 2>" + ShellQuote(err_path);
  const int status = std::system(command.c_str());
  // A run ended by a signal gives -1.
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (!has_log) {
    run.log_lines = ReadLines(log_path);
  }
  std::ifstream err(err_path);
  std::ostringstream text;
  text << err.rdbuf();
  run.stderr_text = text.str();
  std::ifstream out(out_path);
  std::ostringstream out_text;
  out_text << out.rdbuf();
  run.stdout_text = out_text.str();
  return run;
}

extern char** environ;

bool SpoolerInDefaultFolders() {
  // confstr with a null buffer returns the size needed, null included; c_str() then ends the
  // stream at that null.
  std::string dirs(confstr(_CS_PATH, nullptr, 0), '\0');
  confstr(_CS_PATH, dirs.data(), dirs.size());
  std::istringstream in(dirs.c_str());
  std::string dir;
  while (std::getline(in, dir, ':')) {
    // A folder counts only when lp there is executable.
    if (!dir.empty() && access((dir + "/lp").c_str(), X_OK) == 0) {
      return true;
    }
  }
  return false;
}

std::vector<std::string> EnvironmentWithout(const std::vector<std::string>& names) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string line = *entry;
    // The name is the text before the first '='; an entry without one is matched whole.
    const std::string name = line.substr(0, line.find('='));
    if (std::find(names.begin(), names.end(), name) == names.end()) {
      env.push_back(line);
    }
  }
  return env;
}

BoundedRun RunBounded(const std::vector<std::string>& argv, int timeout_ms, const std::vector<std::string>* env,
                      const std::string& stdin_path) {
  BoundedRun run;
  const std::string dir = MakeTempDir();
  const std::string out_path = dir + "/out.txt";
  const std::string err_path = dir + "/err.txt";
  // The argument and environment arrays point into argv and *env, which outlive the exec, and are
  // built before fork so the child only opens, duplicates descriptors and execs.
  std::vector<char*> args;
  for (const std::string& arg : argv) {
    args.push_back(const_cast<char*>(arg.c_str()));
  }
  args.push_back(nullptr);
  std::vector<char*> envp;
  if (env != nullptr) {
    for (const std::string& line : *env) {
      envp.push_back(const_cast<char*>(line.c_str()));
    }
    envp.push_back(nullptr);
  }
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    // The child leads its own process group, so that a run past its deadline
    // is killed with everything it started.
    setpgid(0, 0);
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the flag is cleared once the
    // descriptor is standard input, so reads block as usual.
    const int in = open(stdin_path.c_str(), O_RDONLY | O_NONBLOCK);
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) {
      // 125 tells a failed redirection apart from 126, a failed exec.
      _exit(125);
    }
    fcntl(0, F_SETFL, fcntl(0, F_GETFL) & ~O_NONBLOCK);
    execve(args[0], args.data(), env != nullptr ? envp.data() : environ);
    _exit(126);
  }
  if (pid < 0) {
    return run;
  }
  // The parent sets the group too, so kill(-pid) reaches it whichever process runs first.
  setpgid(pid, pid);
  int status = 0;
  rusage usage{};
  for (;;) {
    // WNOHANG polls every 2 ms instead of blocking, so the deadline is checked between polls.
    const pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) {
      break;
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    if (done < 0 || waited > std::chrono::milliseconds(timeout_ms)) {
      // A wait4 error also ends the wait, but only a passed deadline counts as timed out.
      run.timed_out = done >= 0;
      kill(-pid, SIGKILL);
      // The group is killed first, then the child itself; the blocking wait4 reaps it and fills
      // usage.
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  run.elapsed_ms = static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
  run.max_rss_kb = usage.ru_maxrss;
  if (WIFEXITED(status)) {
    run.exit_code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    run.signal = WTERMSIG(status);
  }
  std::ifstream out(out_path, std::ios::binary);
  std::ostringstream out_text;
  out_text << out.rdbuf();
  run.out = out_text.str();
  std::ifstream err(err_path, std::ios::binary);
  std::ostringstream err_text;
  err_text << err.rdbuf();
  run.err = err_text.str();
  return run;
}

void FreshDirectoryTest::SetUp() {
  char buffer[4096] = {};
  // A fatal failure here stops the test before its body runs.
  ASSERT_NE(getcwd(buffer, sizeof(buffer)), nullptr);
  old_dir_ = buffer;
  dir_ = MakeTempDir();
  ASSERT_EQ(chdir(dir_.c_str()), 0);
}

void FreshDirectoryTest::TearDown() {
  // The temporary directory is left in place; only the working directory is restored.
  ASSERT_EQ(chdir(old_dir_.c_str()), 0);
}
