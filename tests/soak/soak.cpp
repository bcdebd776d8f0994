/*
 * Runs the program in-process on a generated key stream by installing SoakBackend, whose WaitKey
 * hands out a run's opening keys and then NextSoakKey's, and whose Delay only adds up virtual
 * time. The log sink and text observer that RunSoak installs (OnLogEvent, OnText) count results,
 * name screens and call Fail on any broken check. All of them share one SoakState through g_state,
 * which is set only while RunSoak runs. Fail and the key limit throw SoakStop out of the program,
 * and RunSoak catches it before starting the next run. A watchdog thread ends the process on a
 * hang, since a stuck program never returns to throw from.
 */
#include "soak/soak.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "app/main_menu.h"
#include "os/process.h"
#include "platform/event_log.h"
#include "platform/graph.h"
#include "platform/key_script.h"

namespace {

// Thrown out of the program to stop it: at the end of the soak, or at the
// first failed check.
struct SoakStop {};

using Clock = std::chrono::steady_clock;

// Everything the checks, the backend and the watchdog share during a soak.
struct SoakState {
  // Both point into RunSoak's caller and frame and are valid only while RunSoak runs.
  const SoakOptions* options = nullptr;
  SoakReport* report = nullptr;
  // Seeded once per soak and not per run, so the random keys go on across restarts of the program.
  std::mt19937_64 random;
  // Characters still to come in the present answer burst, 0 when none; it is not reset between
  // runs.
  int burst_left = 0;
  // The opening keys of the present run and how many were typed.
  const std::vector<KeyCode>* opening = nullptr;
  // Index of the next opening key to type.
  std::size_t opening_typed = 0;
  // Keys of the present run of the program; guarded by mutex, since the
  // watchdog reads them when the program hangs.
  std::mutex mutex;
  std::vector<KeyCode> run_keys;
  // Counted over the whole soak, not per run; atomic because the watchdog reads it.
  std::atomic<long long> keys_run{0};
  // Steady-clock time of the last key handed out, which is what the watchdog measures from.
  std::atomic<long long> last_key_ns{0};
  std::atomic<bool> waiting{false};
  // Per-key budgets, reset at every key and at the start of every run.
  long long events_since_key = 0;
  long long delay_since_key_ms = 0;
  // Set by a clear event and dropped once the new screen has its two-text name.
  bool after_clear = false;
  std::string screen_name;
  int screen_texts = 0;
};

// The installed callbacks reach the soak's state only through this pointer, so it must be set
// before they can fire and nulled only after they are removed.
SoakState* g_state = nullptr;

// Steady clock, so wall-clock changes cannot trip the watchdog.
long long NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

std::string ReplayPath(const SoakOptions& options) {
  return options.replay_path.empty() ? std::string("soak-failure.keys") : options.replay_path;
}

// Prints the failure with everything needed to replay it and writes the
// keys of the failing run.
void PrintFailure(const SoakOptions& options, const std::string& failure, long long key, const std::string& script) {
  std::fprintf(stderr, "soak: FAILED with seed %llu at key %lld (%dx%d%s): %s\n",
               static_cast<unsigned long long>(options.seed), key, options.width, options.height,
               options.mono ? " mono" : "", failure.c_str());
  const std::string path = ReplayPath(options);
  std::ofstream out(path, std::ios::binary);
  out << script << "\n";
  std::fprintf(stderr, "soak: the keys of the failing run are in %s; replay with\n", path.c_str());
  std::fprintf(stderr, "soak:   kirvo --size %dx%d%s --keys-file %s --log - --png failure.png\n", options.width,
               options.height, options.mono ? " --mono" : "", path.c_str());
  // Scripts longer than 400 characters are offered only through the file, not inline on a command
  // line.
  if (script.size() <= 400) {
    std::fprintf(stderr, "soak:   kirvo --size %dx%d%s --keys %s --log -\n", options.width, options.height,
                 options.mono ? " --mono" : "", ShellQuote(script).c_str());
  }
  std::fprintf(stderr, "soak: or run the soak again with --seed %llu --keys %lld\n",
               static_cast<unsigned long long>(options.seed), key);
  std::fflush(stderr);
}

// Records the first failure and stops the program.
[[noreturn]] void Fail(const std::string& failure) {
  // Only the first failure is recorded; replay_script holds just the present run's keys, because
  // run_keys is cleared at each run.
  SoakState& s = *g_state;
  SoakReport& r = *s.report;
  if (r.ok) {
    r.ok = false;
    r.failure = failure;
    r.failing_key = s.keys_run.load();
    std::lock_guard<std::mutex> lock(s.mutex);
    r.replay_script = KeyScriptOf(s.run_keys);
  }
  throw SoakStop{};
}

// The keys come from the generator; Delay only counts virtual time, and
// commands are recorded, never run.
class SoakBackend : public Backend {
 public:
  bool Open(const DeviceSpec& /*device*/, std::string& /*why*/) override { return true; }
  void Present() override {}
  KeyCode WaitKey() override {
    SoakState& s = *g_state;
    // Reaching the key limit ends the run without a failure; RunSoak's loop then stops because
    // keys_run is no longer below options.keys.
    if (s.keys_run.load() >= s.options->keys) {
      throw SoakStop{};
    }
    // A run types all its opening keys before any random one.
    const bool opening = s.opening != nullptr && s.opening_typed < s.opening->size();
    const KeyCode key = opening ? (*s.opening)[s.opening_typed++] : NextSoakKey(s.random, s.burst_left);
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      // Locked because the watchdog may copy run_keys at the same time.
      s.run_keys.push_back(key);
    }
    s.events_since_key = 0;
    s.delay_since_key_ms = 0;
    s.last_key_ns.store(NowNs());
    s.keys_run.fetch_add(1);
    return key;
  }
  void Delay(int ms) override {
    SoakState& s = *g_state;
    // For example, with a limit of 120000 ms a program that waits 100 ms per loop fails at its
    // 1201st delay after one key (120100 > 120000).
    s.delay_since_key_ms += ms;
    if (s.delay_since_key_ms > s.options->max_delay_ms_per_key) {
      Fail("the program waited more than " + std::to_string(s.options->max_delay_ms_per_key) +
           " ms after one key (a loop of delays)");
    }
  }
  void ToneOn(int /*hz*/) override {}
  void ToneOff() override {}
  void Close() override {}
};

