/*
 * Builds the worn-equipment column and the figure preview, and turns what is worn into the
 * player's armour value. Reference hands out BagSystem's inEquip list, and Accepts decides by slot
 * index which item may enter. Rebuild, OnShow and OnHide each lead to a fresh sum from WornArmour,
 * which goes to the player's PropertyComponent. The preview camera draws into a texture that the
 * panel's image shows, and it is switched on and off with the panel.
 */
#include "game/ui/PropertyPanel.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/blocks/Block.h"
#include "game/player/PlayerTemplate.h"
#include "game/player/PropertyComponent.h"
#include "game/player/RenderCameraComponent.h"
#include "game/tables/Layer.h"
#include "game/tables/Tags.h"
#include "game/ui/BagSystem.h"
#include "game/ui/UIParts.h"

namespace Qub {
namespace {

constexpr Engine::Color kPreviewBackground{0.2f, 0.23f, 0.28f, 1};

PropertyComponent* PlayerProperty() {
  Engine::GameObject* player = Engine::GameObject::FindWithTag(Tags::Player);
  return player ? player->GetComponent<PropertyComponent>() : nullptr;
}

}  // namespace

PropertyPanel* PropertyPanel::Create(Engine::Transform* parent) {
  return MakeFrame<PropertyPanel>("PropertyPanel", parent, "Equipment");
}

void PropertyPanel::Initialize() {
  elements.clear();
  // k is at once the slot's Index, its place in SlotNames and its row, so reordering SlotNames
  // also changes which index takes which kind.
  for (int k = 0; k < static_cast<int>(SlotNames.size()); ++k) {
    // A column at the left, each slot named after its kind, with the kind written beside it.
    const Engine::Vec2 at{-380, 170 - k * SlotGrid::Pitch};
    SlotGrid::Elements slot = SlotGrid::Build(transform(), {0.5f, 0.5f}, at, 1, 1, {}, [] { return true; });
    if (slot.empty() || slot[0].Get() == nullptr) continue;
    BlockElement* element = slot[0].Get();
    element->Index = k;
    element->gameObject()->SetName(std::string(SlotNames[static_cast<std::size_t>(k)]));
    Engine::RectTransform* name = Engine::RectTransform::Create("Kind", transform());
    name->Place({0.5f, 0.5f}, {at.x + SlotGrid::Pitch + 110, at.y - BlockElement::kSize / 2}, {220, 60});
    UIParts::AddLabel(name->transform(), SlotNames[static_cast<std::size_t>(k)], 28)->SetAlignment(Engine::TextAnchor::MiddleLeft);
    elements.push_back(slot[0]);
  }
  MakePreview();
}

// Without a renderer or a tagged player this returns early and leaves both handles empty, which is
// why OnShow and OnHide test previewCamera.
void PropertyPanel::MakePreview() {
  if (Engine::Renderer::IsNull()) return;
  Engine::GameObject* player = Engine::GameObject::FindWithTag(Tags::Player);
  if (player == nullptr) return;
  // The camera and the image share this texture. Its 256 by 384 has the same 2:3 shape as the 300
  // by 450 frame below, so the figure is not stretched.
  auto texture = std::make_shared<Engine::RenderTexture>(256, 384);
  Engine::GameObject* eye = Engine::GameObject::Create("PreviewCamera", transform());
  auto* camera = eye->AddComponent<Engine::Camera>();
  // The figure alone, on a plain ground: not the world behind it, nor the first-person hand.
  camera->cullingMask = 1u << Layer::Player;
  camera->clearFlags = Engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = kPreviewBackground;
  camera->SetTargetTexture(texture);
  // Starts off because the panel starts hidden; OnShow turns it on.
  camera->SetEnabled(false);
  previewCamera = camera;
  auto* follow = eye->AddComponent<RenderCameraComponent>();
  follow->follow = player;
  // Level with the middle of the body, so the whole figure fits.
  follow->offsetY = PlayerTemplate::kColliderCenter.y;
  Engine::RectTransform* frame = Engine::RectTransform::Create("Preview", transform());
  frame->Place({0.5f, 0.5f}, {220, -20}, {300, 450});
  auto* image = frame->gameObject()->AddComponent<Engine::RawImage>();
  image->texture = texture;
  image->raycastTarget = false;
  preview = image;
}

// Without a BagSystem the caller gets the panel's own list, since a reference has to refer to
// something.
BagItemData::Slots& PropertyPanel::Reference() {
  BagSystem* bag = BagSystem::Instance();
  return bag ? bag->inEquip : none;
}

// A null item passes at any valid index. Otherwise the slot's name must occur in BlockType with
// the same case: index 3 takes a BlockType holding "Boots" and refuses one holding only "boots".
bool PropertyPanel::Accepts(int index, const BagItemData* entering) const {
  if (index < 0 || index >= static_cast<int>(SlotNames.size())) return false;
  if (entering == nullptr) return true;
  const Block* block = Block::Create(entering->id);
  return block && block->item && block->item->BlockType.find(SlotNames[static_cast<std::size_t>(index)]) != std::string::npos;
}

// Adds up the slots afresh on each call, so there is no running total to keep in step. Empty slots
// and ids without item data add nothing.
int PropertyPanel::WornArmour() {
  int armour = 0;
  if (BagSystem* bag = BagSystem::Instance())
    for (const auto& worn : bag->inEquip)
      if (const Block* block = worn ? Block::Create(worn->id) : nullptr; block && block->item) armour += block->item->AtkAddition;
  return armour;
}

void PropertyPanel::Rebuild() {
  SlotPanel::Rebuild();
  if (PropertyComponent* property = PlayerProperty()) property->ApplyArm(WornArmour());
}

void PropertyPanel::OnShow() {
  if (Engine::Camera* camera = previewCamera.Get()) camera->SetEnabled(true);
  Rebuild();
}

void PropertyPanel::OnHide() {
  if (Engine::Camera* camera = previewCamera.Get()) camera->SetEnabled(false);
  if (PropertyComponent* property = PlayerProperty()) property->ApplyArm(WornArmour());
}

}  // namespace Qub
