#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/CameraView.h"

namespace {

using Engine::Bounds;
using Engine::CameraView;
using Engine::Vec3;

CameraView MakeView() {
  CameraView view;
  view.position = {0, 0, 0};
  view.fieldOfView = 90;
  view.nearClipPlane = 0.5f;
  view.farClipPlane = 100;
  view.targetSize = {200, 100};
  return view;
}

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CameraViewTest, CentreRayLooksForwardFromTheNearPlane) {
  CameraView view = MakeView();
  view.position = {1, 2, 3};
  const Engine::Ray ray = view.ScreenPointToRay({100, 50, 0});
  ExpectNear(ray.direction, {0, 0, 1});
  ExpectNear(ray.origin, {1, 2, 3.5f});
}

TEST(CameraViewTest, RaysFollowTheCameraRotation) {
  CameraView view = MakeView();
  // Turned 90 degrees to the right about +Y: forward becomes +X.
  view.rotation = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0));
  ExpectNear(view.GetForward(), {1, 0, 0});
  ExpectNear(view.ScreenPointToRay({100, 50, 0}).direction, {1, 0, 0});
  // The right edge of the screen lies towards -Z when looking along +X in a left-handed world.
  const Vec3 right = view.ScreenPointToRay({200, 50, 0}).direction;
  EXPECT_LT(right.z, -0.5f);
}

TEST(CameraViewTest, ScreenCornersOpenAtTheFieldOfView) {
  const CameraView view = MakeView();
  // Vertical fov 90: the top edge is 45 degrees up; aspect 2 makes the right edge reach x = 2z.
  ExpectNear(view.ScreenPointToRay({100, 100, 0}).direction, glm::normalize(Vec3(0, 1, 1)));
  ExpectNear(view.ScreenPointToRay({200, 50, 0}).direction, glm::normalize(Vec3(2, 0, 1)));
  ExpectNear(view.ScreenPointToRay({0, 0, 0}).direction, glm::normalize(Vec3(-2, -1, 1)));
}

TEST(CameraViewTest, WorldToScreenPointInvertsTheRay) {
  CameraView view = MakeView();
  view.position = {5, -1, 2};
  view.rotation = glm::angleAxis(glm::radians(30.0f), glm::normalize(Vec3(1, 2, 0)));
  for (const Vec3 screen : {Vec3(10, 10, 0), Vec3(150, 80, 0), Vec3(100, 50, 0)}) {
    const Engine::Ray ray = view.ScreenPointToRay(screen);
    const Vec3 world = ray.GetPoint(20);
    const Vec3 back = view.WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, screen.x, 0.01f);
    EXPECT_NEAR(back.y, screen.y, 0.01f);
    EXPECT_NEAR(back.z, glm::dot(world - view.position, view.GetForward()), 0.01f);
  }
  EXPECT_LT(view.WorldToScreenPoint(view.position - view.GetForward() * 3.0f).z, 0);
}

TEST(CameraViewTest, ViewportOffsetsScreenPoints) {
  CameraView view = MakeView();
  view.viewport = {0.5f, 0, 0.5f, 1};  // right half: 100 x 100 pixels from x = 100
  EXPECT_FLOAT_EQ(view.GetAspect(), 1.0f);
  ExpectNear(view.ScreenPointToRay({150, 50, 0}).direction, {0, 0, 1});
  const Vec3 p = view.WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(p.x, 150, 0.01f);
  EXPECT_NEAR(p.y, 50, 0.01f);
}

TEST(CameraViewTest, FrustumBoxTest) {
  const CameraView view = MakeView();  // at the origin, looking along +Z
  const Engine::Frustum frustum = view.GetFrustum();
  struct Case {
    Vec3 center;
    Vec3 size;
    bool visible;
  } cases[] = {
      {{0, 0, 10}, {1, 1, 1}, true},          // straight ahead
      {{0, 0, -10}, {1, 1, 1}, false},        // behind
      {{0, 0, 0.2f}, {0.1f, 0.1f, 0.1f}, false},  // before the near plane
      {{0, 0, 0.2f}, {1, 1, 1}, true},        // straddles the near plane
      {{0, 0, 150}, {1, 1, 1}, false},        // past the far plane
      {{0, 0, 99.8f}, {1, 1, 1}, true},       // straddles the far plane
      {{25, 0, 10}, {1, 1, 1}, false},        // right of the right plane (x = 2z)
      {{20.8f, 0, 10}, {2, 2, 2}, true},      // touching the right plane
      {{0, 12, 10}, {1, 1, 1}, false},        // above the top plane (y = z)
      {{0, -10.4f, 10}, {1, 1, 1}, true},     // crossing the bottom plane
      {{0, 0, 0}, {1000, 1000, 1000}, true},  // around the whole view
  };
  for (const Case& c : cases) {
    EXPECT_EQ(frustum.TestBox(Bounds(c.center, c.size)), c.visible)
        << "box at " << c.center.x << "," << c.center.y << "," << c.center.z;
  }
  // Every plane has the point in front of the camera on its inner side.
  for (const Engine::Plane& plane : frustum.GetPlanes())
    EXPECT_GT(plane.GetDistanceToPoint({0, 0, 10}), 0);
}

TEST(CameraViewTest, TransformedBoundsHoldTheRotatedBox) {
  const Bounds unit(Vec3(0, 0, 0), Vec3(2, 2, 2));
  const Engine::Mat4 m = glm::translate(Engine::Mat4(1), Vec3(10, 0, 0)) *
                         glm::mat4_cast(glm::angleAxis(glm::radians(45.0f), Vec3(0, 1, 0)));
  const Bounds moved = unit.Transformed(m);
  ExpectNear(moved.center, {10, 0, 0});
  ExpectNear(moved.extents, {std::sqrt(2.0f), 1, std::sqrt(2.0f)});
}

}  // namespace
