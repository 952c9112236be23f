#include "game/core/ReCalculatePlayerPosition.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "game/blocks/Block_Air.h"
#include "game/player/InputComponent.h"
#include "game/tables/Tags.h"
#include "game/world/ChunkDataMap.h"
#include "game/world/ChunkGrid.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"
#include "game/world/WorldCell.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto ReCalculatePlayerPositionLog =
    Lumo::GameLog("ReCalculatePlayerPosition", Engine::LogTag::Form::Plain);

}  // namespace

namespace Qub {
namespace {

bool IsAir(const Block* block) { return dynamic_cast<const Block_Air*>(block) != nullptr; }

// The world's chunk system; empty while the scene has none.
ReCalculatePlayerPosition::BlockSource WorldBlocks() {
  if (QubWorld::Entity == nullptr) return {};
  return [](Engine::Int3 cell) -> ReCalculatePlayerPosition::Probe {
    const ChunkSystem* chunks = QubWorld::Entity;
    if (chunks == nullptr) return {nullptr, true};
    // Cells above and below the world are air whatever is generated: their column decides.
    const Engine::Int3 column = chunks->GetNearestChunkPos({cell.x, 0, cell.z});
    const ChunkDataMap* data = chunks->WorldData();
    return {chunks->GetBlock(cell), data != nullptr && data->Contains(column)};
  };
}

}  // namespace

Engine::Task<void> ReCalculatePlayerPosition::Process() {
  Engine::GameObject* player = Engine::GameObject::FindWithTag(Tags::Player);
  if (player == nullptr) {
    ReCalculatePlayerPositionLog.Warn("the scene has no object tagged Player");
    co_return;
  }
  BlockSource source = blocks ? blocks : WorldBlocks();
  if (!source) {
    ReCalculatePlayerPositionLog.Warn("the world has no chunk system to probe");
    co_return;
  }
  const auto watch = player->Watch();
  Engine::Int3 start = WorldCell::Round(player->transform()->position());
  // Above the world every cell is air: the search would sink one cell a frame to the top.
  start.y = std::min(start.y, ChunkGrid::SizeY);
  const Engine::Int3 free = co_await GetAirBlockPosition(start, {0, 0, 0}, std::move(source));
  if (!watch.IsAlive()) co_return;
  if (InputComponent* controller = player->GetComponent<InputComponent>()) controller->PlaceOnCell(free);
  else player->transform()->SetPosition(Engine::Vec3(free));
}

// The recursion of the search is written as a loop: each turn is one call of it.
Engine::Task<Engine::Int3> ReCalculatePlayerPosition::GetAirBlockPosition(Engine::Int3 position,
                                                                          Engine::Int3 forward,
                                                                          BlockSource blocks) {
  while (true) {
    position += forward;
    const Probe probe = blocks(position);
    if (!probe.generated) co_await Engine::NextFrame();
    if (!IsAir(probe.block)) {
      forward = {0, 1, 0};
    } else if (position.y > 0 && IsAir(blocks(position + Engine::Int3(0, -1, 0)).block)) {
      forward = {0, -1, 0};
    } else {
      co_return position;
    }
  }
}

}  // namespace Qub
