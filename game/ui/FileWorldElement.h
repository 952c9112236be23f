#pragma once
// One world of the world list: its screenshot, its name on the button that plays it, its date,
// size and state (a damaged or unreadable world says why and cannot be played), and an "Edit"
// button that opens it in the editor. Built by the world list (FileMenu). Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/WorldList.h"

namespace Engine {
class Button;
class RawImage;
class Text;
class Transform;
}  // namespace Engine

namespace Qub {

class FileWorldElement : public Engine::Component {
public:
  static constexpr std::array<std::string_view, 6> suffixes = {" B", " KB", " MB", " GB", " TB", " PB"};
  // The size of one entry, in reference pixels.
  static constexpr float kWidth = 1300, kHeight = 150;

  Engine::Handle<Engine::Button> continueBtn, editBtn;
  Engine::Handle<Engine::Text> worldName, accessTime, size;
  Engine::Handle<Engine::RawImage> screenShot;
  // The world file (its name in the "Worlds" folder).
  std::string file;

  // Builds an empty entry under parent; `play` and `edit` get the entry's file when pressed.
  static FileWorldElement* Create(Engine::Transform* parent, std::function<void(const std::string&)> play,
                                  std::function<void(const std::string&)> edit);

  // Shows the world.
  void Init(const WorldList::Entry& entry);

  // The byte count in the largest unit below which it stays under 1024, with two decimals and
  // thousands separators ("1,023.00 B", "1.50 KB"); past the last unit, plain decimal. Pure.
  static std::string BytesToReadableValue(std::int64_t number);
};

}  // namespace Qub
