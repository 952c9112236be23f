/*
 * Runs the full-screen bag menu: panels on a left and a right side, a hotbar strip, a throw-away
 * slot and a cursor for the gamepad. Create builds the objects, and Initialize collects the slot
 * areas and opens the first tabs. While the menu is active, Update turns touch, mouse and pad
 * input into one slot per frame and hands it to the SlotGesture, which calls back into the menu to
 * highlight, refresh, split or throw away. The right side shows either the panel of its last tab
 * or a temporary one set by ShowTemp, which takes precedence until the menu hides.
 */
#include "game/ui/BagMenu.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/blocks/Block.h"
#include "game/blocks/EffectSystem.h"
#include "game/blocks/SmelterEntity.h"
#include "game/ui/BagBarElement.h"
#include "game/ui/BagSystem.h"
#include "game/ui/BlockElement.h"
#include "game/ui/BlockStorePanel.h"
#include "game/ui/BuildPanel.h"
#include "game/ui/CombinePanel.h"
#include "game/ui/CraftTablePanel.h"
#include "game/ui/EquipmentPanel.h"
#include "game/ui/ItemPanel.h"
#include "game/ui/NaturePanel.h"
#include "game/ui/PlayMenu.h"
#include "game/ui/PropertyPanel.h"
#include "game/ui/SearchPanel.h"
#include "game/ui/SmelterPanel.h"
#include "game/ui/SplitProgressBarElement.h"
#include "game/ui/StorePanel.h"
#include "game/ui/UI.h"
#include "game/ui/UIParts.h"
#include "game/world/QubWorld.h"

namespace Qub {
namespace {

using Engine::Vec2;

// The two sides' frames, centred this far either side of the middle, a little above it, until
// the first layout fits them to the screen.
constexpr float kSideX = 440, kSideY = 60;
constexpr float kTabHeight = 64, kTabGap = 6;
// Space between the sides and round the edges of the screen.
constexpr float kGap = 40, kMargin = 12;
// The item's name lies above the hotbar strip; the sides stay above it.
constexpr float kNameBottom = PlayMenu::HotbarBottom + BlockElement::kSize + 68, kNameHeight = 50;
constexpr float kNameWidth = 900;
// The throw-away slot sits right of the strip; on a portrait screen, which the strip fills from
// side to side, it sits above the strip's right end, beside the item's name.
constexpr float kDropX = 560;
// On a portrait screen the sides stay below the close button in the top right corner.
constexpr float kCloseReserve = 40 + 96 + kMargin;
// The split bar opens this far above the source.
constexpr float kSplitBarRise = 150;
// Seconds between cursor steps while the pad's stick is held.
constexpr double kCursorRepeat = 0.22;

struct TabSpec {
  const char* name;   // the panel's class name without "Panel"
  const char* label;  // what the button reads
};
// The order matters: the first left tab is the one opened at the start and after a mode change,
// and the only one left in survival. Each name plus "Panel" must equal the name of a panel's game
// object, or PanelNamed finds nothing and the tab does nothing.
constexpr TabSpec kLeftTabs[] = {{"Store", "Bag"},   {"Build", "Build"},   {"Equipment", "Tools"},
                                 {"Item", "Items"},  {"Nature", "Nature"}, {"Search", "Search"}};
// Initialize opens the second of these by its index, so reordering them changes the panel shown
// first.
constexpr TabSpec kRightTabs[] = {{"Property", "Armour"}, {"Combine", "Craft"}};

Engine::Vec2 Centre(const Engine::Rect& rect) { return rect.GetMin() + Vec2(rect.width, rect.height) * 0.5f; }

// The pointer may rest on a child of a slot, such as its icon, so the search climbs the parents
// until one carries a BlockElement. Null when nothing is hovered or the root is passed.
BlockElement* ElementUnder(Engine::GameObject* hovered) {
  for (Engine::GameObject* at = hovered; at != nullptr;) {
    if (auto* element = at->GetComponent<BlockElement>()) return element;
    Engine::Transform* up = at->transform()->parent();
    at = up ? up->gameObject() : nullptr;
  }
  return nullptr;
}

}  // namespace

// The gesture knows slots only as an area and an index; these callbacks translate them into
// elements and widgets. They capture this, so the menu has to stay at its address for as long as
// the gesture may call them.
BagMenu::BagMenu()
    : gesture({
          .activeAreas = [this] { return ActiveAreas(); },
          .freshAreas = [this] { FreshAreas(); },
          .highlight = [this](SlotGesture::Slot slot, bool on) {
            if (BlockElement* element = ElementOf(slot)) element->OnSelected(on);
          },
          .showSplitBar = [this](SlotGesture::Slot slot) { ShowSplitBar(slot); },
          .updateSplitBar = [this](int cur, int total) {
            if (SplitProgressBarElement* bar = splitProgressBar.Get()) bar->UpdateBar(cur, total);
          },
          .hideSplitBar = [this] {
            if (SplitProgressBarElement* bar = splitProgressBar.Get()) bar->Hide();
          },
          .throwAway = [this](std::shared_ptr<BagItemData> stack) { ThrowAway(std::move(stack)); },
      }) {}

// Builds the whole tree under parent but shows no bag contents yet; that needs Initialize. The
// widgets that are reached later are kept as handles, which read as null once their object is
// gone.
BagMenu* BagMenu::Create(Engine::Transform* parent) {
  Engine::RectTransform* root = Engine::RectTransform::Create("BagMenu", parent);
  root->Stretch();
  Engine::Image* dim = root->gameObject()->AddComponent<Engine::Image>();
  dim->color = Engine::Color(0, 0, 0, 0.55f);
  auto* menu = root->gameObject()->AddComponent<BagMenu>();

  const auto side = [&](const char* name, float x) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(name, root->transform());
    rect->Place({0.5f, 0.5f}, {x, kSideY}, SlotPanel::FrameSize);
    return rect->transform();
  };
  Engine::Transform* left = side("Left", -kSideX);
  Engine::Transform* right = side("Right", kSideX);
  menu->sideLeft = left->gameObject()->GetComponent<Engine::RectTransform>();
  menu->sideRight = right->gameObject()->GetComponent<Engine::RectTransform>();
  StorePanel::Create(left);
  BuildPanel::Create(left);
  EquipmentPanel::Create(left);
  ItemPanel::Create(left);
  NaturePanel::Create(left);
  SearchPanel::Create(left);
  PropertyPanel::Create(right);
  CombinePanel::Create(right);
  // This panel and the two after it have no tab, so the tab buttons cannot reach them; they take
  // the right side by way of ShowTemp.
  CraftTablePanel::Create(right);
  BlockStorePanel::Create(right);
  SmelterPanel::Create(right);

