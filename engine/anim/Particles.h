#pragma once
// Simple particle bursts (block bits, blood, the flash of an explosion): one pool of small
// cubes shared by every burst, so a burst never allocates; when the pool is full the oldest
// particles are taken over. Each cube flies, falls, shrinks to nothing at the end of its life,
// and all live particles of one material are drawn in one instanced batch. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Material;
class Mesh;

// What one burst throws.
struct ParticleBurst {
  int count = 12;
  // Starting speed (units per second), spread evenly round a sphere and lifted by rise.
  float speed = 2;
  float rise = 1.5f;
  // Downward pull (units per second squared) and the life span range in seconds.
  float gravity = 9;
  float minLife = 0.4f, maxLife = 0.9f;
  // Edge of a cube at birth.
  float size = 0.1f;
  Color color{1, 1, 1, 1};
  // The texture rectangle the cubes show (offset, scale); each cube takes a random quarter.
  Vec4 uvRect{0, 0, 1, 1};
  // Drawn with this material ("Qub/Model"); none draws nothing.
  std::shared_ptr<Material> material;
};

class Particles {
public:
  static constexpr int Capacity = 1024;

  // Throws a burst from position; seed makes its scatter repeatable.
  static void Burst(const ParticleBurst& burst, Vec3 position, std::uint32_t seed);
  // Moves every live particle by dt seconds and retires those whose life is over.
  static void Update(float dt);
  // Adds the live particles to the instance batches.
  static void DrawAll();
  // Particles alive now.
  static int LiveCount();
  // Retires every particle (a scene change).
  static void Clear();
  // The cube every particle is drawn with.
  static const std::shared_ptr<Mesh>& CubeMesh();

private:
  struct Particle {
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    float age = 0, life = 0;
    float size = 0, gravity = 0;
    Color color;
    Vec4 uvRect{0, 0, 1, 1};
    std::shared_ptr<Material> material;
  };
  static std::vector<Particle> pool;
  static std::size_t next;
};

}  // namespace Engine
