/*
 * Parses console text and compares the commands, their words and their line numbers, including the
 * rule that one unclosed quote rejects the whole text. The last test joins the parser to
 * ConsoleLine: a value written by Add must come back unchanged.
 */
#include "engine/console/ConsoleLine.h"
#include "engine/console/ConsoleParser.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Words = std::vector<std::vector<std::string>>;

Words WordsOf(std::string_view text) {
  auto result = ConsoleParser::Parse(text);
  EXPECT_TRUE(result.Ok()) << text << ": " << result.error;
  Words words;
  for (auto& command : result.commands) words.push_back(command.words);
  return words;
}

struct ParseCase {
  std::string text;
  Words expected;
};

TEST(ConsoleParserTest, SplitsCommandsAndWords) {
  // Semicolons and newlines end a command, and empty commands vanish. Quotes may open inside a
  // word, so pre"mid dle"post is one word. A backslash before a character that forms no escape is
  // kept, as in C:\path. "#" starts a comment only where a command would begin, and that comment
  // runs to the end of the line, past any semicolon.
  const ParseCase cases[] = {
      {"", {}},
      {" ;; \n ; ", {}},
      {"help", {{"help"}}},
      {"wait frames 60; echo hello world; quit", {{"wait", "frames", "60"}, {"echo", "hello", "world"}, {"quit"}}},
      {"echo a\necho b\r\n\techo   c  ", {{"echo", "a"}, {"echo", "b"}, {"echo", "c"}}},
      {"echo \"hello  world\"", {{"echo", "hello  world"}}},
      {"echo \"a;b\nc\"; quit", {{"echo", "a;b\nc"}, {"quit"}}},
      {"echo \"\" x", {{"echo", "", "x"}}},
      {"echo pre\"mid dle\"post", {{"echo", "premid dlepost"}}},
      {R"(echo "say \"hi\"" "back\\slash" "tab\there")", {{"echo", "say \"hi\"", "back\\slash", "tab\there"}}},
      {R"(echo "C:\path\x")", {{"echo", "C:\\path\\x"}}},
      {R"(echo a\b)", {{"echo", "a\\b"}}},
      // Escapes outside quotes too: an escaped quote opens no quoted part.
      {R"(echo a\"b c\\d \"e\" f\tg)", {{"echo", "a\"b", "c\\d", "\"e\"", "f\tg"}}},
      {R"(echo \"; echo x)", {{"echo", "\""}, {"echo", "x"}}},
      {"# a comment; still comment\necho x # not a comment", {{"echo", "x", "#", "not", "a", "comment"}}},
      {"echo 你好 世界", {{"echo", "你好", "世界"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(WordsOf(c.text), c.expected) << c.text;
}

TEST(ConsoleParserTest, CommandsRememberTheirLine) {
  auto result = ConsoleParser::Parse("\n\necho \"two\nlines\"; help\n\n  quit");
  ASSERT_TRUE(result.Ok());
  ASSERT_EQ(result.commands.size(), 3u);
  EXPECT_EQ(result.commands[0].line, 3);
  EXPECT_EQ(result.commands[1].line, 4);
  EXPECT_EQ(result.commands[2].line, 6);
}

TEST(ConsoleParserTest, UnclosedQuoteFailsTheWholeText) {
  auto result = ConsoleParser::Parse("echo ok\necho \"never closed; quit\nmore");
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(result.error, "unclosed quote");
  EXPECT_EQ(result.errorLine, 2);
  EXPECT_TRUE(result.commands.empty());

  // An escaped quote does not close the word.
  EXPECT_FALSE(ConsoleParser::Parse(R"(echo "abc\")").Ok());
}

TEST(ConsoleParserTest, ReadsBackWhatTheFormatterWrites) {
  const std::string values[] = {"", "plain", "two words", "a \"quoted\" word", "back\\slash",
                                "line\nbreak", "semi;colon", "k=v", "tab\t\r", "中文 文本"};
  for (const auto& value : values) {
    std::string line = ConsoleLine("echo").Add("text", value).Text();
    auto result = ConsoleParser::Parse(line);
    ASSERT_TRUE(result.Ok()) << line;
    // The sizes are asserted because the lines below index into both vectors.
    ASSERT_EQ(result.commands.size(), 1u) << line;
    ASSERT_EQ(result.commands[0].words.size(), 2u) << line;
    EXPECT_EQ(result.commands[0].words[1], "text=" + value) << line;
  }
}

}  // namespace
}  // namespace Engine