  // The tabs sit on each frame's top edge.
  const auto tabs = [&](const char* name, float x, std::span<const TabSpec> specs, std::vector<Tab>& made, bool isLeft) {
    Engine::RectTransform* row = Engine::RectTransform::Create(name, root->transform());
    // The row's centre lies half a frame, the gap of 6 and half a tab height (32) above the
    // frame's centre.
    const float top = kSideY + SlotPanel::FrameSize.y / 2 + kTabHeight / 2 + kTabGap;
    row->Place({0.5f, 0.5f}, {x, top}, {SlotPanel::FrameSize.x, kTabHeight});
    // n buttons with gaps of 6 between them fill the frame exactly: n * width + (n - 1) * 6 equals
    // the frame's width. Counting at least four keeps the two right tabs at a quarter of the row
    // each instead of stretching them to half.
    const float width = (SlotPanel::FrameSize.x + 6) / static_cast<float>(std::max<std::size_t>(specs.size(), 4)) - 6;
    for (std::size_t k = 0; k < specs.size(); ++k) {
      // Centre of button k measured from the row's middle: start at the left edge, go in by half a
      // button, then on by one button and gap for each k.
      const float at = -SlotPanel::FrameSize.x / 2 + width / 2 + static_cast<float>(k) * (width + 6);
      UIParts::LabelledButton button =
          UIParts::AddButton(specs[k].name, row->transform(), {0.5f, 0.5f}, {at, 0}, {width, kTabHeight}, specs[k].label);
      made.push_back({button.button, specs[k].name});
      // The listener holds a handle and an index rather than pointers: the menu may be gone when
      // it fires, and made may move its tabs in memory as later ones are added.
      const Engine::Handle<BagMenu> self(menu);
      const std::size_t index = k;
      button.button->onClick.AddListener([self, index, isLeft] {
        BagMenu* m = self.Get();
        if (m == nullptr) return;
        const std::vector<Tab>& all = isLeft ? m->leftTabs : m->rightTabs;
        if (index < all.size()) m->OnPanelButtonBindCallback(all[index], isLeft);
      });
    }
    return row;
  };
  menu->button_left = tabs("LeftTabs", -kSideX, kLeftTabs, menu->leftTabs, true);
  menu->button_right = tabs("RightTabs", kSideX, kRightTabs, menu->rightTabs, false);

