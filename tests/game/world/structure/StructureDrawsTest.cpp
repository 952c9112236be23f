#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/math/Random.h"
#include "game/world/Noise.h"
#include "game/world/structure/AnchorMap.h"
#include "game/world/structure/StructureDraws.h"

namespace Qub {
namespace {

using Cells = AnchorMap::Cells;
using Hits = std::vector<std::pair<int, size_t>>;

// What a hit does to the generator in both runs: a structure built there draws, and its
// probability changes, so the column's cuts are found again.
void Build(Engine::Random& random, std::vector<float>& probability, size_t n) {
  (void)random.Next(0, 2);
  probability[n] += 1.0f;
}

// The tests one by one through Noise::DrawWithin from (k, n) on, as the generator ran them
// before.
Hits Reference(Engine::Random& random, const Noise::XZRange& range, std::vector<float> probability,
               const std::vector<Cells>& allowed, int k = 0, size_t n = 0) {
  Hits hits;
  for (; k < ChunkGrid::SizeY; ++k, n = 0)
    for (; n < probability.size(); ++n)
      if (Noise::DrawWithin(random, range, Noise::CutOf(range, 100, probability[n])) && allowed[n].Has(k)) {
        hits.emplace_back(k, n);
        Build(random, probability, n);
      }
  return hits;
}

Hits Fast(Engine::Random& random, const Noise::XZRange& range, std::vector<float> probability,
          const std::vector<Cells>& allowed, int k = 0, size_t n = 0) {
  Hits hits;
  StructureDraws draws;
  draws.Prepare(range, probability);
  for (; draws.Find(random, allowed, k, n); ++n) {
    hits.emplace_back(k, n);
    Build(random, probability, n);
    draws.Prepare(range, probability);
  }
  return hits;
}

Cells CellsOf(std::initializer_list<int> heights) {
  Cells cells;
  for (const int y : heights) cells.Add(y);
  return cells;
}

TEST(StructureDrawsTest, FindDrawsAndAnswersAsTheTestsOneByOne) {
  const Noise::XZRange ranges[] = {
      {false, 100, 700},
      {false, -320000, 160000},
      // Spans that make Next redraw about one draw in three, within and beyond the int range.
      {false, 0, 1431655766},
      {false, -1073741825, 1073741824},
      {true, 0, 0},
      {false, INT_MAX, INT_MAX},
  };
  const std::vector<std::vector<float>> probabilities = {{0.5f, 0.05f, 15.0f, 1.0f},
                                                         {100.0f, -1.0f, NAN, 50.0f, 0.0f}};
  const std::vector<std::vector<Cells>> allowedSets = {
      {Cells(true)},
      {Cells()},
      {CellsOf({0, 5, 64, 127}), CellsOf({64}), Cells(true), CellsOf({127})},
  };
  for (size_t r = 0; r < std::size(ranges); ++r)
    for (const auto& probability : probabilities)
      for (const auto& pattern : allowedSets) {
        std::vector<Cells> allowed;
        for (size_t n = 0; n < probability.size(); ++n) allowed.push_back(pattern[n % pattern.size()]);
        Engine::Random expected(static_cast<int>(r) * 31 + 5), actual = expected;
        const Hits reference = Reference(expected, ranges[r], probability, allowed);
        EXPECT_EQ(Fast(actual, ranges[r], probability, allowed), reference)
            << "range " << r << " tests " << probability.size() << " hits " << reference.size();
        for (int draw = 0; draw < 4; ++draw) EXPECT_EQ(actual.Next(INT_MIN, INT_MAX), expected.Next(INT_MIN, INT_MAX)) << "range " << r;
      }
}

TEST(StructureDrawsTest, FindResumesMidCellAsTheTestsOneByOne) {
  const Noise::XZRange range{false, -320000, 160000};
  const std::vector<float> probability = {0.5f, 0.05f, 15.0f, 1.0f};
  const std::vector<Cells> allowed = {CellsOf({3, 90}), CellsOf({90}), CellsOf({3, 40, 90}), CellsOf({40})};
  // Mid-cell at a cell where nothing may stand, where some may, and in the last cell.
  const struct {
    int k;
    size_t n;
  } starts[] = {{2, 2}, {3, 1}, {3, 3}, {127, 1}};
  for (const auto& start : starts) {
    Engine::Random expected(99), actual = expected;
    EXPECT_EQ(Fast(actual, range, probability, allowed, start.k, start.n),
              Reference(expected, range, probability, allowed, start.k, start.n))
        << "from " << start.k << ", " << start.n;
    EXPECT_EQ(actual.Next(INT_MIN, INT_MAX), expected.Next(INT_MIN, INT_MAX)) << "from " << start.k << ", " << start.n;
  }
}

}  // namespace
}  // namespace Qub
