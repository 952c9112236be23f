#pragma once
// The game's input actions: the "Player" map of nine actions (Move, Look, Jump, Cursor, Put,
// Dig, Bag, Pause, Run), parsed from the document embedded in QubInput.cpp. Keyboard and mouse,
// a gamepad and the virtual controls of on-screen buttons and tests all drive the same actions.
// One instance serves the process: Utility::Input(). Main thread only.
//
//   QubInput& input = Utility::Input();
//   input.Enable();                                    // actions start disabled
//   Engine::InputAction& jump = input.Player().Jump();
//   const auto token = jump.performed.Add([](const Engine::InputAction::CallbackContext& c) {
//     if (c.ReadValueAsButton()) ...;                  // pressed; a second call reads released
//   });
//   Engine::Vec2 move = input.Player().Move().ReadValue<Engine::Vec2>();  // x strafe, y forward
//   if (input.Player().Dig().IsPressed()) ...;
//   if (input.Player().Bag().WasPressedThisFrame()) ...;
//   jump.performed.Remove(token);
//
// Notifications for a frame arrive before any component's Update (InputActionSystem.h). The
// bindings an action uses, and their control paths, come from action.bindings(); setting such a
// path with InputSystem::SetVirtualControl drives the action as the real control would.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/input/InputActionAsset.h"

namespace Qub {

class QubInput {
public:
  using CallbackContext = Engine::InputAction::CallbackContext;

  // Receives every notification of the "Player" map, one operation per action.
  class IPlayerActions {
  public:
    virtual ~IPlayerActions() = default;
    virtual void OnMove(const CallbackContext& context) = 0;
    virtual void OnLook(const CallbackContext& context) = 0;
    virtual void OnJump(const CallbackContext& context) = 0;
    virtual void OnCursor(const CallbackContext& context) = 0;
    virtual void OnPut(const CallbackContext& context) = 0;
    virtual void OnDig(const CallbackContext& context) = 0;
    virtual void OnBag(const CallbackContext& context) = 0;
    virtual void OnPause(const CallbackContext& context) = 0;
    virtual void OnRun(const CallbackContext& context) = 0;
  };

  // A view of the "Player" map; holds only the wrapper, which must outlive it.
  class PlayerActions {
  public:
    explicit PlayerActions(QubInput& wrapper) : m_Wrapper(&wrapper) {}

    Engine::InputAction& Move() const { return *m_Wrapper->m_Player_Move; }
    Engine::InputAction& Look() const { return *m_Wrapper->m_Player_Look; }
    Engine::InputAction& Jump() const { return *m_Wrapper->m_Player_Jump; }
    Engine::InputAction& Cursor() const { return *m_Wrapper->m_Player_Cursor; }
    Engine::InputAction& Put() const { return *m_Wrapper->m_Player_Put; }
    Engine::InputAction& Dig() const { return *m_Wrapper->m_Player_Dig; }
    Engine::InputAction& Bag() const { return *m_Wrapper->m_Player_Bag; }
    Engine::InputAction& Pause() const { return *m_Wrapper->m_Player_Pause; }
    Engine::InputAction& Run() const { return *m_Wrapper->m_Player_Run; }

    Engine::InputActionMap& Get() const { return *m_Wrapper->m_Player; }
    operator Engine::InputActionMap&() const { return Get(); }
    void Enable() const { Get().Enable(); }
    void Disable() const { Get().Disable(); }
    bool enabled() const { return Get().enabled(); }

    // Subscribes the receiver's nine operations to the started, performed and canceled
    // notifications of the nine actions; nothing for null or a receiver already added. The
    // receiver is not owned and must be removed before it is destroyed.
    void AddCallbacks(IPlayerActions* instance) const;
    // Takes away the receiver's subscriptions, leaving the receiver list as it is.
    void UnregisterCallbacks(IPlayerActions* instance) const;
    // Removes a receiver that was added and its subscriptions; nothing for any other.
    void RemoveCallbacks(IPlayerActions* instance) const;
    // Removes every receiver, then adds this one.
    void SetCallbacks(IPlayerActions* instance) const;

  private:
    QubInput* m_Wrapper;
  };

  // Binding id -> control path: bindings remapped by the player, applied when the action map is
  // made (set them before the first Utility::Input()). An override whose path names no control
  // is logged and left out, so the binding keeps its own path.
  static inline std::map<std::string, std::string> bindingOverrides;

  // Parses the embedded document with bindingOverrides applied; throws std::out_of_range when
  // the map or an action is missing from it, std::runtime_error when it cannot be read at all.
  QubInput();
  QubInput(const QubInput&) = delete;
  QubInput& operator=(const QubInput&) = delete;

  // The embedded action document.
  static std::string_view Document();

  // Destroys the asset; nothing of it may be used afterwards.
  void Dispose();

  PlayerActions Player() { return PlayerActions(*this); }

  // Forwarders to the asset.
  Engine::InputActionAsset& asset() const { return *m_asset; }
  const std::vector<std::string>& controlSchemes() const { return m_asset->controlSchemes(); }
  bool Contains(const Engine::InputAction& action) const { return m_asset->Contains(action); }
  std::vector<Engine::InputAction*> GetActions() const { return m_asset->GetActions(); }
  void Enable() { m_asset->Enable(); }
  void Disable() { m_asset->Disable(); }
  bool enabled() const { return m_asset->enabled(); }
  std::vector<const Engine::InputBinding*> bindings() const { return m_asset->bindings(); }
  Engine::InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const {
    return m_asset->FindAction(nameOrId, throwIfNotFound);
  }
  int FindBinding(const Engine::InputBinding& mask, Engine::InputAction*& action) const {
    return m_asset->FindBinding(mask, action);
  }

private:
  using Subscription = std::pair<Engine::InputAction::Notification*, Engine::InputAction::Notification::Token>;

  std::unique_ptr<Engine::InputActionAsset> m_asset;
  Engine::InputActionMap* m_Player = nullptr;
  Engine::InputAction* m_Player_Move = nullptr;
  Engine::InputAction* m_Player_Look = nullptr;
  Engine::InputAction* m_Player_Jump = nullptr;
  Engine::InputAction* m_Player_Cursor = nullptr;
  Engine::InputAction* m_Player_Put = nullptr;
  Engine::InputAction* m_Player_Dig = nullptr;
  Engine::InputAction* m_Player_Bag = nullptr;
  Engine::InputAction* m_Player_Pause = nullptr;
  Engine::InputAction* m_Player_Run = nullptr;
  std::vector<IPlayerActions*> m_PlayerActionsCallbackInterfaces;
  // The tokens of each receiver's subscriptions, so exactly those can be taken away.
  std::unordered_map<IPlayerActions*, std::vector<Subscription>> m_PlayerActionsSubscriptions;
};

}  // namespace Qub
