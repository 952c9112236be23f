// The input actions' share of a frame: the game's nine actions evaluated once, with keys,
// the mouse and a stick moving so values change and notifications go out.
#include <benchmark/benchmark.h>

#include "engine/input/InputActionSystem.h"
#include "engine/input/InputSystem.h"
#include "game/player/QubInput.h"

namespace {

void BM_PlayerActionsFrame(benchmark::State& state) {
  Qub::QubInput input;
  int notifications = 0;
  for (Engine::InputAction* action : input.GetActions())
    action->performed.Add([&](const Engine::InputAction::CallbackContext&) { ++notifications; });
  input.Enable();
  Engine::InputSystem devices;
  int frame = 0;
  for (auto _ : state) {
    devices.BeginFrame();
    const bool down = (frame / 8) % 2 == 0;
    devices.GetKeyboard().SetKey(Engine::Key::W, down);
    devices.GetKeyboard().SetKey(Engine::Key::Space, !down);
    devices.GetMouse().AddDelta({float(frame % 5), 1});
    devices.SetVirtualControl("<Gamepad>/leftStick", Engine::Vec2(0.1f * float(frame % 7), 0.3f));
    Engine::InputActionSystem::Update(devices);
    ++frame;
  }
  benchmark::DoNotOptimize(notifications);
  input.Disable();
}
BENCHMARK(BM_PlayerActionsFrame);

}  // namespace
