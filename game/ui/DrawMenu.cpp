/*
 * Runs a prize draw that is paid for by watching a rewarded ad. Two countdowns show and hide a
 * gift button on the play screen; pressing it opens the menu, and the draw button asks for an ad
 * whose callback runs GetReward. That picks a prize by weight, offers it to the bag at once and
 * starts the strip's spin, after which StartFly sends the icon to the hotbar and ResetTime closes
 * the menu and restarts the wait. The close button is disabled from GetReward until the flight
 * ends.
 */
#include "game/ui/DrawMenu.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/core/Initialization.h"
#include "game/tables/Consts.h"
#include "game/tables/Table_Item.h"
#include "game/ui/BagBarElement.h"
#include "game/ui/BagSystem.h"
#include "game/ui/UI.h"
#include "game/ui/UIParts.h"
#include "kit/Common/KitRandom.h"
#include "kit/Common/Utilities.h"
#include "kit/Excel/TableCollection.h"

namespace Qub {
namespace {

constexpr float kWindowWidth = 1000;
constexpr float kIconSize = 140;
constexpr int kStripIcons = 12;

std::shared_ptr<Engine::Sprite> IconOf(std::uint32_t item) {
  const auto items = Lumo::TableCollection::Get<Table_Item>();
  const auto* config = items ? items->OnGetItemConfig(item) : nullptr;
  if (!config) return nullptr;
  return UIParts::LoadSprite(fmt::format(fmt::runtime(Consts::Path::Icon), config->Icon));
}

// The x of the strip's anchored position, as a tween sees it.
Engine::TweenHandle TweenStripX(Engine::RectTransform& strip, float to, float seconds) {
  // The tween reads and writes through a handle, so a strip destroyed midway is skipped; the raw
  // pointer in the target is the one OnHide passes to Kill.
  const Engine::Handle<Engine::RectTransform> s(&strip);
  return Engine::TweenManager::To<float>(
      Engine::TweenTarget{strip.Watch(), &strip}, [s] { return s.Get() ? s->anchoredPosition.x : 0.0f; },
      [s](float x) {
        if (Engine::RectTransform* r = s.Get()) r->anchoredPosition.x = x;
      },
      to, seconds);
}

}  // namespace

DrawMenu::ItemData DrawMenu::BuildItemData(const std::vector<Table_Ads::DrawConfig>& rows) {
  ItemData items;
  for (const auto& row : rows)
    if (row.Weight > 0) items.emplace_back(row.Weight, row.ID);
  // Heaviest first; the stable sort keeps rows of equal weight in table order.
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  int sum = 0;
  // Weights become running sums: 10, 30 and 60 for ids 1, 2 and 3 sort to 60, 30, 10 and end as
  // (60, 3), (90, 2), (100, 1).
  for (auto& item : items) item.first = sum += item.first;
  return items;
}

// Returns the id of the first entry whose sum exceeds r. With sums 60, 90 and 100, r = 59 picks
// the first, 60 the second and 99 the third; r at or above 100 falls back to the last, and an
// empty list gives 0.
std::int32_t DrawMenu::Pick(const ItemData& items, int r) {
  for (const auto& [sum, id] : items)
    if (sum > r) return id;
  return items.empty() ? 0 : items.back().second;
}

DrawMenu* DrawMenu::Create(Engine::Transform* parentCanvas, Engine::Transform* playScreen) {
  Engine::RectTransform* root = Engine::RectTransform::Create("DrawMenu", parentCanvas);
  root->Stretch();
  auto* menu = root->gameObject()->AddComponent<DrawMenu>();
  Engine::Image* shade = UIParts::AddRectangle("Shade", root->transform(), {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 0, 0.55f});
  shade->gameObject()->GetComponent<Engine::RectTransform>()->Stretch();
  shade->raycastTarget = true;
  Engine::Image* panel = UIParts::AddRectangle("Panel", root->transform(), {0.5f, 0.5f}, {0, 0}, {1200, 720}, UIParts::kPanel);
  panel->raycastTarget = true;
  Engine::Image* title = UIParts::AddRectangle("Title", panel->transform(), {0.5f, 1}, {0, -40}, {1100, 90}, {0, 0, 0, 0});
  UIParts::AddLabel(title->transform(), "Lucky Draw", 64);

  Engine::Image* window = UIParts::AddRectangle("Window", panel->transform(), {0.5f, 0.5f}, {0, 70},
                                                {kWindowWidth, kIconSize + 40}, {0, 0, 0, 0.5f});
  window->gameObject()->AddComponent<Engine::RectMask>();
  Engine::RectTransform* strip = Engine::RectTransform::Create("Content", window->transform());
  // Anchored and pivoted at the window's left edge, so x = 0 shows the first icons and a negative
  // x scrolls the strip left.
  strip->anchorMin = strip->anchorMax = strip->pivot = {0, 0.5f};
  strip->sizeDelta = {kStripIcons * (kIconSize + 20), kIconSize};
  strip->anchoredPosition = {0, 0};
  menu->content = strip;
  UIParts::AddRectangle("Marker", window->transform(), {0.5f, 0.5f}, {0, 0}, {kIconSize + 24, kIconSize + 24},
                        {1, 0.85f, 0.2f, 0.35f});

  // Clear until a draw gives it an icon.
  Engine::Image* prize = UIParts::AddRectangle("Prize", panel->transform(), {0.5f, 0.5f}, {0, -120},
                                               {kIconSize, kIconSize}, {1, 1, 1, 0});
  prize->preserveAspect = true;
  menu->targetImage = prize;

  menu->drawBtn = UIParts::AddButton("Draw", panel->transform(), {0.5f, 0}, {0, 50}, {520, 120}, "Watch an ad to draw").button;
  menu->closedBtn = menu->AddCloseButton();
  menu->canvas = parentCanvas->gameObject();

  // The gift button on the play screen, above the hotbar's right end.
  Engine::Button* gift = UIParts::AddButton("Gift", playScreen, {1, 0.5f}, {-40, 120}, {150, 150}, "Gift").button;
  gift->gameObject()->GetComponent<Engine::Image>()->color = {0.85f, 0.25f, 0.3f, 0.95f};
  // The gift button lives under the play screen, not under the menu, so its listener may be called
  // after the menu is gone.
  const Engine::Handle<DrawMenu> self(menu);
  gift->onClick.AddListener([self] {
    if (DrawMenu* m = self.Get()) m->OpenPanel();
  });
  gift->gameObject()->SetActive(false);
  menu->btn = gift->gameObject();
  if (BagBarElement* bar = BagBarElement::OfPlayScreen()) menu->target = bar->gameObject()->GetComponent<Engine::RectTransform>();
  root->transform()->SetLocalScale(Engine::Vec3(0));
  return menu;
}

void DrawMenu::Initialize() {
  MenuBase::Initialize();
  if (Engine::Button* b = drawBtn.Get()) b->onClick.AddListener([this] { StartDraw(); });
  curShowDrawTime = firstDrawBtnTime;
  const auto table = Lumo::TableCollection::Get<Table_Ads>();
  itemData = table ? BuildItemData(table->allDrawConfigs) : ItemData{};
  totalWeight = itemData.empty() ? 0 : itemData.back().first;
  if (itemData.empty()) Lumo::Utilities::Warn("抽奖：the draw table has no prizes; the gift button stays hidden");
  // The strip shows the prizes in turn.
  if (Engine::RectTransform* strip = content.Get()) {
    // Prizes repeat by index: with 5 of them, icon 11 shows the one at index 1. The emptiness test
    // also keeps a null table from being used, as itemData is empty then.
    for (int i = 0; i < kStripIcons && !itemData.empty(); ++i) {
      const auto* row = table->OnGetDrawConfig(itemData[i % itemData.size()].second);
      // Icon i is centred at 80 + 160 * i, so the last, i = 11, is at 1840; GetReward's final stop
      // relies on this spacing.
      Engine::Image* icon = UIParts::AddRectangle("Icon", strip->transform(), {0, 0.5f},
                                                  {10 + i * (kIconSize + 20) + kIconSize / 2, 0}, {kIconSize, kIconSize},
                                                  {1, 1, 1, 1});
      icon->gameObject()->GetComponent<Engine::RectTransform>()->pivot = {0.5f, 0.5f};
      if (row) icon->sprite = IconOf(row->Item);
    }
  }
  if (!target.Get())
    if (BagBarElement* bar = BagBarElement::OfPlayScreen()) target = bar->gameObject()->GetComponent<Engine::RectTransform>();
}

void DrawMenu::Update() {
  if (Initialization::InitCompleted()) TickTimers(Engine::Time::deltaTime());
}

void DrawMenu::ShowGiftButton(bool show) {
  if (Engine::GameObject* b = btn.Get()) b->SetActive(show);
}

// curShowDrawTime counts down to showing the button, curLastingTime to hiding it, and the end of
// one starts the other.
void DrawMenu::TickTimers(float dt) {
  if (itemData.empty()) return;
  if (curShowDrawTime > 0) {
    curShowDrawTime -= dt;
    if (curShowDrawTime <= 0) {
      AdsManager* ads = AdsManager::Instance();
      // Having no ads manager counts as ready here, so the button still appears and StartDraw is
      // what refuses.
      if (!ads || ads->RewardAdsIsReady()) {
        ShowGiftButton(true);
        curLastingTime = lastingTimes;
      } else {
        Lumo::Utilities::Log("抽奖：拉不到广告，重置时间");
        // The button stays hidden, but this wait has to run out before curShowDrawTime is set
        // again, so the next ad check comes after firstDrawBtnTime plus showDrawBtnTime.
        curLastingTime = firstDrawBtnTime;
      }
    }
  }
  // Stands still while the menu is open, so the offer can't run out during a draw.
  if (curLastingTime > 0 && !Active()) {
    curLastingTime -= dt;
    if (curLastingTime <= 0) {
      curShowDrawTime = showDrawBtnTime;
      ShowGiftButton(false);
    }
  }
}

void DrawMenu::OpenPanel() {
  if (UI* ui = UI::Instance(); ui && ui->IsInUI()) return;
  SetActive(true);
  if (Engine::RectTransform* strip = content.Get()) strip->anchoredPosition = {0, 0};
}

void DrawMenu::StartDraw() {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) {
    Lumo::Utilities::Warn("抽奖：no ads manager, no draw");
    return;
  }
  const Engine::Handle<DrawMenu> self(this);
  ads->ShowReward(AdsRewardType::GetMoney, [self] {
    if (DrawMenu* menu = self.Get()) menu->GetReward();
  });
}