  menu->bagBar = BagBarElement::Create(root->transform(), PlayMenu::HotbarBottom);
  // The throw-away slot, right of the strip.
  if (Engine::GameObject* drop = Engine::Instantiate(BlockElement::Build, root->transform())) {
    auto* rect = drop->GetComponent<Engine::RectTransform>();
    rect->Place({0.5f, 0}, {kDropX, PlayMenu::HotbarBottom + BlockElement::kSize / 2}, Vec2(BlockElement::kSize));
    // The position given above is the slot's centre, so the pivot is moved there; Layout then
    // scales the slot evenly round that point.
    rect->pivot = {0.5f, 0.5f};
    drop->SetName("ThrowAway");
    auto* element = drop->GetComponent<BlockElement>();
    // Update reads this flag to tell a press here from a press on a bag slot.
    element->IsDropElement = true;
    if (Engine::Image* back = element->background.Get()) back->color = Engine::Color(0.7f, 0.25f, 0.2f, 1);
    UIParts::AddLabel(drop->transform(), "Drop", 28);
    menu->dropElement = element;
  }
  Engine::RectTransform* name = Engine::RectTransform::Create("ItemName", root->transform());
  name->Place({0.5f, 0}, {0, kNameBottom}, {kNameWidth, kNameHeight});
  menu->nameRect = name;
  menu->itemName = UIParts::AddLabel(name->transform(), "", 34);

  Engine::Image* frame = UIParts::AddRectangle("Cursor", root->transform(), {0.5f, 0.5f}, {0, 0},
                                               Vec2(BlockElement::kSize + 16), {1, 0.85f, 0.2f, 0.55f});
  // Stays off until MouseAndPad finds a cursor element that is on screen.
  frame->gameObject()->SetActive(false);
  menu->cursorFrame = frame;
  menu->splitProgressBar = SplitProgressBarElement::Create(root->transform());
  menu->closeButton = menu->AddCloseButton();
  // At scale zero the finished menu is invisible until something raises the scale.
  root->transform()->SetLocalScale(Engine::Vec3(0));
  return menu;
}

// Needs the panels and the strip from Create. It fills the strip, hides the panels, gathers the
// areas and then opens one tab on each side.
void BagMenu::Initialize() {
  MenuBase::Initialize();
  BagBarElement* strip = bagBar.Get();
  // The strip's slots get no callback of their own; a press on them is picked up in Update through
  // BlockElement::Selected.
  if (strip) strip->Initialize(nullptr);
  for (const auto& panel : panels)
    if (PanelBase* p = panel.Get()) p->SetActive(false);
  // The strip comes first, then those panels that are slot areas; the cast drops the others. The
  // list holds plain pointers and is not refreshed later, so the panels must live as long as the
  // menu uses it.
  areas.clear();
  if (strip) areas.push_back(strip);
  for (const auto& panel : panels)
    if (auto* area = dynamic_cast<IBlockArea*>(panel.Get())) areas.push_back(area);
  if (!leftTabs.empty()) OnPanelButtonBindCallback(leftTabs[0], true);
  if (rightTabs.size() > 1) OnPanelButtonBindCallback(rightTabs[1], false);
  // The right panel is switched off again but remains in lastRightPanel, from where OnShow brings
  // it back.
  if (PanelBase* shownRight = lastRightPanel.Get()) shownRight->SetActive(false);
  if (QubWorld* world = QubWorld::Instance())
    modeListener = world->Mode.RegistBindAction([this](WorldMode mode) { ShowDivideBtns(mode); }, true);
  gesture.ClearSelection();
}

void BagMenu::OnDestroy() {
  // The listener captures this, so it must be removed before the menu goes. The world may already
  // have been destroyed, hence the check.
  if (QubWorld* world = QubWorld::Instance()) world->Mode.RemoveBindAction(modeListener);
  MenuBase::OnDestroy();
}

PanelBase* BagMenu::PanelNamed(std::string_view name) const {
  for (const auto& panel : panels)
    if (PanelBase* p = panel.Get(); p && p->gameObject()->name() == name) return p;
  return nullptr;
}

// Swaps the panel on one side. An unknown name or the panel already open changes nothing, so
// pressing the open tab keeps the current selection.
void BagMenu::OnPanelButtonBindCallback(const Tab& tab, bool left) {
  PanelBase* panel = PanelNamed(tab.name + "Panel");
  Engine::Handle<PanelBase>& current = left ? lastLeftPanel : lastRightPanel;
  if (panel == nullptr || panel == current.Get()) return;
  if (PanelBase* old = current.Get()) {
    // The selection is dropped while the old panel is still current, so that no slot of a hidden
    // panel stays picked. The cast gives null for a panel that is no slot area.
    gesture.ClearSelectionIn(dynamic_cast<IBlockArea*>(old));
    old->SetActive(false);
  }
  panel->SetActive(true);
  current = panel;
  // A hidden menu needs no refresh here, as OnShow refreshes the areas itself.
  if (Active()) FreshAreas();
}

void BagMenu::ShowDivideBtns(WorldMode mode) {
  // Starts at 1 so that the first tab is kept in survival; the other modes show all of them.
  for (std::size_t k = 1; k < leftTabs.size(); ++k)
    if (Engine::Button* button = leftTabs[k].button.Get()) button->gameObject()->SetActive(mode != WorldMode::Survival);
  // The open panel may just have lost its tab, so the left side returns to the first one on each
  // mode change.
  if (!leftTabs.empty()) OnPanelButtonBindCallback(leftTabs[0], true);
}

