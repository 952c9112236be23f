#pragma once
// Collects the geometry of a chunk sub-mesh (or stands for a model object) while a build runs;
// one thread uses one BlockMeshData. Vertex n, light entry n and occlusion triple n belong
// together, so a chunk appends four of each per visible cube face.
//
// A single item (in the hand, dropped) is described by its icon instead; its model comes from
// the voxel-model cache, built once per process at start-up, as many items per frame as fit in
// a few milliseconds, and read on the main thread only.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/tasks/Task.h"
#include "game/tables/Table_Item.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Qub {

class BlockMeshData {
public:
  // The side of one pixel's box in an icon's voxel model.
  static constexpr float VoxelSize = 0.01f;

  // A voxel model: the mesh and its palette texture, shared by every item with that icon, and
  // how wide the icon's model is (its pixels across times VoxelSize).
  struct VoxelModel {
    std::shared_ptr<Engine::Mesh> mesh;
    std::shared_ptr<Engine::Texture2D> texture;
    float width = 0;
  };

  // Empty lists.
  BlockMeshData() = default;
  // Takes the four lists; colours start empty.
  BlockMeshData(std::vector<Engine::Vec3> vertices, std::vector<Engine::Vec3> normals,
                std::vector<Engine::Vec2> uvs, std::vector<int32_t> triangles);
  // Takes the five lists.
  BlockMeshData(std::vector<Engine::Vec3> vertices, std::vector<Engine::Vec3> normals,
                std::vector<Engine::Vec2> uvs, std::vector<int32_t> triangles,
                std::vector<Engine::Color> colors);
  // Stands for the model object at objPath (object blocks); no geometry.
  explicit BlockMeshData(std::string objPath);
  // Stands for the voxel model of icon (IsVoxel); no geometry, even when icon is null.
  explicit BlockMeshData(std::shared_ptr<Engine::Texture2D> icon);

  // The icon description of item: its icon sprite "Assets/Res/MainBundle/Textures/Icons/{Icon}.png"
  // from the asset bundles, null when the item, the asset system or the sprite is missing
  // (the missing sprite is logged by the asset system). Main thread.
  static BlockMeshData FromItemIcon(const Table_Item::ItemConfig* item);

  // How long the cache build works in one frame before it lets the frame go on: short enough
  // that a loading screen keeps drawing at 60 frames a second.
  static constexpr std::chrono::milliseconds VoxelModelSlice{4};
  // Builds the voxel-model cache from the item table's icons: models one after another until
  // slice has passed (at least one per frame), then the next frame; one frame more after the
  // last. Returns at once when it is already built. Items without a loadable icon are skipped.
  // Main thread.
  static Engine::Task<void> InitializeForVoxelModels(std::chrono::nanoseconds slice = VoxelModelSlice);
  // True once the cache is built. Main thread.
  static bool VoxelModelsReady() { return initCompleted; }
  // The cached model of icon, shared with the cache; empty, with the error "Icon 为空", when
  // there is no icon, and empty (logged) when the icon was never cached. Main thread.
  VoxelModel GenerateMeshFromIcon() const;
  // A new object of the model at objPath (ModelLibrary), named name, at the world position and
  // rotation under parent; null when the model is missing or refused. Main thread.
  Engine::GameObject* GenerateMeshFromObject(std::string name, Engine::Vec3 position, Engine::Quat rotation,
                                             Engine::Transform* parent) const;
  // Forgets the cache so the next InitializeForVoxelModels builds it again (tests; the game
  // never clears it). Main thread.
  static void ResetVoxelModels();

  // A new mesh named "Block" from the lists; the caller owns it. The light and occlusion
  // channels are left out unless they have one entry per vertex. The building thread.
  std::unique_ptr<Engine::Mesh> GenerateMesh() const;
  // Replaces every vertex by matrix applied to it as a point. The building thread.
  void TransformVertices(const Engine::Mat4& matrix);
  // Appends sides to the occlusion channel. The building thread.
  void SetSides(const std::vector<Engine::Vec3>& sides);
  // Forgets all geometry, keeping the lists' storage for the next build. The building thread.
  void Clear();

  bool IsVoxel = false;
  std::vector<Engine::Vec3> _vertices;
  std::vector<Engine::Vec3> _normals;
  std::vector<Engine::Vec2> _uvs;
  std::vector<Engine::Color> _colors;
  std::vector<int32_t> _triangles;
  std::vector<Engine::Vec2> _lights;
  std::vector<Engine::Vec3> _sides;
  std::string objPath;
  std::shared_ptr<Engine::Texture2D> icon;

private:
  struct CacheEntry {
    std::shared_ptr<const Engine::Texture2D> icon;  // keeps the key's address taken
    VoxelModel model;
  };
  // Models by icon identity; the first item with an icon makes its model.
  static std::unordered_map<const Engine::Texture2D*, CacheEntry> cache;
  static bool initCompleted;
};

}  // namespace Qub
