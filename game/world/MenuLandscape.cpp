#include "game/world/MenuLandscape.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "game/core/MenuCamera.h"
#include "game/player/CuboidMesh.h"
#include "game/world/WorldMap.h"
#include "game/world/biome/BiomeAttributes.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Scheduler.h"
#include "game/tables/TableTypes.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"
#include "kit/Excel/TableCollection.h"

namespace {

constexpr auto MenuLandscapeLog = Lumo::GameLog("MenuLandscape");

}  // namespace

namespace Qub {
namespace {

std::shared_ptr<const Biome::BiomeList> Biomes() {
  if (auto list = Biome::GetBiomeList(); !list->empty()) return list;
  Biome::SetBiomeList(std::make_shared<const Biome::BiomeList>(BiomeAttributes::LoadDefaultList()));
  return Biome::GetBiomeList();
}

constexpr Engine::Vec3 kRock{0.42f, 0.40f, 0.38f};
constexpr Engine::Color kSky{0.3632075f, 0.6424405f, 1, 1};
// The fog's start and end, in survey radii across the ground from the turning camera.
constexpr float kFogStart = 0.6f, kFogEnd = 1.4f;

void BuildTerrain(Engine::GameObject* terrain, int& height) {
  const int size = 2 * MenuLandscape::kRadius;
  const auto list = Biomes();
  const auto columns = WorldMap::Survey({0, 0}, MenuLandscape::kRadius, list);
  const auto colours = WorldMap::Shade(columns, size);
  std::vector<CuboidMesh::Box> boxes;
  boxes.reserve(2 * columns.size());
  const auto topAt = [&](int x, int z) {
    x = std::clamp(x, 0, size - 1);
    z = std::clamp(z, 0, size - 1);
    return columns[static_cast<std::size_t>(z * size + x)].top;
  };
  int highest = 0;
  for (int z = 0; z < size; ++z)
    for (int x = 0; x < size; ++x) {
      const int top = topAt(x, z);
      highest = std::max(highest, top);
      // Down to the lowest neighbour, so no gap shows between the columns.
      const int low = std::min({topAt(x - 1, z), topAt(x + 1, z), topAt(x, z - 1), topAt(x, z + 1), top}) - 1;
      const Engine::Color32 c = colours[static_cast<std::size_t>(z * size + x)];
      const Engine::Vec3 surface(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f);
      const float cx = static_cast<float>(x - MenuLandscape::kRadius), cz = static_cast<float>(z - MenuLandscape::kRadius);
      // The surface's colour on a cap one block deep; the cliff below it is earth and rock, so
      // a steep side does not show the grass in stripes.
      boxes.push_back({{cx, static_cast<float>(top) - 0.5f, cz}, {1, 1, 1}, {surface.r, surface.g, surface.b, 1}});
      if (top - 1 > low) {
        const Engine::Vec3 body = glm::mix(surface, kRock, 0.7f);
        boxes.push_back({{cx, 0.5f * static_cast<float>(top - 1 + low), cz}, {1, static_cast<float>(top - 1 - low), 1},
                         {body.r, body.g, body.b, 1}});
      }
    }
  height = highest;
  terrain->AddComponent<Engine::MeshFilter>()->SetMesh(CuboidMesh::Build(boxes));
  terrain->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<Engine::Material>());
}

}  // namespace

void MenuLandscape::Build(Engine::Scene& scene) {
  Engine::GameObject* pivot = scene.CreateGameObject("MenuCamera");
  pivot->AddComponent<MenuCamera>();
  Engine::GameObject* view = Engine::GameObject::Create("Main Camera", pivot->transform());
  view->SetTag(Engine::Camera::kMainCameraTag);
  auto* camera = view->AddComponent<Engine::Camera>();
  camera->farClipPlane = 400;
  // The day sky's horizon colour; the game's sky and fog belong to the game scene. The far
  // side of the survey fades into it, so the landscape has no edge against the sky.
  camera->clearFlags = Engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = kSky;
  Engine::RenderSettings::SetFogEnabled(true);
  Engine::RenderSettings::SetFogColor(kSky);
  Engine::RenderSettings::SetFogRange(kFogStart * kRadius, kFogEnd * kRadius);
  view->transform()->SetLocalRotation(glm::angleAxis(glm::radians(38.0f), Engine::Vec3(1, 0, 0)));
  auto* landscape = scene.CreateGameObject("MenuLandscape")->AddComponent<MenuLandscape>();
  landscape->eye = view;
  view->transform()->SetLocalPosition({0, 82, -static_cast<float>(kRadius) * 0.9f});
}

void MenuLandscape::Start() {
  if (!Engine::Renderer::IsNull()) Engine::Scheduler::Start(Raise(), "MenuLandscape", Watch());
}

Engine::Task<void> MenuLandscape::Raise() {
  if (!Lumo::TableCollection::InitCompleted()) {
    // Not bound to this scene: a load cut short by Play would only have to start again.
    TableTypes::Register();
    Engine::Scheduler::Start(Lumo::TableCollection::Initialize(), "TableCollection.Initialize");
    auto loaded = Engine::WaitUntil(
        [] { return Lumo::TableCollection::InitCompleted() || !Lumo::TableCollection::LoadError().empty(); });
    co_await loaded;
  }
  int height = 64;
  try {
    BuildTerrain(gameObject(), height);
  } catch (const std::exception& error) {
    MenuLandscapeLog.Error(std::string("no landscape behind the menu: ") + error.what());
  }
  if (Engine::GameObject* view = eye.Get())
    view->transform()->SetLocalPosition({0, static_cast<float>(height) + 30, -static_cast<float>(kRadius) * 0.85f});
}

}  // namespace Qub
