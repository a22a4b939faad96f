/*
 * Keeps the USER table in the shared database, reached through a weak ITBaseDBManager, with each
 * statement run inside inDatabase or inTransaction. Users are written by bindUser and read back
 * through the kTextColumns and kFlagColumns tables via UserColumns. The current logged user is
 * cached under loggedMutex_. Every write calls dropLogged, which bumps a generation counter so
 * that a load racing with a write does not cache its stale result. Adding or updating a user
 * carrying kCurrentLoggedMark first strips the mark and token from every other row.
 */
#include "store/ITUserDBManager.h"

#include <array>
#include <iterator>

#include "platform/foundation/Log.h"
#include "store/ITBaseDBManager.h"
#include "store/sqlite/Database.h"

namespace {

// PASSWORD is TEXT: a password of digits must come back with its leading zeros.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS USER(USERID TEXT NOT NULL,FIRSTNAME TEXT ,LASTNAME TEXT ,NICKNAME TEXT ,USERNAME "
    "TEXT,SEX TEXT,BIRTHDAY TEXT,CELLPHONE TEXT,EMAIL TEXT,PORTRAIT TEXT,TOKEN TEXT,ACCOUNTNO TEXT,INTRODUCE "
    "TEXT,ADDRESS TEXT, THIRDPARTY TEXT, CURRENTLOGGED TEXT, USERSCORE TEXT, INVITENUMBER TEXT,AGE TEXT,SCORE "
    "TEXT,SIGN TEXT,IDCARD TEXT,PROVINCE TEXT,CITY TEXT,DISTRICT TEXT,STREET TEXT,PERMISSIONTYPE TEXT,ISREALNAME "
    "TEXT,REALNAMESTATUS TEXT,ISREFERRER TEXT,REFERRER TEXT,PASSWORD TEXT, PRIMARY KEY(USERID))";

constexpr const char* kDropTable = "DROP TABLE IF EXISTS USER";

// The 32 placeholders follow the column order of bindUser.
constexpr const char* kInsertUser =
    "INSERT  OR REPLACE INTO USER(USERID,FIRSTNAME,LASTNAME ,NICKNAME,USERNAME ,SEX ,BIRTHDAY ,CELLPHONE ,EMAIL "
    ",PORTRAIT ,TOKEN ,ACCOUNTNO ,INTRODUCE ,ADDRESS "
    ",THIRDPARTY,CURRENTLOGGED,USERSCORE,INVITENUMBER,AGE,SCORE,SIGN,IDCARD,PROVINCE,CITY,DISTRICT,STREET,"
    "PERMISSIONTYPE,ISREALNAME,REALNAMESTATUS,ISREFERRER,REFERRER,PASSWORD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?, ?, ?, ?, ?,?,?, ?, ?,?,?, ?, ?,?,?,?,?,?,?,?,?,?)";

// A user passed without token or mark (NULL) keeps the stored ones.
constexpr const char* kUpdateUser =
    "update USER set USERID = ?,FIRSTNAME = ?, LASTNAME = ?, NICKNAME = ?, USERNAME = ?, SEX = ?, BIRTHDAY = ?, "
    "CELLPHONE = ?, EMAIL = ?, PORTRAIT = ?, TOKEN = COALESCE(?, TOKEN), ACCOUNTNO = ?, INTRODUCE = ?, ADDRESS = ?, "
    "THIRDPARTY = ? ,CURRENTLOGGED = COALESCE(?, CURRENTLOGGED), USERSCORE = ? , INVITENUMBER = ? ,AGE = ?, SCORE = "
    "? ,SIGN = ? ,IDCARD = ? ,PROVINCE = ? ,CITY = ? ,DISTRICT = ? ,STREET = ?, PERMISSIONTYPE = ? , ISREALNAME = ?, "
    "REALNAMESTATUS = ?, ISREFERRER = ?, REFERRER = ? , PASSWORD = ?  where USERID = ?";

constexpr const char* kSelectLogged = "SELECT * FROM USER WHERE CURRENTLOGGED = ?";
constexpr const char* kSelectById = "SELECT * FROM USER WHERE USERID = ?";
constexpr const char* kRemoveById = " DELETE FROM USER WHERE USERID = ?";
// Clears the mark to an empty text, not NULL, and drops the token of every other marked row, so
// only the user being saved stays marked.
constexpr const char* kClearOtherMarks =
    "UPDATE USER SET CURRENTLOGGED = '', TOKEN = NULL WHERE CURRENTLOGGED = ? AND USERID <> ?";
// The first value is the new mark and the second the mark to clear; cancellationLogged passes ""
// and kCurrentLoggedMark.
constexpr const char* kClearMark = "UPDATE USER SET CURRENTLOGGED = ?, TOKEN = NULL WHERE CURRENTLOGGED = ?";

// An empty property is stored as NULL.
std::optional<std::string_view> orNull(const std::string& text) {
  // An empty string becomes NULL, which the COALESCE calls in kUpdateUser react to. Updating a
  // user whose token is empty therefore keeps the stored token, while an empty address still
  // becomes NULL.
  if (text.empty()) return std::nullopt;
  return std::string_view(text);
}

// Binds the 32 stored properties in column order; the sex goes in as its display word. The PASSWORD column keeps
// its place in the table but is written empty: a password in a plain database file is readable by anything that
// reads the app home, and nothing on the device needs it after the login.
bool bindUser(store::Statement& s, const ITUser& u) {
  return s.bindAll(orNull(u.userId), orNull(u.firstName), orNull(u.lastName), orNull(u.nickName), orNull(u.userName),
                   u.getterNewSex(), orNull(u.birthday), orNull(u.cellphone), orNull(u.email), orNull(u.portrait),
                   orNull(u.token), orNull(u.accountNo), orNull(u.introduce), orNull(u.address),
                   orNull(u.thirdPartyType), orNull(u.currentLogged), orNull(u.userScore), orNull(u.invitenumber),
                   orNull(u.age), orNull(u.score), orNull(u.sign), orNull(u.idCard), orNull(u.province), orNull(u.city),
                   orNull(u.district), orNull(u.street), orNull(u.permissionType), u.isRealName,
                   orNull(u.realNameStatus), u.isReferrer, orNull(u.referrer), std::string_view());
}

// The stored properties and their columns, in the table's order.
struct TextColumn {
  const char* name;
  std::string ITUser::*property;
};
// There are 30 text and 2 flag columns, covering all 32 stored columns. A new column needs an
// entry here as well as in the create, insert and update statements and in bindUser.
constexpr TextColumn kTextColumns[] = {
    {"USERID", &ITUser::userId},
    {"FIRSTNAME", &ITUser::firstName},
    {"LASTNAME", &ITUser::lastName},
    {"NICKNAME", &ITUser::nickName},
    {"USERNAME", &ITUser::userName},
    {"SEX", &ITUser::sex},
    {"BIRTHDAY", &ITUser::birthday},
    {"CELLPHONE", &ITUser::cellphone},
    {"EMAIL", &ITUser::email},
    {"PORTRAIT", &ITUser::portrait},
    {"TOKEN", &ITUser::token},
    {"ACCOUNTNO", &ITUser::accountNo},
    {"INTRODUCE", &ITUser::introduce},
    {"ADDRESS", &ITUser::address},
    {"THIRDPARTY", &ITUser::thirdPartyType},
    {"CURRENTLOGGED", &ITUser::currentLogged},
    {"USERSCORE", &ITUser::userScore},
    {"INVITENUMBER", &ITUser::invitenumber},
    {"AGE", &ITUser::age},
    {"SCORE", &ITUser::score},
    {"SIGN", &ITUser::sign},
    {"IDCARD", &ITUser::idCard},
    {"PROVINCE", &ITUser::province},
    {"CITY", &ITUser::city},
    {"DISTRICT", &ITUser::district},
    {"STREET", &ITUser::street},
    {"PERMISSIONTYPE", &ITUser::permissionType},
    {"REALNAMESTATUS", &ITUser::realNameStatus},
    {"REFERRER", &ITUser::referrer},
    {"PASSWORD", &ITUser::password},
};
struct FlagColumn {
  const char* name;
  bool ITUser::*property;
};
constexpr FlagColumn kFlagColumns[] = {{"ISREALNAME", &ITUser::isRealName}, {"ISREFERRER", &ITUser::isReferrer}};

// Where each stored property sits in the rows of one statement: looked up by name once, not once a row.
struct UserColumns {
  std::array<int, std::size(kTextColumns)> text{};
  std::array<int, std::size(kFlagColumns)> flag{};

