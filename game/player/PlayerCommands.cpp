/*
 * Turns console lines into actions on the player and the loaded world. Register ties each command
 * name to a coroutine that checks its word count and ranges, looks up the player, the world or a
 * bound control at the moment it runs, acts, and prints one result line. Bad input or a missing
 * object ends the command before it changes anything. The press and move commands hand a hold task
 * to the scheduler, which sets a virtual control, waits and sets it back, so the hold outlives the
 * command that began it.
 */
#include "game/player/PlayerCommands.h"

#include <array>
#include <optional>
#include <cctype>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "engine/console/ConsoleError.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Scheduler.h"
#include "game/player/InputComponent.h"
#include "game/player/QubInput.h"
#include "game/player/PropertyComponent.h"
#include "game/tables/Tags.h"
#include "game/tables/Utility.h"
#include "game/world/QubWorld.h"
#include "game/world/WorldCell.h"

namespace Qub {
namespace {

// Farther out, floats no longer tell neighbouring cells apart.
constexpr double kFarthest = 1'000'000;
// The longest hold a script may ask for, in seconds.
constexpr double kLongestHold = 3600;

// A name's position is the numeric value of its WorldMode: ModeName indexes by the enum and Mode
// casts the index back, so the two orders must stay the same.
constexpr std::array<std::string_view, 3> kModeNames{"survival", "creative", "spectator"};

// Looks the player up by tag on every call and keeps nothing between commands. A missing object
// and an object without an InputComponent give the same error.
InputComponent& ScenePlayer() {
  Engine::GameObject* player = Engine::GameObject::FindWithTag(Tags::Player);
  InputComponent* controller = player ? player->GetComponent<InputComponent>() : nullptr;
  if (controller == nullptr) throw Engine::ConsoleError("the scene has no player");
  return *controller;
}

QubWorld& SceneWorld() {
  QubWorld* world = QubWorld::Instance();
  if (world == nullptr) throw Engine::ConsoleError("no world is loaded");
  return *world;
}

// The mode's value must be below 3, the size of kModeNames.
std::string_view ModeName(WorldMode mode) { return kModeNames[static_cast<std::size_t>(mode)]; }

// Reads one coordinate. The limit is checked on the double, before narrowing can round it, and is
// inclusive: 1000000 passes, and so does -1000000.
float Coordinate(const Engine::ConsoleArgs& args, std::size_t index, const char* name) {
  const double value = args.GetNumber(index, name);
  if (std::abs(value) > kFarthest) args.Fail(fmt::format("{} must lie within +-{}", name, kFarthest));
  return static_cast<float>(value);
}

using BoundControl = PlayerCommands::BoundControl;

// The first control of a kind that drives the named action of the "Player" map, and the action's
// own name; empty when the map has no such action or it has no such control.
std::optional<BoundControl> ControlOf(std::string_view actionName, Engine::InputActionType type,
                                      Engine::ControlType control) {
  // The type test makes "press Look" fail, since Look is a Value action. Parts of a composite are
  // skipped because each gives only one direction: with the embedded bindings, Move's W, A, S and
  // D are passed over and its stick is <Gamepad>/leftStick.
  const Engine::InputAction* action = Utility::Input().FindAction(actionName);
  if (action == nullptr || action->type() != type) return std::nullopt;
  for (const Engine::InputBinding* binding : action->bindings())
    if (binding->control && binding->control->type == control && !binding->isPartOfComposite)
      return BoundControl{action->name(), binding->path};
  return std::nullopt;
}

// Holds a virtual stick at value for seconds of game time, then centres it.
Engine::Task<void> HoldStick(std::string path, Engine::Vec2 value, double seconds) {
  // The path is taken by value because the task goes on after the command that started it has
  // returned.
  Engine::InputSystem::Main().SetVirtualControl(path, value);
  // Named before it is awaited, for the GCC 12 reason given in PropertyComponent.cpp.
  auto held = Engine::Delay(seconds);
  co_await held;
  Engine::InputSystem::Main().SetVirtualControl(path, Engine::Vec2(0));
}

Engine::Task<void> Teleport(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(3, 3);
  // All three coordinates are checked before the player is looked up, so one bad word leaves the
  // player where it was.
  const Engine::Vec3 target(Coordinate(args, 0, "X"), Coordinate(args, 1, "Y"), Coordinate(args, 2, "Z"));
  ScenePlayer().Teleport(target);
  console.Print(Engine::ConsoleLine("tp").Add("x", target.x).Add("y", target.y).Add("z", target.z));
  // Nothing is awaited here; co_return is what makes the function a coroutine that can give back a
  // Task.
  co_return;
}

Engine::Task<void> Look(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(2, 2);
  const double yaw = args.GetNumber(0, "YAW"), pitch = args.GetNumber(1, "PITCH");
  InputComponent& player = ScenePlayer();
  player.SetLook(static_cast<float>(yaw), static_cast<float>(pitch));
  // Prints the angles read back from the controller after SetLook, not the words typed. In euler,
  // y is yaw and x is pitch.
  console.Print(Engine::ConsoleLine("look").Add("yaw", player.euler.y).Add("pitch", player.euler.x));
  co_return;
}

Engine::Task<void> Player(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(0, 0);
  const InputComponent& player = ScenePlayer();
  const Engine::Vec3 position = player.transform()->position();
  // The chunk is derived from the rounded cell, not from the raw position, so the two printed
  // values agree.
  const Engine::Int3 cell = WorldCell::Round(position);
  Engine::ConsoleLine line("player");
  line.Add("x", position.x)
      .Add("y", position.y)
      .Add("z", position.z)
      .Add("cell", PlayerCommands::CellText(cell))
      .Add("chunk", PlayerCommands::CellText(WorldCell::ChunkOf(cell)))
      .Add("yaw", player.euler.y)
      .Add("pitch", player.euler.x);
  // These four values are left out when the component is absent; the rest of the line is still
  // printed.
  if (const PropertyComponent* property = player.GetComponent<PropertyComponent>()) {
    line.Add("health", property->health.Value())
        .Add("hungry", property->hungry.Value())
        .Add("oxygen", property->oxygen.Value())
        .Add("arm", property->arm.Value());
  }
  // Asks for the world directly instead of through SceneWorld, so the command also works with no
  // world loaded and then reports survival. A player without a body reports zero velocity.
  const QubWorld* world = QubWorld::Instance();
  const Engine::Vec3 velocity = player.body() ? player.body()->velocity : Engine::Vec3(0);
  line.Add("mode", ModeName(world ? world->Mode.Value() : WorldMode::Survival))
      .Add("in-water", player.isInWater)
      .Add("grounded", player.CanJump() && !player.isInWater)
      .Add("velocity", fmt::format("{:.3f},{:.3f},{:.3f}", velocity.x, velocity.y, velocity.z));
  console.Print(line);
  co_return;
}

Engine::Task<void> Mode(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(1, 1);
  std::string name = args.Get(0, "MODE");
  // The cast to unsigned char is needed because std::tolower is undefined for negative char
  // values. "Creative" becomes "creative" and matches index 1.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::size_t index = 0;
  while (index < kModeNames.size() && kModeNames[index] != name) ++index;
  if (index == kModeNames.size()) args.Fail("MODE must be survival, creative or spectator");
  QubWorld& world = SceneWorld();
  world.Mode.SetValue(static_cast<WorldMode>(index));
  console.Print(Engine::ConsoleLine("mode").Add("mode", ModeName(world.Mode.Value())));
  co_return;
}

Engine::Task<void> Press(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(2, 2);
  const std::string& action = args.Get(0, "ACTION");
  const double seconds = PlayerCommands::HoldSeconds(args, 1);
  // Relies on Fail not returning, since binding is dereferenced straight after the check.
  const auto binding = PlayerCommands::ButtonOf(action);
  if (!binding) args.Fail(fmt::format("no button action named {} in the Player map", action));
  Engine::Scheduler::Start(PlayerCommands::HoldButton(binding->path, seconds), "press " + binding->action);
  console.Print(Engine::ConsoleLine("press").Add("action", binding->action).Add("control", binding->path).Add("seconds", seconds));
  co_return;
}

Engine::Task<void> Move(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(3, 3);
  const double x = args.GetNumber(0, "X"), y = args.GetNumber(1, "Y");
  // Each axis is checked by itself, so (1, 1) is accepted although its length is about 1.41.
  if (std::abs(x) > 1 || std::abs(y) > 1) args.Fail("X and Y must lie within -1 to 1");
  const double seconds = PlayerCommands::HoldSeconds(args, 2);
  const auto stick = ControlOf("Move", Engine::InputActionType::Value, Engine::ControlType::Vector2);
  if (!stick) throw Engine::ConsoleError("the Move action has no stick to hold");
  Engine::Scheduler::Start(HoldStick(stick->path, Engine::Vec2(x, y), seconds), "move");
  console.Print(Engine::ConsoleLine("move").Add("x", x).Add("y", y).Add("seconds", seconds));
  co_return;
}

Engine::Task<void> Damage(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(1, 1);
  const double points = args.GetNumber(0, "N");
  // After this test the cast to int below is exact and in range: 2.5, -1 and 1001 fail, while 0
  // and 1000 pass. NaN fails too, as it never equals its own floor.
  if (points != std::floor(points) || points < 0 || points > 1000) args.Fail("N must be a whole number from 0 to 1000");
  PropertyComponent* property = ScenePlayer().GetComponent<PropertyComponent>();
  if (property == nullptr) throw Engine::ConsoleError("the player has no properties");
  // ApplyHealth takes damage as a negative number and reduces it by armour: 5 points against
  // armour 5 become 5 x 0.8 = 4. For 0 it counts no hit but still restarts the recovery clock.
  property->ApplyHealth(-static_cast<int>(points));
  console.Print(Engine::ConsoleLine("damage").Add("health", property->health.Value()).Add("dead", property->Dead()));
  co_return;
}

}  // namespace

std::string PlayerCommands::CellText(Engine::Int3 cell) { return fmt::format("{},{},{}", cell.x, cell.y, cell.z); }

std::optional<PlayerCommands::BoundControl> PlayerCommands::ButtonOf(std::string_view actionName) {
  return ControlOf(actionName, Engine::InputActionType::Button, Engine::ControlType::Button);
}

double PlayerCommands::HoldSeconds(const Engine::ConsoleArgs& args, std::size_t index) {
  const double seconds = args.GetNumber(index, "SECONDS");
  // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
  if (!(seconds >= 0 && seconds <= kLongestHold)) args.Fail(fmt::format("SECONDS must lie within 0 to {}", kLongestHold));
  return seconds;
}

Engine::Task<void> PlayerCommands::HoldButton(std::string path, double seconds) {
  // A button is driven by a float, 1 for down and 0 for up, where HoldStick sends a Vec2.
  Engine::InputSystem::Main().SetVirtualControl(path, 1.0f);
  auto held = Engine::Delay(seconds);
  co_await held;
  Engine::InputSystem::Main().SetVirtualControl(path, 0.0f);
}

void PlayerCommands::Register(Engine::Console& console) {
  // The handlers keep this address, so the console must outlive them. Each handler is a plain
  // lambda that passes the console and its moved arguments to a coroutine, so the coroutine does
  // not depend on the lambda's capture.
  const Engine::Console* c = &console;
  console.Register("tp", "tp X Y Z", "moves the player to a point",
                   [c](Engine::ConsoleArgs args) { return Teleport(*c, std::move(args)); });
  console.Register("look", "look YAW PITCH", "turns the view (degrees; yaw 0 looks along +z, pitch down from the horizon)",
                   [c](Engine::ConsoleArgs args) { return Look(*c, std::move(args)); });
  console.Register("player", "player", "prints the player's position, view, vital values, mode and motion",
                   [c](Engine::ConsoleArgs args) { return Player(*c, std::move(args)); });
  console.Register("mode", "mode survival|creative|spectator", "sets the world's mode",
                   [c](Engine::ConsoleArgs args) { return Mode(*c, std::move(args)); });
  console.Register("press", "press ACTION SECONDS", "holds the control bound to an action for SECONDS of game time",
                   [c](Engine::ConsoleArgs args) { return Press(*c, std::move(args)); });
  console.Register("move", "move X Y SECONDS", "holds the Move action at (X, Y) for SECONDS of game time",
                   [c](Engine::ConsoleArgs args) { return Move(*c, std::move(args)); });
  console.Register("damage", "damage N", "hurts the player by N points (armour applies)",
                   [c](Engine::ConsoleArgs args) { return Damage(*c, std::move(args)); });
}

}  // namespace Qub
