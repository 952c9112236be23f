#pragma once
// The block model: one shared flyweight object per id, made by the registry from the block and
// item tables, plus the process-wide facing map.
//
// Threads: FillRegistry runs on the main thread before any other thread that reads blocks
// starts; it builds every id 0..255 and every id a table names, so Create is then a plain array
// read from any thread. A first use of another id (a worker may meet one) builds an object and
// publishes it with a compare-and-swap: racing threads all get the one stored object. The
// timed-operation fields are touched by the main thread only. The facing map is locked per
// operation (BlockForwardMap).

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "game/blocks/BlockForwardMap.h"
#include "game/blocks/BlockTables.h"
#include "game/blocks/Int3Hash.h"

namespace Qub {

class BlockLookup;
class BlockMeshData;
class ChunkEntity;

class Block {
public:
  using BlockConfig = BlockTables::BlockConfig;
  using ItemConfig = BlockTables::ItemConfig;
  using CellSet = std::unordered_set<Engine::Int3, Int3Hash>;
  using ChunkSet = std::unordered_set<ChunkEntity*>;

  // Ids fixed by code.
  static constexpr uint8_t BedRock = 0, Grass = 1, Dirt = 2, Stone = 3, CobbleStone = 4, Coal = 5,
                           Iron = 6, Gold = 7, Diamond = 8, Log_OAk = 9, Plants_OAK = 10,
                           GlowStone = 11, Diorite = 12, Granite = 13, Andesite = 14, Sand = 15,
                           SandStone = 16, Glass = 33, Torch = 35, CashRegister = 36,
                           SnowGrass = 37, Candy_A = 38, Candy_B = 39, Candy_C = 40, Candy_D = 41,
                           Candy_E = 42, ChristmasTree_A = 43, ChristmasTree_B = 44,
                           ChristmasTree_C = 45, ChristmasTree_Leaves = 46, CandyCane_Green = 47,
                           CandyCane_Red = 48, GingerbreadMan = 49, GiftBox_Green = 50,
                           GiftBox_Red = 51, Leaves_OAK = 128, CraftTable = 129, Box = 130,
                           Bed = 131, Smelter = 132, Door = 133, DoorUp = 134, BedUp = 135,
                           Weeds = 150, RedFlower = 151, YellowFlower = 152, Water = 254,
                           Air = 255;

  // Size of the registry: ids 0..1999.
  static constexpr uint32_t RegistrySize = 2000;

  // Face order of all block meshing: up, down, right, left, forward, back.
  static const std::array<Engine::Vec3, 6> FACE_DIRECTIONS;

  // Looks up the rows of id in the registry's tables (none before FillRegistry); not a plant.
  explicit Block(uint32_t id);
  virtual ~Block() = default;
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;

  const uint32_t ID;
  // Block row (ids below 256 only) and item row of ID, or null; owned by the tables.
  const BlockConfig* const block;
  const ItemConfig* const item;
  // True exactly when the object is a PlaneBlock (or derived): the structures' plant test as a
  // plain read instead of a class test per cell. Any thread.
  const bool isPlant;
  // The current timed operation (dig, eat) on this id: start time and cell. Main thread.
  double lastOperateTime = 0;
  Engine::Int3 lastOperatePosition{0, 0, 0};

  // Appends the block's geometry to data, or replaces data with a model description.
  virtual void GenerateMesh(BlockMeshData& data, const std::array<bool, 6>& faceIsVisible,
                            Engine::Int3 position, Engine::Vec3 forward, bool isSingleItem) = 0;
  // True when the faces of neighbours that touch this block are drawn. Any thread.
  virtual bool IsTransparent() const = 0;
  // The behaviours of a block. A kind that has none keeps these defaults: progress 0, no cells
  // to update, nothing used, placed or dropped.
  // Dig step: progress 0..1 of the cell, 1 when it breaks. Main thread.
  virtual float OnRemove(Engine::Int3 /*worldPosition*/, bool /*reset*/) { return 0; }
  // Block update after a change nearby: the cells to update next, or none. Main thread.
  virtual std::optional<CellSet> OnModify(Engine::Int3 /*worldPosition*/, ChunkSet& /*modifedChunks*/) {
    return std::nullopt;
  }
  // Use the block at worldPosition (or the held item at (0, 0, 0)); true when done. Main thread.
  virtual bool OnMutual(Engine::Int3 /*worldPosition*/, bool /*reset*/) { return false; }
  // Places this block; direction points to the player, normal is the clicked face's. Main thread.
  virtual bool OnPlaced(Engine::Int3 /*worldPosition*/, Engine::Vec3 /*direction*/, Engine::Vec3 /*normal*/) {
    return false;
  }
  // Fills items with what leaving a cell drops; true when they are to be dropped. Main thread.
  virtual bool OnDrop(std::vector<uint32_t>& /*items*/) { return false; }

  // Progress 0..1 of a timed operation of onGetTotalValue() seconds at worldPosition; a new
  // cell or reset restarts it; 1 at once for a total of 0 or in Creative mode. Main thread.
  virtual float OnTimeOperate(Engine::Int3 worldPosition, bool reset,
                              const std::function<float()>& onGetTotalValue);

