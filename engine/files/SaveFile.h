#pragma once
// One world's save file: an SQLite database with one table `kv(key TEXT PRIMARY KEY, value
// BLOB)`, each value a JSON document encoded as MessagePack.
//
// Crash safety: the file runs in WAL mode with synchronous=NORMAL; every Save is one
// BEGIN IMMEDIATE ... COMMIT, so after a crash (or a kill) the file holds exactly the last
// committed save of every entry. A failed write (a full disk) rolls back, keeps the previous
// generation of every entry and leaves the connection usable for a retry.
//
// Log size: every save appends to the WAL; Checkpoint copies it into the main file and cuts it
// back. The owner checkpoints once the log passes WalLimitBytes (WalBytes), and SQLite cuts a
// checkpointed log to that size (journal_size_limit), so the log stays small during play and
// a nearly full disk is not filled by it.
//
// Damage: Open refuses a file that is not a database, carries a foreign application_id or fails
// `quick_check`; Load reports a value that does not decode. Such a file must not be written
// again: the caller hands it to WorldFolder::MarkDamaged.
//
// Threads: a SaveFile belongs to one thread at a time, the thread that saves. It may be opened
// on one thread and handed to another (the auto-save thread) when the handover synchronises
// (a lock, a queue, a join); calls on one SaveFile never overlap. Another thread that needs to
// read the same world opens its own SaveFile: WAL lets it read while the owner writes.

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

enum class SaveFileError {
  None,
  CannotOpen,    // missing, no permission, locked, WAL refused: the file itself may be fine
  NotADatabase,  // garbage where a database should be
  Foreign,       // another program's database
  Damaged,       // ours, but quick_check fails, the table is missing, or its header makes it
                 // unwritable (a write version or schema format that we do not write)
  ReadOnly,      // a sound world in a folder or file system that cannot be written
};

class SaveFile {
public:
  // "Qub!" in the database header; a file without it is not one of our worlds.
  static constexpr std::int32_t ApplicationId = 0x51756221;

  // Files SQLite writes beside a world ("<name>-wal" ...); they belong to the world.
  static constexpr std::array<std::string_view, 3> SideFileSuffixes = {"-wal", "-shm",
                                                                       "-journal"};

  // The log size past which the owner checkpoints, and to which SQLite cuts a checkpointed log.
  static constexpr std::int64_t WalLimitBytes = 1 << 20;

  // OpenOrCreate and OpenExisting open for saving; a world whose folder cannot be written opens
  // for reading only and answers ReadOnly with the file set (every Save then fails).
  // ReadOnly opens an existing world for reading only on purpose.
  enum class Mode { OpenOrCreate, OpenExisting, ReadOnly };

  struct OpenResult {
    std::unique_ptr<SaveFile> file;  // owned by the caller; empty on failure (set for ReadOnly)
    SaveFileError error = SaveFileError::None;
    std::string reason;  // why it failed, for the caller's log line
    // True when the file is unreadable content (rename it aside, never overwrite it).
    bool IsDamage() const;
  };

  // One entry of a save: a key and its MessagePack bytes (see Encode).
  struct Entry {
    std::string key;
    std::vector<std::uint8_t> value;
    // An entry holding the encoding of `value`.
    static Entry Of(std::string key, const nlohmann::json& value);
  };

  enum class LoadStatus { Found, Missing, Undecodable, Failed };

  struct LoadResult {
    LoadStatus status = LoadStatus::Missing;
    nlohmann::json value;  // set when Found
  };

  // Opens (or, in OpenOrCreate mode, creates) the world file at `path`. A world that cannot be
  // written is opened read-only (SQLite's mode=ro, or immutable where not even the shared
  // memory file can be made) and reported ReadOnly. Any thread; the returned file then
  // belongs to the caller's thread.
  static OpenResult Open(const std::filesystem::path& path, Mode mode);

  // The MessagePack encoding of a JSON value. Pure; any thread.
  static std::vector<std::uint8_t> Encode(const nlohmann::json& value);

  ~SaveFile();
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  const std::filesystem::path& Path() const { return path; }

  // The value under `key`: Found with the value, Missing, Undecodable (damaged content; see
  // LastError for the key) or Failed (the read itself failed). Owner thread.
  LoadResult Load(std::string_view key);

  // Writes every entry (insert or replace) in one transaction: all of them or none. False on
  // failure, with the previous generation of every entry kept and the reason in LastError.
  // Owner thread.
  bool Save(std::span<const Entry> entries);

  // Copies the WAL into the main file and truncates it, so the main file alone is complete
  // (world closed, app paused or sent to the background). False when another connection
  // blocks it; nothing is lost then. Owner thread.
  bool Checkpoint();

  // The size of the world's WAL file now (0 when there is none). Owner thread.
  std::uintmax_t WalBytes() const;

  // Writes a complete, consistent copy of the world to `target`, which must not exist. Owner
  // thread.
  bool CopyTo(const std::filesystem::path& target);

  // Checkpoints and closes the connection; later calls fail with "closed". False when closing
  // reported an error (committed saves are safe regardless). Owner thread. The destructor
  // closes too.
  bool Close();

  // Why the last failing call failed. Owner thread.
  const std::string& LastError() const { return lastError; }

private:
  SaveFile(std::filesystem::path path, sqlite3* db);
  static OpenResult OpenReadOnly(const std::filesystem::path& path);
  bool Prepare();
  void Discard();
  bool Fail(std::string_view what);
  void ResetWrite();

  std::filesystem::path path;
  sqlite3* db = nullptr;
  sqlite3_stmt* selectStatement = nullptr;
  sqlite3_stmt* upsertStatement = nullptr;
  std::string lastError;
};

}  // namespace Engine
