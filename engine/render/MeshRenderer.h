#pragma once
// Draws the mesh of the object's MeshFilter: sub-mesh i with material i (sub-meshes past the
// last material use the last one). Enabled renderers are listed for the cameras.
// Main thread only.

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace Engine {

class MeshRenderer : public Component {
public:
  const std::vector<std::shared_ptr<Material>>& GetMaterials() const { return materials; }
  void SetMaterials(std::vector<std::shared_ptr<Material>> values) { materials = std::move(values); }
  // The first material; empty when none.
  std::shared_ptr<Material> GetSharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);

  // The mesh bounds in world space (empty bounds at the object when there is no mesh).
  Bounds GetBounds() const;

  // Renderers enabled and active right now, in the order they were enabled.
  static std::span<MeshRenderer* const> GetEnabled() { return enabled; }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  std::vector<std::shared_ptr<Material>> materials;
  static std::vector<MeshRenderer*> enabled;
};

}  // namespace Engine
