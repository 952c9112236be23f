/*
 * Lets a console user make, list and kill creatures and switch their spawning. Register binds a
 * lambda for each command; when one runs, its coroutine checks the arguments, fetches the creature
 * system through SceneCreatures and prints its result lines. The system is looked up on every run
 * and not stored, so commands can be registered before a world exists and keep working when the
 * world is replaced.
 */
#include "game/creatures/CreatureCommands.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/console/ConsoleError.h"
#include "engine/anim/ModelInstance.h"
#include "engine/console/ConsoleLine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/creatures/AIBaseComponent.h"
#include "game/creatures/CreatureSystem.h"
#include "game/player/PropertyComponent.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"
#include "game/world/WorldCell.h"

namespace Qub {
namespace {

// Farther out, floats no longer tell neighbouring cells apart.
constexpr double kFarthest = 1'000'000;

// Throws instead of returning null, so the commands use the result without a check of their own.
CreatureSystem& SceneCreatures() {
  if (QubWorld::Instance() == nullptr) throw Engine::ConsoleError("no world is loaded");
  if (QubWorld::Creature == nullptr) throw Engine::ConsoleError("the world has no creatures");
  return *QubWorld::Creature;
}

// Returns the line it was given, which lets List chain health and state after the shared fields.
Engine::ConsoleLine& AddPlace(Engine::ConsoleLine& line, const AIBaseComponent& creature) {
  const Engine::Vec3 at = creature.transform()->position();
  return line.Add("id", creature.creatureID).Add("kind", creature.KindName()).Add("x", at.x).Add("y", at.y).Add("z", at.z);
}

// A coroutine keeps by-value parameters in its frame, so args stays valid while the task runs;
// console is only a reference and must outlive the task. The creature is made last, after the
// argument and chunk checks.
Engine::Task<void> Spawn(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(4, 4);
  const auto id = static_cast<std::uint32_t>(args.GetInt(0, "ID", 0, 255));
  Engine::Vec3 at;
  for (int i = 0; i < 3; ++i) {
    // Argument 0 is the id, so axis i is read from argument i + 1: in "spawn 1 8 64 -3", i = 2
    // reads argument 3 and z becomes -3.
    const double value = args.GetNumber(static_cast<std::size_t>(i) + 1, i == 0 ? "X" : i == 1 ? "Y" : "Z");
    if (std::abs(value) > kFarthest) args.Fail(fmt::format("coordinates must lie within +-{}", kFarthest));
    at[i] = static_cast<float>(value);
  }
  CreatureSystem& creatures = SceneCreatures();
  const ChunkSystem* chunks = QubWorld::Entity;
  // A creature on an unloaded chunk would be destroyed again by the next Despawn, so the command
  // refuses the point instead.
  if (chunks == nullptr || chunks->GetNearestChunk(WorldCell::Round(at)) == nullptr)
    throw Engine::ConsoleError("the chunk at that point is not loaded");
  AIBaseComponent* creature = creatures.Spawn(id, at);
  if (creature == nullptr) throw Engine::ConsoleError(fmt::format("no creature has the id {}", id));
  Engine::ConsoleLine line("spawn");
  console.Print(AddPlace(line, *creature));
  co_return;
}

Engine::Task<void> List(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(0, 0);
  const auto all = SceneCreatures().Creatures();
  for (const AIBaseComponent* creature : all) {
    Engine::ConsoleLine line("creature");
    const PropertyComponent* property = creature->GetComponent<PropertyComponent>();
    // A creature without a PropertyComponent is still listed, with health 0.
    AddPlace(line, *creature).Add("health", property ? property->health.Value() : 0).Add("state", creature->StateName());
    // The model's light: the mean of its tint, in hundredths.
    if (const Engine::ModelInstance* model = creature->ShownModel()) {
      const Engine::Color tint = model->GetTint();
      // A tint of (1, 0.5, 0.5) has the mean 0.6667; times 100 and rounded that is 67, so 0.67 is
      // printed.
      line.Add("light", std::round((tint.r + tint.g + tint.b) / 3 * 100) / 100);
    }
    console.Print(line);
  }
  // The count is taken from the same snapshot as the lines above, so the two agree.
  console.Print(Engine::ConsoleLine("creatures").Add("count", static_cast<int>(all.size())));
  co_return;
}

Engine::Task<void> Kill(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(1, 1);
  if (args.Get(0, "all") != "all") args.Fail("the only target is all");
  console.Print(Engine::ConsoleLine("kill").Add("count", SceneCreatures().KillAll()));
  co_return;
}

Engine::Task<void> Spawning(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(1, 1);
  const std::string& word = args.Get(0, "on|off");
  if (word != "on" && word != "off") args.Fail("say on or off");
  CreatureSystem& creatures = SceneCreatures();
  // Turning this off leaves present creatures alive: the system's Update then calls Despawn for
  // the kinds in place of OnUpdate.
  creatures.spawning = word == "on";
  console.Print(Engine::ConsoleLine("spawning").Add("spawning", word));
  co_return;
}

}  // namespace

void CreatureCommands::Register(Engine::Console& console) {
  // The handlers copy this pointer, so the console must outlive them.
  const Engine::Console* c = &console;
  console.Register("spawn", "spawn ID X Y Z", "makes a creature of the kind with that creature id at a point",
                   [c](Engine::ConsoleArgs args) { return Spawn(*c, std::move(args)); });
  console.Register("creatures", "creatures", "lists the creatures with their kind, place, health and state, then their count",
                   [c](Engine::ConsoleArgs args) { return List(*c, std::move(args)); });
  console.Register("kill", "kill all", "every creature dies and drops what it carries",
                   [c](Engine::ConsoleArgs args) { return Kill(*c, std::move(args)); });
  console.Register("spawning", "spawning on|off", "whether creatures are spawned round the player",
                   [c](Engine::ConsoleArgs args) { return Spawning(*c, std::move(args)); });
}

}  // namespace Qub