  explicit UserColumns(const store::Statement& statement) {
    for (size_t i = 0; i < text.size(); ++i) text[i] = statement.columnIndex(kTextColumns[i].name);
    for (size_t i = 0; i < flag.size(); ++i) flag[i] = statement.columnIndex(kFlagColumns[i].name);
  }

  void read(const store::Statement& row, ITUser& into) const {
    // Index i pairs each cached column position with its member, so the order of this table and of
    // the cached positions must match.
    for (size_t i = 0; i < text.size(); ++i) into.*kTextColumns[i].property = row.text(text[i]);
    for (size_t i = 0; i < flag.size(); ++i) into.*kFlagColumns[i].property = row.boolean(flag[i]);
  }
};

// Runs the query and keeps the last user read, stopping early at a row without a user name or id. `complete` says
// whether the query ran without an error.
std::optional<ITUser> readUser(store::Statement& query, bool& complete) {
  std::optional<ITUser> result;
  const UserColumns columns(query);
  store::Step step = store::Step::Done;
  while ((step = query.step()) == store::Step::Row) {
    ITUser user;
    columns.read(query, user);
    // The row that fails the check is still kept as the result. With rows A, then B with no name,
    // then C, the result is B and C is never read.
    bool stop = user.userName.empty() || user.userId.empty();
    result = std::move(user);
    if (stop) break;
  }
  // An early stop counts as complete, because the last step was a Row; only a step Error clears
  // it.
  complete = step != store::Step::Error;
  return result;
}

}  // namespace

