#pragma once
// One object showing a cuboid model: its parts are drawn at the object's placement in the pose
// of the object's Animator (the rest pose without one), multiplied by a tint (the light the
// game gives it; glowing parts ignore it). Every enabled instance of one model is drawn in one
// instanced draw per part (DrawAll). The model's colliders become box colliders on a child
// "Colliders" that keeps the world's axes (colliders are not turned by their object; see
// Collider), fitted to the object's turn when it wakes: a ray's hit collider belongs to that
// child, whose parent carries the model's components. Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/ModelMeshBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace Engine {

class ModelInstance : public Component {
public:
  static constexpr std::string_view kCollidersName = "Colliders";

  // A template of an object named name showing drawing: the instance, an Animator when the
  // model has states, its colliders, and the component the model names (ModelComponents).
  static Template MakeTemplate(std::shared_ptr<const ModelDrawing> drawing, std::string name);

  void SetDrawing(std::shared_ptr<const ModelDrawing> value) { drawing = std::move(value); }
  const std::shared_ptr<const ModelDrawing>& GetDrawing() const { return drawing; }
  // The model shown, or null.
  const CuboidModel* Model() const { return drawing ? drawing->model.get() : nullptr; }

  void SetTint(const Color& value) { tint = value; }
  const Color& GetTint() const { return tint; }
  // A placement inside the object applied before the parts (a torch leaning on its wall).
  void SetModelMatrix(const Mat4& value) { modelMatrix = value; }
  const Mat4& GetModelMatrix() const { return modelMatrix; }

  // World matrices of the parts (the part's pivot space) as they are drawn now.
  std::vector<Mat4> PartWorldMatrices() const;
  // Turns the object's box colliders to its world rotation now, in model order; call after
  // turning the object.
  void FitColliders();
  // The child holding the colliders, or null for a model without any.
  GameObject* ColliderObject() const;

  // Adds every enabled instance's parts to the instance batches.
  static void DrawAll();

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  std::shared_ptr<const ModelDrawing> drawing;
  Color tint{1, 1, 1, 1};
  Mat4 modelMatrix{1};

  static std::vector<ModelInstance*> enabledInstances;
};

}  // namespace Engine
