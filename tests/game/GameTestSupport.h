#pragma once
// A headless frame loop with the scheduler plugged in, and a fresh scene, clock, task state and
// temporary data folder (worlds included) around every test of the game layer.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputActionSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/files/StoredSettings.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/AdsInfoBase.h"
#include "game/core/WorldSaveInfo.h"
#include "kit/Prefs/PlayerPrefsHelp.h"
#include "support/TempFolder.h"

namespace Qub::Testing {

class GameTest : public ::testing::Test {
protected:
  // The screen the UI is laid out on and pointers land on, in pixels.
  static constexpr Engine::Vec2 kScreenSize{1920, 1080};

  GameTest() {
    loop.AddCallback(Engine::FramePhase::EventsAndInput, "input", [] {
      Engine::InputSystem::Main().BeginFrame();
      Engine::EventSystem::Main().Process(Engine::InputSystem::Main(), kScreenSize);
      Engine::InputActionSystem::Update(Engine::InputSystem::Main());
    });
    loop.AddCallback(Engine::FramePhase::Physics, "physics",
                     [] { Engine::Physics::Simulate(Engine::Time::fixedDeltaTime()); });
    loop.AddCallback(Engine::FramePhase::NextFrame, "tasks", [] { Engine::Scheduler::RunNextFrame(); });
    loop.AddCallback(Engine::FramePhase::Animation, "tweens", [] { Engine::TweenManager::Update(); });
    loop.AddCallback(Engine::FramePhase::EndOfFrame, "end-of-frame tasks",
                     [] { Engine::Scheduler::RunEndOfFrame(); });
  }
  void SetUp() override {
    ResetAll();
    temp.emplace("qub-game");
    dataFolder = temp->Path();
    WorldSaveInfo::SetDataFolder(dataFolder);
    prefs.emplace(dataFolder / Engine::StoredSettings::FileName);
    Lumo::PlayerPrefsHelp::Use(&*prefs);
    // The boot scene of a build without the pre-installed gates: no splash, no consent dialog,
    // a short load bar.
    AdsInfoSetting ads;
    ads.appOpenAdsProtectionCd = 0.1f;
    AdsInfoBase::Use(ads);
  }
  void TearDown() override {
    ResetAll();
    AdsInfoBase::Use(std::nullopt);
    Lumo::PlayerPrefsHelp::Use(nullptr);
    prefs.reset();
    temp.reset();
  }

  // Runs frames until done() holds or the limit passes; returns the frames run. A wait that
  // reaches the limit fails the test at the caller's line.
  int RunUntil(const std::function<bool()>& done, int limit = 10000,
               std::source_location where = std::source_location::current()) {
    int frames = 0;
    bool met = done();
    while (!met && frames < limit) {
      loop.RunFrame();
      ++frames;
      met = done();
    }
    if (!met) ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << "still waiting after " << limit << " frames";
    return frames;
  }
  void RunFrames(int count) {
    for (int i = 0; i < count; ++i) loop.RunFrame();
  }
  // A virtual button control down for one frame, then up for one.
  void PressControl(std::string_view path) {
    Engine::InputSystem::Main().SetVirtualControl(path, 1.0f);
    RunFrames(1);
    Engine::InputSystem::Main().SetVirtualControl(path, 0.0f);
    RunFrames(1);
  }
  // A virtual finger down at a screen point for one frame, then lifted there.
  void TapAt(Engine::Vec2 at, std::int64_t finger = 9) {
    Engine::InputSystem::Main().SetVirtualFinger(finger, Engine::TouchPhase::Began, at);
    RunFrames(1);
    Engine::InputSystem::Main().SetVirtualFinger(finger, Engine::TouchPhase::Ended, at);
    RunFrames(1);
  }

  Engine::FrameLoop loop{Engine::FramePacing::Headless};
  std::filesystem::path dataFolder;  // fresh per test
  std::optional<::Testing::TempFolder> temp;
  // The stored settings of the data folder, bound for the prefs helpers.
  std::optional<Engine::StoredSettings> prefs;

private:
  static void ResetAll() {
    Engine::SceneManager::Reset();
    Engine::Scheduler::Reset();
    Engine::TweenManager::Reset();
    Engine::EventSystem::Main().Reset();
    Engine::Time::Reset();
    Engine::Application::Reset();
    Engine::InputSystem::Main().ResetVirtualDevices();
    WorldSaveInfo::file.reset();
    WorldSaveInfo::newWorldInfo.reset();
  }
};

}  // namespace Qub::Testing
