/*
 * Makes objects that show a model and feeds their parts to the renderer. The function from
 * MakeTemplate builds the object with whatever the model asks for: an Animator, a child with
 * colliders, a named component. DrawAll takes each enabled instance's world matrices, posed by its
 * Animator if it has a fitting one, and adds one copy per part to InstanceBatches. FitColliders is
 * separate from drawing and must be called again when the object turns.
 */
#include "engine/anim/ModelInstance.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/ModelComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/InstanceBatches.h"

namespace Engine {

std::vector<ModelInstance*> ModelInstance::enabledInstances;

Template ModelInstance::MakeTemplate(std::shared_ptr<const ModelDrawing> drawing, std::string name) {
  // The returned function owns a share of the drawing, so it can make objects long after this
  // call.
  return [drawing = std::move(drawing), name = std::move(name)](Scene& scene) -> GameObject* {
    if (!drawing || !drawing->model) return nullptr;
    const CuboidModel& model = *drawing->model;
    GameObject* object = scene.CreateGameObject(name);
    object->AddComponent<ModelInstance>()->SetDrawing(drawing);
    if (!model.states.empty()) object->AddComponent<Animator>()->SetModel(drawing->model);
    GameObject* holder = model.colliders.empty() ? nullptr : GameObject::Create(std::string(kCollidersName), object->transform());
    for (const CuboidModel::ColliderBox& box : model.colliders) {
      auto* collider = holder->AddComponent<BoxCollider>();
      collider->center = box.center;
      collider->size = box.size;
    }
    // An unregistered component is logged, but the object is still returned without it.
    if (!model.component.empty() && !ModelComponents::AttachTo(model.component, *object, model))
      Log::Error("Model \"" + model.name + "\": component \"" + model.component + "\" is not registered");
    return object;
  };
}

std::vector<Mat4> ModelInstance::PartWorldMatrices() const {
  const CuboidModel* model = Model();
  if (model == nullptr) return {};
  const Animator* animator = GetComponent<Animator>();
  // The Animator's pose counts only if it plays this same model and has one entry per part;
  // otherwise the rest pose is drawn.
  const bool posed = animator && animator->GetModel().get() == model && animator->Pose().size() == model->parts.size();
  std::vector<Mat4> matrices = model->PartMatrices(posed ? animator->Pose() : model->RestPose());
  const Mat4 root = transform()->localToWorld() * modelMatrix;
  for (Mat4& m : matrices) m = root * m;
  return matrices;
}

GameObject* ModelInstance::ColliderObject() const {
  Transform* found = transform()->Find(kCollidersName);
  return found ? found->gameObject() : nullptr;
}

void ModelInstance::FitColliders() {
  const CuboidModel* model = Model();
  GameObject* holder = ColliderObject();
  if (model == nullptr || holder == nullptr) return;
  // The holder keeps the world's axes, so its boxes are the model's boxes turned.
  const Quat rotation = transform()->rotation();
  // Cancels the parent's rotation, which leaves the holder unturned in the world.
  holder->transform()->SetLocalRotation(glm::inverse(rotation));
  const std::vector<BoxCollider*> colliders = holder->GetComponents<BoxCollider>();
  // The turn of the object and its model placement, without their scale (which the collider
  // applies itself).
  const Mat4 turn = Mat4(glm::mat4_cast(rotation)) * modelMatrix;
  const glm::mat3 axes(turn);
  // With absolute columns, the product below gives the axis-aligned box around the turned one. A
  // size of (1, 2, 0.2) turned 90 degrees about y becomes (0.2, 2, 1); at 45 degrees x and z are
  // both about 0.85.
  const glm::mat3 extent(glm::abs(axes[0]), glm::abs(axes[1]), glm::abs(axes[2]));
  // Boxes pair by index, relying on the order in which MakeTemplate added them. Sizes come from
  // the model, not the collider, so repeated calls do not add up.
  for (std::size_t i = 0; i < colliders.size() && i < model->colliders.size(); ++i) {
    const CuboidModel::ColliderBox& box = model->colliders[i];
    colliders[i]->center = Vec3(turn * Vec4(box.center, 1));
    colliders[i]->size = extent * box.size;
  }
}

void ModelInstance::DrawAll() {
  for (ModelInstance* instance : enabledInstances) {
    if (!instance->drawing || !instance->drawing->mesh) continue;
    const std::vector<Mat4> matrices = instance->PartWorldMatrices();
    const int layer = instance->gameObject()->layer();
    for (std::size_t p = 0; p < matrices.size(); ++p) {
      InstanceData copy;
      copy.objectToWorld = matrices[p];
      copy.tint = instance->tint;
      InstanceBatches::Add(instance->drawing->mesh, static_cast<int>(p), instance->drawing->material, layer, copy);
    }
  }
}

void ModelInstance::Awake() { FitColliders(); }

void ModelInstance::OnEnable() { enabledInstances.push_back(this); }

void ModelInstance::OnDisable() { std::erase(enabledInstances, this); }

}  // namespace Engine
