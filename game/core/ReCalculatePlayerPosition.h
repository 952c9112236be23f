#pragma once
// Start-up step: puts the player on the nearest free cell. The player's position is rounded to
// its cell, then probed cell by cell: a cell that is not air moves the search up, an air cell
// over air moves it down, and an air cell over something that is not air is the answer. A probe
// that reaches a chunk not generated yet waits a frame (the generator may publish it meanwhile);
// probes of generated chunks follow one another in the same frame.

#include <functional>

#include "engine/core/Math.h"
#include "kit/Produce/Produce.h"

namespace Qub {

class Block;

struct ReCalculatePlayerPosition final : Lumo::Produce::IProcess {
  // What the world reports at a cell: its block (null counts as not air) and whether the
  // cell's chunk is generated, so that the answer is final.
  struct Probe {
    Block* block = nullptr;
    bool generated = true;
  };
  // The probe of a cell. Main thread.
  using BlockSource = std::function<Probe(Engine::Int3)>;

  // Probes source, or the world's chunk system when source is empty.
  explicit ReCalculatePlayerPosition(BlockSource source = {}) : blocks(std::move(source)) {}

  // Moves the object tagged "Player" to the free cell found from its rounded position. Main
  // thread.
  Engine::Task<void> Process() override;
  std::string Name() const override { return "ReCalculatePlayerPosition"; }

  // The free cell found from position + forward (see above); a frame per probe of a chunk not
  // generated yet, none for the others. Below the
  // world's lowest cell (y = 0) there is nothing to stand on, so a search that sinks stops at
  // y = 0 instead of falling through a column that has no blocks. Main thread.
  static Engine::Task<Engine::Int3> GetAirBlockPosition(Engine::Int3 position, Engine::Int3 forward,
                                                        BlockSource blocks);

private:
  BlockSource blocks;
};

}  // namespace Qub
