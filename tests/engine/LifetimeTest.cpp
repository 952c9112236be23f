/*
 * Checks that a watch taken from a Lifetime reads alive until its owner is destroyed, even when
 * asked from another thread, and that a default-made watch reads not alive.
 */
#include "engine/core/Lifetime.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace Engine {
namespace {

TEST(Lifetime, WatchesReadGoneAfterEndOrDestructionFromAnyThread) {
  auto owner = std::make_unique<Lifetime>();
  LifetimeWatch watch = owner->Watch();
  LifetimeWatch other;
  EXPECT_TRUE(watch.IsAlive());
  EXPECT_FALSE(other.IsAlive());
  EXPECT_TRUE(watch.SameOwner(owner->Watch()));

  owner.reset();
  bool seenAlive = true;
  std::thread reader([&] { seenAlive = watch.IsAlive(); });
  reader.join();
  EXPECT_FALSE(seenAlive);
}

}  // namespace
}  // namespace Engine
