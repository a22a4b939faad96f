/*
 * Sends every use of the owned Database through the serial queue's sync, so the connection runs
 * one block at a time and each call returns only after its block has finished.
 */
#include "store/sqlite/DatabaseQueue.h"

#include "platform/foundation/Dispatch.h"
#include "store/sqlite/Transaction.h"

namespace store {

DatabaseQueue::DatabaseQueue(plat::MainLoop& loop) : queue_(std::make_unique<plat::SerialQueue>(loop)) {}

DatabaseQueue::~DatabaseQueue() { close(); }

bool DatabaseQueue::open(const std::filesystem::path& path, OpenMode mode) {
  bool opened = false;
  queue_->sync([&] { opened = db_.open(path, mode); });
  return opened;
}

void DatabaseQueue::close() {
  queue_->sync([&] { db_.close(); });
}

void DatabaseQueue::inDatabase(const std::function<void(Database&)>& block) {
  queue_->sync([&] { block(db_); });
}

bool DatabaseQueue::inTransaction(const std::function<bool(Database&)>& block) {
  bool committed = false;
  queue_->sync([&] {
    // If BEGIN fails, the block never runs. If the block answers false or COMMIT fails, the
    // Transaction rolls back as it goes out of scope, and the caller gets false.
    Transaction transaction(db_);
    if (!transaction.begin()) return;
    if (block(db_)) committed = transaction.commit();
  });
  return committed;
}

}  // namespace store
