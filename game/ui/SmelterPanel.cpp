/*
 * Shows one smelter's slots and bars and drives its burning while the panel is open. SetState
 * chooses the cell, and from then on the entity is looked up by that cell at each use, so one that
 * disappears is met as null. Update burns and refreshes, Rebuild also stores, and OnHide stores
 * once more and lets the cell go.
 */
#include "game/ui/SmelterPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/blocks/SmelterEntity.h"
#include "game/ui/BagMenu.h"
#include "game/ui/BagSystem.h"
#include "game/ui/UIParts.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto SmelterPanelLog = Lumo::GameLog("SmelterPanel");

}  // namespace

namespace Qub {
namespace {

// A bar of a colour filling from the left (or the bottom when vertical).
Engine::Image* AddBar(const char* name, Engine::Transform* parent, Engine::Vec2 position, Engine::Vec2 size,
                      Engine::Color color, bool vertical) {
  Engine::Image* back = UIParts::AddRectangle(name, parent, {0.5f, 0.5f}, position, size, {0, 0, 0, 0.6f});
  // The fill is 8 smaller than the back both ways, which leaves a rim of 4 on each side.
  Engine::Image* fill = UIParts::AddRectangle("Fill", back->transform(), {0.5f, 0.5f}, {0, 0}, size - Engine::Vec2(8), color);
  fill->type = Engine::ImageType::Filled;
  fill->fillMethod = vertical ? Engine::FillMethod::Vertical : Engine::FillMethod::Horizontal;
  fill->fillOrigin = vertical ? Engine::FillOrigin::Bottom : Engine::FillOrigin::Left;
  fill->SetFillAmount(0);
  return fill;
}

}  // namespace

SmelterPanel* SmelterPanel::Create(Engine::Transform* parent) {
  return MakeFrame<SmelterPanel>("SmelterPanel", parent, "Smelter");
}

// Builds three grids of a single slot, because the slots do not lie in rows.
void SmelterPanel::Initialize() {
  const Engine::Handle<SmelterPanel> self(this);
  const auto slot = [&](const char* name, Engine::Vec2 at, int index, BlockElement::PointDown press, bool canPut) {
    SlotGrid::Elements one = SlotGrid::Build(transform(), {0.5f, 0.5f}, at, 1, 1, std::move(press), [canPut] { return canPut; });
    if (one.empty() || one[0].Get() == nullptr) return Engine::Handle<BlockElement>();
    // A grid of one numbers its element 0, so the smelter's slot index is set afterwards.
    one[0].Get()->Index = index;
    one[0].Get()->gameObject()->SetName(name);
    return one[0];
  };
  // Raw above the flame, fuel below it, the product to the right past the progress arrow.
  const Engine::Handle<BlockElement> raws = slot("Raw", {-250, 200}, SmelterEntity::Raw, {}, true);
  const Engine::Handle<BlockElement> fuel = slot("Fuel", {-250, -40}, SmelterEntity::Fuel, {}, true);
  const Engine::Handle<BlockElement> product = slot("Product", {150, 80}, SmelterEntity::Product, [self](BlockElement&) {
    if (SmelterPanel* panel = self.Get()) panel->TakeProducts();
  }, false);
  // The order is a rule, not a matter of position on screen: Rebuild shows slot k on element k,
  // and Owns takes element 1 for the product.
  elements = {raws, product, fuel};
  fuelSlider = AddBar("FuelBar", transform(), {-200, 30}, {44, 80}, {0.95f, 0.55f, 0.15f, 1}, true);
  creatSlider = AddBar("CreatBar", transform(), {0, 30}, {180, 36}, {0.9f, 0.9f, 0.9f, 1}, false);
}

void SmelterPanel::SetState(const std::any& state) {
  const auto* at = std::any_cast<Engine::Int3>(&state);
  if (at == nullptr) {
    SmelterPanelLog.Error("SetState needs the smelter's cell");
    return;
  }
  // The cell and open are set before the first Entity() call, which returns null while open is
  // false.
  cell = *at;
  open = true;
  if (SmelterEntity* entity = Entity()) entity->OpenUI(true);
  SetActive(true);
  // Called here too, so a panel that was already active shows the new cell's slots.
  Rebuild();
}

SmelterEntity* SmelterPanel::Entity() const { return open ? SmelterEntity::Find(cell) : nullptr; }

// Returns a reference in all cases; without an entity it is the panel's own none.
BagItemData::Slots& SmelterPanel::Reference() {
  SmelterEntity* entity = Entity();
  return entity ? entity->Slots() : none;
}

bool SmelterPanel::Accepts(int index, const BagItemData* entering) const {
  if (Entity() == nullptr) return false;
  switch (index) {
    case SmelterEntity::Raw: return SmelterEntity::AcceptsRaw(entering);
    case SmelterEntity::Fuel: return SmelterEntity::AcceptsFuel(entering);
    default: return entering == nullptr;  // products only leave
  }
}

// The size test covers calls made before Initialize has filled elements.
bool SmelterPanel::Owns(const BlockElement* element) const {
  return element != nullptr && elements.size() > 1 && element == elements[1].Get();
}

// Storing is part of a rebuild, so a change to the slots followed by a refresh is also kept.
void SmelterPanel::Rebuild() {
  SlotPanel::Rebuild();
  FreshBars();
  Store();
}

void SmelterPanel::Store() {
  if (SmelterEntity* entity = Entity()) entity->Store();
}

// Both bars fall to 0 when there is no entity.
void SmelterPanel::FreshBars() {
  const SmelterEntity* entity = Entity();
  if (Engine::Image* fill = fuelSlider.Get())
    fill->SetFillAmount(entity ? entity->LeftBurnTime() / entity->BurnMaximum() : 0);
  if (Engine::Image* fill = creatSlider.Get())
    fill->SetFillAmount(entity ? entity->CreatNeedTime() / entity->NeedTime() : 0);
}

// Takes the whole product stack or nothing, and refreshes either way.
bool SmelterPanel::TakeProducts() {
  SmelterEntity* entity = Entity();
  BagSystem* bag = BagSystem::Instance();
  if (entity == nullptr || bag == nullptr) return false;
  std::shared_ptr<BagItemData>& product = entity->Slots()[SmelterEntity::Product];
  bool taken = false;
  // Fits is asked for the full count first, and the slot is emptied only after the bag took the
  // items, so a full bag leaves the product where it is.
  if (product && product->count > 0 && bag->Fits(product->id, product->count) && bag->TryAddItem(product->id, product->count)) {
    product.reset();
    taken = true;
  }
  // The bag's own areas changed as well, so the menu refreshes them and not just this panel.
  if (BagMenu* menu = Menu()) menu->FreshAreas();
  Rebuild();
  return taken;
}

void SmelterPanel::Update() {
  if (!open || !Active()) return;
  SmelterEntity* entity = Entity();
  if (entity == nullptr) return;
  // Repeated each frame because the entity is looked up anew and may not be the one SetState
  // marked.
  entity->OpenUI(true);
  // The slots are redrawn only when Burn returns true; the bars below move every frame.
  if (entity->Burn(Engine::Time::deltaTime())) {
    if (BagMenu* menu = Menu()) menu->FreshAreas();
    else Rebuild();
  }
  FreshBars();
}

// open is cleared last, since Store and Entity() would find no entity once it is false.
void SmelterPanel::OnHide() {
  Store();
  if (SmelterEntity* entity = Entity()) entity->OpenUI(false);
  open = false;
}

}  // namespace Qub
