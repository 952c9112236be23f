/*
 * Checks how console output is written: a name, then key=value fields in the order they were
 * added. Add quotes a value only when it needs it, while AddText quotes even a plain word.
 */
#include "engine/console/ConsoleLine.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Engine {
namespace {

TEST(ConsoleLineTest, QuotesOnlyWhatNeedsIt) {
  // An empty value, white space, quotes, backslashes, "=" and ";" call for quotes; non-ASCII text
  // does not.
  const std::pair<std::string, std::string> cases[] = {
      {"hello", "hello"},
      {"-12.5", "-12.5"},
      {"Worlds/a.db", "Worlds/a.db"},
      {"你好", "你好"},
      {"", R"("")"},
      {"hello world", R"("hello world")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"back\\slash", R"("back\\slash")"},
      {"a\nb\rc\td", R"("a\nb\rc\td")"},
      {"k=v", R"("k=v")"},
      {"a;b", R"("a;b")"},
  };
  for (const auto& [value, written] : cases) EXPECT_EQ(ConsoleLine::Quote(value), written) << value;
}

TEST(ConsoleLineTest, WritesNameAndFieldsInOrder) {
  // The std::uint8_t must come out as a number, not a character, and 0.1f as 0.1, without the
  // extra digits it gains when widened to double.
  std::string text = ConsoleLine("player")
                         .Add("name", "Steve Two")
                         .Add("x", 12)
                         .Add("id", std::uint8_t{255})
                         .Add("big", INT64_MIN)
                         .Add("y", 80.25)
                         .Add("speed", 0.1f)
                         .Add("flying", false)
                         .Add("mode", std::string("creative"))
                         .Text();
  EXPECT_EQ(text, "player name=\"Steve Two\" x=12 id=255 big=-9223372036854775808 y=80.25 speed=0.1 "
                  "flying=false mode=creative");
  EXPECT_EQ(ConsoleLine("help").Text(), "help");
  EXPECT_EQ(ConsoleLine("echo").AddText("text", "done").AddText("empty", "").AddText("q", "a\"b").Text(),
            R"(echo text="done" empty="" q="a\"b")");
  EXPECT_EQ(ConsoleLine("n").Add("a", 2.0).Add("b", 1e20).Text(), "n a=2 b=1e+20");
}

}  // namespace
}  // namespace Engine
