// The random-key soak: the whole program runs in-process on a stream of keys
// drawn from a seeded generator, weighted towards what users press. After
// every key the driver checks that the program came back for the next key
// within a bound of work, that no drawn text holds "nan" or "inf" or lies
// outside the screen, and that every event of the log is one the log format
// knows. A failure names the seed and the key position and writes the keys of
// the failing run as a key script, so that the run can be replayed with
// `kirvo --keys-file`.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

struct SoakOptions {
  std::uint64_t seed = 1;
  long long keys = 10000;
  int width = 640;
  int height = 480;
  bool mono = false;
  // Wall-clock seconds the program may take between two keys before the run
  // counts as hung.
  double key_seconds = 60.0;
  // Log events and virtual milliseconds of Delay the program may spend
  // between two keys.
  long long max_events_per_key = 200000;
  long long max_delay_ms_per_key = 120000;
  // Where the keys of a failing run are written; empty: soak-failure.keys in
  // the directory the soak started in.
  std::string replay_path;
  // The program to run; empty: RunKirvo. It must return when the user quits.
  std::function<int()> program;
  // Keys the runs of the program start with, one list a run in turn, before
  // the random keys (kirvo_soak gives the screen catalogue's, so that every
  // screen's results are soaked, not only the screens random keys reach);
  // empty: every run starts with random keys.
  std::vector<std::vector<KeyCode>> run_openings;
};

struct SoakReport {
  bool ok = true;
  long long keys_run = 0;
  // Runs of the program: one more each time it ended by itself (Q at the
  // main menu) and was started again.
  long long runs = 0;
  long long texts = 0;
  long long beeps = 0;
  long long commands = 0;
  // Distinct screens drawn, each named by the first texts after a screen
  // clear, with the number of times it was drawn.
  std::map<std::string, long long> screens;
  // On failure: what failed, the key position (1-based over the whole soak;
  // 0 for the drawing before the first key) and the keys of the failing run.
  std::string failure;
  long long failing_key = 0;
  std::string replay_script;
};

// Runs the soak in the current directory (the program may create files
// there).
SoakReport RunSoak(const SoakOptions& options);

// Why a drawn text is not acceptable: it names a non-finite number ("nan",
// "inf", "infinity" as a word, any case). Empty when it is fine.
std::string BadNumberInText(std::string_view text);

// True when the line is an event the log format knows, with its fields.
bool KnownLogEvent(std::string_view line);

// The next key of the weighted random stream; keeps a burst of answer
// characters going in burst_left.
KeyCode NextSoakKey(std::mt19937_64& random, int& burst_left);
