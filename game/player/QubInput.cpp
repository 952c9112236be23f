/*
 * Builds the player's input actions from a JSON document embedded in the code and passes their
 * events to registered receivers. The constructor patches the document with any remapped paths,
 * has the engine read it into an asset, and looks up the map and its actions once. PlayerActions
 * works on two containers held by the wrapper: the list of receivers, and for each receiver the
 * tokens of its subscriptions. Adding fills both and removing empties both, so a receiver on the
 * list is also subscribed. Dispose drops the receivers and tokens before it lets go of the asset.
 */
#include "game/player/QubInput.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

#include "engine/input/InputControl.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

// Carries the warnings about remapped bindings that cannot be used.
constexpr auto QubInputLog = Lumo::GameLog("QubInput");

}  // namespace

namespace Qub {

namespace {

// The written eighteen bindings come first and stay as they are; the last three let a gamepad
// jump (with the keyboard's press interaction), open the bag and pause.
constexpr std::string_view kDocument = R"json({
  "name": "QubInput",
  "maps": [
    {
      "name": "Player",
      "id": "dd5ba0ac-c1a6-4e87-871a-f9d0657e3b94",
      "actions": [
        {
          "name": "Move",
          "type": "Value",
          "id": "033fac3a-669c-424d-9411-56e8402c5579",
          "expectedControlType": "Vector2",
          "processors": "",
          "interactions": "",
          "initialStateCheck": true
        },
        {
          "name": "Look",
          "type": "Value",
          "id": "f0d045c2-4cfa-4786-b5fd-045b19e8de4b",
          "expectedControlType": "Vector2",
          "processors": "",
          "interactions": "",
          "initialStateCheck": true
        },
        {
          "name": "Jump",
          "type": "Button",
          "id": "e0417a4b-ff07-4dca-b57a-1fea2544297a",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "Cursor",
          "type": "Button",
          "id": "66c4ea05-8a00-47c0-a8eb-ca7c9853b9f4",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "Put",
          "type": "Button",
          "id": "3149416f-ef00-4ecb-8f5e-6ea9c49ade1b",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "Dig",
          "type": "Button",
          "id": "1dbfe3c0-aac8-41d0-b6fb-b11682859c6e",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "Bag",
          "type": "Button",
          "id": "c125fdfd-3868-44dc-95dc-596ec107826d",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "Pause",
          "type": "Button",
          "id": "15d8a9a2-a1c3-4e8a-b799-ffe1af88862f",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "Run",
          "type": "Button",
          "id": "f8ca0502-dcc0-4df8-a95c-2406881e8ea3",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        }
      ],
      "bindings": [
        {
          "name": "",
          "id": "7b596530-68d5-4a1a-9bc9-5e2f5801213c",
          "path": "<Gamepad>/leftStick",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Move",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "2D Vector",
          "id": "a55ce28f-024a-47e7-98e1-9c279740ae95",
          "path": "2DVector",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Move",
          "isComposite": true,
          "isPartOfComposite": false
        },
        {
          "name": "up",
          "id": "069edfb7-ec4d-4d39-8ee8-b6b4df706105",
          "path": "<Keyboard>/w",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Move",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "down",
          "id": "bbe7d4d7-aa16-4cf6-8e89-3891e714a2bb",
          "path": "<Keyboard>/s",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Move",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "left",
          "id": "7d750b3a-42f2-476a-95c0-36d9024f825a",
          "path": "<Keyboard>/a",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Move",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "right",
          "id": "c70f4d52-def1-4bf3-b501-2d2d40aa8dd9",
          "path": "<Keyboard>/d",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Move",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "",
          "id": "7eeb0ab7-d84f-4f3e-9cad-689318a5482b",
          "path": "<Gamepad>/rightStick",
          "interactions": "",
          "processors": "ScaleVector2(x=5,y=5)",
          "groups": "",
          "action": "Look",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "2e95cc1a-24c0-42c9-8911-2ece08f148a5",
          "path": "<Mouse>/delta",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Look",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "2e49da0e-de79-4ca7-b854-1b14170c3cc3",
          "path": "<Keyboard>/space",
          "interactions": "Press(pressPoint=1.401298E-45,behavior=2)",
          "processors": "",
          "groups": "",
          "action": "Jump",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "1ea5dc71-cf54-4693-83a5-c7350170e34d",
          "path": "<Keyboard>/alt",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Cursor",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "cbdf6f30-e042-4a85-b1b0-355b7db00c4b",
          "path": "<Mouse>/rightButton",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Put",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "f8f82657-a72f-4324-b33b-4d5985f182c7",
          "path": "<Gamepad>/buttonEast",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Put",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "a97e8215-bd21-4557-adf7-9cdc06201d10",
          "path": "<Mouse>/leftButton",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Dig",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "63392355-b629-4a3f-b97e-a8d5f0e5a454",
          "path": "<Gamepad>/buttonWest",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Dig",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "d8d90b15-f476-458c-8bfd-6b9cea742ee6",
          "path": "<Keyboard>/e",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Bag",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "a7c35918-8be9-4b89-8e64-bd91f5a1e379",
          "path": "<Keyboard>/escape",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Pause",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "aecec98b-7d5e-4387-acec-041124eed8a2",
          "path": "<Gamepad>/buttonSouth",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Run",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "fbf915f8-cd45-4044-b053-79c50b0b8842",
          "path": "<Keyboard>/leftCtrl",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Run",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "8b2aa244-0a42-4f64-b16a-f8c9e79631b2",
          "path": "<Gamepad>/buttonNorth",
          "interactions": "Press(pressPoint=1.401298E-45,behavior=2)",
          "processors": "",
          "groups": "",
          "action": "Jump",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "710cb742-c4ff-4d2b-9b7e-0d1d644a6c3f",
          "path": "<Gamepad>/select",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Bag",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "ba03445e-fff8-478f-80ed-599e09ac9886",
          "path": "<Gamepad>/start",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Pause",
          "isComposite": false,
          "isPartOfComposite": false
        }
      ]
    }
  ],
  "controlSchemes": []
})json";

}  // namespace

