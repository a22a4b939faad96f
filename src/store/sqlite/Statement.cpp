/*
 * Wraps one sqlite3_stmt for the span of a query. Binds take indexes counted from 0 and pass them
 * on as SQLite's indexes counted from 1. step records whether a row is current, and the column
 * readers give back empty values unless a row is current and the index is in range. release either
 * resets a cached statement and gives it back to its Database or finalizes a one-off one; a move
 * carries that duty over, so it happens exactly once.
 */
#include "store/sqlite/Statement.h"

#include <sqlite3.h>
#include <strings.h>

#include "store/sqlite/Database.h"
#include "store/sqlite/StatementCache.h"

namespace store {

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), cached_(other.cached_), hasRow_(other.hasRow_) {
  // The source is emptied, so its destructor releases nothing.
  other.db_ = nullptr;
  other.stmt_ = nullptr;
  other.cached_ = nullptr;
  other.hasRow_ = false;
}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    // Whatever this object held before goes back to its cache or is finalized before it takes over
    // the other's statement.
    release();
    db_ = other.db_;
    stmt_ = other.stmt_;
    cached_ = other.cached_;
    hasRow_ = other.hasRow_;
    other.db_ = nullptr;
    other.stmt_ = nullptr;
    other.cached_ = nullptr;
    other.hasRow_ = false;
  }
  return *this;
}

Statement::~Statement() { release(); }

void Statement::release() {
  if (!stmt_) return;
  if (cached_) {
    // Reset and cleared before giveBack, so the next prepare of this text starts from the first
    // row with no values left over from the last use.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    db_->giveBack(cached_);
  } else {
    sqlite3_finalize(stmt_);
  }
  db_ = nullptr;
  stmt_ = nullptr;
  cached_ = nullptr;
  hasRow_ = false;
}

bool Statement::checkBind(int rc) {
  if (rc == SQLITE_OK) return true;
  db_->recordError(rc);
  return false;
}

// The stmt_ check comes first, so a bind on an invalid statement answers false without touching
// db_, which is null in that case.
bool Statement::bindNull(int index) { return stmt_ && checkBind(sqlite3_bind_null(stmt_, index + 1)); }

bool Statement::bindText(int index, std::string_view text) {
  // A zero-length text must still bind as text, never as NULL, so it gets a valid pointer.
  const char* data = text.data() ? text.data() : "";
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the viewed text may be freed right after the
  // call. Index 0 here is SQLite's parameter 1.
  return stmt_ && checkBind(sqlite3_bind_text64(stmt_, index + 1, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

bool Statement::bindInt64(int index, int64_t value) {
  return stmt_ && checkBind(sqlite3_bind_int64(stmt_, index + 1, value));
}

bool Statement::bindDouble(int index, double value) {
  return stmt_ && checkBind(sqlite3_bind_double(stmt_, index + 1, value));
}

Step Statement::step() {
  // Cleared before stepping, so a step that fails or finishes leaves no row for the readers to
  // read.
  hasRow_ = false;
  if (!stmt_) return Step::Error;
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) {
    hasRow_ = true;
    return Step::Row;
  }
  if (rc == SQLITE_DONE) {
    // A finished step clears the connection's error, so after a successful run lastError() reads
    // code 0.
    db_->clearError();
    return Step::Done;
  }
  db_->recordError(rc);
  return Step::Error;
}

bool Statement::run() {
  // Rows are stepped past and thrown away; only Done or Error ends the loop.
  for (;;) {
    switch (step()) {
      case Step::Row:
        continue;
      case Step::Done:
        return true;
      case Step::Error:
        return false;
    }
  }
}

void Statement::reset() {
  hasRow_ = false;
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

std::string Statement::columnName(int index) const {
  // An index outside 0 to count-1 gives an empty name instead of calling into SQLite.
  if (!stmt_ || index < 0 || index >= sqlite3_column_count(stmt_)) return {};
  const char* name = sqlite3_column_name(stmt_, index);
  return name ? name : "";
}

int Statement::columnIndex(std::string_view name) const {
  if (!stmt_) return -1;
  int count = sqlite3_column_count(stmt_);
  for (int i = 0; i < count; ++i) {
    const char* column = sqlite3_column_name(stmt_, i);
    // Lengths are compared first, so strncasecmp can only match the whole name: "userid" finds
    // USERID but not USERIDX. The first of two columns with the same name wins.
    if (column && std::string_view(column).size() == name.size() &&
        ::strncasecmp(column, name.data(), name.size()) == 0) {
      return i;
    }
  }
  return -1;
}

// sqlite3_data_count is 0 when no row is current, and hasRow_ is cleared by every step, so each
// reader gets its empty value after Done, after an error or before the first step.
bool Statement::inRow(int index) const { return stmt_ && hasRow_ && index >= 0 && index < sqlite3_data_count(stmt_); }

bool Statement::isNull(int index) const { return !inRow(index) || sqlite3_column_type(stmt_, index) == SQLITE_NULL; }

std::string Statement::text(int index) const {
  if (!inRow(index)) return {};
  // SQLite converts a number column to text here. The byte count is read after that conversion and
  // used for the length, so bytes after an embedded NUL are kept.
  const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
  if (!data) return {};
  return std::string(data, static_cast<size_t>(sqlite3_column_bytes(stmt_, index)));
}

// A NULL column reads 0 here, the same as a column that is missing.
int64_t Statement::integer(int index) const { return inRow(index) ? sqlite3_column_int64(stmt_, index) : 0; }

double Statement::real(int index) const { return inRow(index) ? sqlite3_column_double(stmt_, index) : 0.0; }

}  // namespace store
