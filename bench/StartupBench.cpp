// Time to the end of start-up (seed 7):
//   BM_NewWorldToInitCompleted  from starting the real `qub` process, headless in a fresh data
//       folder, until `wait init` reports (in the frame "Init Completed" is logged). The process
//       runs on the cores this benchmark may use, so the caller chooses them (the budget's
//       machine: `taskset -c 0,1 StartupBench`). Headless frames run at up to twenty times
//       real time, so the one second of settling costs about 50 ms of it.
//   BM_NewWorldInAWindow, BM_ExistingWorldInAWindow  the same from starting `qub` with a window
//       (SDL's offscreen video driver, drawn through Mesa), whose frames are paced at 60 a
//       second as a player's are: a new world, and one that a run before has created and left.
//   BM_NewWorldAtSixtyFrames    the game scene in this process with frames paced at 60 a second,
//       as a windowed game runs them, so every step that waits frames costs its real time;
//       counters give the seconds each start-up step took. Once per process: tables and voxel
//       models are kept for the process, so a second run would skip their cost.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "GameSession.h"
#include "engine/log/Log.h"

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum class Frames { Headless, Window };

// Seconds from starting qub in dataDir until it printed a line starting with prefix; it is then
// ended.
double SecondsToLine(const fs::path& dataDir, const std::string& prefix, Frames frames = Frames::Headless) {
  std::vector<std::string> args = {QUB_EXE, "--skip-boot", "--data-dir", dataDir.string(),
                                   "--world", "Bench", "--seed", "7", "--exec", "wait init; quit"};
  if (frames == Frames::Headless) args.insert(args.begin() + 1, "--headless");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");

  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    if (frames == Frames::Window) {
      // A window without a display, and silence without a sound card.
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      setenv("ALSOFT_DRIVERS", "null", 1);
    }
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(pipeEnds[1], 1);
    dup2(quiet, 2);
    close(pipeEnds[0]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeEnds[1]);
  FILE* out = fdopen(pipeEnds[0], "r");
  double seconds = -1;
  char line[4096];
  while (std::fgets(line, sizeof line, out)) {
    if (std::string(line).rfind(prefix, 0) == 0) {
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      break;
    }
  }
  std::fclose(out);
  int status = 0;
  waitpid(pid, &status, 0);
  if (seconds < 0) throw std::runtime_error("qub ended before start-up completed");
  return seconds;
}

void BM_NewWorldToInitCompleted(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / ("qub-startup-bench-" + std::to_string(getpid()));
  for (auto _ : state) {
    fs::remove_all(root);
    state.SetIterationTime(SecondsToLine(root, "wait "));
  }
  fs::remove_all(root);
}
BENCHMARK(BM_NewWorldToInitCompleted)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A data folder of this process's own for the windowed runs, removed afterwards.
fs::path WindowFolder() { return fs::temp_directory_path() / ("qub-startup-window-" + std::to_string(getpid())); }

void BM_NewWorldInAWindow(benchmark::State& state) {
  const fs::path root = WindowFolder();
  for (auto _ : state) {
    fs::remove_all(root);
    state.SetIterationTime(SecondsToLine(root, "wait ", Frames::Window));
  }
  fs::remove_all(root);
}
BENCHMARK(BM_NewWorldInAWindow)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ExistingWorldInAWindow(benchmark::State& state) {
  const fs::path root = WindowFolder();
  fs::remove_all(root);
  SecondsToLine(root, "wait ", Frames::Window);  // creates the world
  for (auto _ : state) state.SetIterationTime(SecondsToLine(root, "wait ", Frames::Window));
  fs::remove_all(root);
}
BENCHMARK(BM_ExistingWorldInAWindow)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_NewWorldAtSixtyFrames(benchmark::State& state) {
  const char* steps[] = {"InitTable", "InitSystem", "InitForVoxel", "WaitChunkLoad", "ReCalculatePlayerPosition",
                         "Delay"};
  for (auto _ : state) {
    Engine::LogCapture log;
    const auto start = BenchFixture::GameSession::Clock::now();
    BenchFixture::GameSession session(7);
    std::vector<double> began(std::size(steps), -1);
    while (!Qub::Initialization::InitCompleted()) {
      session.Frame(true);
      const double now = std::chrono::duration<double>(BenchFixture::GameSession::Clock::now() - start).count();
      for (std::size_t i = 0; i < std::size(steps); ++i) {
        if (began[i] < 0 && log.Count(std::to_string(i) + ": Start Process " + steps[i]) > 0) began[i] = now;
      }
      if (now > 60) {
        state.SkipWithError("start-up did not complete within a minute");
        return;
      }
    }
    const double total = std::chrono::duration<double>(BenchFixture::GameSession::Clock::now() - start).count();
    state.SetIterationTime(total);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
      const double end = i + 1 < std::size(steps) ? began[i + 1] : total;
      state.counters[std::string(steps[i]) + "_s"] = end - began[i];
    }
  }
}
BENCHMARK(BM_NewWorldAtSixtyFrames)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
