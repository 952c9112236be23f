#pragma once
// A game scene with the shipped item table, a world save and a bag, for the suites of the bag's
// slot rules, crafting and the smelter; slot areas over plain arrays stand in for the panels.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/tasks/WorkerPool.h"
#include "game/blocks/LoadedBlockTables.h"
#include "game/core/SaveDataManager.h"
#include "game/ui/BagSystem.h"
#include "game/ui/IBlockArea.h"
#include "game/GameTestSupport.h"
#include "game/ShippedTables.h"

namespace Qub::Testing {

// Item ids of the shipped table the suites use (named apart: test files share unity units).
namespace Ids {
constexpr std::uint32_t kGrass = 1, kDirt = 2, kCobble = 4, kLog = 9, kPlanks = 10, kSand = 15, kSandStone = 16,
                        kTorch = 35, kDoor = 133, kPickaxe = 256, kStonePickaxe = 260, kHelmet = 276,
                        kBoots = 279, kCoal = 300, kStick = 308, kCraftTable = 129;
}  // namespace Ids

// A plain array as a slot area, with an optional rule for what may enter.
class ArrayArea : public IBlockArea {
public:
  ArrayArea(BagItemData::Slots& shown, std::string areaName) : slots(&shown), name(std::move(areaName)) {}
  bool Active() const override { return true; }
  BagItemData::Slots& Reference() override { return *slots; }
  bool Accepts(int index, const BagItemData* entering) const override {
    return !accepts || accepts(index, entering);
  }
  std::string ToString() const override { return name; }

  BagItemData::Slots* slots;
  std::string name;
  std::function<bool(int, const BagItemData*)> accepts;
};

class BagModelTest : public GameTest {
protected:
  static void SetUpTestSuite() { LoadShippedTables(); }
  static void TearDownTestSuite() {
    Engine::WorkerPool::WaitIdle();
    Engine::Scheduler::Reset();
    Block::ClearRegistry();
  }
  void SetUp() override {
    GameTest::SetUp();
    registry = FillBlockRegistryFromTables();
    Engine::SceneManager::RegisterScene(0, "Bag", [](Engine::Scene& scene) {
      scene.CreateGameObject("SaveDataManager")->AddComponent<SaveDataManager>();
      scene.CreateGameObject("BagSystem")->AddComponent<BagSystem>();
    });
    Engine::SceneManager::LoadScene(0);
    RunFrames(1);
    SaveDataManager::Instance()->Initialize();
    bag = BagSystem::Instance();
    bag->Initialize();
  }
  void TearDown() override {
    GameTest::TearDown();
    registry.reset();
  }

  // Fills every hotbar and bag slot with stacks of id.
  void FillBag(std::uint32_t id, int count) {
    for (auto* slots : {&bag->inUse, &bag->inBag})
      for (auto& slot : *slots) slot = BagSystem::NewStack(id, count);
  }
  int Held(std::uint32_t id) const {
    const auto held = bag->CountItems();
    const auto found = held.find(id);
    return found == held.end() ? 0 : found->second;
  }

  std::unique_ptr<LoadedBlockTables> registry;
  BagSystem* bag = nullptr;
};

}  // namespace Qub::Testing
