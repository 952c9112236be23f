#pragma once
// Engine-internal: the colliders of one physics world filed by the columns of a uniform grid
// over x and z (a voxel world is wide, not tall), so a query reads only the colliders near it.
// Each entry keeps its collider's world box as last refreshed; Refresh files again the ones
// whose transform or shape changed. Entries are indexed like the world's list of colliders and
// removed the same way (swapped with the last). Main thread only.

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Bounds.h"

namespace Engine {

class Collider;

namespace detail {

class BroadPhase {
public:
  // Columns are this wide on x and z: half a chunk, so a chunk's voxel box is in 3 x 3.
  static constexpr float kColumnSize = 8;
  // A collider wider than this many columns on an axis goes in one list that every query reads.
  static constexpr int kMaxColumnsPerAxis = 32;

  // Appends an entry for collider (it must be last in the world's list).
  void Add(Collider* collider);
  // Removes entry index, moving the last entry into its place.
  void RemoveAt(size_t index);
  // Files again every entry whose transform or shape changed since it was filed.
  void Refresh();
  // Files entry index again now.
  void Refresh(size_t index);

  // The box entry index was last filed with.
  const Bounds& BoundsOf(size_t index) const { return entries[index].bounds; }

  // Calls visit(index) once for each entry whose box shares a volume or a face with region.
  template <class Visit>
  void Query(const Bounds& region, Visit&& visit) const;
  // Calls visit(index) once for each entry in the columns the ray crosses, column by column
  // from the origin; visit returns how far along the ray hits still matter, and the walk stops
  // at the first column that starts beyond that.
  template <class Visit>
  void Walk(Vec3 origin, Vec3 direction, float maxDistance, Visit&& visit) const;

private:
  struct Entry {
    Collider* collider = nullptr;
    Bounds bounds;
    std::array<Vec3, 2> shape{};
    std::uint64_t stamp = 0;
    int fromX = 0, fromZ = 0, toX = -1, toZ = -1;  // its columns; empty when oversized
    bool oversized = false;
    mutable std::uint32_t mark = 0;  // the last query that saw it
  };

  static std::uint64_t Key(int x, int z) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
  }
  static int ColumnOf(float coordinate);
  void File(size_t index);
  void Unfile(size_t index);
  void Renumber(size_t from, size_t to);
  // True the first time the running query meets entry index.
  bool FirstVisit(size_t index) const {
    if (entries[index].mark == queryMark) return false;
    entries[index].mark = queryMark;
    return true;
  }
  const std::vector<std::uint32_t>* Column(int x, int z) const {
    const auto it = columns.find(Key(x, z));
    return it == columns.end() ? nullptr : &it->second;
  }

  std::vector<Entry> entries;
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> columns;
  std::vector<std::uint32_t> oversized;
  // The columns ever filed into, so a ray walk knows where to stop.
  int minX = 0, minZ = 0, maxX = -1, maxZ = -1;
  mutable std::uint32_t queryMark = 0;
};

template <class Visit>
void BroadPhase::Query(const Bounds& region, Visit&& visit) const {
  ++queryMark;
  const Vec3 low = region.GetMin(), high = region.GetMax();
  const auto touches = [&](const Bounds& b) {
    const Vec3 min = b.GetMin(), max = b.GetMax();
    return min.x <= high.x && max.x >= low.x && min.y <= high.y && max.y >= low.y && min.z <= high.z &&
           max.z >= low.z;
  };
  for (const std::uint32_t index : oversized) {
    if (FirstVisit(index) && touches(entries[index].bounds)) visit(static_cast<size_t>(index));
  }
  const int fromX = std::max(ColumnOf(low.x), minX), toX = std::min(ColumnOf(high.x), maxX);
  const int fromZ = std::max(ColumnOf(low.z), minZ), toZ = std::min(ColumnOf(high.z), maxZ);
  for (int x = fromX; x <= toX; ++x) {
    for (int z = fromZ; z <= toZ; ++z) {
      const std::vector<std::uint32_t>* column = Column(x, z);
      if (column == nullptr) continue;
      for (const std::uint32_t index : *column) {
        if (FirstVisit(index) && touches(entries[index].bounds)) visit(static_cast<size_t>(index));
      }
    }
  }
}

template <class Visit>
void BroadPhase::Walk(Vec3 origin, Vec3 direction, float maxDistance, Visit&& visit) const {
  ++queryMark;
  float reach = maxDistance;
  for (const std::uint32_t index : oversized) {
    if (FirstVisit(index)) reach = visit(static_cast<size_t>(index));
  }
  if (maxX < minX) return;
  // The part of the ray over the filed columns, on x and z.
  float enter = 0, exit = reach;
  const float lowEdge[2] = {minX * kColumnSize, minZ * kColumnSize};
  const float highEdge[2] = {(maxX + 1) * kColumnSize, (maxZ + 1) * kColumnSize};
  const int axes[2] = {0, 2};
  for (int i = 0; i < 2; ++i) {
    const float o = origin[axes[i]], d = direction[axes[i]];
    if (d == 0) {
      if (o < lowEdge[i] || o > highEdge[i]) return;
      continue;
    }
    float near = (lowEdge[i] - o) / d, far = (highEdge[i] - o) / d;
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    exit = std::min(exit, far);
  }
  if (enter > exit) return;
  // Column by column along the ray (a 2D voxel walk), measured from the origin each time.
  const Vec3 start = origin + direction * enter;
  int column[2] = {std::clamp(ColumnOf(start.x), minX, maxX), std::clamp(ColumnOf(start.z), minZ, maxZ)};
  float t = enter;
  while (t <= std::min(reach, exit)) {
    if (const std::vector<std::uint32_t>* entriesHere = Column(column[0], column[1])) {
      for (const std::uint32_t index : *entriesHere) {
        if (FirstVisit(index)) reach = visit(static_cast<size_t>(index));
      }
    }
    int axis = -1;
    float next = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 2; ++i) {
      const float d = direction[axes[i]];
      if (d == 0) continue;
      const float boundary = (column[i] + (d > 0 ? 1 : 0)) * kColumnSize;
      const float crossing = (boundary - origin[axes[i]]) / d;
      if (crossing < next) {
        next = crossing;
        axis = i;
      }
    }
    if (axis < 0) return;
    column[axis] += direction[axes[axis]] > 0 ? 1 : -1;
    t = std::max(t, next);
  }
}

}  // namespace detail
}  // namespace Engine
