#pragma once
// A game session inside the benchmark process, as `qub --headless --world Bench` runs one: the
// frame loop with the application's phases, the null renderer, a fresh data folder and the
// game scene entered directly with a new world. Frames can be paced to real time (a player's
// 60 frames a second), so the loading threads keep the pace they have in play.

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Allocator.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputActionSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/WorkerPool.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Initialization.h"
#include "game/core/WorldSaveInfo.h"
#include "game/scenes/GameScenes.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"

namespace BenchFixture {

class GameSession {
public:
  using Clock = std::chrono::steady_clock;

  // Enters a new world with this seed and streaming radius.
  explicit GameSession(std::int32_t seed, int renderDistance = 5)
      : folder(std::filesystem::temp_directory_path() / ("qub-bench-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Engine::Allocator::Configure();
    Engine::Renderer::Initialize(Engine::RendererKind::Null);
    Qub::WorldSaveInfo::SetDataFolder(folder);
    loop.AddCallback(Engine::FramePhase::EventsAndInput, "input", [] {
      Engine::InputSystem::Main().BeginFrame();
      Engine::InputActionSystem::Update(Engine::InputSystem::Main());
    });
    loop.AddCallback(Engine::FramePhase::Physics, "physics",
                     [] { Engine::Physics::Simulate(Engine::Time::fixedDeltaTime()); });
    loop.AddCallback(Engine::FramePhase::NextFrame, "tasks", [] { Engine::Scheduler::RunNextFrame(); });
    loop.AddCallback(Engine::FramePhase::Animation, "tweens", [] { Engine::TweenManager::Update(); });
    loop.AddCallback(Engine::FramePhase::EndOfFrame, "end-of-frame tasks", [] { Engine::Scheduler::RunEndOfFrame(); });
    Qub::GameScenes::Register(Qub::GameScenes::DirectWorld{"Bench", static_cast<std::uint32_t>(seed)}, renderDistance);
    Engine::SceneManager::LoadScene(Qub::GameScenes::kMenu);
  }

  ~GameSession() {
    Engine::WorkerPool::WaitIdle();
    Engine::Scheduler::Reset();
    Engine::TweenManager::Reset();
    Engine::SceneManager::Reset();
    Engine::Scheduler::Reset();
    Engine::InputSystem::Main().ResetVirtualDevices();
    Engine::Time::Reset();
    Engine::Renderer::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  struct FrameTime {
    double wallMs = 0;  // as a clock on the wall sees the frame, preemption included
    double cpuMs = 0;   // the main thread's own processor time
    // What took the main thread off its core during the frame, from the kernel's counts: it
    // gave the core up itself (a lock, a sleep, a wait for another thread or the disk), or the
    // scheduler took it away for another runnable thread (the machine's load); and the page
    // faults it took (fresh pages after the heap was trimmed, for one).
    long waits = 0;
    long preemptions = 0;
    long pageFaults = 0;
  };

  // Runs one frame and times it. With realTime, then sleeps out the rest of 1/60 s.
  FrameTime Frame(bool realTime) {
    const rusage usageStart = ThreadUsage();
    const double cpuStart = ThreadCpuMs();
    const auto start = Clock::now();
    loop.RunFrame();
    const auto end = Clock::now();
    const double cpu = ThreadCpuMs() - cpuStart;
    const rusage usageEnd = ThreadUsage();
    if (realTime) std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    return {std::chrono::duration<double, std::milli>(end - start).count(), cpu,
            usageEnd.ru_nvcsw - usageStart.ru_nvcsw, usageEnd.ru_nivcsw - usageStart.ru_nivcsw,
            (usageEnd.ru_minflt + usageEnd.ru_majflt) - (usageStart.ru_minflt + usageStart.ru_majflt)};
  }

  // The calling thread's resource counts (context switches, page faults).
  static rusage ThreadUsage() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage;
  }

  // Processor time of the calling thread in milliseconds.
  static double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
  }

  // Runs real-time frames until start-up has completed; false when maxFrames pass first.
  bool RunUntilInit(int maxFrames = 60 * 60) {
    for (int i = 0; i < maxFrames && !Qub::Initialization::InitCompleted(); ++i) Frame(true);
    return Qub::Initialization::InitCompleted();
  }

  // Frames until the chunks round the player have loaded (no new one for a second) and no
  // build is running; at most 30 s.
  void Settle() {
    std::size_t loaded = 0;
    int still = 0;
    for (int i = 0; i < 60 * 30 && still < 60; ++i) {
      Frame(true);
      const Qub::ChunkSystem* chunks = Qub::QubWorld::Entity;
      const std::size_t now = chunks ? chunks->GetActiveChunkPositions().size() : 0;
      still = now == loaded && chunks && chunks->BuildingCount() == 0 ? still + 1 : 0;
      loaded = now;
    }
  }

  // The p-th percentile (0..100) of times, nearest rank.
  static double Percentile(std::vector<double> times, double p) {
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    const auto rank = static_cast<std::size_t>(std::max(0.0, std::ceil(p / 100 * times.size()) - 1));
    return times[std::min(rank, times.size() - 1)];
  }

  Engine::FrameLoop loop{Engine::FramePacing::Unpaced};

private:
  std::filesystem::path folder;
};

}  // namespace BenchFixture
