#pragma once
// A write transaction for the life of a scope: begin(), then commit(); anything not committed is rolled back when
// the object goes. Not nested. Used on the sequence of its database.

namespace store {

class Database;

class Transaction {
 public:
  explicit Transaction(Database& db) : db_(db) {}
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // Takes the write lock at once (BEGIN IMMEDIATE), so a second connection waits here rather than mid-way.
  bool begin();
  bool commit();
  void rollback();
  bool isActive() const { return active_; }

 private:
  Database& db_;
  bool active_ = false;
};

}  // namespace store
