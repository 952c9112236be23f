#include "game/blocks/BlockEntity.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/blocks/Block.h"
#include "game/blocks/BlockMeshData.h"
#include "game/world/ChunkMaterials.h"
#include "kit/AssetBundle/AssetSystem.h"

namespace Qub {
namespace {

// How much deeper than its pixels are wide an icon's model is drawn: a tenth of a 32-pixel
// icon's width.
constexpr float kIconDepth = 1.6f;

// The block atlas, loaded once per asset system; null without one.
std::shared_ptr<Engine::Texture2D> Atlas() {
  Lumo::AssetSystem* assets = Lumo::AssetSystem::Instance();
  return assets ? assets->LoadObject<Engine::Texture2D>(ChunkMaterials::AtlasAddress) : nullptr;
}

}  // namespace

void BlockEntity::Init(std::uint32_t id, float scale) {
  auto* filter = GetComponent<Engine::MeshFilter>();
  if (filter == nullptr) filter = gameObject()->AddComponent<Engine::MeshFilter>();
  auto* renderer = GetComponent<Engine::MeshRenderer>();
  if (renderer == nullptr) renderer = gameObject()->AddComponent<Engine::MeshRenderer>();
  renderer->SetEnabled(id != Block::Air);
  if (id == Block::Air) return;

  BlockMeshData data;
  Block::Create(id)->GenerateMesh(data, {true, true, true, true, true, true}, {0, 0, 0}, {0, 0, 0}, true);
  auto material = std::make_shared<Engine::Material>();
  if (data.IsVoxel) {
    const BlockMeshData::VoxelModel model = data.GenerateMeshFromIcon();
    filter->SetMesh(model.mesh);
    material->SetMainTexture(model.texture);
    // As wide as a block shown at scale, whatever the icon's size in pixels, and thin as a card.
    const float fit = model.width > 0 ? scale / model.width : scale;
    transform()->SetLocalScale({fit, fit, kIconDepth * fit});
  } else {
    filter->SetMesh(std::shared_ptr<Engine::Mesh>(data.GenerateMesh()));
    material->SetMainTexture(Atlas());
    transform()->SetLocalScale({scale, scale, scale});
  }
  renderer->SetSharedMaterial(std::move(material));
}

}  // namespace Qub
