/*
 * Checks a registry that finds and creates classes by name, and a converter that turns text into
 * typed values. Classes enter the registry through a macro or a Register call, under a module
 * name, together with the bases they may be requested as; lookup and creation then work from those
 * entries. A failed lookup or creation gives null, whereas text that cannot be converted throws.
 * Enumerations need their names registered before they can be read from text.
 */
#include "kit/Common/ReflectionUtility.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"

namespace ReflectionSample {

// Kind tells a test which concrete class was built behind the interface.
struct ITable {
  virtual ~ITable() = default;
  virtual std::string Kind() const = 0;
};
struct IOther {
  virtual ~IOther() = default;
  int other = 5;
};
struct Table_Fruit : ITable {
  std::string Kind() const override { return "fruit"; }
};
// A second base comes first in memory, so a wrong cast would show.
struct Table_Stone : IOther, ITable {
  std::string Kind() const override { return "stone"; }
};
struct Plain {
  int value = 3;
};

// The values count from 0, so Spectator is 2, which the conversion from a number relies on.
enum class Mode { Survival, Creative, Spectator };

}  // namespace ReflectionSample

// The names are fully qualified because this line stands outside both namespaces. ITable is the
// one base given, so a request for Table_Fruit as an IOther must fail.
LUMO_REGISTER_CLASS(ReflectionSample::Table_Fruit, ReflectionSample::ITable);

namespace Lumo {
namespace {

using namespace ReflectionSample;

class ReflectionUtilityTest : public ::testing::Test {
protected:
  // Runs once before the first test of the suite. Plain goes into the module Tools and has no
  // bases, which gives the tests a class that the default module must not find.
  static void SetUpTestSuite() {
    ReflectionUtility::Register<Table_Stone, IOther, ITable>();
    ReflectionUtility::Register<Plain>("Tools");
  }
};

TEST_F(ReflectionUtilityTest, FindsClassesBySimpleNameInTheirModule) {
  const RegisteredClass* fruit = ReflectionUtility::GetConfigTypeByAssembley("Table_Fruit");
  ASSERT_NE(fruit, nullptr);
  EXPECT_EQ(fruit->Name(), "Table_Fruit");
  EXPECT_EQ(fruit->FullName(), "ReflectionSample::Table_Fruit");
  // The module is part of the lookup: without one the default module is searched, and Plain is not
  // there.
  EXPECT_EQ(ReflectionUtility::GetConfigTypeByAssembley("Plain"), nullptr);
  EXPECT_NE(ReflectionUtility::GetConfigTypeByAssembley("Plain", "Tools"), nullptr);
  EXPECT_EQ(ReflectionUtility::GetConfigTypeByAssembley("Table_Fruit", "Tools"), nullptr);
  EXPECT_EQ(ReflectionUtility::GetConfigTypeByAssembley("Table_Fruit", "Nowhere"), nullptr);

  const CodeModule* game = ReflectionUtility::GetAssembly(ReflectionUtility::DefaultDll);
  ASSERT_NE(game, nullptr);
  // Both names must lead to the same module object, so the pointers are compared.
  EXPECT_EQ(game, ReflectionUtility::GetAssembly("Qub"));
  EXPECT_EQ(ReflectionUtility::GetAssembly("Nowhere"), nullptr);
  // Registering again keeps the first registration.
  EXPECT_EQ(ReflectionUtility::Register<Table_Fruit>(), fruit);
}

TEST_F(ReflectionUtilityTest, ListsTheClassesOfAnInterface) {
  std::vector<std::string> names;
  for (const RegisteredClass* each : ReflectionUtility::GetConfigTypeByInterface("ITable"))
    names.push_back(each->Name());
  // Sorted so that the test does not depend on the order in which classes were registered.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Table_Fruit", "Table_Stone"}));
  EXPECT_TRUE(ReflectionUtility::GetConfigTypeByInterface("IMissing").empty());
  // Tools exists but holds no class with this interface, which gives an empty list just as an
  // unknown interface does.
  EXPECT_TRUE(ReflectionUtility::GetConfigTypeByInterface("ITable", "Tools").empty());
}

TEST_F(ReflectionUtilityTest, CreatesObjectsOnlyAsWhatTheyAre) {
  const auto table = ReflectionUtility::CreateInstance<ITable>("Table_Stone");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Kind(), "stone");
  // IOther and ITable lie at different addresses within a Table_Stone, so the pointer must be
  // adjusted for the requested base. Reading 5 here and "stone" above shows that both adjustments
  // are right.
  const auto other = ReflectionUtility::CreateInstance<IOther>("Table_Stone");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->other, 5);
  const auto stone = ReflectionUtility::CreateInstance<Table_Stone>("Table_Stone");
  ASSERT_NE(stone, nullptr);
  // The first object is still alive while the second is made, so equal addresses could only mean
  // that one object was shared.
  EXPECT_NE(stone.get(), ReflectionUtility::CreateInstance<Table_Stone>("Table_Stone").get());
  const auto plain = ReflectionUtility::CreateInstance<Plain>("Plain", "Tools");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->value, 3);
  EXPECT_NE(ReflectionUtility::CreateInstance("Table_Fruit"), nullptr);

  // Capturing starts after the successful calls, so the counts cover the three failures below.
  // These log an error and return null instead of throwing.
  Engine::LogCapture capture;
  EXPECT_EQ(ReflectionUtility::CreateInstance<IOther>("Table_Fruit"), nullptr);
  EXPECT_EQ(ReflectionUtility::CreateInstance<Plain>("Table_Fruit"), nullptr);
  EXPECT_EQ(ReflectionUtility::CreateInstance("Missing"), nullptr);
  EXPECT_EQ(capture.Count(
                "[Reflection]: ReflectionSample::Table_Fruit is not a ReflectionSample::IOther"),
            1);
  EXPECT_EQ(capture.Count("[Reflection]: no class Missing in Qub"), 1);
}

