#pragma once
// Smoothing, a Bezier point and number conversions.
//
// Conversions (ToInt32 and friends, and ChangeType<Target> behind them) take a number, a bool
// or text: floating-point values round to the nearest integer with ties to even (2.5 -> 2,
// 3.5 -> 4); text is parsed as a base-10 number (integer text for integer targets) with
// surrounding white space allowed; a result that does not fit the target throws
// std::out_of_range and unreadable text throws std::invalid_argument. Floats saturate to
// infinity instead. Pure; any thread.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Math.h"

namespace Lumo {

template <class T>
concept ConvertibleNumber = std::is_arithmetic_v<T>;

class MathUtility {
public:
  // a + (b - a) * clamp(1 - e^(-lambda * deltaTime), 0, 1): frame-rate independent smoothing.
  // Main thread (reads Engine::Time::deltaTime()).
  static float Damp(float a, float b, float lambda);
  static Engine::Vec3 Damp(const Engine::Vec3& a, const Engine::Vec3& b, float lambda);

  // The quadratic Bezier point (1 - t)^2 p0 + 2t(1 - t) p2 + t^2 p3.
  template <class V>
  static V GetBezier(const V& p0, const V& p2, const V& p3, float t) {
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * t * u * p2 + t * t * p3;
  }

  // The binary digits of value read as a decimal number (5 -> 101); the sign is kept.
  // Throws std::out_of_range when the digits do not fit 64 bits (|value| >= 2^19).
  static std::int64_t ToBinary(std::int32_t value);
  // The octal digits read as a decimal number (8 -> 10); the sign is kept.
  static std::int64_t ToOctal(std::int32_t value);
  static std::int64_t ToDecimal(std::int64_t value) { return value; }
  // Lower-case hexadecimal text, two's complement of the value's own width when negative.
  template <std::integral I>
  static std::string ToHexadecimal(I value) {
    return fmt::format("{:x}", static_cast<std::make_unsigned_t<I>>(value));
  }

  template <class V>
  static std::uint8_t ToByte(const V& v) {
    return ChangeType<std::uint8_t>(v);
  }
  template <class V>
  static std::int16_t ToInt16(const V& v) {
    return ChangeType<std::int16_t>(v);
  }
  template <class V>
  static std::uint16_t ToUInt16(const V& v) {
    return ChangeType<std::uint16_t>(v);
  }
  template <class V>
  static std::int32_t ToInt32(const V& v) {
    return ChangeType<std::int32_t>(v);
  }
  template <class V>
  static std::uint32_t ToUInt32(const V& v) {
    return ChangeType<std::uint32_t>(v);
  }
  template <class V>
  static std::int64_t ToInt64(const V& v) {
    return ChangeType<std::int64_t>(v);
  }
  template <class V>
  static std::uint64_t ToUInt64(const V& v) {
    return ChangeType<std::uint64_t>(v);
  }
  template <class V>
  static float ToSingle(const V& v) {
    return ChangeType<float>(v);
  }
  template <class V>
  static bool ToBoolean(const V& v) {
    return ChangeType<bool>(v);
  }

  // The standard conversion of a number, bool or text to an arithmetic Target (rules above).
  template <ConvertibleNumber Target, class V>
  static Target ChangeType(const V& value) {
    if constexpr (std::is_convertible_v<const V&, std::string_view>) {
      return Parse<Target>(std::string_view(value));
    } else {
      static_assert(std::is_arithmetic_v<V>, "ChangeType takes a number, a bool or text");
      return FromNumber<Target>(value);
    }
  }

  // Text parsed as Target (rules above).
  template <ConvertibleNumber Target>
  static Target Parse(std::string_view text) {
    if constexpr (std::is_same_v<Target, bool>) {
      return ParseBool(text);
    } else if constexpr (std::is_floating_point_v<Target>) {
      return FromNumber<Target>(ParseFloating(text));
    } else if constexpr (std::is_signed_v<Target>) {
      return CheckedInteger<Target>(ParseInteger(text, std::numeric_limits<Target>::min(),
                                                 std::numeric_limits<Target>::max()));
    } else {
      return static_cast<Target>(ParseUnsigned(text, std::numeric_limits<Target>::max()));
    }
  }

private:
  template <ConvertibleNumber Target, class V>
  static Target FromNumber(V value) {
    if constexpr (std::is_same_v<Target, bool>) {
      return value != 0;
    } else if constexpr (std::is_floating_point_v<Target> && std::is_floating_point_v<V> &&
                         sizeof(V) > sizeof(Target)) {
      // Too large for the target saturates (a plain cast would be undefined).
      if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<Target>::max())
        return value > 0 ? std::numeric_limits<Target>::infinity()
                         : -std::numeric_limits<Target>::infinity();
      return static_cast<Target>(value);
    } else if constexpr (std::is_floating_point_v<Target> || std::is_same_v<V, bool>) {
      return static_cast<Target>(value);
    } else if constexpr (std::is_floating_point_v<V>) {
      const long double rounded = std::nearbyint(static_cast<long double>(value));
      const long double low = static_cast<long double>(std::numeric_limits<Target>::min());
      const long double highExclusive =
          static_cast<long double>(std::numeric_limits<Target>::max()) + 1.0L;
      if (!(rounded >= low && rounded < highExclusive)) ThrowOverflow();
      return static_cast<Target>(rounded);
    } else {
      if (!std::in_range<Target>(value)) ThrowOverflow();
      return static_cast<Target>(value);
    }
  }

  template <class Target>
  static Target CheckedInteger(std::int64_t value) {
    if (!std::in_range<Target>(value)) ThrowOverflow();
    return static_cast<Target>(value);
  }

  [[noreturn]] static void ThrowOverflow();
  static bool ParseBool(std::string_view text);
  static double ParseFloating(std::string_view text);
  static std::int64_t ParseInteger(std::string_view text, std::int64_t min, std::int64_t max);
  static std::uint64_t ParseUnsigned(std::string_view text, std::uint64_t max);
};

}  // namespace Lumo
