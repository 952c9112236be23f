/*
 * Builds the pause screen and ties its controls to the settings and the world. A slider writes its
 * field in GameSettings at once and announces it with Changed; the drop-down sets the world's mode
 * directly. OnShow copies the current values back into the controls, as they may have changed
 * elsewhere, and OnHide saves the settings. The listeners look up the settings, world and UI when
 * they run, so they hold no pointers to them.
 */
#include "game/ui/PauseMenu.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameSettings.h"
#include "game/core/SaveDataManager.h"
#include "game/ui/MenuLayout.h"
#include "game/ui/MissionMenu.h"
#include "game/ui/UI.h"
#include "game/ui/UIParts.h"
#include "game/world/QubWorld.h"

namespace Qub {
namespace {

// Clear of the hotbar below it.
constexpr Engine::Vec2 kPanel{1100, 800};
constexpr float kWidth = 900;

std::string Times(float v) { return fmt::format("{:.2f}x", v); }

}  // namespace

PauseMenu* PauseMenu::Create(Engine::Transform* parent) {
  Engine::RectTransform* root = MenuLayout::AddScreen("PauseMenu", parent);
  auto* menu = root->gameObject()->AddComponent<PauseMenu>();
  Engine::RectTransform* panel = MenuLayout::AddPanel(root->transform(), kPanel, "Paused");
  const GameSettings& s = GameSettings::Current();
  // Takes a pointer to a member, so one lambda serves the three speeds; the inner one runs for
  // each new slider value.
  const auto change = [](float GameSettings::*field) {
    return [field](float v) {
      GameSettings::Current().*field = v;
      GameSettings::Current().Changed();
    };
  };
  menu->WalkSlider = MenuLayout::AddSlider(panel->transform(), MenuLayout::RowTop(0, 130), kWidth, "Walking speed",
                                           GameSettings::kMinSpeed, GameSettings::kMaxSpeed, false, s.walkingSpeed, Times,
                                           change(&GameSettings::walkingSpeed));
  menu->RunSlider = MenuLayout::AddSlider(panel->transform(), MenuLayout::RowTop(1, 130), kWidth, "Running speed",
                                          GameSettings::kMinSpeed, GameSettings::kMaxSpeed, false, s.runningSpeed, Times,
                                          change(&GameSettings::runningSpeed));
  menu->CameraSlider = MenuLayout::AddSlider(panel->transform(), MenuLayout::RowTop(2, 130), kWidth, "Camera speed",
                                             GameSettings::kMinSpeed, GameSettings::kMaxSpeed, false, s.cameraSpeed, Times,
                                             change(&GameSettings::cameraSpeed));

  // RowTop counts downwards from the top edge, while positions grow upwards, hence the minus.
  Engine::Image* box = UIParts::AddRectangle("Mode", panel->transform(), {0.5f, 1}, {0, -MenuLayout::RowTop(3, 130)},
                                             {kWidth, MenuLayout::kRow}, UIParts::kButton);
  box->raycastTarget = true;
  auto* dropdown = box->gameObject()->AddComponent<Engine::Dropdown>();
  dropdown->SetCaption(UIParts::AddLabel(box->transform(), "", 0.45f * MenuLayout::kRow));
  // The order must follow the values of WorldMode, since the index is cast to it here and back in
  // OnShow.
  dropdown->SetOptions({"Survival", "Creative", "Spectator"});
  dropdown->onValueChanged.AddListener([](int index) {
    if (QubWorld* world = QubWorld::Instance()) world->Mode.SetValue(static_cast<WorldMode>(index));
  });
  menu->modeField = dropdown;

  // The listeners capture a handle instead of the raw pointer and test it at each click, so a menu
  // that is gone is skipped.
  const Engine::Handle<PauseMenu> self(menu);
  UIParts::AddButton("Missions", panel->transform(), {0.5f, 1}, {0, -MenuLayout::RowTop(4, 130)},
                     {kWidth, MenuLayout::kRow}, "Missions")
      .button->onClick.AddListener([self] {
        UI* ui = UI::Instance();
        // Tested before this menu hides; otherwise a scene without a missions screen would close
        // the pause menu and show nothing.
        if (ui == nullptr || ui->Get<MissionMenu>() == nullptr) return;
        if (PauseMenu* m = self.Get()) m->SetActive(false);
        ui->Show<MissionMenu>();
      });
  // The two bottom buttons have centres 460 apart and are 420 wide, which leaves a gap of 40.
  UIParts::AddButton("Resume", panel->transform(), {0.5f, 0}, {-230, 60}, {420, 96}, "Resume").button->onClick.AddListener([self] {
    if (PauseMenu* m = self.Get()) m->SetActive(false);
  });
  UIParts::AddButton("ToMenu", panel->transform(), {0.5f, 0}, {230, 60}, {420, 96}, "Back to menu").button->onClick.AddListener([self] {
    if (PauseMenu* m = self.Get()) m->ReloadTheScene();
  });
  menu->AddCloseButton();
  menu->SetActive(false);
  return menu;
}

void PauseMenu::OnShow() {
  shown = true;
  const GameSettings& s = GameSettings::Current();
  // Set without notifying, or opening the menu would run the listeners and announce a settings
  // change nobody made.
  if (Engine::Slider* slider = WalkSlider.Get()) slider->SetValueWithoutNotify(s.walkingSpeed);
  if (Engine::Slider* slider = RunSlider.Get()) slider->SetValueWithoutNotify(s.runningSpeed);
  if (Engine::Slider* slider = CameraSlider.Get()) slider->SetValueWithoutNotify(s.cameraSpeed);
  if (Engine::Dropdown* mode = modeField.Get())
    if (const QubWorld* world = QubWorld::Instance()) mode->SetValueWithoutNotify(static_cast<int>(world->Mode.Value()));
}

void PauseMenu::OnHide() {
  // Reads and clears the flag in one step, so a hide before the first show, or a second hide in a
  // row, writes nothing.
  if (std::exchange(shown, false)) GameSettings::Current().Save();
}

void PauseMenu::ReloadTheScene() {
  // The save comes first, while this scene's world is still loaded. Without a save manager the
  // scene changes all the same.
  if (SaveDataManager* save = SaveDataManager::Instance()) save->SaveData();
  // Relies on the menu scene standing directly before this one in the build order: from index 1 it
  // loads 0.
  Engine::SceneManager::LoadScene(Engine::SceneManager::GetActiveScene().buildIndex() - 1);
}

}  // namespace Qub
