#pragma once
// One pass of the chunk planner: which chunk positions round the camera stay shown and which
// are worth loading, nearest first. Pure; the planning thread of ChunkSystem runs it.

#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "game/blocks/Int3Hash.h"

namespace Qub {

class ChunkPlan {
public:
  // Chunks this close (blocks, to their minimum corner) are requested in every direction.
  static constexpr float NearDistance = 48;
  // Farther chunks are requested only within this angle (degrees) of the view direction.
  static constexpr float ViewAngle = 70;
  // Blocks per chunk the range tests count, whatever the chunk size.
  static constexpr float BlocksPerChunk = 16;

  // Positions to keep shown (closer than renderDistance chunks).
  std::unordered_set<Engine::Int3, Int3Hash> keep;
  // Positions to load, sorted by distance to the ring centre; equal distances in ring order.
  std::vector<Engine::Int3> candidates;

  // The pass for a camera at cameraPosition looking along cameraForward, over the ring of
  // renderDistance chunks of size round it. Any thread.
  static ChunkPlan Make(Engine::Vec3 cameraPosition, Engine::Vec3 cameraForward,
                        int renderDistance, Engine::Int3 size);

};

}  // namespace Qub
