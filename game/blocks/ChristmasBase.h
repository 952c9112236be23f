#pragma once
// Base of the Christmas decoration blocks, which drop gifts by rarity; never made directly.

#include <array>
#include <utility>
#include <vector>

#include "game/blocks/ObjectBlock.h"

namespace Qub {

class ChristmasBase : public ObjectBlock {
public:
  // Probability of the extra drop, by rarity.
  static constexpr std::array<float, 3> rarityWeight = {0.1f, 0.2f, 0.4f};
  // Count range (upper end exclusive) of each guaranteed drop, by rarity.
  static constexpr std::array<std::pair<int32_t, int32_t>, 3> mustDropNum = {
      {{1, 3}, {2, 5}, {5, 10}}};
  // Filler items: dirt, diorite, granite, andesite, weeds, the two flowers and two items.
  static constexpr std::array<uint32_t, 9> garbageIDs = {2, 12, 13, 14, 150, 151, 152, 308, 325};

  // Rarity 0..2, given by the class.
  const int32_t RarityIndex;

  // What breaking the block gives, as (item id, count): one item of every guaranteed drop
  // group, with probability rarityWeight randomItemsNum weighted extra items, and one or two
  // filler stacks of 1 or 2. Empty without a Christmas-block row. Main thread.
  std::vector<std::pair<uint32_t, int32_t>> DropItems(int randomItemsNum) const;
  // DropItems(1), every id repeated by its count; true. Main thread.
  bool OnDrop(std::vector<uint32_t>& items) override { return DropInto(items, 1); }

protected:
  ChristmasBase(uint32_t id, int32_t rarityIndex) : ObjectBlock(id), RarityIndex(rarityIndex) {}

  // Appends DropItems(randomItemsNum), every id repeated by its count; true.
  bool DropInto(std::vector<uint32_t>& items, int randomItemsNum) const;
  // A tree's dig at its trunk cell in Time[0]; a finished dig fells the whole tree (its
  // ChristmasTreeEntity clears the leaves and special cells). Main thread.
  float FellTree(Engine::Int3 cell, bool reset);
};

}  // namespace Qub
