// A launch from exec: a fresh process started from its file (dynamic linking, the libraries'
// start-up, everything main() does) until it says "ready" (the first frame of the title screen
// on the screen, through --signal-file), in a 1280 x 720 window; beside its floor, a bare SDL
// window started the same way (bench/bare_window) until it has presented once. The two are
// launched one after the other in every iteration, so a busy machine weighs on both alike;
// the time is the game's, the bare window's min and median are printed beside it with the
// game's, and x_bare is median against median. `--game PATH` launches another build of the
// game instead (side by side with this one). Needs a display (run under xvfb-run); without one
// it says so and skips.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/run_then_clean.h"

namespace {

std::string g_dataDir;
std::string g_game = KEL_GAME_PROGRAM;  // --game PATH: another build of the game, side by side

// Starts `argv` with a pipe on its descriptor 3 (its signal file is /dev/fd/3) and returns the
// milliseconds until it writes "ready" there, or -1 when it ends first; then asks it to quit.
double MillisToReady(std::vector<std::string> argv) {
  int fd[2];
  if (::pipe(fd) != 0) return -1;
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fd[0]);
    if (fd[1] != 3) {
      ::dup2(fd[1], 3);
      ::close(fd[1]);
    }
    // What the programs and their libraries say (a machine without a sound card) is not read.
    if (int quiet = ::open("/dev/null", O_WRONLY); quiet >= 0) {
      ::dup2(quiet, 1);
      ::dup2(quiet, 2);
      ::close(quiet);
    }
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(fd[1]);
  double ms = -1;
  std::string seen;
  char buf[256];
  for (ssize_t n; pid > 0 && (n = ::read(fd[0], buf, sizeof buf)) > 0;) {
    seen.append(buf, static_cast<size_t>(n));
    if (seen.find("ready\n") != std::string::npos) {
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      break;
    }
  }
  if (pid > 0) {
    ::kill(pid, SIGTERM);
    // The game saves and closes on its own; drain what it still says so it never blocks.
    while (::read(fd[0], buf, sizeof buf) > 0) {
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
  }
  ::close(fd[0]);
  return ms;
}

std::vector<std::string> Game() {
  return {g_game, "--assets", KEL_TEST_ASSETS, "--data-dir", g_dataDir, "--no-vsync", "--signal-file", "/dev/fd/3"};
}
std::vector<std::string> Bare() { return {KEL_BARE_WINDOW_PROGRAM, "/dev/fd/3"}; }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void BM_LaunchFromExec_ToTitleScreen(benchmark::State& state) {
  std::vector<double> game, bare;
  for (auto _ : state) {
    double b = MillisToReady(Bare()), g = MillisToReady(Game());
    if (b < 0 || g < 0) {
      state.SkipWithError(b < 0 ? "the bare window did not open" : "the game did not say it was ready");
      return;
    }
    state.SetIterationTime(g / 1000);
    game.push_back(g);
    bare.push_back(b);
  }
  state.counters["min_ms"] = *std::min_element(game.begin(), game.end());
  state.counters["median_ms"] = Median(game);
  state.counters["floor_bare_min_ms"] = *std::min_element(bare.begin(), bare.end());
  state.counters["floor_bare_median_ms"] = Median(bare);
  state.counters["x_bare"] = Median(game) / Median(bare);
}

}  // namespace

BENCHMARK(BM_LaunchFromExec_ToTitleScreen)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--game") {
      g_game = argv[i + 1];
      for (int k = i; k + 2 < argc; ++k) argv[k] = argv[k + 2];
      argc -= 2;
      break;
    }
  char dir[] = "/tmp/kel-bench-exec-XXXXXX";
  if (!::mkdtemp(dir)) return 1;
  g_dataDir = dir;
  const bool opens = MillisToReady(Bare()) >= 0;
  if (!opens) std::printf("bench_launch_exec: skipped, the bare window did not open (it needs a display)\n");
  return bench::RunThenRemove(argc, argv, opens, g_dataDir);
}
