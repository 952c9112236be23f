#pragma once
// The game's UI parts (UIParts) in the forms the ads screens, the test ads and the boot scene
// use: panels that may block pointers, covers over a whole parent, buttons of their own
// colour. Laid out in the 1920 x 1080 reference units of a canvas. Main thread.

#include <string>

#include "engine/core/Math.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace Qub {

class AdsWidgets {
public:
  // A rectangle of a colour pinned at anchor (its pivot there too), not hit by pointers
  // unless blocking: a blocking panel keeps pointers from what lies under it.
  static Engine::Image* AddPanel(std::string name, Engine::Transform* parent, Engine::Vec2 anchor,
                                 Engine::Vec2 position, Engine::Vec2 size, Engine::Color color, bool blocking = false);
  // A panel over the whole parent.
  static Engine::Image* AddCover(std::string name, Engine::Transform* parent, Engine::Color color, bool blocking);
  // Text filling parent, centred.
  static Engine::Text* AddLabel(Engine::Transform* parent, std::string text, float size);
  // A button with a centred label at position from the anchor.
  static Engine::Button* AddButton(std::string name, Engine::Transform* parent, Engine::Vec2 anchor,
                                   Engine::Vec2 position, Engine::Vec2 size, std::string label,
                                   Engine::Color color = Engine::Color(0.2f, 0.55f, 0.95f, 1));
};

}  // namespace Qub
