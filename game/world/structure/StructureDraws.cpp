#include "game/world/structure/StructureDraws.h"

#include <algorithm>
#include <cassert>
#include <climits>

namespace Qub {

namespace {

using Cells = AnchorMap::Cells;

// The tests from (k, n) on, offset(random) drawing a test's offset r - lo. Cells where no test
// is allowed only move the generator on, without the compare. Generator, k and n are worked on
// in locals, which stay in registers (stores through the references could alias the cuts).
template <class Offset>
bool Walk(Engine::Random& random, Offset offset, const int64_t* below, std::span<const Cells> allowed,
          const Cells& live, int& k, size_t& n) {
  const size_t count = allowed.size();
  Engine::Random local = random;
  int cell = k;
  size_t test = n;
  const auto finish = [&](bool found) {
    random = local;
    k = cell;
    n = test;
    return found;
  };
  while (cell < ChunkGrid::SizeY) {
    const int next = live.NextFrom(cell);
    if (next > cell) {
      // The rest of this cell's tests and all tests of the cells up to next; four at a time, as
      // the loop's own count costs about what a draw's compare would.
      int64_t skipped = static_cast<int64_t>(next - cell) * static_cast<int64_t>(count) - static_cast<int64_t>(test);
      for (; skipped >= 4; skipped -= 4) {
        offset(local);
        offset(local);
        offset(local);
        offset(local);
      }
      for (; skipped > 0; --skipped) offset(local);
      cell = next;
      test = 0;
      if (cell == ChunkGrid::SizeY) break;
    }
    for (; test < count; ++test)
      if (offset(local) < below[test] && allowed[test].Has(cell)) return finish(true);
    ++cell;
    test = 0;
  }
  return finish(false);
}

}  // namespace

void StructureDraws::Prepare(const Noise::XZRange& next, std::span<const float> probability) {
  const bool sameRange = next.diagonal == range.diagonal && next.lo == range.lo && next.hi == range.hi;
  if (sameRange && std::equal(probability.begin(), probability.end(), probabilities.begin(), probabilities.end()))
    return;
  range = next;
  probabilities.assign(probability.begin(), probability.end());
  cutsFound = false;
}

void StructureDraws::FindCuts() {
  if (cutsFound) return;
  below.resize(probabilities.size());
  fixed.resize(probabilities.size());
  for (size_t n = 0; n < probabilities.size(); ++n) {
    const Noise::DrawCut cut = Noise::CutOf(range, 100, probabilities[n]);
    below[n] = cut.below;
    fixed[n] = cut.within;
  }
  cutsFound = true;
}

bool StructureDraws::Find(Engine::Random& random, std::span<const Cells> allowed, int& k, size_t& n) {
  assert(allowed.size() == probabilities.size() && "StructureDraws::Find needs one cell set per test");
  const size_t count = probabilities.size();
  Cells live;
  for (const Cells& cells : allowed) live |= cells;
  // Most columns have no cell where a structure may stand: their tests need no cuts.
  if (live.NextFrom(k) < ChunkGrid::SizeY) FindCuts();
  const int64_t span = static_cast<int64_t>(range.hi) - range.lo;
  // Noise::CutOf's columns without draws: every answer is fixed.
  if (range.diagonal || span <= 0) {
    for (; k < ChunkGrid::SizeY; ++k, n = 0) {
      if (!live.Has(k)) continue;
      for (; n < count; ++n)
        if (allowed[n].Has(k) && fixed[n]) return true;
    }
    return false;
  }
  // Next(lo, hi) - lo is Next(0, span) from the same draws, which needs no range check per draw.
  // A span beyond the int range (columns tens of millions of cells apart) keeps the full form.
  if (span > INT_MAX) {
    const auto offset = [lo = range.lo, hi = range.hi](Engine::Random& r) {
      return static_cast<int64_t>(r.Next(lo, hi)) - lo;
    };
    return Walk(random, offset, below.data(), allowed, live, k, n);
  }
  const auto offset = [narrow = static_cast<int>(span)](Engine::Random& r) { return r.Next(0, narrow); };
  return Walk(random, offset, below.data(), allowed, live, k, n);
}

}  // namespace Qub
