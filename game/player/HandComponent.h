#pragma once
// What the player holds: follows the hotbar's selected slot each frame, publishes the item id
// to the whole game (HandID) and the facts about it that digging reads (HandInfo), keeps the
// controller's attack value current, and animates the first-person hand: the hand model under
// the camera swings ("Hit") while Dig is held, pushes ("Put") on Put and rests ("Empty") when
// either is let go; the held item is shown in its fist at scale 0.06. Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/InputAction.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "kit/Common/BindKey.h"
#include "kit/Common/BindableValue.h"

namespace Engine {
class Transform;
}

namespace Qub {

class BlockEntity;

class HandComponent : public Engine::Component {
public:
  // Facts about the item in hand; all empty (and grade 0) for an id without an item row.
  struct Info {
    std::optional<std::string> type;      // the item's Type: "Equipment" for tools
    std::optional<std::string> toolType;  // the item's BlockType, compared with a block's ToolType
    int handGradle = 0;                   // the tool grade
  };

  // The item id in hand, 255 (air) for an empty hand; outlives scenes.
  static inline Lumo::BindableValue<std::uint32_t> HandID{255};
  // Changes only after start-up has completed.
  static Info HandInfo;

  // The facts of id from the item table.
  static Info InfoOf(std::uint32_t id);

  // The hand model's controller and the display of the held item, under the camera; empty
  // until CreateHand (and without the hand's model).
  Engine::Handle<Engine::Animator> rightHand;
  Engine::Handle<BlockEntity> handEntity;

  // Builds the hand model and the held item's display under eye (the camera's object).
  void CreateHand(Engine::Transform& eye);
  // Cross-fades the hand to a state over the normalised time.
  void SwitchAnimation(std::int32_t hash, float time);

protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

private:
  // Waits for start-up, then updates the controller's attack value and HandInfo for id.
  Engine::Task<void> OnChangeHandItem(std::uint32_t id);

  // Shows id in the fist (nothing for an empty hand).
  void ShowItem(std::uint32_t id);

  Lumo::BindKey handListener;
  std::vector<std::pair<Engine::InputAction::Notification*, Engine::InputAction::Notification::Token>> subscriptions;
  std::uint32_t shownItem = 255;
  Engine::TaskHandle changing;
};

}  // namespace Qub
