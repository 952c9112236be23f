#pragma once
// What the physics queries and contacts take and give back. Distances are in world units along
// the ray's unit direction.

#include <optional>

#include "engine/core/Math.h"

namespace Engine {

class Collider;
class Rigidbody;

// Bodies treat faces closer than this as touching, so rounding never snags a body on the floor
// it slides over nor lets it sink into it.
inline constexpr float kContactSkin = 1e-4f;

// Every layer: a mask with one bit per object layer (bit n for layer n).
inline constexpr unsigned kAllLayers = 0xFFFFFFFFu;

// Whether a query sees trigger colliders.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
  Vec3 point{0, 0, 0};
  // Facing back at the ray through the face it entered by; (0, 0, 0) when the ray started
  // inside what it hit.
  Vec3 normal{0, 0, 0};
  float distance = 0;
  // What was hit; valid until it is destroyed, so use it in the same frame.
  Collider* collider = nullptr;
  // For a voxel collider, the cell hit (in its cells); none for other colliders.
  std::optional<Int3> cell;
};

// A contact between a body and what it touched, as one of the two objects sees it.
struct Collision {
  // The other side's collider and its body (null when it has none); valid during the call.
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  // Where the two touched, and the direction from the other side towards the receiver.
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
};

}  // namespace Engine
