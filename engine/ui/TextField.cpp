/*
 * Edits one line of UTF-8 text held in value, with caret as a byte offset into it. OnSelect and
 * OnDeselect begin and end an edit and switch the keyboard's text input and its capture together.
 * While focused, Update passes the input devices to HandleInput, which applies the edit keys, adds
 * typed text through Insert and then calls Refresh. Refresh joins value with the unfinished
 * composition, sends the result to the Text component and places the caret image.
 */
#include "engine/ui/TextField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Counts the bytes that start a code point, so "aé" (61 C3 A9) gives 2 although it is 3 bytes
// long.
std::size_t CountCodepoints(std::string_view s) {
  std::size_t n = 0;
  for (const char c : s) n += IsContinuation(c) ? 0 : 1;
  return n;
}

// Steps back over continuation bytes to the start of the previous character: in "aé", 3 moves past
// A9 at 2 and stops on C3 at 1.
std::size_t PreviousBoundary(std::string_view s, std::size_t at) {
  if (at == 0) return 0;
  do --at;
  while (at > 0 && IsContinuation(s[at]));
  return at;
}

std::size_t NextBoundary(std::string_view s, std::size_t at) {
  if (at >= s.size()) return s.size();
  do ++at;
  while (at < s.size() && IsContinuation(s[at]));
  return at;
}

// The first count characters of s, and nothing that could break the line.
std::string OneLine(std::string_view s, std::size_t count) {
  std::string out;
  std::size_t taken = 0;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t next = NextBoundary(s, i);
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // Control characters are dropped without using up the count: "a\nbc" with count 2 gives "ab".
    if (c >= 0x20 && c != 0x7F) {
      if (taken == count) break;
      out.append(s.substr(i, next - i));
      ++taken;
    }
    i = next;
  }
  return out;
}

constexpr double kBlinkPeriod = 1.0;

}  // namespace

void TextField::SetTextComponent(Text* t) {
  text = t;
  if (t) {
    t->SetWrap(false);
    t->SetRichText(false);
    t->SetAlignment(TextAnchor::MiddleLeft);
  }
  Refresh();
}

void TextField::SetPlaceholder(Text* t) {
  placeholder = t;
  Refresh();
}

void TextField::SetText(std::string_view t) { Set(t, true); }
void TextField::SetTextWithoutNotify(std::string_view t) { Set(t, false); }

void TextField::Set(std::string_view t, bool notify) {
  std::string next = OneLine(t, characterLimit > 0 ? std::size_t(characterLimit) : std::string::npos);
  const bool changed = next != value;
  value = std::move(next);
  // Refresh splits value at the caret with substr, which throws past the end, so the caret has to
  // follow a shorter text first.
  caret = value.size();
  Refresh();
  if (changed && notify) onValueChanged.Invoke(value);
}

void TextField::Insert(std::string_view utf8) {
  std::size_t room = std::string::npos;
  if (characterLimit > 0) {
    const std::size_t have = CountCodepoints(value);
    // A value already at or over the limit leaves 0 instead of wrapping the unsigned difference; a
    // limit of 10 with 7 held leaves 3.
    room = have >= std::size_t(characterLimit) ? 0 : std::size_t(characterLimit) - have;
  }
  const std::string add = OneLine(utf8, room);
  if (add.empty()) return;
  value.insert(caret, add);
  caret += add.size();
  onValueChanged.Invoke(value);
}

void TextField::Activate() { EventSystem::Main().SetSelected(gameObject()); }

void TextField::Deactivate() {
  if (EventSystem::Main().GetSelected() == gameObject()) EventSystem::Main().SetSelected(nullptr);
  // A field being disabled or destroyed hears nothing from the event system, yet must give the
  // keyboard back.
  OnDeselect();
}

void TextField::OnSelect() {
  // A field that is not interactable may be selected but never takes the keyboard, and OnDeselect
  // then has nothing to give back.
  if (!IsInteractable()) return;
  focused = true;
  caret = value.size();
  InputSystem& input = InputSystem::Main();
  input.GetKeyboard().SetTextInputActive(true);
  input.SetKeyboardCaptured(true);
  Refresh();
}

