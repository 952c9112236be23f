/*
 * Checks helpers for logging, colours, visiting sequences, random choice and finding components on
 * game objects. Absent input is generally no error: null containers and empty callbacks are
 * skipped, empty sequences give a default value, and null objects give null. Random tests seed the
 * shared generator where the outcome depends on the draws, and component tests reset the shared
 * scene around each test. Enumerations must be registered before they can be logged by name or
 * drawn at random.
 */
#include "kit/Common/Utilities.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"

namespace Lumo {
namespace {

// Stands for a class that supplies its own text through ToString.
struct Named {
  std::string ToString() const { return "named thing"; }
};

enum class Fruit { Apple, Pear, Plum };

TEST(UtilitiesLog, WrapsTheTextOfAnyObjectInItsLevelsMarkup) {
  EnumTable<Fruit>::Register(
      {{"Apple", Fruit::Apple}, {"Pear", Fruit::Pear}, {"Plum", Fruit::Plum}});
  Engine::LogCapture capture;
  // The braces must come out unchanged, which shows that the text is not used as a format string.
  Utilities::Log("hello {0}");
  Utilities::Warn(42);
  Utilities::Error(Named{});
  Utilities::Log(std::string("加载完成"));
  Utilities::Log(Fruit::Pear);
  Utilities::Log(2.5);
  const auto lines = capture.Lines();
  // Stops the test if a line is missing, because the checks below index without a bounds check.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].level, Engine::LogLevel::Info);
  EXPECT_EQ(lines[0].text, "<color=#FFFFFF><b>hello {0}</b></color>");
  EXPECT_EQ(lines[1].level, Engine::LogLevel::Warning);
  EXPECT_EQ(lines[1].text, "<color=#FFFF00><b>42</b></color>");
  EXPECT_EQ(lines[2].level, Engine::LogLevel::Error);
  EXPECT_EQ(lines[2].text, "<color=#FF0000><b>named thing</b></color>");
  EXPECT_EQ(lines[3].text, "<color=#FFFFFF><b>加载完成</b></color>");
  EXPECT_EQ(lines[4].text, "<color=#FFFFFF><b>Pear</b></color>");
  EXPECT_EQ(lines[5].text, "<color=#FFFFFF><b>2.5</b></color>");
}

TEST(UtilitiesColor, ColorfulWrapsTextInTheColoursHex) {
  struct Case {
    Engine::Color color;
    const char* expected;
  };
  // Channels are clamped to 0..1, scaled by 255 and rounded: 0.5 gives 127.5 and then 128, or 80
  // in hexadecimal, and 0.0039 gives 0.99 and then 1. Cutting off the fraction would give 7F and
  // 00.
  const Case cases[] = {
      {{1, 0, 0}, "<color=#FF0000>a</color>"},
      {{0, 1, 0, 0.2f}, "<color=#00FF00>a</color>"},  // alpha dropped
      {{0.5f, 0.25f, 1}, "<color=#8040FF>a</color>"},
      {{2, -1, 0.0039f}, "<color=#FF0001>a</color>"},  // channels clamped
  };
  for (const Case& c : cases) EXPECT_EQ(Utilities::Colorful("a", c.color), c.expected);
  // A colour given as text goes into the tag as it is, so names work as well.
  EXPECT_EQ(Utilities::Colorful("a", "red"), "<color=red>a</color>");
  EXPECT_EQ(Utilities::Colorful("a", Engine::Color32(171, 205, 239, 0)),
            "<color=#ABCDEF>a</color>");
}

TEST(UtilitiesColor, FadeAndFloatColour) {
  EXPECT_EQ(Utilities::Fade(Engine::Color(0.1f, 0.2f, 0.3f, 1), 0.5f),
            Engine::Color(0.1f, 0.2f, 0.3f, 0.5f));
  const Engine::Color c = Utilities::ToFloatColor(Engine::Color32(255, 0, 51), 7);
  // 51 / 255 is 0.2. The alpha is the second argument, not that of the Color32, and is clamped: 7
  // becomes 1, and -2 below becomes 0.
  EXPECT_EQ(c, Engine::Color(1, 0, 0.2f, 1));
  EXPECT_EQ(Utilities::ToFloatColor(Engine::Color32(), -2).a, 0);
}

TEST(UtilitiesColor, BeautifulColoursHaveOneFullOneFloorAndOneLightChannel) {
  KitRandom::Seed(7);
  constexpr float floor = 150.0f / 255.0f;
  for (int n = 0; n < 200; ++n) {
    const Engine::Color c = Utilities::GetBeautifulColor();
    std::vector<float> channels{c.r, c.g, c.b};
    // Sorting makes the check independent of which channel plays which part: the smallest is the
    // floor of about 0.588, the middle one lies anywhere from there up, and the largest is 1.
    std::sort(channels.begin(), channels.end());
    EXPECT_NEAR(channels[0], floor, 1e-6);
    EXPECT_GE(channels[1], floor - 1e-6);
    EXPECT_EQ(channels[2], 1.0f);
    EXPECT_EQ(c.a, 1.0f);
  }
}

TEST(UtilitiesForeach, VisitsInOrderWithIndicesAndSkipsAbsentParts) {
  const std::list<std::string> words{"a", "b", "c"};
  std::string seen;
  Utilities::Foreach(words, [&](const std::string& w) { seen += w; });
  // The callback's parameters choose the form: with two of them the index comes first. In reverse
  // it is still the element's own position, so the last call starts with 2c.
  Utilities::Foreach(words, [&](int i, const std::string& w) { seen += std::to_string(i) + w; });
  Utilities::ForeachReverse(words, [&](const std::string& w) { seen += w; });
  Utilities::ForeachReverse(words,
                            [&](int i, const std::string& w) { seen += std::to_string(i) + w; });
  EXPECT_EQ(seen, "abc0a1b2ccba2c1b0a");

  // A null container, an empty std::function and a null function pointer are three ways for a part
  // to be absent. The unchanged text shows that nothing was called.
  const std::vector<int>* absent = nullptr;
  Utilities::Foreach(absent, [&](int) { seen += "x"; });
  std::function<void(int, int)> noCallback;
  Utilities::Foreach(std::vector<int>{1, 2}, noCallback);
  void (*noPointer)(int) = nullptr;
  Utilities::ForeachReverse(std::vector<int>{1, 2}, noPointer);
  EXPECT_EQ(seen, "abc0a1b2ccba2c1b0a");
}

TEST(UtilitiesRandom, EmptySequencesGiveTheDefaultValue) {
  EXPECT_EQ(Utilities::GetRandomValue(std::vector<int>{}), 0);
  EXPECT_EQ(Utilities::GetRandomValue(std::vector<std::string>{}), "");
  const std::vector<int>* absent = nullptr;
  // A null pointer counts as an empty sequence, and a pointer to a sequence works like the
  // sequence itself.
  EXPECT_EQ(Utilities::GetRandomValue(absent), 0);
  EXPECT_EQ(Utilities::GetRandomValue(absent, [](int) { return 1.0f; }), 0);
  const std::vector<int> one{9};
  EXPECT_EQ(Utilities::GetRandomValue(one), 9);
  EXPECT_EQ(Utilities::GetRandomValue(&one), 9);
}

TEST(UtilitiesRandom, WeightedChoiceNeverPicksWeightlessElements) {
  KitRandom::Seed(1);
  const std::vector<int> values{10, 20, 30};
  const std::vector<float> weights{0, 2, 0};
  // Maps 10, 20 and 30 to the indices 0, 1 and 2, so just 20 has a weight above zero.
  const auto weight = [&](int v) { return weights[v / 10 - 1]; };
  for (int n = 0; n < 100; ++n) {
    EXPECT_EQ(Utilities::GetRandomValue(values, weight), 20);
    EXPECT_EQ(Utilities::GetRandomValueIndex(values, weight), 1);
  }
  // Nothing can win: the default value and no index.
  const auto none = [](int) { return -1.0f; };
  // The default 0 is also an element here, so the value alone cannot show that nothing was chosen.
  // The index -1 can.
  EXPECT_EQ(Utilities::GetRandomValue(std::vector<int>{0, 5}, none), 0);
  EXPECT_EQ(Utilities::GetRandomValueIndex(std::vector<int>{0, 5}, none), -1);
}

TEST(UtilitiesRandom, WeightedChoiceFollowsTheWeights) {
  KitRandom::Seed(12345);
  const std::vector<int> values{1, 3};
  int first = 0;
  constexpr int draws = 20000;
  for (int n = 0; n < draws; ++n)
    if (Utilities::GetRandomValue(values, [](int v) { return static_cast<float>(v); }) == 1)
      ++first;
  // The weights are 1 and 3, so the value 1 should win 1 / (1 + 3) of the draws. Over 20,000 draws
  // the standard deviation is about 0.003, well inside the tolerance, and the fixed seed makes the
  // result repeatable.
  EXPECT_NEAR(first / static_cast<double>(draws), 0.25, 0.02);
}

TEST(UtilitiesRandom, EnumerationValuesLeaveOutTheExcepts) {
  // Registered here as well, so that the test does not depend on another one having run first.
  EnumTable<Fruit>::Register(
      {{"Apple", Fruit::Apple}, {"Pear", Fruit::Pear}, {"Plum", Fruit::Plum}});
  KitRandom::Seed(3);
  bool sawApple = false, sawPlum = false;
  for (int n = 0; n < 200; ++n) {
    const Fruit f = Utilities::GetRandomValue<Fruit>(Fruit::Pear);
    EXPECT_NE(f, Fruit::Pear);
    sawApple = sawApple || f == Fruit::Apple;
    sawPlum = sawPlum || f == Fruit::Plum;
  }
  // Excluding Pear must leave both other values within reach; without this check, a function that
  // kept returning Apple would pass.
  EXPECT_TRUE(sawApple && sawPlum);
  EXPECT_EQ(Utilities::GetRandomValue<Fruit>(Fruit::Apple, Fruit::Plum), Fruit::Pear);

  Engine::LogCapture capture;
  // Fruit{} is Apple, one of the excluded values, so the log line is the only sign that nothing
  // was left to draw.
  EXPECT_EQ(Utilities::GetRandomValue<Fruit>(Fruit::Apple, Fruit::Pear, Fruit::Plum), Fruit{});
  EXPECT_EQ(capture.Count("no value of the enumeration left"), 1);
}

struct Marker : Engine::Component {
  int id = 0;
};
struct Other : Engine::Component {};

class UtilitiesComponents : public ::testing::Test {
protected:
  // The scene is shared between tests, and the tests delete none of the objects they create.
  // Resetting before and after keeps those of one test out of the next.
  void SetUp() override { Engine::SceneManager::Reset(); }
  void TearDown() override { Engine::SceneManager::Reset(); }
};

TEST_F(UtilitiesComponents, GetOrAddComponentAddsOnlyWhenMissing) {
  Engine::GameObject* object = Engine::GameObject::Create("Holder");
  Marker* added = Utilities::GetOrAddComponent<Marker>(object);
  ASSERT_NE(added, nullptr);
  added->id = 4;
  EXPECT_EQ(Utilities::GetOrAddComponent<Marker>(object), added);
  // A component stands for the game object it sits on, so Other is added beside Marker, and asking
  // through Other finds the same Marker again.
  Other* other = Utilities::GetOrAddComponent<Other>(added);  // through a component
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->gameObject(), object);
  EXPECT_EQ(Utilities::GetOrAddComponent<Marker>(other), added);
  EXPECT_EQ(object->GetComponents<Marker>().size(), 1u);
  // The cast gives the null pointer a type, so that the form taking a game object is the one
  // called.
  EXPECT_EQ(Utilities::GetOrAddComponent<Marker>(static_cast<Engine::GameObject*>(nullptr)),
            nullptr);
}

TEST_F(UtilitiesComponents, GetComponentFollowsAChildPath) {
  Engine::GameObject* root = Engine::GameObject::Create("Canvas");
  Engine::GameObject* panel = Engine::GameObject::Create("Panel", root->transform());
  Engine::GameObject* icon = Engine::GameObject::Create("Icon", panel->transform());
  Marker* marker = icon->AddComponent<Marker>();
  // The path starts below the given object and leaves out its own name. A transform or a game
  // object can be the starting point.
  EXPECT_EQ(Utilities::GetComponent<Marker>(root->transform(), "Panel/Icon"), marker);
  EXPECT_EQ(Utilities::GetComponent<Marker>(root, "Panel/Icon"), marker);
  EXPECT_EQ(Utilities::GetComponent<Marker>(panel, "Icon"), marker);
  EXPECT_EQ(Utilities::GetComponent<Marker>(root, "Panel"), nullptr);  // no such component
  // Here the path itself breaks off, while above it leads to an object without a Marker. Both give
  // null, so a caller cannot tell them apart.
  EXPECT_EQ(Utilities::GetComponent<Marker>(root, "Panel/Missing"), nullptr);
  EXPECT_EQ(Utilities::GetComponent<Marker>(static_cast<Engine::Transform*>(nullptr), "Icon"),
            nullptr);
}

}  // namespace
}  // namespace Lumo
