/*
 * Runs a template into a temporary staging scene, poses the result and hands it to its final
 * owner; the public functions differ only in the arguments they give Place. The staging scene is a
 * local variable, so whatever is still in it when Place returns is freed with it, including the
 * remains of a failed build.
 */
#include "engine/core/Template.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/detail/BuildScope.h"
#include "engine/log/LogTag.h"

#include <optional>

namespace {

constexpr Engine::LogTag InstantiateLog("Instantiate", Engine::LogTag::Form::Plain);

}  // namespace

namespace Engine {
namespace {

struct Pose {
  Vec3 position;
  Quat rotation;
};

GameObject* Place(const Template& source, Transform* parent, bool active,
                  std::optional<Pose> pose) {
  Scene staging("Staging", -1);
  GameObject* root = nullptr;
  {
    // Covers the build alone, because GetActiveScene has to name the real target again further
    // down.
    BuildScope scope(staging);
    try {
      root = source ? source(staging) : nullptr;
    } catch (const std::exception& e) {
      InstantiateLog.Error(std::string("the template failed: ") + e.what());
      return nullptr;
    }
  }
  if (!root) {
    InstantiateLog.Error("the template made no object");
    return nullptr;
  }
  Transform* placed = root->transform();
  // Done before the tree leaves staging, since arriving active in a loaded scene would wake it.
  if (!active) root->SetActive(false);
  if (pose) {
    if (parent) {
      // The root is not attached yet, so the world pose is converted to local values that
      // SetParent then keeps. Under an unrotated, unscaled parent at (10, 0, 0), world (12, 0, 0)
      // becomes local (2, 0, 0).
      placed->SetLocalPosition(parent->InverseTransformPoint(pose->position));
      placed->SetLocalRotation(glm::inverse(parent->rotation()) * pose->rotation);
    } else {
      placed->SetLocalPosition(pose->position);
      placed->SetLocalRotation(pose->rotation);
    }
  }
  // Placed before it moves, so Awake already sees the final pose.
  Scene& target = parent ? *parent->gameObject()->scene() : SceneManager::GetActiveScene();
  if (parent) {
    placed->SetParent(parent, false);
  } else {
    SceneManager::MoveGameObjectToScene(root, target);
  }
  // The root has left by now, so these are extra roots; they become scene roots even when a parent
  // was given.
  for (GameObject* extra : staging.GetRootGameObjects()) {
    SceneManager::MoveGameObjectToScene(extra, target);
  }
  return root;
}

}  // namespace

GameObject* Instantiate(const Template& source, Vec3 position, Quat rotation, Transform* parent) {
  return Place(source, parent, true, Pose{position, rotation});
}

GameObject* Instantiate(const Template& source, Transform* parent) {
  return Place(source, parent, true, std::nullopt);
}

GameObject* InstantiateInactive(const Template& source, Transform* parent) {
  return Place(source, parent, false, std::nullopt);
}

}  // namespace Engine
