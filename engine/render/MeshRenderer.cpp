/*
 * Keeps the list of enabled renderers in step with OnEnable and OnDisable, and works out world
 * bounds afresh on each call, so a swapped mesh or moved object needs no notice.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace Engine {

std::vector<MeshRenderer*> MeshRenderer::enabled;

std::shared_ptr<Material> MeshRenderer::GetSharedMaterial() const {
  return materials.empty() ? nullptr : materials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials.empty())
    materials.push_back(std::move(material));
  else
    materials.front() = std::move(material);
}

Bounds MeshRenderer::GetBounds() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  const Mat4 placement = transform()->localToWorld();
  // Column 3 of the matrix is the translation, which places the empty box at the object.
  if (filter == nullptr || !filter->GetMesh()) return Bounds(Vec3(placement[3]), Vec3(0));
  return filter->GetMesh()->GetBounds().Transformed(placement);
}

void MeshRenderer::OnEnable() { enabled.push_back(this); }

void MeshRenderer::OnDisable() { std::erase(enabled, this); }

}  // namespace Engine
