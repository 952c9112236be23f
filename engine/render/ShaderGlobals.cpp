/*
 * Keeps one static table from name to value, where each value is a kind tag and a list of Vec4. A
 * name holds one kind at a time: setting it with another kind replaces the old value, and getters
 * give the fallback when the kind differs. Each write also raises a version number, even for an
 * equal value, so a reader can notice a change without comparing the table.
 */
#include "engine/render/ShaderGlobals.h"

#include <algorithm>

#include "engine/log/LogTag.h"

namespace {

constexpr Engine::LogTag ShaderGlobalsLog("ShaderGlobals", Engine::LogTag::Form::Plain);

}  // namespace

namespace Engine {

std::unordered_map<std::string, ShaderGlobals::Value> ShaderGlobals::values;
std::uint64_t ShaderGlobals::version = 1;

void ShaderGlobals::SetFloat(const std::string& name, float value) {
  values[name] = Value{Value::Kind::Float, {Vec4(value, 0, 0, 0)}};
  ++version;
}

void ShaderGlobals::SetColor(const std::string& name, const Color& value) {
  SetVector(name, Vec4(value.r, value.g, value.b, value.a));
}

void ShaderGlobals::SetVector(const std::string& name, Vec4 value) {
  values[name] = Value{Value::Kind::Vector, {value}};
  ++version;
}

void ShaderGlobals::SetVectorArray(const std::string& name, std::span<const Vec4> array) {
  if (array.size() > kMaxArrayLength) {
    ShaderGlobalsLog.Warn("array \"" + name + "\" has " + std::to_string(array.size()) +
                          " entries; only the first " + std::to_string(kMaxArrayLength) +
                          " are kept");
    array = array.first(kMaxArrayLength);
  }
  // Copies the entries, so the caller's span need not live on. An empty span is stored too and
  // reads back like a missing name.
  values[name] = Value{Value::Kind::VectorArray, {array.begin(), array.end()}};
  ++version;
}

float ShaderGlobals::GetFloat(const std::string& name, float fallback) {
  const auto it = values.find(name);
  // The kind is checked before vectors[0] is read, since an array entry may hold no vectors.
  return it != values.end() && it->second.kind == Value::Kind::Float ? it->second.vectors[0].x
                                                                     : fallback;
}

Vec4 ShaderGlobals::GetVector(const std::string& name, Vec4 fallback) {
  const auto it = values.find(name);
  return it != values.end() && it->second.kind == Value::Kind::Vector ? it->second.vectors[0]
                                                                      : fallback;
}

Color ShaderGlobals::GetColor(const std::string& name, const Color& fallback) {
  const Vec4 v = GetVector(name, Vec4(fallback.r, fallback.g, fallback.b, fallback.a));
  return {v.x, v.y, v.z, v.w};
}

std::vector<Vec4> ShaderGlobals::GetVectorArray(const std::string& name) {
  const auto it = values.find(name);
  if (it == values.end() || it->second.kind != Value::Kind::VectorArray) return {};
  return it->second.vectors;
}

void ShaderGlobals::Clear() {
  values.clear();
  // Counts on instead of returning to 1, so a number seen before the clear does not match.
  ++version;
}

}  // namespace Engine
