/*
 * Gathers what a camera sees into a list of draw items and passes it to the renderer with a
 * snapshot of the camera's view. Enabling and disabling cameras maintains a shared list, which
 * RenderAll sorts by depth and main() searches by tag.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/InstanceBatches.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"

namespace Engine {

// Non-owning pointers: a camera must be disabled before it is destroyed, or RenderAll and main()
// would follow a dangling one.
std::vector<Camera*> Camera::enabled;

Int2 Camera::GetTargetSize() const {
  if (targetTexture) return {targetTexture->GetWidth(), targetTexture->GetHeight()};
  return Renderer::GetScreenSize();
}

CameraView Camera::GetView() const {
  CameraView view;
  view.position = transform()->position();
  view.rotation = transform()->rotation();
  view.fieldOfView = fieldOfView;
  view.nearClipPlane = nearClipPlane;
  view.farClipPlane = farClipPlane;
  view.viewport = rect;
  view.targetSize = GetTargetSize();
  return view;
}

RenderStats Camera::Render() {
  if (Renderer::IsNull()) return {};
  std::vector<DrawItem> items;
  for (MeshRenderer* renderer : MeshRenderer::GetEnabled()) {
    GameObject* object = renderer->gameObject();
    // The layer must lie in 0..31, as a wider shift of a 32-bit value is undefined.
    if ((cullingMask & (1u << object->layer())) == 0) continue;
    const MeshFilter* filter = object->GetComponent<MeshFilter>();
    const auto& materials = renderer->GetMaterials();
    if (filter == nullptr || !filter->GetMesh() || materials.empty()) continue;
    Mesh* mesh = filter->GetMesh().get();
    const Mat4 placement = object->transform()->localToWorld();
    for (int i = 0; i < mesh->GetSubMeshCount(); ++i) {
      // Sub-meshes beyond the material list reuse its last entry: three sub-meshes with two
      // materials take 0, 1, 1. The empty check above keeps size() - 1 from wrapping around.
      const auto& material = materials[std::min<std::size_t>(static_cast<std::size_t>(i), materials.size() - 1)];
      if (material) items.push_back({mesh, i, material.get(), placement});
    }
  }
  InstanceBatches::Collect(cullingMask, items);
  return Renderer::RenderView(GetView(), clearFlags, backgroundColor, targetTexture.get(), items);
}

Camera* Camera::main() {
  for (Camera* camera : enabled)
    if (camera->gameObject()->CompareTag(kMainCameraTag)) return camera;
  return nullptr;
}

void Camera::RenderAll(bool screenHidden) {
  if (Renderer::IsNull()) return;
  // Sorting a copy leaves the enabling order intact for main(). The sort is stable, so cameras of
  // equal depth draw in that order.
  std::vector<Camera*> order;
  for (Camera* camera : enabled)
    if (!screenHidden || camera->targetTexture) order.push_back(camera);
  std::stable_sort(order.begin(), order.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (Camera* camera : order) camera->Render();
}

void Camera::OnEnable() { enabled.push_back(this); }

void Camera::OnDisable() { std::erase(enabled, this); }

}  // namespace Engine
