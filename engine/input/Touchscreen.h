#pragma once
// The fingers on a touch screen. Each finger is listed from the frame it touches down (phase
// Began) through frames of Moved or Stationary to the frame it lifts (Ended) or is lost
// (Canceled); the frame after that it is gone. A finger that touches and lifts within one frame
// still shows Began in that frame and Ended in the next, so a quick tap is seen whole.
// Positions are pixels from the lower-left corner, as the mouse's. Main thread only.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  std::int64_t fingerId = 0;
  Vec2 position{0, 0};
  Vec2 startPosition{0, 0};
  Vec2 delta{0, 0};  // motion this frame
  TouchPhase phase = TouchPhase::Began;
};

class Touchscreen {
public:
  // The finger id of the mouse when it stands in for a finger (the desktop touch mode).
  static constexpr std::int64_t kMouseFingerId = -1;

  // Drops fingers that ended last frame, turns this frame's changes into phases; called once
  // per frame before new events.
  void BeginFrame();

  // A finger touches down; a finger id still listed is treated as lifted first.
  void FingerDown(std::int64_t fingerId, Vec2 position);
  void FingerMove(std::int64_t fingerId, Vec2 position);
  void FingerUp(std::int64_t fingerId, Vec2 position);
  // Every finger is lost (focus lost): they end as Canceled.
  void CancelAll();

  // The fingers of this frame, in touch-down order. The reference is valid until the next
  // change to the touch screen.
  const std::vector<Touch>& GetTouches() const { return touches; }
  // A copy of the finger with this id, if it is listed this frame.
  std::optional<Touch> FindTouch(std::int64_t fingerId) const;

private:
  struct Finger {
    Touch touch;
    bool beganThisFrame = false;
    bool liftPending = false;  // lifted in the frame it began: ends next frame
    TouchPhase pendingPhase = TouchPhase::Ended;
  };
  Finger* Find(std::int64_t fingerId);
  void Publish();

  std::vector<Finger> fingers;
  std::vector<Touch> touches;
};

}  // namespace Engine
