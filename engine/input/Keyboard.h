#pragma once
// The state of a keyboard: which keys are held, which went down or up this frame, and the text
// typed this frame for text fields. It knows nothing of SDL: the event pump (or a test) sets
// the keys. Main thread only.

#include <array>
#include <string>
#include <string_view>

#include "engine/input/ButtonState.h"
#include "engine/input/Key.h"

namespace Engine {

class Keyboard {
public:
  // Forgets this frame's edges, repeats and text; called once per frame before new events.
  void BeginFrame();

  // Records a key going down or up. Setting an either-side key (Key::Ctrl) is ignored.
  void SetKey(Key key, bool down);
  // Records an auto-repeat of a held key (text fields repeat Backspace and the arrows on it).
  void RepeatKey(Key key);
  // Lets every held key go up (the window lost focus, so their releases would never come).
  void ReleaseAll();

  // The key's state this frame; an either-side key merges its left and right keys.
  ButtonState GetKey(Key key) const;
  bool IsHeld(Key key) const { return GetKey(key).held; }
  bool WasPressedThisFrame(Key key) const { return GetKey(key).pressed; }
  bool WasReleasedThisFrame(Key key) const { return GetKey(key).released; }
  // Pressed this frame or auto-repeated this frame.
  bool WasPressedOrRepeatedThisFrame(Key key) const;
  // True when any key is held.
  bool IsAnyKeyHeld() const;

  // By control-path name ("space", "r"); an unknown name reads as not held.
  bool IsHeld(std::string_view name) const;
  bool WasPressedThisFrame(std::string_view name) const;
  bool WasReleasedThisFrame(std::string_view name) const;

  // Appends UTF-8 text typed this frame (composed by the platform, so it follows the layout).
  void AddText(std::string_view utf8) { text += utf8; }
  // The UTF-8 text typed this frame; empty when none.
  const std::string& GetText() const { return text; }

  // The text an input method is composing (shown at the caret, not yet typed); it stays until
  // the platform replaces or clears it.
  void SetComposition(std::string_view utf8) { composition = utf8; }
  const std::string& GetComposition() const { return composition; }

  // Asks for text input (an on-screen keyboard on phones); the event pump applies it.
  void SetTextInputActive(bool active) { textInputActive = active; }
  bool IsTextInputActive() const { return textInputActive; }

private:
  static constexpr int kKeyCount = static_cast<int>(Key::Count);
  std::array<ButtonState, kKeyCount> keys{};
  std::array<bool, kKeyCount> repeated{};
  std::string text;
  std::string composition;
  bool textInputActive = false;
};

}  // namespace Engine
