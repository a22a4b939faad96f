#pragma once
// Owner of the local database file "userdb.sqlite3": opens it once, makes the USER and TABLE_LOCATION tables, owns
// the one database queue through which every row operation runs, and hands out the two table managers. One
// instance per application context; safe from any thread.

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace store {
class Database;
class DatabaseQueue;
}  // namespace store

class ITUserDBManager;
class ITLocationDBManager;

class ITBaseDBManager : public std::enable_shared_from_this<ITBaseDBManager> {
 public:
  ITBaseDBManager();
  ~ITBaseDBManager();

  static std::shared_ptr<ITBaseDBManager> shareInstance();

  // Opens the file and makes the tables; a second call answers true at once. False when the file cannot be opened
  // or a table cannot be made (a later call tries again).
  bool open();
  bool state() const;
  std::string databaseFilePath() const;

  bool createLocationTable();
  // The same on a connection the caller holds.
  static bool createLocationTable(store::Database& db);
  std::shared_ptr<ITUserDBManager> getUserDBManager();
  std::shared_ptr<ITLocationDBManager> getLocationDBMnager();

  // Runs the block on the database queue with its connection and waits for it. False (the block not run) when the
  // database was never opened.
  bool inDatabase(const std::function<void(store::Database&)>& block);
  // As inDatabase, inside one transaction committed when the block answers true. Answers whether it committed.
  bool inTransaction(const std::function<bool(store::Database&)>& block);

 private:
  std::shared_ptr<store::DatabaseQueue> queue() const;

  mutable std::recursive_mutex mutex_;
  bool state_ = false;
  std::string databaseFilePath_;
  std::shared_ptr<store::DatabaseQueue> databaseQueue_;
  std::shared_ptr<ITUserDBManager> userDBManager_;
  std::shared_ptr<ITLocationDBManager> locationDBMnager_;
};