void BagMenu::OnShow() {
  // Comes first because the canvas may have changed its size while the menu was hidden and Update
  // did no layout.
  Layout();
  // The play screen's item name would show through below the panels.
  if (UI* ui = UI::Instance())
    if (PlayMenu* play = ui->Get<PlayMenu>()) play->HideItemName();
  if (BagBarElement* strip = bagBar.Get()) strip->Rebuild();
  if (PanelBase* left = lastLeftPanel.Get()) left->SetActive(true);
  // A temporary panel keeps both the last right panel and the right tabs hidden; otherwise both
  // come back.
  const bool temp = tempRightPanel.Get() != nullptr;
  if (PanelBase* right = lastRightPanel.Get(); right && !temp) right->SetActive(true);
  if (Engine::RectTransform* tabs = button_right.Get()) tabs->gameObject()->SetActive(!temp);
  FreshAreas();
}

// Undoes what an open menu leaves behind: the selection, the shown panels, the split bar, the item
// name and the pointer override. The last tabs are remembered for the next time.
void BagMenu::OnHide() {
  gesture.ClearSelection();
  for (const Engine::Handle<PanelBase>* shown : {&lastLeftPanel, &lastRightPanel, &tempRightPanel})
    if (PanelBase* panel = shown->Get()) panel->SetActive(false);
  // Forgetting the temporary panel makes the next plain opening show the last right tab again.
  tempRightPanel = {};
  // The hotbar may have changed in here, so the play screen's strip is redrawn at once.
  if (BagBarElement* play = BagBarElement::OfPlayScreen()) play->Rebuild();
  if (SplitProgressBarElement* bar = splitProgressBar.Get()) bar->Hide();
  // ShowTemp or OnShow may have hidden this row for a temporary panel.
  if (Engine::RectTransform* tabs = button_right.Get()) tabs->gameObject()->SetActive(true);
  if (Engine::Text* label = itemName.Get()) label->SetText("");
  pointerOverride.reset();
}

// Opens the menu with panel on the right in place of the tabbed one, passing it state. It also
// works on an open menu, where a different temporary panel is hidden first.
void BagMenu::ShowTemp(PanelBase& panel, const std::any& state) {
  gesture.ClearSelection();
  if (PanelBase* old = tempRightPanel.Get(); old && old != &panel) old->SetActive(false);
  if (PanelBase* right = lastRightPanel.Get()) right->SetActive(false);
  // Set before the menu is activated, because OnShow reads it to decide what the right side shows.
  tempRightPanel = &panel;
  if (Engine::RectTransform* tabs = button_right.Get()) tabs->gameObject()->SetActive(false);
  panel.SetState(state);
  SetActive(true);
  FreshAreas();
}

PanelBase* BagMenu::RightPanel() const {
  PanelBase* temp = tempRightPanel.Get();
  return temp ? temp : lastRightPanel.Get();
}

void BagMenu::FreshAreas() {
  for (IBlockArea* area : areas)
    if (area->Active()) area->Rebuild();
}

// The returned span looks into shownAreas, which the next call clears and refills, so it must not
// be kept across calls.
std::span<IBlockArea* const> BagMenu::ActiveAreas() {
  shownAreas.clear();
  for (IBlockArea* area : areas)
    if (area->Active()) shownAreas.push_back(area);
  return shownAreas;
}

// Elements come back in display order and may include null where a handle has lost its object, so
// callers check each. An area that is neither the strip nor a SlotPanel gives an empty list.
std::vector<BlockElement*> BagMenu::ElementsOf(const IBlockArea* area) const {
  std::vector<BlockElement*> found;
  if (const BagBarElement* strip = bagBar.Get(); strip && area == strip) {
    for (const auto& element : strip->blocksUi) found.push_back(element.Get());
  } else if (const auto* panel = dynamic_cast<const SlotPanel*>(area)) {
    for (const auto& element : panel->Elements()) found.push_back(element.Get());
  }
  return found;
}

// Searches the hidden areas too. An element outside the areas, such as the Drop slot, gives an
// empty slot, as does null. The index comes from the element itself, not from its place in the
// list.
SlotGesture::Slot BagMenu::SlotOf(const BlockElement* element) const {
  if (element == nullptr) return {};
  for (IBlockArea* area : areas) {
    const std::vector<BlockElement*> shown = ElementsOf(area);
    for (std::size_t k = 0; k < shown.size(); ++k)
      if (shown[k] == element) return {area, element->Index};
  }
  return {};
}

