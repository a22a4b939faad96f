/*
 * Exercises the sqlite store through its public calls: a Database opened on a file in the test
 * app's home or in memory, statements prepared from it and stepped row by row, Transaction
 * scoping, and a DatabaseQueue that serialises blocks from several threads. gtest builds a new
 * fixture for each test, so each test has its own TestApp. Columns are read back by name in any
 * letter case and by index. Failures are checked through isValid, Step::Error and lastError rather
 * than exceptions.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "platform/foundation/MainLoop.h"
#include "store/sqlite/Database.h"
#include "store/sqlite/DatabaseQueue.h"
#include "store/sqlite/Transaction.h"
#include "support/TestApp.h"

namespace {

using store::Database;
using store::OpenMode;
using store::Step;

class SqliteTest : public ::testing::Test {
 protected:
  // The same name on every call within a test, so a second Database opened later in that test sees
  // what the first one wrote.
  std::filesystem::path dbPath() const { return app.homePath() / "test.sqlite3"; }
  testing_support::TestApp app;
};

TEST_F(SqliteTest, BoundValuesReadBackByNameInAnyCaseAndByIndex) {
  Database db;
  ASSERT_TRUE(db.open(dbPath()));
  ASSERT_TRUE(db.executeScript("CREATE TABLE T (NAME TEXT, COUNT INTEGER, RATIO REAL, NOTE TEXT, FLAG TEXT)"));
  std::optional<std::string> none;
  // 1 << 40 is 1099511627776, beyond 32 bits, so the 64-bit binding is what carries it. The empty
  // optional binds as NULL, and true reads back as a true boolean.
  ASSERT_TRUE(db.execute("INSERT INTO T VALUES (?, ?, ?, ?, ?)", "it's \"quoted\"", int64_t{1} << 40, 2.5, none, true));

  auto row = db.prepare("SELECT * FROM T");
  ASSERT_EQ(row.step(), Step::Row);
  EXPECT_EQ(row.text("name"), "it's \"quoted\"");
  EXPECT_EQ(row.integer("Count"), int64_t{1} << 40);
  EXPECT_DOUBLE_EQ(row.real("RATIO"), 2.5);
  EXPECT_TRUE(row.isNull("note"));
  // A NULL column reads as empty text rather than failing.
  EXPECT_EQ(row.text("note"), "");
  EXPECT_TRUE(row.boolean("flag"));
  EXPECT_EQ(row.text(0), row.text("NAME"));
  EXPECT_EQ(row.columnName(1), "COUNT");
  // A column the query does not return reads as empty.
  EXPECT_EQ(row.columnIndex("missing"), -1);
  EXPECT_EQ(row.text("missing"), "");
  EXPECT_EQ(row.integer("missing"), 0);
  EXPECT_EQ(row.step(), Step::Done);
}

TEST_F(SqliteTest, EmptyTextBindsAsTextNotNull) {
  Database db;
  ASSERT_TRUE(db.openInMemory());
  ASSERT_TRUE(db.executeScript("CREATE TABLE T (A TEXT)"));
  ASSERT_TRUE(db.execute("INSERT INTO T VALUES (?)", std::string()));
  auto row = db.prepare("SELECT A IS NULL AS was_null, typeof(A) AS kind FROM T");
  ASSERT_EQ(row.step(), Step::Row);
  EXPECT_FALSE(row.boolean("was_null"));
  EXPECT_EQ(row.text("kind"), "text");
}

TEST_F(SqliteTest, SameTextIsCompiledOnceAndStillWorksWhenNested) {
  Database db;
  ASSERT_TRUE(db.openInMemory());
  ASSERT_TRUE(db.executeScript("CREATE TABLE T (A INTEGER); INSERT INTO T VALUES (1); INSERT INTO T VALUES (2);"));
  // Taken after the setup script, so only the loop counts: three prepares of one text with
  // different bound values add a single cache entry.
  size_t before = db.cachedStatementCount();
  for (int i = 0; i < 3; ++i) {
    auto s = db.prepare("SELECT A FROM T WHERE A = ?");
    s.bindAll(i);
    s.run();
  }
  EXPECT_EQ(db.cachedStatementCount(), before + 1);

  // The same query inside its own loop gets a one-off copy.
  std::vector<int64_t> pairs;
  auto outer = db.prepare("SELECT A FROM T ORDER BY A");
  while (outer.step() == Step::Row) {
    // The outer statement is still mid-step here, so this prepare of identical text cannot reuse
    // it. Outer 1 meets inner 1 and 2, then outer 2 does the same, giving 11, 12, 21, 22.
    auto inner = db.prepare("SELECT A FROM T ORDER BY A");
    while (inner.step() == Step::Row) pairs.push_back(outer.integer(0) * 10 + inner.integer(0));
  }
  EXPECT_EQ(pairs, (std::vector<int64_t>{11, 12, 21, 22}));
}

TEST_F(SqliteTest, FailuresAreAnsweredWithTheReason) {
  Database db;
  // Preparing on a database that was never opened gives an invalid statement instead of throwing.
  EXPECT_FALSE(db.prepare("SELECT 1").isValid());  // not open
  ASSERT_TRUE(db.openInMemory());
  auto bad = db.prepare("SELEC nonsense");
  EXPECT_FALSE(bad.isValid());
  EXPECT_EQ(bad.step(), Step::Error);
  EXPECT_NE(db.lastError().code, 0);
  EXPECT_FALSE(db.lastError().message.empty());
  ASSERT_TRUE(db.executeScript("CREATE TABLE T (A TEXT PRIMARY KEY)"));
  ASSERT_TRUE(db.execute("INSERT INTO T VALUES (?)", "x"));
  // The duplicate primary key makes the insert fail. The following successful insert resets
  // lastError's code to 0.
  EXPECT_FALSE(db.execute("INSERT INTO T VALUES (?)", "x"));
  EXPECT_TRUE(db.execute("INSERT INTO T VALUES (?)", "y"));
  EXPECT_EQ(db.lastError().code, 0);
}

TEST_F(SqliteTest, TransactionRollsBackUnlessCommitted) {
  Database db;
  ASSERT_TRUE(db.open(dbPath()));
  ASSERT_TRUE(db.executeScript("CREATE TABLE T (A TEXT)"));
  {
    // Destroyed without commit, so "dropped" is rolled back. group_concat below then yields only
    // "kept".
    store::Transaction t(db);
    ASSERT_TRUE(t.begin());
    ASSERT_TRUE(db.execute("INSERT INTO T VALUES (?)", "dropped"));
  }
  {
    store::Transaction t(db);
    ASSERT_TRUE(t.begin());
    ASSERT_TRUE(db.execute("INSERT INTO T VALUES (?)", "kept"));
    ASSERT_TRUE(t.commit());
  }
  auto rows = db.prepare("SELECT group_concat(A) AS all_rows FROM T");
  ASSERT_EQ(rows.step(), Step::Row);
  EXPECT_EQ(rows.text("all_rows"), "kept");
  EXPECT_TRUE(db.tableExists("T"));
  EXPECT_FALSE(db.tableExists("U"));
}

TEST_F(SqliteTest, NewFileIsOwnerOnlyAndReadOnlyOpenNeitherCreatesNorWrites) {
  {
    Database db;
    ASSERT_TRUE(db.open(dbPath()));
    ASSERT_TRUE(db.executeScript("CREATE TABLE T (A TEXT)"));
  }
  struct stat st {};
  ASSERT_EQ(::stat(dbPath().c_str(), &st), 0);
  // Permission bits 0600: read and write for the owner only.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  Database readOnly;
  ASSERT_TRUE(readOnly.open(dbPath(), OpenMode::ReadOnly));
  EXPECT_TRUE(readOnly.isReadOnly());
  EXPECT_FALSE(readOnly.execute("INSERT INTO T VALUES (?)", "x"));

  Database missing;
  // A read-only open of a path that does not exist fails and leaves no file behind.
  EXPECT_FALSE(missing.open(app.homePath() / "absent.db", OpenMode::ReadOnly));
  EXPECT_FALSE(std::filesystem::exists(app.homePath() / "absent.db"));
}

TEST_F(SqliteTest, FileThatIsNotADatabaseFailsToOpen) {
  // The file holds plain text instead of a database header, so open fails and the Database stays
  // closed.
  std::ofstream(dbPath()) << "this is not a database file, just some words that fill the header";
  Database db;
  EXPECT_FALSE(db.open(dbPath()));
  EXPECT_FALSE(db.isOpen());
  EXPECT_NE(db.lastError().code, 0);
}

TEST_F(SqliteTest, QueueRunsBlocksFromManyThreadsOneAtATime) {
  store::DatabaseQueue queue(app.app().mainLoop());
  ASSERT_TRUE(queue.open(dbPath()));
  queue.inDatabase([](Database& db) { ASSERT_TRUE(db.executeScript("CREATE TABLE T (N INTEGER)")); });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&queue, t] {
      for (int i = 0; i < 25; ++i) {
        // Four threads of 25 inserts give 100 rows with values t*100+i. Thread 0's first insert is
        // 0, which is the minimum checked below.
        queue.inTransaction([&](Database& db) { return db.execute("INSERT INTO T VALUES (?)", t * 100 + i); });
      }
    });
  }
  for (auto& th : threads) th.join();
  // A block returning false rolls back, so -1 never lands: the count stays 100 and the minimum
  // stays 0.
  EXPECT_FALSE(queue.inTransaction([](Database& db) {
    db.execute("INSERT INTO T VALUES (?)", -1);
    return false;
  }));
  int64_t count = 0;
  queue.inDatabase([&](Database& db) {
    auto s = db.prepare("SELECT count(*) AS n, min(N) AS low FROM T");
    ASSERT_EQ(s.step(), Step::Row);
    count = s.integer("n");
    EXPECT_EQ(s.integer("low"), 0);
  });
  EXPECT_EQ(count, 100);
  app.runUntilIdle();
}

}  // namespace
