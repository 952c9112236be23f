#include "game/world/CellPacker.h"

#include <zstd.h>

#include <memory>

namespace Qub {

namespace {

constexpr int Level = 1;  // the fastest level packs terrain nearly as small as the default

struct FreeCompression {
  void operator()(ZSTD_CCtx* context) const { ZSTD_freeCCtx(context); }
};
struct FreeDecompression {
  void operator()(ZSTD_DCtx* context) const { ZSTD_freeDCtx(context); }
};

// Contexts are reused: making one costs more than packing a grid.
ZSTD_CCtx* CompressionContext() {
  thread_local std::unique_ptr<ZSTD_CCtx, FreeCompression> context(ZSTD_createCCtx());
  return context.get();
}
ZSTD_DCtx* DecompressionContext() {
  thread_local std::unique_ptr<ZSTD_DCtx, FreeDecompression> context(ZSTD_createDCtx());
  return context.get();
}

}  // namespace

std::vector<uint8_t> CellPacker::Pack(std::span<const uint16_t> values) {
  std::vector<uint8_t> bytes(ZSTD_compressBound(values.size_bytes()));
  const size_t size = ZSTD_compressCCtx(CompressionContext(), bytes.data(), bytes.size(), values.data(),
                                        values.size_bytes(), Level);
  // The bound always fits, so compression cannot fail for want of room.
  bytes.resize(ZSTD_isError(size) ? 0 : size);
  bytes.shrink_to_fit();
  return bytes;
}

bool CellPacker::Unpack(std::span<const uint8_t> bytes, std::span<uint16_t> values) {
  const size_t size =
      ZSTD_decompressDCtx(DecompressionContext(), values.data(), values.size_bytes(), bytes.data(), bytes.size());
  return !ZSTD_isError(size) && size == values.size_bytes();
}

}  // namespace Qub
