/*
 * Builds the missions screen once and fills it in again at each show. Create makes a text and a
 * count label per entry of kMissions and keeps handles to them in rows; OnShow takes fresh counts
 * from Read and writes them there. Table, rows and progress are matched by index, so their order
 * must stay the same. No progress is stored: a mission whose items were used up is open again.
 */
#include "game/ui/MissionMenu.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/blocks/Block.h"
#include "game/ui/BagSystem.h"
#include "game/ui/MenuLayout.h"

namespace Qub {
namespace {

// These must equal the keys of BagSystem::CountItems, or the mission stays at 0.
constexpr std::uint32_t kWoodenPickaxe = 256, kStonePickaxe = 260, kIronIngot = 302, kDiamondGem = 304;

constexpr std::array kMissions = {
    MissionMenu::Mission{"Have 4 oak logs", Block::Log_OAk, 4},
    MissionMenu::Mission{"Make a crafting table", Block::CraftTable, 1},
    MissionMenu::Mission{"Make a wooden pickaxe", kWoodenPickaxe, 1},
    MissionMenu::Mission{"Dig 8 cobblestone", Block::CobbleStone, 8},
    MissionMenu::Mission{"Make a stone pickaxe", kStonePickaxe, 1},
    MissionMenu::Mission{"Make a smelter", Block::Smelter, 1},
    MissionMenu::Mission{"Smelt an iron ingot", kIronIngot, 1},
    MissionMenu::Mission{"Make a bed", Block::Bed, 1},
    MissionMenu::Mission{"Find a diamond", kDiamondGem, 1},
};

// Clear of the hotbar below it.
constexpr Engine::Vec2 kPanel{1200, 820};
// Nine rows end at 120 + 8 * 72 + 60 = 756, inside the panel's 820; a tenth would end at 828.
constexpr float kRowTop = 120, kRowPitch = 72, kRowHeight = 60;
constexpr Engine::Color kOpen{1, 1, 1, 1}, kDone{0.45f, 0.9f, 0.45f, 1};

}  // namespace

std::span<const MissionMenu::Mission> MissionMenu::Missions() { return kMissions; }

std::vector<MissionMenu::Progress> MissionMenu::Read() {
  std::map<std::uint32_t, int> held;
  if (const BagSystem* bag = BagSystem::Instance()) held = bag->CountItems();
  std::vector<Progress> progress;
  for (const Mission& mission : kMissions) {
    const auto found = held.find(mission.id);
    // Capped at the count asked, so 11 cobblestone reads as 8. The pointer goes into the constant
    // table and stays valid after the call.
    progress.push_back({&mission, std::min(found == held.end() ? 0 : found->second, mission.count)});
  }
  return progress;
}

MissionMenu* MissionMenu::Create(Engine::Transform* parent) {
  Engine::RectTransform* root = MenuLayout::AddScreen("MissionMenu", parent);
  auto* menu = root->gameObject()->AddComponent<MissionMenu>();
  Engine::RectTransform* panel = MenuLayout::AddPanel(root->transform(), kPanel, "Missions");
  for (std::size_t i = 0; i < kMissions.size(); ++i) {
    const float top = kRowTop + static_cast<float>(i) * kRowPitch;
    // Text and count share one box, 60 in from each side of the panel, and are kept apart by their
    // alignment.
    Engine::Text* text = MenuLayout::AddText(panel->transform(), top, {kPanel.x - 120, kRowHeight}, kMissions[i].text, 40,
                                             Engine::TextAnchor::MiddleLeft);
    Engine::Text* count = MenuLayout::AddText(panel->transform(), top, {kPanel.x - 120, kRowHeight}, "", 40,
                                              Engine::TextAnchor::MiddleRight);
    menu->rows.emplace_back(text, count);
  }
  menu->AddCloseButton();
  // The counts are still empty here; OnShow writes them.
  menu->SetActive(false);
  return menu;
}

void MissionMenu::OnShow() {
  const std::vector<Progress> progress = Read();
  for (std::size_t i = 0; i < rows.size() && i < progress.size(); ++i) {
    const Progress& p = progress[i];
    const Engine::Color color = p.done() ? kDone : kOpen;
    if (Engine::Text* text = rows[i].first.Get()) text->color = color;
    if (Engine::Text* count = rows[i].second.Get()) {
      count->SetText(p.done() ? "done" : fmt::format("{} / {}", p.have, p.mission->count));
      count->color = color;
    }
  }
}

}  // namespace Qub
