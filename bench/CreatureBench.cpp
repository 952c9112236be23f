// The creatures' share of the main thread: 20 creatures (animals, zombies, skeletons and
// creepers) round the player in a loaded world, in blocks of 60 frames paced at 60 a second,
// alternately with their behaviours and bodies on and off, so the difference is what they cost
// (their thinking, sphere and ray queries, block lookups, motion and physics), whatever the
// other threads do meanwhile. The player hovers 14 above them, so the hostile ones mostly look
// for it every frame without finding it, and those that see it stand below it.
// Counters: share_ms (mean main-thread processor time a frame with them on, less with them off),
// on_cpu_median_ms, off_cpu_median_ms, creatures (alive at the end).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/creatures/AIBaseComponent.h"
#include "game/creatures/CreatureSystem.h"
#include "game/creatures/CreatureTemplates.h"
#include "game/player/InputComponent.h"
#include "game/tables/Utility.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"

namespace {

using BenchFixture::GameSession;
using Qub::CreatureTemplates;

void SetCreaturesOn(const std::vector<Engine::Handle<Qub::AIBaseComponent>>& creatures, bool on) {
  for (const auto& handle : creatures) {
    Qub::AIBaseComponent* creature = handle.Get();
    if (creature == nullptr) continue;
    creature->SetEnabled(on);
    if (auto* body = creature->GetComponent<Engine::Rigidbody>()) body->SetEnabled(on);
  }
}

void BM_TwentyCreatures(benchmark::State& state) {
  for (auto _ : state) {
    GameSession session(7);
    if (!session.RunUntilInit()) {
      state.SkipWithError("start-up did not complete");
      return;
    }
    session.Settle();
    Qub::CreatureSystem& system = *Qub::QubWorld::Creature;
    system.spawning = false;
    system.KillAll();
    session.Frame(true);
    const Engine::Vec3 centre(Qub::QubWorld::GetPlayerPosition());
    const std::uint32_t kinds[] = {CreatureTemplates::Pig,     CreatureTemplates::Cow,      CreatureTemplates::Sheep,
                                   CreatureTemplates::Chicken, CreatureTemplates::Zombie,   CreatureTemplates::Skeleton,
                                   CreatureTemplates::Creeper, CreatureTemplates::Zombie,   CreatureTemplates::Pig,
                                   CreatureTemplates::Sheep};
    std::vector<Engine::Handle<Qub::AIBaseComponent>> creatures;
    for (int i = 0; creatures.size() < 20 && i < 400; ++i) {
      const auto place = Qub::Utility::GetWorldRandomPosition(centre, 4, 14, false, Qub::CreatureSystem::Random(),
                                                              Qub::AIBaseComponent::BlockAt, 128);
      // Places down in a valley or a cave would be beyond the despawn distance of the hovering player.
      if (!place || std::abs(place->y - centre.y) > 8) continue;
      if (auto* creature = system.Spawn(kinds[creatures.size() % 10], *place + Engine::Vec3(0, 1, 0)))
        creatures.emplace_back(creature);
    }
    // Above the ground and out of every search range, in Spectator so it stays there.
    Qub::QubWorld::Instance()->Mode.SetValue(Qub::WorldMode::Spectator);
    auto* player = Engine::GameObject::FindWithTag("Player")->GetComponent<Qub::InputComponent>();
    player->Teleport(centre + Engine::Vec3(0, 14, 0));
    for (int i = 0; i < 60; ++i) session.Frame(true);

    std::vector<double> on, off;
    for (int block = 0; block < 10; ++block) {
      const bool enabled = block % 2 == 0;
      SetCreaturesOn(creatures, enabled);
      for (int i = 0; i < 60; ++i) (enabled ? on : off).push_back(session.Frame(true).cpuMs);
    }
    SetCreaturesOn(creatures, true);
    double onSum = 0, offSum = 0;
    for (double ms : on) onSum += ms;
    for (double ms : off) offSum += ms;
    state.counters["share_ms"] = onSum / static_cast<double>(on.size()) - offSum / static_cast<double>(off.size());
    state.counters["on_cpu_median_ms"] = GameSession::Percentile(on, 50);
    state.counters["off_cpu_median_ms"] = GameSession::Percentile(off, 50);
    state.counters["creatures"] = static_cast<double>(system.Creatures().size());
  }
}
BENCHMARK(BM_TwentyCreatures)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