ITUserDBManager::ITUserDBManager(std::weak_ptr<ITBaseDBManager> databaseService)
    : databaseService_(std::move(databaseService)) {}

bool ITUserDBManager::createTable(store::Database& db) {
  bool made = db.executeScript(kCreateTable);
  if (!made) IT_LOG("error when creating db User");
  return made;
}

// The cache is dropped even when creation fails, so the next currentLoggedUser rereads the table.
bool ITUserDBManager::createTable() {
  bool made = false;
  auto db = databaseService_.lock();
  if (!db || !db->inDatabase([&](store::Database& d) { made = createTable(d); })) IT_LOG("error when creating db User");
  dropLogged();
  return made;
}

bool ITUserDBManager::dropTable() {
  bool dropped = false;
  if (auto db = databaseService_.lock())
    db->inDatabase([&](store::Database& d) { dropped = d.executeScript(kDropTable); });
  if (!dropped) IT_LOG("error when droping db User");
  dropLogged();
  return dropped;
}

std::shared_ptr<const ITUser> ITUserDBManager::currentLoggedUser() {
  uint64_t generation = 0;
  {
    std::lock_guard lock(loggedMutex_);
    if (loggedLoaded_) {
      if (!logged_) IT_LOG("no loginUser");
      return logged_;
    }
    // The generation is noted under the lock, but the query runs without it, so two first callers
    // may both query.
    generation = loggedGeneration_;
  }
  std::optional<ITUser> user;
  bool complete = false;
  if (auto db = databaseService_.lock()) {
    db->inDatabase([&](store::Database& d) {
      auto query = d.prepare(kSelectLogged);
      // A failed bind leaves complete false, so nothing is cached and the next call queries again.
      if (query.bindAll(kCurrentLoggedMark)) user = readUser(query, complete);
    });
  }
  std::shared_ptr<const ITUser> loaded = user ? std::make_shared<const ITUser>(std::move(*user)) : nullptr;
  // An empty result is cached too. Until the next write, calls return null at once without
  // querying, provided no write bumped the generation meanwhile.
  if (complete) {
    std::lock_guard lock(loggedMutex_);
    if (generation == loggedGeneration_) {
      logged_ = loaded;
      loggedLoaded_ = true;
    }
  }
  if (!loaded) IT_LOG("no loginUser");
  return loaded;
}

