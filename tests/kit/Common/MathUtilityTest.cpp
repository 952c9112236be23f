/*
 * Checks number and text conversions, digits in other bases, damping by frame time and quadratic
 * Bezier curves. Conversions follow two error rules: a well-formed value that does not fit the
 * target throws std::out_of_range, while text that is not a number throws std::invalid_argument.
 * Damping takes no time argument but reads the engine's clock, so its test sets that shared clock
 * before calling and resets it afterwards.
 */
#include "kit/Common/MathUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Time.h"

namespace Lumo {
namespace {

TEST(MathUtilityConvert, FloatsRoundHalfToEven) {
  struct Case {
    double value;
    std::int32_t expected;
  };
  // Ties go to the even neighbour: 2.5 lies between 2 and 3 and gives 2, 3.5 gives 4. The last
  // case lies above the int32 maximum but rounds down onto it, so the range check applies to the
  // rounded value.
  const Case cases[] = {{2.5, 2}, {3.5, 4},    {-2.5, -2},  {-3.5, -4}, {0.5, 0},
                        {1.5, 2}, {2.4999, 2}, {2.5001, 3}, {-0.4, 0},  {2147483647.4, 2147483647}};
  for (const Case& c : cases) EXPECT_EQ(MathUtility::ToInt32(c.value), c.expected) << c.value;
  EXPECT_EQ(MathUtility::ToInt32(2.5f), 2);
  EXPECT_EQ(MathUtility::ToInt32(3.5f), 4);
  EXPECT_EQ(MathUtility::ToByte(254.5), 254);
  EXPECT_EQ(MathUtility::ToInt64(-9.5), -10);
}

TEST(MathUtilityConvert, ValuesOutsideTheTargetThrow) {
  EXPECT_THROW(MathUtility::ToByte(256), std::out_of_range);
  EXPECT_THROW(MathUtility::ToByte(-1), std::out_of_range);
  EXPECT_THROW(MathUtility::ToByte(255.5), std::out_of_range);  // rounds to 256
  EXPECT_THROW(MathUtility::ToInt16(40000), std::out_of_range);
  // -0.6 rounds to -1, which is below zero. Further down -0.4 rounds to 0 and is accepted.
  EXPECT_THROW(MathUtility::ToUInt16(-0.6), std::out_of_range);
  // The tie between 2147483647 and 2147483648 goes to the even one, which is one too large for
  // int32.
  EXPECT_THROW(MathUtility::ToInt32(2147483647.5), std::out_of_range);
  EXPECT_THROW(MathUtility::ToInt32(std::numeric_limits<double>::quiet_NaN()), std::out_of_range);
  EXPECT_THROW(MathUtility::ToUInt32(-1), std::out_of_range);
  EXPECT_THROW(MathUtility::ToInt64(9.3e18), std::out_of_range);
  EXPECT_THROW(MathUtility::ToUInt64(-1LL), std::out_of_range);
  // This is 2^32, one above the uint32 maximum.
  EXPECT_THROW(MathUtility::ToUInt32("4294967296"), std::out_of_range);
  EXPECT_THROW(MathUtility::ToInt64("9223372036854775808"), std::out_of_range);
  EXPECT_THROW(MathUtility::ToUInt64("99999999999999999999"), std::out_of_range);
  EXPECT_THROW(MathUtility::ToUInt32("-1"), std::out_of_range);
  EXPECT_EQ(MathUtility::ToUInt16(-0.4), 0);
  // A minus sign alone is no error for an unsigned target; the value decides, and -0 is 0.
  EXPECT_EQ(MathUtility::ToUInt32("-0"), 0u);
  EXPECT_EQ(MathUtility::ToInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(MathUtility::ToUInt64(" 18446744073709551615 "),
            std::numeric_limits<std::uint64_t>::max());
}

TEST(MathUtilityConvert, TextIsDecimalWithSurroundingWhiteSpace) {
  struct Case {
    const char* text;
    std::int32_t expected;
  };
  const Case cases[] = {{"42", 42},
                        {"  -17\t", -17},
                        {"+8", 8},
                        {"\n007 ", 7},
                        {"-2147483648", std::numeric_limits<std::int32_t>::min()}};
  for (const Case& c : cases) EXPECT_EQ(MathUtility::ToInt32(c.text), c.expected) << c.text;
  // No prefix, fraction, inner space or second sign is accepted, and blank text is an error rather
  // than 0.
  for (const char* bad : {"", "  ", "1 2", "12a", "0x10", "2.5", "-", "+-1"})
    EXPECT_THROW(MathUtility::ToInt32(std::string(bad)), std::invalid_argument) << bad;
}

TEST(MathUtilityConvert, SinglesAndBooleans) {
  EXPECT_EQ(MathUtility::ToSingle(" 2.25 "), 2.25f);
  EXPECT_EQ(MathUtility::ToSingle("-1e3"), -1000.0f);
  EXPECT_EQ(MathUtility::ToSingle(7), 7.0f);
  EXPECT_EQ(MathUtility::ToSingle(true), 1.0f);
  // A double too large for float becomes infinity, where the integer conversions would throw.
  EXPECT_TRUE(std::isinf(MathUtility::ToSingle(1e300)));
  EXPECT_THROW(MathUtility::ToSingle("1.5f"), std::invalid_argument);
  EXPECT_THROW(MathUtility::ToSingle("0x1p3"), std::invalid_argument);

  EXPECT_TRUE(MathUtility::ToBoolean(" TRUE "));
  EXPECT_FALSE(MathUtility::ToBoolean("false"));
  // Anything other than zero is true. Rounding 0.1 to an integer first would give false.
  EXPECT_TRUE(MathUtility::ToBoolean(0.1));
  EXPECT_FALSE(MathUtility::ToBoolean(0));
  EXPECT_THROW(MathUtility::ToBoolean("yes"), std::invalid_argument);
  EXPECT_EQ(MathUtility::ToInt32(true), 1);
}

TEST(MathUtility, DigitsInOtherBasesReadAsDecimal) {
  struct Case {
    std::int32_t value;
    std::int64_t binary, octal;
    const char* hex;
  };
  // The result is an integer whose decimal digits spell the other base: 5 is 101 in binary, so
  // ToBinary returns one hundred and one. Binary and octal keep a minus sign, while hexadecimal
  // shows the two's complement: -5 is 2^32 - 5, or fffffffb.
  const Case cases[] = {
      {0, 0, 0, "0"},
      {5, 101, 5, "5"},
      {8, 1000, 10, "8"},
      {255, 11111111, 377, "ff"},
      {-5, -101, -5, "fffffffb"},
      {524287, 1111111111111111111, 1777777, "7ffff"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MathUtility::ToBinary(c.value), c.binary) << c.value;
    EXPECT_EQ(MathUtility::ToOctal(c.value), c.octal) << c.value;
    EXPECT_EQ(MathUtility::ToHexadecimal(c.value), c.hex) << c.value;
  }
  EXPECT_EQ(MathUtility::ToOctal(std::numeric_limits<std::int32_t>::max()), 17777777777);
  // 524287 is 2^19 - 1 and gives 19 ones, which still fit in int64. 524288 needs a 1 and 19 zeros,
  // or 10^19, above the limit of about 9.22 * 10^18.
  EXPECT_THROW(MathUtility::ToBinary(524288), std::out_of_range);  // 20 digits
  // The argument's type sets the width, so a 64-bit -1 gives 16 digits.
  EXPECT_EQ(MathUtility::ToHexadecimal(std::int64_t{-1}), "ffffffffffffffff");
  EXPECT_EQ(MathUtility::ToDecimal(-12), -12);
}

TEST(MathUtility, DampMovesTowardsTheTargetByFrameTime) {
  Engine::Time::Reset();
  Engine::Time::BeginFrame(0.1f);
  // The share of the way covered in one frame is 1 - e^(-0.2), about 0.181, so moving from 0
  // towards 10 gives about 1.81.
  const float t = 1.0f - std::exp(-2.0f * 0.1f);
  EXPECT_NEAR(MathUtility::Damp(0.0f, 10.0f, 2.0f), 10.0f * t, 1e-5);
  const Engine::Vec3 v = MathUtility::Damp(Engine::Vec3(0), Engine::Vec3(10, 0, -10), 2.0f);
  EXPECT_NEAR(v.x, 10.0f * t, 1e-5);
  EXPECT_NEAR(v.z, -10.0f * t, 1e-5);
  // Unclamped, the share would be 1 - e^0.5, about -0.65, and the value would move away from the
  // target to about -1.54.
  EXPECT_EQ(MathUtility::Damp(3.0f, 10.0f, -5.0f),
            3.0f);  // a negative lambda never overshoots back
  Engine::Time::Reset();
  EXPECT_EQ(MathUtility::Damp(3.0f, 10.0f, 2.0f), 3.0f);  // no frame time, no movement
}

TEST(MathUtility, BezierPassesThroughItsEndsAndBendsTowardsTheControl) {
  const Engine::Vec3 p0(0, 0, 0), p2(1, 2, 0), p3(2, 0, 0);
  EXPECT_EQ(MathUtility::GetBezier(p0, p2, p3, 0.0f), p0);
  EXPECT_EQ(MathUtility::GetBezier(p0, p2, p3, 1.0f), p3);
  // The second argument is the control point and the third the end. At 0.5 the weights are 0.25,
  // 0.5 and 0.25, so x is 0.5 * 1 + 0.25 * 2 = 1 and y is 0.5 * 2 = 1.
  EXPECT_EQ(MathUtility::GetBezier(p0, p2, p3, 0.5f), Engine::Vec3(1, 1, 0));
  EXPECT_FLOAT_EQ(MathUtility::GetBezier(0.0f, 4.0f, 0.0f, 0.25f), 2.0f * 0.25f * 0.75f * 4.0f);
}

}  // namespace
}  // namespace Lumo
