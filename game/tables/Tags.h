#pragma once
// Scene object tags; the player object is found by Player.

#include <string_view>

namespace Qub {

struct Tags {
  static constexpr std::string_view Untagged = "Untagged";
  static constexpr std::string_view Respawn = "Respawn";
  static constexpr std::string_view Finish = "Finish";
  static constexpr std::string_view EditorOnly = "EditorOnly";
  static constexpr std::string_view MainCamera = "MainCamera";
  static constexpr std::string_view Player = "Player";
  static constexpr std::string_view GameController = "GameController";
};

}  // namespace Qub
