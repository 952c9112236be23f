/*
 * Answers rays, overlaps, sweeps and push-outs from a bit set of unit cells. Each query brings its
 * world input into cell space by taking off the object's offset and dividing by its scale, then
 * tests whole cells with IsSolid. The box queries share CellsOverlapping, which turns a box into a
 * range of cells. SetCells and Clear change first, count, cells and solidCount together, and the
 * ray and box queries return early when solidCount is 0.
 */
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
  // Rounded up, so 64 cells take one word and 65 take two.
  return (cellTotal + 63) / 64;
}

void VoxelCollider::SetCells(Int3 firstCell, Int3 cellCount, std::vector<uint64_t> solid) {
  // Negative counts need their own test: WordCount gives 0 for them, which an empty vector would
  // match.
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
  // With 27 cells the mask keeps the low 27 bits, so stray bits cannot reach solidCount. A full
  // last word is skipped because its mask would be 0 and wipe it; an empty box is skipped too,
  // having no last word.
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
  // Checked before CellIndex, since a cell outside the box could otherwise share an index with one
  // inside it.
  if (local.x < 0 || local.y < 0 || local.z < 0 || local.x >= count.x || local.y >= count.y || local.z >= count.z) {
    return false;
  }
  const size_t index = CellIndex(local, count);
  return (cells[index / 64] >> (index % 64)) & 1u;
}

std::optional<RaycastHit> VoxelCollider::Raycast(const Ray& ray, float maxDistance) const {
  if (solidCount == 0) return std::nullopt;
  const Placement placed = WorldPlacement();
  if (HasZeroAxis(placed.scale)) return std::nullopt;
  // In cell space the walk keeps the ray's parameter, so its distances stay world distances.
  const Vec3 origin = (ray.origin - placed.offset) / placed.scale;
  // Not normalized again: at scale 2 a unit direction along x becomes 0.5, so t = 4 crosses two
  // cells, which are 4 world units.
  const Vec3 direction = ray.direction / placed.scale;
  const Int3 last = first + count - 1;
  const auto span = detail::IntersectRayBox(origin, direction, Vec3(first) - 0.5f, Vec3(last) + 0.5f);
  if (!span || span->exit < 0 || span->enter > maxDistance) return std::nullopt;

  float distance = std::max(span->enter, 0.0f);
  const Vec3 start = origin + direction * distance;
  Int3 cell(0), step(0), normal(0);
  for (int axis = 0; axis < 3; ++axis) {
    // Cells are centred on integers, so 2.4 falls in cell 2 and 2.5 in cell 3.
    cell[axis] = static_cast<int>(std::floor(start[axis] + 0.5f));
    // Rounding may put a start on the lower face just outside; on the upper face the cells
    // beyond own the boundary, so a ray grazing it is outside.
    if (cell[axis] < first[axis]) cell[axis] = first[axis];
    if (direction[axis] != 0) step[axis] = direction[axis] > 0 ? 1 : -1;
  }
  // A ray from outside starts in the outermost layer of the face it enters by, set outright
  // because rounding could place start a cell off. A ray starting inside the box keeps a zero
  // normal until its first step.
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
    // No axis is found when the direction is zero; the start cell has been tested by then.
    if (axis < 0 || next > maxDistance) return std::nullopt;
    cell[axis] += step[axis];
    normal = Int3(0);
    normal[axis] = -step[axis];
    // Rounding can put a crossing slightly before the entry distance; the maximum keeps the
    // distance from running backwards.
    distance = std::max(distance, next);
  }

  RaycastHit hit;
  hit.distance = distance;
  hit.point = distance > 0 ? ray.GetPoint(distance) : ray.origin;
  // Dividing by the scale turns the normal round on a mirrored axis. A ray that starts in a solid
  // cell has no face to report, so hit.normal is left as constructed.
  if (normal != Int3(0)) hit.normal = glm::normalize(Vec3(normal) / placed.scale);
  hit.cell = cell;
  return hit;
}