// The reverse of SlotOf: matches by the element's own index within the slot's area, and gives null
// when nothing matches.
BlockElement* BagMenu::ElementOf(SlotGesture::Slot slot) const {
  for (BlockElement* element : ElementsOf(slot.area))
    if (element && element->Index == slot.index) return element;
  return nullptr;
}

Vec2 BagMenu::ToMenu(Vec2 screen) const {
  const auto* root = GetComponent<Engine::RectTransform>();
  Vec2 local{0, 0};
  if (root == nullptr || !root->ScreenToLocal(screen, local)) return local;
  // Moves the origin from the corner to the middle, where the bar and the cursor frame are
  // anchored: on a canvas of 1920 by 1080 the local point (1000, 540) becomes (40, 0).
  return local - root->GetSize() * 0.5f;
}

// The override wins, then the first touch, then the mouse. The result is in menu units from the
// middle, the same space the split bar is placed in.
float BagMenu::PointerX() const {
  if (pointerOverride) return *pointerOverride;
  const Engine::InputSystem& input = Engine::InputSystem::Main();
  const auto& touches = input.GetTouchscreen().GetTouches();
  const Vec2 screen = touches.empty() ? input.GetMouse().GetPosition() : touches.front().position;
  return ToMenu(screen).x;
}

void BagMenu::ShowSplitBar(SlotGesture::Slot slot) {
  SplitProgressBarElement* bar = splitProgressBar.Get();
  BlockElement* element = ElementOf(slot);
  if (bar == nullptr) return;
  const auto* rect = element ? element->GetComponent<Engine::RectTransform>() : nullptr;
  // Without an element for the slot the bar opens from the menu's middle.
  const Vec2 at = rect ? ToMenu(Centre(rect->GetScreenRect())) : Vec2(0, 0);
  bar->Show(at + Vec2(0, kSplitBarRise));
  // The bar starts full: a stack of 12 shows 12 of 12 until the gesture reports another count.
  if (const BagItemData* stack = slot.Stack()) bar->UpdateBar(stack->count, stack->count);
}

void BagMenu::ThrowAway(std::shared_ptr<BagItemData> stack) {
  const Engine::Camera* camera = Engine::Camera::main();
  EffectSystem* effects = EffectSystem::Instance();
  if (camera == nullptr || effects == nullptr || stack == nullptr) return;
  const Engine::Transform& eye = *camera->transform();
  // The stack is handed over to the world one forward vector ahead of the camera, so it appears in
  // view.
  effects->DropBlockEntity(std::move(stack), eye.position() + eye.forward());
}

