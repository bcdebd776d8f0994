// Process-level measurements for scripts/bench.
//
//   kirvo_measure startup RUNS KIRVO FLOOR
//     Runs KIRVO (with KIRVO_FIRST_FRAME_EXIT set) and FLOOR alternately,
//     RUNS times each, the order swapped on every round. A run's start-up
//     time is from just before the process is spawned to the first-frame
//     time it reports on standard output. Prints the median of each, their
//     ratio, the median processor time of each whole run (user and system,
//     start to exit) and the median peak resident set size of each.
//   kirvo_measure rss PROGRAM ARGS...
//     Runs the program to its end and prints its peak resident set size.
//
// Output lines are "name<TAB>value"; a failed run ends with exit code 1.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct RunResult {
  bool ok = false;
  double startup_ms = 0.0;
  double cpu_ms = 0.0;
  long max_rss_kb = 0;
};

// What a finished child used.
struct ChildUsage {
  long max_rss_kb = 0;
  double cpu_ms = 0.0;
};

long long SteadyNowNs() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

// Spawns the program (args[0], by path) with the extra environment entries
// before its own, collects its standard output, waits for it and reports its
// peak RSS and processor time (user and system) and the steady-clock time
// just before the spawn. True when it ran and ended with exit code 0.
bool SpawnAndWait(const std::vector<std::string>& args, const std::vector<std::string>& extra_env, std::string& output,
                  ChildUsage& used, long long& spawn_ns) {
  std::vector<char*> argv;
  for (const std::string& arg : args) {
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  argv.push_back(nullptr);
  std::vector<std::string> env_strings(extra_env);
  for (char** e = environ; *e != nullptr; ++e) {
    env_strings.emplace_back(*e);
  }
  std::vector<char*> envp;
  for (std::string& entry : env_strings) {
    envp.push_back(entry.data());
  }
  envp.push_back(nullptr);

  int pipe_fds[2] = {-1, -1};
  if (pipe(pipe_fds) != 0) {
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  spawn_ns = SteadyNowNs();
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_fds[1]);
  if (spawned != 0) {
    close(pipe_fds[0]);
    std::fprintf(stderr, "kirvo_measure: cannot run %s: %s\n", argv[0], std::strerror(spawned));
    return false;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(pipe_fds[0], buffer, sizeof buffer);
    if (n <= 0) {
      break;
    }
    output.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipe_fds[0]);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) {
    return false;
  }
  used.max_rss_kb = usage.ru_maxrss;
  used.cpu_ms = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "kirvo_measure: %s did not end with exit code 0\n", argv[0]);
    return false;
  }
  return true;
}

RunResult RunToFirstFrame(const std::string& program) {
  RunResult result;
  std::string output;
  long long spawn_ns = 0;
  ChildUsage used;
  if (!SpawnAndWait({program}, {"KIRVO_FIRST_FRAME_EXIT=1"}, output, used, spawn_ns)) {
    return result;
  }
  result.max_rss_kb = used.max_rss_kb;
  result.cpu_ms = used.cpu_ms;
  const std::size_t at = output.find("first-frame-ns ");
  if (at == std::string::npos) {
    std::fprintf(stderr, "kirvo_measure: %s reported no first frame\n", program.c_str());
    return result;
  }
  const long long frame_ns = std::atoll(output.c_str() + at + std::strlen("first-frame-ns "));
  result.startup_ms = static_cast<double>(frame_ns - spawn_ns) / 1e6;
  result.ok = true;
  return result;
}

template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int Startup(int runs, const std::string& kirvo, const std::string& floor) {
  std::vector<double> kirvo_ms;
  std::vector<double> floor_ms;
  std::vector<double> kirvo_cpu;
  std::vector<double> floor_cpu;
  std::vector<long> kirvo_rss;
  std::vector<long> floor_rss;
  for (int round = 0; round < runs; ++round) {
    const bool kirvo_first = round % 2 == 0;
    for (int turn = 0; turn < 2; ++turn) {
      const bool is_kirvo = (turn == 0) == kirvo_first;
      const RunResult r = RunToFirstFrame(is_kirvo ? kirvo : floor);
      if (!r.ok) {
        return 1;
      }
      (is_kirvo ? kirvo_ms : floor_ms).push_back(r.startup_ms);
      (is_kirvo ? kirvo_cpu : floor_cpu).push_back(r.cpu_ms);
      (is_kirvo ? kirvo_rss : floor_rss).push_back(r.max_rss_kb);
    }
  }
  const double kirvo_median = Median(kirvo_ms);
  const double floor_median = Median(floor_ms);
  std::printf("startup_runs\t%d\n", runs);
  std::printf("startup_kirvo_ms\t%.1f\n", kirvo_median);
  std::printf("startup_floor_ms\t%.1f\n", floor_median);
  std::printf("startup_ratio\t%.3f\n", kirvo_median / floor_median);
  std::printf("startup_kirvo_cpu_ms\t%.1f\n", Median(kirvo_cpu));
  std::printf("startup_floor_cpu_ms\t%.1f\n", Median(floor_cpu));
  std::printf("rss_window_menu_kb\t%ld\n", Median(kirvo_rss));
  std::printf("rss_floor_kb\t%ld\n", Median(floor_rss));
  return 0;
}

int Rss(const std::vector<std::string>& args) {
  std::string output;
  ChildUsage used;
  long long spawn_ns = 0;
  if (!SpawnAndWait(args, {}, output, used, spawn_ns)) {
    return 1;
  }
  std::printf("rss_kb\t%ld\n", used.max_rss_kb);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "startup" && argc == 5) {
    const int runs = std::atoi(argv[2]);
    if (runs < 1) {
      std::fprintf(stderr, "kirvo_measure: RUNS must be at least 1\n");
      return 2;
    }
    return Startup(runs, argv[3], argv[4]);
  }
  if (mode == "rss" && argc > 2) {
    return Rss(std::vector<std::string>(argv + 2, argv + argc));
  }
  std::fprintf(stderr,
               "usage: kirvo_measure startup RUNS KIRVO FLOOR\n"
               "       kirvo_measure rss PROGRAM ARGS...\n");
  return 2;
}
