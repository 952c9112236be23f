#include "engine/physics/VoxelCollider.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/detail/RayBox.h"

namespace Engine {

namespace {

bool HasZeroAxis(Vec3 scale) { return scale.x == 0 || scale.y == 0 || scale.z == 0; }

}  // namespace

size_t VoxelCollider::WordCount(Int3 cellCount) {
  if (cellCount.x <= 0 || cellCount.y <= 0 || cellCount.z <= 0) return 0;
  const size_t cellTotal = static_cast<size_t>(cellCount.x) * cellCount.y * cellCount.z;
  return (cellTotal + 63) / 64;
}

void VoxelCollider::SetCells(Int3 firstCell, Int3 cellCount, std::vector<uint64_t> solid) {
  if (cellCount.x < 0 || cellCount.y < 0 || cellCount.z < 0 || solid.size() != WordCount(cellCount)) {
    Log::Error(fmt::format("VoxelCollider on '{}': {} words do not fit a box of {}x{}x{} cells; left empty",
                           gameObject()->name(), solid.size(), cellCount.x, cellCount.y, cellCount.z));
    Clear();
    return;
  }
  first = firstCell;
  count = cellCount;
  cells = std::move(solid);
  // Bits past the last cell are no cells.
  const size_t cellTotal = static_cast<size_t>(count.x) * count.y * count.z;
  if (cellTotal % 64 != 0) cells.back() &= (uint64_t{1} << (cellTotal % 64)) - 1;
  solidCount = 0;
  for (const uint64_t word : cells) solidCount += static_cast<size_t>(std::popcount(word));
}

void VoxelCollider::Clear() {
  first = count = Int3(0);
  cells.clear();
  solidCount = 0;
}

bool VoxelCollider::IsSolid(Int3 cell) const {
  const Int3 local = cell - first;
  if (local.x < 0 || local.y < 0 || local.z < 0 || local.x >= count.x || local.y >= count.y || local.z >= count.z) {
    return false;
  }
  const size_t index = CellIndex(local, count);
  return (cells[index / 64] >> (index % 64)) & 1u;
}

std::optional<RaycastHit> VoxelCollider::Raycast(const Ray& ray, float maxDistance) const {
  if (solidCount == 0) return std::nullopt;
  const Placement placement = WorldPlacement();
  if (HasZeroAxis(placement.scale)) return std::nullopt;
  // In cell space the walk keeps the ray's parameter, so its distances stay world distances.
  const Vec3 origin = (ray.origin - placement.offset) / placement.scale;
  const Vec3 direction = ray.direction / placement.scale;
  const Int3 last = first + count - 1;
  const auto span = detail::IntersectRayBox(origin, direction, Vec3(first) - 0.5f, Vec3(last) + 0.5f);
  if (!span || span->exit < 0 || span->enter > maxDistance) return std::nullopt;

  float distance = std::max(span->enter, 0.0f);
  const Vec3 start = origin + direction * distance;
  Int3 cell(0), step(0), normal(0);
  for (int axis = 0; axis < 3; ++axis) {
    cell[axis] = static_cast<int>(std::floor(start[axis] + 0.5f));
    // Rounding may put a start on the lower face just outside; on the upper face the cells
    // beyond own the boundary, so a ray grazing it is outside.
    if (cell[axis] < first[axis]) cell[axis] = first[axis];
    if (direction[axis] != 0) step[axis] = direction[axis] > 0 ? 1 : -1;
  }
  if (span->enter > 0) {
    const int axis = span->enterAxis;
    cell[axis] = step[axis] > 0 ? first[axis] : last[axis];
    normal[axis] = -step[axis];
  }

  while (true) {
    if (glm::any(glm::lessThan(cell, first)) || glm::any(glm::greaterThan(cell, last))) return std::nullopt;
    if (IsSolid(cell)) break;
    int axis = -1;
    float next = std::numeric_limits<float>::infinity();
    for (int a = 0; a < 3; ++a) {
      if (step[a] == 0) continue;
      // Measured from the origin each time, so long walks do not gather rounding errors.
      const float boundary = static_cast<float>(cell[a]) + 0.5f * static_cast<float>(step[a]);
      const float t = (boundary - origin[a]) / direction[a];
      if (t < next) {
        next = t;
        axis = a;
      }
    }
    if (axis < 0 || next > maxDistance) return std::nullopt;
    cell[axis] += step[axis];
    normal = Int3(0);
    normal[axis] = -step[axis];
    distance = std::max(distance, next);
  }

  RaycastHit hit;
  hit.distance = distance;
  hit.point = distance > 0 ? ray.GetPoint(distance) : ray.origin;
  if (normal != Int3(0)) hit.normal = glm::normalize(Vec3(normal) / placement.scale);
  hit.cell = cell;
  return hit;
}

bool VoxelCollider::Overlaps(const Bounds& worldBox) const {
  if (solidCount == 0) return false;
  const Placement placement = WorldPlacement();
  if (HasZeroAxis(placement.scale)) return false;
  const Vec3 a = (worldBox.GetMin() - placement.offset) / placement.scale;
  const Vec3 b = (worldBox.GetMax() - placement.offset) / placement.scale;
  const Vec3 low = glm::min(a, b), high = glm::max(a, b);
  const Int3 last = first + count - 1;
  // Cell c shares a volume with the box when c - 0.5 < high and c + 0.5 > low.
  Int3 from(0), to(0);
  for (int axis = 0; axis < 3; ++axis) {
    // Clamped as floats first: a far box must not overflow the conversion.
    const float firstCell = static_cast<float>(first[axis]), lastCell = static_cast<float>(last[axis]);
    from[axis] = static_cast<int>(std::clamp(std::floor(low[axis] - 0.5f) + 1, firstCell, lastCell + 1));
    to[axis] = static_cast<int>(std::clamp(std::ceil(high[axis] + 0.5f) - 1, firstCell - 1, lastCell));
    if (from[axis] > to[axis]) return false;
  }
  for (int x = from.x; x <= to.x; ++x) {
    for (int y = from.y; y <= to.y; ++y) {
      for (int z = from.z; z <= to.z; ++z) {
        if (IsSolid({x, y, z})) return true;
      }
    }
  }
  return false;
}

}  // namespace Engine
