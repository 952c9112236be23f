/*
 * Digs a leaf like a plain block and, when the dig completes, looks for a nearby tree collider and
 * fells the tree it belongs to. The tree's trunk cell is recovered from its object's name.
 */
#include "game/blocks/Block_ChristmasTree_Leaves.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/blocks/ChristmasTreeEntity.h"
#include "game/tables/Utility.h"
#include "kit/Common/GameLog.h"

namespace {

constexpr auto LeavesLog = Lumo::GameLog("Block_ChristmasTree_Leaves", Engine::LogTag::Form::Plain);

}  // namespace

namespace Qub {
namespace {

// Whether the box comes within reach of point.
bool Within(const Engine::Bounds& box, Engine::Vec3 point, float reach) {
  // Clamping gives the box's closest point, or the point itself when inside, where the distance is
  // 0.
  const Engine::Vec3 nearest = glm::clamp(point, box.GetMin(), box.GetMax());
  return glm::distance(nearest, point) <= reach;
}

}  // namespace

float Block_ChristmasTree_Leaves::OnRemove(Engine::Int3 worldPosition, bool reset) {
  const float progress = PlainDig(worldPosition, reset);
  if (progress < 1) return progress;
  const Engine::Vec3 centre(worldPosition);
  // The size 2 * 1.2 = 2.4 reaches 1.2 each way, but a corner lies about 2.08 from the centre, so
  // Within trims the hits to a true radius.
  const Engine::Bounds around(centre, Engine::Vec3(2 * kTreeReach));
  for (Engine::Collider* collider : Engine::Physics::OverlapBox(around, Engine::kAllLayers, Engine::QueryTriggers::Collide)) {
    auto* tree = collider->gameObject()->GetComponentInParent<ChristmasTreeEntity>();
    if (tree == nullptr || !Within(collider->GetWorldBounds(), centre, kTreeReach)) continue;
    try {
      tree->OnRemove(Utility::ParseVector3Int(tree->gameObject()->name()));
    } catch (const std::exception& error) {
      LeavesLog.Error(fmt::format("the tree \"{}\" names no cell: {}", tree->gameObject()->name(), error.what()));
    }
    // One leaf fells at most one tree; the search also ends here when the name could not be
    // parsed.
    break;
  }
  return progress;
}

}  // namespace Qub
