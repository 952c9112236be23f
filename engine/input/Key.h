#pragma once
// Keyboard keys by their place on a US layout (the letter keys stay where WASD is on any
// layout; typed characters come through text input instead). Each key has the name that
// control paths use: "a", "1", "space", "escape", "f11", "slash", "leftCtrl", "upArrow".
// Alt, Ctrl and Shift are "either side" keys: held while the left or the right one is.

#include <optional>
#include <string_view>

namespace Engine {

enum class Key {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Enter, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  Backquote, Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote, Comma,
  Period, Slash, CapsLock,
  // Either-side keys; never set directly.
  Shift, Ctrl, Alt,
  Count
};

// The control-path name of a key ("leftCtrl"). Any thread.
std::string_view GetKeyName(Key key);
// The key with this name, ignoring case; empty for an unknown name. Any thread.
std::optional<Key> FindKey(std::string_view name);

}  // namespace Engine
