#include "game/world/ColumnMap.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Qub {

namespace {
int FloorDiv(int v, int size) { return (v >= 0 ? v : v - size + 1) / size; }
}  // namespace

Engine::Int2 ColumnMap::BlockOf(Engine::Int2 column) {
  return {FloorDiv(column.x, Side), FloorDiv(column.y, Side)};
}

int ColumnMap::IndexIn(Engine::Int2 column) {
  const Engine::Int2 block = BlockOf(column);
  return (column.x - block.x * Side) * Side + (column.y - block.y * Side);
}

void ColumnMap::Set(Engine::Int2 column, std::uint32_t value) {
  Block& block = blocks[BlockOf(column)];
  const int index = IndexIn(column);
  if (!block.present[index]) ++count;
  block.present[index] = true;
  block.values[index] = value;
}

bool ColumnMap::contains(Engine::Int2 column) const {
  const auto found = blocks.find(BlockOf(column));
  return found != blocks.end() && found->second.present[IndexIn(column)];
}

std::uint32_t ColumnMap::at(Engine::Int2 column) const {
  const auto found = blocks.find(BlockOf(column));
  if (found == blocks.end() || !found->second.present[IndexIn(column)])
    throw std::out_of_range(fmt::format("no value for column ({}, {})", column.x, column.y));
  return found->second.values[IndexIn(column)];
}

}  // namespace Qub
