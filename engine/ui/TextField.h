#pragma once
// A one-line text field. A press on it selects it (the event system's selection), captures the
// keyboard from the game (InputSystem::SetKeyboardCaptured) and asks the platform for text
// input, so the characters of any keyboard layout and the text an input method commits arrive
// as typed text; the text an input method is still composing shows at the caret. Backspace,
// Delete, the arrows, Home and End edit and move the caret (with key repeat); Enter submits;
// Escape or a press elsewhere ends the edit. Markup in typed text is shown as typed. Main
// thread only.

#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

class Image;
class InputSystem;
class Text;

class TextField : public Selectable, public ISelectHandler {
public:
  // At most this many characters (code points); 0: no limit.
  int characterLimit = 0;
  bool readOnly = false;
  // Called with the text on every change (typing, SetText), on Enter, and when the edit ends.
  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onSubmit;
  UIEvent<const std::string&> onEndEdit;

  // The text that shows the field's text (set to one line, left and middle aligned, no
  // markup), and the one shown while the field is empty.
  void SetTextComponent(Text* text);
  void SetPlaceholder(Text* text);

  const std::string& GetText() const { return value; }
  // Replaces the text (cut to the limit) and puts the caret at its end.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);
  // The caret as a byte offset into the text, always at a character boundary.
  std::size_t GetCaret() const { return caret; }

  // Selects the field (or ends its edit) through the main event system.
  void Activate();
  void Deactivate();
  bool IsFocused() const { return focused; }

  // Applies this frame's typing and edit keys while focused; Update does it with the main
  // input devices.
  void HandleInput(const InputSystem& input);

  void OnSelect() override;
  void OnDeselect() override;

protected:
  void Update() override;
  void OnDisable() override;

private:
  void Set(std::string_view text, bool notify);
  void Insert(std::string_view utf8);
  void Refresh();

  std::string value;
  std::string composition;
  std::size_t caret = 0;
  bool focused = false;
  Handle<Text> text;
  Handle<Text> placeholder;
  Handle<Image> caretImage;
};

}  // namespace Engine
