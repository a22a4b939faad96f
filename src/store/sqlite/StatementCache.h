#pragma once
// Internal to the SQLite wrapper: one entry of a connection's statement cache.

struct sqlite3_stmt;

namespace store {

struct CachedStatement {
  sqlite3_stmt* stmt = nullptr;
  bool inUse = false;
};

}  // namespace store
