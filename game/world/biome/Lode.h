#pragma once
// One cave or ore rule of a biome: cells strictly between minHeight and maxHeight whose noise
// passes threshold become blockID. Plain data from the biome's data asset.

#include <cstdint>
#include <string>

namespace Qub {

struct Lode {
  std::string nodeName;  // label only
  std::uint8_t blockID = 3;
  std::int32_t minHeight = 0;
  std::int32_t maxHeight = 0;
  float scale = 0.1f;
  float threshold = 1;
  float noiseOffset = 0;  // added to each coordinate before scaling
};

}  // namespace Qub
