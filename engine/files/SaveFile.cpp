/*
 * Stores a world as a key-value table in a SQLite file, with JSON values encoded as MessagePack.
 * Open picks the way in by mode and file permissions, creates or checks the database, prepares the
 * two statements and only then hands out the SaveFile; a refused file is let go through Discard.
 * The object owns the connection and both statements, which Load and Save reuse and must reset
 * after each use. Close checkpoints the log and clears the connection, after which Load, Save,
 * Checkpoint and CopyTo fail as closed.
 */
#include "engine/files/SaveFile.h"

#include "engine/files/DurableFile.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <system_error>

namespace Engine {
namespace {

// Long enough for a checkpoint to wait out a reader's short snapshot.
constexpr int BusyTimeoutMs = 2000;

// The outcome of a setup step; an error of None means success, and the functions below pass the
// first failure up unchanged.
struct Problem {
  SaveFileError error = SaveFileError::None;
  std::string reason;
};

// SQLite keeps only the latest error per connection, so this must run before another call on it.
// Without a connection the text comes from the code alone.
std::string Message(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return text + " (code " + std::to_string(rc) + ")";
}

Problem Classify(sqlite3* db, int rc, std::string_view what) {
  // The default for lock, permission and I/O trouble, which says nothing about the content;
  // IsDamage does not count it as damage.
  SaveFileError error = SaveFileError::CannotOpen;
  // The low byte is the primary code, so this works with extended codes on or off: 267 (a kind of
  // SQLITE_CORRUPT) & 0xff gives 11, SQLITE_CORRUPT itself.
  if ((rc & 0xff) == SQLITE_NOTADB) error = SaveFileError::NotADatabase;
  if ((rc & 0xff) == SQLITE_CORRUPT) error = SaveFileError::Damaged;
  const std::string message = Message(db, rc);
  // A schema format newer than any we write: the file can never be played or saved here.
  if ((rc & 0xff) == SQLITE_ERROR && message.find("unsupported file format") != std::string::npos)
    error = SaveFileError::Damaged;
  return {error, std::string(what) + ": " + message};
}

// Whether this process may write `path` and make files beside it.
bool Writable(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  // The folder must be writable too, since SQLite makes its log and shared-memory files beside the
  // world. A file that does not exist yet passes when its folder does.
  return ::access(folder.c_str(), W_OK) == 0 && (::access(path.c_str(), W_OK) == 0 || errno == ENOENT);
}

// Byte 18 of the header: the version needed to write the file (1 rollback, 2 WAL).
int HeaderWriteVersion(const std::filesystem::path& path) {
  // Gives 0 when the file cannot be opened or is shorter than 20 bytes. The result is used in an
  // error message, not for a decision.
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return 0;
  unsigned char header[20] = {};
  const std::size_t read = std::fread(header, 1, sizeof header, in);
  std::fclose(in);
  return read == sizeof header ? header[18] : 0;
}

// Runs `sql`, handing each result row to `row`; returns the final result code.
int Query(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  // An error ends the loop just as the last row does, so the statement is finalised either way and
  // the error code survives in rc.
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    if (row) row(statement);
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Leaves number as it was when the query gives no row, so callers set a starting value.
int QueryNumber(sqlite3* db, const char* sql, std::int64_t& number) {
  return Query(db, sql, [&](sqlite3_stmt* s) { number = sqlite3_column_int64(s, 0); });
}

std::string ColumnText(sqlite3_stmt* statement) {
  const unsigned char* text = sqlite3_column_text(statement, 0);
  return text ? reinterpret_cast<const char*>(text) : "";
}

Problem UseWal(sqlite3* db) {
  std::string mode;
  int rc = Query(db, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = ColumnText(s); });
  if (rc != SQLITE_OK) return Classify(db, rc, "cannot switch to WAL");
  // SQLite can decline the switch without an error code and answer with the mode still in use, so
  // the answer itself is compared.
  if (mode != "wal") return {SaveFileError::CannotOpen, "WAL refused, journal mode " + mode};
  // This setting and the size limit below belong to the connection, not the file, so each writable
  // open sets them again.
  rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return Classify(db, rc, "cannot set synchronous");
  // A checkpointed log is cut back to this size instead of keeping its largest size on disk.
  const std::string limit = "PRAGMA journal_size_limit=" + std::to_string(SaveFile::WalLimitBytes);
  rc = Query(db, limit.c_str(), nullptr);
  if (rc != SQLITE_OK) return Classify(db, rc, "cannot set journal_size_limit");
  return {};
}

Problem CreateSchema(sqlite3* db) {
  // The journal mode cannot change to WAL inside a transaction, so this comes before BEGIN.
  if (Problem problem = UseWal(db); problem.error != SaveFileError::None) return problem;
  // The id and the table are written in one transaction: a crash leaves both or neither, and Setup
  // does not meet a file with just one of them.
  const std::string sql = "BEGIN IMMEDIATE; PRAGMA application_id=" +
                          std::to_string(SaveFile::ApplicationId) +
                          "; CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value BLOB);"
                          " COMMIT;";
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    Problem problem = Classify(db, rc, "cannot create the world table");
    // A failing statement stops the batch before COMMIT, which can leave the transaction open. The
    // problem was recorded first, because the rollback replaces the connection's error text.
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return problem;
  }
  return {};
}

// Goes from the cheap tests to the full one: program id, then table, then quick_check. The switch
// to WAL comes last, so a file that fails a test is not converted, and a read-only open skips it.
Problem CheckExisting(sqlite3* db, std::int64_t applicationId, bool writable) {
  if (applicationId != SaveFile::ApplicationId) {
    char id[16];
    // The id is a signed 32-bit number; the cast prints -1 as 0xffffffff instead of sign-extended
    // text.
    std::snprintf(id, sizeof id, "0x%08x", static_cast<unsigned>(applicationId));
    return {SaveFileError::Foreign, std::string("a database of another program (application_id ") +
                                        id + ")"};
  }
  std::int64_t tables = 0;
  int rc = QueryNumber(
      db, "SELECT count(*) FROM sqlite_schema WHERE type='table' AND name='kv'", tables);
  if (rc != SQLITE_OK) return Classify(db, rc, "cannot read the schema");
  if (tables == 0) return {SaveFileError::Damaged, "the kv table is missing"};
  std::vector<std::string> findings;
  rc = Query(db, "PRAGMA quick_check", [&](sqlite3_stmt* s) { findings.push_back(ColumnText(s)); });
  if (rc != SQLITE_OK) return Classify(db, rc, "quick_check failed");
  // A sound database answers with the single row "ok"; otherwise each row describes a problem, and
  // the first one goes into the reason.
  if (findings.size() != 1 || findings[0] != "ok") {
    return {SaveFileError::Damaged,
            "quick_check: " + (findings.empty() ? std::string("no answer") : findings[0])};
  }
  return writable ? UseWal(db) : Problem{};
}

// A fresh or empty file gets our table; anything else must prove it is one of our worlds.
Problem Setup(sqlite3* db) {
  std::int64_t applicationId = 0;
  int rc = QueryNumber(db, "PRAGMA application_id", applicationId);
  if (rc != SQLITE_OK) return Classify(db, rc, "cannot read the header");
  std::int64_t objects = 0;
  rc = QueryNumber(db, "SELECT count(*) FROM sqlite_schema", objects);
  if (rc != SQLITE_OK) return Classify(db, rc, "cannot read the schema");
  // Both must hold: an id of 0 with tables already present means someone else's data, and goes to
  // the checks instead of getting our table.
  if (applicationId == 0 && objects == 0) return CreateSchema(db);
  return CheckExisting(db, applicationId, true);
}

// Makes a new, empty world at `path` through a temporary beside it, so a crash never leaves a
// half-made (empty) world file under the world's name.
bool CreateFresh(const std::filesystem::path& path, std::string& reason) {
  // For a world "A" this is "A.new.tmp". The shared suffix makes world listings skip it.
  const std::filesystem::path temp = path.string() + ".new" + std::string(DurableFile::TempSuffix);
  const auto removeTemp = [&] {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    for (std::string_view suffix : SaveFile::SideFileSuffixes)
      std::filesystem::remove(temp.string() + std::string(suffix), ignored);
  };
  // Remains of an earlier crash would otherwise be opened as an existing database, or their log
  // applied to the new one.
  removeTemp();
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Problem problem = rc == SQLITE_OK ? CreateSchema(db) : Classify(db, rc, "cannot create");
  // Closing the only connection checkpoints the log into the file and removes it.
  if (sqlite3_close(db) != SQLITE_OK && problem.error == SaveFileError::None) {
    problem = {SaveFileError::CannotOpen, "cannot close the new world"};
    sqlite3_close_v2(db);
  }
  std::string error;
  // Synced before the rename, so the world's name does not come to stand for data that is still in
  // memory.
  if (problem.error == SaveFileError::None && !DurableFile::SyncFile(temp, &error))
    problem = {SaveFileError::CannotOpen, error};
  std::error_code renameError;
  // Skipped after an earlier failure, which leaves renameError clear so that the line below does
  // not overwrite the first reason.
  if (problem.error == SaveFileError::None) std::filesystem::rename(temp, path, renameError);
  if (renameError) problem = {SaveFileError::CannotOpen, "cannot move the new world into place: " + renameError.message()};
  if (problem.error != SaveFileError::None) {
    removeTemp();
    reason = "cannot create " + path.string() + ": " + problem.reason;
    return false;
  }
  // The world is in place by now, so a failed folder flush does not turn the result into a
  // failure.
  DurableFile::SyncFolder(path.has_parent_path() ? path.parent_path() : ".", &error);
  return true;
}

}  // namespace

