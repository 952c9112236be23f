#include "QubProcess.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

namespace Qub::Testing {
namespace {

std::vector<std::string> SafetyWorld(const std::string& exec, const std::string& frames = "20000") {
  return {"--headless", "--frames", frames, "--skip-boot", "--world", "Held", "--seed", "7", "--exec", exec};
}

std::vector<std::string> WithDataDir(const QubProcess& owner, std::vector<std::string> args) {
  args.insert(args.begin(), {"--data-dir", owner.DataDir().string()});
  return args;
}

bool HasLine(const QubRun& run, const std::string& line) {
  for (const std::string& each : run.OutLines())
    if (each == line) return true;
  return false;
}

// A second process on a world that one plays is refused before it reads the file; the first
// keeps its changes, and its hold ends with it, also when it is killed.
TEST(WorldSafetyTest, ASecondProcessOnAWorldIsRefusedAndTheHoldEndsWithTheFirst) {
  QubProcess first;
  first.Start(SafetyWorld("wait init; setblock 3 20 5 33; save; echo held", "100000000"));
  ASSERT_TRUE(first.WaitForLine(R"(echo text="held")")) << first.Stop(SIGKILL).err;

  QubProcess second;
  auto refused = second.Run(WithDataDir(first, SafetyWorld("wait init; setblock 3 20 5 1; save; quit")), false);
  EXPECT_EQ(refused.exitCode, 3) << refused.out << refused.err;
  ASSERT_FALSE(refused.OutLines().empty()) << refused.err;
  const std::string line = refused.OutLines().front();
  EXPECT_EQ(line.rfind("error command=world reason=", 0), 0u) << line;
  EXPECT_NE(line.find("in use by another qub process (pid "), std::string::npos) << line;
  EXPECT_NE(refused.err.find("in use by another qub process"), std::string::npos) << refused.err;
  EXPECT_EQ(refused.out.find("save file="), std::string::npos) << refused.out;

  const QubRun killed = first.Stop(SIGKILL);
  EXPECT_EQ(killed.exitCode, -1);
  auto after = second.Run(WithDataDir(first, SafetyWorld("wait init; getblock 3 20 5; quit")), false);
  ASSERT_EQ(after.exitCode, 0) << after.out << after.err;
  EXPECT_TRUE(HasLine(after, "getblock x=3 y=20 z=5 id=33 name=Glass")) << after.out;
}

}  // namespace
}  // namespace Qub::Testing
