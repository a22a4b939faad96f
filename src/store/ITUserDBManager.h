#pragma once
// The USER table: the users that have logged in on this device, one of them marked as the logged-in user. Every
// row operation runs as one block on the database queue and is synchronous for its caller, from any thread. The
// marked row is also kept in memory, read under a lock: each server call reads the token, and the table changes
// only through the writers below, each of which drops the kept row so that the next read loads it again.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "accounts/ITUser.h"

class ITBaseDBManager;

namespace store {
class Database;
class Statement;
}  // namespace store

// The mark of the logged-in user's row.
inline constexpr std::string_view kCurrentLoggedMark = "CURRENTLOGGEDER";

class ITUserDBManager {
 public:
  explicit ITUserDBManager(std::weak_ptr<ITBaseDBManager> databaseService);

  bool createTable();
  // The same on a connection the caller holds (the first opening makes every table in one transaction).
  static bool createTable(store::Database& db);
  bool dropTable();

  std::optional<ITUser> getCurrentLogged();
  // The marked user as kept in memory (loaded on first use), shared rather than copied; null when nobody is logged
  // in or the database is not open.
  std::shared_ptr<const ITUser> currentLoggedUser();
  std::optional<ITUser> getUserById(std::string_view userId);
  // Stores the user, replacing a row of the same id whole. Storing a marked user clears every other row's mark
  // (and token) in the same transaction, so that one row stays marked.
  bool adduser(const ITUser& user);
  // Rewrites the row of the user's id; a user without token or mark keeps the stored ones. False when the
  // statement fails or no row has that id.
  bool updateUser(const ITUser& user);
  // Rewrites the visibility ("permissionType") of the user's row; false when no row has that id.
  bool updatePermissionType(std::string_view userId, const std::string& permissionType);
  bool removeUserById(std::string_view userId);
  // Logs out locally: clears the mark and the token of the marked row, keeping the row. True also when nobody was
  // logged in.
  bool cancellationLogged();

  // Fills the user from the current row of a SELECT * on USER.
  static void getUserFromSTMT(const store::Statement& row, ITUser& into);

 private:
  // Forgets the kept row; called after every write, whether or not it went through.
  void dropLogged();

  std::weak_ptr<ITBaseDBManager> databaseService_;
  std::mutex loggedMutex_;
  bool loggedLoaded_ = false;
  std::shared_ptr<const ITUser> logged_;
  // Counts the writes, so that a load that raced a write does not keep what it read before the write.
  uint64_t loggedGeneration_ = 0;
};
