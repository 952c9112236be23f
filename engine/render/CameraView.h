#pragma once
// The maths of a perspective camera: where it stands, what it sees and how screen pixels map to
// the world. The world is left-handed (+X right, +Y up, +Z forward); screen points are pixels
// from the lower-left corner of the target, z being the distance along the view direction.
// A plain value; the Camera component owns one.

#include "engine/core/Math.h"
#include "engine/render/Frustum.h"
#include "engine/math/Ray.h"
#include "engine/render/Rect.h"

namespace Engine {

// What a camera puts in its target before drawing: the sky, a solid colour, only a cleared
// depth buffer, or nothing.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

struct CameraView {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  // Vertical field of view in degrees.
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  // The part of the target drawn into, in 0..1 units of the target size.
  Rect viewport{0, 0, 1, 1};
  // Pixel size of the target (the screen or a render texture).
  Int2 targetSize{1, 1};

  // The viewport in target pixels.
  Rect GetPixelRect() const;
  float GetAspect() const;
  Vec3 GetForward() const { return rotation * Vec3(0, 0, 1); }
  // World to view space (GL convention: the camera looks down -Z).
  Mat4 GetViewMatrix() const;
  Mat4 GetProjectionMatrix() const;
  Mat4 GetViewProjectionMatrix() const { return GetProjectionMatrix() * GetViewMatrix(); }

  // The ray from the camera through a screen point (pixels; z is ignored), starting on the
  // near plane.
  Ray ScreenPointToRay(Vec3 screenPoint) const;
  // The screen point (pixels) of a world point; z is its distance in front of the camera,
  // negative behind it.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The six planes of what the camera sees.
  Frustum GetFrustum() const { return Frustum::FromMatrix(GetViewProjectionMatrix()); }
};

}  // namespace Engine
