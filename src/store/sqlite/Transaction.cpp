/*
 * Keeps active_ in step with begin, commit and rollback, so a rollback runs at most once and the
 * destructor undoes anything left uncommitted.
 */
#include "store/sqlite/Transaction.h"

#include "store/sqlite/Database.h"

namespace store {

Transaction::~Transaction() { rollback(); }

bool Transaction::begin() {
  if (active_) return false;
  active_ = db_.execute("BEGIN IMMEDIATE");
  return active_;
}

bool Transaction::commit() {
  if (!active_) return false;
  if (!db_.execute("COMMIT")) {
    // A failed COMMIT rolls back at once, so active_ never stays set after commit returns.
    rollback();
    return false;
  }
  active_ = false;
  return true;
}

void Transaction::rollback() {
  if (!active_) return;
  active_ = false;
  db_.execute("ROLLBACK");
}

}  // namespace store
