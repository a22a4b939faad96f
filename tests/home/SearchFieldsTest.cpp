// The search fields of the friend circle, the meeting-place picker and the city picker, as a user meets them against
// the demo server: each field says what its search matches, and a search by what the field offers finds it.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DemoServer.h"
#include "appointments/ITkeepanappointmentController.h"
#include "core/ITSelectCityController.h"
#include "places/ITNearByShopsViewController.h"
#include "platform/ui/NavigationController.h"
#include "support/AppHarness.h"
#include "support/DemoServerTest.h"

namespace {

struct Search {
  const char* typed;
  const char* found;     // on screen after the search
  const char* notFound;  // shown when the page opened, gone after the search ("" for no such check)
};

struct SearchField {
  const char* what;
  std::function<std::shared_ptr<plat::ViewController>()> page;
  const char* field;
  const char* placeholder;
  std::vector<Search> searches;
};

TEST(SearchFields, EachFieldSaysWhatItSearchesAndFindsByThat) {
  testing_support::AppHarness h;
  demo::DemoServer demo;
  ASSERT_TRUE(testing_support::useDemoServer(demo));
  testing_support::logInToDemo("13800138003", "demo1234");
  h.openPage();

  const SearchField fields[] = {
      {"the friend circle, in Beijing as the find page opens it",
       [] {
         auto circle = std::make_shared<ITkeepanappointmentController>();
         circle->latitude = "39.9";
         circle->longitude = "116.4";
         circle->code = "110100";
         circle->userId = "u-1003";
         circle->setTitle("好友圈");
         return circle;
       },
       "searchBar",
       "搜索邀约主题",
       // 林晓's invitation, by a word of its theme.
       {{"咖啡", "周末咖啡聊产品", "聊聊早期融资"}}},
      {"the meeting-place picker, Beijing chosen on its city button",
       [] {
         auto picker = std::make_shared<ITNearByShopsViewController>();
         picker->cityCode = "110100";
         return picker;
       },
       "searchBar",
       "商家名称 / 地址",
       {{"静园", "静园咖啡", "书香茶社"}, {"中关村", "书香茶社", "静园咖啡"}}},
      {"the city picker",
       [] {
         auto picker = std::make_shared<ITSelectCityController>();
         picker->cityName = "北京";
         return picker;
       },
       "searchborder",
       "城市名中的一个字 / 首字母",
       // One character of a name, or an initial letter in either case.
       {{"鄂", "鄂尔多斯市", ""}, {"e", "鄂尔多斯市", ""}}},
  };
  for (const auto& f : fields) {
    SCOPED_TRACE(f.what);
    auto* nav = h.driver.visibleController()->navigationController();
    ASSERT_NE(nav, nullptr);
    nav->pushViewController(f.page(), false);
    h.settle();
    const std::string opened = h.screen();
    EXPECT_NE(opened.find(std::string("placeholder=\"") + f.placeholder + "\""), std::string::npos) << opened;
    for (const auto& s : f.searches) {
      if (*s.notFound) {
        EXPECT_NE(opened.find(s.notFound), std::string::npos) << opened;
      }
    }
    for (const auto& s : f.searches) {
      SCOPED_TRACE(s.typed);
      ASSERT_TRUE(h.driver.clear(f.field)) << h.driver.lastError();
      h.letPass(std::chrono::seconds(1));
      ASSERT_TRUE(h.driver.type(f.field, s.typed)) << h.driver.lastError();
      ASSERT_TRUE(h.driver.pressReturn(f.field)) << h.driver.lastError();
      h.settle();
      h.letPass(std::chrono::seconds(1));
      const std::string screen = h.screen();
      EXPECT_NE(screen.find(s.found), std::string::npos) << screen;
      if (*s.notFound) {
        EXPECT_EQ(screen.find(s.notFound), std::string::npos) << screen;
      }
    }
    ASSERT_TRUE(h.driver.back());
    h.settle();
  }
}

}  // namespace
