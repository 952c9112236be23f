/*
 * Feeds JSON text to CuboidModelLoader::Load and checks either the model it returns or the one
 * error line it logs on refusal. The good file covers nested parts, a collider, a component, clips
 * and states, while the bad ones are kept small so that a single field is at fault. The fixture
 * registers the component name before a load, because a file that names an unregistered component
 * is refused. The last argument of Load is the tile division that holds when the file gives none.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/CuboidModelLoader.h"
#include "engine/anim/ModelComponents.h"
#include "engine/core/NameHash.h"
#include "engine/log/Log.h"

namespace {

using namespace Engine;

// Nested parts are flattened with the parent first, so frame, door and flame become 0, 1 and 2.
// The first clip gives no length and the first state names no clip, so both defaults are put to
// use.
constexpr const char* kDoor = R"({
  "parts": [
    {"name": "frame", "size": [1, 2, 0.1], "tile": [2, 2], "children": [
      {"name": "door", "pivot": [-0.45, 0, 0], "offset": [0.45, 0.5, 0], "size": [0.9, 1.9, 0.08],
       "faces": {"front": [13, 2], "back": [14, 2]}, "color": [1, 0.5, 0.25]}
    ]},
    {"name": "flame", "size": [0.1, 0.1, 0.1], "glow": true}
  ],
  "colliders": [{"center": [0, 0.5, 0], "size": [1, 2, 0.2]}],
  "component": {"name": "LoaderTestEntity", "values": {"height": 3}},
  "clips": [
    {"name": "Door_Open", "tracks": [{"part": "door", "rotation": [[0, 0, 0, 0], [0.5, 0, 90, 0]]}]},
    {"name": "Door_Close", "length": 0.25, "tracks": []}
  ],
  "states": [{"name": "Door_Open"}, {"name": "Door_Close", "clip": "Door_Close"}],
  "defaultState": "Door_Close"
})";

class CuboidModelLoaderTest : public ::testing::Test {
protected:
  // A null factory is enough, as these tests load models but make no object from them.
  void SetUp() override { ModelComponents::Register("LoaderTestEntity", nullptr); }
};

TEST_F(CuboidModelLoaderTest, ReadsPartsCollidersComponentClipsAndStates) {
  const auto model = CuboidModelLoader::Load("DoorBlock", kDoor, 28);
  ASSERT_TRUE(model);
  ASSERT_EQ(model->parts.size(), 3u);
  EXPECT_EQ(model->parts[1].name, "door");
  EXPECT_EQ(model->parts[1].parent, 0);
  EXPECT_EQ(model->parts[2].parent, -1);
  // The frame's one "tile" reaches its top face as well, while the door lists only front and back,
  // so its top has no tile.
  EXPECT_EQ(model->parts[0].faceTiles[ModelPart::Top], Int2(2, 2));
  EXPECT_EQ(model->parts[1].faceTiles[ModelPart::Front], Int2(13, 2));
  EXPECT_FALSE(model->parts[1].faceTiles[ModelPart::Top].has_value());
  // The file gives three numbers for the colour; alpha is filled in as 1.
  EXPECT_EQ(model->parts[1].color, Color(1, 0.5f, 0.25f, 1));
  EXPECT_TRUE(model->parts[2].glow);
  EXPECT_EQ(model->division, 28);
  ASSERT_EQ(model->colliders.size(), 1u);
  EXPECT_EQ(model->colliders[0].size, Vec3(1, 2, 0.2f));
  EXPECT_EQ(model->component, "LoaderTestEntity");
  EXPECT_EQ(model->componentValues["height"], 3);
  ASSERT_EQ(model->clips.size(), 2u);
  EXPECT_FLOAT_EQ(model->clips[0].length, 0.5f);  // the last key when no length is given
  EXPECT_FLOAT_EQ(model->clips[1].length, 0.25f);
  ASSERT_NE(model->FindState(NameHash("Door_Open")), nullptr);
  // A state without a "clip" plays the clip that has the state's own name, here clip 0.
  EXPECT_EQ(model->FindState(NameHash("Door_Open"))->clip, 0);
  // The default state is kept as an index into the states, so "Door_Close" reads as 1.
  EXPECT_EQ(model->defaultState, 1);
}

// Each bad file is refused with the model's name and the faulty field in one error line.
TEST_F(CuboidModelLoaderTest, RefusesABadFileNamingTheModelAndTheField) {
  // The field is the path as the error line spells it, with list positions counted from 0 and
  // children nested under their part.
  struct Case {
    const char* json;
    const char* field;
  };
  // Text that does not parse, or whose root is not an object, is reported as "(file)". Tiles count
  // from 0, so with a division of 28 the last one is 27 and 28 is already refused.
  const Case cases[] = {
      {"{ not json", "(file)"},
      {"[1, 2]", "(file)"},
      {R"({"parts": []})", "parts"},
      {R"({"colliders": []})", "parts"},
      {R"({"parts": [{"size": [1, 1, 1]}]})", "parts[0].name"},
      {R"({"parts": [{"name": "a"}]})", "parts[0].size"},
      {R"({"parts": [{"name": "a", "size": [1, 1]}]})", "parts[0].size"},
      {R"({"parts": [{"name": "a", "size": [1, -1, 1]}]})", "parts[0].size"},
      {R"({"parts": [{"name": "a", "size": [1, 1, 1]}, {"name": "a", "size": [1, 1, 1]}]})", "parts[1].name"},
      {R"({"parts": [{"name": "a", "size": [1, 1, 1], "tile": [28, 0]}]})", "parts[0].tile"},
      {R"({"parts": [{"name": "a", "size": [1, 1, 1], "tile": [-1, 3]}]})", "parts[0].tile"},
      {R"({"parts": [{"name": "a", "size": [1, 1, 1], "tile": "stone"}]})", "parts[0].tile"},
      {R"({"parts": [{"name": "a", "size": [1, 1, 1], "faces": {"up": [1, 1]}}]})", "parts[0].faces.up"},
      {R"({"parts": [{"name": "a", "size": [1, 1, 1], "children": [{"name": "b", "size": [1, 1, 1], "tile": [0, 99]}]}]})",
       "parts[0].children[0].tile"},
      {R"({"parts": [{"name": "a", "size": [1, 1, 1]}], "component": {"name": "NoSuchEntity"}})", "component.name"},
      {R"({"parts": [{"name": "a", "size": [1, 1, 1]}], "colliders": [{"center": [0, 0, 0]}]})", "colliders[0].size"},
      {R"({"parts": [{"name": "a", "size": [1, 1, 1]}], "clips": [{"name": "c", "tracks": [{"part": "lid", "rotation": [[0, 0, 0, 0]]}]}]})",
       "clips[0].tracks[0].part"},
      {R"({"parts": [{"name": "a", "size": [1, 1, 1]}], "clips": [{"name": "c", "tracks": [{"part": "a", "rotation": [[0, 0, 0]]}]}]})",
       "clips[0].tracks[0].rotation[0]"},
      {R"({"parts": [{"name": "a", "size": [1, 1, 1]}], "states": [{"name": "Open", "clip": "Opening"}]})", "states[0].clip"},
      {R"({"parts": [{"name": "a", "size": [1, 1, 1]}], "defaultState": "Open"})", "defaultState"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the refusals of earlier cases out of the count.
    LogCapture log;
    EXPECT_FALSE(CuboidModelLoader::Load("BadModel", c.json, 28)) << c.json;
    // The closing colon makes the path match in full: "parts:" is not found in a line about
    // "parts[0].name:".
    const std::string expected = std::string("Model \"BadModel\" refused: ") + c.field + ":";
    EXPECT_EQ(log.Count(expected), 1) << c.json << "\nexpected: " << expected;
  }
}

TEST_F(CuboidModelLoaderTest, TheFilesOwnDivisionBoundsItsTiles) {
  const char* json = R"({"texture": "Own.png", "division": 4, "parts": [{"name": "a", "size": [1, 1, 1], "tile": [3, 3]}]})";
  const auto model = CuboidModelLoader::Load("Own", json, 28);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->texture, "Own.png");
  EXPECT_EQ(model->division, 4);
  LogCapture log;
  // Tile 4 would fit the caller's division of 28 but not the file's 4, where 3 is the last, so
  // this refusal shows that the file's value wins.
  EXPECT_FALSE(CuboidModelLoader::Load("Own", R"({"division": 4, "parts": [{"name": "a", "size": [1, 1, 1], "tile": [4, 0]}]})", 28));
  EXPECT_EQ(log.Count("parts[0].tile"), 1);
}

}  // namespace
