#pragma once
// An on-screen stick of the touch controls. Dragging from where the finger came down moves the
// knob (at most movementRange from its rest) and sends the offset, as a 2D value of length up
// to 1, to a virtual stick (controlPath). The look stick on the right also acts on the world:
// a short still tap puts (its "Add" button, bound to Put, is held for 250 ms), and a still press
// longer than 0.3 s digs (its "Remove" button, bound to Dig, is held until the finger lifts) or,
// with food in hand, eats (it holds "Add" instead). A press that moves farther than
// kDragThreshold from where it began is a look drag from then on: it never puts, and a dig or
// an eat it had started stops. While digging, a ring (filler) at the finger grows with the dig's
// progress. While the press lasts, downPosition is where it began: the hand aims there. Main
// thread only.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/PointerEvents.h"
#include "game/ui/QubScreenButton.h"

namespace Engine {
class RectTransform;
}

namespace Qub {

class InputComponent;

class QubScreenStick : public Engine::Component,
                       public Engine::IPointerDownHandler,
                       public Engine::IDragHandler,
                       public Engine::IPointerUpHandler {
public:
  // Longest press that still counts as a tap, and the time before a still press digs.
  static constexpr float kTapSeconds = 0.3f;
  // How long a tap holds Put.
  static constexpr double kPutSeconds = 0.25;
  // How far a still press may wander (jitter of a finger), in the canvas's reference pixels.
  static constexpr float kDragThreshold = 16;

  std::string controlPath;
  // In the canvas's reference pixels.
  float movementRange = 120;
  Engine::Handle<Engine::RectTransform> knob;
  // Put and dig: the children named "Add" and "Remove" (none on a plain move stick).
  Engine::Handle<QubScreenButton> add, remove;
  // The dig progress ring (none on a plain move stick).
  Engine::Handle<Engine::RectTransform> filler;

  float inputTime = 0;
  std::optional<Engine::Vec2> downPosition;
  // The press has gone past the drag threshold.
  bool dragged = false;
  bool haveChecked = false;

  void OnPointerDown(const Engine::PointerEvent& event) override;
  void OnDrag(const Engine::PointerEvent& event) override;
  void OnPointerUp(const Engine::PointerEvent& event) override;
  bool UsesDragThreshold() const override { return false; }

protected:
  // Classifies a still press once its tap window is over.
  void Update() override;
  // The ring follows the dig's progress of this frame (the hand has taken its turn by now).
  void LateUpdate() override;
  void OnDisable() override;

private:
  void SendStick(Engine::Vec2 value);
  void ReleaseButtons();
  Engine::Task<void> Put();

  Engine::TaskHandle putting;
  Engine::Handle<InputComponent> player;
};

}  // namespace Qub
