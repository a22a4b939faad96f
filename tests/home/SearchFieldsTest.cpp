// The search fields that match neither a name nor a number (the friend circle, the meeting-place picker, the city
// picker, one's own invitations and appointments, the salon lists and the invitation search), as a user meets them
// against the demo server: each field says what its search matches, a search by what the field offers finds it, and
// a search that finds nothing says so.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DemoServer.h"
#include "appointments/ITMyAppointmentViewController.h"
#include "appointments/ITkeepanappointmentController.h"
#include "core/ITSelectCityController.h"
#include "invitations/ITMyVarudazViewController.h"
#include "invitations/ITSearchinviteController.h"
#include "places/ITNearByShopsViewController.h"
#include "platform/ui/NavigationController.h"
#include "salons/ITMySalonViewController.h"
#include "salons/ITsalonViewController.h"
#include "store/ITBaseDBManager.h"
#include "store/ITLocationDBManager.h"
#include "support/AppHarness.h"
#include "support/DemoServerTest.h"

namespace {

struct Search {
  const char* typed;
  const char* found;     // on screen after the search
  const char* notFound;  // shown when the page opened, gone after the search ("" for no such check)
};

// A word no theme, name or address of the demo world holds.
constexpr const char* kNoMatch = "火星潜水";
// What the own lists and the salon lists say when a search found nothing, and what the invitation search says.
constexpr const char* kNothingFound = "没有找到相关的内容";
constexpr const char* kNoResult = "没有找到相关的结果";
// That an invitation is gone: never what a search that found nothing says.
constexpr const char* kGone = "这个邀约不存在了";

template <class Page>
std::shared_ptr<plat::ViewController> plain() {
  return std::make_shared<Page>();
}

struct SearchField {
  const char* what;
  std::function<std::shared_ptr<plat::ViewController>()> page;
  const char* field;
  const char* placeholder;
  std::vector<Search> searches;
};

TEST(SearchFields, EachFieldSaysWhatItSearchesFindsByThatAndSaysWhenNothingMatches) {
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
      // 陈冉's own lists and the salons and invitations she may find: a search that finds nothing empties the list and
      // says so, and a word of one row's theme finds that row.
      {"my appointments",
       plain<ITMyAppointmentViewController>,
       "searchBar",
       "搜索邀约主题",
       {{kNoMatch, kNothingFound, "读书会"}, {"读书", "读书会", "周末咖啡聊产品"}}},
      {"my invitations",
       plain<ITMyVarudazViewController>,
       "searchBar",
       "搜索邀约主题",
       {{kNoMatch, kNothingFound, "周末骑行"}, {"骑行", "周末骑行", "爬山"}}},
      {"my salons",
       plain<ITMySalonViewController>,
       "searchBar",
       "搜索沙龙主题",
       {{kNoMatch, kNothingFound, "读书分享沙龙"}, {"读书", "读书分享沙龙", "产品经理下午茶"}}},
      {"the speaker salons, the phone located in Beijing",
       [] {
         ITBaseDBManager::shareInstance()->getLocationDBMnager()->saveLocation(
             ITLocation(1, "110100", "北京市", "116.4", "39.9", "北京市", "建国路"));
         return plain<ITsalonViewController>();
       },
       "searchBar",
       "搜索沙龙主题",
       {{kNoMatch, kNothingFound, "读书分享沙龙"}, {"夜谈", "城市创业夜谈 第1期", "读书分享沙龙"}}},
      {"the invitation search, opened without a keyword",
       plain<ITSearchinviteController>,
       "searchBar",
       "搜索邀约或沙龙主题",
       {{kNoMatch, kNoResult, "周末咖啡聊产品"}, {"咖啡", "周末咖啡聊产品", "聊聊早期融资"}}},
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
      EXPECT_EQ(screen.find(kGone), std::string::npos) << screen;
      if (*s.notFound) {
        EXPECT_EQ(screen.find(s.notFound), std::string::npos) << screen;
      }
    }
    ASSERT_TRUE(h.driver.back());
    h.settle();
  }
}

}  // namespace
