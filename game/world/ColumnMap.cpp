#include "game/world/ColumnMap.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Qub {

namespace {
// Floor division that holds over the whole int range (v - size + 1 would overflow near the
// smallest int).
int FloorDiv(int v, int size) { return v / size - (v % size < 0 ? 1 : 0); }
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
