// Resident memory of a headless session (null renderer, render distance 5, seed 7) while the
// player flies (Spectator) a fixed path for 360 s of game time, frames paced at 60 a second of real time so
// generation, planning and mesh threads keep the pace they have in play. The path: straight
// a staircase, 90 s along +z, then 90 s along +x, and again, so every leg enters new land.
// Argument 1 runs the main thread under the real-time scheduler (SCHED_FIFO, priority 1; it
// needs the right to) once start-up is done, so other processes on a loaded machine cannot take
// its core: what is left of a slow frame then is the game's own. The loading threads keep the
// ordinary scheduler.
// Counters:
//   rss_<t>s_MiB      resident memory every 30 s of the flight (t = 0 is after start-up)
//   heap_<t>s_MiB, grids_<t>s_MiB, meshes_<t>s_MiB  at the same moments: the bytes the
//                     allocator hands out, the cells of every chunk grid, and the meshes of the
//                     shown chunks (kept on the CPU by the null renderer)
//   peak_rss_MiB      the highest resident memory sampled (every second)
//   chunks_generated  grids made during the flight
//   KiB_per_chunk     growth of resident memory from the start of the flight to its end,
//                     divided by the chunks generated meanwhile
//   KiB_per_chunk_after_60s, heap_KiB_per_chunk_after_60s  the same from 60 s on, once the
//                     shown area has filled (41 chunks at start-up, about 75 in flight), of
//                     resident memory and of the bytes the allocator hands out
//   p99_ms, cpu_p99_ms  the main thread's 99th-percentile frame, wall clock and processor time
//   slow_frames       frames over 2 ms of wall clock; of them slow_waited gave the core up
//                     within the frame (a lock or a wait: the game's), slow_preempted only lost
//                     it to another thread (the machine's load), slow_faulted took 16 or more
//                     page faults; the rest ran on the core throughout
//   p99_unpreempted_ms  the wall p99 of the frames the scheduler never took the core from
//   faults_p99        the 99th percentile of page faults in a frame, and cpu_p99_few_faults_ms
//                     the processor-time p99 of the frames with fewer than 16

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/MeshFilter.h"
#include "game/player/InputComponent.h"
#include "game/world/ChunkDataMap.h"
#include "game/world/ChunkEntity.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"

