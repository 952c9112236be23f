// Main-thread time of headless frames in a loaded world, frames paced at 60 a second of real
// time so the generation, planning and mesh threads keep the pace they have in play:
//   BM_FlyingFrame     the player flies (Spectator) straight along +z at 8 units a second for 20 s
//   BM_WalkingFrame    the player walks along +z in Survival for 20 s, into whatever stands there
//   BM_LightRebuild    a light change rebuilds every loaded chunk. The routine starts one
//                      rebuild per frame, so its length follows the chunk count, not the work:
//                      reported apart are the frames and seconds until every rebuild is applied
//                      (rebuild_frames, rebuild_s) and the work of one chunk's rebuild, its
//                      worker phases run on this thread for every loaded chunk afterwards
//                      (work_per_chunk_ms, the mean; work_max_ms)
// Counters: median, 99th percentile and worst frame in milliseconds, of the wall-clock time
// (which includes the main thread waiting for a core while other threads run) and of the main
// thread's own processor time (cpu_*).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "game/player/InputComponent.h"
#include "game/world/ChunkBuild.h"
#include "game/world/ChunkEntity.h"
#include "game/world/ChunkSystem.h"
#include "game/world/EnvironmentSystem.h"
#include "game/world/QubWorld.h"

namespace {

using BenchFixture::GameSession;

void Report(benchmark::State& state, const std::vector<GameSession::FrameTime>& frames) {
  std::vector<double> wall, cpu;
  for (const auto& frame : frames) {
    wall.push_back(frame.wallMs);
    cpu.push_back(frame.cpuMs);
  }
  state.counters["median_ms"] = GameSession::Percentile(wall, 50);
  state.counters["p99_ms"] = GameSession::Percentile(wall, 99);
  state.counters["max_ms"] = GameSession::Percentile(wall, 100);
  state.counters["cpu_median_ms"] = GameSession::Percentile(cpu, 50);
  state.counters["cpu_p99_ms"] = GameSession::Percentile(cpu, 99);
  state.counters["cpu_max_ms"] = GameSession::Percentile(cpu, 100);
  state.counters["frames"] = static_cast<double>(frames.size());
}

// Holds W for 20 s of frames in the mode, looking along +z, and reports the frame times.
void RunForward(benchmark::State& state, Qub::WorldMode mode) {
  for (auto _ : state) {
    GameSession session(7);
    if (!session.RunUntilInit()) {
      state.SkipWithError("start-up did not complete");
      return;
    }
    session.Settle();
    Qub::QubWorld::Instance()->Mode.SetValue(mode);
    Engine::GameObject::FindWithTag("Player")->GetComponent<Qub::InputComponent>()->SetLook(0, 0);
    Engine::InputSystem::Main().SetVirtualControl("<Keyboard>/w", 1.0f);
    std::vector<GameSession::FrameTime> times;
    for (int i = 0; i < 60 * 20; ++i) times.push_back(session.Frame(true));
    Engine::InputSystem::Main().SetVirtualControl("<Keyboard>/w", 0.0f);
    Report(state, times);
    state.counters["chunks"] = static_cast<double>(Qub::QubWorld::Entity->GetActiveChunkPositions().size());
  }
}

void BM_FlyingFrame(benchmark::State& state) { RunForward(state, Qub::WorldMode::Spectator); }
BENCHMARK(BM_FlyingFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// Walking in Survival: the physics steps move the body against the chunks every other frame.
void BM_WalkingFrame(benchmark::State& state) { RunForward(state, Qub::WorldMode::Survival); }
BENCHMARK(BM_WalkingFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// The worker phases of a rebuild (snapshot, light, three meshes) for every loaded chunk, one
// after another on this thread, under the current light level.
void ReportWorkPerChunk(benchmark::State& state, const Qub::ChunkSystem& chunks) {
  Qub::ChunkBuild build;
  build.globalLightLevel = Qub::ChunkSystem::GlobalLightLevel();
  double total = 0, worst = 0;
  int built = 0;
  for (const Engine::Int3 position : chunks.GetActiveChunkPositions()) {
    const Qub::ChunkEntity* chunk = chunks.GetNearestChunk(position);
    if (chunk == nullptr) continue;
    build.TakeInput(position, std::span<const uint16_t, Qub::LightPass::CellCount>(chunk->blocks.data(), chunk->blocks.size()),
                    *chunks.WorldData());
    const auto start = GameSession::Clock::now();
    build.TakeSnapshot();
    build.RecalculateLights();
    build.BuildMeshData();
    const double ms = std::chrono::duration<double, std::milli>(GameSession::Clock::now() - start).count();
    total += ms;
    worst = std::max(worst, ms);
    ++built;
  }
  state.counters["work_per_chunk_ms"] = built ? total / built : 0;
  state.counters["work_max_ms"] = worst;
}

void BM_LightRebuild(benchmark::State& state) {
  for (auto _ : state) {
    GameSession session(7);
    if (!session.RunUntilInit()) {
      state.SkipWithError("start-up did not complete");
      return;
    }
    session.Settle();
    Qub::ChunkSystem& chunks = *Qub::QubWorld::Entity;
    const auto start = GameSession::Clock::now();
    Qub::QubWorld::Environment->JumpTo(Qub::EnvironmentSystem::Phase::Night);
    std::vector<GameSession::FrameTime> times;
    do {
      times.push_back(session.Frame(true));
    } while ((chunks.IsRebuildingAll() || chunks.BuildingCount() > 0) && times.size() < 60 * 60);
    state.counters["rebuild_s"] = std::chrono::duration<double>(GameSession::Clock::now() - start).count();
    state.counters["rebuild_frames"] = static_cast<double>(times.size());
    state.counters["chunks"] = static_cast<double>(chunks.GetActiveChunkPositions().size());
    Report(state, times);
    ReportWorkPerChunk(state, chunks);
  }
}
BENCHMARK(BM_LightRebuild)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
