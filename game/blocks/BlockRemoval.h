#pragma once
// What goes with a block when it leaves its cell, whoever replaced it (a dig, flowing water, an
// explosion, a console command): its model object, its stored contents, its facing entry and
// the other half of a two-cell block. Stored contents are the player's items: they drop as
// pickups at the cell rather than vanish with the block. Main thread only.

#include "engine/core/Math.h"

namespace Qub {

class Block;

class BlockRemoval {
public:
  // Clears what old left behind at cell, which now holds another block. The chunk calls it for
  // every replaced cell once the change is recorded; a two-cell block's other half becomes air
  // through the same path.
  static void CleanUp(Engine::Int3 cell, const Block& old);
  // Drops the item slots stored at cell as pickups there and deletes them from the world save.
  static void DropStoredContents(Engine::Int3 cell);
};

}  // namespace Qub
