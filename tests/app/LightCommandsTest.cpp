/*
 * Checks the `lightmap` command from the outside: a good path gives a PNG whose size and two known
 * pixels are compared, and a path that cannot exist ends the run with an error line.
 */
#include "QubProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/render/Texture2D.h"

namespace Qub::Testing {
namespace {

// Headless, with no world and no renderer: the table is built and written as a 16 x 16 PNG.
TEST(LightCommandsTest, LightmapWritesTheColourTable) {
  QubProcess qub;
  // The test makes no `maps` folder, so the command has to create it. The path is absolute and the
  // output line must repeat it word for word.
  const std::filesystem::path file = std::filesystem::absolute(qub.DataDir() / "maps" / "light.png");
  auto run = qub.Run({"--headless", "--frames", "100", "--exec", "lightmap " + file.string() + "; quit"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.OutLines(), (std::vector<std::string>{
                                "lightmap file=" + file.string() + " width=16 height=16", "quit code=0"}));
  const auto picture = Engine::Texture2D::FromPNG(ReadFileBytes(file), "light.png");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->GetWidth(), 16);
  EXPECT_EQ(picture->GetHeight(), 16);
  EXPECT_EQ(picture->GetPixel(0, 0), Engine::Color32(15, 15, 15, 255));     // no light
  EXPECT_EQ(picture->GetPixel(0, 15), Engine::Color32(163, 163, 191, 255)); // full sky
}

TEST(LightCommandsTest, LightmapThatCannotBeWrittenFails) {
  QubProcess qub;
  const std::filesystem::path blocker = qub.DataDir() / "blocker";
  std::filesystem::create_directories(qub.DataDir());
  // A regular file stands where the path needs a folder, so the write fails whatever permissions
  // the test runs with.
  std::ofstream(blocker) << "a file, not a folder";
  ASSERT_TRUE(std::filesystem::is_regular_file(blocker));
  auto run = qub.Run({"--headless", "--frames", "100", "--exec", "lightmap " + (blocker / "light.png").string()});
  EXPECT_EQ(run.exitCode, 2) << run.err;
  ASSERT_EQ(run.OutLines().size(), 1u) << run.out;
  EXPECT_EQ(run.OutLines()[0].rfind("error command=lightmap reason=", 0), 0u) << run.OutLines()[0];
}

}  // namespace
}  // namespace Qub::Testing
