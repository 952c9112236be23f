/*
 * Gathers the vertex lists of a block build and serves icon models from a process-wide cache. A
 * geometry object is filled through its lists, may be transformed, becomes a mesh in GenerateMesh
 * and is emptied by Clear for reuse. An icon object carries just a texture, whose address
 * GenerateMeshFromIcon looks up. That lookup builds nothing itself, so InitializeForVoxelModels
 * has to have handled the icon first.
 */
#include "game/blocks/BlockMeshData.h"

#include <fmt/format.h>

#include "engine/render/Sprite.h"
#include "engine/tasks/Awaitables.h"
#include "game/blocks/ModelLibrary.h"
#include "game/blocks/VoxelUtil.h"
#include "game/tables/Consts.h"
#include "kit/AssetBundle/AssetSystem.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"
#include "kit/Excel/TableCollection.h"

namespace {

constexpr auto GenerateMeshFromIconLog =
    Lumo::GameLog("GenerateMeshFromIcon", Engine::LogTag::Form::Plain);
constexpr auto InitializeForVoxelModelsLog =
    Lumo::GameLog("InitializeForVoxelModels", Engine::LogTag::Form::Plain);

}  // namespace

namespace Qub {

// Keyed by texture address, not by name or pixels, so two texture objects with equal content get
// separate models.
std::unordered_map<const Engine::Texture2D*, BlockMeshData::CacheEntry> BlockMeshData::cache;
bool BlockMeshData::initCompleted = false;

namespace {

// The texture of the icon sprite named iconName, or null.
std::shared_ptr<Engine::Texture2D> LoadIcon(const std::string& iconName) {
  Lumo::AssetSystem* assets = Lumo::AssetSystem::Instance();
  if (assets == nullptr) return nullptr;
  const auto sprite =
      assets->LoadObject<Engine::Sprite>(fmt::format(fmt::runtime(Consts::Path::Icon), iconName));
  if (!sprite) return nullptr;
  // The cast gives null when the sprite's texture is of another type, which callers treat like a
  // missing icon.
  return std::dynamic_pointer_cast<Engine::Texture2D>(sprite->texture);
}

}  // namespace

BlockMeshData::BlockMeshData(std::vector<Engine::Vec3> vertices, std::vector<Engine::Vec3> normals,
                             std::vector<Engine::Vec2> uvs, std::vector<int32_t> triangles)
    : _vertices(std::move(vertices)),
      _normals(std::move(normals)),
      _uvs(std::move(uvs)),
      _triangles(std::move(triangles)) {}

// Members are initialised in declaration order, where _colors comes before _triangles, although
// the parameters come the other way round.
BlockMeshData::BlockMeshData(std::vector<Engine::Vec3> vertices, std::vector<Engine::Vec3> normals,
                             std::vector<Engine::Vec2> uvs, std::vector<int32_t> triangles,
                             std::vector<Engine::Color> colors)
    : _vertices(std::move(vertices)),
      _normals(std::move(normals)),
      _uvs(std::move(uvs)),
      _colors(std::move(colors)),
      _triangles(std::move(triangles)) {}

BlockMeshData::BlockMeshData(std::string path) : objPath(std::move(path)) {}

BlockMeshData::BlockMeshData(std::shared_ptr<Engine::Texture2D> picture)
    : IsVoxel(true), icon(std::move(picture)) {}

BlockMeshData BlockMeshData::FromItemIcon(const Table_Item::ItemConfig* item) {
  // A null icon still selects the picture constructor, so IsVoxel is true and the failure only
  // shows when GenerateMeshFromIcon is called.
  return BlockMeshData(item != nullptr ? LoadIcon(item->Icon) : nullptr);
}

Engine::Task<void> BlockMeshData::InitializeForVoxelModels(std::chrono::nanoseconds slice) {
  if (initCompleted) co_return;
  // Neither error ends the run: with nothing to model the loop builds nothing and initCompleted is
  // still set, so code waiting for VoxelModelsReady is not stuck.
  if (Lumo::AssetSystem::Instance() == nullptr)
    InitializeForVoxelModelsLog.Error("no asset system, so no icons to model");
  const auto items = Lumo::TableCollection::Get<Table_Item>();
  if (!items) InitializeForVoxelModelsLog.Error("Table_Item is not loaded");
  const std::size_t count = items ? items->allItemConfigs.size() : 0;
  auto sliceStart = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<Engine::Texture2D> texture = LoadIcon(items->allItemConfigs[i].Icon);
    // Items sharing an icon share its model, and only a model built costs time.
    if (!texture || cache.contains(texture.get())) continue;
    std::shared_ptr<Engine::Mesh> mesh = VoxelUtil::VoxelizeTexture2D(*texture, false, VoxelSize);
    std::shared_ptr<Engine::Texture2D> palette =
        VoxelUtil::GenerateTextureMap(mesh.get(), texture.get());
    mesh->SetName(std::string(Consts::Value::NameForVoxelMesh));
    // A 32-pixel-wide icon gets the width 32 * 0.01 = 0.32, which BlockEntity divides its scale
    // by.
    cache.emplace(texture.get(), CacheEntry{texture, {std::move(mesh), std::move(palette), texture->GetWidth() * VoxelSize}});
    // Checked only after a model is built. With a 4 ms slice and models of 1.5 ms each, the third
    // ends at 4.5 ms and the loop yields.
    if (std::chrono::steady_clock::now() - sliceStart < slice) continue;
    auto nextItem = Engine::NextFrame();
    co_await nextItem;
    // Restarted after the wait, or the time between frames would use up the new slice.
    sliceStart = std::chrono::steady_clock::now();
  }
  // Set before the last wait, so VoxelModelsReady turns true one frame before the task ends.
  initCompleted = true;
  auto settled = Engine::NextFrame();
  co_await settled;
}