// Fits the parts to the canvas: side by side on a landscape screen, stacked on a portrait one. It
// runs every frame while the menu is active but does its work only when the size has changed.
void BagMenu::Layout() {
  const auto* root = GetComponent<Engine::RectTransform>();
  const Vec2 canvas = root ? root->GetSize() : Vec2(0, 0);
  // A canvas without a size yet is not recorded, so a later frame tries again.
  if (canvas.x <= 0 || canvas.y <= 0 || canvas == laidOutFor) return;
  laidOutFor = canvas;
  const bool portrait = canvas.x < canvas.y;
  const auto scaleBy = [](Engine::Component* part, float by) {
    if (part) part->transform()->SetLocalScale(Engine::Vec3(by, by, 1));
  };
  // On a portrait screen the strip, the Drop slot, the name and the close button grow as far as
  // the width allows (the play screen's strip lies under the menu's).
  const float stripWidth = BagBarElement::kPitch * BagSystem::InUseCount + 8;
  const float chrome = portrait ? std::clamp((canvas.x - 2 * kMargin) / stripWidth, 1.0f, 4.0f) : 1.0f;
  // The strip grows upward from its bottom edge, so only the distance above that edge is scaled; a
  // factor of 2 doubles the name's rise over the strip, not the strip's own offset.
  const float nameBottom = PlayMenu::HotbarBottom + chrome * (kNameBottom - PlayMenu::HotbarBottom);
  const float slot = chrome * BlockElement::kSize;
  scaleBy(bagBar.Get(), chrome);
  scaleBy(closeButton.Get(), chrome);
  if (BlockElement* drop = dropElement.Get()) {
    // In portrait the slot's right edge ends kMargin before the canvas's, and its bottom is level
    // with the name's. Half a slot is added or taken off because the pivot is the centre.
    drop->GetComponent<Engine::RectTransform>()->anchoredPosition =
        portrait ? Vec2(canvas.x / 2 - kMargin - slot / 2, nameBottom + slot / 2)
                 : Vec2(kDropX, PlayMenu::HotbarBottom + BlockElement::kSize / 2);
    scaleBy(drop, chrome);
  }
  if (Engine::RectTransform* name = nameRect.Get()) {
    name->anchoredPosition = Vec2(0, nameBottom);
    // The name is centred, so the Drop slot's width and margins come off on both sides. The
    // division by chrome is needed because the scale set next multiplies the width again.
    name->sizeDelta = Vec2(portrait ? std::min(kNameWidth, (canvas.x - 2 * (slot + 2 * kMargin)) / chrome) : kNameWidth, kNameHeight);
    scaleBy(name, chrome);
  }
  // One side: its tab row above its frame.
  const Vec2 side{SlotPanel::FrameSize.x, SlotPanel::FrameSize.y + kTabGap + kTabHeight};
  // Unscaled size of both sides together, with one gap between them.
  const Vec2 need = portrait ? Vec2(side.x, 2 * side.y + kGap) : Vec2(2 * side.x + kGap, side.y);
  // In portrait the Drop slot stands beside the name and reaches up by slot, so the sides start
  // above that instead of above the name.
  const float bottom = (portrait ? nameBottom + slot : kNameBottom + kNameHeight) + kMargin;
  const float top = portrait ? chrome * kCloseReserve : kMargin;
  // The tighter of the two ratios below sets the scale so that both directions fit: a need of 1000
  // by 800 in a room of 800 by 800 gives min(0.8, 1) = 0.8. Landscape never grows beyond 1.
  const Vec2 room{canvas.x - 2 * kMargin, canvas.y - bottom - top};
  // The layout is made for a landscape screen; stacked on a portrait one, it grows to its width.
  const float scale = std::clamp(std::min(room.x / need.x, room.y / need.y), 0.1f, portrait ? 4.0f : 1.0f);
  // Positions from the canvas's middle, where the containers are anchored.
  const Vec2 middle{0, (bottom - top) / 2};
  // Offset of the left side's centre from the middle; the right side takes its negative. Stacked,
  // the left side is the upper one.
  const Vec2 apart = portrait ? Vec2(0, (side.y + kGap) / 2) : Vec2(-(side.x + kGap) / 2, 0);
  const auto place = [&](const Engine::Handle<Engine::RectTransform>& rect, Vec2 at) {
    if (Engine::RectTransform* r = rect.Get()) {
      r->anchoredPosition = at;
      scaleBy(r, scale);
    }
  };
  // Offsets within one side, whose centre is that of frame and tabs together: the frame sits (6 +
  // 64) / 2 = 35 lower, and the tabs' centre lies 32 below the top edge.
  const Vec2 frame{0, -(kTabGap + kTabHeight) / 2}, tabs{0, side.y / 2 - kTabHeight / 2};
  for (const bool left : {true, false}) {
    const Vec2 at = middle + scale * (left ? apart : -apart);
    // The offsets are scaled along with the parts, or frame and tabs would drift apart or overlap
    // at any scale but 1.
    place(left ? sideLeft : sideRight, at + scale * frame);
    place(left ? button_left : button_right, at + scale * tabs);
  }
  scaleBy(cursorFrame.Get(), scale);
}

// One frame of the menu: lay out, read mouse and pad, pick the one slot being pressed, then step
// the gesture. MouseAndPad has to run before the slot is picked, since it sets padPressed and may
// move the cursor.
void BagMenu::Update() {
  if (!Active()) return;
  Layout();
  BagSystem* bag = BagSystem::Instance();
  if (bag == nullptr) return;
  MouseAndPad();
  BlockElement* pressed = BlockElement::Selected.Get();
  // The Drop slot is passed to the gesture as a flag of its own, never as a slot.
  SlotGesture::Slot slot = pressed && !pressed->IsDropElement ? SlotOf(pressed) : SlotGesture::Slot{};
  // The pad's press counts only when the pointer holds no slot.
  if (!slot && padPressed) slot = SlotOf(cursor.Get());
  gesture.Step(*bag, slot, pressed && pressed->IsDropElement, Engine::Time::unscaledTime(), PointerX());
  // A pad press lasts for one step of the gesture; without this it would read as held down.
  padPressed = false;
  // Runs after the gesture, so the name matches a stack that has just moved.
  ShowItemName();
}