// Gives the document as embedded, without any overrides. The view points at a string literal, so
// it stays valid for the whole run of the program.
std::string_view QubInput::Document() { return kDocument; }

namespace {

// The embedded document with the overrides whose paths name a control.
std::string WithOverrides(const std::map<std::string, std::string>& overrides) {
  // With nothing remapped the text goes on unchanged, and the cost of parsing and writing it out
  // again is saved.
  if (overrides.empty()) return std::string(kDocument);
  nlohmann::json document = nlohmann::json::parse(kDocument);
  // Walks the document's bindings and looks each one up in the overrides, not the other way round.
  // An override whose id belongs to no binding is therefore never reached and has no effect, and
  // no warning is given for it.
  for (auto& map : document["maps"])
    for (auto& binding : map["bindings"]) {
      // Bindings are matched by id because neither the action nor the name singles one out: Jump
      // has both <Keyboard>/space and <Gamepad>/buttonNorth, and most names are empty. The ids in
      // kDocument must therefore stay as they are, or stored overrides stop matching.
      const auto found = overrides.find(binding.value("id", ""));
      if (found == overrides.end()) continue;
      // A path that does not parse as a control costs only its own binding, which keeps its
      // embedded path; the other overrides are still applied.
      if (!Engine::InputControl::Parse(found->second)) {
        QubInputLog.Warn(
            fmt::format("the remapped binding {} names no control (\"{}\"); it keeps {}",
                        found->first, found->second, binding.value("path", "")));
        continue;
      }
      // Only the path changes. Processors and interactions stay with the binding, so a control
      // that replaces <Gamepad>/rightStick for Look is still scaled by 5 on both axes, and one
      // that replaces Jump's space key keeps the Press interaction.
      binding["path"] = found->second;
    }
  // Writing the document out may change the order of keys within an object, but arrays keep
  // theirs. That matters because ControlOf in PlayerCommands.cpp takes the first binding that
  // fits.
  return document.dump();
}

}  // namespace

// The overrides are applied while the asset is being built, so the actions start out with the
// remapped paths. If no asset comes back the constructor throws, and no half-built QubInput is
// left behind.
QubInput::QubInput() : m_asset(Engine::InputActionAsset::FromJson(WithOverrides(bindingOverrides))) {
  if (!m_asset) throw std::runtime_error("QubInput: the embedded action document cannot be read");
  // The map and action names here must match those in kDocument. A new action needs an entry in
  // the document, a lookup here, a handler in IPlayerActions and a row in the table of
  // AddCallbacks.
  m_Player = m_asset->FindActionMap("Player", true);
  m_Player_Move = m_Player->FindAction("Move", true);
  m_Player_Look = m_Player->FindAction("Look", true);
  m_Player_Jump = m_Player->FindAction("Jump", true);
  m_Player_Cursor = m_Player->FindAction("Cursor", true);
  m_Player_Put = m_Player->FindAction("Put", true);
  m_Player_Dig = m_Player->FindAction("Dig", true);
  m_Player_Bag = m_Player->FindAction("Bag", true);
  m_Player_Pause = m_Player->FindAction("Pause", true);
  m_Player_Run = m_Player->FindAction("Run", true);
}