std::optional<ITUser> ITUserDBManager::getCurrentLogged() {
  auto user = currentLoggedUser();
  if (!user) return std::nullopt;
  // Returns a copy of the cached user, not the shared instance.
  return *user;
}

// Loads the stored row, changes only permissionType, and writes every column back through
// updateUser. False when no row has that id.
bool ITUserDBManager::updatePermissionType(std::string_view userId, const std::string& permissionType) {
  auto user = getUserById(userId);
  if (!user) return false;
  user->permissionType = permissionType;
  return updateUser(*user);
}

std::optional<ITUser> ITUserDBManager::getUserById(std::string_view userId) {
  // An empty id returns nothing without a query. The completion flag is ignored, so a read cut by
  // an error still returns what it kept.
  if (userId.empty()) return std::nullopt;
  std::optional<ITUser> user;
  if (auto db = databaseService_.lock()) {
    db->inDatabase([&](store::Database& d) {
      auto query = d.prepare(kSelectById);
      bool complete = false;
      if (query.bindAll(userId)) user = readUser(query, complete);
    });
  }
  if (!user) IT_LOG("select user from getUserById");
  return user;
}

bool ITUserDBManager::adduser(const ITUser& user) {
  bool stored = false;
  if (auto db = databaseService_.lock()) {
    stored = db->inTransaction([&](store::Database& d) {
      // If clearing the other marks fails, the lambda returns false before inserting.
      if (user.currentLogged == kCurrentLoggedMark &&
          !d.execute(kClearOtherMarks, kCurrentLoggedMark, orNull(user.userId))) {
        return false;
      }
      auto insert = d.prepare(kInsertUser);
      // INSERT OR REPLACE replaces a row with the same USERID wholesale. Unlike the update, an
      // empty token here is stored as NULL.
      return bindUser(insert, user) && insert.run();
    });
  }
  dropLogged();
  if (!stored) IT_LOG("error to insert from adduser");
  return stored;
}

bool ITUserDBManager::updateUser(const ITUser& user) {
  bool updated = false;
  if (auto db = databaseService_.lock()) {
    updated = db->inTransaction([&](store::Database& d) {
      if (user.currentLogged == kCurrentLoggedMark &&
          !d.execute(kClearOtherMarks, kCurrentLoggedMark, orNull(user.userId))) {
        return false;
      }
      auto update = d.prepare(kUpdateUser);
      if (!bindUser(update, user) || !update.bind(32, orNull(user.userId)) || !update.run()) return false;
      // A user id with no stored row runs without error but changes nothing, so it returns false.
      return d.changes() > 0;
    });
  }
  dropLogged();
  if (!updated) IT_LOG("error to update from updateUserById");
  return updated;
}

bool ITUserDBManager::removeUserById(std::string_view userId) {
  bool removed = false;
  if (auto db = databaseService_.lock()) {
    // The cache is dropped afterwards whether or not the delete succeeded.
    db->inDatabase([&](store::Database& d) { removed = d.execute(kRemoveById, userId); });
  }
  dropLogged();
  if (!removed) IT_LOG("error to remove from removeUserById");
  return removed;
}

bool ITUserDBManager::cancellationLogged() {
  bool cleared = false;
  if (auto db = databaseService_.lock()) {
    // Every marked row loses its mark and token; the user rows themselves stay.
    db->inDatabase([&](store::Database& d) { cleared = d.execute(kClearMark, "", kCurrentLoggedMark); });
  }
  dropLogged();
  if (!cleared) IT_LOG("error to update from updateUser");
  return cleared;
}

void ITUserDBManager::dropLogged() {
  std::lock_guard lock(loggedMutex_);
  // The bump makes any currentLoggedUser load already in flight discard its result instead of
  // caching it.
  ++loggedGeneration_;
  loggedLoaded_ = false;
  logged_.reset();
}

// The column positions are looked up on every call, unlike readUser, which looks them up once per
// query.
void ITUserDBManager::getUserFromSTMT(const store::Statement& row, ITUser& into) { UserColumns(row).read(row, into); }
