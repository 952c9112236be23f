/*
 * Keeps one ButtonState and one repeat flag per key, indexed by the Key value. Either-side keys
 * are never stored: setters ignore them and reads work them out from the left and right keys.
 * BeginFrame must run before a frame's events, or it would clear their edges.
 */
#include "engine/input/Keyboard.h"

#include <algorithm>

namespace Engine {

namespace {

bool IsEitherSide(Key key) { return key == Key::Shift || key == Key::Ctrl || key == Key::Alt; }

}  // namespace

void Keyboard::BeginFrame() {
  // The composition is not cleared here, since it outlives the frame.
  for (ButtonState& key : keys) key.BeginFrame();
  repeated.fill(false);
  text.clear();
}

void Keyboard::SetKey(Key key, bool down) {
  if (key >= Key::Count || IsEitherSide(key)) return;
  keys[static_cast<int>(key)].Set(down);
}

void Keyboard::RepeatKey(Key key) {
  if (key >= Key::Count || IsEitherSide(key)) return;
  // A repeat for a key that is not held is dropped, such as one arriving after ReleaseAll.
  if (keys[static_cast<int>(key)].held) repeated[static_cast<int>(key)] = true;
}

void Keyboard::ReleaseAll() {
  for (ButtonState& key : keys) key.Set(false);
}

ButtonState Keyboard::GetKey(Key key) const {
  auto at = [this](Key k) { return keys[static_cast<int>(k)]; };
  switch (key) {
    case Key::Shift: return ButtonState::Merge(at(Key::LeftShift), at(Key::RightShift));
    case Key::Ctrl: return ButtonState::Merge(at(Key::LeftCtrl), at(Key::RightCtrl));
    case Key::Alt: return ButtonState::Merge(at(Key::LeftAlt), at(Key::RightAlt));
    default: return key < Key::Count ? at(key) : ButtonState{};
  }
}

bool Keyboard::WasPressedOrRepeatedThisFrame(Key key) const {
  if (GetKey(key).pressed) return true;
  // Repeat flags exist for the physical keys only, so an either-side key has to check both of its
  // sides.
  switch (key) {
    case Key::Shift: return repeated[int(Key::LeftShift)] || repeated[int(Key::RightShift)];
    case Key::Ctrl: return repeated[int(Key::LeftCtrl)] || repeated[int(Key::RightCtrl)];
    case Key::Alt: return repeated[int(Key::LeftAlt)] || repeated[int(Key::RightAlt)];
    default: return key < Key::Count && repeated[static_cast<int>(key)];
  }
}

bool Keyboard::IsAnyKeyHeld() const {
  return std::any_of(keys.begin(), keys.end(), [](const ButtonState& k) { return k.held; });
}

bool Keyboard::IsHeld(std::string_view name) const {
  const auto key = FindKey(name);
  return key && IsHeld(*key);
}

bool Keyboard::WasPressedThisFrame(std::string_view name) const {
  const auto key = FindKey(name);
  return key && WasPressedThisFrame(*key);
}

bool Keyboard::WasReleasedThisFrame(std::string_view name) const {
  const auto key = FindKey(name);
  return key && WasReleasedThisFrame(*key);
}

}  // namespace Engine
