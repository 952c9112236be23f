#include "QubProcess.h"

#include <gtest/gtest.h>

#include <string>

namespace Qub::Testing {
namespace {

int Count(const std::string& text, const std::string& what) {
  int count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

// A minute of game time in a streaming world: the player moves 16 units along +z every two
// seconds (8 units a second), changes a block under each stop and saves now and then, while
// the generation, planning, mesh and auto-save threads run. Built with the thread sanitizer
// (the tsan preset), any data race ends qub with an error and fails this test.
TEST(WorldSoakTest, StreamingWhileMovingChangingBlocksAndSavingIsClean) {
  std::string script = "wait init";
  for (int step = 1; step <= 30; ++step) {
    const std::string z = std::to_string(16 * step);
    script += "; tp 0 70 " + z + "; wait seconds 2; setblock 2 30 " + z + " 33";
    if (step % 10 == 0) script += "; save";
  }
  script += "; chunks; quit";

  QubProcess qub;
  auto run = qub.Run({"--headless", "--skip-boot", "--world", "Soak", "--seed", "7", "--exec", script}, true, 600);
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err.substr(0, 20000);
  EXPECT_EQ(run.err.find("ThreadSanitizer"), std::string::npos) << run.err.substr(0, 20000);
  EXPECT_GE(Count(run.out, "changed=true"), 1) << run.out;
  EXPECT_EQ(Count(run.out, "save file="), 3) << run.out;
  EXPECT_GE(Count(run.err, "线程自动存档"), 1) << "the auto-save thread never wrote";
}

}  // namespace
}  // namespace Qub::Testing
