#pragma once
// The free-fly player until the walking controller exists: the object tagged "Player" carries
// it, with the main camera as its child at eye height. W, A, S and D move along the camera's
// flattened forward and right, Space and Left Shift up and down, at 8 units per second (16 while
// Left Ctrl is held); the mouse turns the camera while the pointer is locked. It reads the
// engine's merged devices, so virtual controls drive it exactly as real ones.
//
// Once the world save is loaded the player moves to the saved cell; after start-up it writes
// its cell back into the player record every frame, so a save keeps where the player is. It
// does nothing while the pointer is visible (a menu is open) or before start-up has completed.
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"

namespace Engine {
class Camera;
class GameObject;
class Scene;
}  // namespace Engine

namespace Qub {

class FlyController : public Engine::Component {
public:
  static constexpr float kSpeed = 8;       // units per second
  static constexpr float kFastSpeed = 16;  // with Left Ctrl held
  static constexpr float kEyeHeight = 0.5f;
  static constexpr float kPitchLimit = 89.99f;

  // Degrees of turn per pixel of mouse motion.
  float lookSpeed = 0.15f;

  // Builds the player object (named and tagged "Player") with its main camera child in scene,
  // which owns it; returns the root.
  static Engine::GameObject* Create(Engine::Scene& scene);

  // Turns the view: yaw in degrees about the up axis (0 looks along +Z, 90 along +X), pitch in
  // degrees down from the horizon, clamped to +-89.99.
  void SetLook(float yaw, float pitch);
  float Yaw() const { return yaw; }
  float Pitch() const { return pitch; }

  // The main camera on the child object, or null when it has been removed; owned by the child.
  Engine::Camera* GetCamera() const;

protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

private:
  // Waits for the world save, then moves the player to its saved cell.
  Engine::Task<void> MoveToSavedPosition();
  void ApplyLook();

  float yaw = 0;
  float pitch = 0;
  Engine::TaskHandle placing;
};

}  // namespace Qub
