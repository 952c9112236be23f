// Cost of one item's voxel model: a 16 x 16 icon with every pixel opaque (6144 vertices, the
// largest an icon makes), voxelized alone and together with its palette as start-up builds it,
// with the heap configured as the game configures it (Engine::Allocator), so the buffers of
// one model are reused by the next rather than taken fresh from the kernel. Budget: 0.1 ms per
// icon.

#include "engine/core/Allocator.h"
#include "engine/render/Texture2D.h"
#include "game/blocks/VoxelUtil.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Sixteen colours in bands, like the shading of a drawn icon.
void PaintIcon(Engine::Texture2D& icon) {
  std::vector<Engine::Color32> pixels;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      pixels.emplace_back(static_cast<uint8_t>(16 * ((x + y) % 16)), 120, 200, 255);
  icon.SetPixels(std::move(pixels));
}

void VoxelizeIcon16(benchmark::State& state) {
  Engine::Allocator::Configure();
  Engine::Texture2D icon(16, 16);
  PaintIcon(icon);
  for (auto _ : state) {
    auto mesh = Qub::VoxelUtil::VoxelizeTexture2D(icon, false, 0.01f);
    benchmark::DoNotOptimize(mesh.get());
  }
}
BENCHMARK(VoxelizeIcon16)->Unit(benchmark::kMicrosecond);

void VoxelModelIcon16(benchmark::State& state) {
  Engine::Allocator::Configure();
  Engine::Texture2D icon(16, 16);
  PaintIcon(icon);
  for (auto _ : state) {
    auto mesh = Qub::VoxelUtil::VoxelizeTexture2D(icon, false, 0.01f);
    auto palette = Qub::VoxelUtil::GenerateTextureMap(mesh.get(), &icon);
    benchmark::DoNotOptimize(palette.get());
  }
}
BENCHMARK(VoxelModelIcon16)->Unit(benchmark::kMicrosecond);

}  // namespace
