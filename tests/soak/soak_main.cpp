// kirvo_soak: runs the random-key soak (see soak.h) and prints its figures.
// Each run of the program starts with the keys of the next screen of the
// screen catalogue, then goes on with random keys.
// Exit code 0 when every check held, 1 on a failure (seed, key position and
// replay command on stderr), 2 on a command-line error, 3 when the program
// hung or ended the process.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/key_script.h"
#include "soak/soak.h"
#include "support/screen_catalogue.h"

int main(int argc, char** argv) {
  CLI::App app{"kirvo_soak - random keys over the whole program, checked after every key"};
  SoakOptions options;
  std::string size_text = "640x480";
  std::string dir;
  bool list_screens = false;
  bool random_starts = false;
  app.add_option("--seed", options.seed, "seed of the key stream")->capture_default_str();
  app.add_option("--keys", options.keys, "number of keys to type")->capture_default_str();
  app.add_option("--size", size_text, "device size WxH")->capture_default_str();
  app.add_flag("--mono", options.mono, "a 2-colour device");
  app.add_option("--key-seconds", options.key_seconds, "seconds the program may take after one key")
      ->capture_default_str();
  app.add_option("--replay", options.replay_path, "where the keys of a failing run are written")->capture_default_str();
  app.add_option("--dir", dir, "working directory of the program (default: a fresh temporary one)");
  app.add_flag("--screens", list_screens, "list the screens reached");
  app.add_flag("--random-starts", random_starts,
               "start every run with random keys, not with the keys of the next screen of the catalogue");
  CLI11_PARSE(app, argc, argv);

  // The size must be two numbers joined by an x: "800x600" gives 800 and 600, while "800" alone
  // makes sscanf return 1 and is refused. A width or height outside 64 to 4096 is refused too,
  // with exit code 2.
  if (std::sscanf(size_text.c_str(), "%dx%d", &options.width, &options.height) != 2 || options.width < 64 ||
      options.height < 64 || options.width > 4096 || options.height > 4096) {
    std::fprintf(stderr, "kirvo_soak: --size must be WxH, each between 64 and 4096\n");
    return 2;
  }
  // Unless --random-starts is given, each catalogue screen's keys from the main menu are parsed
  // into one opening, in catalogue order. A screen whose keys do not parse stops the program with
  // exit code 2 before any soak runs.
  if (!random_starts) {
    for (const CatalogueScreen& screen : ScreenCatalogue()) {
      std::vector<KeyCode> keys;
      std::string why;
      if (!ParseKeyScript(KeysFromMainMenu(screen), keys, why)) {
        std::fprintf(stderr, "kirvo_soak: the keys of %s do not parse: %s\n", std::string(screen.name).c_str(),
                     why.c_str());
        return 2;
      }
      options.run_openings.push_back(std::move(keys));
    }
  }
  // The default replay path is built before the directory change below, so soak-failure.keys lands
  // in the directory the program was started from, not in the working directory.
  if (options.replay_path.empty()) {
    options.replay_path = (std::filesystem::current_path() / "soak-failure.keys").string();
  }
  if (dir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kirvo-soak-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX of the buffer in place, so pattern names the created directory
    // once it succeeds.
    if (mkdtemp(pattern.data()) == nullptr) {
      std::fprintf(stderr, "kirvo_soak: cannot create a working directory\n");
      return 2;
    }
    dir = pattern;
  }
  std::error_code error;
  // The error_code form of current_path reports failure through error instead of throwing.
  std::filesystem::current_path(dir, error);
  if (error) {
    std::fprintf(stderr, "kirvo_soak: cannot enter %s\n", dir.c_str());
    return 2;
  }

  // Only RunSoak is timed; parsing and the directory setup are left out of the seconds printed.
  const auto start = std::chrono::steady_clock::now();
  const SoakReport report = RunSoak(options);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  if (list_screens) {
    // Each entry of report.screens pairs a screen name with the number of times it was reached.
    for (const auto& [name, count] : report.screens) {
      std::printf("soak: screen %7lld x  %s\n", count, name.c_str());
    }
  }
  std::printf(
      "soak: %s seed %llu, %dx%d%s: %lld keys, %lld program runs, %zu screens reached, %lld texts, %lld beeps, "
      "%lld commands, %.1f s\n",
      report.ok ? "passed" : "FAILED", static_cast<unsigned long long>(options.seed), options.width, options.height,
      options.mono ? " mono" : "", report.keys_run, report.runs, report.screens.size(), report.texts, report.beeps,
      report.commands, seconds);
  std::fflush(stdout);
  // A failed check gives 1 and a passed soak gives 0; a hang or an ended process gives 3, which
  // does not return through this line.
  return report.ok ? 0 : 1;
}
