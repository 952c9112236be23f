#pragma once
// A named input action: bindings to device controls, a value, a button state and the started,
// performed and canceled notifications. Actions live in an InputActionMap, which an
// InputActionAsset reads from a document; game code finds them by name.
//
//   Engine::InputAction* jump = asset->FindAction("Jump", false);
//   auto token = jump->performed.Add([](const Engine::InputAction::CallbackContext& context) {
//     const bool down = context.ReadValueAsButton();  // pressed, then released
//   });
//   asset->Enable();                                     // actions start disabled
//   ...
//   Engine::Vec2 move = asset->FindAction("Move", false)->ReadValue<Engine::Vec2>();
//   if (dig->IsPressed()) ...;  if (bag->WasPressedThisFrame()) ...;
//   jump->performed.Remove(token);
//
// When it runs: every enabled action is evaluated once per frame by InputActionSystem::Update,
// right after the event pump filled the devices and before any component's Update. Its
// notifications are sent from there, and the value and button state it leaves stay the same for
// every reader for the rest of the frame. Controls are read through InputSystem's merged reads,
// so a real key and the virtual one a test or an on-screen control sets drive it alike.
//
// Values: each binding (a control, or a 2D vector composite of four parts) gives a value
// after its own processors and then the action's; the strongest value (longest vector) wins.
// An action whose expected control type is "Vector2" (or "Stick", "Dpad") has a 2D value;
// others have one float, a 2D control giving its length. A composite part bound to several
// controls follows the strongest. Each binding is also a button, pressed from its press point
// on (the action's Press interaction's, else the binding's, else 0.5); the action's button
// state merges them (IsPressed, WasPressedThisFrame, WasReleasedThisFrame), and
// a press and release within one frame shows both edges.
//
// Phases: a Value action without an interaction is started and performed when its value leaves
// zero, performed on every change and canceled when it returns to zero. A Button action, and
// any action with a Press interaction, follows the interaction's behaviour (PressInteraction.h;
// PressOnly when none); an action has one behaviour, its own or else the first that its
// bindings bring. A Button action whose initial state check is off ignores a button that
// was already held when it was enabled until it is let go. Disabling an action that is started
// or performed cancels it.
//
// A listener that throws is logged with the action's name; the other listeners still run.
// Main thread only. Do not destroy an action's asset from one of its notifications.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/ButtonState.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputProcessor.h"
#include "engine/input/PressInteraction.h"

namespace Engine {

class InputActionMap;
class InputSystem;

enum class InputActionType { Value, Button };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

class InputAction {
public:
  // What a notification carries: the action, the phase it reports and the value and button
  // state at that moment (a press and a release in one frame send pressed, then released).
  struct CallbackContext {
    InputAction* action = nullptr;
    InputActionPhase phase = InputActionPhase::Waiting;
    Vec2 value{0, 0};
    bool button = false;
    bool vector = false;  // the action has a 2D value

    // T is float (a 2D value gives its length) or Vec2 (a float gives (value, 0)).
    template <class T>
    T ReadValue() const;
    bool ReadValueAsButton() const { return button; }
    bool started() const { return phase == InputActionPhase::Started; }
    bool performed() const { return phase == InputActionPhase::Performed; }
    bool canceled() const { return phase == InputActionPhase::Canceled; }
  };
  using Notification = Event<const CallbackContext&>;

  // The settings an action document gives; processors and interactions as written.
  struct Settings {
    std::string name;
    std::string id;
    InputActionType type = InputActionType::Value;
    std::string expectedControlType;
    std::string processors;
    std::string interactions;
    bool initialStateCheck = false;
  };