namespace {

using BenchFixture::GameSession;

// Resident memory of this process in MiB (the kernel's count of resident pages).
double ResidentMiB() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Bytes the allocator has handed out and not taken back, in MiB.
double HeapMiB() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

// Bytes of the vertex streams and indices of the shown chunks' meshes, in MiB.
double MeshMiB(const Qub::ChunkSystem& chunks) {
  size_t bytes = 0;
  for (const Engine::Int3 position : chunks.GetActiveChunkPositions()) {
    const Qub::ChunkEntity* chunk = chunks.GetNearestChunk(position);
    if (chunk == nullptr) continue;
    for (const auto* filter : chunk->gameObject()->GetComponentsInChildren<Engine::MeshFilter>(true)) {
      const Engine::Mesh* mesh = filter->GetMesh().get();
      if (mesh == nullptr) continue;
      bytes += mesh->GetVertices().size() * sizeof(Engine::Vec3) + mesh->GetNormals().size() * sizeof(Engine::Vec3) +
               mesh->GetUV0().size() * sizeof(Engine::Vec2) + mesh->GetUV1().size() * sizeof(Engine::Vec2) +
               mesh->GetUV2().size() * sizeof(Engine::Vec3) + mesh->GetColors().size() * sizeof(Engine::Color);
      for (int sub = 0; sub < mesh->GetSubMeshCount(); ++sub) bytes += mesh->GetTriangles(sub).size() * 4;
    }
  }
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// The calling thread under SCHED_FIFO priority 1 while this lives (when asked and allowed),
// under the ordinary scheduler again afterwards.
struct RealTimeMainThread {
  bool held = false;
  explicit RealTimeMainThread(bool wanted) {
    const sched_param realTime{1};
    held = wanted && pthread_setschedparam(pthread_self(), SCHED_FIFO, &realTime) == 0;
  }
  ~RealTimeMainThread() {
    const sched_param ordinary{0};
    if (held) pthread_setschedparam(pthread_self(), SCHED_OTHER, &ordinary);
  }
  RealTimeMainThread(const RealTimeMainThread&) = delete;
  RealTimeMainThread& operator=(const RealTimeMainThread&) = delete;
};

// The frame-time percentiles and what made the slow frames slow.
void ReportFrames(benchmark::State& state, const std::vector<GameSession::FrameTime>& times) {
  constexpr double SlowMs = 2.0;
  constexpr long ManyFaults = 16;
  std::vector<double> wall, cpu, unpreempted, faults, fewFaultsCpu;
  double slow = 0, waited = 0, preempted = 0, faulted = 0;
  for (const auto& frame : times) {
    wall.push_back(frame.wallMs);
    cpu.push_back(frame.cpuMs);
    faults.push_back(static_cast<double>(frame.pageFaults));
    if (frame.preemptions == 0) unpreempted.push_back(frame.wallMs);
    if (frame.pageFaults < ManyFaults) fewFaultsCpu.push_back(frame.cpuMs);
    if (frame.wallMs <= SlowMs) continue;
    ++slow;
    if (frame.waits > 0) ++waited;
    else if (frame.preemptions > 0) ++preempted;
    if (frame.pageFaults >= ManyFaults) ++faulted;
  }
  state.counters["p99_ms"] = GameSession::Percentile(wall, 99);
  state.counters["cpu_p99_ms"] = GameSession::Percentile(cpu, 99);
  state.counters["p99_unpreempted_ms"] = GameSession::Percentile(unpreempted, 99);
  state.counters["faults_p99"] = GameSession::Percentile(faults, 99);
  state.counters["cpu_p99_few_faults_ms"] = GameSession::Percentile(fewFaultsCpu, 99);
  state.counters["slow_frames"] = slow;
  state.counters["slow_waited"] = waited;
  state.counters["slow_preempted"] = preempted;
  state.counters["slow_faulted"] = faulted;
}

void BM_FlightMemory(benchmark::State& state) {
  constexpr int Seconds = 360, FramesPerSecond = 60, SampleEvery = 30, TurnEvery = 90, Filled = 60;
  for (auto _ : state) {
    GameSession session(7);
    if (!session.RunUntilInit()) {
      state.SkipWithError("start-up did not complete");
      return;
    }
    const RealTimeMainThread shield(state.range(0) != 0);
    if (state.range(0) != 0 && !shield.held) {
      state.SkipWithError("the main thread may not use the real-time scheduler here");
      return;
    }
    const Qub::ChunkDataMap& grids = *Qub::QubWorld::Entity->WorldData();
    Qub::QubWorld::Instance()->Mode.SetValue(Qub::WorldMode::Spectator);
    auto* player = Engine::GameObject::FindWithTag("Player")->GetComponent<Qub::InputComponent>();
    Engine::InputSystem::Main().SetVirtualControl("<Keyboard>/w", 1.0f);
    const double startRss = ResidentMiB();
    const std::size_t startChunks = grids.Count();
    double peak = startRss;
    std::vector<GameSession::FrameTime> times;
    double filledRss = 0, filledHeap = 0;
    std::size_t filledChunks = 0;
    for (int second = 0; second < Seconds; ++second) {
      if (second == Filled) {
        filledRss = ResidentMiB();
        filledHeap = HeapMiB();
        filledChunks = grids.Count();
      }
      if (second % SampleEvery == 0) {
        state.counters[fmt::format("rss_{:03}s_MiB", second)] = ResidentMiB();
        state.counters[fmt::format("heap_{:03}s_MiB", second)] = HeapMiB();
        state.counters[fmt::format("grids_{:03}s_MiB", second)] = static_cast<double>(grids.CellBytes()) / (1024.0 * 1024.0);
        state.counters[fmt::format("meshes_{:03}s_MiB", second)] = MeshMiB(*Qub::QubWorld::Entity);
      }
      if (second % TurnEvery == 0) player->SetLook(second / TurnEvery % 2 ? 90.0f : 0.0f, 0);
      for (int frame = 0; frame < FramesPerSecond; ++frame) times.push_back(session.Frame(true));
      peak = std::max(peak, ResidentMiB());
    }
    Engine::InputSystem::Main().SetVirtualControl("<Keyboard>/w", 0.0f);
    const double endRss = ResidentMiB();
    const std::size_t made = grids.Count() - startChunks;
    state.counters[fmt::format("rss_{:03}s_MiB", Seconds)] = endRss;
    state.counters["peak_rss_MiB"] = peak;
    state.counters["chunks_generated"] = static_cast<double>(made);
    state.counters["KiB_per_chunk"] = made ? (endRss - startRss) * 1024.0 / static_cast<double>(made) : 0;
    const double madeSinceFilled = static_cast<double>(grids.Count() - filledChunks);
    if (madeSinceFilled > 0) {
      state.counters["KiB_per_chunk_after_60s"] = (endRss - filledRss) * 1024.0 / madeSinceFilled;
      state.counters["heap_KiB_per_chunk_after_60s"] = (HeapMiB() - filledHeap) * 1024.0 / madeSinceFilled;
    }
    ReportFrames(state, times);
  }
}
BENCHMARK(BM_FlightMemory)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
