#pragma once
// A biome: its id, data asset and table row, shared per id. The biome list (the generator's
// `biomes`) is installed with SetBiomeList; Create makes each biome object once, as the class
// its table row's Type names. Create and GetBlock may be called from any thread (the cache is
// filled under a lock); SetBiomeList only while no other thread uses biomes.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "game/tables/Table_Biome.h"
#include "game/world/biome/BiomeAttributes.h"
#include "game/world/structure/IStructure.h"

namespace Qub {

class Biome {
public:
  static constexpr std::uint32_t CacheSize = 200;
  using BiomeList = std::vector<BiomeAttributes>;

  const std::uint32_t ID;
  const BiomeAttributes& biomeAttributes;
  const std::optional<Table_Biome::BiomeConfig> biomeConfig;  // empty when the table has no row

  virtual ~Biome() = default;
  Biome(const Biome&) = delete;
  Biome& operator=(const Biome&) = delete;

  // The shared biome of id, made on first use as "Biome_" + its table Type (a NormalBiome when
  // there is no row or no such class). Throws std::runtime_error "{id} => BiomeAttributes path
  // not add" when the biome list has no entry for id, std::out_of_range for ids of 200 and
  // more. The cache owns the object. Any thread.
  static const Biome& Create(std::uint32_t id);
  // Installs the biome list (index = biome id) and empties the cache. Main thread, while no
  // other thread uses biomes.
  static void SetBiomeList(std::shared_ptr<const BiomeList> list);
  // The installed list (empty before SetBiomeList); shared with the cache. Any thread.
  static std::shared_ptr<const BiomeList> GetBiomeList();

  // The untouched world's block id at world (x, y, z) in this biome's column whose stored
  // height is `height`; chunkPos is passed on only. May draw from QubWorld::Random (plants).
  // The thread that owns QubWorld::Random.
  virtual std::uint32_t GetBlock(std::int32_t x, std::int32_t y, std::int32_t z, Engine::Int3 chunkPos,
                                 std::uint32_t height) const = 0;
  // Blocks the biome itself places; none in every biome (structures are separate). Any thread.
  virtual StructureBlocks BuildStructure() const { return {}; }

protected:
  // Takes biomeAttributes from the installed list; throws as Create describes.
  Biome(std::uint32_t id, const Table_Biome::BiomeConfig* config);

private:
  static const BiomeAttributes& AttributesFor(std::uint32_t id);
};

}  // namespace Qub
