/*
 * Keeps one direction per cell behind a reader-writer lock and hands out values and copies, never
 * references into the map.
 */
#include "game/blocks/BlockForwardMap.h"

#include <mutex>

namespace Qub {

void BlockForwardMap::Add(Engine::Int3 cell, Engine::Vec3 direction) {
  std::unique_lock guard(lock);
  // An existing entry wins, so changing a cell's direction takes Delete before Add.
  map.try_emplace(cell, direction);
}

Engine::Vec3 BlockForwardMap::Get(Engine::Int3 cell) const {
  std::shared_lock guard(lock);
  const auto found = map.find(cell);
  return found == map.end() ? Engine::Vec3(0, 0, 1) : found->second;
}

void BlockForwardMap::Delete(Engine::Int3 cell) {
  std::unique_lock guard(lock);
  map.erase(cell);
}

BlockForwardMap::Map BlockForwardMap::Copy() const {
  std::shared_lock guard(lock);
  return map;
}

void BlockForwardMap::Replace(Map entries) {
  Map old;
  {
    std::unique_lock guard(lock);
    // The two swaps take constant time whatever the map sizes, so readers are held up only
    // briefly.
    old.swap(map);
    map.swap(entries);
  }
  // The old nodes are freed outside the lock.
}

}  // namespace Qub
