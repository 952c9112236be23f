/*
 * Keeps one entry per collider and lists each entry's index in every grid column its world box
 * covers, or in the oversized list when it is too wide. File stores the column range in the entry,
 * and Unfile and Renumber read that stored range to find the lists again, so it must stay
 * untouched between them. Refresh compares the stored transform stamp and shape key with the
 * collider's current ones and files again only what differs.
 */
#include "engine/physics/detail/BroadPhase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace Engine::detail {

int BroadPhase::ColumnOf(float coordinate) {
  // Clamped as a float first: a far box must not overflow the conversion (nor a broken one).
  if (std::isnan(coordinate)) return 0;
  // Floor keeps negative coordinates apart from positive ones: -1 / 8 goes to column -1, where
  // truncation would give 0.
  return static_cast<int>(std::clamp(std::floor(coordinate / kColumnSize), -1e8f, 1e8f));
}

void BroadPhase::Add(Collider* collider) {
  Entry entry;
  entry.collider = collider;
  entries.push_back(entry);
  File(entries.size() - 1);
}

void BroadPhase::RemoveAt(size_t index) {
  Unfile(index);
  const size_t last = entries.size() - 1;
  if (index != last) {
    // Must come before the copy and pop: the lists still name the last entry by its old index, and
    // its columns are read from its old slot.
    Renumber(last, index);
    entries[index] = entries[last];
  }
  entries.pop_back();
}

void BroadPhase::Refresh() {
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries[i];
    if (entry.collider->transform()->placementStamp() != entry.stamp || entry.collider->ShapeKey() != entry.shape) {
      Refresh(i);
    }
  }
}

void BroadPhase::Refresh(size_t index) {
  // Takes the entry out of its old columns first, since File overwrites the range that names them.
  Unfile(index);
  File(index);
}

void BroadPhase::File(size_t index) {
  Entry& entry = entries[index];
  entry.bounds = entry.collider->GetWorldBounds();
  entry.shape = entry.collider->ShapeKey();
  entry.stamp = entry.collider->transform()->placementStamp();
  const Vec3 low = entry.bounds.GetMin(), high = entry.bounds.GetMax();
  entry.fromX = ColumnOf(low.x);
  entry.toX = ColumnOf(high.x);
  entry.fromZ = ColumnOf(low.z);
  entry.toZ = ColumnOf(high.z);
  // The difference is one less than the number of columns, so 32 columns are still filed in the
  // grid and 33 are oversized.
  entry.oversized = entry.toX - entry.fromX >= kMaxColumnsPerAxis || entry.toZ - entry.fromZ >= kMaxColumnsPerAxis;
  const auto id = static_cast<std::uint32_t>(index);
  if (entry.oversized) {
    oversized.push_back(id);
    return;
  }
  // maxX below minX means nothing has been filed yet. Unfile never shrinks this range, so it may
  // cover empty columns but never misses a filled one.
  if (maxX < minX) {
    minX = entry.fromX, maxX = entry.toX, minZ = entry.fromZ, maxZ = entry.toZ;
  } else {
    minX = std::min(minX, entry.fromX), maxX = std::max(maxX, entry.toX);
    minZ = std::min(minZ, entry.fromZ), maxZ = std::max(maxZ, entry.toZ);
  }
  for (int x = entry.fromX; x <= entry.toX; ++x) {
    for (int z = entry.fromZ; z <= entry.toZ; ++z) columns[Key(x, z)].push_back(id);
  }
}

void BroadPhase::Unfile(size_t index) {
  const Entry& entry = entries[index];
  const auto id = static_cast<std::uint32_t>(index);
  const auto drop = [id](std::vector<std::uint32_t>& list) {
    const auto it = std::find(list.begin(), list.end(), id);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
  };
  if (entry.oversized) {
    drop(oversized);
    return;
  }
  for (int x = entry.fromX; x <= entry.toX; ++x) {
    for (int z = entry.fromZ; z <= entry.toZ; ++z) {
      const auto it = columns.find(Key(x, z));
      if (it == columns.end()) continue;
      drop(it->second);
      // Emptied columns are erased so that the map does not grow as colliders move about.
      if (it->second.empty()) columns.erase(it);
    }
  }
}

void BroadPhase::Renumber(size_t from, size_t to) {
  const Entry& entry = entries[from];
  const auto old = static_cast<std::uint32_t>(from), now = static_cast<std::uint32_t>(to);
  const auto rename = [old, now](std::vector<std::uint32_t>& list) { std::replace(list.begin(), list.end(), old, now); };
  if (entry.oversized) {
    rename(oversized);
    return;
  }
  for (int x = entry.fromX; x <= entry.toX; ++x) {
    for (int z = entry.fromZ; z <= entry.toZ; ++z) rename(columns[Key(x, z)]);
  }
}

}  // namespace Engine::detail
