#pragma once
// The compressed form of cold cell data (chunk grids, column maps): 16-bit values packed with
// zstd at its fastest level. Block data is long runs and few distinct ids, so a 64 KiB grid of
// terrain packs to about 2 KiB. Each thread keeps its own compression contexts.

#include <cstdint>
#include <span>
#include <vector>

namespace Qub {

class CellPacker {
public:
  // The packed form of values; owned by the caller. Any thread.
  static std::vector<uint8_t> Pack(std::span<const uint16_t> values);
  // Unpacks bytes (made by Pack from exactly values.size() values) into values; false, with
  // values left unspecified, when bytes are not such a form. Any thread.
  static bool Unpack(std::span<const uint8_t> bytes, std::span<uint16_t> values);
};

}  // namespace Qub