void DrawMenu::GetReward() {
  if (itemData.empty() || totalWeight <= 0) return;
  if (Engine::Button* b = closedBtn.Get()) b->SetInteractable(false);
  Engine::RectTransform* strip = content.Get();
  if (strip) strip->anchoredPosition = {0, 0};
  const int r = Lumo::KitRandom::Range(0, totalWeight);
  lastPrize = Pick(itemData, r);
  const auto table = Lumo::TableCollection::Get<Table_Ads>();
  const Table_Ads::DrawConfig* row = table ? table->OnGetDrawConfig(lastPrize) : nullptr;
  if (row) {
    // Done before the animation, so the prize doesn't depend on the spin or the flight finishing.
    if (BagSystem* bag = BagSystem::Instance()) bag->TryAddItem(row->Item, row->Count);
    if (Engine::Image* image = targetImage.Get()) {
      image->sprite = IconOf(row->Item);
      image->color = {1, 1, 1, 1};
    }
  }
  Lumo::Utilities::Log(fmt::format("抽奖：draw {} of {} gives prize {}", r, totalWeight, lastPrize));
  if (!strip) {
    StartFly();
    return;
  }
  // 1000 - 1920 = -920, the x at which the strip's right edge meets the window's. The first tween
  // runs twice to -1420, past that edge, and the second moves back to -1340, where the last icon's
  // centre, 1840, lies at 500 under the marker. The stop is the same for each draw; targetImage
  // shows the prize.
  const float maxLength = kWindowWidth - strip->sizeDelta.x;
  const Engine::Handle<DrawMenu> self(this);
  const Engine::Handle<Engine::RectTransform> s(strip);
  TweenStripX(*strip, maxLength - 500, 0.6f).SetLoops(2).OnComplete([self, s, maxLength] {
    Engine::RectTransform* r2 = s.Get();
    if (!r2) return;
    TweenStripX(*r2, maxLength - 420, 0.2f).OnComplete([self] {
      if (DrawMenu* menu = self.Get()) menu->StartFly();
    });
  });
}

