#pragma once
// A biome's data asset: its weight noise, heights, surface layer rules, caves and ores. Loaded
// from JSON (keys are the field names); read-only once loaded, so any thread may read it.
// Fields marked "not read" are kept with the asset but never consulted by generation.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/AnimationCurve.h"
#include "game/world/biome/Lode.h"
#include "game/world/biome/SubBlock.h"

namespace Qub {

class BiomeAttributes {
public:
  std::uint32_t id = 0;  // equals the index in the biome list
  std::string biomeName;
  float scale = 1;          // frequency factor of the weight noise
  float heightWeight = 0;   // 0..1: the bar a later biome's weight must beat after this one won
  std::int32_t increaseHeightLimit = 0;  // height step that triggers smoothing at a border
  std::int32_t mainLoadHeight = 0;       // not read
  std::int32_t terrainHeight = 0;        // height per unit of weight
  std::int32_t detailHeight = 0;         // height per unit of detail-curve output
  bool detailMinus = false;              // surface below the sea level instead of above
  float terrainScale = 1;                // frequency factor of the detail noise
  Engine::AnimationCurve detailHeightCurve;
  std::vector<SubBlock> subBlockInfo;    // sorted by maxHeight ascending; at least one
  bool heightAvg = false;                // not read
  std::int32_t majorTemperature = 0;     // not read (0..2: cold, cool, hot)
  float majorHumidity = 0.1f;            // not read
  float majorMinHeight = 0;              // not read
  std::int32_t majorFloraIndex = 0;      // not read
  float majorFloraZoneScale = 1.3f;      // not read
  float majorFloraZoneThreshold = 0.6f;  // not read
  float majorFloraPlacementScale = 15;   // not read
  float majorFloraPlacementThreshold = 0.8f;  // not read
  bool placeMajorFlora = true;           // not read
  std::int32_t maxHeight = 12;           // not read
  std::int32_t minHeight = 5;            // not read
  bool hasCanvas = false;                // caves are cut
  Lode airLode;                          // the cave rule
  std::vector<Lode> lodes;               // ore rules, in order (a later one wins)

  // Reads the JSON form (missing keys keep their defaults). A key of the wrong type, a broken
  // curve or an empty subBlockInfo is bad content: logged as an error naming `context`, and
  // nullopt is returned. Any thread.
  static std::optional<BiomeAttributes> FromJson(const nlohmann::json& json, std::string_view context);

  // The asset names of the biome list, index = biome id.
  static const std::vector<std::string_view>& DefaultNames();
  // Loads the biome list through the asset system from "Assets/Res/MainBundle/Biomes/<name>.json"
  // in DefaultNames order; an asset that is missing or bad is logged and the list ends before
  // it (so later ids fail to create). Main thread.
  static std::vector<BiomeAttributes> LoadDefaultList();
  // The stand-in when no biome data loads: flat grass over dirt and stone at the sea level, so
  // play goes on. Any thread.
  static BiomeAttributes Fallback();
};

}  // namespace Qub