TEST(ReflectionConvertTo, EmptyTextGivesNothing) {
  // Empty text means "no value" whatever the target, even for a string. An empty dictionary has to
  // be written as "{}".
  EXPECT_FALSE(ReflectionUtility::ConvertTo<int>(std::string()).has_value());
  EXPECT_FALSE(ReflectionUtility::ConvertTo<std::string>("").has_value());
  EXPECT_FALSE((ReflectionUtility::ConvertTo<std::map<int, int>>("").has_value()));
  // The result fits straight into std::optional<int>, so a nullable target adds no second layer of
  // optional.
  const std::optional<int> nullable = ReflectionUtility::ConvertTo<std::optional<int>>("");
  EXPECT_FALSE(nullable.has_value());
}

TEST(ReflectionConvertTo, StandardConversionsAndNullables) {
  EXPECT_EQ(ReflectionUtility::ConvertTo<int>(" 12 "), 12);
  EXPECT_EQ(ReflectionUtility::ConvertTo<std::optional<int>>("-4"), -4);
  EXPECT_EQ(ReflectionUtility::ConvertTo<float>("0.5"), 0.5f);
  EXPECT_EQ(ReflectionUtility::ConvertTo<bool>("True"), true);
  EXPECT_EQ(ReflectionUtility::ConvertTo<std::uint8_t>("200"), 200);
  // A string keeps its outer spaces, while the number above is trimmed.
  EXPECT_EQ(ReflectionUtility::ConvertTo<std::string>(" as is "), " as is ");
  EXPECT_EQ(ReflectionUtility::ConvertTo<char>("x"), 'x');
  EXPECT_EQ(ReflectionUtility::ConvertTo<int>(34), 34);  // any object: its text is converted
  EXPECT_THROW(ReflectionUtility::ConvertTo<int>("many"), std::invalid_argument);
  EXPECT_THROW(ReflectionUtility::ConvertTo<std::uint8_t>("300"), std::out_of_range);
  EXPECT_THROW(ReflectionUtility::ConvertTo<char>("xy"), std::invalid_argument);
}

