#pragma once
// Values set by name that every shader sees: a shader that declares a uniform of the same name
// (and type) receives the value at its next draw. Floats, colours/vectors and vec4 arrays of up
// to 256 entries. Main thread only.

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

namespace detail {
struct RenderAccess;
}

class ShaderGlobals {
public:
  static constexpr int kMaxArrayLength = 256;

  static void SetFloat(const std::string& name, float value);
  static void SetColor(const std::string& name, const Color& value);
  static void SetVector(const std::string& name, Vec4 value);
  // Arrays longer than kMaxArrayLength are cut (with a warning). A shader whose array is
  // shorter receives its first entries.
  static void SetVectorArray(const std::string& name, std::span<const Vec4> values);

  // The value set under the name, or the fallback when none was.
  static float GetFloat(const std::string& name, float fallback = 0);
  static Vec4 GetVector(const std::string& name, Vec4 fallback = Vec4(0));
  static Color GetColor(const std::string& name, const Color& fallback = Color(0, 0, 0, 0));
  static std::vector<Vec4> GetVectorArray(const std::string& name);

  // Forgets every value (tests, scene reloads that start afresh).
  static void Clear();

private:
  // The renderer's own use, through detail::RenderAccess (which says what each does).
  friend struct detail::RenderAccess;
  // What a value is.
  struct Value {
    enum class Kind { Float, Vector, VectorArray } kind = Kind::Float;
    std::vector<Vec4> vectors;  // one entry for Float (in x) and Vector
  };
  static const std::unordered_map<std::string, Value>& All() { return values; }
  static std::uint64_t Version() { return version; }

  static std::unordered_map<std::string, Value> values;
  static std::uint64_t version;
};

}  // namespace Engine
