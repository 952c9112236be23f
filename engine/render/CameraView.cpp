/*
 * Converts between world space and target pixels for a perspective camera. Both conversions go
 * through the same pixel rectangle and view-projection matrix, so they undo each other for points
 * in front of the camera.
 */
#include "engine/render/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

Rect CameraView::GetPixelRect() const {
  // On a 1280x720 target the right half, {0.5, 0, 0.5, 1}, becomes {640, 0, 640, 720}.
  return {viewport.x * targetSize.x, viewport.y * targetSize.y, viewport.width * targetSize.x,
          viewport.height * targetSize.y};
}

float CameraView::GetAspect() const {
  const Rect r = GetPixelRect();
  // A target without height gets a square aspect instead of a division by zero.
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Mat4 CameraView::GetViewMatrix() const {
  // Inverse of the camera's placement, then a flip of Z from the left-handed world into GL's
  // right-handed view space.
  const Mat4 world = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
  return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
}

Mat4 CameraView::GetProjectionMatrix() const {
  return glm::perspective(glm::radians(fieldOfView), GetAspect(), nearClipPlane, farClipPlane);
}

Ray CameraView::ScreenPointToRay(Vec3 screenPoint) const {
  const Rect r = GetPixelRect();
  // Maps pixels to -1..1 across the viewport: with x from 0 to 1280, pixel 960 gives 0.5. An empty
  // viewport falls back to its centre.
  const float nx = r.width > 0 ? (screenPoint.x - r.x) / r.width * 2 - 1 : 0;
  const float ny = r.height > 0 ? (screenPoint.y - r.y) / r.height * 2 - 1 : 0;
  const Mat4 inverse = glm::inverse(GetViewProjectionMatrix());
  Vec4 nearPoint = inverse * Vec4(nx, ny, -1, 1);
  Vec4 farPoint = inverse * Vec4(nx, ny, 1, 1);
  const Vec3 a = Vec3(nearPoint) / nearPoint.w;
  const Vec3 b = Vec3(farPoint) / farPoint.w;
  return Ray(a, b - a);
}

Vec3 CameraView::WorldToScreenPoint(Vec3 world) const {
  const Vec4 clip = GetViewProjectionMatrix() * Vec4(world, 1);
  const float depth = glm::dot(world - position, GetForward());
  // w is zero on the plane through the camera, where the perspective divide has no result. Behind
  // the camera w is negative and x and y come out mirrored, so check z before using them.
  if (clip.w == 0) return {0, 0, depth};
  const Vec3 ndc = Vec3(clip) / clip.w;
  const Rect r = GetPixelRect();
  return {r.x + (ndc.x + 1) * 0.5f * r.width, r.y + (ndc.y + 1) * 0.5f * r.height, depth};
}

}  // namespace Engine
