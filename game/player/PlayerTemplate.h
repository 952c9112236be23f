#pragma once
// The player as the game scene builds it:
//   "Player" (tag Player, layer Player): Rigidbody, BoxCollider, PropertyComponent,
//       InputComponent, HandComponent
//     "Body": the figure (first child; turned by the controller, hidden from the first-person
//             camera by its layer)
//       "Head"
//   "Main Camera" (tag MainCamera): the first-person camera, moved by the controller
//     "WaterVolumn": the underwater overlay, shown while the camera is in water
//     "Hand Camera": draws the hand (layer Hand) over the world, after the main camera
//     "Hand", "HandEntity": the first-person hand and the item it holds (layer Hand)
//   "Highlight": a unit cube, fitted round the targeted block or model collider (hidden)
//   "Crack": the crack over the block being dug (hidden)
//     "Overlay"
//
// The body's numbers are tuned together with the fixed movement constants and the physics
// step (kFixedStep): walking about 4 blocks a second, running about 8, a jump that clears one
// block but not two, alike at 30 and at 60 frames a second. Main thread only.

#include "engine/core/Math.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Qub {

class PlayerTemplate {
public:
  // The physics step of the game scene: one step per frame at 30 frames a second and every
  // other frame at 60, so each step carries the push of every frame since the last one.
  static constexpr float kFixedStep = 1.0f / 30.0f;
  static constexpr float kMass = 2.8f;
  static constexpr Engine::Vec3 kGravity{0, -4.5f, 0};
  // The collider: 0.6 wide, 1.8 tall, the camera 1.45 above its bottom.
  static constexpr Engine::Vec3 kColliderSize{0.6f, 1.8f, 0.6f};
  static constexpr Engine::Vec3 kColliderCenter{0, -0.05f, 0};
  // Degrees of turn per pixel of mouse motion (a stick's full tilt turns 5 times that a frame).
  static constexpr float kCameraRotationSpeed = 0.15f;

  // Builds the player's objects in scene, which owns them, and sets the scene's physics step
  // and gravity; returns the player.
  static Engine::GameObject* Create(Engine::Scene& scene);
};

}  // namespace Qub
