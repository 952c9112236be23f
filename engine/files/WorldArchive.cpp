/*
 * Moves a world between its SQLite file and a zip that holds it as one entry. Export opens the
 * world read-only, takes a consistent copy through SaveFile, packs that copy and renames the
 * finished zip into place; Extract checks the entry's size, unpacks it and renames the result to a
 * target that must not exist yet. Both build their output under a temporary name beside the
 * destination and sync it before the rename, so the final name does not show a half-written file.
 * Failures remove the temporary files and hand a reason to the caller.
 */
#include "engine/files/WorldArchive.h"

#include "engine/files/DurableFile.h"
#include "engine/files/SaveFile.h"

#include <fmt/format.h>
#include <zip.h>

#include <array>
#include <cstdio>
#include <memory>
#include <system_error>

namespace Engine {
namespace {

// Appends to the name itself, without a separator: "w.zip" becomes "w.zip.tmp" in the same folder,
// which keeps the later rename within one folder.
std::filesystem::path WithSuffix(std::filesystem::path path, std::string_view suffix) {
  path += suffix;
  return path;
}

void RemoveQuietly(const std::filesystem::path& file) {
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  // The side files go too, since SQLite could take a leftover "-wal" for the log of a new database
  // of the same name.
  for (std::string_view suffix : SaveFile::SideFileSuffixes) std::filesystem::remove(WithSuffix(file, suffix), ignored);
}

// Returns false so that callers can fail in one statement; `error` may be null.
bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

// Copies the text, which belongs to the archive and is gone after zip_discard.
std::string ZipError(zip_t* archive) { return zip_strerror(archive); }

// When zip_open fails there is no archive to ask, just a code. The text is copied before
// zip_error_fini frees it.
std::string OpenError(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// Packs the file at `copy` as the world entry of a new zip at `temp`.
bool Pack(const std::filesystem::path& copy, const std::filesystem::path& temp, std::string* error) {
  int code = 0;
  zip_t* archive = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) return Fail(error, fmt::format("cannot create {}: {}", temp.string(), OpenError(code)));
  // Takes the file from offset 0 to its end (-1). libzip reads it during zip_close, so `copy` must
  // exist until then.
  zip_source_t* source = zip_source_file(archive, copy.c_str(), 0, -1);
  if (!source || zip_file_add(archive, std::string(WorldArchive::WorldEntry).c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
    const std::string reason = ZipError(archive);
    // zip_file_add takes over the source on success; after a failure it is still ours to free.
    if (source) zip_source_free(source);
    zip_discard(archive);
    return Fail(error, fmt::format("cannot pack {}: {}", copy.string(), reason));
  }
  if (zip_close(archive) != 0) {
    const std::string reason = ZipError(archive);
    // A failed zip_close leaves the archive open, so it must be discarded.
    zip_discard(archive);
    return Fail(error, fmt::format("cannot write {}: {}", temp.string(), reason));
  }
  return true;
}

}  // namespace

std::int64_t WorldArchive::Export(const std::filesystem::path& world, const std::filesystem::path& zip,
                                  std::string* error) {
  SaveFile::OpenResult source = SaveFile::Open(world, SaveFile::Mode::ReadOnly);
  if (!source.file) {
    Fail(error, fmt::format("cannot read {}: {}", world.string(), source.reason));
    return -1;
  }
  const std::filesystem::path copy = WithSuffix(zip, ".world.tmp");
  const std::filesystem::path temp = WithSuffix(zip, ".tmp");
  // CopyTo needs a target that does not exist, and an interrupted export may have left one.
  RemoveQuietly(copy);
  const bool copied = source.file->CopyTo(copy);
  // Read before reset() destroys the SaveFile that owns the text.
  const std::string copyError = source.file->LastError();
  source.file.reset();
  if (!copied) {
    RemoveQuietly(copy);
    Fail(error, fmt::format("cannot copy {}: {}", world.string(), copyError));
    return -1;
  }
  std::string reason;
  const bool packed = Pack(copy, temp, &reason);
  RemoveQuietly(copy);
  std::error_code fileError;
  // Content reaches the disk before the name does; in the other order a crash could leave `zip`
  // naming incomplete data.
  if (packed && DurableFile::SyncFile(temp, &reason)) {
    std::filesystem::rename(temp, zip, fileError);
    if (!fileError) {
      // Makes the rename itself durable. A bare file name has an empty parent, which stands for
      // the current folder; a failure here does not undo the export.
      DurableFile::SyncFolder(zip.parent_path().empty() ? "." : zip.parent_path(), nullptr);
      return static_cast<std::int64_t>(std::filesystem::file_size(zip, fileError));
    }
    reason = fmt::format("cannot write {}: {}", zip.string(), fileError.message());
  }
  RemoveQuietly(temp);
  Fail(error, reason);
  return -1;
}

bool WorldArchive::Extract(const std::filesystem::path& zip, const std::filesystem::path& target, std::string* error) {
  std::error_code fileError;
  if (std::filesystem::exists(target, fileError)) return Fail(error, fmt::format("{} exists", target.string()));
  int code = 0;
  zip_t* archive = zip_open(zip.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!archive) return Fail(error, fmt::format("cannot read {}: {}", zip.string(), OpenError(code)));
  // Nothing is to be written back, so the archive is discarded on every return path.
  const std::unique_ptr<zip_t, void (*)(zip_t*)> owned(archive, zip_discard);

  const zip_int64_t index = zip_name_locate(archive, std::string(WorldEntry).c_str(), 0);
  if (index < 0) return Fail(error, fmt::format("{} holds no world (no \"{}\" inside)", zip.string(), WorldEntry));
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
    return Fail(error, fmt::format("cannot read {}: {}", zip.string(), ZipError(archive)));
  // Refuses by the declared size before anything is written; the loop below then holds the data to
  // that size.
  if (stat.size > MaxWorldBytes)
    return Fail(error, fmt::format("the world in {} is too large ({} bytes, at most {})", zip.string(), stat.size,
                                   MaxWorldBytes));
  zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
  if (!entry) return Fail(error, fmt::format("cannot read {}: {}", zip.string(), ZipError(archive)));
  // Declared after `owned`, so it is destroyed first and the entry closes before its archive.
  const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> ownedEntry(entry, zip_fclose);

  const std::filesystem::path temp = WithSuffix(target, ".import.tmp");
  std::FILE* out = std::fopen(temp.c_str(), "wb");
  if (!out) return Fail(error, fmt::format("cannot write {}", temp.string()));
  std::array<char, 1 << 16> buffer{};
  std::uintmax_t total = 0;
  std::string reason;
  // The total is raised and checked before a block is written. With a declared size of 100000 and
  // full reads, 65536 and then 34464 bytes pass and the next read gives 0; a second full block
  // would make 131072 and stop unwritten.
  while (reason.empty()) {
    const zip_int64_t got = zip_fread(entry, buffer.data(), buffer.size());
    if (got < 0) {
      reason = fmt::format("cannot read {}: {}", zip.string(), zip_file_strerror(entry));
    } else if (got == 0) {
      break;
    } else if ((total += static_cast<std::uintmax_t>(got)) > stat.size) {
      reason = fmt::format("the world in {} is larger than its zip header says", zip.string());
    } else if (std::fwrite(buffer.data(), 1, static_cast<std::size_t>(got), out) != static_cast<std::size_t>(got)) {
      reason = fmt::format("cannot write {}", temp.string());
    }
  }
  // Closes on every path and flushes buffered bytes, so a full disk may show up first here. An
  // earlier reason is kept.
  if (std::fclose(out) != 0 && reason.empty()) reason = fmt::format("cannot write {}", temp.string());
  // The loop catches too much data, this catches too little.
  if (reason.empty() && total != stat.size)
    reason = fmt::format("the world in {} is cut short ({} of {} bytes)", zip.string(), total, stat.size);
  if (reason.empty() && DurableFile::SyncFile(temp, &reason)) {
    std::filesystem::rename(temp, target, fileError);
    if (!fileError) return true;
    reason = fmt::format("cannot write {}: {}", target.string(), fileError.message());
  }
  RemoveQuietly(temp);
  return Fail(error, reason);
}

}  // namespace Engine
