#include "game/ui/PlayMenu.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/ColorTweens.h"
#include "engine/ui/Text.h"
#include "game/blocks/Block.h"
#include "game/ui/BagSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameSettings.h"
#include "game/player/PropertyComponent.h"
#include "game/tables/Tags.h"
#include "game/ui/QubScreenButton.h"
#include "game/ui/UI.h"
#include "game/ui/UIParts.h"

namespace Qub {
namespace {

using Engine::Color;
using Engine::Vec2;
using UIParts::AddRectangle;

// The HUD bars are rows of ten symbols (9 x 9 pixels, a pixel apart), drawn four times over.
constexpr Vec2 kBarSize{4 * 99, 4 * 9};
constexpr float kBarGap = 12;

// A bar of symbols above the hotbar: the empty symbols (when there are) under the full ones,
// which fill from the given side.
ProgressBarElement* AddBar(const char* name, Engine::Transform* parent, Vec2 position, const char* full,
                           const char* empty, Engine::FillOrigin origin) {
  Engine::Image* back = AddRectangle(name, parent, {0.5f, 0}, position, kBarSize, {1, 1, 1, 1});
  back->sprite = empty ? UIParts::LoadUISprite(empty) : nullptr;
  if (back->sprite == nullptr) back->color = Color(0, 0, 0, 0);
  Engine::Image* fill = AddRectangle("Full", back->transform(), {0.5f, 0.5f}, {0, 0}, kBarSize, {1, 1, 1, 1});
  fill->sprite = UIParts::LoadUISprite(full);
  fill->type = Engine::ImageType::Filled;
  fill->fillMethod = Engine::FillMethod::Horizontal;
  fill->fillOrigin = origin;
  auto* bar = back->gameObject()->AddComponent<ProgressBarElement>();
  bar->full = fill;
  return bar;
}

// The touch controls are dark and translucent, so the world shows through them and their
// white labels and knob read on sky and snow alike.
constexpr Color kControl{0.05f, 0.06f, 0.08f, 0.38f};
constexpr Color kKnob{1, 1, 1, 0.5f};

// A button that holds a virtual control while a finger is on it; LayOutTouchControls places it.
PlayMenu::TouchButton AddButton(const char* name, Engine::Transform* parent, Vec2 corner, float margin, Vec2 steps,
                                const char* path) {
  Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
  rect->gameObject()->AddComponent<Engine::Image>()->color = kControl;
  rect->gameObject()->AddComponent<QubScreenButton>()->internalControlPath = path;
  Engine::Text* label = UIParts::AddLabel(rect->transform(), name, PlayMenu::kButtonLabel);
  return {rect, label, corner, margin, steps};
}

// A stick's hidden Add or Remove button, pressed by the stick itself.
Engine::Handle<QubScreenButton> AddStickButton(const char* name, Engine::Transform* stick, const char* path) {
  auto* button = Engine::GameObject::Create(name, stick)->AddComponent<QubScreenButton>();
  button->internalControlPath = path;
  return button;
}

QubScreenStick* AddStick(Engine::RectTransform* area, const char* path, bool showKnob) {
  auto* back = area->gameObject()->AddComponent<Engine::Image>();
  back->color = showKnob ? kControl : Color(0, 0, 0, 0);
  auto* stick = area->gameObject()->AddComponent<QubScreenStick>();
  stick->controlPath = path;
  if (showKnob) {
    Engine::Image* knob = AddRectangle("Knob", area->transform(), {0.5f, 0.5f}, {0, 0}, Vec2(PlayMenu::kKnob), kKnob);
    stick->knob = knob->GetComponent<Engine::RectTransform>();
  }
  return stick;
}

// The touch controls, over the HUD; the look area lies under the buttons.
void AddTouchControls(PlayMenu& menu, Engine::Transform* root) {
  Engine::RectTransform* look = Engine::RectTransform::Create("LookStick", root);
  QubScreenStick* lookStick = AddStick(look, "<Gamepad>/rightStick", false);
  // The right stick's binding scales by 5: a full swipe turns the view as a held pad stick.
  lookStick->movementRange = 300;
  lookStick->add = AddStickButton("Add", look->transform(), "<Gamepad>/buttonEast");
  lookStick->remove = AddStickButton("Remove", look->transform(), "<Gamepad>/buttonWest");
  // The dig ring, placed at the finger by the stick; hidden by its scale until a dig begins.
  Engine::Image* ring = AddRectangle("Filler", look->transform(), {0, 0}, {0, 0}, {150, 150}, {1, 1, 1, 0.9f});
  ring->sprite = UIParts::LoadUISprite("Ring");
  auto* ringRect = ring->GetComponent<Engine::RectTransform>();
  ringRect->pivot = {0.5f, 0.5f};
  ringRect->transform()->SetLocalScale(Engine::Vec3(0));
  lookStick->filler = ringRect;
  menu.lookStick = lookStick;

  Engine::RectTransform* move = Engine::RectTransform::Create("MoveStick", root);
  menu.moveStick = AddStick(move, "<Gamepad>/leftStick", true);

  // Jump and Run stand up from the bottom corner, Bag and Pause along the top one.
  menu.touchButtons = {
      AddButton("Jump", root, {1, 0}, 95, {0, 0}, "<Gamepad>/buttonNorth"),
      AddButton("Run", root, {1, 0}, 95, {0, 1}, "<Gamepad>/buttonSouth"),
      AddButton("Bag", root, {1, 1}, 35, {0, 0}, "<Gamepad>/select"),
      AddButton("Pause", root, {1, 1}, 35, {1, 0}, "<Gamepad>/start"),
  };
  menu.LayOutTouchControls(GameSettings::Current());
}

void Bind(Lumo::BindableRangeValue<int>& value, const Engine::Handle<ProgressBarElement>& bar) {
  value.RegistBindAction([bar](int cur, int total) {
    if (ProgressBarElement* b = bar.Get()) b->UpdateProgress(cur, total);
  }, true);
}

}  // namespace

PlayMenu* PlayMenu::Create(Engine::Transform* parent) {
  Engine::RectTransform* root = Engine::RectTransform::Create("PlayMenu", parent);
  root->Stretch();
  auto* menu = root->gameObject()->AddComponent<PlayMenu>();
  // First, so that the hotbar and the buttons lie over the look area and take their presses.
  if (touchControls) AddTouchControls(*menu, root->transform());

  // The crosshair: a small plus with a dark edge, readable on sky and on snow.
  for (const auto& [size, color] : {std::pair{Vec2(34, 6), Color(0, 0, 0, 0.5f)}, std::pair{Vec2(30, 2), Color(1, 1, 1, 0.9f)}}) {
    AddRectangle("Crosshair", root->transform(), {0.5f, 0.5f}, {0, 0}, size, color);
    AddRectangle("Crosshair", root->transform(), {0.5f, 0.5f}, {0, 0}, Vec2(size.y, size.x), color);
  }

  menu->bagBar = BagBarElement::Create(root->transform(), HotbarBottom);

  // Above the hotbar: health and armour on the left, hunger and oxygen on the right, filling
  // from the outside in.
  const float left = -(kBarSize.x + kBarGap) / 2, right = (kBarSize.x + kBarGap) / 2;
  const float low = HotbarBottom + BagBarElement::kPitch + 8 + kBarGap, high = low + kBarSize.y + kBarGap / 2;
  using Engine::FillOrigin;
  menu->healthBar = AddBar("Health", root->transform(), {left, low}, "HeartRow", "HeartEmptyRow", FillOrigin::Left);
  menu->hungryBar = AddBar("Hungry", root->transform(), {right, low}, "HungerRow", "HungerEmptyRow", FillOrigin::Right);
  menu->armBar = AddBar("Arm", root->transform(), {left, high}, "ArmorRow", "ArmorEmptyRow", FillOrigin::Left);
  menu->oxygenBar = AddBar("Oxygen", root->transform(), {right, high}, "BubbleRow", nullptr, FillOrigin::Right);
  menu->armBar->emptyHideSelf = true;
  menu->oxygenBar->fullHideSelf = true;

  Engine::RectTransform* name = Engine::RectTransform::Create("ItemName", root->transform());
  name->Place({0.5f, 0}, {0, high + kBarSize.y + 2 * kBarGap}, {900, 56});
  const UIParts::ShadowedText label =
      UIParts::AddShadowedText("Name", name->transform(), Engine::Vec4(0), 40, Engine::TextAnchor::MiddleCenter);
  label.face->color.a = label.shadow->color.a = 0;
  menu->itemName = label.face;
  menu->itemNameShadow = label.shadow;
  return menu;
}

void PlayMenu::Initialize() {
  const Engine::Handle<BagBarElement> bar = bagBar;
  if (BagBarElement* b = bar.Get())
    b->Initialize([bar](BlockElement& element) {
      if (BagBarElement* strip = bar.Get()) strip->SetHightLightElement(element);
    });
  Engine::GameObject* player = Engine::GameObject::FindWithTag(Tags::Player);
  PropertyComponent* property = player ? player->GetComponent<PropertyComponent>() : nullptr;
  if (property == nullptr) return;
  Bind(property->health, healthBar);
  Bind(property->hungry, hungryBar);
  Bind(property->oxygen, oxygenBar);
  Bind(property->arm, armBar);
}

std::string PlayMenu::ItemName(std::uint32_t id) {
  if (id == Block::Air) return {};
  const Block* block = Block::Create(id);
  if (block == nullptr || block->item == nullptr) return {};
  // "WoodenPickaxe" reads "Wooden Pickaxe", "Candy_A" reads "Candy A".
  std::string name;
  for (const char c : block->item->Icon) {
    const bool upper = c >= 'A' && c <= 'Z';
    if (c == '_') name += ' ';
    else {
      if (upper && !name.empty() && name.back() != ' ') name += ' ';
      name += c;
    }
  }
  return name;
}

void PlayMenu::LayOutTouchControls(const GameSettings& settings) {
  laidOut = GameSettings::Revision();
  const float size = settings.buttonSize;
  const bool left = settings.buttonsLeft;
  // Mirrors an anchor and a position across the screen when the buttons stand on the left.
  const auto side = [left](Vec2 v, bool isAnchor) { return left ? Vec2(isAnchor ? 1 - v.x : -v.x, v.y) : v; };
  for (const TouchButton& each : touchButtons) {
    Engine::RectTransform* rect = each.rect.Get();
    if (rect == nullptr) continue;
    const Vec2 away(each.corner.x > 0.5f ? -1 : 1, each.corner.y > 0.5f ? -1 : 1);
    const Vec2 centre = away * (Vec2(each.margin + kButton * size / 2) + each.steps * (kButtonPitch * size));
    rect->Place(side(each.corner, true), side(centre, false), Vec2(kButton * size));
    rect->pivot = {0.5f, 0.5f};  // the position is the centre
    if (Engine::Text* label = each.label.Get()) label->SetFontSize(kButtonLabel * size);
  }
  if (QubScreenStick* stick = moveStick.Get()) {
    auto* rect = stick->GetComponent<Engine::RectTransform>();
    rect->Place(side({0, 0}, true), side(Vec2(kStickMargin + kStick * size / 2), false), Vec2(kStick * size));
    rect->pivot = {0.5f, 0.5f};
    stick->movementRange = kStickRange * size;
    if (Engine::RectTransform* knob = stick->knob.Get()) knob->sizeDelta = Vec2(kKnob * size);
  }
  if (QubScreenStick* stick = lookStick.Get()) {
    auto* rect = stick->GetComponent<Engine::RectTransform>();
    rect->anchorMin = {left ? 0 : 0.5f, 0};
    rect->anchorMax = {left ? 0.5f : 1, 1};
    rect->sizeDelta = {0, 0};
  }
}

void PlayMenu::Update() {
  if (!touchButtons.empty() && laidOut != GameSettings::Revision()) LayOutTouchControls(GameSettings::Current());
  // Nothing before Initialize: the block registry is not filled yet.
  BagBarElement* bar = bagBar.Get();
  if (bar == nullptr || bar->blocksUi.empty()) return;
  // A shown menu reads the keys and the pad itself (the bag's shoulders step its tabs).
  if (const UI* ui = UI::Instance(); ui && ui->IsInUI()) return;
  const Engine::InputSystem& input = Engine::InputSystem::Main();
  const int count = BagSystem::InUseCount;
  for (int digit = 1; digit <= count; ++digit) {
    const auto key = static_cast<Engine::Key>(static_cast<int>(Engine::Key::Digit0) + digit);
    if (input.GetKey(key).pressed) bar->Select(digit - 1);
  }
  // Away from the player moves left, as on the screen; the shoulders step; both wrap round.
  int steps = 0;
  const float scroll = input.GetMouseScroll().y;
  if (std::abs(scroll) >= 0.5f) steps -= static_cast<int>(std::lround(scroll));
  if (input.GetGamepadButton(Engine::GamepadButton::LeftShoulder).pressed) --steps;
  if (input.GetGamepadButton(Engine::GamepadButton::RightShoulder).pressed) ++steps;
  if (steps != 0) bar->Select(((bar->Selected() + steps) % count + count) % count);

  const std::uint32_t id = bar->GetCurrentHighlighted();
  if (bar->Selected() == shownSlot && id == shownItem) return;
  shownSlot = bar->Selected();
  shownItem = id;
  ShowItemName(id);
}

void PlayMenu::HideItemName() {
  nameFade.Kill();
  for (const auto& text : {itemName, itemNameShadow})
    if (Engine::Text* t = text.Get()) t->color.a = 0;
}

void PlayMenu::ShowItemName(std::uint32_t id) {
  Engine::Text* label = itemName.Get();
  if (label == nullptr) return;
  Engine::Text* shadow = itemNameShadow.Get();
  nameFade.Kill();
  const std::string name = ItemName(id);
  label->SetText(name);
  label->color.a = 1;
  if (shadow) shadow->SetText(name);
  // The shadow fades with the face, a little lighter.
  const Engine::Handle<Engine::Text> behind = itemNameShadow;
  const auto fade = [label, behind](Color c) {
    label->color = c;
    if (Engine::Text* s = behind.Get()) s->color.a = 0.75f * c.a;
  };
  fade(label->color);
  nameFade = Engine::TweenFade({label->Watch(), label}, [label] { return label->color; }, fade, 0, kNameFadeSeconds)
                 .SetDelay(kNameSeconds);
}

}  // namespace Qub
