/*
 * Builds and drives the crack overlay on a block being dug. Create makes a hidden parent object
 * that holds this component, and a child cuboid with a material of its own; Awake fills the list
 * of stage textures. Rebuild then picks a texture from that list by progress and, when the cell
 * has changed, refits the child to the block's collider.
 */
#include "game/blocks/CrackEntity.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/anim/ModelInstance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/player/CuboidMesh.h"
#include "game/world/ChunkEntity.h"
#include "game/world/ChunkSystem.h"
#include "game/world/QubWorld.h"
#include "kit/AssetBundle/AssetSystem.h"

namespace Qub {

CrackEntity* CrackEntity::Create(Engine::Scene& scene) {
  Engine::GameObject* crack = scene.CreateGameObject("Crack");
  Engine::GameObject* overlay = Engine::GameObject::Create("Overlay", crack->transform());
  // The extra 0.01 keeps the overlay's faces off the block's own surfaces, which would otherwise
  // share a plane with them and flicker. FitTo's scale multiplies it, so a box 0.5 high gets an
  // overlay 0.505 high.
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
    // The first gap ends the list: with stages 0 to 3 and 5 present, four are kept.
    if (found.empty()) break;
    cracks.push_back(std::move(found.front()));
  }
}

int CrackEntity::StageOf(float progress, int count) {
  if (count <= 0) return 0;
  // With 10 stages last is 9, so progress 0.5 gives 4.5 and stage 4, while any progress of 1 or
  // more gives stage 9.
  const float last = static_cast<float>(count - 1);
  return static_cast<int>(std::nearbyint(std::clamp(progress * last, 0.0f, last)));
}

Engine::MeshRenderer* CrackEntity::Overlay() const {
  Engine::GameObject* overlay = render.Get();
  return overlay ? overlay->GetComponent<Engine::MeshRenderer>() : nullptr;
}

void CrackEntity::Rebuild(Engine::Int3 position, float progress) {
  // prePosition starts at (0, 0, 0), a real cell, so without fitted a first dig there would skip
  // the fit.
  if (position != prePosition || !fitted) {
    prePosition = position;
    fitted = true;
    FitTo(position);
  }
  stage = StageOf(progress, static_cast<int>(cracks.size()));
  if (cracks.empty()) return;
  if (Engine::MeshRenderer* renderer = Overlay()) renderer->GetSharedMaterial()->SetMainTexture(cracks[static_cast<size_t>(stage)]);
}

void CrackEntity::FitTo(Engine::Int3 position) {
  Engine::GameObject* overlay = render.Get();
  if (overlay == nullptr) return;
  // An object block's crack wraps its model's first collider; a cube's the cell.
  Engine::Vec3 center(0, 0, 0), size(1, 1, 1);
  const ChunkSystem* chunks = QubWorld::Entity;
  const ChunkEntity* chunk = chunks ? chunks->GetNearestChunk(position) : nullptr;
  const Engine::GameObject* object = chunk ? chunk->GetObject(position) : nullptr;
  const auto* instance = object ? object->GetComponent<Engine::ModelInstance>() : nullptr;
  const Engine::GameObject* holder = instance ? instance->ColliderObject() : nullptr;
  if (const auto* box = holder ? holder->GetComponent<Engine::BoxCollider>() : nullptr) {
    const Engine::Bounds bounds = box->GetWorldBounds();
    // Cells are centred on whole coordinates, so subtracting the cell leaves an offset from its
    // centre: a box centred at y 2.25 in a cell at y 2 gives 0.25.
    center = bounds.center - Engine::Vec3(position);
    size = bounds.GetSize();
  }
  overlay->transform()->SetLocalPosition(center);
  overlay->transform()->SetLocalScale(size);
}

}  // namespace Qub