// True for verdicts about the content. CannotOpen and ReadOnly are left out, because they concern
// access to the file.
bool SaveFile::OpenResult::IsDamage() const {
  return error == SaveFileError::NotADatabase || error == SaveFileError::Foreign ||
         error == SaveFileError::Damaged;
}

SaveFile::Entry SaveFile::Entry::Of(std::string key, const nlohmann::json& value) {
  return Entry{std::move(key), Encode(value)};
}

// The counterpart of the decoding in Load; the two formats must change together.
std::vector<std::uint8_t> SaveFile::Encode(const nlohmann::json& value) {
  return nlohmann::json::to_msgpack(value);
}

SaveFile::OpenResult SaveFile::Open(const std::filesystem::path& path, Mode mode) {
  std::error_code error;
  const bool exists = std::filesystem::exists(path, error);
  if (mode != Mode::OpenOrCreate && !exists) {
    return {nullptr, SaveFileError::CannotOpen, "no world file " + path.string()};
  }
  // Shorter than a database header: not a world, however SQLite would read it (it takes an
  // empty file for a new database).
  if (exists && std::filesystem::file_size(path, error) < 100 && !error) {
    return {nullptr, SaveFileError::NotADatabase,
            "too short to be a world (" + std::to_string(std::filesystem::file_size(path, error)) + " bytes)"};
  }
  if (mode == Mode::ReadOnly) return OpenReadOnly(path);
  if (!exists && Writable(path)) {
    std::string reason;
    // The new world is closed again at this point and goes through the normal open below, so it
    // passes the same checks as an old one.
    if (!CreateFresh(path, reason)) return {nullptr, SaveFileError::CannotOpen, reason};
  }
  if (!Writable(path)) {
    if (!exists) return {nullptr, SaveFileError::CannotOpen, "cannot create " + path.string() + ": the folder cannot be written"};
    // A result can carry both a usable file and the error ReadOnly, so callers must look at the
    // file as well as the error.
    OpenResult result = OpenReadOnly(path);
    if (result.file) {
      result.error = SaveFileError::ReadOnly;
      result.reason = "the world's folder or file cannot be written";
    }
    return result;
  }
  sqlite3* db = nullptr;
  int flags = SQLITE_OPEN_READWRITE | (mode == Mode::OpenOrCreate ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  // The file owns the handle from here on, so every early return closes it.
  std::unique_ptr<SaveFile> file(new SaveFile(path, db));
  if (rc != SQLITE_OK) {
    // The message is built before Discard closes the connection it is read from.
    std::string reason = "cannot open: " + Message(db, rc);
    file->Discard();
    return {nullptr, SaveFileError::CannotOpen, reason};
  }
  sqlite3_extended_result_codes(db, 1);
  // Set before Setup, so its queries and the WAL switch already wait for a lock held elsewhere
  // instead of failing at once.
  sqlite3_busy_timeout(db, BusyTimeoutMs);
  Problem problem = Setup(db);
  // Comes after Setup because preparing needs the kv table to exist.
  if (problem.error == SaveFileError::None && !file->Prepare()) {
    problem = Classify(db, sqlite3_errcode(db), "cannot prepare");
  }
  // Writable on disk, yet SQLite will not write it: its header asks for a newer writer.
  if (problem.error == SaveFileError::None && sqlite3_db_readonly(db, "main") == 1) {
    problem = {SaveFileError::Damaged, "its header makes it read-only (write version " +
                                           std::to_string(HeaderWriteVersion(path)) + ")"};
  }
  if (problem.error != SaveFileError::None) {
    file->Discard();
    return {nullptr, problem.error, problem.reason};
  }
  return {std::move(file), SaveFileError::None, ""};
}

SaveFile::OpenResult SaveFile::OpenReadOnly(const std::filesystem::path& path) {
  // mode=ro still needs the shared-memory file of a WAL world; where even that cannot be made,
  // immutable reads the main file alone.
  std::string reason;
  for (const char* options : {"?mode=ro", "?immutable=1"}) {
    // In a URI, '?' and '#' in a world's path would end the path: escape them.
    std::string escaped = "file:";
    for (const char c : std::filesystem::absolute(path).string()) {
      // '%' is escaped too, or a path holding "%41" would be read as "A". A name such as "a?b"
      // becomes "a%3Fb".
      if (c == '?' || c == '#' || c == '%') {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
        escaped += hex;
      } else {
        escaped += c;
      }
    }
    escaped += options;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(escaped.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::unique_ptr<SaveFile> file(new SaveFile(path, db));
    if (rc == SQLITE_OK) {
      sqlite3_extended_result_codes(db, 1);
      std::int64_t applicationId = 0;
      rc = QueryNumber(db, "PRAGMA application_id", applicationId);
      Problem problem = rc == SQLITE_OK ? Problem{} : Classify(db, rc, "cannot read the header");
      if (problem.error == SaveFileError::None) problem = CheckExisting(db, applicationId, false);
      if (problem.error == SaveFileError::None && !file->Prepare())
        problem = Classify(db, sqlite3_errcode(db), "cannot prepare");
      // Success still reports ReadOnly, so a caller can tell this file from a writable one.
      if (problem.error == SaveFileError::None) return {std::move(file), SaveFileError::ReadOnly, "opened read-only"};
      file->Discard();
      // A verdict about the content is final. CannotOpen alone leads to the second, immutable
      // attempt, and the reason of the last attempt is the one returned.
      if (problem.error != SaveFileError::CannotOpen) return {nullptr, problem.error, problem.reason};
      reason = problem.reason;
    } else {
      reason = "cannot open read-only: " + Message(db, rc);
      file->Discard();
    }
  }
  return {nullptr, SaveFileError::CannotOpen, reason};
}

// Takes ownership of the connection; Load and Save need Prepare to have succeeded first.
SaveFile::SaveFile(std::filesystem::path file, sqlite3* connection) : path(std::move(file)), db(connection) {}

SaveFile::~SaveFile() { Close(); }

// Both statements are kept for the connection's lifetime. If the second fails the first stays
// prepared, and Discard frees it.
bool SaveFile::Prepare() {
  return sqlite3_prepare_v3(db, "SELECT value FROM kv WHERE key = ?1", -1,
                            SQLITE_PREPARE_PERSISTENT, &selectStatement,
                            nullptr) == SQLITE_OK &&
         sqlite3_prepare_v3(db,
                            "INSERT INTO kv(key, value) VALUES(?1, ?2)"
                            " ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &upsertStatement,
                            nullptr) == SQLITE_OK;
}

// A refused file is left exactly as found: no checkpoint, not even the one SQLite makes when
// the last connection closes.
void SaveFile::Discard() {
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_finalize(selectStatement);
  sqlite3_finalize(upsertStatement);
  selectStatement = upsertStatement = nullptr;
  sqlite3_close_v2(db);
  // With the connection cleared, the destructor's Close returns at once and makes no checkpoint.
  db = nullptr;
}

// Returns false so callers can end with it. It reads the connection's latest error, so it must run
// before a reset, rollback or close.
bool SaveFile::Fail(std::string_view what) {
  lastError = std::string(what) + " (" + path.string() + ")";
  if (db) lastError += ": " + Message(db, sqlite3_extended_errcode(db));
  return false;
}

SaveFile::LoadResult SaveFile::Load(std::string_view key) {
  if (!db) {
    Fail("closed");
    return {LoadStatus::Failed, {}};
  }
  // SQLITE_STATIC means SQLite does not copy the key; it must stay alive until the bindings are
  // cleared at the end.
  sqlite3_bind_text(selectStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  LoadResult result;
  int rc = sqlite3_step(selectStatement);
  if (rc == SQLITE_ROW) {
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(selectStatement, 0));
    int size = sqlite3_column_bytes(selectStatement, 0);
    nlohmann::json value;
    // SQLite gives a null pointer for an empty blob, so an empty value counts as undecodable, as
    // does one stored as text or NULL.
    if (bytes && sqlite3_column_type(selectStatement, 0) == SQLITE_BLOB) {
      // The flags demand that all bytes are used and turn a parse error into a discarded value
      // instead of an exception. Decoding must finish before the reset, which invalidates the
      // bytes.
      value = nlohmann::json::from_msgpack(bytes, bytes + size, true, false);
    } else {
      value = nlohmann::json::value_t::discarded;
    }
    if (value.is_discarded()) {
      // Kept apart from Failed: SQLite read the entry, but its content is not valid MessagePack.
      result.status = LoadStatus::Undecodable;
      lastError = "entry \"" + std::string(key) + "\" of " + path.string() + " does not decode";
    } else {
      result = {LoadStatus::Found, std::move(value)};
    }
  } else if (rc == SQLITE_DONE) {
    result.status = LoadStatus::Missing;
  } else {
    result.status = LoadStatus::Failed;
    Fail("cannot read entry \"" + std::string(key) + "\"");
  }
  // Also ends the read; a statement left on its row would hold its snapshot and hinder
  // checkpoints.
  sqlite3_reset(selectStatement);
  sqlite3_clear_bindings(selectStatement);
  return result;
}

// Readies the statement for the next entry and drops its pointers into the caller's data, which
// was bound without copying.
void SaveFile::ResetWrite() {
  sqlite3_reset(upsertStatement);
  sqlite3_clear_bindings(upsertStatement);
}

// Writes all entries or none, in one transaction. When a key appears twice, the later entry wins
// through the upsert.
bool SaveFile::Save(std::span<const Entry> entries) {
  if (!db) return Fail("closed");
  if (entries.empty()) return true;
  // IMMEDIATE takes the write lock now, so a competing writer makes the save fail here and not
  // halfway through the entries.
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    return Fail("cannot begin a save");
  }
  bool ok = true;
  for (const Entry& entry : entries) {
    sqlite3_bind_text(upsertStatement, 1, entry.key.data(), static_cast<int>(entry.key.size()),
                      SQLITE_STATIC);
    sqlite3_bind_blob64(upsertStatement, 2, entry.value.data(), entry.value.size(),
                        SQLITE_STATIC);
    ok = sqlite3_step(upsertStatement) == SQLITE_DONE;
    // Recorded before ResetWrite, so the message describes the failed step.
    if (!ok) Fail("cannot write entry \"" + entry.key + "\"");
    ResetWrite();
    if (!ok) break;
  }
  if (ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    ok = Fail("cannot commit a save");
  }
  // SQLite may already have rolled back by itself (a full disk); otherwise undo the rest.
  if (!ok && !sqlite3_get_autocommit(db)) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return ok;
}

bool SaveFile::Checkpoint() {
  if (!db) return Fail("closed");
  // Moves the log into the main file and cuts it to zero length. It waits for readers up to the
  // busy timeout, then fails; the log keeps its content for a later try.
  int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  return rc == SQLITE_OK || Fail("cannot checkpoint");
}

std::uintmax_t SaveFile::WalBytes() const {
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(path.string() + "-wal", error);
  // A missing log is normal and counts as 0 bytes, as does one whose size cannot be read.
  return error ? 0 : bytes;
}

bool SaveFile::CopyTo(const std::filesystem::path& target) {
  if (!db) return Fail("closed");
  sqlite3_stmt* statement = nullptr;
  // Writes a compact copy of one consistent state, including changes still in the log. SQLite
  // refuses a target that already holds data. Binding the path avoids quoting it inside the SQL.
  int rc = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_bind_text(statement, 1, target.c_str(), -1, SQLITE_TRANSIENT);
    rc = sqlite3_step(statement);
  }
  // Also right after a failed prepare: the statement is then null, which finalize ignores.
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE || Fail("cannot copy to " + target.string());
}

bool SaveFile::Close() {
  // Makes a second call, or the destructor after an explicit Close, do nothing and succeed.
  if (!db) return true;
  // A reader of another connection may block the checkpoint; the log then stays for later.
  Checkpoint();
  // Open statements would make sqlite3_close refuse with a busy error, so they go first.
  sqlite3_finalize(selectStatement);
  sqlite3_finalize(upsertStatement);
  selectStatement = upsertStatement = nullptr;
  int rc = sqlite3_close(db);
  bool ok = rc == SQLITE_OK || Fail("cannot close");
  // The fallback lets SQLite free the connection once nothing uses it any more. It runs after
  // Fail, which still needs the connection for its message.
  if (!ok) sqlite3_close_v2(db);
  db = nullptr;
  return ok;
}

}  // namespace Engine
