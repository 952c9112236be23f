/*
 * Runs all bursts through one fixed ring of particles. Burst overwrites slots from a shared cursor
 * onward, Update ages and moves them, and DrawAll turns each live one into an instance of a common
 * cube. A slot is live exactly while it holds a material, so every loop tests that pointer first.
 */
#include "engine/anim/Particles.h"

#include <glm/gtc/matrix_transform.hpp>

#include <random>

#include "engine/anim/CuboidModel.h"
#include "engine/anim/ModelMeshBuilder.h"
#include "engine/render/InstanceBatches.h"

namespace Engine {

std::vector<Particles::Particle> Particles::pool;
std::size_t Particles::next = 0;

const std::shared_ptr<Mesh>& Particles::CubeMesh() {
  static const std::shared_ptr<Mesh> mesh = [] {
    CuboidModel cube;
    cube.name = "Particle";
    ModelPart part;
    part.name = "cube";
    // A tile on every face keeps BuildMesh from marking the faces as untiled.
    part.faceTiles.fill(Int2(0, 0));
    cube.parts.push_back(part);
    return ModelMeshBuilder::BuildMesh(cube);
  }();
  return mesh;
}

void Particles::Burst(const ParticleBurst& burst, Vec3 position, std::uint32_t seed) {
  if (!burst.material || burst.count <= 0) return;
  // Sized once, on the first burst that throws anything. A burst larger than Capacity wraps round
  // and overwrites its own first particles.
  if (pool.empty()) pool.resize(Capacity);
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (int i = 0; i < burst.count; ++i) {
    Particle& p = pool[next];
    next = (next + 1) % pool.size();
    // Evenly round the sphere: a uniform height and a uniform angle about the vertical.
    const float y = unit(random) * 2 - 1, angle = unit(random) * 6.2831853f;
    // The max keeps rounding from putting a negative number under the root. A height of 0.6 gives
    // a ring radius of 0.8.
    const float ring = std::sqrt(std::max(0.0f, 1 - y * y));
    const Vec3 direction(ring * std::cos(angle), y, ring * std::sin(angle));
    p.position = position + direction * 0.25f;
    // A speed of 2 scatters between 1 and 2; rise is added afterwards, unscaled.
    p.velocity = direction * burst.speed * (0.5f + 0.5f * unit(random)) + Vec3(0, burst.rise, 0);
    p.age = 0;
    p.life = burst.minLife + (burst.maxLife - burst.minLife) * unit(random);
    p.size = burst.size * (0.7f + 0.6f * unit(random));
    p.gravity = burst.gravity;
    p.color = burst.color;
    // Picks one cell of a 4 by 4 grid. The factor 3.999 keeps the index at 3 or below even for a
    // draw of 1; a draw of 0.6 gives index 2, offset 0.5.
    const Vec2 quarter(std::floor(unit(random) * 3.999f) * 0.25f, std::floor(unit(random) * 3.999f) * 0.25f);
    p.uvRect = {burst.uvRect.x + quarter.x * burst.uvRect.z, burst.uvRect.y + quarter.y * burst.uvRect.w,
                burst.uvRect.z * 0.25f, burst.uvRect.w * 0.25f};
    p.material = burst.material;
  }
}

void Particles::Update(float dt) {
  for (Particle& p : pool) {
    if (!p.material) continue;
    p.age += dt;
    // Retiring before moving leaves only particles with age below life, which keeps the shrink
    // factor in DrawAll above zero.
    if (p.age >= p.life) {
      p.material.reset();
      continue;
    }
    p.velocity.y -= p.gravity * dt;
    p.position += p.velocity * dt;
  }
}

void Particles::DrawAll() {
  for (const Particle& p : pool) {
    if (!p.material) continue;
    // Shrinks linearly: at age 0.3 of a 0.6 second life the edge is half its starting size.
    const float edge = p.size * (1 - p.age / p.life);
    InstanceData copy;
    copy.objectToWorld = glm::scale(glm::translate(Mat4(1), p.position), Vec3(edge));
    copy.tint = p.color;
    copy.uvRect = p.uvRect;
    InstanceBatches::Add(CubeMesh(), 0, p.material, 0, copy);
  }
}

int Particles::LiveCount() {
  int live = 0;
  for (const Particle& p : pool) live += p.material ? 1 : 0;
  return live;
}

void Particles::Clear() {
  for (Particle& p : pool) p.material.reset();
  next = 0;
}

}  // namespace Engine
