#include "engine/log/Log.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Log, CaptureSeesRawMarkupAtEveryLevel) {
  LogCapture capture;
  Log::Debug("quiet");
  Log::Warn("<color=#FFFF00><b>careful</b></color>");
  auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].level, LogLevel::Debug);
  EXPECT_EQ(lines[1].level, LogLevel::Warning);
  EXPECT_EQ(lines[1].text, "<color=#FFFF00><b>careful</b></color>");
}

TEST(Log, MarkupIsStrippedOrTurnedIntoTerminalColours) {
  const std::string text = "<color=#FF0000><b>bad</b></color> a<b";
  EXPECT_EQ(Log::RenderMarkup(text, false), "bad a<b");
  EXPECT_EQ(Log::RenderMarkup(text, true), "\x1b[38;2;255;0;0m\x1b[1mbad\x1b[22m\x1b[39m a<b");
  EXPECT_EQ(Log::RenderMarkup("<color=white>x</color>", false), "x");
}

}  // namespace
}  // namespace Engine
