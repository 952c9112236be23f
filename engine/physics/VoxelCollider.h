#pragma once
// A box of unit cells in its object's space, each solid or empty, answered from the cells
// themselves rather than from triangles. Cells are centred on integer points like the block
// grid: cell c spans c - 0.5 up to (not including) c + 0.5 on each axis, so a ray running
// exactly along a boundary between cells belongs to the cells on its positive side. The
// object may be moved and scaled but not rotated (see Collider). Main thread only.

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace Engine {

class VoxelCollider : public Collider {
public:
  // Words of a solid-cell set of cellCount cells: bit i % 64 of word i / 64 is cell i.
  static size_t WordCount(Int3 cellCount);
  // The index of cell (x, y, z) of a box of cellCount cells counted from its first cell:
  // x outermost, then y, then z.
  static size_t CellIndex(Int3 cell, Int3 cellCount) {
    return (static_cast<size_t>(cell.x) * cellCount.y + cell.y) * cellCount.z + cell.z;
  }

  // Replaces every cell: the box starts at cell first and has cellCount cells on each axis;
  // solid holds WordCount(cellCount) words in CellIndex order (taken over). A negative count,
  // or solid of another length, is logged and leaves the collider empty.
  void SetCells(Int3 first, Int3 cellCount, std::vector<uint64_t> solid);
  // No cells at all.
  void Clear();

  // The first cell and the cell counts of the box.
  Int3 firstCell() const { return first; }
  Int3 cellCount() const { return count; }
  // Whether cell (in the object's cells) is solid; false outside the box.
  bool IsSolid(Int3 cell) const;
  // Whether any cell is solid.
  bool HasSolidCells() const { return solidCount > 0; }

  // The cells the ray enters in turn (a voxel walk), the first solid one hit; see Collider.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;
  bool Overlaps(const Bounds& worldBox) const override;
  float Sweep(const Bounds& worldBox, int axis, float travel) const override;
  std::optional<Vec3> PushOut(const Bounds& worldBox) const override;
  Bounds GetWorldBounds() const override;
  std::array<Vec3, 2> ShapeKey() const override { return {Vec3(first), Vec3(count)}; }

private:
  // The cells, inclusive, that share more than skin (in cells, per axis) with the box low..high
  // given in cell space; empty (from > to on an axis) when none of the box's cells do.
  struct CellRange {
    Int3 from, to;
    bool empty() const { return from.x > to.x || from.y > to.y || from.z > to.z; }
  };
  CellRange CellsOverlapping(Vec3 low, Vec3 high, Vec3 skin) const;
  bool AnySolid(const CellRange& range) const;
  // The box in cell space, low and high corners, or false for a collider with a zero scale.
  bool ToCellSpace(const Bounds& worldBox, Placement& placed, Vec3& low, Vec3& high) const;

  Int3 first{0, 0, 0};
  Int3 count{0, 0, 0};
  std::vector<uint64_t> cells;
  size_t solidCount = 0;
};

}  // namespace Engine