void DrawMenu::StartFly() {
  Engine::GameObject* canvasObject = canvas.Get();
  Engine::Transform* parent = canvasObject ? canvasObject->transform() : nullptr;
  Engine::Image* source = targetImage.Get();
  const Engine::Handle<DrawMenu> self(this);
  // Both ways out use this: at once when there is nothing to fly, otherwise when the flight ends.
  // It holds the menu by handle, so the bar and the icon are dealt with even if the menu is gone.
  auto finish = [self](Engine::GameObject* flying) {
    if (BagBarElement* bar = BagBarElement::OfPlayScreen()) bar->Rebuild();
    if (flying) Engine::Destroy(flying);
    if (DrawMenu* menu = self.Get()) {
      if (Engine::Button* b = menu->closedBtn.Get()) b->SetInteractable(true);
      menu->resetting = Engine::Scheduler::Start(menu->ResetTime(), "DrawMenu.ResetTime", menu->Watch());
    }
  };
  if (!parent || !source) {
    finish(nullptr);
    return;
  }
  Engine::Image* flying = UIParts::AddRectangle("FlyingPrize", parent, {0.5f, 0.5f}, {0, 0}, {kIconSize, kIconSize}, {1, 1, 1, 1});
  flying->sprite = source->sprite;
  flying->preserveAspect = true;
  auto* rect = flying->gameObject()->GetComponent<Engine::RectTransform>();
  rect->pivot = {0.5f, 0.5f};
  Engine::Vec2 to(0, -460);  // the hotbar's place on the reference screen
  if (Engine::RectTransform* goal = target.Get(); goal && goal->IsShown()) {
    const Engine::Rect screen = goal->GetScreenRect();
    Engine::Vec2 local;
    auto* canvasRect = parent->gameObject()->GetComponent<Engine::RectTransform>();
    // Taking off half the canvas size turns the point into an offset from the centre, which the
    // icon's anchor expects: on a 1920 x 1080 canvas (960, 80) becomes (0, -460).
    if (canvasRect && canvasRect->ScreenToLocal((screen.GetMin() + screen.GetMax()) * 0.5f, local)) to = local - canvasRect->GetSize() * 0.5f;
  }
  const Engine::Handle<Engine::RectTransform> fly(rect);
  const Engine::Handle<Engine::GameObject> flyingObject(flying->gameObject());
  Engine::TweenManager::To<Engine::Vec3>(
      Engine::TweenTarget{rect->Watch(), rect}, [fly] { return fly.Get() ? Engine::Vec3(fly->anchoredPosition, 0) : Engine::Vec3(0); },
      [fly](Engine::Vec3 p) {
        if (Engine::RectTransform* r = fly.Get()) r->anchoredPosition = Engine::Vec2(p);
      },
      Engine::Vec3(to, 0), 0.4f)
      .OnComplete([finish, flyingObject] { finish(flyingObject.Get()); });
}

Engine::Task<void> DrawMenu::ResetTime() {
  auto next = Engine::NextFrame();
  co_await next;
  // Time left over from before the menu opened would otherwise resume once it closes and, on
  // running out, set curShowDrawTime back to its full wait.
  curLastingTime = 0;
  curShowDrawTime = showDrawBtnTime;
  SetActive(false);
  ShowGiftButton(false);
}

void DrawMenu::OnHide() {
  // Stops a spin in progress; the flying icon's tween has a different target.
  if (Engine::RectTransform* strip = content.Get()) Engine::TweenManager::Kill(strip);
}

}  // namespace Qub
