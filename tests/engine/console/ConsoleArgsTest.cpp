/*
 * Checks how a command's words are read as integers, finite numbers or joined text, and the exact
 * wording when they are refused. A refusal is thrown as a ConsoleError, which ReasonOf turns into
 * a string, so that good and bad input can be compared in the same way.
 */
#include "engine/console/ConsoleArgs.h"
#include "engine/console/ConsoleError.h"

#include <gtest/gtest.h>

#include <functional>

namespace Engine {
namespace {

// Only ConsoleError is caught; an exception of another type escapes and fails the test.
std::string ReasonOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const ConsoleError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(ConsoleArgsTest, ReadsIntegersStrictly) {
  ConsoleArgs args({"60", "+7", "-3", "12abc", "", "1.5", "99999999999999999999", "300", "+-1"}, "t N");
  EXPECT_EQ(args.GetInt(0, "N"), 60);
  EXPECT_EQ(args.GetInt(1, "N"), 7);
  EXPECT_EQ(args.GetInt(2, "N"), -3);
  EXPECT_EQ(ReasonOf([&] { args.GetInt(3, "N"); }), "N must be an integer, got \"12abc\"; usage: t N");
  EXPECT_EQ(ReasonOf([&] { args.GetInt(4, "N"); }), "N must be an integer, got \"\"; usage: t N");
  EXPECT_EQ(ReasonOf([&] { args.GetInt(5, "N"); }), "N must be an integer, got \"1.5\"; usage: t N");
  // Twenty digits do not fit, and that is reported as a range error, not as a malformed integer.
  EXPECT_NE(ReasonOf([&] { args.GetInt(6, "N"); }).find("must be between"), std::string::npos);
  EXPECT_EQ(ReasonOf([&] { args.GetInt(7, "CODE", 0, 255); }), "CODE must be between 0 and 255, got 300; usage: t N");
  // Only a minimum is given, and the first 17 characters end before the limits, so the default
  // maximum is not fixed here.
  EXPECT_EQ(ReasonOf([&] { args.GetInt(2, "N", 0); }).substr(0, 17), "N must be between");
  EXPECT_EQ(ReasonOf([&] { args.GetInt(8, "N"); }), "N must be an integer, got \"+-1\"; usage: t N");
  EXPECT_EQ(ReasonOf([&] { args.GetInt(9, "N"); }), "missing N; usage: t N");
}

TEST(ConsoleArgsTest, ReadsFiniteNumbers) {
  // With an empty usage text the messages end without the "; usage:" part.
  ConsoleArgs args({"1.5", "-2", "1e3", "+0.25", "nan", "inf", "1,5", "x"}, "");
  EXPECT_DOUBLE_EQ(args.GetNumber(0, "S"), 1.5);
  EXPECT_DOUBLE_EQ(args.GetNumber(1, "S"), -2);
  EXPECT_DOUBLE_EQ(args.GetNumber(2, "S"), 1000);
  EXPECT_DOUBLE_EQ(args.GetNumber(3, "S"), 0.25);
  for (std::size_t i = 4; i < args.Count(); ++i)
    EXPECT_EQ(ReasonOf([&] { args.GetNumber(i, "S"); }), "S must be a number, got \"" + args.Words()[i] + "\"");
}

TEST(ConsoleArgsTest, ChecksCountAndJoins) {
  ConsoleArgs args({"a", "b", "c"}, "x A [B]");
  // Both bounds are inclusive, and with too many words the first surplus one is named: at most 2
  // allowed, so "c".
  EXPECT_EQ(ReasonOf([&] { args.ExpectCount(1, 2); }), "unexpected argument \"c\"; usage: x A [B]");
  EXPECT_EQ(ReasonOf([&] { args.ExpectCount(4, 5); }), "missing arguments; usage: x A [B]");
  EXPECT_EQ(ReasonOf([&] { args.ExpectCount(0, 3); }), "(no error)");
  EXPECT_EQ(args.Join(0), "a b c");
  EXPECT_EQ(args.Join(1), "b c");
  EXPECT_EQ(args.Join(3), "");
}

}  // namespace
}  // namespace Engine
