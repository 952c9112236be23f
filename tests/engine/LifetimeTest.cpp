#include "engine/core/Lifetime.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace Engine {
namespace {

TEST(Lifetime, WatchesReadGoneAfterEndOrDestructionFromAnyThread) {
  std::optional<Lifetime> owner(std::in_place);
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