bool VoxelCollider::ToCellSpace(const Bounds& worldBox, Placement& placed, Vec3& low, Vec3& high) const {
  placed = WorldPlacement();
  if (HasZeroAxis(placed.scale)) return false;
  const Vec3 a = (worldBox.GetMin() - placed.offset) / placed.scale;
  const Vec3 b = (worldBox.GetMax() - placed.offset) / placed.scale;
  // A negative scale swaps the corners, so they are sorted again.
  low = glm::min(a, b);
  high = glm::max(a, b);
  return true;
}

VoxelCollider::CellRange VoxelCollider::CellsOverlapping(Vec3 low, Vec3 high, Vec3 skin) const {
  const Int3 last = first + count - 1;
  CellRange range{Int3(0), Int3(-1)};
  // Cell c shares more than skin with the box when c - 0.5 < high - skin and c + 0.5 > low + skin.
  for (int axis = 0; axis < 3; ++axis) {
    // Clamped as floats first: a far box must not overflow the conversion.
    const float firstCell = static_cast<float>(first[axis]), lastCell = static_cast<float>(last[axis]);
    // With no skin, a box from 0.5 to 1.5 gives from = floor(0) + 1 = 1 and to = ceil(2) - 1 = 1:
    // cells 0 and 2 only touch it and are left out.
    const float from = std::floor(low[axis] + skin[axis] - 0.5f) + 1;
    const float to = std::ceil(high[axis] - skin[axis] + 0.5f) - 1;
    // The limits reach one past the cells on either side, so a box wholly beyond them ends with
    // from > to, an empty range, instead of being clamped onto the border cells.
    range.from[axis] = static_cast<int>(std::clamp(from, firstCell, lastCell + 1));
    range.to[axis] = static_cast<int>(std::clamp(to, firstCell - 1, lastCell));
  }
  return range;
}

bool VoxelCollider::AnySolid(const CellRange& range) const {
  if (range.empty()) return false;
  for (int x = range.from.x; x <= range.to.x; ++x) {
    for (int y = range.from.y; y <= range.to.y; ++y) {
      for (int z = range.from.z; z <= range.to.z; ++z) {
        if (IsSolid({x, y, z})) return true;
      }
    }
  }
  return false;
}

bool VoxelCollider::Overlaps(const Bounds& worldBox) const {
  if (solidCount == 0) return false;
  Placement placed;
  Vec3 low, high;
  if (!ToCellSpace(worldBox, placed, low, high)) return false;
  return AnySolid(CellsOverlapping(low, high, Vec3(0)));
}

// Returns the part of travel the box can make along axis before a solid cell stops it, or all of
// travel when none does. Cells the box merely brushes sideways, by no more than the skin, do not
// block it.
float VoxelCollider::Sweep(const Bounds& worldBox, int axis, float travel) const {
  if (solidCount == 0 || travel == 0) return travel;
  Placement placed;
  Vec3 low, high;
  if (!ToCellSpace(worldBox, placed, low, high)) return travel;
  // The skin is a world length, so each axis gets its own size in cells; the absolute value keeps
  // it positive on mirrored axes.
  const Vec3 skin = kContactSkin / glm::abs(placed.scale);
  // The cells beside the box across the direction of travel, then layer by layer along it.
  CellRange layer = CellsOverlapping(low, high, skin);
  // A negative scale turns the direction round, so the branch follows the sign of t, not of
  // travel.
  const float t = travel / placed.scale[axis];
  const float lastCell = static_cast<float>(first[axis] + count[axis] - 1);
  const float firstCell = static_cast<float>(first[axis]);
  if (t > 0) {
    // Layers whose lower face lies from the leading face (less the skin) to where it ends up.
    const float face = high[axis];
    const int from = static_cast<int>(std::clamp(std::ceil(face - skin[axis] + 0.5f), firstCell, lastCell + 1));
    const int to = static_cast<int>(std::clamp(std::floor(face + t + 0.5f), firstCell - 1, lastCell));
    for (int c = from; c <= to; ++c) {
      layer.from[axis] = layer.to[axis] = c;
      // With scale 1, a small skin, a face at 1.2 and t = 2, layers 2 and 3 are tried; if layer 2
      // is solid the box may go 2 - 0.5 - 1.2 = 0.3. A face already slightly inside the cell would
      // give a negative distance, which the clamp makes 0 so that a sweep never moves the box
      // backwards.
      if (AnySolid(layer)) return std::clamp(static_cast<float>(c) - 0.5f - face, 0.0f, t) * placed.scale[axis];
    }
  } else {
    const float face = low[axis];
    const int from = static_cast<int>(std::clamp(std::floor(face + skin[axis] - 0.5f), firstCell - 1, lastCell));
    const int to = static_cast<int>(std::clamp(std::ceil(face + t - 0.5f), firstCell, lastCell + 1));
    // Layers are tried downwards here, so the first solid one is again the nearest.
    for (int c = from; c >= to; --c) {
      layer.from[axis] = layer.to[axis] = c;
      if (AnySolid(layer)) return std::clamp(static_cast<float>(c) + 0.5f - face, t, 0.0f) * placed.scale[axis];
    }
  }
  return travel;
}