  // An action of map with no bindings yet; a malformed processor or interaction list is
  // logged with the action's name and left out. Made by InputActionMap.
  InputAction(InputActionMap& map, Settings settings);
  ~InputAction();
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  // Adds a plain binding (a control path) or a composite head with its parts, checked and
  // resolved; a binding that names no control, or that carries a malformed processor or
  // interaction, is logged with the action's name and skipped. The bindings must outlive the
  // action (the map owns both). False when skipped.
  bool AddBinding(const InputBinding& binding);
  bool AddComposite(const InputBinding& head, const std::vector<const InputBinding*>& parts);
  // Reads the controls of the bindings in use again, after the map changed one.
  void RefreshControls();

  Notification started;
  Notification performed;
  Notification canceled;

  const std::string& name() const { return settings.name; }
  const std::string& id() const { return settings.id; }
  InputActionType type() const { return settings.type; }
  const std::string& expectedControlType() const { return settings.expectedControlType; }
  bool initialStateCheck() const { return settings.initialStateCheck; }
  InputActionMap& actionMap() const { return *map; }
  // The bindings in use, in document order (composite heads followed by their parts).
  const std::vector<const InputBinding*>& bindings() const { return used; }

  void Enable();
  void Disable();
  bool enabled() const { return currentPhase != InputActionPhase::Disabled; }
  InputActionPhase phase() const { return currentPhase; }

  // The value as this frame's evaluation left it; zero while disabled. T as in CallbackContext.
  template <class T>
  T ReadValue() const;
  // The action's button this frame (see above); false while disabled.
  bool IsPressed() const { return button.held; }
  bool WasPressedThisFrame() const { return button.pressed; }
  bool WasReleasedThisFrame() const { return button.released; }
  // Whether the value is 2D (the expected control type is "Vector2", "Stick" or "Dpad").
  bool IsVectorValued() const { return vectorValued; }

  // Reads the controls and sends this frame's notifications. Called by InputActionSystem.
  void Update(const InputSystem& input);

private:
  // One binding or composite as the action reads it.
  struct Source {
    const InputBinding* binding = nullptr;  // the plain binding or the composite head
    std::optional<InputControl> control;    // plain
    std::vector<InputControl> parts[4];     // composite: up, down, left, right
    int compositeMode = 0;                  // 0 digital normalised, 1 digital, 2 analog
    std::vector<InputProcessor> processors;
    float pressPoint = PressInteraction::kDefaultPressPoint;
    bool lastHeld = false;  // for analog buttons, which have no edges of their own
  };

  bool ParseModifiers(const InputBinding& binding, Source& source);
  Vec2 Read(const InputSystem& input, const Source& source) const;
  ButtonState ReadButton(const InputSystem& input, Source& source, float magnitude) const;
  void UpdateValue(Vec2 strongest);
  void UpdateButton(Vec2 strongest);
  void Press(Vec2 value);
  void Release();
  void Notify(InputActionPhase phase, Vec2 value, bool down);
  void Send(const Notification& notification, const CallbackContext& context) const;
  void Warn(const std::string& what) const;

  InputActionMap* map;
  Settings settings;
  bool vectorValued;
  std::vector<InputProcessor> actionProcessors;
  std::optional<PressInteraction> interaction;  // the action's own, else its bindings'
  std::vector<Source> sources;
  std::vector<const InputBinding*> used;

  InputActionPhase currentPhase = InputActionPhase::Disabled;
  Vec2 value{0, 0};
  ButtonState button;
  bool down = false;          // the button as the phases last reported it
  bool firstUpdate = false;   // the first evaluation since Enable
  bool ignoreUntilReleased = false;
};

template <>
inline float InputAction::CallbackContext::ReadValue<float>() const {
  return vector ? glm::length(value) : value.x;
}
template <>
inline Vec2 InputAction::CallbackContext::ReadValue<Vec2>() const {
  return vector ? value : Vec2(value.x, 0);
}
template <class T>
T InputAction::ReadValue() const {
  return CallbackContext{nullptr, currentPhase, value, button.held, IsVectorValued()}.ReadValue<T>();
}

}  // namespace Engine