void TextField::OnDeselect() {
  // Deactivate calls this directly even if clearing the selection has already done so; the guard
  // keeps onEndEdit to one call per edit.
  if (!focused) return;
  focused = false;
  composition.clear();
  InputSystem& input = InputSystem::Main();
  input.GetKeyboard().SetTextInputActive(false);
  input.SetKeyboardCaptured(false);
  Refresh();
  onEndEdit.Invoke(value);
}

void TextField::OnDisable() {
  Deactivate();
  Selectable::OnDisable();
}

void TextField::Update() {
  if (!focused) return;
  HandleInput(InputSystem::Main());
  if (Image* c = caretImage.Get()) {
    // Visible for the first half of each period: 3.2 leaves 0.2 and shows the caret, 3.7 leaves
    // 0.7 and hides it.
    const bool on = std::fmod(Time::unscaledTime(), kBlinkPeriod) < kBlinkPeriod / 2;
    c->color.a = on ? 1.0f : 0.0f;
  }
}

void TextField::HandleInput(const InputSystem& input) {
  if (!focused) return;
  // The real and the virtual keyboard apart: the game's merged reads are captured while the
  // field is typed in.
  const Keyboard& keyboard = input.GetKeyboard();
  const Keyboard& typed = input.GetVirtualKeyboard();
  const auto hit = [&](Key key) { return keyboard.WasPressedOrRepeatedThisFrame(key) || typed.WasPressedThisFrame(key); };
  const std::string before = value;
  if (!readOnly) {
    if (hit(Key::Backspace) && caret > 0) {
      const std::size_t from = PreviousBoundary(value, caret);
      value.erase(from, caret - from);
      caret = from;
    }
    if (hit(Key::Delete) && caret < value.size())
      value.erase(caret, NextBoundary(value, caret) - caret);
  }
  if (hit(Key::LeftArrow)) caret = PreviousBoundary(value, caret);
  if (hit(Key::RightArrow)) caret = NextBoundary(value, caret);
  if (hit(Key::Home)) caret = 0;
  if (hit(Key::End)) caret = value.size();
  // Deletions are reported before Insert reports its own change, so a frame with both calls the
  // listeners twice.
  if (value != before) onValueChanged.Invoke(value);
  if (!readOnly) {
    Insert(keyboard.GetText() + typed.GetText());
    composition = keyboard.GetComposition();
  }
  Refresh();
  // Tested after Insert, so onSubmit receives the characters typed in the same frame.
  if (keyboard.WasPressedThisFrame(Key::Enter) || typed.WasPressedThisFrame(Key::Enter)) onSubmit.Invoke(value);
  if (keyboard.WasPressedThisFrame(Key::Escape) || typed.WasPressedThisFrame(Key::Escape)) Deactivate();
}

void TextField::Refresh() {
  Text* t = text.Get();
  const std::string shown = value.substr(0, caret) + composition + value.substr(caret);
  if (t) t->SetText(shown);
  if (Text* p = placeholder.Get()) p->SetEnabled(shown.empty() && !focused);
  if (!t) return;
  Image* c = caretImage.Get();
  // The caret image is made on the first focused refresh that has a text component, and takes the
  // text's colour at that moment.
  if (!c && focused) {
    RectTransform* r = RectTransform::Create("Caret", t->transform());
    c = r->gameObject()->AddComponent<Image>();
    c->raycastTarget = false;
    c->color = t->color;
    caretImage = c;
  }
  if (!c) return;
  c->SetEnabled(focused);
  auto* r = c->GetComponent<RectTransform>();
  r->anchorMin = r->anchorMax = Vec2(0, 0.5f);
  r->pivot = Vec2(0, 0.5f);
  // The width of everything before the caret, composition included, is its distance from the
  // text's left edge.
  r->anchoredPosition = Vec2(t->Measure(shown.substr(0, caret + composition.size())).x, 0);
  r->sizeDelta = Vec2(std::max(2.0f, t->GetFontSize() / 12), t->GetFontSize());
}

}  // namespace Engine