TEST(ReflectionConvertTo, DictionariesPairTheirParts) {
  using IntMap = std::map<int, int>;
  const auto map = ReflectionUtility::ConvertTo<IntMap>("{1,2,3,4}");
  EXPECT_EQ(map, (IntMap{{1, 2}, {3, 4}}));
  // Unlike array elements, the keys and values of a dictionary are trimmed: " a " becomes "a".
  const auto spaced =
      ReflectionUtility::ConvertTo<std::unordered_map<std::string, float>>("{ a , 1.5 ,b,2}");
  EXPECT_EQ(spaced, (std::unordered_map<std::string, float>{{"a", 1.5f}, {"b", 2.0f}}));
  EXPECT_EQ(ReflectionUtility::ConvertTo<IntMap>("{}"), (IntMap{}));

  Engine::LogCapture capture;
  // The leftover key 3 is dropped with a log line.
  EXPECT_EQ(ReflectionUtility::ConvertTo<IntMap>("{1,2,3}"), (IntMap{{1, 2}}));
  // The later value wins, so 5 replaces 2, and the repetition is logged.
  EXPECT_EQ(ReflectionUtility::ConvertTo<IntMap>("{1,2,1,5}"), (IntMap{{1, 5}}));
  // The empty part after the comma counts as a value and becomes the default 0. It is not logged
  // as a missing value, which is why that message is expected once over these calls.
  EXPECT_EQ(ReflectionUtility::ConvertTo<IntMap>("{1,}"), (IntMap{{1, 0}}));
  EXPECT_EQ(capture.Count("a key has no value"), 1);
  EXPECT_EQ(capture.Count("a repeated key"), 1);
  EXPECT_THROW(ReflectionUtility::ConvertTo<IntMap>("{x,1}"), std::invalid_argument);
}

TEST(ReflectionConvertTo, ArraysSplitAtCommasWithoutTrimming) {
  EXPECT_EQ(ReflectionUtility::ConvertTo<std::vector<std::string>>("a,b"),
            (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(ReflectionUtility::ConvertTo<std::vector<std::string>>("a, b"),
            (std::vector<std::string>{"a", " b"}));
  // Splitting leaves " 2" and an empty part. The number conversion trims the first, and the empty
  // part becomes 0 so that later elements keep their positions.
  EXPECT_EQ(ReflectionUtility::ConvertTo<std::vector<int>>("1, 2,,3"),
            (std::vector<int>{1, 2, 0, 3}));
  // A trailing comma adds a last, empty element, which is nullopt when the element type is
  // nullable.
  EXPECT_EQ(ReflectionUtility::ConvertTo<std::vector<std::optional<int>>>("1,"),
            (std::vector<std::optional<int>>{1, std::nullopt}));
}

TEST(ReflectionConvertTo, OtherGenericTypesAreAnInvalidCast) {
  try {
    ReflectionUtility::ConvertTo<std::list<int>>("1,2");
    FAIL() << "no error";
  } catch (const std::invalid_argument& error) {
    // The type name is spelled as libstdc++ names it, inline namespace and spacing included, so
    // the expected text depends on that library.
    EXPECT_STREQ(error.what(),
                 "Invalid cast from type \"std::string\" to type \"std::__cxx11::list<int, "
                 "std::allocator<int> >\".");
  }
}

TEST(ReflectionConvertTo, EnumerationsByNameOrNumber) {
  // C++ keeps no enumerator names at run time, so the table must be filled before any name can be
  // converted.
  EnumTable<Mode>::Register(
      {{"Survival", Mode::Survival}, {"Creative", Mode::Creative}, {"Spectator", Mode::Spectator}});
  EXPECT_EQ(ReflectionUtility::ConvertTo<Mode>("Creative"), Mode::Creative);
  EXPECT_EQ(ReflectionUtility::ConvertTo<Mode>(" Spectator "), Mode::Spectator);
  EXPECT_EQ(ReflectionUtility::ConvertTo<Mode>("2"), Mode::Spectator);
  EXPECT_EQ(ReflectionUtility::ConvertTo<std::vector<Mode>>("Survival,Creative"),
            (std::vector<Mode>{Mode::Survival, Mode::Creative}));
  try {
    // Names are matched with their case: "Creative" is known, "creative" is not.
    ReflectionUtility::ConvertTo<Mode>("creative");
    FAIL() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Requested value 'creative' was not found.");
  }
}

}  // namespace
}  // namespace Lumo
