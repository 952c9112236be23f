#include "QubProcess.h"

#include <gtest/gtest.h>

namespace Qub::Testing {
namespace {

// tp and look set what player then reports; the cell rounds halves to even and the chunk is the
// floor of the cell to 16.
TEST(PlayerCommandsTest, TeleportLookAndReport) {
  QubProcess qub;
  auto run = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Fly", "--seed", "7", "--exec",
                      "wait init; tp -16.5 90.5 31.5; look 90 30; player; look 0 120; tp 1 2"});
  EXPECT_EQ(run.exitCode, 2) << run.err;
  const auto lines = run.OutLines();
  ASSERT_EQ(lines.size(), 6u) << run.out;
  EXPECT_EQ(lines[1], "tp x=-16.5 y=90.5 z=31.5");
  EXPECT_EQ(lines[2], "look yaw=90 pitch=30");
  EXPECT_EQ(lines[3], "player x=-16.5 y=90.5 z=31.5 cell=-16,90,32 chunk=-16,0,32 yaw=90 pitch=30");
  EXPECT_EQ(lines[4], "look yaw=0 pitch=89.99");
  EXPECT_EQ(lines[5].rfind("error command=tp reason=", 0), 0u) << lines[5];
}

TEST(PlayerCommandsTest, WithoutAPlayerTheCommandsFail) {
  QubProcess qub;
  auto run = qub.Run({"--headless", "--frames", "100", "--skip-boot", "--exec", "player"});
  EXPECT_EQ(run.exitCode, 2) << run.err;
  EXPECT_EQ(run.OutLines(), (std::vector<std::string>{R"(error command=player reason="the scene has no player")"}));
}

}  // namespace
}  // namespace Qub::Testing
