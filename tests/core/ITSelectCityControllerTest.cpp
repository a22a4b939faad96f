/*
 * Drives ITSelectCityController through AppHarness against a temporary bundle holding a small
 * SQLite city table, a hot-city plist and three button images. Each test first writes any sandbox
 * plists or saved locations it needs, then pushes a picker with PickerTest::open and reads the
 * header groups, the indexed table, the search results and the Caller's recorded choices. Choosing
 * a city, by tapping a header button or a search row, reports it to the shared Caller, closes the
 * picker and writes the recent-city plist, which later pickers in the same test then read.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/ITCityButton.h"
#include "core/ITCommonUtil.h"
#include "core/ITEmptyAndErrorView.h"
#include "core/ITSearchResultViewController.h"
#include "core/ITSelectCityController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Plist.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "store/ITBaseDBManager.h"
#include "store/ITLocationDBManager.h"
#include "store/ITSandboxOperation.h"
#include "support/AppHarness.h"

using testing_support::AppHarness;

namespace {

// A bundle with a small city database, a hot-city list and the pictures the
// picker shows.
std::filesystem::path makeBundle() {
  auto bundle = testing_support::makeTempDir("itpicker-");
  sqlite3 *db = nullptr;
  sqlite3_open((bundle / "china_citys_name.db").c_str(), &db);
  // NameSort gives the index sections B, C, S and X. Six rows carry S, yet the list and the search
  // below show five S cities, so the 市辖区 row never appears; Xsland市 is filed under X but its name
  // holds a lower-case s.
  const char *sql = R"(
    CREATE TABLE T_city (CityName TEXT, NameSort TEXT, code INTEGER, Parent_Code INTEGER);
    INSERT INTO T_city VALUES ('北京市', 'B', 110000, 0);
    INSERT INTO T_city VALUES ('市辖区', 'S', 110100, 110000);
    INSERT INTO T_city VALUES ('深圳市', 'S', 440300, 440000);
    INSERT INTO T_city VALUES ('汕头市', 'S', 440500, 440000);
    INSERT INTO T_city VALUES ('上海市', 'S', 310000, 0);
    INSERT INTO T_city VALUES ('沈阳市', 'S', 210100, 210000);
    INSERT INTO T_city VALUES ('苏州市', 'S', 320500, 320000);
    INSERT INTO T_city VALUES ('厦门市', 'X', 350200, 350000);
    INSERT INTO T_city VALUES ('长沙市', 'C', 430100, 430000);
    INSERT INTO T_city VALUES ('Xsland市', 'X', 900100, 900000);
  )";
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
  // Each entry pairs a label with the code as text; the header keeps this order, and titles()
  // shows label and value as e.g. 北京市/110000.
  nlohmann::json hot = nlohmann::json::array({{{"label", "北京市"}, {"value", "110000"}},
                                              {{"label", "上海市"}, {"value", "310000"}},
                                              {{"label", "深圳市"}, {"value", "440300"}},
                                              {{"label", "长沙市"}, {"value", "430100"}}});
  plat::writePlist(bundle / "hotCity.plist", hot);
  const auto images = plat::defaultResourcesPath() / "images";
  // The button images are copied from the shared resources so the located-city button can show
  // location_Image.
  for (const char *name : {"location_Image@2x.png", "button_border_normal@2x.png", "button_select_normal@2x.png"}) {
    std::filesystem::copy_file(images / name, bundle / name);
  }
  return bundle;
}

// Records every reported city in order, so tests can check both what was chosen and how many
// times.
struct Caller : ITSelectCityTapDelegate {
  std::vector<ITCity> chosen;
  void selectCityTapClick(const ITCity &city) override { chosen.push_back(city); }
};

struct PickerTest : ::testing::Test {
  // bundle is declared before h, so the bundle exists before the harness is built on it; the
  // database manager is opened only after the first page is up.
  PickerTest() : bundle(makeBundle()), h(std::map<std::string, std::string>{}, bundle) {
    h.openPage();
    ITBaseDBManager::shareInstance()->open();
  }
  // The destructor body runs before the members are destroyed, so the folder is removed while the
  // harness still exists.
  ~PickerTest() override { std::filesystem::remove_all(bundle); }

  // Each call makes a fresh picker with the given preset name and mode, sets the shared Caller as
  // delegate, pushes it without animation and runs the driver until idle so the header and table
  // exist before the test reads them.
  std::shared_ptr<ITSelectCityController> open(const std::string &cityName = "", bool selectMapType = false) {
    auto picker = std::make_shared<ITSelectCityController>();
    picker->cityName = cityName;
    picker->selectMapType = selectMapType;
    picker->selectCityTapDelegate = caller;
    h.nav->pushViewController(picker, false);
    h.driver.runUntilIdle();
    return picker;
  }

  // A null group gives an empty list, and subviews that are not ITCityButton are skipped.
  static std::vector<std::string> titles(ITHeadCityCell *group) {
    std::vector<std::string> out;
    if (!group) return out;
    for (const auto &v : group->subviews()) {
      if (auto *b = dynamic_cast<ITCityButton *>(v.get())) out.push_back(b->currentTitle() + "/" + b->indicate);
    }
    return out;
  }

  // Taps the header button of that city in the group.
  bool tapCity(ITHeadCityCell *group, const std::string &city) {
    for (const auto &v : group->subviews()) {
      auto *b = dynamic_cast<ITCityButton *>(v.get());
      // Returns the driver's tap result for the first button whose title matches, or false when
      // none does.
      if (b && b->currentTitle() == city) return h.driver.tap(b);
    }
    return false;
  }

  // Types the letter and taps the result row of that city.
  bool searchAndChoose(const std::string &letter, const std::string &city) {
    // Works on whatever controller is on top of the navigation stack and fails when that is not a
    // picker or the typing fails.
    auto picker = std::dynamic_pointer_cast<ITSelectCityController>(h.nav->topViewController()->shared_from_this());
    if (!picker || !h.driver.type("searchborder", letter)) return false;
    const auto &rows = picker->citySearchResult()->resultCities();
    auto it = std::find_if(rows.begin(), rows.end(), [&](const ITCity &c) { return c.cityName == city; });
    // The row index is the city's position in resultCities, all within section 0 of the view named
    // tableview.
    return it != rows.end() && h.driver.selectRow("tableview", 0, static_cast<int>(it - rows.begin()));
  }

  // Labels come back in stored order; an unreadable or missing plist gives an empty list.
  std::vector<std::string> recentPlist() {
    std::vector<std::string> out;
    if (auto rows = ITSandboxOperation::getarrayWithContentsOfFile("incommonuseCity.plist")) {
      for (const auto &r : *rows) out.push_back(r.value("label", ""));
    }
    return out;
  }

  std::filesystem::path bundle;
  AppHarness h;
  // One Caller serves every picker opened in a test, so chosen accumulates across them.
  std::shared_ptr<Caller> caller = std::make_shared<Caller>();
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(PickerTest, WithNothingStoredTheHeaderOffersShenzhenAndTheHotCities) {
  auto picker = open();
  EXPECT_EQ(h.driver.visibleController(), picker.get());
  EXPECT_EQ(picker->title(), "选择城市");
  auto *head = picker->header();
  // With no stored located city, the located group falls back to 深圳市, code 440300, shown with the
  // location image.
  EXPECT_EQ(titles(head->locatedGroup()), (Names{"深圳市/440300"}));
  for (const auto &v : head->locatedGroup()->subviews()) {
    if (auto *b = dynamic_cast<ITCityButton *>(v.get())) {
      ASSERT_TRUE(b->currentImage());
      EXPECT_EQ(b->currentImage()->name(), "location_Image");
    }
  }
  // No recent-city plist means no recent group, so the hot group sits directly under the located
  // row at 45.
  EXPECT_FALSE(head->recentGroup());
  EXPECT_EQ(titles(head->hotGroup()), (Names{"北京市/110000", "上海市/310000", "深圳市/440300", "长沙市/430100"}));
  EXPECT_EQ(head->hotGroup()->frame().y(), 45);
  // One 45-point located row, two 45-point rows of hot cities and 20 more make 155 points.
  EXPECT_EQ(head->frame().height(), 45 + 2 * 45 + 20);
}

TEST_F(PickerTest, TheHeaderShowsTheStoredLocatedAndRecentCitiesNewestFirst) {
  // 北京市 is saved before 上海市, and the header lists 上海市 first.
  ITSandboxOperation::locationCityOperationWithDictionary({{"label", "长沙市"}, {"value", "430100"}},
                                                          "locationCity.plist", 1);
  for (const char *city : {"北京市", "上海市"}) {
    ITSandboxOperation::locationCityOperationWithDictionary({{"label", city}, {"value", "1"}}, "incommonuseCity.plist",
                                                            3);
  }
  auto picker = open();
  auto *head = picker->header();
  EXPECT_EQ(titles(head->locatedGroup()), (Names{"长沙市/430100"}));
  EXPECT_EQ(titles(head->recentGroup()), (Names{"上海市/1", "北京市/1"}));
  EXPECT_EQ(head->recentGroup()->frame().y(), 45);
  EXPECT_EQ(head->hotGroup()->frame().y(), 90);
  // The recent row at 45 pushes the hot group down to 90; 45 + 45 + 90 + 20 gives 200 points.
  EXPECT_EQ(head->frame().height(), 45 + 45 + 90 + 20);
}

TEST_F(PickerTest, TheStoredDefaultLocationStandsInForALocatedCity) {
  // With no located-city plist, a saved ITLocation supplies the located button, here code 350200.
  ITBaseDBManager::shareInstance()->getLocationDBMnager()->saveLocation(
      ITLocation(0, "350200", "厦门市", "1", "2", "厦门市", "厦门市"));
  auto picker = open();
  EXPECT_EQ(titles(picker->header()->locatedGroup()), (Names{"厦门市/350200"}));
}

TEST_F(PickerTest, TheListHasOneSectionPerInitialWithFourCitiesARow) {
  // Opening with the preset '深圳' marks the 深圳市 button in the list as highlighted.
  auto picker = open("深圳");
  auto &table = *picker->tableView();
  EXPECT_EQ(table.sectionIndexTitles(), (Names{"B", "C", "S", "X"}));
  ASSERT_EQ(table.numberOfSections(), 4);
  EXPECT_EQ(table.numberOfRowsInSection(2), 2);  // five S cities
  // The row is scrolled into view and laid out first so that cellForRow finds a live cell.
  table.scrollToRow({2, 1}, plat::TableViewScrollPosition::Top, false);
  table.layoutIfNeeded();
  auto *second = dynamic_cast<ITCityRowCell *>(table.cellForRow({2, 1}));
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->buttonAt(0)->isHidden());
  // Five S cities at four a row leave one button in the second row; its other three buttons stay
  // in the cell but hidden.
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(second->buttonAt(i)->isHidden());
  auto *first = dynamic_cast<ITCityRowCell *>(table.cellForRow({2, 0}));
  ASSERT_TRUE(first);
  std::vector<std::string> shown;
  for (int i = 0; i < 4; ++i) {
    auto *b = first->buttonAt(i);
    shown.push_back(b->currentTitle());
    EXPECT_EQ(b->isHighlighted(), b->currentTitle() == "深圳市");
    // Tags run 100 to 103 by position within the row.
    EXPECT_EQ(b->tag(), 100 + i);
  }
  EXPECT_EQ(shown, (Names{"上海市", "汕头市", "沈阳市", "深圳市"}));
}

TEST_F(PickerTest, AnIndexLetterShowsUntilTheFirstSecondHasPassed) {
  // A small screen, and a window made on it: the list is longer than the area below the bar.
  plat::Screen::current().setSize({320, 480});
  h.openPage();
  auto picker = open();
  // Picking S in the index shows the centred letter label and scrolls the table.
  ASSERT_TRUE(h.driver.selectIndexTitle("tableView", "S")) << h.driver.lastError();
  EXPECT_FALSE(picker->middletitle()->isHidden());
  EXPECT_EQ(picker->middletitle()->currentTitle(), "S");
  // Towards the S section, as far as the list goes.
  EXPECT_GT(picker->tableView()->contentOffset().y, 0);
  // The offset stops at the S header or at the farthest the content can scroll, whichever is
  // smaller.
  EXPECT_EQ(picker->tableView()->contentOffset().y, std::min(picker->tableView()->rectForHeaderInSection(2).y(),
                                                             picker->tableView()->maximumContentOffset().y));
  // The wait runs from the first pick: the X pick at 600 ms does not restart it, so the label is
  // hidden at 1000 ms.
  h.driver.advance(std::chrono::milliseconds(600));
  ASSERT_TRUE(h.driver.selectIndexTitle("tableView", "X"));
  EXPECT_EQ(picker->middletitle()->currentTitle(), "X");
  h.driver.advance(std::chrono::milliseconds(400));
  EXPECT_TRUE(picker->middletitle()->isHidden());
  h.driver.advance(std::chrono::seconds(3));
  // Once the label has hidden, a new pick starts a fresh one-second wait.
  ASSERT_TRUE(h.driver.selectIndexTitle("tableView", "B"));
  EXPECT_FALSE(picker->middletitle()->isHidden());
  h.driver.advance(std::chrono::seconds(1));
  EXPECT_TRUE(picker->middletitle()->isHidden());
}

TEST_F(PickerTest, TypingOneCharacterSearchesNamesAndInitials) {
  auto picker = open();
  ASSERT_TRUE(h.driver.tap("searchborder"));
  h.driver.advance(std::chrono::milliseconds(500));
  // Focusing the search field fades in the cover to alpha 0.7 within 500 ms.
  EXPECT_DOUBLE_EQ(picker->cover()->alpha(), 0.7);
  // One character matches by name, as with Xsland市, or by initial, as with the five S cities.
  ASSERT_TRUE(h.driver.type("searchborder", "s"));
  auto *results = picker->citySearchResult();
  ASSERT_TRUE(results);
  EXPECT_FALSE(results->view()->isHidden());
  std::vector<std::string> found;
  for (const auto &c : results->resultCities()) found.push_back(c.cityName);
  // Sorted before comparing because the result order is not part of the check.
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (Names{"Xsland市", "上海市", "汕头市", "沈阳市", "深圳市", "苏州市"}));
  EXPECT_TRUE(h.driver.findText("共有6个搜索结果"));
  EXPECT_TRUE(results->emptyView()->isHidden());

  ASSERT_TRUE(h.driver.type("searchborder", "h"));
  // The second character is refused, so the search field never holds more than one.
  EXPECT_EQ(picker->searchborder()->text(), "s");

  ASSERT_TRUE(h.driver.clear("searchborder"));
  // q matches nothing: the count text reads 0 and the empty view is shown.
  ASSERT_TRUE(h.driver.type("searchborder", "q"));
  EXPECT_TRUE(results->resultCities().empty());
  EXPECT_TRUE(h.driver.findText("共有0个搜索结果"));
  EXPECT_FALSE(results->emptyView()->isHidden());
  // Deleting back to an empty field hides the whole results view.
  ASSERT_TRUE(h.driver.deleteBackward("searchborder"));
  EXPECT_TRUE(results->view()->isHidden());
}

TEST_F(PickerTest, ChoosingACityTellsTheCallerRemembersItAndCloses) {
  auto picker = open();
  // The reported city is built from the plist entry alone: name and code, with rowid 0 and an
  // empty nameSort.
  ASSERT_TRUE(tapCity(picker->header()->hotGroup(), "北京市"));
  ASSERT_EQ(caller->chosen.size(), 1u);
  EXPECT_EQ(caller->chosen[0].cityName, "北京市");
  EXPECT_EQ(caller->chosen[0].code, 110000);
  EXPECT_EQ(caller->chosen[0].rowid, 0);
  EXPECT_EQ(caller->chosen[0].nameSort, "");
  // Running until idle lets the picker pop back to the root; in the default mode no picked
  // location is stored.
  h.driver.runUntilIdle();
  EXPECT_EQ(h.driver.visibleController(), h.root.get());
  EXPECT_EQ(recentPlist(), (Names{"北京市"}));
  EXPECT_FALSE(ITCommonUtil::getLocationSelect());

  // The same city again moves to the end; a fourth city pushes out the oldest.
  ASSERT_TRUE(tapCity(open()->header()->hotGroup(), "上海市"));
  // Opened bare so that searchAndChoose finds this picker on top.
  open();
  ASSERT_TRUE(searchAndChoose("s", "深圳市")) << h.driver.lastError();
  ASSERT_TRUE(tapCity(open()->header()->hotGroup(), "北京市"));
  ASSERT_TRUE(tapCity(open()->header()->hotGroup(), "长沙市"));
  h.driver.runUntilIdle();
  // Choices 北京, 上海, 深圳, 北京, 长沙: the repeat moves 北京 behind 深圳, giving 上海 深圳 北京, then 长沙 pushes out
  // 上海.
  EXPECT_EQ(recentPlist(), (Names{"深圳市", "北京市", "长沙市"}));
  EXPECT_EQ(caller->chosen.back().code, 430100);
}

TEST_F(PickerTest, FromTheHomeHubAChoiceBecomesThePickedLocation) {
  // selectMapType true is the mode that also stores the choice as the picked location.
  auto picker = open("", true);
  auto *head = picker->header();
  ASSERT_TRUE(tapCity(head->locatedGroup(), "深圳市"));
  auto picked = ITCommonUtil::getLocationSelect();
  ASSERT_TRUE(picked);
  // The picked location holds rowid 1 and coordinates, neither of which the bundle's city table
  // contains.
  EXPECT_EQ(*picked, ITLocation(1, "440300", "深圳市", "114.12144", "22.549637", "深圳市", "深圳市"));
  EXPECT_EQ(caller->chosen.at(0).code, 440300);
}