std::optional<Vec3> VoxelCollider::PushOut(const Bounds& worldBox) const {
  if (solidCount == 0) return std::nullopt;
  Placement placed;
  Vec3 low, high;
  if (!ToCellSpace(worldBox, placed, low, high)) return std::nullopt;
  const Vec3 skin = kContactSkin / glm::abs(placed.scale);
  if (!AnySolid(CellsOverlapping(low, high, skin))) return std::nullopt;
  // For each of the six directions, push past the solid cells the box overlaps until it
  // overlaps none; a few rounds, since a push can reach into cells further on.
  constexpr int kRounds = 4;
  float best = std::numeric_limits<float>::infinity();
  Vec3 move(0);
  for (int axis = 0; axis < 3; ++axis) {
    for (const float sign : {1.0f, -1.0f}) {
      Vec3 l = low, h = high;
      float total = 0;
      bool free = false;
      // A direction counts only once a round finds it free, so at most three pushes can succeed.
      // It is also dropped as soon as its total reaches the best so far.
      for (int round = 0; round < kRounds && total < best; ++round) {
        const CellRange range = CellsOverlapping(l, h, skin);
        // The furthest solid layer along the push decides how far it must go.
        std::optional<int> furthest;
        for (int x = range.from.x; x <= range.to.x; ++x) {
          for (int y = range.from.y; y <= range.to.y; ++y) {
            for (int z = range.from.z; z <= range.to.z; ++z) {
              if (!IsSolid({x, y, z})) continue;
              const int c = Int3(x, y, z)[axis];
              if (!furthest || (sign > 0 ? c > *furthest : c < *furthest)) furthest = c;
            }
          }
        }
        if (!furthest) {
          free = true;
          break;
        }
        // For a box from 0.7 to 1.7 and solid cell 1, which spans 0.5 to 1.5, the push up is 1.5 -
        // 0.7 = 0.8 and the push down 1.7 - 0.5 = 1.2.
        const float push = sign > 0 ? static_cast<float>(*furthest) + 0.5f - l[axis]
                                    : h[axis] - (static_cast<float>(*furthest) - 0.5f);
        total += push;
        l[axis] += sign * push;
        h[axis] += sign * push;
      }
      // On a tie the direction tried earlier stays: x before y before z, and positive before
      // negative.
      if (free && total < best) {
        best = total;
        move = Vec3(0);
        move[axis] = sign * total * placed.scale[axis];
      }
    }
  }
  // Still infinite when no direction came free within its rounds, so the caller gets no move at
  // all.
  if (!std::isfinite(best)) return std::nullopt;
  return move;
}

Bounds VoxelCollider::GetWorldBounds() const {
  const Placement placed = WorldPlacement();
  const Vec3 a = placed.offset + placed.scale * (Vec3(first) - 0.5f);
  // first + count is one past the last cell, so taking off 0.5 gives that cell's upper face: 16
  // cells from 0 span -0.5 to 15.5.
  const Vec3 b = placed.offset + placed.scale * (Vec3(first + count) - 0.5f);
  Bounds bounds;
  bounds.SetMinMax(glm::min(a, b), glm::max(a, b));
  return bounds;
}

}  // namespace Engine
