#include "store/ITUserDBManager.h"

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
constexpr const char* kClearOtherMarks =
    "UPDATE USER SET CURRENTLOGGED = '', TOKEN = NULL WHERE CURRENTLOGGED = ? AND USERID <> ?";
constexpr const char* kClearMark = "UPDATE USER SET CURRENTLOGGED = ?, TOKEN = NULL WHERE CURRENTLOGGED = ?";

// An empty property is stored as NULL.
std::optional<std::string_view> orNull(const std::string& text) {
  if (text.empty()) return std::nullopt;
  return std::string_view(text);
}

// Binds the 32 stored properties in column order; the sex goes in as its display word.
bool bindUser(store::Statement& s, const ITUser& u) {
  return s.bindAll(orNull(u.userId), orNull(u.firstName), orNull(u.lastName), orNull(u.nickName), orNull(u.userName),
                   u.getterNewSex(), orNull(u.birthday), orNull(u.cellphone), orNull(u.email), orNull(u.portrait),
                   orNull(u.token), orNull(u.accountNo), orNull(u.introduce), orNull(u.address),
                   orNull(u.thirdPartyType), orNull(u.currentLogged), orNull(u.userScore), orNull(u.invitenumber),
                   orNull(u.age), orNull(u.score), orNull(u.sign), orNull(u.idCard), orNull(u.province), orNull(u.city),
                   orNull(u.district), orNull(u.street), orNull(u.permissionType), u.isRealName,
                   orNull(u.realNameStatus), u.isReferrer, orNull(u.referrer), orNull(u.password));
}

// Runs the query and keeps the last user read, stopping early at a row without a user name or id.
std::optional<ITUser> readUser(store::Statement& query) {
  std::optional<ITUser> result;
  while (query.step() == store::Step::Row) {
    ITUser user;
    ITUserDBManager::getUserFromSTMT(query, user);
    bool stop = user.userName.empty() || user.userId.empty();
    result = std::move(user);
    if (stop) break;
  }
  return result;
}

}  // namespace

ITUserDBManager::ITUserDBManager(std::weak_ptr<ITBaseDBManager> databaseService)
    : databaseService_(std::move(databaseService)) {}

bool ITUserDBManager::createTable() {
  bool made = false;
  if (auto db = databaseService_.lock())
    db->inDatabase([&](store::Database& d) { made = d.executeScript(kCreateTable); });
  if (!made) IT_LOG("error when creating db User");
  return made;
}

bool ITUserDBManager::dropTable() {
  bool dropped = false;
  if (auto db = databaseService_.lock())
    db->inDatabase([&](store::Database& d) { dropped = d.executeScript(kDropTable); });
  if (!dropped) IT_LOG("error when droping db User");
  return dropped;
}

std::optional<ITUser> ITUserDBManager::getCurrentLogged() {
  std::optional<ITUser> user;
  if (auto db = databaseService_.lock()) {
    db->inDatabase([&](store::Database& d) {
      auto query = d.prepare(kSelectLogged);
      if (query.bindAll(kCurrentLoggedMark)) user = readUser(query);
    });
  }
  if (!user) IT_LOG("no loginUser");
  return user;
}

std::optional<ITUser> ITUserDBManager::getUserById(std::string_view userId) {
  if (userId.empty()) return std::nullopt;
  std::optional<ITUser> user;
  if (auto db = databaseService_.lock()) {
    db->inDatabase([&](store::Database& d) {
      auto query = d.prepare(kSelectById);
      if (query.bindAll(userId)) user = readUser(query);
    });
  }
  if (!user) IT_LOG("select user from getUserById");
  return user;
}

bool ITUserDBManager::adduser(const ITUser& user) {
  bool stored = false;
  if (auto db = databaseService_.lock()) {
    stored = db->inTransaction([&](store::Database& d) {
      if (user.currentLogged == kCurrentLoggedMark &&
          !d.execute(kClearOtherMarks, kCurrentLoggedMark, orNull(user.userId))) {
        return false;
      }
      auto insert = d.prepare(kInsertUser);
      return bindUser(insert, user) && insert.run();
    });
  }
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
      return d.changes() > 0;
    });
  }
  if (!updated) IT_LOG("error to update from updateUserById");
  return updated;
}

bool ITUserDBManager::removeUserById(std::string_view userId) {
  bool removed = false;
  if (auto db = databaseService_.lock()) {
    db->inDatabase([&](store::Database& d) { removed = d.execute(kRemoveById, userId); });
  }
  if (!removed) IT_LOG("error to remove from removeUserById");
  return removed;
}

bool ITUserDBManager::cancellationLogged() {
  bool cleared = false;
  if (auto db = databaseService_.lock()) {
    db->inDatabase([&](store::Database& d) { cleared = d.execute(kClearMark, "", kCurrentLoggedMark); });
  }
  if (!cleared) IT_LOG("error to update from updateUser");
  return cleared;
}

void ITUserDBManager::getUserFromSTMT(const store::Statement& row, ITUser& into) {
  into.userId = row.text("USERID");
  into.firstName = row.text("FIRSTNAME");
  into.lastName = row.text("LASTNAME");
  into.nickName = row.text("NICKNAME");
  into.userName = row.text("USERNAME");
  into.sex = row.text("SEX");
  into.birthday = row.text("BIRTHDAY");
  into.cellphone = row.text("CELLPHONE");
  into.email = row.text("EMAIL");
  into.portrait = row.text("PORTRAIT");
  into.token = row.text("TOKEN");
  into.accountNo = row.text("ACCOUNTNO");
  into.introduce = row.text("INTRODUCE");
  into.address = row.text("ADDRESS");
  into.thirdPartyType = row.text("THIRDPARTY");
  into.currentLogged = row.text("CURRENTLOGGED");
  into.userScore = row.text("USERSCORE");
  into.invitenumber = row.text("INVITENUMBER");
  into.age = row.text("AGE");
  into.score = row.text("SCORE");
  into.sign = row.text("SIGN");
  into.idCard = row.text("IDCARD");
  into.province = row.text("PROVINCE");
  into.city = row.text("CITY");
  into.district = row.text("DISTRICT");
  into.street = row.text("STREET");
  into.permissionType = row.text("PERMISSIONTYPE");
  into.isRealName = row.boolean("ISREALNAME");
  into.realNameStatus = row.text("REALNAMESTATUS");
  into.isReferrer = row.boolean("ISREFERRER");
  into.referrer = row.text("REFERRER");
  into.password = row.text("PASSWORD");
}
