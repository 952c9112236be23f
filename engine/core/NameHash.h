#pragma once
// A stable 32-bit hash of a name (FNV-1a), for naming animation states and the like by number.
// The same on every machine and at compile time. Pure.

#include <cstdint>
#include <string_view>

namespace Engine {

constexpr std::int32_t NameHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return static_cast<std::int32_t>(hash);
}

}  // namespace Engine
