/*
 * Maps points to cells and cells to chunk corners, keeping the results right below zero. LocalOf
 * is defined through ChunkOf, so corner plus local part gives back the cell.
 */
#include "game/world/WorldCell.h"

#include <cmath>
#include <limits>

#include "game/world/ChunkGrid.h"

namespace Qub {
namespace {

int RoundHalfEven(float value) {
  // nearbyint follows the default rounding mode, which rounds halves to even.
  const double rounded = std::nearbyint(static_cast<double>(value));
  // Compared as doubles because a float cannot hold INT_MAX exactly.
  constexpr double low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
  if (!(rounded > low)) return std::numeric_limits<int>::min();  // NaN lands here too
  if (rounded >= high) return std::numeric_limits<int>::max();
  return static_cast<int>(rounded);
}

int FloorTo(int value, int size) {
  const int quotient = value / size;
  // Integer division truncates toward zero, so a negative value with a remainder needs one step
  // down: with size 16, -1 gives -16, while -16 stays -16.
  return (value % size != 0 && value < 0 ? quotient - 1 : quotient) * size;
}

}  // namespace

Engine::Int3 WorldCell::Round(Engine::Vec3 point) {
  return {RoundHalfEven(point.x), RoundHalfEven(point.y), RoundHalfEven(point.z)};
}

Engine::Int3 WorldCell::ChunkOf(Engine::Int3 cell) {
  return {FloorTo(cell.x, ChunkGrid::SizeX), FloorTo(cell.y, ChunkGrid::SizeY), FloorTo(cell.z, ChunkGrid::SizeZ)};
}

Engine::Int3 WorldCell::LocalOf(Engine::Int3 cell) { return cell - ChunkOf(cell); }

// With size 16, cell -1 gives 0 here where ChunkOf gives -16, so the two are not interchangeable.
Engine::Int3 WorldCell::ConvertToChunkPosition(Engine::Int3 cell, Engine::Int3 size) { return cell / size * size; }

}  // namespace Qub
