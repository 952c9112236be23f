#pragma once
// The facing map: which way each placed rotatable block looks, by world cell. The main thread
// adds and removes entries while mesh workers read them, so every access takes a lock for a
// single map operation (reads share it); a whole-map copy is taken under the same lock.

#include <shared_mutex>
#include <unordered_map>

#include "engine/core/Math.h"
#include "game/blocks/Int3Hash.h"

namespace Qub {

class BlockForwardMap {
public:
  using Map = std::unordered_map<Engine::Int3, Engine::Vec3, Int3Hash>;

  // Stores direction at cell unless the cell already has an entry (then keeps it). Any thread.
  void Add(Engine::Int3 cell, Engine::Vec3 direction);

  // The direction stored at cell, or forward (0, 0, 1). Any thread.
  Engine::Vec3 Get(Engine::Int3 cell) const;

  // Removes the entry of cell if there is one. Any thread.
  void Delete(Engine::Int3 cell);

  // A copy of the whole map, consistent at one instant; the caller owns it. Any thread.
  Map Copy() const;

  // Replaces the whole map with entries. Any thread.
  void Replace(Map entries);

private:
  mutable std::shared_mutex lock;
  Map map;
};

}  // namespace Qub
