/*
 * Checks value holders that call registered callbacks when they are set. The plain holder decides
 * by its equality option whether an equal set notifies, and callbacks are removed by the key they
 * were registered under. The range holder adds clamping and callbacks that also receive the
 * maximum, with rules of their own for notifying and removing. The timer holder moves through a
 * list as Engine::Time advances, so its tests drive that global clock by hand and reset it around
 * each test.
 */
#include "kit/Common/BindableValue.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "kit/Common/BindableRangeValue.h"
#include "kit/Common/BindableTimerValue.h"

namespace Lumo {
namespace {

TEST(BindableValue, EqualValueCheckDecidesWhetherASetNotifies) {
  struct Case {
    bool checkValue;
    int callsForTwoEqualSets;
  };
  for (const Case c : {Case{true, 0}, Case{false, 2}}) {
    BindableValue<int> h(5, c.checkValue);
    int calls = 0;
    h.RegistBindAction([&](int) { ++calls; });
    h.SetValue(5);
    h.SetValue(5);
    EXPECT_EQ(calls, c.callsForTwoEqualSets) << "checkValue " << c.checkValue;
  }
  // CheckValue is a type of its own, which keeps the option from being taken for the held bool.
  // The value starts as false, so setting false is an equal set and notifies only because the
  // check is off.
  BindableValue<bool> flag(CheckValue{false});
  int calls = 0;
  flag.RegistBindAction([&](bool) { ++calls; });
  flag.SetValue(false);
  EXPECT_EQ(flag.Value(), false);
  EXPECT_EQ(calls, 1);
}

TEST(BindableValue, SetStoresAndCallsInRegistrationOrder) {
  BindableValue<float> h;
  std::vector<int> order;
  h.RegistBindAction([&](float v) { order.push_back(static_cast<int>(v) * 10 + 1); });
  h.RegistBindAction([&](float v) { order.push_back(static_cast<int>(v) * 10 + 2); });
  h.SetValue(3);
  EXPECT_EQ(h.Value(), 3);
  EXPECT_EQ(order, (std::vector<int>{31, 32}));
}

TEST(BindableValue, CalledDirectlyCallsOnlyTheNewCallbackAtOnce) {
  BindableValue<int> h(7);
  std::vector<int> first, second, third;
  h.RegistBindAction([&](int v) { first.push_back(v); });
  h.RegistBindAction([&](int v) { second.push_back(v); }, true);
  h.RegistBindAction([&](int v) { third.push_back(v); }, false);
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, std::vector<int>{7});
  EXPECT_TRUE(third.empty());
}

TEST(BindableValue, RemoveTakesTheMostRecentRegistrationOfAKey) {
  BindableValue<int> h;
  int owner = 0;
  std::vector<int> calls;
  h.RegistBindAction(&owner, [&](int) { calls.push_back(1); });
  h.RegistBindAction(&owner, [&](int) { calls.push_back(2); });
  const BindKey other = h.RegistBindAction([&](int) { calls.push_back(3); });
  // Both callbacks share the key &owner, and one removal takes one of them, the later. Callback 1
  // stays bound, so the next set records 1 and 3.
  EXPECT_TRUE(h.RemoveBindAction(&owner));
  h.SetValue(1);
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
  EXPECT_TRUE(h.RemoveBindAction(other));
  EXPECT_FALSE(h.RemoveBindAction(other));  // not registered: nothing happens
  EXPECT_FALSE(h.RemoveBindAction(BindKey::Fresh()));
  h.SetValue(2);
  EXPECT_EQ(calls, (std::vector<int>{1, 3, 1}));
}

TEST(BindableValue, CallbacksMayUnbindWhileBeingCalled) {
  BindableValue<int> h;
  int calls = 0;
  // Declared before the registration because the callback captures it by reference, while its
  // value is what RegistBindAction returns. This works since the callback is not called during
  // registration.
  BindKey self;
  self = h.RegistBindAction([&](int) {
    ++calls;
    h.RemoveBindAction(self);
  });
  h.RegistBindAction([&](int) { ++calls; });
  // The first callback removes itself in the middle of this round and the second must still run,
  // giving 2 calls; the next set adds only 1.
  h.SetValue(1);
  EXPECT_EQ(calls, 2);
  h.SetValue(2);
  EXPECT_EQ(calls, 3);
}

TEST(BindableValue, ComparisonsCompareTheHeldValue) {
  BindableValue<int> h(3);
  BindableValue<int> five(5);
  EXPECT_TRUE(5 > h);
  EXPECT_FALSE(h > 5);
  EXPECT_TRUE(h < 5 && h <= 3 && h >= 3 && h == 3 && h != 4);
  EXPECT_TRUE(3 == h && 4 != h && 2 < h && 3 <= h && 3 >= h);
  EXPECT_TRUE(h < five && five > h && h <= five && five >= h && h != five);
  BindableValue<int> three(3);
  EXPECT_TRUE(h == three);
}

TEST(BindableRangeValue, SetClampsAndAlwaysCallsTheRangeCallbacks) {
  struct Case {
    int set;
    int stored;
    int singleCalls;
  };
  // Each case starts at 20 within 0 to 20. Setting 25 clamps to 20, which equals the held value,
  // so the single-argument callback stays quiet while the range callback still gets (20, 20).
  const Case cases[] = {{25, 20, 0}, {-3, 0, 1}, {20, 20, 0}, {7, 7, 1}};
  for (const Case& c : cases) {
    BindableRangeValue<int> h(20, 0, 20);
    std::vector<std::pair<int, int>> range;
    int single = 0;
    h.RegistBindAction([&](int v, int max) { range.emplace_back(v, max); });
    h.RegistBindAction([&](int) { ++single; });
    h.SetValue(c.set);
    EXPECT_EQ(h.Value(), c.stored) << "set " << c.set;
    EXPECT_EQ(range, (std::vector<std::pair<int, int>>{{c.stored, 20}})) << "set " << c.set;
    EXPECT_EQ(single, c.singleCalls) << "set " << c.set;
  }
}

TEST(BindableRangeValue, ConstructionOrdersTheBoundsAndKeepsTheValue) {
  BindableRangeValue<int> swapped(5, 10, 0);
  EXPECT_EQ(swapped.MinValue(), 0);
  EXPECT_EQ(swapped.MaxValue(), 10);
  swapped.SetValue(11);
  EXPECT_EQ(swapped.Value(), 10);

  BindableRangeValue<int> outside(50, 0, 20);
  EXPECT_EQ(outside.Value(), 50);  // kept until the next set
  // Setting the value it already holds is enough to bring it into range: 50 becomes 20.
  outside.SetValue(outside.Value());
  EXPECT_EQ(outside.Value(), 20);

  // The two arguments are bounds in either order, and the value starts at the larger.
  BindableRangeValue<float> two(4.0f, 1.0f);
  EXPECT_EQ(two.MinValue(), 1.0f);
  EXPECT_EQ(two.MaxValue(), 4.0f);
  EXPECT_TRUE(two.IsMax());
  BindableRangeValue<int> zero;
  EXPECT_TRUE(zero.IsMin() && zero.IsMax());
}

TEST(BindableRangeValue, ResetMaxValueRefillsAndNotifies) {
  BindableRangeValue<int> h(12, 0, 20);
  std::vector<std::pair<int, int>> range;
  std::vector<int> single;
  h.RegistBindAction([&](int v, int max) { range.emplace_back(v, max); });
  h.RegistBindAction([&](int v) { single.push_back(v); });
  // The value rises from 12 to the new maximum, and both are stored before the callbacks run,
  // which therefore see 30 of 30.
  h.ResetMaxValue(30);
  EXPECT_EQ(h.Value(), 30);
  EXPECT_EQ(h.MaxValue(), 30);
  EXPECT_TRUE(h.IsMax());
  EXPECT_EQ(range, (std::vector<std::pair<int, int>>{{30, 30}}));
  EXPECT_EQ(single, std::vector<int>{30});
}

TEST(BindableRangeValue, RangeBindingCalledDirectlyAndRemovedEverywhere) {
  BindableRangeValue<int> h(3, 0, 9);
  int owner = 0;
  std::vector<std::pair<int, int>> range;
  h.RegistBindAction(
      &owner, [&](int v, int max) { range.emplace_back(v, max); }, true);
  EXPECT_EQ(range, (std::vector<std::pair<int, int>>{{3, 9}}));
  h.RegistBindAction(&owner, [&](int v, int max) { range.emplace_back(v, max); });
  int single = 0;
  const BindKey plain = h.RegistBindAction([&](int) { ++single; });
  // The base rule drops one registration per call, but a key of range callbacks loses all of them.
  // The one entry left in range comes from the immediate call at registration.
  EXPECT_TRUE(h.RemoveBindAction(&owner));  // both range registrations go
  EXPECT_TRUE(h.RemoveBindAction(plain));   // a single-argument key falls back to the base rule
  h.SetValue(4);
  EXPECT_EQ(range.size(), 1u);
  EXPECT_EQ(single, 0);
}

TEST(BindableRangeValue, ClampsThroughABaseReference) {
  BindableRangeValue<int> h(5, 0, 10);
  BindableValue<int>& base = h;
  // SetValue reaches the derived version through the base reference, so the clamp still applies:
  // 99 becomes 10.
  base.SetValue(99);
  EXPECT_EQ(h.Value(), 10);
}

class BindableTimerValueTest : public ::testing::Test {
protected:
  void SetUp() override { Engine::Time::Reset(); }
  void TearDown() override { Engine::Time::Reset(); }
  static void Advance(float seconds) {
    // The clock takes at most a third of a second per frame.
    while (seconds > 0) {
      // Steps of at most 0.25 stay under the clock's limit, so no time is lost; 1.25 seconds takes
      // five frames.
      const float step = std::min(seconds, 0.25f);
      Engine::Time::BeginFrame(step);
      seconds -= step;
    }
  }
};

TEST_F(BindableTimerValueTest, NextStepsThroughTheListAndWrapsAround) {
  BindableTimerValue<char> h({'a', 'b', 'c'}, 'a', 1.0f, GetValueType::Next);
  std::vector<char> seen;
  h.RegistBindAction([&](char v) { seen.push_back(v); });
  EXPECT_EQ(h.Value(), 'a');  // no time has passed
  std::string values;
  for (int n = 0; n < 3; ++n) {
    Advance(1.25f);
    values += h.Value();
  }
  EXPECT_EQ(values, "bca");
  EXPECT_EQ(seen, (std::vector<char>{'b', 'c', 'a'}));
}

TEST_F(BindableTimerValueTest, ChangesAtMostOncePerInterval) {
  BindableTimerValue<int> h({1, 2, 3}, 1, 1.0f, GetValueType::Next);
  Advance(1.25f);
  EXPECT_EQ(h.Value(), 2);
  Advance(0.5f);
  EXPECT_EQ(h.Value(), 2);
  EXPECT_EQ(h.Value(), 2);
  // Together with the 0.5 before, 1.25 seconds have passed since the change to 2. The reads in
  // between did not restart the wait, or 0.75 would be too short.
  Advance(0.75f);
  EXPECT_EQ(h.Value(), 3);
}

TEST_F(BindableTimerValueTest, AValueMissingFromTheListStartsItOver) {
  BindableTimerValue<int> h({4, 5}, 9, 0.5f, GetValueType::Next);
  Advance(0.75f);
  EXPECT_EQ(h.Value(), 4);
}

TEST_F(BindableTimerValueTest, RandomDrawsFromTheListAndEmptyListsStay) {
  // A fixed seed makes the draws repeatable. The 0.1 interval is shorter than each 0.25 advance,
  // so each read can follow a new draw; a draw may give 4 again, so one other value in 50 reads is
  // enough.
  KitRandom::Seed(5);
  BindableTimerValue<int> h({4, 5, 6}, 4, 0.1f, GetValueType::Random);
  bool sawOther = false;
  for (int n = 0; n < 50; ++n) {
    Advance(0.25f);
    const int v = h.Value();
    EXPECT_TRUE(v >= 4 && v <= 6);
    sawOther = sawOther || v != 4;
  }
  EXPECT_TRUE(sawOther);

  BindableTimerValue<int> empty({}, 3, 0.1f, GetValueType::Next);
  Advance(0.25f);
  EXPECT_EQ(empty.Value(), 3);
}

}  // namespace
}  // namespace Lumo