void OnLogEvent(std::string_view line) {
  SoakState& s = *g_state;
  SoakReport& r = *s.report;
  if (!KnownLogEvent(line)) {
    Fail("unknown log event \"" + Cp437ToUtf8(line) + "\"");
  }
  // With the default 200000, the 200001st event since the last key fails.
  if (++s.events_since_key > s.options->max_events_per_key) {
    Fail("more than " + std::to_string(s.options->max_events_per_key) +
         " log events after one key without waiting for the next (an endless loop)");
  }
  // A clear starts naming a new screen, so the next non-blank texts are taken as its name.
  if (line == "clear") {
    s.after_clear = true;
    s.screen_name.clear();
    s.screen_texts = 0;
  } else if (line.rfind("text\t", 0) == 0) {
    ++r.texts;
  } else if (line.rfind("beep\t", 0) == 0) {
    ++r.beeps;
  } else if (line.rfind("run\t", 0) == 0) {
    ++r.commands;
  }
}

// A screen is named by its first two non-blank texts after a clear.
void NoteScreenText(const std::string& text) {
  SoakState& s = *g_state;
  // Blank texts are skipped, and once a screen is named further texts are ignored until the next
  // clear.
  if (!s.after_clear || text.find_first_not_of(' ') == std::string::npos) {
    return;
  }
  // For example, texts "MAIN MENU" then "Choose" name the screen "MAIN MENU | Choose".
  s.screen_name += (s.screen_texts == 0 ? "" : " | ") + Cp437ToUtf8(text);
  if (++s.screen_texts == 2) {
    ++s.report->screens[s.screen_name];
    s.after_clear = false;
  }
}

void OnText(const TextBox& box) {
  const std::string bad = BadNumberInText(box.text);
  if (!bad.empty()) {
    Fail("text \"" + Cp437ToUtf8(box.text) + "\" shows " + bad);
  }
  // GetMaxX is the last pixel column, so the width is GetMaxX()+1; a box ending exactly at the
  // right edge (x+w == GetMaxX()+1) passes.
  if (box.x < 0 || box.y < 0 || box.x + box.w > GetMaxX() + 1 || box.y + box.h > GetMaxY() + 1) {
    Fail("text \"" + Cp437ToUtf8(box.text) + "\" at (" + std::to_string(box.x) + ", " + std::to_string(box.y) +
         ") size " + std::to_string(box.w) + " x " + std::to_string(box.h) + " lies outside the " +
         std::to_string(GetMaxX() + 1) + " x " + std::to_string(GetMaxY() + 1) + " screen");
  }
  NoteScreenText(box.text);
}

