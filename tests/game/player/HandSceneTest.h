#pragma once
// A real game scene for the hand and the block behaviours: a test ground built high above the
// generated terrain (a stone floor and a log wall two cells ahead, +z, at eye height), the
// player on it looking at the wall, and the virtual mouse at 60 frames a second.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "game/GroundSceneTest.h"
#include "game/blocks/Block.h"
#include "game/core/Initialization.h"
#include "game/data/BagItemData.h"
#include "game/player/InputComponent.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/BagBarElement.h"
#include "game/ui/BagSystem.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"
#include "game/world/WorldCell.h"

namespace Qub::Testing {

using Engine::Int3;
using Engine::Vec3;

class HandSceneTest : public GroundSceneTest {
protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr uint32_t kAxeGrade2 = 261, kAxeGrade1 = 257;
  static constexpr const char* kDig = "<Mouse>/leftButton";
  static constexpr const char* kPut = "<Mouse>/rightButton";

  void SetUp() override {
    GroundSceneTest::SetUp();
    loop.SetFrameTime(kFrame);
    StartGameScene();
    if (HasFatalFailure()) return;
    // A floor, and a wall two cells ahead (+z) at eye height.
    Build(Box({-3, 0, -3}, {3, 0, 4}), Block::Stone);
    Build(Box({-3, 1, 2}, {3, 2, 2}), Block::Log_OAk);
    player->PlaceOnCell(origin + Int3(0, 1, 0));
    player->SetLook(0, 0);
    RunFrames(30);
  }
  void TearDown() override {
    Engine::InputSystem::Main().ResetVirtualDevices();
    GroundSceneTest::TearDown();
  }

  uint32_t Id(Int3 relative) const { return QubWorld::Entity->GetBlock(origin + relative)->ID; }
  static void Hold(const char* control, bool down) { Engine::InputSystem::Main().SetVirtualControl(control, down ? 1.0f : 0.0f); }
  // Puts a stack in hotbar slot 0 and selects it.
  static void HoldInHand(std::shared_ptr<BagItemData> stack) {
    BagSystem::Instance()->inUse[0] = std::move(stack);
    BagBarElement::OfPlayScreen()->Select(0);
  }
  // Seconds of held Dig until the cell breaks (the frames it took), or none within limit.
  std::optional<float> SecondsToBreak(Int3 relative, float limit = 5) {
    Hold(kDig, true);
    std::optional<float> seconds;
    for (int frame = 1; frame <= static_cast<int>(limit / kFrame); ++frame) {
      RunFrames(1);
      if (Id(relative) == Block::Air) {
        seconds = frame * kFrame;
        break;
      }
    }
    Hold(kDig, false);
    RunFrames(1);
    return seconds;
  }
  // The eye's cell, where the aim meets the wall.
  static constexpr Int3 kAimed{0, 2, 2};

};

}  // namespace Qub::Testing
