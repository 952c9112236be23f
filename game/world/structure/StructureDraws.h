#pragma once
// The structure probability tests of one world column, as the generator runs them: one draw
// from the world's generator per structure per cell, cell k outer and structure n inner, a test
// passing when Noise::DrawInRange(range, 100) <= the structure's probability. A column's cuts
// are found once, so each test is one draw and one compare, and at cells where no structure may
// stand (AnchorMap) the draws only move the generator on. The draws and answers are exactly
// those of Noise::DrawWithin with the Noise::CutOf of the test. The generation thread.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Random.h"
#include "game/world/Noise.h"
#include "game/world/structure/AnchorMap.h"

namespace Qub {

class StructureDraws {
public:
  // Prepares the tests of the column with range, one per entry of probability (structure
  // order). The cuts are found on the first Find that needs them after the range or a
  // probability changed.
  void Prepare(const Noise::XZRange& range, std::span<const float> probability);

  // Runs the tests from (k, n) on, n wrapping to 0 with each new k, until test n passes at a
  // cell k of allowed[n] (true, at that (k, n)) or k reaches SizeY (false). Every test draws
  // exactly as Noise::DrawWithin, allowed or not. allowed holds one set per test.
  bool Find(Engine::Random& random, std::span<const AnchorMap::Cells> allowed, int& k, size_t& n);

private:
  // Fills below and fixed for the current range and probabilities unless they are current.
  void FindCuts();

  Noise::XZRange range;
  std::vector<float> probabilities;
  std::vector<int64_t> below;  // per test: it passes when its draw's offset r - lo is below this
  std::vector<char> fixed;     // per test: the answer when the column draws nothing
  bool cutsFound = false;      // below and fixed belong to range and probabilities
};

}  // namespace Qub
