/*
 * Checks ITSelectCityDBManager, which reads the city database china_citys_name.db from the app
 * bundle. The fixture writes a small copy into a temporary bundle folder. Its T_city table backs
 * the picker list, the initial groups, name and keyword search, and the code lookup; its tb_region
 * table backs getRegionl. Without the file every query answers empty. The last tests run the same
 * calls against the database in the real bundle.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Plist.h"
#include "store/ITSelectCityDBManager.h"
#include "support/TestApp.h"

using testing_support::TestApp;

namespace {

// A bundle folder holding a small city database of the bundled shape.
class CityFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    bundle_ = testing_support::makeTempDir("itcities-");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((bundle_ / "china_citys_name.db").c_str(), &db), SQLITE_OK);
    // Besides ordinary cities, the rows hold the pseudo-rows 市辖区, 县 and 省直辖县级行政区划. They also hold
    // names with a quote, a percent sign and an underscore, to check that search text is matched
    // literally.
    const char* sql = R"(
      CREATE TABLE T_city (CityName TEXT, NameSort TEXT, code INTEGER, Parent_Code INTEGER);
      INSERT INTO T_city VALUES ('北京市', 'B', 110000, 0);
      INSERT INTO T_city VALUES ('市辖区', 'S', 110100, 110000);
      INSERT INTO T_city VALUES ('深圳市', 'S', 440300, 440000);
      INSERT INTO T_city VALUES ('汕头市', 'S', 440500, 440000);
      INSERT INTO T_city VALUES ('厦门市', 'X', 350200, 350000);
      INSERT INTO T_city VALUES ('县', 'X', 500200, 500000);
      INSERT INTO T_city VALUES ('省直辖县级行政区划', 'S', 429000, 420000);
      INSERT INTO T_city VALUES ('长沙市', 'C', 430100, 430000);
      INSERT INTO T_city VALUES ('O''Hare市', 'O', 900100, 900000);
      INSERT INTO T_city VALUES ('百%城', 'B', 900200, 900000);
      INSERT INTO T_city VALUES ('张_家', 'Z', 900300, 900000);
      CREATE TABLE tb_region (name TEXT, code INTEGER, parent_code INTEGER, level INTEGER, initial TEXT);
      INSERT INTO tb_region VALUES ('广东省', 440000, 0, 1, 'G');
      INSERT INTO tb_region VALUES ('深圳市', 440300, 440000, 2, 'S');
      INSERT INTO tb_region VALUES ('市辖区', 110100, 110000, 2, 'S');
    )";
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // The app takes this folder as its bundle, so the manager finds the small database.
    app_ = std::make_unique<TestApp>(std::map<std::string, std::string>{}, bundle_);
  }
  void TearDown() override {
    app_.reset();
    std::filesystem::remove_all(bundle_);
  }

  std::filesystem::path bundle_;
  std::unique_ptr<TestApp> app_;
};

std::vector<std::string> names(const std::vector<ITCity>& cities) {
  std::vector<std::string> out;
  for (const auto& c : cities) out.push_back(c.cityName);
  return out;
}

using Names = std::vector<std::string>;

}  // namespace

TEST_F(CityFixture, CitysLeavesOutPseudoRowsAndSortsByInitialThenName) {
  auto cities = ITSelectCityDBManager::citys();
  // Cities sort by NameSort, then by name: under B, 北京市 comes before 百%城, and under S, 汕头市 before
  // 深圳市. The three pseudo-rows are left out.
  EXPECT_EQ(names(cities), (Names{"北京市", "百%城", "长沙市", "O'Hare市", "汕头市", "深圳市", "厦门市", "张_家"}));
  const auto& shenzhen = cities[5];
  // rowid is the row's place in T_city, where 深圳市 was inserted third. level stays 0 because T_city
  // has no level column.
  EXPECT_EQ(shenzhen.rowid, 3);
  EXPECT_EQ(shenzhen.nameSort, "S");
  EXPECT_EQ(shenzhen.code, 440300);
  EXPECT_EQ(shenzhen.parentCode, 440000);
  EXPECT_EQ(shenzhen.level, 0);
}

TEST_F(CityFixture, CityGroupGivesOneCityPerInitialInOrder) {
  std::vector<std::string> initials;
  for (const auto& c : ITSelectCityDBManager::cityGroup()) initials.push_back(c.nameSort);
  // One city for each initial, in the same order as the list.
  EXPECT_EQ(initials, (Names{"B", "C", "O", "S", "X", "Z"}));
}

TEST_F(CityFixture, NameSearchMatchesTheTypedTextLiterally) {
  struct Case {
    std::string text;
    Names expected;
  };
  // Name search matches the text anywhere in a name, with %, _ and quotes taken as plain
  // characters. The quote-laden text, a backslash and empty text match nothing.
  const Case cases[] = {
      {"深圳市", {"深圳市"}}, {"门", {"厦门市"}}, {"%", {"百%城"}}, {"_", {"张_家"}}, {"O'Hare", {"O'Hare市"}},
      {"' or '1'='1", {}},    {"\\", {}},         {"", {}},         {"不存在", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(names(ITSelectCityDBManager::singleCityWithCityName(c.text)), c.expected) << c.text;
  }
}

TEST_F(CityFixture, KeywordSearchMatchesNameOrInitial) {
  struct Case {
    std::string text;
    Names expected;
  };
  // Keyword search takes rows whose initial equals the letter or whose name contains the text,
  // ignoring case for Latin letters, so h finds O'Hare市. Results keep table order and, unlike the
  // picker list, include pseudo-rows.
  const Case cases[] = {
      {"x", {"厦门市", "县"}}, {"s", {"市辖区", "深圳市", "汕头市", "省直辖县级行政区划"}},
      {"h", {"O'Hare市"}},     {"市", {"北京市", "市辖区", "深圳市", "汕头市", "厦门市", "长沙市", "O'Hare市"}},
      {"%", {"百%城"}},        {"", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(names(ITSelectCityDBManager::singleCityWithKeyword(c.text)), c.expected) << c.text;
  }
}

TEST_F(CityFixture, CodeOfNameIsTheFirstMatchAsDecimalText) {
  struct Case {
    std::string name;
    std::string code;
  };
  // The lookup returns, as decimal digits, the code of the first row in table order whose name
  // contains the text. For example, 市 first hits 北京市, giving 110000. Empty or unmatched text gives
  // an empty string.
  const Case cases[] = {
      {"深圳", "440300"}, {"市", "110000"}, {"", ""}, {"不存在", ""}, {"'", "900100"}, {"_", "900300"},
  };
  for (const auto& c : cases) EXPECT_EQ(ITSelectCityDBManager::qureyCodeWithCityName(c.name), c.code) << c.name;
}

TEST_F(CityFixture, RegionRowsCarryTheirLevelAndInitial) {
  auto regions = ITSelectCityDBManager::getRegionl();
  ASSERT_EQ(regions.size(), 3u);
  EXPECT_EQ(regions[0].cityName, "广东省");
  EXPECT_EQ(regions[0].level, 1);
  EXPECT_EQ(regions[0].nameSort, "G");
  EXPECT_EQ(regions[1].cityName, "深圳市");
  EXPECT_EQ(regions[1].code, 440300);
  EXPECT_EQ(regions[1].parentCode, 440000);
  EXPECT_EQ(regions[1].level, 2);
  // Region rows take level and initial from tb_region but no rowid, which stays 0.
  EXPECT_EQ(regions[1].rowid, 0);
}

// A bundle folder with no database file in it.
TEST(CityDatabaseMissing, EveryQueryAnswersNothing) {
  auto bundle = testing_support::makeTempDir("itnocities-");
  {
    TestApp t({}, bundle);
    EXPECT_TRUE(ITSelectCityDBManager::citys().empty());
    EXPECT_TRUE(ITSelectCityDBManager::singleCityWithKeyword("s").empty());
    EXPECT_EQ(ITSelectCityDBManager::qureyCodeWithCityName("深圳"), "");
  }
  std::filesystem::remove_all(bundle);
}

TEST(CityRecord, MadeFromItsFiveValuesAndDescribed) {
  auto city = ITCity::cityWithrowid(7, "深圳市", 440300, 440000, "S");
  EXPECT_EQ(city.level, 0);
  std::string text = city.description();
  // The description begins with the record's address, which varies from run to run, so only its
  // prefix and field part are checked.
  EXPECT_EQ(text.rfind("<City: 0x", 0), 0u);
  EXPECT_NE(text.find(", ID: 7, CityName: 深圳市, Code: 440300, ParentCode: 440000>"), std::string::npos) << text;
}

// The database built into the bundle from the division data.
TEST(BundledCityDatabase, AnswersTheRealCities) {
  TestApp t;
  EXPECT_EQ(ITSelectCityDBManager::qureyCodeWithCityName("深圳市"), "440300");
  struct Case {
    const char* name;
    const char* initial;
    int64_t code;
  };
  const Case cases[] = {{"厦门市", "X", 350200}, {"重庆市", "C", 500000}, {"长沙市", "C", 430100},
                        {"蚌埠市", "B", 340300}, {"六安市", "L", 341500}, {"北京市", "B", 110000}};
  for (const auto& c : cases) {
    auto found = ITSelectCityDBManager::singleCityWithCityName(c.name);
    ASSERT_EQ(found.size(), 1u) << c.name;
    EXPECT_EQ(found[0].nameSort, c.initial) << c.name;
    EXPECT_EQ(found[0].code, c.code) << c.name;
  }
}

TEST(BundledCityDatabase, PickerListHasNoPseudoRowsAndIsSorted) {
  TestApp t;
  auto cities = ITSelectCityDBManager::citys();
  // More than 330 cities remain once the pseudo-rows are left out, ordered by initial, then name,
  // as in the fixture.
  EXPECT_GT(cities.size(), 330u);
  for (const auto& c : cities) {
    EXPECT_TRUE(c.cityName != "市辖区" && c.cityName != "县" && c.cityName.find("直辖") == std::string::npos)
        << c.cityName;
  }
  EXPECT_TRUE(std::is_sorted(cities.begin(), cities.end(), [](const ITCity& a, const ITCity& b) {
    return std::tie(a.nameSort, a.cityName) < std::tie(b.nameSort, b.cityName);
  }));
  auto xiamen = std::find_if(cities.begin(), cities.end(), [](const ITCity& c) { return c.cityName == "厦门市"; });
  ASSERT_NE(xiamen, cities.end());
  EXPECT_EQ(xiamen->nameSort, "X");
}

TEST(BundledCityDatabase, EveryRegionCityBelongsToAProvince) {
  TestApp t;
  std::set<int64_t> provinces;
  size_t cities = 0;
  for (const auto& r : ITSelectCityDBManager::getRegionl()) {
    // Provinces are level 1 with parent 0. Every other row is a level-2 city whose province came
    // earlier.
    if (r.level == 1) {
      provinces.insert(r.code);
      EXPECT_EQ(r.parentCode, 0);
    } else {
      ++cities;
      EXPECT_EQ(r.level, 2);
      EXPECT_TRUE(provinces.count(r.parentCode)) << r.cityName;  // table order puts the province first
    }
  }
  // The bundled table holds 31 provinces.
  EXPECT_EQ(provinces.size(), 31u);
  EXPECT_GT(cities, 330u);
}

TEST(BundledCityDatabase, HotCitiesAreCitiesOfTheDatabase) {
  TestApp t;
  auto path = t.app().bundle().pathForResource("hotCity", "plist");
  ASSERT_TRUE(path);
  auto hot = plat::readPlist(*path);
  ASSERT_TRUE(hot && hot->is_array() && !hot->empty());
  for (const auto& row : *hot) {
    // Each hot city's label must look up to exactly the code that the plist gives as its value.
    std::string label = row.value("label", ""), value = row.value("value", "");
    EXPECT_EQ(ITSelectCityDBManager::qureyCodeWithCityName(label), value) << label;
  }
}
