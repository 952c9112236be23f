/*
 * Keeps a private list of fingers and copies it to the public touch list after each change.
 * BeginFrame ages the list once per frame; the event methods then edit the fingers that Find still
 * counts as down.
 */
#include "engine/input/Touchscreen.h"

#include <algorithm>

namespace Engine {

namespace {

bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

void Touchscreen::BeginFrame() {
  // Runs before the phases are rewritten: a finger marked Ended below must stay listed for this
  // whole frame.
  std::erase_if(fingers, [](const Finger& f) { return IsOver(f.touch.phase); });
  for (Finger& f : fingers) {
    f.touch.delta = {0, 0};
    f.beganThisFrame = false;
    if (f.liftPending) {
      f.liftPending = false;
      f.touch.phase = f.pendingPhase;
    } else {
      f.touch.phase = TouchPhase::Stationary;
    }
  }
  Publish();
}

Touchscreen::Finger* Touchscreen::Find(std::int64_t fingerId) {
  // A lifted finger stays listed for a while, so one id can have two entries; only the one still
  // down may take events.
  for (Finger& f : fingers)
    if (f.touch.fingerId == fingerId && !IsOver(f.touch.phase) && !f.liftPending) return &f;
  return nullptr;
}

void Touchscreen::FingerDown(std::int64_t fingerId, Vec2 position) {
  // Down twice in one frame with id 3: the first entry gets a pending lift, and a second one is
  // added as Began.
  if (Find(fingerId) != nullptr) FingerUp(fingerId, position);
  Finger f;
  f.touch.fingerId = fingerId;
  f.touch.position = f.touch.startPosition = position;
  f.touch.phase = TouchPhase::Began;
  f.beganThisFrame = true;
  fingers.push_back(f);
  Publish();
}

void Touchscreen::FingerMove(std::int64_t fingerId, Vec2 position) {
  Finger* f = Find(fingerId);
  if (f == nullptr) return;
  // Motion adds up over the frame's events: x going 10, 14, 20 gives a delta of 10.
  f->touch.delta += position - f->touch.position;
  f->touch.position = position;
  // Began has to last its whole frame, so an early move changes only position and delta.
  if (!f->beganThisFrame) f->touch.phase = TouchPhase::Moved;
  Publish();
}

void Touchscreen::FingerUp(std::int64_t fingerId, Vec2 position) {
  Finger* f = Find(fingerId);
  if (f == nullptr) return;
  f->touch.delta += position - f->touch.position;
  f->touch.position = position;
  if (f->beganThisFrame) {
    f->liftPending = true;
    f->pendingPhase = TouchPhase::Ended;
  } else {
    f->touch.phase = TouchPhase::Ended;
  }
  Publish();
}

void Touchscreen::CancelAll() {
  for (Finger& f : fingers) {
    if (IsOver(f.touch.phase) || f.liftPending) continue;
    if (f.beganThisFrame) {
      f.liftPending = true;
      f.pendingPhase = TouchPhase::Canceled;
    } else {
      f.touch.phase = TouchPhase::Canceled;
    }
  }
  Publish();
}

std::optional<Touch> Touchscreen::FindTouch(std::int64_t fingerId) const {
  for (const Touch& t : touches)
    if (t.fingerId == fingerId) return t;
  return std::nullopt;
}

void Touchscreen::Publish() {
  touches.clear();
  for (const Finger& f : fingers) touches.push_back(f.touch);
}

}  // namespace Engine