void BagMenu::MouseAndPad() {
  Engine::InputSystem& input = Engine::InputSystem::Main();
  // Arms a split for half the stack, rounded up: 7 gives 4 and 1 gives 1. Empty slots are ignored.
  const auto half = [&](SlotGesture::Slot slot) {
    if (const BagItemData* stack = slot.Stack()) gesture.ArmSplit(slot, (stack->count + 1) / 2, PointerX());
  };
  if (input.GetMouseButton(Engine::MouseButton::Right).pressed)
    half(SlotOf(ElementUnder(Engine::EventSystem::Main().GetHovered(Engine::EventSystem::kMousePointerId))));

  Vec2 step{0, 0};
  const std::pair<Engine::GamepadButton, Vec2> pads[] = {{Engine::GamepadButton::DpadUp, {0, 1}},
                                                         {Engine::GamepadButton::DpadDown, {0, -1}},
                                                         {Engine::GamepadButton::DpadLeft, {-1, 0}},
                                                         {Engine::GamepadButton::DpadRight, {1, 0}}};
  for (const auto& [button, direction] : pads)
    if (input.GetGamepadButton(button).pressed) step = direction;
  const Vec2 stick = input.GetGamepadStick(Engine::GamepadStick::Left);
  const double now = Engine::Time::unscaledTime();
  // The stick must be pushed more than halfway, and while it is held it steps at most once per
  // kCursorRepeat. Such a step replaces one from the direction buttons.
  if (glm::length(stick) > 0.5f && now - lastStickStep >= kCursorRepeat) {
    // The stronger axis wins, so the cursor moves straight: (0.6, -0.7) becomes a step down. A tie
    // goes to the vertical.
    step = std::abs(stick.x) > std::abs(stick.y) ? Vec2(stick.x > 0 ? 1 : -1, 0) : Vec2(0, stick.y > 0 ? 1 : -1);
    lastStickStep = now;
  }
  if (step != Vec2(0, 0)) MoveCursor(step);
  BlockElement* at = cursor.Get();
  if (at && input.GetGamepadButton(Engine::GamepadButton::South).pressed) {
    // Elements with a callback of their own are told directly; only those that accept input also
    // pass the press on to the gesture through padPressed.
    if (at->onPointDown) at->onPointDown(*at);
    padPressed = at->CanInput && at->CanInput();
  }
  if (at && input.GetGamepadButton(Engine::GamepadButton::West).pressed) half(SlotOf(at));
  if (input.GetGamepadButton(Engine::GamepadButton::LeftShoulder).pressed) StepTab(true);
  if (input.GetGamepadButton(Engine::GamepadButton::RightShoulder).pressed) StepTab(false);
  if (gesture.SplitShown() && at && step.x != 0 && SlotOf(at) == gesture.Source()) {
    // The pad has no slide: left and right step the split count.
    if (const BagItemData* stack = gesture.Source().Stack())
      gesture.ArmSplit(gesture.Source(), std::clamp(gesture.SplitCount() + static_cast<int>(step.x), 1, stack->count), PointerX());
  }
  if (Engine::Image* frame = cursorFrame.Get()) {
    const auto* rect = at ? at->GetComponent<Engine::RectTransform>() : nullptr;
    // The cursor may point at an element in a panel that has since been hidden; the frame then
    // disappears while the cursor keeps its place.
    const bool shown = rect && rect->IsShown();
    frame->gameObject()->SetActive(shown);
    if (shown) frame->GetComponent<Engine::RectTransform>()->anchoredPosition = ToMenu(Centre(rect->GetScreenRect()));
  }
}

// Opens the next tab on one side, wrapping round at the end.
void BagMenu::StepTab(bool left) {
  // A block's panel has the right side to itself.
  if (!left && tempRightPanel.Get()) return;
  const std::vector<Tab>& tabs = left ? leftTabs : rightTabs;
  const PanelBase* current = (left ? lastLeftPanel : lastRightPanel).Get();
  std::vector<const Tab*> shown;
  // Position of the open panel among the visible tabs; it stays 0 when that panel has no visible
  // tab.
  std::size_t at = 0;
  for (const Tab& tab : tabs) {
    const Engine::Button* button = tab.button.Get();
    // Skips tabs that the world's mode has hidden, so the pad cannot open what the pointer cannot
    // reach.
    if (button == nullptr || !button->gameObject()->activeSelf()) continue;
    if (PanelNamed(tab.name + "Panel") == current) at = shown.size();
    shown.push_back(&tab);
  }
  // With three visible tabs and the last one open, (2 + 1) % 3 leads back to the first. A single
  // tab has nowhere to go.
  if (shown.size() > 1) OnPanelButtonBindCallback(*shown[(at + 1) % shown.size()], left);
}

