#include "QubProcess.h"

#include <gtest/gtest.h>

namespace Qub::Testing {
namespace {

// In a loaded world `time` jumps the cycle and the environment carries on from there: a dawn
// started at light 0 has risen a third of the way after ten of its thirty seconds.
TEST(TimeCommandTest, JumpsTheCycleOfTheLoadedWorld) {
  QubProcess qub;
  auto run = qub.Run({"--headless", "--frames", "20000", "--skip-boot", "--world", "Clock", "--seed", "3",
                      "--exec", "wait init; time; time night; time dawn; wait seconds 10; time; time day; quit"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto lines = run.OutLines();
  ASSERT_EQ(lines.size(), 8u) << run.out;
  EXPECT_EQ(lines[1], "time phase=day light=15");
  EXPECT_EQ(lines[2], "time phase=night light=0");
  EXPECT_EQ(lines[3], "time phase=dawn light=0");
  EXPECT_EQ(lines[5], "time phase=dawn light=5");
  EXPECT_EQ(lines[6], "time phase=day light=15");
}

}  // namespace
}  // namespace Qub::Testing
