#pragma once
// World points and the cells and chunks that hold them. A point belongs to the cell found by
// rounding each coordinate to the nearest integer, halves to even; a chunk is named by its
// minimum corner (multiples of 16 on x and z, y = 0 below the world height). Pure; any thread.

#include "engine/core/Math.h"

namespace Qub {

class WorldCell {
public:
  // The cell of point: each coordinate rounded half to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2);
  // coordinates beyond the int range saturate.
  static Engine::Int3 Round(Engine::Vec3 point);
  // The minimum corner of the chunk holding cell: floor division by the chunk size per axis.
  static Engine::Int3 ChunkOf(Engine::Int3 cell);
  // Cell relative to the minimum corner of its chunk: each axis in [0, chunk size).
  static Engine::Int3 LocalOf(Engine::Int3 cell);
  // Division truncated toward zero by size, times size, per axis: the centre of the planning
  // and generation rings (which is not the chunk holding a cell west or south of 0).
  static Engine::Int3 ConvertToChunkPosition(Engine::Int3 cell, Engine::Int3 size);
};

}  // namespace Qub