  // The facing to store for a block placed with direction: snapped to a horizontal axis.
  virtual Engine::Vec3 CalculeteForward(Engine::Vec3 direction) const;

  // The shared object of id (0..1999), built on first use; never null, owned by the registry.
  // An id out of range is logged and answered with air. Any thread.
  static Block* Create(uint32_t id) {
    if (id < RegistrySize) {
      if (Block* shared = sharedDatas[id].load(std::memory_order_acquire)) return shared;
    }
    return CreateSlow(id);
  }

  // A new object of the class the tables give id; the caller owns it. Any thread.
  static std::unique_ptr<Block> GetBlock(uint32_t id);
  // The name of that class: "Block_" and a BlockType the class table knows, else "PlaneBlock",
  // "CubeBlock" or "VoxelBlock". Any thread.
  static std::string ClassOf(uint32_t id);

  // Uses tables (which must outlive the registry) and builds ids 0..255 and every id they name.
  // Main thread, before other threads read blocks.
  static void FillRegistry(const BlockTables& tables);
  // True from FillRegistry until ClearRegistry. Main thread.
  static bool IsRegistryFilled();
  // Changes whenever the registry's objects may have changed (FillRegistry, ClearRegistry,
  // Install), so that what a reader worked out from them can be kept until then. Any thread.
  static uint64_t RegistryGeneration() { return registryGeneration.load(std::memory_order_acquire); }

  // Deletes every registry entry and forgets the tables. Only while no other thread reads
  // blocks (shutdown, tests).
  static void ClearRegistry();
  // Makes block the shared object of its id, deleting the one there (a test's own block
  // class). Only while no other thread reads blocks.
  static void Install(std::unique_ptr<Block> block);

  // Tells OnTimeOperate whether the world is in Creative mode; the world sets it. Main thread.
  static void SetCreativeQuery(std::function<bool()> isCreative);

  // Stores block.CalculeteForward(direction) at position unless it has an entry. Any thread.
  static void AddForward(const Block& block, Engine::Int3 position, Engine::Vec3 direction);
  // The stored facing at position, or forward (0, 0, 1). Any thread.
  static Engine::Vec3 GetForward(Engine::Int3 position);
  // Removes the facing at position. Any thread.
  static void DelForward(Engine::Int3 position);
  // A consistent copy of the facing map, for the world save; the caller owns it. Any thread.
  static BlockForwardMap::Map SerializeForwardData();
  // Replaces the facing map with map (a loaded world's). Any thread.
  static void DeserializeForwardData(BlockForwardMap::Map map);

  // The four atlas coordinates of tile [i, j] (column, row from the top) in vertex order, inset
  // by 0.0001 so samples stay off neighbouring tiles. Any thread.
  static std::array<Engine::Vec2, 4> GetUVs(int i, int j);
  // Appends four occlusion triples (side1, side2, corner) for every visible face of the cell at
  // world pos, reading neighbours through blocks. Any thread (the building thread's lookup).
  static void GetVertexAOSides(std::vector<Engine::Vec3>& sides, const std::array<bool, 6>& visibility,
                               Engine::Int3 pos, const BlockLookup& blocks);
  // The four triples of the face of direction at pos; zeros for a direction that is no face.
  static std::array<Engine::Vec3, 4> GetVertexAOSides(Engine::Vec3 direction, Engine::Int3 pos,
                                                      const BlockLookup& blocks);

  // Appends (light, skyLight) four times for every visible face (FACE_DIRECTIONS order);
  // skyLight is the cell's level under a full sky, 0 where nobody asks for it. Any thread.
  static void GetLight(const std::array<bool, 6>& visibility, uint8_t light,
                       std::vector<Engine::Vec2>& lights, uint8_t skyLight = 0);

protected:
  // As Block(id), for the plant class, which sets isPlant.
  Block(uint32_t id, bool isPlant);

  // Seconds to dig with the tool grade: Time[min(count - 1, grade)], or Time[0] for a grade
  // below 0; 0 for a block without times. Main thread.
  float DigTime(int grade) const;
  // Writes ID into the loaded chunk at cell; true when the cell changed. Main thread.
  bool Place(Engine::Int3 cell) const;
  // The weighted drop: DropItem when a uniform whole number 0..99 is at most Weight. Main thread.
  bool WeightedDrop(std::vector<uint32_t>& items) const;
  // Dig progress at cell in Time[0], whatever the hand holds. Main thread.
  float PlainDig(Engine::Int3 cell, bool reset);
  // True, after the warning "没有UIInstance", when the UI singleton is missing and a use that
  // shows a screen cannot happen. Main thread.
  static bool IsUIMissing();
  // The cell (0, 0, 0) stands for the item in hand in OnMutual.
  static constexpr Engine::Int3 InHand{0, 0, 0};

private:
  static Block* CreateSlow(uint32_t id);

  static std::array<std::atomic<Block*>, RegistrySize> sharedDatas;
  static std::atomic<uint64_t> registryGeneration;
  static BlockForwardMap ForwardMap;
};

}  // namespace Qub
