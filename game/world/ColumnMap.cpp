/*
 * Keeps column values in 16 x 16 blocks, each holding either a plain array or packed bytes. Set
 * and at find the block and go through Unpacked, which restores a packed block for good;
 * CompactFarFrom turns distant blocks back into bytes. The present bits are never packed, so
 * contains answers without unpacking anything.
 */
#include "game/world/ColumnMap.h"

#include <fmt/format.h>

#include <cassert>
#include <cstdlib>
#include <stdexcept>

#include "game/world/CellPacker.h"
#include "kit/Common/GameLog.h"
#include "kit/Common/Utilities.h"

namespace {

constexpr auto ColumnMapLog = Lumo::GameLog("ColumnMap");

}  // namespace

namespace Qub {

namespace {
// Floor division that holds over the whole int range (v - size + 1 would overflow near the
// smallest int).
int FloorDiv(int v, int size) { return v / size - (v % size < 0 ? 1 : 0); }
}  // namespace

// Rounds down on both axes, so columns -16 to -1 fall in block -1 and -17 in block -2; plain
// division would put -1 in block 0.
Engine::Int2 ColumnMap::BlockOf(Engine::Int2 column) {
  return {FloorDiv(column.x, Side), FloorDiv(column.y, Side)};
}

// The offset from the block's minimum corner is 0..15 even for negative columns: (-1, 5) lies in
// block (-1, 0) and gives 15 * 16 + 5 = 245.
int ColumnMap::IndexIn(Engine::Int2 column) {
  const Engine::Int2 block = BlockOf(column);
  return (column.x - block.x * Side) * Side + (column.y - block.y * Side);
}

ColumnMap::Values& ColumnMap::Unpacked(Block& block) {
  if (block.values) return *block.values;
  block.values = std::make_unique<Values>();
  if (!CellPacker::Unpack(block.packed, *block.values)) {
    // Only damaged memory gets here; the block's columns read as zero rather than as garbage.
    ColumnMapLog.Error(
        fmt::format("a packed block of columns ({} bytes) does not unpack", block.packed.size()));
    // The present bits stay set, so at returns 0 for these columns instead of throwing.
    block.values->fill(0);
  }
  block.packed = std::vector<std::uint8_t>();  // an empty list would keep the capacity
  return *block.values;
}

void ColumnMap::Set(Engine::Int2 column, std::uint32_t value) {
  assert(value <= 0xFFFF && "column values are 16-bit");
  Block& block = blocks[BlockOf(column)];
  const int index = IndexIn(column);
  // Tested before the bit is set, so replacing a value does not count the column twice.
  if (!block.present[index]) ++count;
  block.present[index] = true;
  Unpacked(block)[index] = static_cast<std::uint16_t>(value);
}

bool ColumnMap::contains(Engine::Int2 column) const {
  const auto found = blocks.find(BlockOf(column));
  return found != blocks.end() && found->second.present[IndexIn(column)];
}

std::uint32_t ColumnMap::at(Engine::Int2 column) const {
  const auto found = blocks.find(BlockOf(column));
  if (found == blocks.end() || !found->second.present[IndexIn(column)])
    throw std::out_of_range(fmt::format("no value for column ({}, {})", column.x, column.y));
  return Unpacked(found->second)[IndexIn(column)];
}

std::size_t ColumnMap::CompactFarFrom(Engine::Int2 centre, int keepBlocks) {
  const Engine::Int2 middle = BlockOf(centre);
  std::size_t compacted = 0;
  for (auto& [position, block] : blocks) {
    if (!block.values) continue;
    // The kept area is a square: keepBlocks 2 leaves up to 5 x 5 blocks alone.
    if (std::abs(position.x - middle.x) <= keepBlocks && std::abs(position.y - middle.y) <= keepBlocks) continue;
    std::vector<std::uint8_t> bytes = CellPacker::Pack(*block.values);
    if (bytes.empty()) continue;  // no room for a context: stays unpacked
    block.packed = std::move(bytes);
    block.values.reset();
    ++compacted;
  }
  return compacted;
}

std::size_t ColumnMap::ValueBytes() const {
  std::size_t bytes = 0;
  for (const auto& entry : blocks) bytes += entry.second.values ? sizeof(Values) : entry.second.packed.size();
  return bytes;
}

}  // namespace Qub
