/*
 * Owns the application's local database. open creates the queue and makes both tables. inDatabase
 * and inTransaction send work to that queue, and the two table managers are made lazily with a
 * weak link back. mutex_ guards every member, but queue() copies the queue pointer out, so blocks
 * run without the lock held.
 */
#include "store/ITBaseDBManager.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/Log.h"
#include "store/ITLocationDBManager.h"
#include "store/ITPathService.h"
#include "store/ITUserDBManager.h"
#include "store/sqlite/DatabaseQueue.h"

namespace {
constexpr const char* kCreateLocationTable =
    "CREATE TABLE IF NOT EXISTS TABLE_LOCATION (LEVEL TEXT PRIMARY KEY, CODE TEXT, NAME TEXT, LATITUDE TEXT, "
    "LONGTITUDE TEXT, CURRENTCITYNAME TEXT, ADDRESS TEXT);";
}  // namespace

ITBaseDBManager::ITBaseDBManager() = default;
ITBaseDBManager::~ITBaseDBManager() = default;

std::shared_ptr<ITBaseDBManager> ITBaseDBManager::shareInstance() {
  return plat::Application::current().single<ITBaseDBManager>();
}

bool ITBaseDBManager::open() {
  std::lock_guard lock(mutex_);
  // Once open succeeded, every later call returns here without touching the file again.
  if (state_) return true;
  databaseFilePath_ = ITPathService::pathForUserDB();
  auto queue = std::make_shared<store::DatabaseQueue>(plat::Application::current().mainLoop());
  if (!queue->open(databaseFilePath_)) {
    IT_LOG("error when open db");
    return false;
  }
  // The queue is stored before the tables are made, so a failed table step leaves state_ false but
  // the queue usable by inDatabase. A later open then builds a fresh queue.
  databaseQueue_ = std::move(queue);
  // One transaction for every table: on a fresh home each transaction costs its own syncs to the disk.
  bool made = databaseQueue_->inTransaction(
      [](store::Database& db) { return ITUserDBManager::createTable(db) && createLocationTable(db); });
  if (!made) return false;
  IT_LOG("success when open db-" + databaseFilePath_);
  state_ = true;
  return true;
}

bool ITBaseDBManager::state() const {
  std::lock_guard lock(mutex_);
  return state_;
}

std::string ITBaseDBManager::databaseFilePath() const {
  std::lock_guard lock(mutex_);
  return databaseFilePath_;
}

bool ITBaseDBManager::createLocationTable(store::Database& db) {
  bool made = db.executeScript(kCreateLocationTable);
  if (!made) IT_LOG("error when creating db TABLE_NAME_LOCATION");
  return made;
}

bool ITBaseDBManager::createLocationTable() {
  bool made = false;
  // False both when no queue exists and when the script fails.
  if (!inDatabase([&](store::Database& db) { made = createLocationTable(db); })) {
    IT_LOG("error when creating db TABLE_NAME_LOCATION");
  }
  return made;
}

std::shared_ptr<ITUserDBManager> ITBaseDBManager::getUserDBManager() {
  std::lock_guard lock(mutex_);
  // The managers hold only a weak link back, so they never keep this object alive. weak_from_this
  // needs the instance to be owned by a shared_ptr.
  if (!userDBManager_) userDBManager_ = std::make_shared<ITUserDBManager>(weak_from_this());
  return userDBManager_;
}

std::shared_ptr<ITLocationDBManager> ITBaseDBManager::getLocationDBMnager() {
  std::lock_guard lock(mutex_);
  if (!locationDBMnager_) locationDBMnager_ = std::make_shared<ITLocationDBManager>(weak_from_this());
  return locationDBMnager_;
}

std::shared_ptr<store::DatabaseQueue> ITBaseDBManager::queue() const {
  std::lock_guard lock(mutex_);
  return databaseQueue_;
}

bool ITBaseDBManager::inDatabase(const std::function<void(store::Database&)>& block) {
  // Copies the pointer under the lock and runs the block outside it, so a long block does not
  // block callers of state() or queue().
  auto q = queue();
  if (!q) return false;
  q->inDatabase(block);
  return true;
}

bool ITBaseDBManager::inTransaction(const std::function<bool(store::Database&)>& block) {
  auto q = queue();
  return q && q->inTransaction(block);
}
