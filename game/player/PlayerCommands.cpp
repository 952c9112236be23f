#include "game/player/PlayerCommands.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/console/ConsoleError.h"
#include "engine/core/GameObject.h"
#include "game/player/FlyController.h"
#include "game/tables/Tags.h"
#include "game/world/WorldCell.h"

namespace Qub {
namespace {

// Farther out, floats no longer tell neighbouring cells apart.
constexpr double kFarthest = 1'000'000;

FlyController& ScenePlayer() {
  Engine::GameObject* player = Engine::GameObject::FindWithTag(Tags::Player);
  FlyController* controller = player ? player->GetComponent<FlyController>() : nullptr;
  if (controller == nullptr) throw Engine::ConsoleError("the scene has no player");
  return *controller;
}

float Coordinate(const Engine::ConsoleArgs& args, std::size_t index, const char* name) {
  const double value = args.GetNumber(index, name);
  if (std::abs(value) > kFarthest) args.Fail(fmt::format("{} must lie within +-{}", name, kFarthest));
  return static_cast<float>(value);
}

Engine::Task<void> Teleport(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(3, 3);
  const Engine::Vec3 target(Coordinate(args, 0, "X"), Coordinate(args, 1, "Y"), Coordinate(args, 2, "Z"));
  ScenePlayer().transform()->SetPosition(target);
  console.Print(Engine::ConsoleLine("tp").Add("x", target.x).Add("y", target.y).Add("z", target.z));
  co_return;
}

Engine::Task<void> Look(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(2, 2);
  const double yaw = args.GetNumber(0, "YAW"), pitch = args.GetNumber(1, "PITCH");
  FlyController& player = ScenePlayer();
  player.SetLook(static_cast<float>(yaw), static_cast<float>(pitch));
  console.Print(Engine::ConsoleLine("look").Add("yaw", player.Yaw()).Add("pitch", player.Pitch()));
  co_return;
}

Engine::Task<void> Player(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(0, 0);
  const FlyController& player = ScenePlayer();
  const Engine::Vec3 position = player.transform()->position();
  const Engine::Int3 cell = WorldCell::Round(position);
  console.Print(Engine::ConsoleLine("player")
                    .Add("x", position.x)
                    .Add("y", position.y)
                    .Add("z", position.z)
                    .Add("cell", PlayerCommands::CellText(cell))
                    .Add("chunk", PlayerCommands::CellText(WorldCell::ChunkOf(cell)))
                    .Add("yaw", player.Yaw())
                    .Add("pitch", player.Pitch()));
  co_return;
}

}  // namespace

std::string PlayerCommands::CellText(Engine::Int3 cell) { return fmt::format("{},{},{}", cell.x, cell.y, cell.z); }

void PlayerCommands::Register(Engine::Console& console) {
  const Engine::Console* c = &console;
  console.Register("tp", "tp X Y Z", "moves the player to a point",
                   [c](Engine::ConsoleArgs args) { return Teleport(*c, std::move(args)); });
  console.Register("look", "look YAW PITCH", "turns the view (degrees; yaw 0 looks along +z, pitch down from the horizon)",
                   [c](Engine::ConsoleArgs args) { return Look(*c, std::move(args)); });
  console.Register("player", "player", "prints the player's position, cell, chunk and view",
                   [c](Engine::ConsoleArgs args) { return Player(*c, std::move(args)); });
}

}  // namespace Qub