// Ends the process when the program has not come back for a key within the
// time allowed: a hang cannot be thrown out of.
void Watchdog(SoakState& s, std::atomic<bool>& done, std::mutex& mutex, std::condition_variable& wake) {
  // For example, key_seconds 60 gives 6e10 ns.
  const auto limit_ns = static_cast<long long>(s.options->key_seconds * 1e9);
  std::unique_lock<std::mutex> lock(mutex);
  while (!done.load()) {
    // Waking at least every 200 ms bounds how late past the limit a hang is noticed.
    wake.wait_for(lock, std::chrono::milliseconds(200));
    if (done.load()) {
      break;
    }
    if (NowNs() - s.last_key_ns.load() > limit_ns) {
      std::string script;
      {
        std::lock_guard<std::mutex> keys_lock(s.mutex);
        script = KeyScriptOf(s.run_keys);
      }
      PrintFailure(*s.options,
                   "no key was awaited within " + std::to_string(s.options->key_seconds) +
                       " s of the last one (the program hangs)",
                   s.keys_run.load(), script);
      // Ends the process at once, without unwinding or destructors, since the stuck program thread
      // cannot be stopped any other way.
      std::_Exit(3);
    }
  }
}

// Only letters form words, so digits split them: "1nan" holds the word "nan", while "infinite" is
// one word and passes.
bool IsWordChar(char ch) {
  return std::isalpha(static_cast<unsigned char>(ch)) != 0;
}

bool AllDigits(std::string_view text) {
  if (text.empty()) {
    return false;
  }
  for (const char ch : text) {
    if (ch < '0' || ch > '9') {
      return false;
    }
  }
  return true;
}

bool ValidColor(std::string_view field) {
  // At most two digits and no more than 15, so "015" and "16" are both rejected.
  return AllDigits(field) && field.size() <= 2 && std::atoi(std::string(field).c_str()) <= 15;
}

// An optional minus followed by 1 to 9 digits; a lone "-" fails because AllDigits rejects an empty
// field.
bool ValidCoordinate(std::string_view field) {
  if (!field.empty() && field.front() == '-') {
    field.remove_prefix(1);
  }
  return AllDigits(field) && field.size() <= 9;
}

// An empty line gives one empty field and a trailing tab gives an empty last field, so the result
// always has at least one element.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

}  // namespace

// Returns the word in its original case, quoted, while matching ignores case.
std::string BadNumberInText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsWordChar(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && IsWordChar(text[end])) {
      ++end;
    }
    std::string word(text.substr(i, end - i));
    for (char& ch : word) {
      ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    if (word == "nan" || word == "inf" || word == "infinity") {
      return "\"" + std::string(text.substr(i, end - i)) + "\"";
    }
    i = end;
  }
  return "";
}

// A text event has kind, x, y, colour and the text, which is not checked; beep needs two numeric
// fields, run a non-empty command, exit one numeric code.
bool KnownLogEvent(std::string_view line) {
  const std::vector<std::string_view> f = SplitFields(line);
  const std::string_view kind = f[0];
  if (kind == "clear" || kind == "end-of-keys") {
    return f.size() == 1;
  }
  if (kind == "text") {
    return f.size() == 5 && ValidCoordinate(f[1]) && ValidCoordinate(f[2]) && ValidColor(f[3]);
  }
  if (kind == "beep") {
    return f.size() == 3 && AllDigits(f[1]) && AllDigits(f[2]);
  }
  if (kind == "run") {
    return f.size() == 2 && !f[1].empty();
  }
  if (kind == "exit") {
    return f.size() == 2 && AllDigits(f[1]);
  }
  return false;
}

