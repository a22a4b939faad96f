/*
 * Checks the location table reached through the shared ITBaseDBManager, which keeps one row per
 * level and picks rows by level for its getters. The case table traces the choice. getLocationAuto
 * takes level 1 if stored, else level 2, else level 0. getLocationDefault and getLocationLevel(0)
 * take level 0, getLocationSelect takes level 1 and getLocationSDK takes level 2.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "store/ITBaseDBManager.h"
#include "store/ITLocationDBManager.h"
#include "store/sqlite/Database.h"
#include "support/TestApp.h"

namespace {

// A location whose names and address are built from its code.
ITLocation cityAt(int level, const std::string& code) {
  return ITLocation(level, code, "city" + code, "114.1", "22.5", "city" + code, "address" + code);
}

// The code of a found location, or none when the getter finds nothing.
std::string codeOf(const std::optional<ITLocation>& l) { return l ? l->code : "none"; }

class LocationTableTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ITBaseDBManager::shareInstance()->open()); }
  std::shared_ptr<ITLocationDBManager> locations() { return ITBaseDBManager::shareInstance()->getLocationDBMnager(); }
  testing_support::TestApp app;
};

TEST_F(LocationTableTest, ChoiceOrdersFollowWhichLevelsAreStored) {
  struct Case {
    std::vector<int> stored;
    std::string automatic, byDefault, selected, located;
  } cases[] = {
      {{}, "none", "none", "none", "none"}, {{0}, "L0", "L0", "none", "none"},   {{0, 2}, "L2", "L0", "none", "L2"},
      {{0, 1}, "L1", "L0", "L1", "none"},   {{0, 1, 2}, "L1", "L0", "L1", "L2"}, {{2}, "L2", "none", "none", "L2"},
  };
  for (const auto& c : cases) {
    // The shared database keeps rows between cases, so each case starts from an empty table.
    ITBaseDBManager::shareInstance()->inDatabase(
        [](store::Database& db) { ASSERT_TRUE(db.execute("DELETE FROM TABLE_LOCATION")); });
    for (int level : c.stored) locations()->saveLocation(cityAt(level, std::string("L").append(std::to_string(level))));
    SCOPED_TRACE(::testing::PrintToString(c.stored));
    EXPECT_EQ(codeOf(locations()->getLocationAuto()), c.automatic);
    EXPECT_EQ(codeOf(locations()->getLocationDefault()), c.byDefault);
    EXPECT_EQ(codeOf(locations()->getLocationLevel(0)), c.byDefault);
    EXPECT_EQ(codeOf(locations()->getLocationSelect()), c.selected);
    EXPECT_EQ(codeOf(locations()->getLocationSDK()), c.located);
  }
}

TEST_F(LocationTableTest, OneRowPerLevelAndValuesReadBackAsStored) {
  // A second save at level 1 replaces the first; an empty address reads back empty rather than
  // missing.
  locations()->saveLocation(cityAt(1, "440300"));
  ITLocation picked(1, "110100", "北京市", "116.4", "39.9", "北京市", "");
  locations()->saveLocation(picked);
  auto rows = locations()->queryLocation();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], picked);
  EXPECT_EQ(rows[0].address, "");

  ITLocation moved = picked;
  moved.cityName = "上海市";
  moved.code = "310100";
  // updateLocation rewrites the level-1 row, which getLocationSelect then returns.
  locations()->updateLocation(moved);
  EXPECT_EQ(locations()->getLocationSelect(), moved);
}

}  // namespace