Engine::GameObject* BlockMeshData::GenerateMeshFromObject(std::string name, Engine::Vec3 position,
                                                          Engine::Quat rotation, Engine::Transform* parent) const {
  return ModelLibrary::Instantiate(objPath, std::move(name), position, rotation, parent);
}

BlockMeshData::VoxelModel BlockMeshData::GenerateMeshFromIcon() const {
  if (!icon) {
    Lumo::Utilities::Error("Icon 为空");
    return {};
  }
  const auto found = cache.find(icon.get());
  if (found == cache.end()) {
    GenerateMeshFromIconLog.Error(fmt::format("icon \"{}\" has no voxel model", icon->GetName()));
    return {};
  }
  // Copies the shared pointers, so a model handed out outlives ResetVoxelModels.
  return found->second.model;
}

void BlockMeshData::ResetVoxelModels() {
  cache.clear();
  initCompleted = false;
}

std::unique_ptr<Engine::Mesh> BlockMeshData::GenerateMesh() const {
  auto mesh = std::make_unique<Engine::Mesh>("Block");
  mesh->SetVertices(_vertices);
  mesh->SetNormals(_normals);
  mesh->SetUV0(_uvs);
  // Plant geometry has more vertices than four per face, so its channels cannot pair up.
  if (_lights.size() == _vertices.size()) mesh->SetUV1(_lights);
  if (_sides.size() == _vertices.size()) mesh->SetUV2(_sides);
  mesh->SetColors(_colors);
  // Indices are stored signed but the mesh takes unsigned ones, hence the converted copy.
  mesh->SetTriangles(std::vector<uint32_t>(_triangles.begin(), _triangles.end()), 0);
  return mesh;
}

void BlockMeshData::TransformVertices(const Engine::Mat4& matrix) {
  // The 1 as fourth component makes the matrix's translation count; only positions change, not
  // _normals.
  for (Engine::Vec3& vertex : _vertices) vertex = Engine::Vec3(matrix * Engine::Vec4(vertex, 1));
}

void BlockMeshData::SetSides(const std::vector<Engine::Vec3>& sides) {
  // Repeated calls add up until Clear. GenerateMesh passes the channel on only when the total
  // equals the vertex count.
  _sides.insert(_sides.end(), sides.begin(), sides.end());
}

// Leaves IsVoxel, objPath and icon as they are.
void BlockMeshData::Clear() {
  _vertices.clear();
  _normals.clear();
  _uvs.clear();
  _colors.clear();
  _triangles.clear();
  _lights.clear();
  _sides.clear();
}

}  // namespace Qub
