#include "QubProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <tuple>
#include <vector>

#include "engine/render/Texture2D.h"

namespace Qub::Testing {
namespace {

// In a loaded world the map is written around the player: a 2 * RADIUS square picture with the
// varied colours of real terrain, not one flat fill.
TEST(MapCommandTest, WritesThePictureAroundThePlayer) {
  QubProcess qub;
  const std::filesystem::path file = std::filesystem::absolute(qub.DataDir() / "area.png");
  auto run = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Atlas", "--seed", "4",
                      "--exec", "wait init; map " + file.string() + " 40; quit"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto lines = run.OutLines();
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_EQ(lines[1], "map file=" + file.string() + " width=80 height=80");
  const auto picture = Engine::Texture2D::FromPNG(ReadFileBytes(file), "area.png");
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->GetWidth(), 80);
  ASSERT_EQ(picture->GetHeight(), 80);
  std::set<std::tuple<int, int, int>> colours;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x) {
      const Engine::Color32 c = picture->GetPixel(x, y);
      colours.insert({c.r, c.g, c.b});
    }
  EXPECT_GT(colours.size(), 10u);
}

// Without a world there is nothing to draw; a wrong radius is refused before anything is written.
TEST(MapCommandTest, RefusesWithoutAWorldOrWithABadRadius) {
  QubProcess qub;
  const std::filesystem::path file = std::filesystem::absolute(qub.DataDir() / "none.png");
  const struct {
    std::string command;
    std::string reason;
  } cases[] = {
      {"map " + file.string(), "\"no world is loaded\""},
      {"map " + file.string() + " 0", ""},
      {"map", ""},
  };
  for (const auto& c : cases) {
    auto run = qub.Run({"--headless", "--frames", "100", "--exec", c.command});
    EXPECT_EQ(run.exitCode, 2) << c.command << "\n" << run.err;
    const auto lines = run.OutLines();
    ASSERT_EQ(lines.size(), 1u) << run.out;
    EXPECT_EQ(lines[0].rfind("error command=map reason=" + c.reason, 0), 0u) << lines[0];
  }
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace Qub::Testing
