#pragma once
// A world packed into a zip file, to move it between machines or keep it aside: one entry,
// WorldEntry, holding a complete copy of the world's database (its log merged in), so the zip
// never depends on side files.
//
// Reading a zip from outside is careful: the entry must be there, no larger than MaxWorldBytes
// by its header and by what actually comes out, and is written through a temporary so a failed
// import leaves nothing behind. Whether the bytes are a world is for SaveFile::Open to say.
//
// Any thread; one call per target at a time.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class WorldArchive {
public:
  static constexpr std::string_view WorldEntry = "world.qub";
  static constexpr std::uintmax_t MaxWorldBytes = std::uintmax_t(1) << 30;

  // Writes `zip` (replacing it) with a consistent copy of the world file at `world`, which may be
  // in play by another connection. The zip's size in bytes, or -1 with the reason in *error.
  static std::int64_t Export(const std::filesystem::path& world, const std::filesystem::path& zip,
                             std::string* error);

  // Writes the world entry of `zip` to `target`, which must not exist. False, with the reason in
  // *error and nothing left at `target`, when the zip cannot be read, lacks the entry, or the
  // entry is too large or does not come out whole.
  static bool Extract(const std::filesystem::path& zip, const std::filesystem::path& target, std::string* error);
};

}  // namespace Engine
