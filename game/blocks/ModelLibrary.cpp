/*
 * Loads cuboid models through the asset system and gives out either their drawing or a placed copy
 * as a game object. Both ways go through Find, which installs Read as the template reader before
 * asking for the model; Read parses the bytes, picks a texture and builds the template. A missing
 * asset system, an empty address or a model that does not load gives null.
 */
#include "game/blocks/ModelLibrary.h"

#include "engine/anim/CuboidModelLoader.h"
#include "engine/anim/ModelInstance.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateObject.h"
#include "engine/render/Texture2D.h"
#include "game/blocks/BlockModelComponents.h"
#include "game/blocks/ModelLight.h"
#include "game/tables/Consts.h"
#include "game/world/ChunkMaterials.h"
#include "kit/AssetBundle/AssetSystem.h"
#include "kit/AssetBundle/AssetType.h"

namespace Qub {
namespace {

Engine::Template Read(Lumo::AssetSystem& assets, const std::string& address, std::span<const std::uint8_t> bytes) {
  BlockModelComponents::Register();
  const std::string name = Lumo::AssetName(address);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  auto model = Engine::CuboidModelLoader::Load(name, text, Consts::Value::Division);
  // An empty template stands for a model that does not parse.
  if (!model) return {};
  // Copied out here because the model is moved away below. A model that names no texture uses the
  // chunks' atlas.
  const std::string textureAddress = model->texture.empty() ? std::string(ChunkMaterials::AtlasAddress) : model->texture;
  auto texture = assets.LoadObject<Engine::Texture2D>(textureAddress);
  // Tiles are 16 pixels; blending would bleed across them, as on the chunks.
  if (texture) texture->SetFilterMode(Engine::FilterMode::Point);
  return Engine::ModelInstance::MakeTemplate(Engine::ModelMeshBuilder::Build(std::move(model), std::move(texture)), name);
}

std::shared_ptr<Engine::ModelInstance> Find(std::string_view address) {
  Lumo::AssetSystem* assets = Lumo::AssetSystem::Instance();
  if (assets == nullptr || address.empty()) return nullptr;
  ModelLibrary::Install();
  return assets->LoadObject<Engine::ModelInstance>(address);
}

}  // namespace

void ModelLibrary::Install() {
  // The static initialiser runs once, even when several threads call, so later calls leave the
  // reader alone.
  static const bool installed = [] {
    Lumo::AssetSystem::SetTemplateReader(Read);
    return true;
  }();
  (void)installed;
}

std::shared_ptr<const Engine::ModelDrawing> ModelLibrary::Load(std::string_view address) {
  const auto model = Find(address);
  return model ? model->GetDrawing() : nullptr;
}

Engine::GameObject* ModelLibrary::Instantiate(std::string_view address, std::string name, Engine::Vec3 position,
                                              Engine::Quat rotation, Engine::Transform* parent) {
  const auto model = Find(address);
  if (!model) return nullptr;
  // Placed before it wakes, so its components (a torch's lean, the colliders) see their pose.
  Engine::GameObject* object = Engine::Instantiate(*model, position, rotation, parent);
  if (object == nullptr) return nullptr;
  object->SetName(std::move(name));
  // Added to each copy after it is placed and named, not carried by the template.
  object->AddComponent<ModelLight>();
  return object;
}

}  // namespace Qub
