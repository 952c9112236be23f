// The physics in a loaded world of real terrain (seed 7, streaming radius 2: 25 chunks with their
// voxel colliders and plant triggers), entered as the game enters it:
//   BM_PhysicsStep   one fixed step (of the game's length) with 51 bodies walking in circles over
//                    the ground: the game's player and 50 creature-sized bodies round it
//   BM_Raycast       one hand's ray of 5 units from the player's eyes, in a random direction
// Counters: the loaded chunks, the colliders of the game scene and the bodies.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using BenchFixture::GameSession;

constexpr int kCreatures = 50;

struct Walker {
  Engine::Rigidbody* body;
  float angle;
};

// The player's body and the creatures, standing on the ground round the player.
std::vector<Walker> PlaceBodies(Engine::GameObject& player) {
  std::mt19937 random(3);
  std::uniform_real_distribution<float> offset(-14, 14), turn(0, 6.2831853f);
  const Engine::Vec3 centre = player.transform()->position();
  const Engine::Vec3 sizes[] = {{0.9f, 0.9f, 0.9f}, {0.6f, 1.9f, 0.6f}, {0.9f, 1.4f, 0.9f}};
  std::vector<Walker> walkers{{player.GetComponent<Engine::Rigidbody>(), 0}};
  for (int i = 0; i < kCreatures; ++i) {
    const Engine::Vec3 size = sizes[i % 3];
    Engine::Vec3 at = centre + Engine::Vec3(offset(random), 0, offset(random));
    const auto ground = Engine::Physics::Raycast(Engine::Ray({at.x, 127, at.z}, {0, -1, 0}), 200);
    at.y = (ground ? ground->point.y : centre.y) + size.y * 0.5f + 0.01f;
    Engine::GameObject* object = Engine::GameObject::Create("BenchCreature");
    object->transform()->SetPosition(at);
    object->AddComponent<Engine::BoxCollider>()->size = size;
    walkers.push_back({object->AddComponent<Engine::Rigidbody>(), turn(random)});
  }
  return walkers;
}

void BM_PhysicsStep(benchmark::State& state) {
  GameSession session(7, 2);
  if (!session.RunUntilInit()) {
    state.SkipWithError("start-up did not complete");
    return;
  }
  session.Settle();
  Engine::GameObject* player = Engine::GameObject::FindWithTag("Player");
  std::vector<Walker> walkers = PlaceBodies(*player);
  const float step = Engine::Time::fixedDeltaTime();
  // Let them land first.
  for (int i = 0; i < 100; ++i) Engine::Physics::Simulate(step);
  for (auto _ : state) {
    // As the motion code does each frame: a walking velocity, the fall kept.
    for (Walker& walker : walkers) {
      walker.angle += 0.02f;
      Engine::Rigidbody& body = *walker.body;
      body.velocity = Engine::Vec3(std::cos(walker.angle) * 4, body.velocity.y, std::sin(walker.angle) * 4);
    }
    Engine::Physics::Simulate(step);
  }
  const Engine::PhysicsWorld& world = Engine::SceneManager::GetActiveScene().physics();
  state.counters["chunks"] = static_cast<double>(Qub::QubWorld::Entity->GetActiveChunkPositions().size());
  state.counters["colliders"] = static_cast<double>(world.colliders().size());
  state.counters["bodies"] = static_cast<double>(world.bodies().size());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
  GameSession session(7, 2);
  if (!session.RunUntilInit()) {
    state.SkipWithError("start-up did not complete");
    return;
  }
  session.Settle();
  const Engine::Vec3 eyes = Engine::GameObject::FindWithTag("Player")->transform()->position();
  std::mt19937 random(5);
  std::uniform_real_distribution<float> axis(-1, 1);
  for (auto _ : state) {
    const Engine::Ray ray(eyes, {axis(random), axis(random), axis(random)});
    benchmark::DoNotOptimize(Engine::Physics::Raycast(ray, 5));
  }
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

}  // namespace
