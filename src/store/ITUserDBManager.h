#pragma once
// The USER table: the users that have logged in on this device, one of them marked as the logged-in user. Every
// row operation runs as one block on the database queue and is synchronous for its caller, from any thread.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "accounts/ITUser.h"

class ITBaseDBManager;

namespace store {
class Statement;
}

// The mark of the logged-in user's row.
inline constexpr std::string_view kCurrentLoggedMark = "CURRENTLOGGEDER";

class ITUserDBManager {
 public:
  explicit ITUserDBManager(std::weak_ptr<ITBaseDBManager> databaseService);

  bool createTable();
  bool dropTable();

  std::optional<ITUser> getCurrentLogged();
  std::optional<ITUser> getUserById(std::string_view userId);
  // Stores the user, replacing a row of the same id whole. Storing a marked user clears every other row's mark
  // (and token) in the same transaction, so that one row stays marked.
  bool adduser(const ITUser& user);
  // Rewrites the row of the user's id; a user without token or mark keeps the stored ones. False when the
  // statement fails or no row has that id.
  bool updateUser(const ITUser& user);
  bool removeUserById(std::string_view userId);
  // Logs out locally: clears the mark and the token of the marked row, keeping the row. True also when nobody was
  // logged in.
  bool cancellationLogged();

  // Fills the user from the current row of a SELECT * on USER.
  static void getUserFromSTMT(const store::Statement& row, ITUser& into);

 private:
  std::weak_ptr<ITBaseDBManager> databaseService_;
};
