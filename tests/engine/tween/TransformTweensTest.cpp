/*
 * Runs transform tweens on game objects and checks the transforms they leave behind, frame by
 * frame. Each test starts one or more tweens, steps time through the fixture's Frame, then reads
 * positions, scales and rotations back. The tween manager is reached through static calls and so
 * is shared between tests, which is why the fixture resets it on both sides of a test.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneTestSupport.h"
#include "engine/tween/TweenManager.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace Engine::Testing {
namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kEps);
  EXPECT_NEAR(actual.y, expected.y, kEps);
  EXPECT_NEAR(actual.z, expected.z, kEps);
}

Quat AroundY(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0)); }

class TransformTweensTest : public SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    TweenManager::Reset();
  }
  void TearDown() override {
    TweenManager::Reset();
    SceneTest::TearDown();
  }
  // Advances the clock by a quarter second before updating the tweens, so a one-second tween
  // finishes on the fourth call.
  static void Frame() {
    Time::BeginFrame(0.25f);
    TweenManager::Update();
  }
};

TEST_F(TransformTweensTest, MoveLocalMoveScaleAndRotate) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetLocalPosition({10, 0, 0});
  GameObject* child = GameObject::Create("Child", parent->transform());
  GameObject* other = GameObject::Create("Other");
  Transform* c = child->transform();
  Transform* o = other->transform();

  TweenMove(*c, {14, 0, 0}, 1);   // world: local 0 -> 4
  TweenScale(*c, {3, 3, 3}, 1);
  TweenLocalMove(*o, {0, 8, 0}, 1);
  TweenRotate(*o, {0, 90, 0}, 1);
  // Two quarter-second frames bring the one-second tweens halfway: the child goes from world x 10
  // to 12, which is 2 in its parent's space.
  Frame();
  Frame();
  ExpectNear(c->position(), {12, 0, 0});
  ExpectNear(c->localPosition(), {2, 0, 0});
  ExpectNear(c->localScale(), {2, 2, 2});
  ExpectNear(o->localPosition(), {0, 4, 0});
  // A quaternion and its negation are the same rotation, so the dot product is compared by its
  // absolute value.
  EXPECT_NEAR(std::abs(glm::dot(o->rotation(), AroundY(45))), 1.0f, kEps);
  Frame();
  Frame();
  ExpectNear(c->position(), {14, 0, 0});
  EXPECT_NEAR(std::abs(glm::dot(o->rotation(), AroundY(90))), 1.0f, kEps);
  EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TransformTweensTest, RotateTakesEulerAnglesZThenXThenY) {
  Transform* t = GameObject::Create("Turned")->transform();
  // A zero duration lets a single frame reach the final rotation.
  TweenRotate(*t, {90, 90, 0}, 0);
  Frame();
  ExpectNear(t->forward(), {0, -1, 0});  // pitched down by X; Y then turns nothing of it
  ExpectNear(t->right(), {0, 0, -1});
}

TEST_F(TransformTweensTest, KillFindsATransformsTweensByTheTransform) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  TweenLocalMove(*a->transform(), {4, 0, 0}, 1);
  TweenScale(*a->transform(), {5, 5, 5}, 1);
  TweenLocalMove(*b->transform(), {4, 0, 0}, 1);
  Frame();
  // Killing with completion puts both of A's tweens at their end values, while B stays at 1, a
  // quarter of its way to 4.
  EXPECT_EQ(TweenManager::Kill(a->transform(), true), 2);
  ExpectNear(a->transform()->localPosition(), {4, 0, 0});
  ExpectNear(a->transform()->localScale(), {5, 5, 5});
  ExpectNear(b->transform()->localPosition(), {1, 0, 0});
  EXPECT_EQ(TweenManager::ActiveCount(), 1);
}

TEST_F(TransformTweensTest, DestroyedObjectStopsItsTweens) {
  GameObject* doomed = GameObject::Create("Doomed");
  bool completed = false;
  TweenHandle tween = TweenLocalMove(*doomed->transform(), {4, 0, 0}, 1).OnComplete([&] {
    completed = true;
  });
  Frame();
  DestroyImmediate(doomed);
  EXPECT_FALSE(tween.IsActive());
  for (int i = 0; i < 8; ++i) Frame();  // would write freed memory if it went on
  EXPECT_FALSE(completed);
  EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

}  // namespace
}  // namespace Engine::Testing