// Leaves the object without actions, so callbacks have to be added before this call and not after
// it. A second call finds everything already empty and changes nothing.
void QubInput::Dispose() {
  m_PlayerActionsCallbackInterfaces.clear();
  // The tokens are dropped without calling Remove, because the notifications they refer to are
  // members of the actions, which belong to the asset released below.
  m_PlayerActionsSubscriptions.clear();
  m_Player = nullptr;
  // The cached pointers refer to objects inside the asset, so they are cleared before it goes and
  // cannot be left pointing at released actions.
  m_Player_Move = m_Player_Look = m_Player_Jump = m_Player_Cursor = m_Player_Put = nullptr;
  m_Player_Dig = m_Player_Bag = m_Player_Pause = m_Player_Run = nullptr;
  m_asset.reset();
}

// Subscribes a receiver to every action of the map. The method is const because the view itself
// does not change; the containers it alters belong to the wrapper. The instance is kept as a plain
// pointer, so it must be removed before it is destroyed.
void QubInput::PlayerActions::AddCallbacks(IPlayerActions* instance) const {
  auto& receivers = m_Wrapper->m_PlayerActionsCallbackInterfaces;
  // A null receiver is ignored, and so is one already on the list. Without the second test a
  // receiver added twice would hear each event twice, and its tokens would pile up in one entry.
  if (instance == nullptr || std::find(receivers.begin(), receivers.end(), instance) != receivers.end()) return;
  receivers.push_back(instance);
  using Handler = void (IPlayerActions::*)(const CallbackContext&);
  // The pairs hold references to the actions, so the subscriptions below reach the asset's own
  // notifications and not those of copies.
  const std::pair<Engine::InputAction&, Handler> table[] = {
      {Move(), &IPlayerActions::OnMove},     {Look(), &IPlayerActions::OnLook},
      {Jump(), &IPlayerActions::OnJump},     {Cursor(), &IPlayerActions::OnCursor},
      {Put(), &IPlayerActions::OnPut},       {Dig(), &IPlayerActions::OnDig},
      {Bag(), &IPlayerActions::OnBag},       {Pause(), &IPlayerActions::OnPause},
      {Run(), &IPlayerActions::OnRun},
  };
  // Indexing creates the receiver's empty token list on first use. The reference stays good
  // through the loops, as nothing else is inserted into the map meanwhile.
  auto& tokens = m_Wrapper->m_PlayerActionsSubscriptions[instance];
  for (const auto& [action, handler] : table) {
    // Captures the receiver and the member pointer by value, because the table and the loop
    // variables are gone by the time an event arrives.
    auto call = [instance, handler](const CallbackContext& context) { (instance->*handler)(context); };
    // One handler serves all three phases, so a receiver has to tell started, performed and
    // canceled apart by the context it is given. Nine actions with three phases each make 27
    // tokens for a receiver. The notification's address is stored beside its token because Remove
    // must be called on the same notification that issued it.
    for (Engine::InputAction::Notification* notification : {&action.started, &action.performed, &action.canceled})
      tokens.emplace_back(notification, notification->Add(call));
  }
}

// Undoes the subscriptions only; taking the instance off the receiver list is left to the caller.
// An instance with no entry is ignored.
void QubInput::PlayerActions::UnregisterCallbacks(IPlayerActions* instance) const {
  auto& subscriptions = m_Wrapper->m_PlayerActionsSubscriptions;
  const auto found = subscriptions.find(instance);
  if (found == subscriptions.end()) return;
  // Every token is handed back before the entry is erased, since the entry holds the only record
  // of them. Erasing first would leave the handlers subscribed with no way to reach them.
  for (const auto& [notification, token] : found->second) notification->Remove(token);
  subscriptions.erase(found);
}

// Takes one receiver out of both containers and leaves the others subscribed. An instance that was
// never added, or has already been removed, changes nothing.
void QubInput::PlayerActions::RemoveCallbacks(IPlayerActions* instance) const {
  auto& receivers = m_Wrapper->m_PlayerActionsCallbackInterfaces;
  const auto found = std::find(receivers.begin(), receivers.end(), instance);
  if (found == receivers.end()) return;
  receivers.erase(found);
  UnregisterCallbacks(instance);
}

// Makes the instance the only receiver. Passing null removes all receivers and adds none, because
// AddCallbacks ignores null.
void QubInput::PlayerActions::SetCallbacks(IPlayerActions* instance) const {
  auto& receivers = m_Wrapper->m_PlayerActionsCallbackInterfaces;
  // Calls UnregisterCallbacks because it touches only the token map. RemoveCallbacks would erase
  // from the very list this loop is walking and invalidate its iterators.
  for (IPlayerActions* receiver : receivers) UnregisterCallbacks(receiver);
  // Must come before AddCallbacks. If the instance were still on the list, it would be taken for a
  // duplicate and left without subscriptions, as the loop above has just removed them.
  receivers.clear();
  AddCallbacks(instance);
}

}  // namespace Qub
