#pragma once
// A serial queue that owns its own connection to a database file and runs one block at a time on it,
// synchronously for the caller. Safe from any thread; a block that calls back into the queue runs in place.

#include <filesystem>
#include <functional>
#include <memory>

#include "store/sqlite/Database.h"

namespace plat {
class MainLoop;
class SerialQueue;
}  // namespace plat

namespace store {

class DatabaseQueue {
 public:
  explicit DatabaseQueue(plat::MainLoop& loop);
  ~DatabaseQueue();  // closes the connection on the queue
  DatabaseQueue(const DatabaseQueue&) = delete;
  DatabaseQueue& operator=(const DatabaseQueue&) = delete;

  bool open(const std::filesystem::path& path, OpenMode mode = OpenMode::ReadWriteCreate);
  void close();

  // Runs the block with the queue's connection and waits for it.
  void inDatabase(const std::function<void(Database&)>& block);
  // Runs the block inside one transaction: committed when it answers true, rolled back otherwise. Answers whether
  // the transaction was committed.
  bool inTransaction(const std::function<bool(Database&)>& block);

 private:
  std::unique_ptr<plat::SerialQueue> queue_;
  Database db_;  // touched on the queue only
};

}  // namespace store