void BagMenu::MoveCursor(Vec2 direction) {
  // Candidates: every shown slot element; the nearest one lying that way wins.
  std::vector<BlockElement*> candidates;
  for (IBlockArea* area : ActiveAreas())
    for (BlockElement* element : ElementsOf(area)) candidates.push_back(element);
  // Adds slot elements that lie in shown panels but may not be part of an area. Duplicates do no
  // harm, because an equal score does not replace the best one.
  for (const auto& panel : panels)
    if (auto* slots = dynamic_cast<SlotPanel*>(panel.Get()); slots && slots->Active())
      for (BlockElement* element : slots->gameObject()->GetComponentsInChildren<BlockElement>())
        if (slots->Owns(element)) candidates.push_back(element);
  // Screen centre of an element, or nothing when it is not shown, which takes it out of the
  // search.
  const auto centre = [](const BlockElement* element) {
    const auto* rect = element->GetComponent<Engine::RectTransform>();
    return rect && rect->IsShown() ? std::optional<Vec2>(Centre(rect->GetScreenRect())) : std::nullopt;
  };
  BlockElement* from = cursor.Get();
  const std::optional<Vec2> origin = from ? centre(from) : std::nullopt;
  BlockElement* best = nullptr;
  float bestScore = 0;
  for (BlockElement* element : candidates) {
    if (element == nullptr || element == from) continue;
    const std::optional<Vec2> at = centre(element);
    if (!at) continue;
    // With no visible cursor to start from, the first visible candidate is taken, whatever the
    // direction.
    if (!origin) {
      best = element;
      break;
    }
    const Vec2 d = *at - *origin;
    const float along = glm::dot(d, direction);
    // An element level with the cursor or behind it does not count as lying that way; the 1
    // absorbs small rounding differences.
    if (along <= 1) continue;
    // Sideways distance counts double, so straight neighbours are preferred: moving right, an
    // element at (60, 0) scores 60 and beats one at (40, 20) with 40 + 2 * 20 = 80.
    const float across = std::abs(glm::dot(d, Vec2(direction.y, -direction.x)));
    const float score = along + 2 * across;
    if (best == nullptr || score < bestScore) {
      best = element;
      bestScore = score;
    }
  }
  // With nothing that way the cursor stays where it is.
  if (best) cursor = best;
}

void BagMenu::ShowItemName() {
  Engine::Text* label = itemName.Get();
  if (label == nullptr) return;
  BlockElement* under = ElementUnder(Engine::EventSystem::Main().GetHovered(Engine::EventSystem::kMousePointerId));
  // The mouse has priority; the pad's cursor names its item only when no slot is hovered.
  if (under == nullptr) under = cursor.Get();
  const BagItemData* stack = SlotOf(under).Stack();
  label->SetText(stack ? ItemName(stack->id) : std::string());
}

// Makes a readable name from the item's icon name: "IronOre" becomes "Iron Ore" and "iron_ore"
// becomes "iron ore". A run of capitals is not split, and an id without a block or item gives an
// empty string.
std::string BagMenu::ItemName(std::uint32_t id) {
  const Block* block = Block::Create(id);
  if (block == nullptr || block->item == nullptr) return {};
  const std::string& icon = block->item->Icon;
  std::string name;
  for (std::size_t k = 0; k < icon.size(); ++k) {
    // std::isupper is undefined for negative values, which a plain char can hold.
    const auto c = static_cast<unsigned char>(icon[k]);
    if (k > 0 && std::isupper(c) && !std::isupper(static_cast<unsigned char>(icon[k - 1]))) name.push_back(' ');
    name.push_back(icon[k] == '_' ? ' ' : icon[k]);
  }
  return name;
}

// Looks up a slot by area name and index. The result is empty for an unknown name, a panel that is
// not shown, a closed menu or an index without an element.
BagMenu::NamedSlot BagMenu::FindSlot(std::string_view areaName, int index) const {
  NamedSlot found;
  const auto panel = [&](PanelBase* shown) -> IBlockArea* {
    return shown && shown->Active() ? dynamic_cast<IBlockArea*>(shown) : nullptr;
  };
  if (areaName == "hotbar") found.area = bagBar.Get();
  else if (areaName == "bag") found.area = panel(GetPanel<StorePanel>());
  else if (areaName == "equipment") found.area = panel(GetPanel<PropertyPanel>());
  else if (areaName == "combine") found.area = panel(GetPanel<CombinePanel>());
  else if (areaName == "table") found.area = panel(GetPanel<CraftTablePanel>());
  else if (areaName == "box") found.area = panel(GetPanel<BlockStorePanel>());
  else if (areaName == "raw" || areaName == "fuel" || areaName == "product") {
    found.area = panel(GetPanel<SmelterPanel>());
    // Each of these names stands for one fixed slot, so the index passed in is replaced.
    index = areaName == "raw" ? SmelterEntity::Raw : areaName == "fuel" ? SmelterEntity::Fuel : SmelterEntity::Product;
  } else if (areaName == "output") {
    // The output belongs to whichever panel the right side shows, provided it is a CombinePanel.
    // Its target element is taken from the grid directly, so this branch returns before the lookup
    // by index.
    auto* grid = dynamic_cast<CombinePanel*>(panel(RightPanel()));
    if (grid) {
      found.area = grid;
      found.element = grid->Target();
      found.index = found.element ? found.element->Index : -1;
    }
    return found;
  }
  if (!Active() || found.area == nullptr) return {};
  found.index = index;
  found.element = ElementOf({found.area, index});
  if (found.element == nullptr) return {};
  return found;
}

}  // namespace Qub
