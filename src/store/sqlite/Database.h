#pragma once
// One SQLite connection: open, prepared statements cached per connection (the same statement text is compiled
// once), bound values, schema helpers. Failures are answered as false or an invalid statement, with lastError()
// saying why; nothing throws. Used on one sequence at a time (a serial queue or the main thread).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "store/sqlite/Statement.h"

struct sqlite3;

namespace store {

struct Error {
  int code = 0;  // the SQLite result code; 0 when the last operation went well
  std::string message;
};

enum class OpenMode {
  ReadWriteCreate,  // a missing file is made, readable and writable by the owner only
  ReadWrite,
  ReadOnly,  // bundled databases
};

class Database {
 public:
  Database();
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  bool open(const std::filesystem::path& path, OpenMode mode = OpenMode::ReadWriteCreate);
  bool openInMemory();
  void close();
  bool isOpen() const { return db_ != nullptr; }
  bool isReadOnly() const { return readOnly_; }

  // The statement for this text, compiled on first use and kept for the life of the connection. When the cached
  // one is in use (a query running inside another's loop), a one-off copy is compiled.
  Statement prepare(std::string_view sql);
  // Compiled for this use only.
  Statement prepareUncached(std::string_view sql);

  // Prepares (cached), binds the values in order and runs the statement to its end.
  template <class... Args>
  bool execute(std::string_view sql, const Args&... values) {
    Statement statement = prepare(sql);
    if (!statement.isValid()) return false;
    if (!statement.bindAll(values...)) return false;
    return statement.run();
  }
  // Runs text of one or more statements that take no values (schema set-up).
  bool executeScript(std::string_view sql);

  bool tableExists(std::string_view table);
  // Rows changed by the last INSERT, UPDATE or DELETE.
  int changes() const;
  int64_t lastInsertRowId() const;
  const Error& lastError() const { return lastError_; }
  // Compiled statements kept by the connection.
  size_t cachedStatementCount() const { return cache_.size(); }

 private:
  friend class Statement;
  void recordError(int code);
  void clearError() { lastError_ = {}; }
  void giveBack(CachedStatement* cached);

  sqlite3* db_ = nullptr;
  bool readOnly_ = false;
  Error lastError_;
  std::unordered_map<std::string, std::unique_ptr<CachedStatement>> cache_;
};

}  // namespace store
