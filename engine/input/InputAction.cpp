/*
 * Turns control readings into an action's value, button state and notifications. AddBinding and
 * AddComposite build the sources, Enable registers the action, and from then on Update reads each
 * source, keeps the longest vector, merges the buttons and hands over to UpdateValue or
 * UpdateButton. Both report through Notify, which moves the phase before the listeners run. A
 * listener may disable the action midway, so the steps after a notification check for that.
 * Sources point at bindings owned elsewhere, and RefreshControls relies on the order in which
 * those were added.
 */
#include "engine/input/InputAction.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/input/InputActionMap.h"
#include "engine/input/InputActionSystem.h"
#include "engine/input/InputModifier.h"
#include "engine/input/InputSystem.h"
#include "engine/input/detail/NameMatch.h"
#include "engine/log/LogTag.h"

namespace {

constexpr Engine::LogTag InputLog("Input", Engine::LogTag::Form::Plain);

}  // namespace

namespace Engine {

namespace {

using NameMatch::EqualsIgnoreCase;

// The position here is the index into Source::parts, and Read counts on it: x is right minus left,
// y is up minus down.
constexpr std::array<std::string_view, 4> kPartNames = {"up", "down", "left", "right"};

// The index of a 2D vector composite's part by its name (any case); -1 for no part.
int PartSlot(std::string_view name) {
  const auto slot = std::find_if(kPartNames.begin(), kPartNames.end(), [&](std::string_view n) { return EqualsIgnoreCase(n, name); });
  return slot == kPartNames.end() ? -1 : static_cast<int>(slot - kPartNames.begin());
}

bool IsVectorType(std::string_view type) {
  return EqualsIgnoreCase(type, "Vector2") || EqualsIgnoreCase(type, "Stick") ||
         EqualsIgnoreCase(type, "Dpad");
}

// The processors of a list; empty, with the reason in error, when one is malformed.
std::optional<std::vector<InputProcessor>> ParseProcessors(std::string_view text, std::string& error) {
  const auto list = InputModifier::ParseList(text);
  if (!list) {
    error = "malformed processors \"" + std::string(text) + "\"";
    return std::nullopt;
  }
  std::vector<InputProcessor> processors;
  for (const InputModifier& entry : *list) {
    auto processor = InputProcessor::From(entry, error);
    if (!processor) return std::nullopt;
    processors.push_back(*processor);
  }
  return processors;
}

// The press interaction of a list, which holds at most that one; an empty list gives an
// unset interaction. False, with the reason in error, when the list is malformed.
bool ParseInteraction(std::string_view text, std::optional<PressInteraction>& press, std::string& error) {
  press.reset();
  const auto list = InputModifier::ParseList(text);
  if (!list) {
    error = "malformed interactions \"" + std::string(text) + "\"";
    return false;
  }
  if (list->size() > 1) {
    error = "more than one interaction in \"" + std::string(text) + "\"";
    return false;
  }
  if (list->empty()) return true;
  press = PressInteraction::From(list->front(), error);
  return press.has_value();
}

// Each processor takes the result of the one before, so the order of the list matters.
Vec2 ApplyAll(const std::vector<InputProcessor>& processors, Vec2 value) {
  for (const InputProcessor& p : processors) value = p.Apply(value);
  return value;
}

}  // namespace

// vectorValued reads the settings member, not the moved-from argument, which works because
// settings is declared before it. Warn asks the map for its name, so the map must have its name
// before it makes its actions.
InputAction::InputAction(InputActionMap& owner, Settings given)
    : map(&owner), settings(std::move(given)), vectorValued(IsVectorType(settings.expectedControlType)) {
  std::string error;
  if (auto processors = ParseProcessors(this->settings.processors, error)) actionProcessors = std::move(*processors);
  else Warn(error + "; the action's processors are left out");
  if (!ParseInteraction(this->settings.interactions, interaction, error))
    Warn(error + "; the action's interactions are left out");
}

// The destructor itself sends no canceled notification for an action in progress; Disable does
// that.
InputAction::~InputAction() { InputActionSystem::Unregister(this); }

void InputAction::Warn(const std::string& what) const {
  InputLog.Warn("action \"" + settings.name + "\" of map \"" + map->name() + "\": " + what);
}

// Touches the source and the action only after both lists have parsed, and the callers run it as
// their last check. A rejected binding therefore leaves no press behaviour behind on the action.
bool InputAction::ParseModifiers(const InputBinding& binding, Source& source) {
  std::string error;
  auto processors = ParseProcessors(binding.processors, error);
  std::optional<PressInteraction> press;
  if (!processors || !ParseInteraction(binding.interactions, press, error)) {
    Warn(error + "; binding \"" + binding.path + "\" skipped");
    return false;
  }
  source.processors = std::move(*processors);
  // The action's processors go after the binding's own, so Read has a single list to run.
  for (const InputProcessor& p : actionProcessors) source.processors.push_back(p);
  // The action's own interaction holds for all its bindings; otherwise the first binding
  // that brings one sets the behaviour, and each binding keeps its own press point.
  if (interaction && !settings.interactions.empty()) press = interaction;
  if (press) source.pressPoint = press->pressPoint;
  if (press && !interaction) interaction = press;
  else if (press && interaction->behavior != press->behavior)
    Warn("binding \"" + binding.path + "\" asks for another press behaviour; the first one holds");
  return true;
}

bool InputAction::AddBinding(const InputBinding& binding) {
  if (binding.path.empty()) return false;  // an unbound slot, as editors leave them
  if (!binding.control) {
    Warn("no control has the path \"" + binding.path + "\"; binding skipped");
    return false;
  }
  Source source;
  source.binding = &binding;
  source.control = binding.control;
  if (!ParseModifiers(binding, source)) return false;
  sources.push_back(std::move(source));
  used.push_back(&binding);
  return true;
}

// Bad parts are dropped one by one, while a bad head, mode or modifier list rejects the whole
// composite. The bindings are gathered in kept and reach used only at the end, so a rejected
// composite leaves no trace there.
bool InputAction::AddComposite(const InputBinding& head, const std::vector<const InputBinding*>& parts) {
  const auto composite = InputModifier::Parse(head.path);
  if (!composite || !composite->Is("2DVector") || composite->FindUnknown({"mode"})) {
    Warn("no composite \"" + head.path + "\" is known; the composite is skipped");
    return false;
  }
  Source source;
  source.binding = &head;
  source.compositeMode = int(composite->Get("mode", 0));
  if (source.compositeMode < 0 || source.compositeMode > 2) {
    Warn("composite \"" + head.path + "\" has no such mode; the composite is skipped");
    return false;
  }
  std::vector<const InputBinding*> kept = {&head};
  for (const InputBinding* part : parts) {
    const int slot = PartSlot(part->name);
    if (slot < 0) {
      Warn("composite \"" + head.path + "\" has no part \"" + part->name + "\"; part skipped");
      continue;
    }
    if (!part->control) {
      Warn("no control has the path \"" + part->path + "\"; part \"" + part->name + "\" skipped");
      continue;
    }
    source.parts[slot].push_back(*part->control);
    kept.push_back(part);
  }
  // The list starts with the head, so a size of one means that no part was kept.
  if (kept.size() == 1) {
    Warn("composite \"" + head.path + "\" has no usable part; the composite is skipped");
    return false;
  }
  if (!ParseModifiers(head, source)) return false;
  sources.push_back(std::move(source));
  used.insert(used.end(), kept.begin(), kept.end());
  return true;
}

// Renews only the controls; processors and press points stay as first parsed. A plain binding left
// without a control stays in the list and gives zero before its processors: Read then takes the
// composite branch, where its parts are empty.
void InputAction::RefreshControls() {
  for (Source& source : sources) {
    if (!source.binding->isComposite) {
      source.control = source.binding->control;
      continue;
    }
    // Without clearing, each refresh would add the same controls again.
    for (auto& part : source.parts) part.clear();
    // The head's kept parts follow it in the bindings in use.
    auto at = std::find(used.begin(), used.end(), source.binding);
    // Stepping past the head is valid because AddComposite puts it into used together with its
    // source. The run ends at the first binding that is not a part.
    for (++at; at != used.end() && (*at)->isPartOfComposite; ++at)
      if (const int slot = PartSlot((*at)->name); slot >= 0 && (*at)->control) source.parts[slot].push_back(*(*at)->control);
  }
}

void InputAction::Enable() {
  // A repeated call must not register the action twice or start the first-update check again.
  if (enabled()) return;
  currentPhase = InputActionPhase::Waiting;
  firstUpdate = true;
  InputActionSystem::Register(this);
}

void InputAction::Disable() {
  if (!enabled()) return;
  // Taken before the phase is overwritten, as it decides whether listeners are owed a canceled
  // notification.
  const bool inProgress = currentPhase == InputActionPhase::Started || currentPhase == InputActionPhase::Performed;
  InputActionSystem::Unregister(this);
  currentPhase = InputActionPhase::Disabled;
  value = Vec2(0);
  button = ButtonState{};
  down = ignoreUntilReleased = false;
  for (Source& source : sources) source.lastHeld = false;
  // Sent directly because Notify stays silent once the phase is Disabled. All state is already
  // reset here, so a listener that reads the action sees it at rest, and one that enables it again
  // is not undone by later steps.
  if (inProgress) Send(canceled, CallbackContext{this, InputActionPhase::Canceled, Vec2(0), false, vectorValued});
}

Vec2 InputAction::Read(const InputSystem& input, const Source& source) const {
  Vec2 raw;
  if (source.control) {
    raw = vectorValued ? input.ReadVec2(*source.control) : Vec2(input.ReadFloat(*source.control), 0);
  } else {
    float part[4];
    for (int i = 0; i < 4; ++i) {
      float read = 0;  // a part bound to several controls follows the strongest
      for (const InputControl& control : source.parts[i]) read = std::max(read, input.ReadFloat(control));
      // Modes 0 and 1 make each part 0 or 1 by the press point: at 0.5 a reading of 0.6 counts as
      // 1 and 0.4 as 0. Mode 2 keeps the 0.6.
      part[i] = source.compositeMode == 2 ? read : (read >= source.pressPoint ? 1.0f : 0.0f);
    }
    raw = {part[3] - part[2], part[0] - part[1]};
    // Up and right together give (1, 1), which becomes about (0.71, 0.71), so a diagonal is no
    // faster than a straight push. Opposite parts cancel to zero, which has no direction to
    // normalise.
    if (source.compositeMode == 0 && raw != Vec2(0)) raw = glm::normalize(raw);
    // A one-float action gets the length, so the sign is gone: up alone and down alone both read
    // 1.
    if (!vectorValued) raw = {glm::length(raw), 0};
  }
  return ApplyAll(source.processors, raw);
}

// Updates source.lastHeld, so it must run once per source and frame; a second call would find no
// edge. A button control reports its own state whatever its processors make of the value, unless
// the press point is above 1, when the magnitude decides.
ButtonState InputAction::ReadButton(const InputSystem& input, Source& source, float magnitude) const {
  // A button control brings its own edges, so a tap within one frame is not lost.
  if (source.control && source.control->type == ControlType::Button && source.pressPoint <= 1)
    return input.ReadButton(*source.control);
  // With a press point of 0.5, magnitudes of 0.3, 0.6, 0.6 and 0.2 over four frames give no edge,
  // pressed, no edge and released.
  ButtonState state;
  state.heldAtFrameStart = source.lastHeld;
  state.held = magnitude >= source.pressPoint;
  state.pressed = state.held && !source.lastHeld;
  state.released = !state.held && source.lastHeld;
  source.lastHeld = state.held;
  return state;
}

void InputAction::Update(const InputSystem& input) {
  if (!enabled()) return;
  Vec2 strongest(0);
  float strongestLength = 0;
  ButtonState merged;
  for (Source& source : sources) {
    const Vec2 read = Read(input, source);
    const float length = glm::length(read);
    // The strict comparison lets the earlier source win a tie.
    if (length > strongestLength) {
      strongest = read;
      strongestLength = length;
    }
    // The fold starts from a state with nothing held and no edges, which changes nothing in a
    // merge.
    merged = ButtonState::Merge(merged, ReadButton(input, source, length));
  }
  button = merged;
  if (firstUpdate) {
    firstUpdate = false;
    // Only a button held without a press edge this frame is held back; one that went down in this
    // frame counts as a new press.
    ignoreUntilReleased = !settings.initialStateCheck && settings.type == InputActionType::Button &&
                          merged.held && !merged.pressed;
  }
  if (ignoreUntilReleased) {
    // Value and button are still kept up to date for readers; only notifications are withheld,
    // including on the frame of the release, since listeners never heard of a press.
    value = strongest;
    if (!merged.held) ignoreUntilReleased = false;
    return;
  }
  if (settings.type == InputActionType::Value && !interaction) UpdateValue(strongest);
  else UpdateButton(strongest);
}

// Values of 0, 0.4, 0.4, 0.7 and 0 over five frames send nothing, started and performed, nothing,
// performed, and canceled. The Waiting phase marks an action at rest, so it tells the first
// non-zero value from a later change.
void InputAction::UpdateValue(Vec2 strongest) {
  const Vec2 last = value;
  value = strongest;
  if (strongest != Vec2(0)) {
    if (currentPhase == InputActionPhase::Waiting) {
      Notify(InputActionPhase::Started, strongest, button.held);
      Notify(InputActionPhase::Performed, strongest, button.held);
    } else if (strongest != last) {
      Notify(InputActionPhase::Performed, strongest, button.held);
    }
  } else if (currentPhase != InputActionPhase::Waiting) {
    Notify(InputActionPhase::Canceled, strongest, false);
  }
}

// Compares the button with down, the state listeners were last told, and sends what is needed to
// catch up.
void InputAction::UpdateButton(Vec2 strongest) {
  value = strongest;
  // A press shows the full button even when it was let go again within the frame.
  const Vec2 pressValue = button.held ? strongest : Vec2(1, 0);
  if (!down) {
    if (button.held || button.pressed) Press(pressValue);
    // A tap within one frame sends its press and release in the same call. down is tested again
    // because a listener that disabled the action during Press has cleared it.
    if (down && !button.held) Release();
  } else if (!button.held) {
    Release();
  } else if (button.released && button.pressed) {
    // Still held but with both edges: the button was let go and pressed again within the frame, so
    // listeners hear both.
    Release();
    // Press sets down before anything checks the phase, so calling it on an action that was just
    // disabled would leave a stale press.
    if (enabled()) Press(pressValue);
  }
}

void InputAction::Press(Vec2 pressValue) {
  // Set before the notifications, so that a listener that disables the action, which clears down,
  // has the last word.
  down = true;
  Notify(InputActionPhase::Started, pressValue, true);
  // The phase stays Started until Release sends the performed notification.
  if (interaction && interaction->behavior == PressInteraction::Behavior::ReleaseOnly) return;
  Notify(InputActionPhase::Performed, pressValue, true);
}

// PressOnly ends with canceled; the other behaviours perform on release, with a zero value and the
// button up.
void InputAction::Release() {
  down = false;
  const auto behavior = interaction ? interaction->behavior : PressInteraction::Behavior::PressOnly;
  Notify(behavior == PressInteraction::Behavior::PressOnly ? InputActionPhase::Canceled
                                                           : InputActionPhase::Performed,
         Vec2(0), false);
  // A performed release leaves the phase at Performed, so it is put back to rest here. Without the
  // check this would turn an action back on that a listener had just disabled.
  if (enabled()) currentPhase = InputActionPhase::Waiting;
}

// Nothing more is sent once a listener has disabled the action.
void InputAction::Notify(InputActionPhase phase, Vec2 reported, bool pressed) {
  if (!enabled()) return;
  // Canceled is passing news, not a resting phase: the context carries it, while phase() already
  // says Waiting.
  currentPhase = phase == InputActionPhase::Canceled ? InputActionPhase::Waiting : phase;
  const CallbackContext context{this, phase, reported, pressed, vectorValued};
  const Notification& notification = phase == InputActionPhase::Started     ? started
                                     : phase == InputActionPhase::Performed ? performed
                                                                            : canceled;
  Send(notification, context);
}

// A failing listener is logged and the others, and the other actions, still hear the news.
void InputAction::Send(const Notification& notification, const CallbackContext& context) const {
  notification.InvokeCatching(
      [this](std::string_view what) {
        InputLog.Error("a listener of action \"" + settings.name +
                       "\" failed: " + std::string(what));
      },
      context);
}

}  // namespace Engine
