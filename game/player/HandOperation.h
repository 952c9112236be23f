#pragma once
// The hand's turn of the player's frame: hit the creature under the aim point, or dig, use or
// place at the block there. Dig, put and attack share one timer on the controller, so at most
// one operation happens every Consts::Value::OperateInterval seconds and dig progress is sampled
// at that pace. The crack overlay's visibility carries a dig in progress from one sample to the
// next: a dig starts afresh whenever the crack was hidden or stood on another cell.
// Main thread only.

#include <optional>

#include "engine/core/Math.h"
#include "engine/math/Bounds.h"
#include "engine/physics/PhysicsTypes.h"

namespace Qub {

class InputComponent;

class HandOperation {
public:
  // How far the hand reaches from the eye.
  static constexpr float kReach = 5;
  // A block is not placed into a cell whose centre is this close to the player's position.
  static constexpr float kPlacementGuard = 1;

  // Runs the hand for this frame of controller (after its movement).
  static void Step(InputComponent& controller);

  // The nearest collider on a layer of mask (triggers included, so plants count) within reach
  // along the ray from the eye through the aim point (the look stick's touch point while a
  // finger is on it, else the screen centre); none without a main camera.
  static std::optional<Engine::RaycastHit> GetRayResult(unsigned mask);
  // The cell of the block hit: just inside the surface, rounded. Not half a unit in: a model's
  // face may lie anywhere in its cell (a door's leaf stands at its back), and half a unit past
  // it is the next cell. A model drawn past its block's cells (a Christmas tree's tiers over
  // air) stands for its own cell where that cell is empty.
  static Engine::Int3 HitCell(const Engine::RaycastHit& hit);
  static constexpr float kIntoSurface = 0.01f;
  // The cell a block is placed into: half a unit out of the surface, rounded.
  static Engine::Int3 PutCell(const Engine::RaycastHit& hit);
  // The box the highlight outlines for a hit on the block at cell: the hit box of an object
  // block's model (a torch, a door, a bed, a box), else the unit cube of the cell.
  static Engine::Bounds HighlightBox(const Engine::RaycastHit& hit, Engine::Int3 cell);
  // How far the highlight stands out of the box it outlines, so it never fights its faces.
  static constexpr float kHighlightMargin = 0.005f;

private:
  // Whether a creature under the aim point takes the frame (hit every interval while Dig is
  // held); aiming at a live creature suppresses every block operation.
  static bool Attack(InputComponent& controller, const Engine::RaycastHit& hit);
  // Dig, use, place, the crack and the highlight for what the block ray hit (or nothing).
  static void OnOperationHandle(InputComponent& controller, const std::optional<Engine::RaycastHit>& hit);
  // The dig sample at cell; false when the interval has not passed (the frame stops there).
  static bool Dig(InputComponent& controller, Engine::Int3 cell);
  // Use or place; false when the frame stops before the highlight. cell becomes the placed cell.
  static bool Put(InputComponent& controller, const Engine::RaycastHit& hit, Engine::Int3& cell);
  // Whether the shared timer lets an operation happen now; starts the next interval when it does.
  static bool TakeTurn(InputComponent& controller);
  static void HideCrack(InputComponent& controller);
};

}  // namespace Qub
