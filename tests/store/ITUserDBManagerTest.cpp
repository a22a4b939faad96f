/*
 * Checks ITUserDBManager, which keeps ITUser records in the USER table of userdb.sqlite3 under
 * documents/DB, opened by the shared ITBaseDBManager. Thirty-two properties have a column. Sex is
 * kept as its display word, the password is never written and empty properties are kept as NULL.
 * Storing a user marked CURRENTLOGGEDER clears the mark and token of every other row. The
 * logged-in user is kept in memory, read from the file on first use and refreshed by every writer.
 * The tests compare it with what their own read-only connection finds in the file.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/AppHome.h"
#include "store/ITBaseDBManager.h"
#include "store/ITPathService.h"
#include "store/ITUserDBManager.h"
#include "support/TestApp.h"

namespace {

// Every stored property with a value of its own, and the column that keeps it.
struct StoredColumn {
  // The column's name in USER, used in SQL and as the failure label.
  const char* column;
  // Renders the property as the file should hold it, with booleans as 1 or 0.
  std::function<std::string(const ITUser&)> read;
};

// Every stored property gets a value of its own, so a column read into the wrong property shows
// up.
ITUser fullUser(const std::string& id) {
  ITUser u;
  u.userId = id;
  u.firstName = "first";
  u.lastName = "last";
  u.nickName = "nick";
  u.userName = "张三";
  u.sex = "MALE";
  u.birthday = "1990-01-02 00:00:00";
  u.cellphone = "13800138000";
  u.email = "a@b.c";
  u.portrait = "p.jpg";
  u.token = "token-" + id;
  u.accountNo = "acct";
  u.introduce = "hello";
  u.address = "addr";
  u.thirdPartyType = "QQ";
  // This value marks the user as the one logged in.
  u.currentLogged = "CURRENTLOGGEDER";
  u.userScore = "4.5";
  u.invitenumber = "7";
  u.age = "30";
  u.score = "88";
  u.sign = "sign";
  u.idCard = "440300199001020000";
  u.province = "广东省";
  u.city = "深圳市";
  u.district = "南山区";
  u.street = "street";
  u.permissionType = "question";
  u.isRealName = true;
  u.realNameStatus = "pass";
  u.isReferrer = true;
  u.referrer = "13900139000";
  u.password = "0123";
  // Not stored.
  u.userBalance = 12.5;
  u.fansCount = "12";
  u.isRealCar = true;
  u.photos.push_back(ITUserPhotos{});
  return u;
}

// The thirty-two stored columns, built once on first use.
const std::vector<StoredColumn>& storedColumns() {
  static const std::vector<StoredColumn> columns = {
      {"USERID", [](const ITUser& u) { return u.userId; }},
      {"FIRSTNAME", [](const ITUser& u) { return u.firstName; }},
      {"LASTNAME", [](const ITUser& u) { return u.lastName; }},
      {"NICKNAME", [](const ITUser& u) { return u.nickName; }},
      {"USERNAME", [](const ITUser& u) { return u.userName; }},
      {"SEX", [](const ITUser& u) { return u.sex; }},
      {"BIRTHDAY", [](const ITUser& u) { return u.birthday; }},
      {"CELLPHONE", [](const ITUser& u) { return u.cellphone; }},
      {"EMAIL", [](const ITUser& u) { return u.email; }},
      {"PORTRAIT", [](const ITUser& u) { return u.portrait; }},
      {"TOKEN", [](const ITUser& u) { return u.token; }},
      {"ACCOUNTNO", [](const ITUser& u) { return u.accountNo; }},
      {"INTRODUCE", [](const ITUser& u) { return u.introduce; }},
      {"ADDRESS", [](const ITUser& u) { return u.address; }},
      {"THIRDPARTY", [](const ITUser& u) { return u.thirdPartyType; }},
      {"CURRENTLOGGED", [](const ITUser& u) { return u.currentLogged; }},
      {"USERSCORE", [](const ITUser& u) { return u.userScore; }},
      {"INVITENUMBER", [](const ITUser& u) { return u.invitenumber; }},
      {"AGE", [](const ITUser& u) { return u.age; }},
      {"SCORE", [](const ITUser& u) { return u.score; }},
      {"SIGN", [](const ITUser& u) { return u.sign; }},
      {"IDCARD", [](const ITUser& u) { return u.idCard; }},
      {"PROVINCE", [](const ITUser& u) { return u.province; }},
      {"CITY", [](const ITUser& u) { return u.city; }},
      {"DISTRICT", [](const ITUser& u) { return u.district; }},
      {"STREET", [](const ITUser& u) { return u.street; }},
      {"PERMISSIONTYPE", [](const ITUser& u) { return u.permissionType; }},
      {"ISREALNAME", [](const ITUser& u) { return std::string(u.isRealName ? "1" : "0"); }},
      {"REALNAMESTATUS", [](const ITUser& u) { return u.realNameStatus; }},
      {"ISREFERRER", [](const ITUser& u) { return std::string(u.isReferrer ? "1" : "0"); }},
      {"REFERRER", [](const ITUser& u) { return u.referrer; }},
      {"PASSWORD", [](const ITUser& u) { return u.password; }},
  };
  return columns;
}

class UserTableTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ITBaseDBManager::shareInstance()->open()); }
  std::shared_ptr<ITUserDBManager> users() { return ITBaseDBManager::shareInstance()->getUserDBManager(); }

  // What the file holds, read over a connection of the test's own.
  std::vector<std::string> column(const std::string& sql) {
    // Opens the file read-only, steps through the query and returns its first column as text, with
    // NULL as <null>. Failures are reported through EXPECT, so the remaining checks still run.
    std::vector<std::string> values;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(ITBaseDBManager::shareInstance()->databaseFilePath().c_str(), &db, SQLITE_OPEN_READONLY,
                              nullptr),
              SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), SQLITE_OK);
    while (sqlite3_step(s) == SQLITE_ROW) {
      auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      values.push_back(text ? text : "<null>");
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return values;
  }

  testing_support::TestApp app;
};

TEST_F(UserTableTest, StoredUserReadsBackAllThirtyTwoColumnsAndNothingElse) {
  ITUser stored = fullUser("u-1");
  ASSERT_TRUE(users()->adduser(stored));
  auto read = users()->getUserById("u-1");
  ASSERT_TRUE(read);

  ITUser expected = stored;
  expected.sex = "男";     // kept as its display word
  expected.password = "";  // never kept at rest
  ASSERT_EQ(storedColumns().size(), 32u);
  for (const auto& c : storedColumns()) {
    EXPECT_EQ(c.read(*read), c.read(expected)) << c.column;
    // The file holds exactly one row, with each value as its own column text.
    EXPECT_EQ(column(std::string("SELECT ") + c.column + " FROM USER"), std::vector<std::string>{c.read(expected)})
        << c.column;
  }
  EXPECT_EQ(read->getterNewSex(), "男");
  // getSexBySevice turns the display word back into the server's MALE.
  EXPECT_EQ(read->getSexBySevice(), "MALE");
  // Properties without a column come back at their defaults.
  EXPECT_EQ(read->userBalance, 0);
  EXPECT_EQ(read->fansCount, "");
  EXPECT_FALSE(read->isRealCar);
  EXPECT_TRUE(read->photos.empty());
}

TEST_F(UserTableTest, EmptyPropertiesAreStoredAsNullAndReadBackEmpty) {
  ITUser bare;
  bare.userId = "u-2";
  ASSERT_TRUE(users()->adduser(bare));
  auto read = users()->getUserById("u-2");
  ASSERT_TRUE(read);
  // An empty sex reads back as 未知, and the empty token is NULL in the file.
  EXPECT_EQ(read->sex, "未知");
  EXPECT_EQ(read->token, "");
  EXPECT_EQ(read->password, "");
  EXPECT_FALSE(read->isRealName);
  EXPECT_EQ(column("SELECT TOKEN FROM USER"), std::vector<std::string>{"<null>"});
}

TEST_F(UserTableTest, MarkingAUserClearsEveryOtherMarkAndToken) {
  ASSERT_TRUE(users()->adduser(fullUser("a")));
  ASSERT_TRUE(users()->adduser(fullUser("b")));
  // Adding b, also marked, took the mark from a and cleared a's token.
  EXPECT_EQ(column("SELECT USERID FROM USER WHERE CURRENTLOGGED = 'CURRENTLOGGEDER'"), std::vector<std::string>{"b"});
  EXPECT_EQ(column("SELECT TOKEN FROM USER WHERE USERID = 'a'"), std::vector<std::string>{"<null>"});
  EXPECT_EQ(users()->getCurrentLogged()->userId, "b");

  // Storing the first again, marked, moves the mark back.
  ASSERT_TRUE(users()->adduser(fullUser("a")));
  EXPECT_EQ(column("SELECT USERID FROM USER WHERE CURRENTLOGGED = 'CURRENTLOGGEDER'"), std::vector<std::string>{"a"});

  // An unmarked store touches no other row.
  ITUser other = fullUser("c");
  other.currentLogged.clear();
  ASSERT_TRUE(users()->adduser(other));
  EXPECT_EQ(users()->getCurrentLogged()->userId, "a");
  EXPECT_EQ(users()->getCurrentLogged()->token, "token-a");
}

TEST_F(UserTableTest, StoringAgainReplacesTheWholeRow) {
  ASSERT_TRUE(users()->adduser(fullUser("a")));
  ITUser changed;
  changed.userId = "a";
  changed.userName = "renamed";
  // A second add with the same id replaces every column. So cellphone, not given, comes back
  // empty, and the table keeps one row.
  ASSERT_TRUE(users()->adduser(changed));
  auto read = users()->getUserById("a");
  EXPECT_EQ(read->userName, "renamed");
  EXPECT_EQ(read->cellphone, "");
  EXPECT_EQ(column("SELECT count(*) FROM USER"), std::vector<std::string>{"1"});
}

TEST_F(UserTableTest, UpdateKeepsStoredTokenAndMarkWhenTheUserHasNone) {
  ASSERT_TRUE(users()->adduser(fullUser("a")));
  ITUser fromServer;
  fromServer.userId = "a";
  fromServer.userName = "new name";
  fromServer.sex = "FEMALE";
  // The update carries neither token nor mark, so the stored ones stay; its FEMALE is kept as 女.
  ASSERT_TRUE(users()->updateUser(fromServer));
  auto read = users()->getCurrentLogged();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->userName, "new name");
  EXPECT_EQ(read->sex, "女");
  EXPECT_EQ(read->token, "token-a");
  EXPECT_EQ(read->currentLogged, "CURRENTLOGGEDER");
  EXPECT_EQ(read->cellphone, "");  // every other column is written

  ITUser withToken = *read;
  withToken.token = "fresh";
  // A token the update does carry replaces the stored one.
  ASSERT_TRUE(users()->updateUser(withToken));
  EXPECT_EQ(users()->getCurrentLogged()->token, "fresh");
}

TEST_F(UserTableTest, UpdateOfAnUnknownUserAnswersFalseAndChangesNothing) {
  ASSERT_TRUE(users()->adduser(fullUser("a")));
  // No row has this id, so the update fails and inserts nothing.
  ASSERT_FALSE(users()->updateUser(fullUser("nobody")));
  EXPECT_EQ(column("SELECT USERID FROM USER"), std::vector<std::string>{"a"});
  // The mark of the update's user must not have cleared the real one's.
  EXPECT_EQ(users()->getCurrentLogged()->userId, "a");
}

TEST_F(UserTableTest, LogoutClearsMarkAndTokenAndKeepsTheRow) {
  ASSERT_TRUE(users()->adduser(fullUser("a")));
  // Logging out clears mark and token but keeps the rest of the row.
  ASSERT_TRUE(users()->cancellationLogged());
  EXPECT_FALSE(users()->getCurrentLogged());
  auto kept = users()->getUserById("a");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->currentLogged, "");
  EXPECT_EQ(kept->token, "");
  EXPECT_EQ(kept->cellphone, "13800138000");
  EXPECT_EQ(column("SELECT TOKEN FROM USER"), std::vector<std::string>{"<null>"});
  // Nobody logged in: nothing to clear, still a success.
  EXPECT_TRUE(users()->cancellationLogged());
  // The second logout finds nobody, logs no loginUser and still succeeds. The token never reaches
  // the log.
  EXPECT_NE(app.logText().find("no loginUser"), std::string::npos);
  EXPECT_EQ(app.logText().find("token-a"), std::string::npos);
}

TEST_F(UserTableTest, RemoveDeletesTheRow) {
  ASSERT_TRUE(users()->adduser(fullUser("a")));
  ASSERT_TRUE(users()->adduser(fullUser("b")));
  // b held the mark, so removing it leaves nobody logged in.
  ASSERT_TRUE(users()->removeUserById("b"));
  EXPECT_FALSE(users()->getUserById("b"));
  EXPECT_FALSE(users()->getCurrentLogged());
  EXPECT_TRUE(users()->getUserById("a"));
  // getUserById logs this line when it runs its query.
  EXPECT_NE(app.logText().find("select user from getUserById"), std::string::npos);
}

TEST_F(UserTableTest, EmptyIdReadsNothingWithoutAQuery) {
  // An empty id returns before any query, so that log line is absent.
  EXPECT_FALSE(users()->getUserById(""));
  EXPECT_EQ(app.logText().find("select user from getUserById"), std::string::npos);
}

TEST_F(UserTableTest, DroppedTableIsMadeAgain) {
  ASSERT_TRUE(users()->adduser(fullUser("a")));
  ASSERT_TRUE(users()->dropTable());
  // Without the table a write fails; createTable brings it back empty and usable.
  EXPECT_FALSE(users()->adduser(fullUser("a")));
  ASSERT_TRUE(users()->createTable());
  EXPECT_TRUE(users()->adduser(fullUser("a")));
  EXPECT_EQ(users()->getCurrentLogged()->userId, "a");
}

TEST_F(UserTableTest, EveryWriterRefreshesTheLoggedInUserKeptInMemory) {
  struct Step {
    const char* what;
    std::function<bool(ITUserDBManager&)> write;
    const char* userId;  // "" when nobody is logged in after it
    const char* token;
  };
  ITUser fresh = fullUser("a");
  fresh.token = "fresh";
  ITUser unmarked = fullUser("c");
  unmarked.currentLogged.clear();
  // The expected user follows the mark. An unmarked add keeps b, and an update of marked a moves
  // the mark to a with the new token. Logging out, removing the marked b and dropping the table
  // each leave nobody.
  const std::vector<Step> steps = {
      {"add a", [](ITUserDBManager& u) { return u.adduser(fullUser("a")); }, "a", "token-a"},
      {"add b, marked", [](ITUserDBManager& u) { return u.adduser(fullUser("b")); }, "b", "token-b"},
      {"add c, unmarked", [&](ITUserDBManager& u) { return u.adduser(unmarked); }, "b", "token-b"},
      {"update a, marked", [&](ITUserDBManager& u) { return u.updateUser(fresh); }, "a", "fresh"},
      {"log out", [](ITUserDBManager& u) { return u.cancellationLogged(); }, "", ""},
      {"add b again", [](ITUserDBManager& u) { return u.adduser(fullUser("b")); }, "b", "token-b"},
      {"remove b", [](ITUserDBManager& u) { return u.removeUserById("b"); }, "", ""},
      {"add a again", [](ITUserDBManager& u) { return u.adduser(fullUser("a")); }, "a", "token-a"},
      {"drop the table", [](ITUserDBManager& u) { return u.dropTable(); }, "", ""},
  };
  for (const auto& step : steps) {
    // Read before each write, so that the kept user is the one the write must replace.
    users()->currentLoggedUser();
    ASSERT_TRUE(step.write(*users())) << step.what;
    auto kept = users()->currentLoggedUser();
    // The user kept in memory and the one read from the file must agree after every write.
    EXPECT_EQ(kept ? kept->userId : "", step.userId) << step.what;
    EXPECT_EQ(kept ? kept->token : "", step.token) << step.what;
    auto read = users()->getCurrentLogged();
    EXPECT_EQ(read ? read->userId : "", step.userId) << step.what;
  }
}

TEST_F(UserTableTest, TheLoggedInUserIsReadFromTheFileOnceAndThenFromMemory) {
  ASSERT_TRUE(users()->adduser(fullUser("a")));
  // A start on the same file finds the user there.
  auto restarted = std::make_shared<ITBaseDBManager>();
  ASSERT_TRUE(restarted->open());
  // The kept user carries the stored token, and sex as its display word.
  auto kept = restarted->getUserDBManager()->currentLoggedUser();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->token, "token-a");
  EXPECT_EQ(kept->sex, "男");

  // The file changed behind its back (no writer of this process): the kept user stays what was read.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(restarted->databaseFilePath().c_str(), &db), SQLITE_OK);
  // The token is changed by a connection outside the manager.
  ASSERT_EQ(sqlite3_exec(db, "UPDATE USER SET TOKEN = 'outside'", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  EXPECT_EQ(restarted->getUserDBManager()->currentLoggedUser(), kept);
  // Through a writer, it is read again.
  ASSERT_TRUE(restarted->getUserDBManager()->removeUserById("nobody"));
  // Removing an absent id succeeds and counts as a write, so the token written from outside now
  // shows.
  EXPECT_EQ(restarted->getUserDBManager()->currentLoggedUser()->token, "outside");
}

TEST_F(UserTableTest, ReadersOnOtherThreadsNeverKeepATokenOlderThanTheLastWrite) {
  ASSERT_TRUE(users()->adduser(fullUser("a")));
  auto table = users();
  std::atomic<bool> stop{false};
  std::vector<std::thread> readers;
  // Three threads read the kept user nonstop while the main thread writes.
  for (int i = 0; i < 3; ++i) {
    readers.emplace_back([&] {
      while (!stop) table->currentLoggedUser();
    });
  }
  ITUser user = fullUser("a");
  for (int i = 0; i < 50; ++i) {
    user.token = std::string("t").append(std::to_string(i));
    // Right after each update, the kept user carries the token just written, whatever the readers
    // did meanwhile.
    EXPECT_TRUE(table->updateUser(user));
    auto kept = table->currentLoggedUser();
    EXPECT_EQ(kept ? kept->token : "", user.token);
  }
  // Readers stop before being joined; the last kept token is that of the fiftieth update, t49.
  stop = true;
  for (auto& r : readers) r.join();
  auto last = table->currentLoggedUser();
  EXPECT_EQ(last ? last->token : "", "t49");
}

TEST(DatabaseFileTest, OpenMakesOwnerOnlyFolderAndFileOnceAndKeepsTheTables) {
  testing_support::TestApp app;
  auto db = ITBaseDBManager::shareInstance();
  ASSERT_TRUE(db->open());
  EXPECT_TRUE(db->state());
  ASSERT_TRUE(db->getUserDBManager()->adduser(fullUser("a")));
  // Opening again succeeds and keeps what was stored.
  EXPECT_TRUE(db->open());
  EXPECT_TRUE(db->getUserDBManager()->getUserById("a"));

  auto path = std::filesystem::path(db->databaseFilePath());
  EXPECT_EQ(path, app.app().home().documents() / "DB" / "userdb.sqlite3");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // Only the owner may read and write the file, and its folder is owner-only as well.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(path.parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(DatabaseFileTest, TheTablesAreMadeTogetherOrNotAtAll) {
  testing_support::TestApp app;
  // A file where the location table cannot be made: its name is taken by an index.
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ITPathService::pathForUserDB().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE T(X); CREATE INDEX TABLE_LOCATION ON T(X);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  auto db = ITBaseDBManager::shareInstance();
  // The location table cannot be made, so open fails. The USER table is absent afterwards too: the
  // tables are made all or none.
  EXPECT_FALSE(db->open());
  sqlite3* check = nullptr;
  ASSERT_EQ(sqlite3_open(ITPathService::pathForUserDB().c_str(), &check), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(check, "SELECT count(*) FROM sqlite_master WHERE name = 'USER'", -1, &s, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(s, 0), 0);
  sqlite3_finalize(s);
  sqlite3_close(check);
}

TEST(DatabaseFileTest, OpenAnswersFalseWhenTheFileIsNoDatabase) {
  testing_support::TestApp app;
  // A file of plain text where the database should be.
  std::ofstream(ITPathService::pathForUserDB()) << "not a database, only enough words to fill a header page....";
  auto db = ITBaseDBManager::shareInstance();
  // Open fails and state stays false; the user calls then answer false or nothing.
  EXPECT_FALSE(db->open());
  EXPECT_FALSE(db->state());
  EXPECT_FALSE(db->getUserDBManager()->adduser(fullUser("a")));
  EXPECT_FALSE(db->getUserDBManager()->getCurrentLogged());
}

}  // namespace
