/*
 * Checks how JSON text is copied into plain structs through the members listed in Fields(). Each
 * test hands text to Read, which parses it and fills a new Sample, so nothing carries over from
 * one document to the next. Name matching, defaults and number conversion come first; the last
 * test goes through values that are refused and the place each error must name.
 */
#include "kit/Excel/JsonFields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace Lumo {
namespace {

struct Leaf {
  std::int32_t count = 0;
  static constexpr auto Fields() { return std::tuple{Field("count", &Leaf::count)}; }
};

struct Sample {
  std::uint8_t ID = 0;
  std::string Name;
  float Speed = 0;
  bool IsPlant = false;
  std::vector<std::uint32_t> Drops;
  std::vector<Leaf> leaves;
  static constexpr auto Fields() {
    return std::tuple{Field("ID", &Sample::ID),       Field("Name", &Sample::Name),
                      Field("Speed", &Sample::Speed), Field("IsPlant", &Sample::IsPlant),
                      Field("Drops", &Sample::Drops), Field("leaves", &Sample::leaves)};
  }
};

// Malformed text throws nlohmann's own parse error, which is not a std::invalid_argument, so the
// handler in the last test would not take it for a field error.
Sample Read(const char* text) {
  Sample sample;
  JsonFields::Read(nlohmann::json::parse(text), sample);
  return sample;
}

TEST(JsonFieldsTest, ExactNameWinsOverOneDifferingInCase) {
  // nlohmann::json keeps keys sorted by default, here NAME, Name, name, so taking simply the first
  // or the last match would give the wrong text.
  const Sample sample = Read(R"({"name": "lower", "Name": "exact", "NAME": "upper"})");
  EXPECT_EQ(sample.Name, "exact");
}

TEST(JsonFieldsTest, KeysMatchIgnoringCaseWhenNoExactOne) {
  const Sample sample = Read(R"({"id": 7, "SPEED": 1.5, "isplant": true, "Leaves": [{"COUNT": 3}]})");
  EXPECT_EQ(sample.ID, 7);
  EXPECT_FLOAT_EQ(sample.Speed, 1.5f);
  EXPECT_TRUE(sample.IsPlant);
  ASSERT_EQ(sample.leaves.size(), 1u);
  EXPECT_EQ(sample.leaves[0].count, 3);
}

TEST(JsonFieldsTest, UnknownKeysAreIgnoredAndMissingOrNullOnesStayZero) {
  const Sample sample = Read(R"({"Speed": null, "Colour": "red", "Drops": [4, null, 6]})");
  EXPECT_EQ(sample.ID, 0);
  EXPECT_EQ(sample.Name, "");
  EXPECT_EQ(sample.Speed, 0.0f);
  EXPECT_FALSE(sample.IsPlant);
  // A null element keeps its slot as 0; dropping it would move 6 from index 2 to index 1.
  EXPECT_EQ(sample.Drops, (std::vector<std::uint32_t>{4, 0, 6}));
  EXPECT_TRUE(sample.leaves.empty());
}

TEST(JsonFieldsTest, WholeFloatsFillIntegerFields) {
  // The parser stores 12.0 as a float, so this passes only because the fraction is zero; 1.5 is
  // refused in the cases below.
  EXPECT_EQ(Read(R"({"ID": 12.0})").ID, 12);
}

TEST(JsonFieldsTest, ValuesThatDoNotFitNameTheirPlace) {
  const struct {
    const char* json;
    // A place is a path: an index in brackets for array elements and a dot before a nested member,
    // so the string in the second leaf is at leaves[1].count.
    const char* place;
  } cases[] = {
      {R"({"ID": 256})", "ID: expected an integer from 0 to 255"},
      {R"({"ID": -1})", "ID: expected an integer from 0 to 255"},
      {R"({"ID": 1.5})", "ID: expected a whole number"},
      {R"({"ID": "3"})", "ID: expected an integer"},
      {R"({"Name": 3})", "Name: expected a string"},
      {R"({"Speed": "fast"})", "Speed: expected a number"},
      {R"({"IsPlant": 1})", "IsPlant: expected true or false"},
      {R"({"Drops": 4})", "Drops: expected an array"},
      {R"({"Drops": [1, -2]})", "Drops[1]: expected an integer from 0 to 4294967295"},
      {R"({"leaves": [{"count": 1}, {"count": "x"}]})", "leaves[1].count: expected an integer"},
      {R"({"leaves": [3]})", "leaves[0]: expected an object"},
      {R"([1, 2])", "the document: expected an object"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.json);
    try {
      Read(each.json);
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(each.place), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace Lumo
