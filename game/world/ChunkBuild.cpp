#include "game/world/ChunkBuild.h"

#include <array>
#include <memory>
#include <mutex>
#include <span>

#include "engine/physics/VoxelCollider.h"

#include "game/blocks/Block.h"
#include "game/blocks/BlockMeshData.h"
#include "game/blocks/ChunkMesher.h"
#include "game/blocks/ObjectBlock.h"

namespace Qub {

namespace {

// Scratch for one worker phase.
struct WorkerScratch {
  LightPass lightPass;
  ChunkMesher mesher;
  BlockMeshData opaque, water, foliage;
};

// Scratch shared by the workers and lent to one phase at a time, rather than kept per thread:
// a few builds run at once however many threads the pool has, and each scratch keeps lists
// grown to the largest chunk it meshed (megabytes).
class ScratchLease {
public:
  ScratchLease() {
    Spares& spares = Shared();
    {
      std::lock_guard lock(spares.mutex);
      if (!spares.list.empty()) {
        scratch = std::move(spares.list.back());
        spares.list.pop_back();
      }
    }
    if (!scratch) scratch = std::make_unique<WorkerScratch>();
  }
  ~ScratchLease() {
    Spares& spares = Shared();
    std::lock_guard lock(spares.mutex);
    spares.list.push_back(std::move(scratch));
  }
  ScratchLease(const ScratchLease&) = delete;
  ScratchLease& operator=(const ScratchLease&) = delete;

  WorkerScratch& operator*() const { return *scratch; }

private:
  struct Spares {
    std::mutex mutex;
    std::vector<std::unique_ptr<WorkerScratch>> list;
  };
  static Spares& Shared() {
    static Spares* spares = new Spares;  // outlives the workers, which may still return one at exit
    return *spares;
  }

  std::unique_ptr<WorkerScratch> scratch;
};

}  // namespace

ChunkBuild::ChunkBuild() : cells(LightPass::CellCount, Block::Air), skyLights(LightPass::CellCount, 0) {}

void ChunkBuild::TakeInput(Engine::Int3 chunkOrigin, std::span<const uint16_t, LightPass::CellCount> ids,
                           const ChunkDataMap& map) {
  origin = chunkOrigin;
  for (int i = 0; i < LightPass::CellCount; ++i) cells[i] = ids[i];
  border.Take(origin, map);
}

void ChunkBuild::TakeSnapshot() {
  snapshot.Take(origin, std::span<const uint32_t, LightPass::CellCount>(cells.data(), LightPass::CellCount),
                border);
}

void ChunkBuild::RecalculateLights() {
  lights = std::make_shared<std::vector<uint8_t>>(LightPass::CellCount, 0);
  const std::span<const uint32_t, LightPass::CellCount> ids(cells.data(), LightPass::CellCount);
  const ScratchLease scratch;
  LightPass& pass = (*scratch).lightPass;
  pass.Run(ids, globalLightLevel, std::span<uint8_t, LightPass::CellCount>(lights->data(), LightPass::CellCount));
  pass.RunSky(ids, std::span<uint8_t, LightPass::CellCount>(skyLights.data(), LightPass::CellCount));
}

void ChunkBuild::BuildMeshData() {
  const ScratchLease lease;
  WorkerScratch& scratch = *lease;
  scratch.mesher.Build(snapshot, std::span<const uint8_t, LightPass::CellCount>(lights->data(), LightPass::CellCount),
                       std::span<const uint8_t, LightPass::CellCount>(skyLights.data(), LightPass::CellCount),
                       scratch.opaque, scratch.water, scratch.foliage);
  opaque = scratch.opaque.GenerateMesh();
  water = scratch.water.GenerateMesh();
  foliage = scratch.foliage.GenerateMesh();

  // What an id is, worked out once per id rather than once per cell.
  constexpr uint8_t kKnown = 1, kObject = 2, kSolid = 4;
  std::array<uint8_t, 256> kinds{};
  const auto kindsOf = [&kinds](uint32_t id) -> uint8_t {
    if (id < kinds.size() && kinds[id] != 0) return kinds[id];
    const Block* block = Block::Create(id);
    const uint8_t found = kKnown | (dynamic_cast<const ObjectBlock*>(block) ? kObject : 0) |
                          ((ChunkMesher::KindsOf(*block) & ChunkMesher::kOpaqueKind) ? kSolid : 0);
    if (id < kinds.size()) kinds[id] = found;
    return found;
  };
  const Engine::Int3 size(LightPass::SizeX, LightPass::SizeY, LightPass::SizeZ);
  // LightPass::Index is the collider's [x, y, z] cell order.
  solidCells.assign(Engine::VoxelCollider::WordCount(size), 0);
  objectCells.clear();
  for (int x = 0; x < LightPass::SizeX; ++x) {
    for (int z = 0; z < LightPass::SizeZ; ++z) {
      for (int y = 0; y < LightPass::SizeY; ++y) {
        const int index = LightPass::Index(x, y, z);
        const uint8_t kind = kindsOf(cells[index]);
        if (kind & kSolid) solidCells[index / 64] |= uint64_t{1} << (index % 64);
        if (kind & kObject) objectCells.emplace_back(x, y, z);
      }
    }
  }
}

}  // namespace Qub
