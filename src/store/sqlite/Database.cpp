/*
 * Wraps one SQLite connection. open sets up the handle and checks that the file really is a
 * database, prepare hands out statements from a cache kept per connection and keyed by the SQL
 * text, and close finalizes every cached statement before it closes the handle. A released
 * Statement calls giveBack, which marks its cache entry free for the next prepare of the same
 * text. A failing call leaves its SQLite code and message in lastError_, and a successful open,
 * openInMemory or executeScript clears it; nothing throws.
 */
#include "store/sqlite/Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include "store/sqlite/StatementCache.h"

namespace store {

namespace {
// How long a connection waits for another connection's write lock on the same file.
constexpr int kBusyTimeoutMs = 5000;
}  // namespace

Database::Database() = default;

Database::~Database() { close(); }

bool Database::open(const std::filesystem::path& path, OpenMode mode) {
  // Reopening drops the previous connection and its cached statements first, so one Database holds
  // at most one handle at a time.
  close();
  // FULLMUTEX puts this handle in SQLite's serialized mode. No CREATE flag is passed in any case,
  // so only the ReadWriteCreate branch, through its own ::open, can bring a missing file into
  // being.
  int flags = SQLITE_OPEN_FULLMUTEX;
  switch (mode) {
    case OpenMode::ReadWriteCreate: {
      // SQLite would make the file with the process's default mode; the journal copies the file's mode, so making
      // the file owner-only first keeps every file of the database owner-only.
      int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      // Creating the file failed, so no SQLite handle exists yet; the error is set by hand because
      // there is no handle to read a message from.
      if (fd < 0) {
        lastError_ = {SQLITE_CANTOPEN, "cannot create the database file"};
        return false;
      }
      ::close(fd);
      flags |= SQLITE_OPEN_READWRITE;
      break;
    }
    case OpenMode::ReadWrite:
      flags |= SQLITE_OPEN_READWRITE;
      break;
    case OpenMode::ReadOnly:
      flags |= SQLITE_OPEN_READONLY;
      break;
  }
  sqlite3* db = nullptr;
  // sqlite3_open_v2 can hand back a handle even when it fails. Its message is read from that
  // handle before it is closed, and sqlite3_close_v2 does nothing on a null handle.
  int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    lastError_ = {rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
    sqlite3_close_v2(db);
    return false;
  }
  db_ = db;
  // Only ReadOnly marks the connection read-only; both writable modes clear the flag.
  readOnly_ = mode == OpenMode::ReadOnly;
  // A statement that meets another connection's lock retries for up to 5000 ms before it answers
  // SQLITE_BUSY.
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // With extended codes on, lastError_.code can hold the finer SQLite result codes, not only the
  // primary ones.
  sqlite3_extended_result_codes(db_, 1);
  // Opening is lazy in SQLite: touch the schema so that a file that is not a database fails here.
  if (!execute("SELECT count(*) FROM sqlite_master")) {
    // The error is saved across close(), so the caller still sees why the schema check failed.
    Error error = lastError_;
    close();
    lastError_ = error;
    return false;
  }
  clearError();
  return true;
}

// Opens a private database in memory that is gone once it is closed. Unlike open, it passes CREATE
// itself and sets neither the busy timeout nor the schema check.
bool Database::openInMemory() {
  close();
  sqlite3* db = nullptr;
  int rc =
      sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    lastError_ = {rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
    sqlite3_close_v2(db);
    return false;
  }
  db_ = db;
  readOnly_ = false;
  clearError();
  return true;
}

void Database::close() {
  // Cached statements are finalized before the handle is closed, including any still held by a
  // Statement. Such a Statement must not be used after close.
  for (auto& [text, cached] : cache_) sqlite3_finalize(cached->stmt);
  cache_.clear();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  readOnly_ = false;
}

Statement Database::prepare(std::string_view sql) {
  if (!db_) {
    lastError_ = {SQLITE_MISUSE, "database is not open"};
    return {};
  }
  // Entries are found by exact text, so two spellings of one query compile and cache separately.
  auto it = cache_.find(std::string(sql));
  if (it != cache_.end()) {
    // An entry that is already handed out, for example the same query run inside another's loop,
    // gets a one-off compile instead, so the running cursor is not reset under its reader.
    if (it->second->inUse) return prepareUncached(sql);
    it->second->inUse = true;
    return Statement(this, it->second->stmt, it->second.get());
  }
  sqlite3_stmt* stmt = nullptr;
  // SQLITE_PREPARE_PERSISTENT marks the statement as one kept for a long time, which fits a cache
  // that lives as long as the connection.
  int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  // SQLITE_OK with a null statement means the text held no statement, such as an empty string or
  // only a comment; that case is recorded as misuse.
  if (rc != SQLITE_OK || !stmt) {
    recordError(rc == SQLITE_OK ? SQLITE_MISUSE : rc);
    sqlite3_finalize(stmt);
    return {};
  }
  // The entry is kept on the heap so that the pointer given to Statement stays valid when the map
  // rehashes.
  auto cached = std::make_unique<CachedStatement>();
  cached->stmt = stmt;
  cached->inUse = true;
  CachedStatement* entry = cached.get();
  cache_.emplace(std::string(sql), std::move(cached));
  return Statement(this, stmt, entry);
}

Statement Database::prepareUncached(std::string_view sql) {
  if (!db_) {
    lastError_ = {SQLITE_MISUSE, "database is not open"};
    return {};
  }
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
  if (rc != SQLITE_OK || !stmt) {
    recordError(rc == SQLITE_OK ? SQLITE_MISUSE : rc);
    sqlite3_finalize(stmt);
    return {};
  }
  // A null cache entry tells Statement::release to finalize this statement rather than return it
  // to the cache.
  return Statement(this, stmt, nullptr);
}

bool Database::executeScript(std::string_view sql) {
  if (!db_) {
    lastError_ = {SQLITE_MISUSE, "database is not open"};
    return false;
  }
  // sqlite3_exec needs a NUL-terminated string, which a string_view does not promise, so the text
  // is copied first. It runs the statements in order and stops at the first one that fails.
  std::string text(sql);
  int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    recordError(rc);
    return false;
  }
  clearError();
  return true;
}

bool Database::tableExists(std::string_view table) {
  // Goes through the cache like any other query; COLLATE NOCASE lets a lookup of "user" find a
  // table named USER.
  Statement statement = prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
  if (!statement.bindAll(table)) return false;
  return statement.step() == Step::Row;
}

// Reads 0 when no connection is open, the same as when nothing was changed.
int Database::changes() const { return db_ ? sqlite3_changes(db_) : 0; }

int64_t Database::lastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

void Database::recordError(int code) {
  lastError_.code = code;
  lastError_.message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
}

// Called only from Statement::release, after the statement has been reset and its bindings
// cleared.
void Database::giveBack(CachedStatement* cached) { cached->inUse = false; }

}  // namespace store
