/*
 * Finds parts and states by linear search, and turns local part poses into model-space matrices.
 */
#include "engine/anim/CuboidModel.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/EulerAngles.h"

namespace Engine {

int CuboidModel::FindPart(const std::string& partName) const {
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (parts[i].name == partName) return static_cast<int>(i);
  return -1;
}

const CuboidModel::State* CuboidModel::FindState(std::int32_t hash) const {
  for (const State& state : states)
    if (state.hash == hash) return &state;
  return nullptr;
}

PartPose CuboidModel::RestPose(int part) const {
  const ModelPart& p = parts[static_cast<std::size_t>(part)];
  return {p.pivot, EulerDegrees(p.rotation), {1, 1, 1}};
}

std::vector<PartPose> CuboidModel::RestPose() const {
  std::vector<PartPose> poses;
  poses.reserve(parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) poses.push_back(RestPose(static_cast<int>(i)));
  return poses;
}

std::vector<Mat4> CuboidModel::PartMatrices(const std::vector<PartPose>& poses) const {
  std::vector<Mat4> matrices(parts.size(), Mat4(1));
  for (std::size_t i = 0; i < parts.size() && i < poses.size(); ++i) {
    const PartPose& pose = poses[i];
    // Scale acts first, then the turn, then the move to the pivot. The parent's matrix holds all
    // three, so its scale also reaches its children.
    Mat4 local = glm::translate(Mat4(1), pose.position) * glm::mat4_cast(pose.rotation);
    local = glm::scale(local, pose.scale);
    const int parent = parts[i].parent;
    // The parent's matrix is already final because parents come before children in parts; a child
    // placed earlier would be multiplied by the identity instead.
    matrices[i] = parent >= 0 ? matrices[static_cast<std::size_t>(parent)] * local : local;
  }
  return matrices;
}

}  // namespace Engine
