/*
 * Checks the path of marked-up log text: LogTag puts a prefix and colour tags round a message, a
 * LogCapture keeps the line with its markup, and RenderMarkup strips the tags or turns them into
 * terminal escapes. A capture has to exist before the logging calls whose lines it is to hold.
 */
#include "engine/log/Log.h"
#include "engine/log/LogTag.h"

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
  // The "<" in "a<b" opens no known tag, so it stays as text in both modes.
  EXPECT_EQ(Log::RenderMarkup(text, false), "bad a<b");
  // Code 22 ends only bold and 39 only the text colour, so closing the inner tag leaves the outer
  // one in force.
  EXPECT_EQ(Log::RenderMarkup(text, true), "\x1b[38;2;255;0;0m\x1b[1mbad\x1b[22m\x1b[39m a<b");
  EXPECT_EQ(Log::RenderMarkup("<color=white>x</color>", false), "x");
}

TEST(LogTag, PrefixAndColourFollowTheFormAndLevel) {
  using Form = LogTag::Form;
  using Colour = LogTag::Colour;
  struct Case {
    LogTag tag;
    LogLevel level;
    const char* expected;
  };
  // An empty tag drops the brackets and colon too. ByLevel gives white for Info and Debug, yellow
  // for Warning and red for Error.
  const Case cases[] = {
      {LogTag("Table"), LogLevel::Info, "[Table]: x"},
      {LogTag("Table", Form::Space), LogLevel::Error, "[Table] x"},
      {LogTag("Window", Form::Plain), LogLevel::Warning, "Window: x"},
      {LogTag(""), LogLevel::Info, "x"},
      {LogTag("Table", Form::Colon, Colour::ByLevel), LogLevel::Info,
       "<color=#FFFFFF><b>[Table]: x</b></color>"},
      {LogTag("Table", Form::Space, Colour::ByLevel), LogLevel::Warning,
       "<color=#FFFF00><b>[Table] x</b></color>"},
      {LogTag("", Form::Colon, Colour::ByLevel), LogLevel::Error, "<color=#FF0000><b>x</b></color>"},
      {LogTag("", Form::Colon, Colour::ByLevel), LogLevel::Debug, "<color=#FFFFFF><b>x</b></color>"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.tag.Line(c.level, "x"), c.expected);
}

TEST(LogTag, WritesItsLineAtTheLevelAsked) {
  LogCapture capture;
  constexpr LogTag tag("表", LogTag::Form::Colon, LogTag::Colour::ByLevel);
  tag.Warn("读取失败");
  tag.Debug("d");
  auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].level, LogLevel::Warning);
  EXPECT_EQ(lines[0].text, "<color=#FFFF00><b>[表]: 读取失败</b></color>");
  EXPECT_EQ(lines[1].level, LogLevel::Debug);
}

}  // namespace
}  // namespace Engine
