/*
 * Assembles the object trees of the boot, menu and game scenes and registers one builder for each
 * with the scene manager. A world named on the command line passes through static state: Register
 * parks it in pending, and the menu's loader takes it once, turns it into WorldSaveInfo fields and
 * asks for the game scene. The boot scene passes its sleeping ads object to LoadingProgress, which
 * decides when it wakes.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/files/WorldFolder.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdsManager.h"
#include "game/ads/DebugManager.h"
#include "game/ads/ForceInterstitialHelper.h"
#include "game/ads/UIAds.h"
#include "game/ads/VantuGAManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/Initialization.h"
#include "game/core/SaveDataManager.h"
#include "game/core/WorldSaveInfo.h"
#include "game/blocks/EffectSystem.h"
#include "game/creatures/CreatureSystem.h"
#include "game/creatures/CreatureTemplates.h"
#include "game/player/PlayerTemplate.h"
#include "game/ui/BagSystem.h"
#include "game/ui/BagMenu.h"
#include "game/ui/DrawMenu.h"
#include "game/ui/GameMenus.h"
#include "game/ui/PlayMenu.h"
#include "game/ui/UI.h"
#include "engine/render/Renderer.h"
#include "game/world/ChunkMaterials.h"
#include "game/world/ChunkPreloadData.h"
#include "game/world/ChunkSystem.h"
#include "game/world/EnvironmentSystem.h"
#include "game/world/structure/Structure_Candies.h"
#include "game/world/structure/Structure_Gift.h"
#include "game/world/structure/Structure_Oak_Tree.h"
#include "game/world/structure/Structure_Well.h"
#include "game/world/QubWorld.h"
#include "game/scenes/LoadingProgress.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/SceneLoader.h"
#include "game/blocks/ModelLibrary.h"
#include "kit/AssetBundle/AssetSystem.h"
#include "kit/Common/Utilities.h"

#include <fmt/format.h>

#include <algorithm>

namespace Qub {

std::optional<GameScenes::DirectWorld> GameScenes::pending;
std::optional<int> GameScenes::renderDistance;

namespace {

// The ads' own screens (the forced countdown, the banner button) lie over the game's.
constexpr int kAdsCanvasOrder = 500;

// The asset system outlives scene loads; whichever scene the game starts in brings it up.
void EnsureAssetSystem(Engine::Scene& scene) {
  ModelLibrary::Install();
  if (!Lumo::AssetSystem::Instance())
    scene.CreateGameObject("AssetSystem")->AddComponent<Lumo::AssetSystem>();
}

// The ads, the publisher bridge and their overlays live for the process; they wake once
// consent is settled. The debug manager shows test ads whatever the answer.
void BuildBoot(Engine::Scene& scene) {
  EnsureAssetSystem(scene);
  // Stays empty when the ads object already exists from an earlier boot, and LoadingProgress then
  // has nothing to activate.
  std::vector<Engine::Handle<Engine::GameObject>> gameStart;
  if (!AdsManager::Instance()) {
    Engine::GameObject* ads = scene.CreateGameObject("Ads");
    // Switched off before the components go on, so that none of them wakes while the object is
    // being put together.
    ads->SetActive(false);
    Engine::Canvas* adsCanvas = ads->AddComponent<Engine::Canvas>();
    adsCanvas->SetSortingOrder(kAdsCanvasOrder);
    adsCanvas->expand = true;
    ads->AddComponent<AdsManager>();
    ads->AddComponent<VantuGAManager>();
    ForceInterstitialHelper::Create(ads);
    UIAds::Create(ads->transform());
    gameStart.emplace_back(ads);
  }
  if (!DebugManager::Instance()) scene.CreateGameObject("DebugManager")->AddComponent<DebugManager>();
  Engine::GameObject* boot = scene.CreateGameObject("Boot");
  // The screens are laid out for 1920 x 1080 and fit whole on a screen of any shape.
  boot->AddComponent<Engine::Canvas>()->expand = true;
  LoadingProgress::Create(boot->transform(), std::move(gameStart), GameScenes::kMenu);
}

void BuildMenu(Engine::Scene& scene) {
  EnsureAssetSystem(scene);
  MenuScene::Build(scene);
  // The callback returns the index of the scene to load, or -1 to stay in the menu. It takes the
  // request before checking the name, so a rejected name is reported once and not tried again on
  // the next visit.
  scene.CreateGameObject("Menu")->AddComponent<SceneLoader>([] {
    auto direct = GameScenes::TakeDirectWorld();
    if (!direct) return -1;
    if (!Engine::WorldFolder::IsWorldName(direct->name)) {
      Lumo::Utilities::Error(fmt::format("\"{}\" cannot name a world file", direct->name));
      return -1;
    }
    WorldSaveInfo::file = WorldSaveInfo::DirectoryName() / direct->name;
    // A given seed is unsigned and becomes signed with its bits kept, so 4294967295 turns into -1.
    // Without one the seed comes from RandomSeed, and seedAskedFor below records which of the two
    // happened.
    WorldSaveInfo::newWorldInfo =
        WorldInfo(direct->seed ? static_cast<std::int32_t>(*direct->seed)
                               : SaveDataManager::RandomSeed(direct->name).seed,
                  direct->name);
    WorldSaveInfo::seedAskedFor = direct->seed.has_value();
    return GameScenes::kGame;
  });
}

// The world object and its systems: the chunk system drawing with the chunk materials (none
// without a renderer), the generator with the structures it tries in order, the environment
// and the creatures.
void BuildWorld(Engine::Scene& scene, int renderDistance) {
  Engine::GameObject* world = scene.CreateGameObject("QubWorld");
  world->AddComponent<QubWorld>()->RenderDistance = renderDistance;
  auto* chunks = Engine::GameObject::Create("ChunkSystem", world->transform())->AddComponent<ChunkSystem>();
  if (!Engine::Renderer::IsNull()) {
    const ChunkMaterials materials = ChunkMaterials::Load();
    chunks->chunkOpaqueMaterial = materials.opaque;
    chunks->chunkWaterMaterial = materials.water;
    chunks->chunkFoliageMaterial = materials.foliage;
  }
  auto* generator = Engine::GameObject::Create("ChunkPreloadData", world->transform())->AddComponent<ChunkPreloadData>();
  generator->SetStructures({std::make_shared<Structure_Candies>(), std::make_shared<Structure_Gift>(),
                           std::make_shared<Structure_Oak_Tree>(), std::make_shared<Structure_Well>()});
  // The generator is created after the chunk system, so the link between them is made here.
  chunks->chunkPreloadData = generator;
  Engine::GameObject::Create("EnvironmentSystem", world->transform())->AddComponent<EnvironmentSystem>();
  Engine::GameObject::Create("CreatureSystem", world->transform())->AddComponent<CreatureSystem>()->configs =
      CreatureTemplates::Configs();
}

// Creates the managers first, then the screens, the world, and last the initialization object and
// the player. Among the screens the order follows what is passed along: DrawMenu needs the play
// menu's transform, and bagMenu is set before GameMenus receives the UI component.
void BuildGame(Engine::Scene& scene, int renderDistance) {
  scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
  scene.CreateGameObject("SaveDataManager")->AddComponent<SaveDataManager>();
  scene.CreateGameObject("BagSystem")->AddComponent<BagSystem>();
  scene.CreateGameObject("EffectSystem")->AddComponent<EffectSystem>();
  Engine::GameObject* ui = scene.CreateGameObject("UI");
  ui->AddComponent<Engine::Canvas>()->expand = true;
  UI* screens = ui->AddComponent<UI>();
  PlayMenu* play = PlayMenu::Create(ui->transform());
  DrawMenu::Create(ui->transform(), play->transform());
  screens->bagMenu = BagMenu::Create(ui->transform());
  GameMenus::Create(*screens);
  BuildWorld(scene, renderDistance);
  scene.CreateGameObject("Initialization")->AddComponent<Initialization>();
  PlayerTemplate::Create(scene);
}

}  // namespace

void GameScenes::Register(std::optional<DirectWorld> directWorld, std::optional<int> distance) {
  // A request without a name is dropped along with its seed, and another call to Register replaces
  // whatever was still waiting.
  pending = directWorld && !directWorld->name.empty() ? std::move(directWorld) : std::nullopt;
  // A negative distance is raised to 0, so -3 gives 0, while an absent one stays empty; 0 is thus
  // a real choice and does not fall back to the settings.
  renderDistance = distance ? std::optional<int>(std::max(*distance, 0)) : std::nullopt;
  Engine::SceneManager::RegisterScene(kBoot, "Boot", BuildBoot);
  Engine::SceneManager::RegisterScene(kMenu, "Menu", BuildMenu);
  // The distance is worked out at each build of the scene and not at registration, so the settings
  // in force at that moment count.
  Engine::SceneManager::RegisterScene(kGame, "Game", [](Engine::Scene& scene) {
    BuildGame(scene, renderDistance.value_or(GameSettings::Current().renderDistance));
  });
}

// The exchange leaves pending empty. Moving out of it alone would leave the optional holding a
// moved-from value, and IsWorldChosen would go on reporting a waiting world.
std::optional<GameScenes::DirectWorld> GameScenes::TakeDirectWorld() {
  return std::exchange(pending, std::nullopt);
}

// The consent step of the boot scene asks this before the menu has taken the request, when no file
// is set yet, so pending has to count too.
bool GameScenes::IsWorldChosen() { return pending.has_value() || WorldSaveInfo::file.has_value(); }

}  // namespace Qub
