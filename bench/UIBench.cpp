// The UI's share of a frame on a screen shaped like the play screen's HUD: a hotbar of nine
// slots (frame, icon, count), four rows of ten filling icons, a crosshair and a line of text.
// Each iteration routes the pointers, lays the tree out and batches it (the null renderer
// draws nothing, so this is the CPU side). Allocations per frame are counted once built.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteBatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace Engine;

RectTransform* Element(const std::string& name, Transform* parent, Vec2 anchor, Vec2 at, Vec2 size) {
  RectTransform* r = RectTransform::Create(name, parent);
  r->Place(anchor, at, size);
  return r;
}

void BuildHud(Transform* root) {
  auto sprite = std::make_shared<Sprite>();
  RectTransform* bar = Element("Hotbar", root, Vec2(0.5f, 0), Vec2(0, 10), Vec2(9 * 84, 84));
  bar->gameObject()->AddComponent<HorizontalLayout>()->spacing = 4;
  for (int i = 0; i < 9; ++i) {
    RectTransform* slot = Element("Slot", bar->transform(), Vec2(0, 0), Vec2(0), Vec2(80, 80));
    auto* frame = slot->gameObject()->AddComponent<Image>();
    frame->sprite = sprite;
    frame->type = ImageType::Sliced;
    RectTransform* icon = RectTransform::Create("Icon", slot->transform());
    icon->Stretch(Vec4(10));
    icon->gameObject()->AddComponent<Image>()->sprite = sprite;
    RectTransform* count = RectTransform::Create("Count", slot->transform());
    count->Stretch(Vec4(4));
    auto* text = count->gameObject()->AddComponent<Text>();
    text->SetFontSize(24);
    text->SetAlignment(TextAnchor::LowerRight);
    text->SetText(std::to_string(i * 7 + 1));
  }
  for (int row = 0; row < 4; ++row) {
    RectTransform* bars = Element("Bar", root, Vec2(0.5f, 0), Vec2(row % 2 ? 190 : -190, 110 + 40 * (row / 2)),
                                  Vec2(360, 36));
    bars->gameObject()->AddComponent<HorizontalLayout>();
    for (int i = 0; i < 10; ++i) {
      RectTransform* cell = Element("Icon", bars->transform(), Vec2(0), Vec2(0), Vec2(36, 36));
      auto* fill = cell->gameObject()->AddComponent<Image>();
      fill->sprite = sprite;
      fill->type = ImageType::Filled;
      fill->SetFillAmount(i < 7 ? 1.0f : 0.5f);
      fill->raycastTarget = false;
    }
  }
  Element("Crosshair", root, Vec2(0.5f, 0.5f), Vec2(0), Vec2(32, 32))
      ->gameObject()->AddComponent<Image>()->raycastTarget = false;
  auto* name = Element("Name", root, Vec2(0.5f, 0), Vec2(0, 200), Vec2(800, 50))
                   ->gameObject()->AddComponent<Text>();
  name->SetAlignment(TextAnchor::MiddleCenter);
  name->SetText("Stone Pickaxe");
}

void BM_PlayScreenUIFrame(benchmark::State& state) {
  Renderer::Initialize(RendererKind::Null);
  SceneManager::Reset();
  EventSystem::Main().Reset();
  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  BuildHud(canvas->transform());
  InputSystem input;
  SpriteBatch batch;
  const Vec2 screen(2400, 1080);
  const auto frame = [&] {
    input.BeginFrame();
    input.GetMouse().SetPosition(Vec2(1200, 700));  // over the world, as in play
    EventSystem::Main().Process(input, screen);
    Canvas::LayoutAll(screen);
    batch.Begin();
    Canvas::DrawAll(batch);
    batch.End();
  };
  frame();  // the first frame lays the texts out
  const long long before = BenchAlloc::All();
  for (auto _ : state) frame();
  state.counters["allocations/frame"] =
      double(BenchAlloc::All() - before) / double(state.iterations());
  EventSystem::Main().Reset();
  SceneManager::Reset();
}
BENCHMARK(BM_PlayScreenUIFrame);

}  // namespace
