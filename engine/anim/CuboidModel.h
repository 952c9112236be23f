#pragma once
// A model made of boxes (block furniture, creatures, the first-person hand): its part tree, its
// colliders, the component the game attaches to its objects with that component's scene
// values, and its animation clips and the named states that play them. Loaded from JSON by
// CuboidModelLoader; shared, never changed after loading. Pure.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ModelPart.h"
#include "engine/core/Math.h"

namespace Engine {

class CuboidModel {
public:
  // An axis-aligned box in the model's space; the game makes it a collider.
  struct ColliderBox {
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};
  };
  // A named state: its hash (NameHash of the name) and the clip it plays.
  struct State {
    std::string name;
    std::int32_t hash = 0;
    int clip = 0;
  };

  std::string name;
  // The texture's asset address; empty for the game's block atlas.
  std::string texture;
  // Tiles per row and column of the texture.
  int division = 1;
  // Parents before their children.
  std::vector<ModelPart> parts;
  std::vector<ColliderBox> colliders;
  // The component the game attaches (empty for none) and its scene values.
  std::string component;
  nlohmann::json componentValues = nlohmann::json::object();
  std::vector<AnimationClip> clips;
  std::vector<State> states;
  // The state a new object starts in, -1 for the rest pose.
  int defaultState = -1;

  // The part's index by name, -1 when there is none.
  int FindPart(const std::string& partName) const;
  // The state by name hash, or null.
  const State* FindState(std::int32_t hash) const;
  // Every part at rest.
  std::vector<PartPose> RestPose() const;
  // The part's rest placement.
  PartPose RestPose(int part) const;
  // Model-space matrices of the parts' boxes (a unit cube at the origin, scaled by the part's
  // size, gives the part) for the given local poses.
  std::vector<Mat4> PartMatrices(const std::vector<PartPose>& poses) const;
};

}  // namespace Engine
