/*
 * Draws one slot's stack and turns presses on it into a shared selection. Build creates the parts
 * and stores handles to them, and Initialize then supplies the index, the press action and the
 * input rule. FreshData compares a stack with the remembered id, count and wear and touches the
 * costly parts only where they differ. Whether the icon object is active doubles as the record of
 * an empty slot, which IsVirtual and ShowLookOf read. Selected is one static handle shared by all
 * elements, set on press and cleared on release.
 */
#include "game/ui/BlockElement.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/blocks/Block.h"
#include "game/data/ToolItemData.h"
#include "game/tables/Consts.h"
#include "game/ui/UIParts.h"

namespace Qub {
namespace {

constexpr float kIconSize = 68;
constexpr Engine::Vec2 kBarSize{72, 9};

}  // namespace

void BlockElement::Initialize(int index, PointDown pointDown, bool canPut) {
  Initialize(index, std::move(pointDown), [canPut] { return canPut; });
}

void BlockElement::Initialize(int index, PointDown pointDown, std::function<bool()> canPut) {
  Index = index;
  onPointDown = std::move(pointDown);
  CanInput = std::move(canPut);
}

void BlockElement::ShowIcon(bool shown) {
  if (Engine::Image* i = icon.Get()) i->gameObject()->SetActive(shown);
  for (const auto& label : {text, textShadow})
    if (Engine::Text* t = label.Get()) t->gameObject()->SetActive(shown);
}

void BlockElement::FreshData(const BagItemData* data) {
  // Air and a count of 0 or less are drawn as an empty slot, just like null.
  if (data == nullptr || data->id == Block::Air || data->count <= 0) {
    FreshData();
    return;
  }
  const Block* block = Block::Create(data->id);
  const Table_Item::ItemConfig* item = block ? block->item : nullptr;
  if (data->id != shownId) {
    shownId = data->id;
    // A new id makes the old count and wear meaningless: the same durability on another tool can
    // be a different fraction, so both are forced to redraw below.
    shownCount = shownDurable = -1;
    if (Engine::Image* i = icon.Get())
      i->sprite = item ? UIParts::LoadSprite(fmt::format(fmt::runtime(Consts::Path::Icon), item->Icon)) : nullptr;
  }
  ShowIcon(true);
  if (data->count != shownCount) {
    shownCount = data->count;
    // A single item gives an empty string, which wipes a number left from a larger stack.
    const std::string count = shownCount >= 2 ? std::to_string(shownCount) : std::string();
    for (const auto& label : {text, textShadow})
      if (Engine::Text* t = label.Get()) t->SetText(count);
  }
  const auto* tool = dynamic_cast<const ToolItemData*>(data);
  // The bar needs both a tool object and a positive table durability; the latter also keeps the
  // division below from dividing by zero.
  const bool worn = tool && item && item->Durable > 0;
  if (Engine::Image* bar = durableSlider.Get()) bar->gameObject()->SetActive(worn);
  if (worn && tool->durable != shownDurable) {
    shownDurable = tool->durable;
    const float left = static_cast<float>(shownDurable) / static_cast<float>(item->Durable);
    if (Engine::Image* fill = durableFill.Get()) {
      // With 150 of 200 left, the fill is 0.75 and the colour (0.5, 0.85, 0.2); with 40 left, 0.2
      // and (0.9, 0.34, 0.15).
      fill->SetFillAmount(left);
      // Green while fresh, through yellow to red as it wears out.
      fill->color = left > 0.5f ? Engine::Color(2 * (1 - left), 0.85f, 0.2f, 1) : Engine::Color(0.9f, 1.7f * left, 0.15f, 1);
    }
  }
}

void BlockElement::FreshData() {
  // Forgetting what was drawn makes the same item load its icon again when it returns to this
  // slot.
  shownId = 255;
  shownCount = shownDurable = -1;
  ShowIcon(false);
  if (Engine::Image* bar = durableSlider.Get()) bar->gameObject()->SetActive(false);
}

// Copies from the other element's drawn parts, not from a stack, so it needs no item data. The
// remembered values come along to match the copied picture.
void BlockElement::ShowLookOf(const BlockElement& other) {
  shownId = other.shownId;
  shownCount = other.shownCount;
  shownDurable = other.shownDurable;
  ShowIcon(!other.IsVirtual());
  const Engine::Image* otherIcon = other.icon.Get();
  if (Engine::Image* i = icon.Get(); i && otherIcon) i->sprite = otherIcon->sprite;
  if (const Engine::Text* otherText = other.text.Get())
    for (const auto& label : {text, textShadow})
      if (Engine::Text* t = label.Get()) t->SetText(otherText->GetText());
  const Engine::Image* otherBar = other.durableSlider.Get();
  if (Engine::Image* bar = durableSlider.Get(); bar && otherBar) bar->gameObject()->SetActive(otherBar->gameObject()->activeSelf());
  const Engine::Image* otherFill = other.durableFill.Get();
  if (Engine::Image* fill = durableFill.Get(); fill && otherFill) {
    fill->SetFillAmount(otherFill->GetFillAmount());
    fill->color = otherFill->color;
  }
}

void BlockElement::ClearBackground() {
  // The background image sits on the root object, so only the component is disabled; deactivating
  // the object would hide the icon and count too.
  if (Engine::Image* b = background.Get()) b->SetEnabled(false);
}

bool BlockElement::IsVirtual() const {
  const Engine::Image* i = icon.Get();
  return i == nullptr || !i->gameObject()->activeSelf();
}

void BlockElement::OnSelected(bool selected) {
  Engine::Image* frame = selectedHighLight.Get();
  if (frame == nullptr) return;
  Engine::Transform& t = *frame->transform();
  // A grow tween still running would overwrite the zero scale set below and bring the frame back.
  Engine::TweenManager::Kill(&t);
  if (selected) Engine::TweenScale(t, Engine::Vec3(1), kHighlightSeconds).SetIgnoreTimeScale();
  else t.SetLocalScale(Engine::Vec3(0));
}

void BlockElement::OnPointerDown(const Engine::PointerEvent&) {
  if (onPointDown) onPointDown(*this);
  // The slot's action has already run, so it still sees the previous Selected, and CanInput is
  // asked about the state the action left behind.
  if (IsDropElement || (CanInput && CanInput())) Selected = this;
}

void BlockElement::OnPointerUp(const Engine::PointerEvent&) { Selected = {}; }

Engine::GameObject* BlockElement::Build(Engine::Scene& scene) {
  Engine::GameObject* root = scene.CreateGameObject("BlockElement");
  root->AddComponent<Engine::RectTransform>()->sizeDelta = Engine::Vec2(kSize);
  auto* element = root->AddComponent<BlockElement>();
  auto* back = root->AddComponent<Engine::Image>();
  back->sprite = UIParts::LoadUISprite("Slot");
  element->background = back;

  Engine::Image* picture = UIParts::AddRectangle("Icon", root->transform(), {0.5f, 0.5f}, {0, 0}, Engine::Vec2(kIconSize), {1, 1, 1, 1});
  picture->preserveAspect = true;
  element->icon = picture;

  const UIParts::ShadowedText count =
      UIParts::AddShadowedText("Count", root->transform(), Engine::Vec4(8, 6, 12, 4), 32, Engine::TextAnchor::LowerRight);
  element->text = count.face;
  element->textShadow = count.shadow;

  Engine::Image* bar = UIParts::AddRectangle("Durable", root->transform(), {0.5f, 0}, {0, 10}, kBarSize, {0.05f, 0.05f, 0.05f, 0.9f});
  // As a child of the bar, the fill disappears with it. Filled from the left, half durability
  // covers 36 of its 72 units.
  Engine::Image* fill = UIParts::AddRectangle("Fill", bar->transform(), {0, 0}, {0, 0}, kBarSize, {0.2f, 0.85f, 0.2f, 1});
  fill->type = Engine::ImageType::Filled;
  fill->fillMethod = Engine::FillMethod::Horizontal;
  fill->fillOrigin = Engine::FillOrigin::Left;
  element->durableSlider = bar;
  element->durableFill = fill;

  Engine::Image* frame = UIParts::AddRectangle("HighLight", root->transform(), {0.5f, 0.5f}, {0, 0}, Engine::Vec2(kSize * 1.2f), {1, 1, 1, 1});
  frame->sprite = UIParts::LoadUISprite("SlotSelected");
  // Zero scale is the unselected state, from which OnSelected grows the frame.
  frame->transform()->SetLocalScale(Engine::Vec3(0));
  element->selectedHighLight = frame;

  // Comes after the handles are set, because parts without a handle are skipped and would stay
  // visible in the empty template.
  element->FreshData();
  return root;
}

}  // namespace Qub
