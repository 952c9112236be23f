/*
 * Turns biome JSON into BiomeAttributes and assembles the default biome list. LoadDefaultList
 * fetches each named asset, parses it and hands it to FromJson, which fills the fields through
 * small readers that throw on bad values. FromJson catches those exceptions and turns them into
 * one logged error and an empty result. The position in the finished list is the biome id, which
 * is why loading stops at the first failure.
 */
#include "game/world/biome/BiomeAttributes.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "kit/AssetBundle/AssetSystem.h"
#include "kit/AssetBundle/TextAsset.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto BiomeAttributesLog = Lumo::GameLog("BiomeAttributes");

}  // namespace

namespace Qub {

namespace {

// Leaves out untouched when the key is missing. A key that is present with the wrong type, null
// included, makes get throw, which FromJson catches.
template <class T>
void Read(const nlohmann::json& json, const char* key, T& out) {
  const auto found = json.find(key);
  if (found != json.end()) out = found->get<T>();
}

void ReadBlockId(const nlohmann::json& json, const char* key, std::uint8_t& out) {
  const auto found = json.find(key);
  if (found == json.end()) return;
  // Read as int first, because a direct 8-bit read would wrap: 300 would turn into 44 and pass as
  // a block id.
  const int id = found->get<int>();
  if (id < 0 || id > 255) throw std::invalid_argument(fmt::format("\"{}\" = {} is not a block id", key, id));
  out = static_cast<std::uint8_t>(id);
}

Lode ReadLode(const nlohmann::json& json) {
  Lode lode;
  Read(json, "nodeName", lode.nodeName);
  ReadBlockId(json, "blockID", lode.blockID);
  Read(json, "minHeight", lode.minHeight);
  Read(json, "maxHeight", lode.maxHeight);
  Read(json, "scale", lode.scale);
  Read(json, "threshold", lode.threshold);
  Read(json, "noiseOffset", lode.noiseOffset);
  return lode;
}

SubBlock ReadSubBlock(const nlohmann::json& json) {
  SubBlock rule;
  ReadBlockId(json, "surfaceBlock", rule.surfaceBlock);
  ReadBlockId(json, "subSurfaceBlock", rule.subSurfaceBlock);
  Read(json, "maxHeight", rule.maxHeight);
  Read(json, "fillHeight", rule.fillHeight);
  return rule;
}

}  // namespace

// Anything thrown while reading discards the partly filled object, so a caller gets a complete
// biome or none. JSON that is not an object finds no keys and is rejected by the subBlockInfo
// check at the end.
std::optional<BiomeAttributes> BiomeAttributes::FromJson(const nlohmann::json& json, std::string_view context) {
  BiomeAttributes a;
  try {
    Read(json, "id", a.id);
    Read(json, "biomeName", a.biomeName);
    Read(json, "scale", a.scale);
    Read(json, "heightWeight", a.heightWeight);
    Read(json, "increaseHeightLimit", a.increaseHeightLimit);
    Read(json, "mainLoadHeight", a.mainLoadHeight);
    Read(json, "terrainHeight", a.terrainHeight);
    Read(json, "detailHeight", a.detailHeight);
    Read(json, "detailMinus", a.detailMinus);
    Read(json, "terrainScale", a.terrainScale);
    if (const auto curve = json.find("detailHeightCurve"); curve != json.end()) {
      auto parsed = Engine::AnimationCurve::FromJson(*curve, fmt::format("{} detailHeightCurve", context));
      // Thrown rather than returned, so a bad curve takes the same logging path as other bad
      // content.
      if (!parsed) throw std::invalid_argument("detailHeightCurve does not read");
      a.detailHeightCurve = std::move(*parsed);
    }
    if (const auto rules = json.find("subBlockInfo"); rules != json.end())
      for (const auto& rule : *rules) a.subBlockInfo.push_back(ReadSubBlock(rule));
    Read(json, "heightAvg", a.heightAvg);
    Read(json, "majorTemperature", a.majorTemperature);
    Read(json, "majorHumidity", a.majorHumidity);
    Read(json, "majorMinHeight", a.majorMinHeight);
    Read(json, "majorFloraIndex", a.majorFloraIndex);
    Read(json, "majorFloraZoneScale", a.majorFloraZoneScale);
    Read(json, "majorFloraZoneThreshold", a.majorFloraZoneThreshold);
    Read(json, "majorFloraPlacementScale", a.majorFloraPlacementScale);
    Read(json, "majorFloraPlacementThreshold", a.majorFloraPlacementThreshold);
    Read(json, "placeMajorFlora", a.placeMajorFlora);
    Read(json, "maxHeight", a.maxHeight);
    Read(json, "minHeight", a.minHeight);
    Read(json, "hasCanvas", a.hasCanvas);
    // Replaces the whole cave rule; keys missing inside it take the defaults of Lode, as they do
    // for ores.
    if (const auto cave = json.find("airLode"); cave != json.end()) a.airLode = ReadLode(*cave);
    if (const auto ores = json.find("lodes"); ores != json.end())
      for (const auto& lode : *ores) a.lodes.push_back(ReadLode(lode));
    if (a.subBlockInfo.empty()) throw std::invalid_argument("subBlockInfo needs at least one layer rule");
  } catch (const std::exception& error) {
    BiomeAttributesLog.Error(fmt::format("{}: {}", context, error.what()));
    return std::nullopt;
  }
  return a;
}

// The order fixes the ids, from Desert at 0 to Water at 8. LoadDefaultList compares it with the id
// in each asset, so reordering the names means changing the assets too.
const std::vector<std::string_view>& BiomeAttributes::DefaultNames() {
  static const std::vector<std::string_view> names{"Desert",       "Forest",      "Grasslands",
                                                   "Mountain",     "MountainLow", "MountainCold",
                                                   "MountainHot",  "RiftValley",  "Water"};
  return names;
}

// terrainHeight and detailHeight keep their default 0, so the column function gets height 0 for
// any weight, which makes the ground flat. The id stays 0, which fits a list holding only this
// biome.
BiomeAttributes BiomeAttributes::Fallback() {
  BiomeAttributes a;
  a.biomeName = "Fallback";
  a.subBlockInfo = {{1, 2, 999, 4}};
  return a;
}

// Stops at a failure instead of skipping it, since a gap would shift later biomes to wrong ids. If
// Grasslands fails, the list holds ids 0 and 1, and Biome::Create(2) throws.
std::vector<BiomeAttributes> BiomeAttributes::LoadDefaultList() {
  std::vector<BiomeAttributes> list;
  Lumo::AssetSystem* assets = Lumo::AssetSystem::Instance();
  if (!assets) {
    BiomeAttributesLog.Error("no asset system; the biome list is empty");
    return list;
  }
  for (const std::string_view name : DefaultNames()) {
    const std::string address = fmt::format("Assets/Res/MainBundle/Biomes/{}.json", name);
    const auto text = assets->LoadObject<Lumo::TextAsset>(address);
    if (!text) break;  // logged by the asset system
    // The false turns parse exceptions off, as no try block surrounds this call; broken text comes
    // back as a discarded value instead.
    const auto json = nlohmann::json::parse(text->GetText(), nullptr, false);
    if (json.is_discarded()) {
      BiomeAttributesLog.Error(fmt::format("{} is not JSON", address));
      break;
    }
    auto biome = FromJson(json, address);
    if (!biome) break;
    // An asset without an id key reads as 0, so it passes only in first place.
    if (biome->id != list.size()) {
      BiomeAttributesLog.Error(
          fmt::format("{} has id {}, expected {}", address, biome->id, list.size()));
      break;
    }
    list.push_back(std::move(*biome));
  }
  return list;
}

}  // namespace Qub
