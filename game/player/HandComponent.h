#pragma once
// What the player holds: follows the hotbar's selected slot each frame, publishes the item id
// to the whole game (HandID) and the facts about it that digging reads (HandInfo), and keeps
// the controller's attack value current. The first-person hand model is not drawn yet.
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "kit/Common/BindKey.h"
#include "kit/Common/BindableValue.h"

namespace Qub {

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

protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

private:
  // Waits for start-up, then updates the controller's attack value and HandInfo for id.
  Engine::Task<void> OnChangeHandItem(std::uint32_t id);

  Lumo::BindKey handListener;
  Engine::TaskHandle changing;
};

}  // namespace Qub
