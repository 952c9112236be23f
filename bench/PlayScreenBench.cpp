// The play screen's UI in a frame of play: the game scene's own screen (the hotbar with icons,
// counts and a tool's wear, the rows of hearts and drumsticks, the crosshair, and with touch
// the sticks and buttons) over a loaded world. Each iteration is the UI's share of a frame: the
// hotbar follows the bag, the pointers are routed, the tree is laid out and batched (the null
// renderer draws nothing, so this is the CPU side) on a phone's 2400 x 1080 screen.
// Allocations of the main thread are counted once the screen is built.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "GameSession.h"
#include "engine/render/SpriteBatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/data/ToolItemData.h"
#include "game/ui/BagBarElement.h"
#include "game/ui/BagSystem.h"
#include "game/ui/PlayMenu.h"

namespace {

void BM_GamePlayScreenUI(benchmark::State& state) {
  Qub::PlayMenu::touchControls = state.range(0) != 0;
  {
    BenchFixture::GameSession session(7, 1);
    if (!session.RunUntilInit()) {
      state.SkipWithError("start-up did not complete");
      return;
    }
    Qub::BagSystem& bag = *Qub::BagSystem::Instance();
    // Dirt, a pickaxe, candy, apples, stone, logs: counts, a single tool, stacks of 64.
    const std::pair<std::uint32_t, int> items[] = {{2, 40}, {256, 1}, {38, 64}, {312, 3}, {3, 12}, {9, 7}};
    for (const auto& [id, count] : items) bag.TryAddItem(id, count);
    for (int i = 0; i < 30; ++i) session.Frame(false);  // icons loaded, texts laid out
    Qub::BagBarElement* bar = Qub::BagBarElement::OfPlayScreen();
    Engine::SpriteBatch batch;
    const Engine::Vec2 screen(2400, 1080);
    const auto frame = [&] {
      bar->Rebuild();
      Engine::EventSystem::Main().Process(Engine::InputSystem::Main(), screen);
      Engine::Canvas::LayoutAll(screen);
      batch.Begin();
      Engine::Canvas::DrawAll(batch);
      batch.End();
    };
    frame();
    const long long before = BenchAlloc::ThisThread();
    for (auto _ : state) frame();
    state.counters["allocations/frame"] = double(BenchAlloc::ThisThread() - before) / double(state.iterations());
  }
  Qub::PlayMenu::touchControls = false;
}
BENCHMARK(BM_GamePlayScreenUI)->ArgName("touch")->Arg(0)->Arg(1)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
