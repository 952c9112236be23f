#include "game/ui/PlayMenu.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/PropertyComponent.h"
#include "game/tables/Tags.h"
#include "game/ui/QubScreenButton.h"
#include "game/ui/UIParts.h"

namespace Qub {
namespace {

using Engine::Color;
using Engine::Vec2;
using UIParts::AddRectangle;

constexpr Vec2 kBarSize{360, 22};
constexpr float kBarGap = 10;

// A bar above the bottom edge: a dark back and a coloured fill from the left.
ProgressBarElement* AddBar(const char* name, Engine::Transform* parent, Vec2 position, Color color) {
  Engine::Image* back = AddRectangle(name, parent, {0.5f, 0}, position, kBarSize, {0, 0, 0, 0.45f});
  Engine::Image* fill = AddRectangle("Full", back->transform(), {0.5f, 0.5f}, {0, 0}, kBarSize - Vec2(6), color);
  fill->type = Engine::ImageType::Filled;
  fill->fillMethod = Engine::FillMethod::Horizontal;
  fill->fillOrigin = Engine::FillOrigin::Left;
  auto* bar = back->gameObject()->AddComponent<ProgressBarElement>();
  bar->full = fill;
  return bar;
}

// The touch controls are translucent, so the world shows through them.
constexpr Color kControl{1, 1, 1, 0.22f};
constexpr Color kKnob{1, 1, 1, 0.45f};

// A button that holds a virtual control while a finger is on it, centred at position.
void AddButton(const char* name, Engine::Transform* parent, Vec2 anchor, Vec2 position, const char* path) {
  Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
  rect->Place(anchor, position, {150, 150});
  rect->pivot = {0.5f, 0.5f};  // position is the centre
  rect->gameObject()->AddComponent<Engine::Image>()->color = kControl;
  rect->gameObject()->AddComponent<QubScreenButton>()->internalControlPath = path;
  UIParts::AddLabel(rect->transform(), name, 34);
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
    Engine::Image* knob = AddRectangle("Knob", area->transform(), {0.5f, 0.5f}, {0, 0}, {110, 110}, kKnob);
    stick->knob = knob->GetComponent<Engine::RectTransform>();
  }
  return stick;
}

// The touch controls, over the HUD; the look area lies under the buttons.
void AddTouchControls(PlayMenu& menu, Engine::Transform* root) {
  Engine::RectTransform* look = Engine::RectTransform::Create("LookStick", root);
  look->anchorMin = {0.5f, 0};
  look->anchorMax = {1, 1};
  look->sizeDelta = {0, 0};
  QubScreenStick* lookStick = AddStick(look, "<Gamepad>/rightStick", false);
  // The right stick's binding scales by 5: a full swipe turns the view as a held pad stick.
  lookStick->movementRange = 300;
  lookStick->add = AddStickButton("Add", look->transform(), "<Gamepad>/buttonEast");
  lookStick->remove = AddStickButton("Remove", look->transform(), "<Gamepad>/buttonWest");
  menu.lookStick = lookStick;

  Engine::RectTransform* move = Engine::RectTransform::Create("MoveStick", root);
  move->Place({0, 0}, {250, 250}, {300, 300});
  move->pivot = {0.5f, 0.5f};
  menu.moveStick = AddStick(move, "<Gamepad>/leftStick", true);

  AddButton("Jump", root, {1, 0}, {-170, 170}, "<Gamepad>/buttonNorth");
  AddButton("Run", root, {1, 0}, {-170, 340}, "<Gamepad>/buttonSouth");
  AddButton("Bag", root, {1, 1}, {-110, -110}, "<Gamepad>/select");
  AddButton("Pause", root, {1, 1}, {-280, -110}, "<Gamepad>/start");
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

  // The crosshair: a small plus with a dark edge, readable on sky and on snow.
  for (const auto& [size, color] : {std::pair{Vec2(34, 6), Color(0, 0, 0, 0.5f)}, std::pair{Vec2(30, 2), Color(1, 1, 1, 0.9f)}}) {
    AddRectangle("Crosshair", root->transform(), {0.5f, 0.5f}, {0, 0}, size, color);
    AddRectangle("Crosshair", root->transform(), {0.5f, 0.5f}, {0, 0}, Vec2(size.y, size.x), color);
  }

  // Above the hotbar's place: health and armour on the left, hunger and oxygen on the right.
  const float left = -(kBarSize.x + kBarGap) / 2, right = (kBarSize.x + kBarGap) / 2;
  const float low = 150, high = low + kBarSize.y + kBarGap;
  menu->healthBar = AddBar("Health", root->transform(), {left, low}, {0.86f, 0.16f, 0.16f, 1});
  menu->hungryBar = AddBar("Hungry", root->transform(), {right, low}, {0.85f, 0.55f, 0.18f, 1});
  menu->armBar = AddBar("Arm", root->transform(), {left, high}, {0.72f, 0.76f, 0.8f, 1});
  menu->oxygenBar = AddBar("Oxygen", root->transform(), {right, high}, {0.3f, 0.72f, 0.95f, 1});
  menu->armBar->emptyHideSelf = true;
  menu->oxygenBar->fullHideSelf = true;
  if (touchControls) AddTouchControls(*menu, root->transform());
  return menu;
}

void PlayMenu::Initialize() {
  Engine::GameObject* player = Engine::GameObject::FindWithTag(Tags::Player);
  PropertyComponent* property = player ? player->GetComponent<PropertyComponent>() : nullptr;
  if (property == nullptr) return;
  Bind(property->health, healthBar);
  Bind(property->hungry, hungryBar);
  Bind(property->oxygen, oxygenBar);
  Bind(property->arm, armBar);
}

}  // namespace Qub
