/*
 * Both writers assemble their formats field by field in memory, least significant byte first.
 * WriteZip fills two buffers in one pass, the entries and the directory describing them, then
 * joins them and writes the file. MonoWav returns its bytes instead, so they can serve as an
 * archive entry.
 */
#pragma once
// Small zip archives and WAV files written on the spot for the asset tests. Entries are stored
// uncompressed, which every zip reader accepts.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace Engine::Testing {

// Writes a zip archive with the entries (path inside -> bytes), uncompressed.
inline void WriteZip(const std::filesystem::path& file,
                     const std::map<std::string, std::string>& entries) {
  // The CRC-32 that zip uses, computed bit by bit; empty data gives 0.
  auto crc32 = [](const std::string& data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    // Unsigned, because a sign-extended byte above 0x7F would flip the upper bits of crc too.
    for (unsigned char byte : data) {
      crc ^= byte;
      // The mask is all ones when the low bit is set and zero otherwise, so the polynomial is
      // applied without a branch.
      for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
  };
  std::string out, directory;
  auto put = [](std::string& to, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) to.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  for (const auto& [name, data] : entries) {
    // Taken before the header is appended, because the directory must point at the header's first
    // byte.
    const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
    const std::uint32_t crc = crc32(data), size = static_cast<std::uint32_t>(data.size());
    const std::uint32_t nameSize = static_cast<std::uint32_t>(name.size());
    // Local header: version 2.0, no flags, stored, 1980-01-01.
    put(out, 0x04034b50, 4);
    put(out, 20, 2);
    put(out, 0, 2);
    put(out, 0, 2);
    put(out, 0, 2);
    // A DOS date packs years since 1980, month and day: 0 << 9 | 1 << 5 | 1 = 0x21.
    put(out, 0x21, 2);
    put(out, crc, 4);
    // Compressed and plain size are equal for stored data.
    put(out, size, 4);
    put(out, size, 4);
    put(out, nameSize, 2);
    put(out, 0, 2);
    out += name + data;
    put(directory, 0x02014b50, 4);
    put(directory, 20, 2);
    put(directory, 20, 2);
    put(directory, 0, 2);
    put(directory, 0, 2);
    put(directory, 0, 2);
    put(directory, 0x21, 2);
    put(directory, crc, 4);
    put(directory, size, 4);
    put(directory, size, 4);
    put(directory, nameSize, 2);
    put(directory, 0, 2);
    put(directory, 0, 2);
    put(directory, 0, 2);
    put(directory, 0, 2);
    put(directory, 0, 4);
    put(directory, offset, 4);
    directory += name;
  }
  // Must be read before the directory is appended.
  const std::uint32_t directoryOffset = static_cast<std::uint32_t>(out.size());
  out += directory;
  put(out, 0x06054b50, 4);
  put(out, 0, 2);
  put(out, 0, 2);
  put(out, static_cast<std::uint32_t>(entries.size()), 2);
  put(out, static_cast<std::uint32_t>(entries.size()), 2);
  put(out, static_cast<std::uint32_t>(directory.size()), 4);
  put(out, directoryOffset, 4);
  put(out, 0, 2);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream.write(out.data(), static_cast<std::streamsize>(out.size()));
}

// A mono 16-bit PCM WAV file with the samples.
inline std::string MonoWav(const std::vector<std::int16_t>& samples, int rate = 22050) {
  std::string out;
  auto put = [&](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size() * 2);
  out += "RIFF";
  // Counts everything after the first 8 bytes: three samples give 6 data bytes, 42 here and a
  // 50-byte file.
  put(36 + dataSize, 4);
  out += "WAVEfmt ";
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(rate, 4);
  // Bytes per second, at two bytes for each mono sample.
  put(rate * 2, 4);
  put(2, 2);
  put(16, 2);
  out += "data";
  put(dataSize, 4);
  for (std::int16_t sample : samples) put(static_cast<std::uint16_t>(sample), 2);
  return out;
}

}  // namespace Engine::Testing
