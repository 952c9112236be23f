#pragma once
// Shared by the physics tests: boxes, voxel grids and bodies placed in the active scene.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VoxelCollider.h"

namespace Engine::Testing {

inline BoxCollider* AddBox(const char* name, Vec3 position, Vec3 center, Vec3 size, Transform* parent = nullptr) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(position);
  auto* box = object->AddComponent<BoxCollider>();
  box->center = center;
  box->size = size;
  return box;
}

// A voxel collider with the given cells solid, in a box of count cells from first.
inline VoxelCollider* AddGrid(const char* name, Vec3 position, Int3 first, Int3 count,
                              const std::vector<Int3>& solid) {
  GameObject* object = GameObject::Create(name);
  object->transform()->SetLocalPosition(position);
  auto* grid = object->AddComponent<VoxelCollider>();
  std::vector<uint64_t> words(VoxelCollider::WordCount(count), 0);
  for (const Int3 cell : solid) {
    const size_t index = VoxelCollider::CellIndex(cell - first, count);
    words[index / 64] |= uint64_t{1} << (index % 64);
  }
  grid->SetCells(first, count, std::move(words));
  return grid;
}

// A body with a box of size centred on its object.
inline Rigidbody* AddBody(const char* name, Vec3 position, Vec3 size) {
  BoxCollider* box = AddBox(name, position, {0, 0, 0}, size);
  return box->gameObject()->AddComponent<Rigidbody>();
}

// The cells of a slab: every cell from `from` to `to`, inclusive.
inline std::vector<Int3> Slab(Int3 from, Int3 to) {
  std::vector<Int3> cells;
  for (int x = from.x; x <= to.x; ++x) {
    for (int y = from.y; y <= to.y; ++y) {
      for (int z = from.z; z <= to.z; ++z) cells.emplace_back(x, y, z);
    }
  }
  return cells;
}

}  // namespace Engine::Testing
