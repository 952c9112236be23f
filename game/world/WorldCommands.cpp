#include "game/world/WorldCommands.h"

#include "engine/console/ConsoleError.h"
#include "engine/render/Camera.h"
#include "engine/core/Transform.h"
#include "game/blocks/Block.h"
#include "game/blocks/Block_Air.h"
#include "game/blocks/Block_Water.h"
#include "game/core/Initialization.h"
#include "game/player/PlayerCommands.h"
#include "game/world/ChunkDataMap.h"
#include "game/world/ChunkEntity.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"
#include "game/world/VoxelRay.h"

namespace Qub {
namespace {

ChunkSystem& LoadedChunks() {
  ChunkSystem* chunks = QubWorld::Instance() ? QubWorld::Entity : nullptr;
  if (chunks == nullptr) throw Engine::ConsoleError("no world is loaded");
  return *chunks;
}

Engine::Int3 CellArgument(const Engine::ConsoleArgs& args) {
  constexpr std::int64_t far = 1'000'000;  // as far as tp goes
  return {static_cast<int>(args.GetInt(0, "X", -far, far)), static_cast<int>(args.GetInt(1, "Y", -far, far)),
          static_cast<int>(args.GetInt(2, "Z", -far, far))};
}

Engine::ConsoleLine BlockLine(const char* command, Engine::Int3 cell, uint32_t id) {
  Engine::ConsoleLine line(command);
  line.Add("x", cell.x).Add("y", cell.y).Add("z", cell.z).Add("id", id);
  return line;
}

Engine::Task<void> GetBlock(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(3, 3);
  const Engine::Int3 cell = CellArgument(args);
  const uint32_t id = LoadedChunks().GetBlock(cell)->ID;
  console.Print(BlockLine("getblock", cell, id).Add("name", WorldCommands::BlockName(id)));
  co_return;
}

Engine::Task<void> SetBlock(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(4, 4);
  const Engine::Int3 cell = CellArgument(args);
  const auto id = static_cast<uint32_t>(args.GetInt(3, "ID", 0, 255));
  const bool changed = LoadedChunks().ModifyAndUpdateBlock(cell, id);
  console.Print(BlockLine("setblock", cell, id).Add("changed", changed));
  co_return;
}

Engine::Task<void> Chunks(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(0, 0);
  const ChunkSystem& chunks = LoadedChunks();
  const ChunkDataMap* data = chunks.WorldData();
  console.Print(Engine::ConsoleLine("chunks")
                    .Add("generated", data ? data->Count() : 0)
                    .Add("loaded", chunks.GetActiveChunkPositions().size())
                    .Add("pooled", chunks.PooledCount())
                    .Add("building", chunks.BuildingCount()));
  co_return;
}

Engine::Task<void> Pick(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(0, 0);
  const ChunkSystem& chunks = LoadedChunks();
  const Engine::Camera* camera = Engine::Camera::main();
  if (camera == nullptr) throw Engine::ConsoleError("the scene has no main camera");
  // The centre of a perspective view looks straight along the camera's forward.
  const Engine::Transform* eye = camera->transform();
  const auto hit = VoxelRay::Cast(eye->position(), eye->forward(), WorldCommands::kPickDistance,
                                  [&chunks](Engine::Int3 cell) {
                                    const Block* block = chunks.GetBlock(cell);
                                    return dynamic_cast<const Block_Air*>(block) == nullptr &&
                                           dynamic_cast<const Block_Water*>(block) == nullptr;
                                  });
  if (!hit) {
    console.Print(Engine::ConsoleLine("pick").Add("hit", false));
    co_return;
  }
  const uint32_t id = chunks.GetBlock(hit->cell)->ID;
  Engine::ConsoleLine line("pick");
  line.Add("hit", true).Add("x", hit->cell.x).Add("y", hit->cell.y).Add("z", hit->cell.z).Add("id", id);
  console.Print(line.Add("name", WorldCommands::BlockName(id)).Add("face", PlayerCommands::CellText(hit->normal)));
}

}  // namespace

std::string WorldCommands::BlockName(uint32_t id) {
  const Block* block = Block::Create(id);
  if (block->block && !block->block->BlockType.empty()) return block->block->BlockType;
  if (block->item && !block->item->BlockType.empty()) return block->item->BlockType;
  return "unknown";
}

void WorldCommands::Register(Engine::Console& console) {
  const Engine::Console* c = &console;
  console.Register("getblock", "getblock X Y Z", "prints the block at a cell",
                   [c](Engine::ConsoleArgs args) { return GetBlock(*c, std::move(args)); });
  console.Register("setblock", "setblock X Y Z ID", "changes the block at a cell of a loaded chunk",
                   [c](Engine::ConsoleArgs args) { return SetBlock(*c, std::move(args)); });
  console.Register("chunks", "chunks", "prints how many chunks are generated, loaded, pooled and building",
                   [c](Engine::ConsoleArgs args) { return Chunks(*c, std::move(args)); });
  console.Register("pick", "pick", "prints the block under the screen centre within 5 units",
                   [c](Engine::ConsoleArgs args) { return Pick(*c, std::move(args)); });
}

}  // namespace Qub
