/*
 * Checks ITCacheDataManager, which keeps JSON lists per logged-in user in plist files at
 * documents/<userId>/cache/<code>.plist. An optional keyword keeps several lists apart in one
 * file. insertCacheData puts new entries before the stored ones and keeps at most twenty, while
 * insertAllCacheData appends without a limit. updataCacheData replaces a list, and
 * removeCacheDataByDataCode drops one keyword's list or the whole file. The folder follows
 * whichever user TestApp last logged in. A user id or code that is not one plain name makes every
 * call fail without touching the disk.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Plist.h"
#include "store/ITCacheDataManager.h"
#include "support/TestApp.h"

using nlohmann::json;

namespace {

// An array of objects whose userId runs from `from` to `to` inclusive; entries(1, 3) has three.
json entries(int from, int to) {
  json list = json::array();
  for (int i = from; i <= to; ++i) list.push_back({{"userId", std::to_string(i)}});
  return list;
}

class CacheTest : public ::testing::Test {
 protected:
  // The cache path depends on the logged-in user, so every test starts as u-1.
  void SetUp() override { logIn("u-1"); }

  void logIn(const std::string& id) { ASSERT_TRUE(app.logIn(id, "token")); }
  std::filesystem::path documents() { return app.app().home().documents(); }
  std::filesystem::path fileOf(const std::string& user, const std::string& code) {
    return documents() / user / "cache" / (code + ".plist");
  }

  testing_support::TestApp app;
};

}  // namespace

// The second insert puts 11 to 25 first and keeps five of the first ten. That makes 15 + 5 = 20,
// so entries 6 to 10 are dropped.
TEST_F(CacheTest, InsertPutsNewEntriesFirstAndKeepsTwenty) {
  ASSERT_TRUE(ITCacheDataManager::insertCacheData(entries(1, 10), "INVITEPOWDER_FANS"));
  ASSERT_TRUE(ITCacheDataManager::insertCacheData(entries(11, 25), "INVITEPOWDER_FANS"));
  json expected = entries(11, 25);
  for (const auto& e : entries(1, 5)) expected.push_back(e);
  EXPECT_EQ(ITCacheDataManager::getCacheDataByDataCode("INVITEPOWDER_FANS"), expected);
  EXPECT_TRUE(std::filesystem::exists(fileOf("u-1", "INVITEPOWDER_FANS")));
}

TEST_F(CacheTest, InsertAllAppendsWithoutLimit) {
  // All thirty entries survive in the order given, where insertCacheData would keep twenty.
  ASSERT_TRUE(ITCacheDataManager::insertAllCacheData(entries(1, 15), "INVITEPOWDER_FOCUS"));
  ASSERT_TRUE(ITCacheDataManager::insertAllCacheData(entries(16, 30), "INVITEPOWDER_FOCUS"));
  EXPECT_EQ(ITCacheDataManager::getCacheDataByDataCode("INVITEPOWDER_FOCUS"), entries(1, 30));
}

TEST_F(CacheTest, KeywordsKeepSeparateListsInOneFile) {
  // Each keyword is its own list in the same file. An unknown keyword reads as nullopt rather than
  // as an empty list.
  ASSERT_TRUE(ITCacheDataManager::insertCacheData(entries(1, 2), "CODE", "a"));
  ASSERT_TRUE(ITCacheDataManager::insertCacheData(entries(3, 3), "CODE", "b"));
  EXPECT_EQ(ITCacheDataManager::getCacheDataByDataCode("CODE", "a"), entries(1, 2));
  EXPECT_EQ(ITCacheDataManager::getCacheDataByDataCode("CODE", "b"), entries(3, 3));
  EXPECT_EQ(ITCacheDataManager::getCacheDataByDataCode("CODE", "c"), std::nullopt);

  // Removing one keyword leaves the others. Removing from a code never stored answers false.
  EXPECT_TRUE(ITCacheDataManager::removeCacheDataByDataCode("CODE", "a"));
  EXPECT_EQ(ITCacheDataManager::getCacheDataByDataCode("CODE", "a"), std::nullopt);
  EXPECT_EQ(ITCacheDataManager::getCacheDataByDataCode("CODE", "b"), entries(3, 3));
  EXPECT_FALSE(ITCacheDataManager::removeCacheDataByDataCode("NEVER", "a"));
}

TEST_F(CacheTest, RefusedInputsStoreNothing) {
  struct Case {
    const char* what;
    json list;
    std::string code;
    bool answer;
  };
  // An empty list counts as a success yet stores nothing. Both inserts refuse the other three.
  const Case cases[] = {
      {"empty list", json::array(), "CODE", true},
      {"not a list", json{{"a", 1}}, "CODE", false},
      {"empty code", entries(1, 1), "", false},
      {"null inside", json::array({json{{"a", nullptr}}}), "CODE", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ITCacheDataManager::insertCacheData(c.list, c.code), c.answer) << c.what;
    EXPECT_EQ(ITCacheDataManager::insertAllCacheData(c.list, c.code), c.answer) << c.what;
  }
  // No user folder is made for refused or empty input.
  EXPECT_FALSE(std::filesystem::exists(documents() / "u-1"));
  EXPECT_EQ(ITCacheDataManager::getCacheDataByDataCode("CODE"), std::nullopt);
}

TEST_F(CacheTest, UpdateLeavesExactlyTheNewList) {
  ASSERT_TRUE(ITCacheDataManager::insertCacheData(entries(1, 20), "CODE"));
  EXPECT_TRUE(ITCacheDataManager::updataCacheData(entries(30, 32), "CODE"));
  EXPECT_EQ(ITCacheDataManager::getCacheDataByDataCode("CODE"), entries(30, 32));

  // Updating with an empty list leaves no list at all, so the read answers nullopt.
  EXPECT_TRUE(ITCacheDataManager::updataCacheData(json::array(), "CODE"));
  EXPECT_EQ(ITCacheDataManager::getCacheDataByDataCode("CODE"), std::nullopt);
}

TEST_F(CacheTest, UpdateThatStoresNothingAnswersFalse) {
  // With a keyword nothing is stored before the file exists.
  EXPECT_FALSE(ITCacheDataManager::updataCacheData(entries(1, 2), "CODE", "k"));
  EXPECT_EQ(ITCacheDataManager::getCacheDataByDataCode("CODE", "k"), std::nullopt);
  // An empty code is refused as well.
  EXPECT_FALSE(ITCacheDataManager::updataCacheData(entries(1, 2), ""));

  // Once the file exists through another keyword, an update with a keyword stores its list.
  ASSERT_TRUE(ITCacheDataManager::insertCacheData(entries(1, 1), "CODE", "other"));
  EXPECT_TRUE(ITCacheDataManager::updataCacheData(entries(2, 3), "CODE", "k"));
  EXPECT_EQ(ITCacheDataManager::getCacheDataByDataCode("CODE", "k"), entries(2, 3));
}

TEST_F(CacheTest, RemovalOfAWholeFileIsDoneWhenItAnswers) {
  ASSERT_TRUE(ITCacheDataManager::insertCacheData(entries(1, 3), "CODE"));
  EXPECT_TRUE(ITCacheDataManager::removeCacheDataByDataCode("CODE"));
  EXPECT_FALSE(std::filesystem::exists(fileOf("u-1", "CODE")));
  // A whole-file removal writes a log line carrying this marker.
  EXPECT_NE(app.logText().find("-cacheManager-1---"), std::string::npos);
}

TEST_F(CacheTest, EachUserHasACacheOfItsOwn) {
  ASSERT_TRUE(ITCacheDataManager::insertCacheData(entries(1, 1), "CODE"));
  // Logging in as another user switches to an empty cache; logging back in finds the first user's
  // list unchanged.
  logIn("u-2");
  EXPECT_EQ(ITCacheDataManager::getCacheDataByDataCode("CODE"), std::nullopt);
  ASSERT_TRUE(ITCacheDataManager::insertCacheData(entries(2, 2), "CODE"));
  logIn("u-1");
  EXPECT_EQ(ITCacheDataManager::getCacheDataByDataCode("CODE"), entries(1, 1));
}

TEST(CacheNames, UserIdsAndCodesThatAreNoPlainNameTouchNoDisk) {
  struct Case {
    std::string userId;
    std::string code;
  };
  // User ids and codes that climb out of their folder, reach into another one, or are empty.
  const Case cases[] = {{"../x", "CODE"}, {"a/b", "CODE"}, {"..", "CODE"}, {"u", "../x"},
                        {"u", "a/b"},     {"u", ".."},     {"", "CODE"}};
  for (const auto& c : cases) {
    // A fresh app for each case, logged in with the case's user id.
    testing_support::TestApp t;
    t.logIn(c.userId, "");
    auto documents = t.app().home().documents();
    auto before = std::distance(std::filesystem::recursive_directory_iterator(t.homePath()), {});

    std::string what = c.userId + " / " + c.code;
    EXPECT_FALSE(ITCacheDataManager::insertCacheData(entries(1, 1), c.code)) << what;
    EXPECT_FALSE(ITCacheDataManager::insertAllCacheData(entries(1, 1), c.code)) << what;
    EXPECT_FALSE(ITCacheDataManager::updataCacheData(entries(1, 1), c.code)) << what;
    EXPECT_FALSE(ITCacheDataManager::removeCacheDataByDataCode(c.code)) << what;
    EXPECT_EQ(ITCacheDataManager::getCacheDataByDataCode(c.code), std::nullopt) << what;

    // The entry count under the home shows that no file or folder was made. The two checks below
    // show that nothing named x was written beside or above the app home.
    auto after = std::distance(std::filesystem::recursive_directory_iterator(t.homePath()), {});
    EXPECT_EQ(after, before) << what;
    EXPECT_FALSE(std::filesystem::exists(t.homePath() / "x")) << what;
    EXPECT_FALSE(std::filesystem::exists(t.homePath() / "app" / "x")) << what;
  }
}
