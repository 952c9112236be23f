#pragma once
// A real game scene with test grounds built high above the generated terrain: cells are named
// relative to an origin at the floor's height under the started player.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/GameTestSupport.h"
#include "game/core/Initialization.h"
#include "game/player/InputComponent.h"
#include "game/scenes/GameScenes.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"
#include "game/world/WorldCell.h"

namespace Qub::Testing {

class GroundSceneTest : public GameTest {
protected:
  // The floor's height: a body standing on it is in cell kFloor + 1.
  static constexpr int kFloor = 110;

  // Loads the game scene, waits for its start and takes the origin under the player.
  void StartGameScene() {
    GameScenes::Register(std::nullopt);
    Engine::SceneManager::LoadScene(GameScenes::kGame);
    ASSERT_TRUE(RunUntil(Initialization::InitCompleted, 60 * 60));
    player = Engine::GameObject::FindWithTag("Player")->GetComponent<InputComponent>();
    ASSERT_NE(player, nullptr);
    origin = WorldCell::Round(player->transform()->position());
    origin.y = kFloor;
  }

  // Sets blocks and waits until every chunk they touch has applied its new build.
  void Build(const std::vector<Engine::Int3>& cells, uint32_t id) {
    ChunkSystem& chunks = *QubWorld::Entity;
    chunks.ModifyAndUpdateBlock(cells, std::vector<uint32_t>(cells.size(), id));
    RunFrames(2);
    ASSERT_TRUE(RunUntil([&] { return chunks.BuildingCount() == 0; }, 60 * 20));
    RunFrames(2);
  }
  // A box of cells from a to b inclusive, relative to origin.
  std::vector<Engine::Int3> Box(Engine::Int3 a, Engine::Int3 b) const {
    std::vector<Engine::Int3> cells;
    for (int x = a.x; x <= b.x; ++x)
      for (int y = a.y; y <= b.y; ++y)
        for (int z = a.z; z <= b.z; ++z) cells.push_back(origin + Engine::Int3(x, y, z));
    return cells;
  }

  InputComponent* player = nullptr;
  Engine::Int3 origin{0, 0, 0};
};

}  // namespace Qub::Testing