// Out of 1000 rolls: burst 5, digit 295, point 50, Enter 150, space 60, q 40, p 20, backspace 40,
// menu letter 140, other letter 80, punctuation 50, Esc or Tab 15, extended key 55.
KeyCode NextSoakKey(std::mt19937_64& random, int& burst_left) {
  // A burst types a long answer: 60 to 120 digits with a point or two,
  // enough to fill the number field and to overflow products.
  static constexpr char kAnswerChars[] = "0123456789";
  const auto pick = [&random](std::uint64_t n) { return random() % n; };
  // With burst_left 60 a burst is the nonzero first digit plus 59 characters and a closing Enter.
  if (burst_left > 0) {
    --burst_left;
    if (burst_left == 0) {
      return 13;
    }
    return pick(40) == 0 ? '.' : kAnswerChars[pick(10)];
  }
  static constexpr char kMenuLetters[] = "ABCDEFGHRSTPQ";
  static constexpr char kOtherLetters[] = "IJKLMNOUVWXYZ";
  static constexpr char kPunctuation[] = "!\"#$%&'()*+,-/:;<=>?@[\\]^_`{|}~";
  static constexpr int kExtended[] = {scan::F1,   scan::F1 + 1, scan::F1 + 4, scan::F1 + 9, scan::F11,  scan::F12,
                                      scan::Up,   scan::Down,   scan::Left,   scan::Right,  scan::Home, scan::End,
                                      scan::PgUp, scan::PgDn,   scan::Insert, scan::Delete};
  const std::uint64_t roll = pick(1000);
  if (roll < 5) {
    // The first digit is never 0.
    burst_left = 60 + static_cast<int>(pick(61));
    return kAnswerChars[1 + pick(9)];
  }
  if (roll < 300) {
    return kAnswerChars[pick(10)];
  }
  if (roll < 350) {
    return '.';
  }
  if (roll < 500) {
    return 13;
  }
  if (roll < 560) {
    return ' ';
  }
  if (roll < 600) {
    return pick(2) == 0 ? 'Q' : 'q';
  }
  if (roll < 620) {
    return pick(2) == 0 ? 'P' : 'p';
  }
  if (roll < 660) {
    return 8;
  }
  if (roll < 800) {
    // sizeof minus one leaves out the array's terminating NUL.
    const char letter = kMenuLetters[pick(sizeof(kMenuLetters) - 1)];
    return pick(3) == 0 ? static_cast<char>(std::tolower(letter)) : letter;
  }
  if (roll < 880) {
    const char letter = kOtherLetters[pick(sizeof(kOtherLetters) - 1)];
    return pick(2) == 0 ? static_cast<char>(std::tolower(letter)) : letter;
  }
  if (roll < 930) {
    return kPunctuation[pick(sizeof(kPunctuation) - 1)];
  }
  if (roll < 945) {
    return pick(2) == 0 ? 27 : 9;
  }
  return ExtendedKey + kExtended[pick(sizeof(kExtended) / sizeof(kExtended[0]))];
}

SoakReport RunSoak(const SoakOptions& options) {
  SoakReport report;
  SoakState state;
  state.options = &options;
  state.report = &report;
  state.random.seed(options.seed);
  // Starting the clock here makes the watchdog also time the drawing before the first key.
  state.last_key_ns.store(NowNs());
  g_state = &state;

  SetBackend(std::make_unique<SoakBackend>());
  SetEventSink(OnLogEvent);
  SetTextObserver(OnText);
  // Reached when the program tries to end the whole process itself; that counts as a failure and
  // exits with 3, like a hang.
  SetEndOfRunRoutine([&options]() {
    SoakState& s = *g_state;
    std::string script;
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      script = KeyScriptOf(s.run_keys);
    }
    PrintFailure(options, "the program ended the process by itself", s.keys_run.load(), script);
    std::_Exit(3);
  });
  DeviceSpec device;
  device.width = options.width;
  device.height = options.height;
  // Mono allows colours 0 and 1 only; otherwise 0 to 15, matching ValidColor's range.
  device.max_color = options.mono ? 1 : 15;
  SetStartDevice(device);

  std::atomic<bool> done{false};
  std::mutex watchdog_mutex;
  std::condition_variable wake;
  std::thread watchdog(Watchdog, std::ref(state), std::ref(done), std::ref(watchdog_mutex), std::ref(wake));

  const std::function<int()> program = options.program ? options.program : RunKirvo;
  while (report.ok && state.keys_run.load() < options.keys) {
    {
      std::lock_guard<std::mutex> lock(state.mutex);
      state.run_keys.clear();
    }
    state.events_since_key = 0;
    state.delay_since_key_ms = 0;
    state.after_clear = false;
    // Openings rotate: run n uses openings[n % size], and since runs is read before its increment
    // the first run uses index 0.
    state.opening = options.run_openings.empty()
                        ? nullptr
                        : &options.run_openings[static_cast<std::size_t>(report.runs) % options.run_openings.size()];
    state.opening_typed = 0;
    ++report.runs;
    const long long keys_before = state.keys_run.load();
    try {
      const int code = program();
      // A run that never asks for a key would be restarted forever without progress.
      if (state.keys_run.load() == keys_before) {
        Fail("the program ended without waiting for a key");
      }
      if (code != 0) {
        Fail("the program ended with exit code " + std::to_string(code));
      }
    } catch (const SoakStop&) {
    }
  }
  report.keys_run = state.keys_run.load();

  {
    // Set under the watchdog's mutex so the watchdog cannot miss it between its check and its
    // wait.
    std::lock_guard<std::mutex> lock(watchdog_mutex);
    done.store(true);
  }
  wake.notify_all();
  watchdog.join();

  // Removed before g_state is nulled, since the callbacks dereference it.
  SetTextObserver(nullptr);
  SetEventSink(nullptr);
  SetEndOfRunRoutine(nullptr);
  SetBackend(nullptr);
  g_state = nullptr;
  if (!report.ok) {
    // Printed only after the watchdog has stopped, so its output and a hang report cannot both
    // appear.
    PrintFailure(options, report.failure, report.failing_key, report.replay_script);
  }
  return report;
}
