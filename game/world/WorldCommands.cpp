/*
 * Runs the console commands that read, change, list and pick blocks and that count chunks. Those
 * that touch chunks find the world through LoadedChunks when they run, so a registered command
 * holds no world. Names and ids are matched through BlockName, whose placeholder for a nameless id
 * is treated as no block by the listing and by the lookup. Pick alone waits over frames, which is
 * why it fetches the chunks and the camera a second time.
 */
#include "game/world/WorldCommands.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/console/ConsoleError.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tasks/Awaitables.h"
#include "game/blocks/Block.h"
#include "game/core/Initialization.h"
#include "game/player/HandOperation.h"
#include "game/player/PlayerCommands.h"
#include "game/tables/Layer.h"
#include "game/world/ChunkDataMap.h"
#include "game/world/ChunkEntity.h"
#include "game/world/ChunkGrid.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"

namespace Qub {
namespace {

// Block ids are 0..255; higher ids are items.
constexpr uint32_t kNamedIds = 256;
// Callers compare BlockName's result with this text, so a table row with this very name would
// count as nameless.
constexpr const char* kNoName = "unknown";

// Turns a missing world into a console error, so callers get a reference they need not test.
// Entity is checked too, because it stays null until the world is initialised.
ChunkSystem& LoadedChunks() {
  ChunkSystem* chunks = QubWorld::Instance() ? QubWorld::Entity : nullptr;
  if (chunks == nullptr) throw Engine::ConsoleError("no world is loaded");
  return *chunks;
}

// Reads the cell from the first three arguments, so a command that takes a cell must put it first.
// The limit also keeps the values well inside int, so the casts lose nothing.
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

// The generated field appears only when it is false; a reply without it describes a generated
// cell.
Engine::Task<void> GetBlock(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(3, 3);
  const Engine::Int3 cell = CellArgument(args);
  const ChunkSystem& chunks = LoadedChunks();
  const uint32_t id = chunks.GetBlock(cell)->ID;
  Engine::ConsoleLine line = BlockLine("getblock", cell, id);
  line.Add("name", WorldCommands::BlockName(id));
  // Air where nothing is generated yet is no answer about the world.
  if (!chunks.IsGenerated(cell)) line.Add("generated", false);
  console.Print(line);
  co_return;
}

// A block id, or a block's name.
uint32_t BlockArgument(const Engine::ConsoleArgs& args, std::size_t index) {
  const std::string& word = args.Get(index, "ID|NAME");
  // The first character decides how the word is read. A leading sign counts as a number, so -1 is
  // reported as out of range and not as an unknown name. The cast is needed because isdigit is
  // undefined for negative char values.
  const bool number = !word.empty() && (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-' || word[0] == '+');
  if (number) {
    const auto id = static_cast<uint32_t>(args.GetInt(index, "ID", 0, 255));
    // An id without a table row would be saved as an invisible block.
    if (WorldCommands::BlockName(id) == kNoName) args.Fail("no block has the id " + std::to_string(id) + " (`blocks` lists them)");
    return id;
  }
  const std::optional<uint32_t> id = WorldCommands::BlockId(word);
  // The dereference below relies on Fail not returning.
  if (!id) args.Fail("unknown block \"" + word + "\" (`blocks` lists them)");
  return *id;
}

Engine::Task<void> SetBlock(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(4, 4);
  const Engine::Int3 cell = CellArgument(args);
  const uint32_t id = BlockArgument(args, 3);
  // Checked before the chunks are touched, so a refused height changes nothing.
  if (cell.y < 0 || cell.y >= ChunkGrid::SizeY)
    args.Fail("Y must lie within the world's height, 0 to " + std::to_string(ChunkGrid::SizeY - 1));
  // An edit that changes nothing is not an error; the changed field of the reply tells the two
  // cases apart.
  const bool changed = LoadedChunks().ModifyAndUpdateBlock(cell, id);
  console.Print(BlockLine("setblock", cell, id).Add("changed", changed));
  co_return;
}

// The ids that have a name, from the tables the world loaded.
Engine::Task<void> Blocks(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(0, 0);
  // The listing needs only the tables, so it asks for a filled registry and not for a chunk
  // system.
  if (!Block::IsRegistryFilled()) throw Engine::ConsoleError("no world is loaded");
  int count = 0;
  for (uint32_t id = 0; id < kNamedIds; ++id) {
    const std::string name = WorldCommands::BlockName(id);
    // Nameless ids are skipped, so the printed ids can have gaps and the count can be below 256.
    if (name == kNoName) continue;
    console.Print(Engine::ConsoleLine("blocks").Add("id", id).Add("name", name));
    ++count;
  }
  console.Print(Engine::ConsoleLine("blocks").Add("count", count));
  co_return;
}

Engine::Task<void> Chunks(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(0, 0);
  const ChunkSystem& chunks = LoadedChunks();
  const ChunkDataMap* data = chunks.WorldData();
  const auto loaded = chunks.GetActiveChunkPositions();
  // A loaded position with no grid in the data counts as not compact, and without data the result
  // is 0.
  const auto loadedCompact = std::count_if(loaded.begin(), loaded.end(), [data](Engine::Int3 position) {
    const ChunkGrid* grid = data ? data->Find(position) : nullptr;
    return grid != nullptr && grid->IsCompact();
  });
  console.Print(Engine::ConsoleLine("chunks")
                    .Add("generated", data ? data->Count() : 0)
                    .Add("compact", data ? data->CompactCount() : 0)
                    .Add("loaded", loaded.size())
                    .Add("loadedCompact", loadedCompact)
                    .Add("pooled", chunks.PooledCount())
                    .Add("building", chunks.BuildingCount()));
  co_return;
}

// The cell a hit names: a voxel's cell, or the cell the hand works on there (just inside a
// model's or a plant's box).
Engine::Int3 HitCell(const Engine::RaycastHit& hit) {
  // The cell is local to the collider, so it is moved into world space first. Cells are centred on
  // whole numbers, so adding 0.5 and flooring picks the nearest one: 18.9999 becomes 19, where
  // flooring alone would give 18.
  if (hit.cell) return Engine::Int3(glm::floor(hit.collider->transform()->TransformPoint(Engine::Vec3(*hit.cell)) + Engine::Vec3(0.5f)));
  return HandOperation::HitCell(hit);
}

// The loaded chunks a pick from eye can reach.
std::vector<Engine::Handle<ChunkEntity>> ChunksInReach(const ChunkSystem& chunks, Engine::Vec3 eye) {
  // Probes the four corners of a square around the eye. That covers the chunks in reach as long as
  // the pick distance stays below a chunk's width. With a reach of 5 and an eye at x = 14, the
  // corners lie at 9 and 19, in the chunks that start at 0 and 16. Handles are kept because a
  // chunk may be destroyed while the caller waits.
  std::vector<Engine::Handle<ChunkEntity>> found;
  const float reach = WorldCommands::kPickDistance;
  for (const float dx : {-reach, reach}) {
    for (const float dz : {-reach, reach}) {
      const Engine::Int3 corner(glm::floor(eye + Engine::Vec3(dx, 0, dz)));
      ChunkEntity* chunk = chunks.GetNearestChunk(corner);
      // An eye near the middle of a chunk finds that chunk at all four corners, so repeats are
      // dropped; a corner without a chunk adds nothing.
      if (chunk && std::find(found.begin(), found.end(), Engine::Handle<ChunkEntity>(chunk)) == found.end()) {
        found.emplace_back(chunk);
      }
    }
  }
  return found;
}

// Throws when there is no camera, so callers can use the reference at once.
const Engine::Camera& MainCamera() {
  const Engine::Camera* camera = Engine::Camera::main();
  if (camera == nullptr) throw Engine::ConsoleError("the scene has no main camera");
  return *camera;
}

Engine::Task<void> Pick(const Engine::Console& console, Engine::ConsoleArgs args) {
  args.ExpectCount(0, 0);
  // The colliders show the last applied build, so a change in reach lands before the ray goes.
  const ChunkSystem& loaded = LoadedChunks();
  const auto inReach = ChunksInReach(loaded, MainCamera().transform()->position());
  // The condition owns a copy of the list, which it needs across frames. A chunk destroyed
  // meanwhile counts as finished, since its handle is tested first, and an empty list ends the
  // wait at once.
  auto rebuilt = Engine::WaitUntil([inReach] {
    return std::none_of(inReach.begin(), inReach.end(), [](const Engine::Handle<ChunkEntity>& chunk) {
      return chunk && chunk->IsBuilding();
    });
  });
  co_await rebuilt;

  // The world or the camera may have gone during the wait, so both are looked up anew; the earlier
  // reference must not be used from here on.
  const ChunkSystem& chunks = LoadedChunks();
  const Engine::Camera& camera = MainCamera();
  const Engine::Int2 screen = camera.GetTargetSize();
  // The ray goes through half the target size on both axes: (960, 540) for a target of 1920 by
  // 1080.
  Engine::Ray ray = camera.ScreenPointToRay(Engine::Vec3(screen.x * 0.5f, screen.y * 0.5f, 0));
  // The reach counts from the eye, not from the near plane the screen ray starts on.
  ray.origin = camera.transform()->position();
  // Plants are trigger boxes and count; water and air have no collider; the eye sits inside the
  // player's own box, which the ray passes through.
  const unsigned notThePlayer = Engine::kAllLayers & ~(1u << Layer::Player);
  const auto hit = Engine::Physics::Raycast(ray, WorldCommands::kPickDistance, notThePlayer,
                                            Engine::QueryTriggers::Collide);
  // A miss is a valid answer and is printed as one, not raised as an error.
  if (!hit) {
    console.Print(Engine::ConsoleLine("pick").Add("hit", false));
    co_return;
  }
  const Engine::Int3 cell = HitCell(*hit);
  // Rounded before the conversion to integers, because truncation would turn a component of 0.9999
  // into 0.
  const Engine::Int3 face(glm::round(hit->normal));
  const uint32_t id = chunks.GetBlock(cell)->ID;
  Engine::ConsoleLine line("pick");
  line.Add("hit", true).Add("x", cell.x).Add("y", cell.y).Add("z", cell.z).Add("id", id);
  line.Add("name", WorldCommands::BlockName(id)).Add("face", PlayerCommands::CellText(face));
  console.Print(line.Add("class", Block::ClassOf(id)));
}

}  // namespace

// A name in the block row wins over one in the item row, and an empty name counts as missing, so
// the result is never empty.
std::string WorldCommands::BlockName(uint32_t id) {
  const Block* block = Block::Create(id);
  if (block->block && !block->block->BlockType.empty()) return block->block->BlockType;
  if (block->item && !block->item->BlockType.empty()) return block->item->BlockType;
  return kNoName;
}

std::optional<uint32_t> WorldCommands::BlockId(std::string_view name) {
  const auto same = [name](std::string_view other) {
    // Giving both end iterators makes equal compare the lengths as well, so a mere beginning of a
    // name does not match. As with isdigit, tolower needs the cast to unsigned char.
    return std::equal(name.begin(), name.end(), other.begin(), other.end(), [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
  };
  // Scans upward, so the lowest id wins if two blocks share a name. The placeholder is excluded,
  // so typing it finds no block.
  for (uint32_t id = 0; id < kNamedIds; ++id) {
    const std::string known = BlockName(id);
    if (known != kNoName && same(known)) return id;
  }
  return std::nullopt;
}

void WorldCommands::Register(Engine::Console& console) {
  // The callbacks keep this pointer and the running commands a reference, so the console must
  // outlive both. The arguments are moved into the task by value, because a command that waits,
  // such as Pick, goes on after the callback has returned.
  const Engine::Console* c = &console;
  console.Register("getblock", "getblock X Y Z", "prints the block at a cell",
                   [c](Engine::ConsoleArgs args) { return GetBlock(*c, std::move(args)); });
  console.Register("setblock", "setblock X Y Z ID|NAME", "changes the block at a cell of a loaded chunk",
                   [c](Engine::ConsoleArgs args) { return SetBlock(*c, std::move(args)); });
  console.Register("blocks", "blocks", "lists every block id with its name, then their count",
                   [c](Engine::ConsoleArgs args) { return Blocks(*c, std::move(args)); });
  console.Register("chunks", "chunks", "prints how many chunks are generated, compact, loaded, pooled and building",
                   [c](Engine::ConsoleArgs args) { return Chunks(*c, std::move(args)); });
  console.Register("pick", "pick", "prints the block under the screen centre within 5 units",
                   [c](Engine::ConsoleArgs args) { return Pick(*c, std::move(args)); });
}

}  // namespace Qub
