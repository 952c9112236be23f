#pragma once
// A perspective camera on its object's transform. Each frame the enabled cameras draw, lowest
// depth first, every enabled MeshRenderer on a layer in their culling mask, into their target
// texture or the screen. Camera::main() is the first enabled camera tagged "MainCamera".
// Main thread only.

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/CameraView.h"
#include "engine/render/Renderer.h"

namespace Engine {

class RenderTexture;

class Camera : public Component {
public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  // Viewport in 0..1 units of the target.
  Rect rect{0, 0, 1, 1};
  // Drawing order among cameras: lower first.
  float depth = 0;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  // Bit n set: objects on layer n are drawn.
  unsigned cullingMask = 0xFFFFFFFFu;

  // Draws into this texture instead of the screen when set (shared with its other users).
  const std::shared_ptr<RenderTexture>& GetTargetTexture() const { return targetTexture; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { targetTexture = std::move(texture); }

  // The view as it stands now: the transform's position and rotation, this camera's settings
  // and its target's size.
  CameraView GetView() const;
  Ray ScreenPointToRay(Vec3 screenPoint) const { return GetView().ScreenPointToRay(screenPoint); }
  Vec3 WorldToScreenPoint(Vec3 world) const { return GetView().WorldToScreenPoint(world); }
  Frustum GetFrustum() const { return GetView().GetFrustum(); }
  // Pixel size of the target.
  Int2 GetTargetSize() const;

  // Draws this camera now, whether enabled or not.
  RenderStats Render();

  // The first enabled camera tagged "MainCamera", or null.
  static Camera* main();
  // Enabled cameras, in the order they were enabled.
  static std::span<Camera* const> allCameras() { return enabled; }
  // Draws every enabled camera by depth: the frame's render phase. With screenHidden (the UI
  // covers the screen) the cameras that draw into the screen are left out, those that draw
  // into a texture are not.
  static void RenderAll(bool screenHidden = false);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  std::shared_ptr<RenderTexture> targetTexture;
  static std::vector<Camera*> enabled;
};

}  // namespace Engine
