#include "game/blocks/ModelLibrary.h"

#include <unordered_map>

#include "engine/anim/CuboidModelLoader.h"
#include "engine/anim/ModelInstance.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "game/blocks/BlockModelComponents.h"
#include "game/blocks/ModelLight.h"
#include "game/tables/Consts.h"
#include "game/world/ChunkMaterials.h"
#include "kit/AssetBundle/AssetSystem.h"
#include "kit/AssetBundle/AssetType.h"
#include "kit/AssetBundle/TextAsset.h"

namespace Qub {
namespace {

struct Cache {
  const Lumo::AssetSystem* assets = nullptr;  // whose assets the drawings were made of
  std::unordered_map<std::string, std::shared_ptr<const Engine::ModelDrawing>> drawings;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

std::shared_ptr<const Engine::ModelDrawing> Read(Lumo::AssetSystem& assets, const std::string& address) {
  const auto text = assets.LoadObject<Lumo::TextAsset>(address);
  if (!text) return nullptr;
  BlockModelComponents::Register();
  auto model = Engine::CuboidModelLoader::Load(Lumo::AssetName(address), text->GetText(), Consts::Value::Division);
  if (!model) return nullptr;
  const std::string textureAddress = model->texture.empty() ? std::string(ChunkMaterials::AtlasAddress) : model->texture;
  auto texture = assets.LoadObject<Engine::Texture2D>(textureAddress);
  // Tiles are 16 pixels; blending would bleed across them, as on the chunks.
  if (texture) texture->SetFilterMode(Engine::FilterMode::Point);
  return Engine::ModelMeshBuilder::Build(std::move(model), std::move(texture));
}

}  // namespace

std::shared_ptr<const Engine::ModelDrawing> ModelLibrary::Load(std::string_view address) {
  Lumo::AssetSystem* assets = Lumo::AssetSystem::Instance();
  if (assets == nullptr || address.empty()) return nullptr;
  Cache& cache = TheCache();
  if (cache.assets != assets) {
    cache.drawings.clear();
    cache.assets = assets;
  }
  const std::string key(address);
  if (const auto found = cache.drawings.find(key); found != cache.drawings.end()) return found->second;
  auto drawing = Read(*assets, key);
  cache.drawings.emplace(key, drawing);
  return drawing;
}

Engine::GameObject* ModelLibrary::Instantiate(std::string_view address, std::string name, Engine::Vec3 position,
                                              Engine::Quat rotation, Engine::Transform* parent) {
  auto drawing = Load(address);
  if (!drawing) return nullptr;
  // Placed before it wakes, so its components (a torch's lean, the colliders) see their pose.
  Engine::GameObject* object =
      Engine::Instantiate(Engine::ModelInstance::MakeTemplate(drawing, std::move(name)), position, rotation, parent);
  if (object) object->AddComponent<ModelLight>();
  return object;
}

void ModelLibrary::Clear() {
  TheCache().drawings.clear();
  TheCache().assets = nullptr;
}

}  // namespace Qub
