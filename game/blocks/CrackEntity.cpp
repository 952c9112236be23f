#include "game/blocks/CrackEntity.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/player/CuboidMesh.h"
#include "kit/AssetBundle/AssetSystem.h"

namespace Qub {

CrackEntity* CrackEntity::Create(Engine::Scene& scene) {
  Engine::GameObject* crack = scene.CreateGameObject("Crack");
  Engine::GameObject* overlay = Engine::GameObject::Create("Overlay", crack->transform());
  overlay->AddComponent<Engine::MeshFilter>()->SetMesh(CuboidMesh::Build({{{0, 0, 0}, {1.01f, 1.01f, 1.01f}, {1, 1, 1, 1}}}));
  auto material = std::make_shared<Engine::Material>();
  material->SetRenderMode(Engine::RenderMode::Transparent);
  // The cuboid faces are wound to be seen from inside; the crack is seen from outside.
  material->SetCullMode(Engine::CullMode::Off);
  overlay->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
  auto* entity = crack->AddComponent<CrackEntity>();
  entity->render = overlay;
  crack->SetActive(false);
  return entity;
}

void CrackEntity::Awake() {
  Lumo::AssetSystem* assets = Lumo::AssetSystem::Instance();
  if (assets == nullptr) return;
  for (int i = 0;; ++i) {
    // LoadAll, because the address past the last stage is expected to be missing.
    auto found = assets->LoadAll<Engine::Texture2D>(fmt::format(TextureAddress, i));
    if (found.empty()) break;
    cracks.push_back(std::move(found.front()));
  }
}

int CrackEntity::StageOf(float progress, int count) {
  if (count <= 0) return 0;
  const float last = static_cast<float>(count - 1);
  return static_cast<int>(std::nearbyint(std::clamp(progress * last, 0.0f, last)));
}

Engine::MeshRenderer* CrackEntity::Overlay() const {
  Engine::GameObject* overlay = render.Get();
  return overlay ? overlay->GetComponent<Engine::MeshRenderer>() : nullptr;
}

void CrackEntity::Rebuild(Engine::Int3 position, float progress) {
  // Every block is dug as a whole cell, so the overlay keeps the cell's shape.
  prePosition = position;
  stage = StageOf(progress, static_cast<int>(cracks.size()));
  if (cracks.empty()) return;
  if (Engine::MeshRenderer* renderer = Overlay()) renderer->GetSharedMaterial()->SetMainTexture(cracks[static_cast<size_t>(stage)]);
}

}  // namespace Qub
