// The follow lists as the logged-in user meets them against the fake server: the grouping by initial in code-point
// order with "*" last, the cache shown first and emptied by an empty reply, the local searches of the two lists, and
// the follow buttons with what they send and show.

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ProfilePagesFixture.h"
#include "platform/foundation/Strings.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "profiles/ITAddFansViewController.h"
#include "profiles/ITFansViewController.h"
#include "profiles/ITFocusViewController.h"
#include "profiles/ITInvitePowderViewController.h"
#include "profiles/ITUserInfoViewController.h"
#include "store/ITCacheDataManager.h"

namespace {

using nlohmann::json;

// The toast line of a toast with its icon and the text of the key.
std::string toastOf(const std::string& icon, const std::string& key) {
  // A failed follow passes the server's code as the key, so toastOf("icon_close",
  // "USER_NOT_EXIST") expects the localized text of that code next to the close icon.
  return "toast: <" + icon + "> \"" + plat::localized(key) + "\"";
}

// Builds one getAllList entry as the server sends it. A blank name falls back to the id, so
// person("a1", "A") is named "a1". Phone and nickname stay present but empty unless given, and
// meetingTimes is always the string "2".
json person(const std::string& id, const std::string& initial, const std::string& name = "",
            const std::string& phone = "", const std::string& nick = "") {
  return {{"userId", id},       {"userName", name.empty() ? id : name},
          {"nickName", nick},   {"cellphone", phone},
          {"initial", initial}, {"meetingTimes", "2"}};
}

// The invite-powder page hosts both the focus and fans lists, so every test opens that page and
// reads its two child controllers.
struct FollowApp : profiles_test::ProfileApp {
  FollowApp() {
    // u-1 is the id the page later sends as visitorId in every follow request.
    EXPECT_TRUE(h.logIn("u-1", "tok-1"));
    h.openPage();
  }
  // The handler reads `lists` only when a request arrives, so a later list() call changes what the
  // next reload, pull-down or retry receives without reopening the page. Any code other than
  // SUCCESS is answered with an envelope carrying that code, the message 失败 and a null result.
  void list(const std::string& type, const json& result, const std::string& code = "SUCCESS") {
    lists[type] = {result, code};
    h.server.on("focusService", "getAllList", [this](const demo::ApiRequest& request) {
      // operator[] inserts an empty entry for a type never listed. Its empty code is not SUCCESS,
      // so such a request is answered with an envelope whose code is empty.
      auto& [listed, answer] = lists[request.params().value("type", "")];
      if (answer != "SUCCESS") return demo::ApiReply::envelope(answer, "失败", nullptr);
      return demo::ApiReply::success(listed);
    });
  }
  ITInvitePowderViewController* open() {
    // Each open() makes a fresh controller. Keeping it in `page` lets tests reach
    // focusViewController and fansViewController after navigating away and back.
    page = std::make_shared<ITInvitePowderViewController>();
    return push(page);
  }
  using ProfileApp::sent;
  std::vector<json> sent(const std::string& method) { return sent("focusService", method); }
  std::vector<std::string> ids(const std::vector<ITUser>& users) {
    std::vector<std::string> out;
    for (const auto& u : users) out.push_back(u.userId);
    return out;
  }
  // Looks up the follow button of one row by its "fouceBtn-<userId>" name. It answers "(no
  // button)" or "(no image)" instead of failing, so the mismatch shows in the EXPECT message.
  std::string normalImage(const std::string& userId) {
    auto* button = dynamic_cast<plat::Button*>(h.driver.find("fouceBtn-" + userId));
    if (!button) return "(no button)";
    auto image = button->imageForState(plat::kControlStateNormal);
    return image ? image->name() : "(no image)";
  }

  // Keyed by the type the page sends ("focus" or "fans"); each entry holds the result to answer
  // and the code to answer with.
  std::map<std::string, std::pair<json, std::string>> lists;
  std::shared_ptr<ITInvitePowderViewController> page;
};

// The second case shows that an initial of a single space joins the empty one under "*". There, B,
// L and W come first in code-point order, whatever order the reply used.
TEST(FollowLists, SectionsFollowTheInitialsInCodePointOrderWithTheUninitialledLast) {
  const struct {
    std::vector<json> people;
    std::vector<std::string> keys;
    std::vector<std::vector<std::string>> groups;
  } cases[] = {
      {{person("a1", "A"), person("x", ""), person("a2", "A")}, {"A", "*"}, {{"a1", "a2"}, {"x"}}},
      {{person("w", "W"), person("b", "B"), person("s", " "), person("l", "L")},
       {"B", "L", "W", "*"},
       {{"b"}, {"l"}, {"w"}, {"s"}}},
      {{person("z", "Z"), person("c", "C")}, {"C", "Z"}, {{"c"}, {"z"}}},
  };
  for (const auto& c : cases) {
    auto page = std::make_shared<ITFocusViewController>();
    std::vector<ITUser> users;
    for (const auto& p : c.people) users.push_back(ITModelMapper::map<ITUser>(p));
    // Called directly, with no server or page, so only the grouping into sectonArray, userArray
    // and seachArray is exercised.
    page->dataProcessing(users);
    EXPECT_EQ(page->sectonArray, c.keys);
    ASSERT_EQ(page->userArray.size(), c.groups.size());
    for (size_t k = 0; k < c.groups.size(); ++k) {
      std::vector<std::string> got;
      for (const auto& u : page->userArray[k]) got.push_back(u.userId);
      EXPECT_EQ(got, c.groups[k]) << c.keys[k];
    }
    EXPECT_EQ(page->seachArray.size(), c.people.size()) << "every person is searchable, in reply order";
  }
}

TEST(FollowLists, TwentyFiveInitialsShowTwentyFiveSectionsAndTheListIsCachedForTheNextVisit) {
  FollowApp app;
  std::vector<json> people;
  // Initials run from 'A' + 0 to 'A' + 24, that is A to Y, one person each. That gives 25 sections
  // with "Y" last.
  for (int k = 0; k < 25; ++k) people.push_back(person("u-" + std::to_string(100 + k), std::string(1, char('A' + k))));
  app.list("focus", people);
  app.list("fans", json::array());
  app.open();
  ASSERT_TRUE(app.h.driver.pullDown("tableView")) << app.h.driver.lastError();
  app.h.settle();
  auto& focus = *app.page->focusViewController;
  ASSERT_EQ(focus.tableView->numberOfSections(*focus.tableView), 25);
  EXPECT_EQ(focus.sectonArray.front(), "A");
  EXPECT_EQ(focus.sectonArray.back(), "Y");
  // A plain reload sends only the logged-in id and the type, with no keyword.
  EXPECT_EQ(app.sent("getAllList").back(), json({{"userId", "u-1"}, {"type", "focus"}}));
  auto cached = ITCacheDataManager::getCacheDataByDataCode(ITFocusViewController::kCacheCode);
  ASSERT_TRUE(cached && cached->size() == 25u);

  // Opened again: the cache shows at once, and the people-I-follow page asks nothing more.
  ASSERT_TRUE(app.h.driver.back());
  app.h.settle();
  // The count is taken after going back, so the comparison below measures only the second opening.
  const size_t asked = app.sent("getAllList").size();
  app.open();
  auto& again = *app.page->focusViewController;
  EXPECT_EQ(again.tableView->numberOfSections(*again.tableView), 25);
  EXPECT_EQ(app.sent("getAllList").size(), asked);
}

TEST(FollowLists, AnEmptyReplyEmptiesTheListTheSearchAndOnlyItsOwnCache) {
  FollowApp app;
  app.list("focus", json::array({person("u-2", "Z", "周毅", "13800138002")}));
  app.list("fans", json::array({person("u-3", "C", "陈冉")}));
  app.open();
  auto& focus = *app.page->focusViewController;
  ASSERT_EQ(focus.seachArray.size(), 1u);
  // Visiting the fans tab first makes its cache exist. Otherwise the later check that emptying the
  // focus list leaves the fans cache alone would prove nothing.
  ASSERT_TRUE(app.h.driver.tap("粉丝"));
  app.h.settle();
  ASSERT_TRUE(ITCacheDataManager::getCacheDataByDataCode(ITFansViewController::kCacheCode));
  ASSERT_TRUE(app.h.driver.tap("关注"));
  app.h.settle();

  // Only the focus reply changes; the fans list keeps its one person.
  app.list("focus", json::array());
  ASSERT_TRUE(app.h.driver.pullDown("tableView"));
  app.h.settle();
  EXPECT_NE(app.h.screen().find(plat::localized("tips_content_focus_emtpy")), std::string::npos) << app.h.screen();
  EXPECT_TRUE(focus.baseDicationary.empty());
  EXPECT_TRUE(focus.seachArray.empty());
  EXPECT_FALSE(ITCacheDataManager::getCacheDataByDataCode(ITFocusViewController::kCacheCode));
  EXPECT_TRUE(ITCacheDataManager::getCacheDataByDataCode(ITFansViewController::kCacheCode));
  // 周毅 was in the earlier reply. Finding no row shows that the searchable copy was emptied along
  // with the sections.
  ASSERT_TRUE(app.h.driver.type("searchBar", "周"));
  ASSERT_TRUE(app.h.driver.pressReturn("searchBar"));
  app.h.settle();
  EXPECT_EQ(focus.seachTableView->rowCount(), 0u) << "nobody left to find";
}

TEST(FollowLists, TheTwoListsSearchTheirOwnFields) {
  FollowApp app;
  // The fields are placed so each case can tell them apart: p1's phone, p2's name and p3's
  // nickname contain 123, and p4's nickname is AMYNICK.
  const std::vector<json> people = {person("p1", "A", "Amy", "13812345678"), person("p2", "B", "Bob123", "13900000000"),
                                    person("p3", "C", "Cat", "13700000000", "nick123"),
                                    person("p4", "D", "Dan", "13600000000", "AMYNICK")};
  app.list("focus", people);
  app.list("fans", people);
  app.open();
  const struct {
    const char* tab;
    const char* text;
    std::vector<std::string> found;
  } cases[] = {
      {"关注", "123", {"p1", "p2", "p3"}},  // phone, name or nickname
      {"关注", "amy", {"p1", "p4"}},        // without case
      {"粉丝", "123", {"p1", "p2"}},        // a nickname that only contains it is not enough
      {"粉丝", "AMYNICK", {"p4"}},          // a nickname that equals it is
      {"粉丝", "amy", {"p1"}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(app.h.driver.tap(c.tab));
    app.h.settle();
    // Both tabs are reached through their shared base, so one loop can inspect whichever list the
    // tab shows.
    auto* list = std::string(c.tab) == "关注"
                     ? static_cast<profiles::FollowListController*>(app.page->focusViewController.get())
                     : static_cast<profiles::FollowListController*>(app.page->fansViewController.get());
    // Clearing first keeps each case's text from being appended to the previous one.
    ASSERT_TRUE(app.h.driver.clear("searchBar"));
    ASSERT_TRUE(app.h.driver.type("searchBar", c.text));
    ASSERT_TRUE(app.h.driver.pressReturn("searchBar"));
    app.h.settle();
    // rows<ITUser>() can be null, so it is checked before being dereferenced on the next line.
    ASSERT_TRUE(list->seachTableView->rows<ITUser>() != nullptr) << c.tab << c.text;
    EXPECT_EQ(app.ids(*list->seachTableView->rows<ITUser>()), c.found) << c.tab << " " << c.text;
    EXPECT_TRUE(list->tableView->isHidden());
  }
  // Clearing the field brings the whole list back; a blank search is refused.
  ASSERT_TRUE(app.h.driver.clear("searchBar"));
  app.h.settle();
  EXPECT_FALSE(app.page->fansViewController->tableView->isHidden());
  EXPECT_TRUE(app.page->fansViewController->seachTableView->isHidden());
  ASSERT_TRUE(app.h.driver.type("searchBar", "  "));
  ASSERT_TRUE(app.h.driver.pressReturn("searchBar"));
  app.h.driver.runUntilIdle();
  EXPECT_EQ(app.toast(), toastOf("icon_remind", "tips_please_input_keywords"));
}

// A server that tells a person's number only to a reader who typed it whole: the search sends its text with the reload
// it starts, and looks again in the list that comes back, so that the whole number finds him and a part of it nobody.
TEST(FollowLists, ASearchFindsThePersonWhoseWholeNumberTheReloadNames) {
  FollowApp app;
  app.h.server.on("focusService", "getAllList", [](const demo::ApiRequest& request) {
    json zhou = person("u-2", "Z", "周毅");
    // Only the exact keyword adds the number. For "1380013800" the reply carries none, so the
    // local search of the returned list finds nobody.
    if (request.params().value("keyword", "") == "13800138002") zhou["cellphone"] = "13800138002";
    return demo::ApiReply::success(json::array({zhou, person("u-4", "W", "王嘉")}));
  });
  app.open();
  auto& focus = *app.page->focusViewController;
  const struct {
    const char* text;
    std::vector<std::string> found;
  } cases[] = {{"13800138002", {"u-2"}}, {"1380013800", {}}, {"王", {"u-4"}}};
  for (const auto& c : cases) {
    ASSERT_TRUE(app.h.driver.clear("searchBar"));
    ASSERT_TRUE(app.h.driver.type("searchBar", c.text));
    ASSERT_TRUE(app.h.driver.pressReturn("searchBar"));
    app.h.settle();
    // Each search sends its typed text as the keyword of the reload it starts.
    EXPECT_EQ(app.sent("getAllList").back().value("keyword", ""), c.text);
    ASSERT_TRUE(focus.seachTableView->rows<ITUser>() != nullptr) << c.text;
    EXPECT_EQ(app.ids(*focus.seachTableView->rows<ITUser>()), c.found) << c.text;
  }
  // The list's own reload, with no search shown, sends no text.
  ASSERT_TRUE(app.h.driver.clear("searchBar"));
  app.h.settle();
  ASSERT_TRUE(app.h.driver.pullDown("tableView"));
  app.h.settle();
  // After the field is cleared, a pull-down omits the keyword field entirely rather than sending
  // it empty.
  EXPECT_FALSE(app.sent("getAllList").back().contains("keyword"));
}

TEST(FollowLists, FollowButtonsSendTheirRequestAndRedrawTheRow) {
  FollowApp app;
  // 周毅 has both isFocusMe and isCancelFocusMe set and starts with the ta_focus image. 王嘉, who has
  // neither, starts highlighted.
  json stopped = person("u-2", "Z", "周毅");
  stopped["isCancelFocusMe"] = true;
  stopped["isFocusMe"] = true;
  json oneWay = person("u-4", "W", "王嘉");
  json fan = person("u-3", "C", "陈冉");
  app.list("focus", json::array({stopped, oneWay}));
  app.list("fans", json::array({fan}));
  // The follow call always succeeds here, so each tap ends in the completion toast.
  app.h.server.on("focusService", "focus", [](const demo::ApiRequest&) { return demo::ApiReply::success(nullptr); });
  app.open();
  EXPECT_EQ(app.normalImage("u-2"), "fans_btn_ta_focus_nomal");
  EXPECT_EQ(app.normalImage("u-4"), "fans_btn_focus_ta_highlight");

  const struct {
    const char* tab;
    const char* userId;
    const char* isFocus;
    const char* toastKey;
    const char* image;
  } cases[] = {
      {"关注", "u-2", "1", "tips_focus_ok", "fans_btn_focus_each"},              // followed again; he follows back
      {"关注", "u-4", "0", "tips_focus_cancel", "fans_btn_focus_ta_nomal"},      // no longer followed
      {"粉丝", "u-3", "1", "tips_focus_ok", "fans_btn_focus_each"},              // a fan followed back
      {"粉丝", "u-3", "0", "tips_focus_cancel", "fans_btn_ta_focus_highlight"},  // and no longer
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(app.h.driver.tap(c.tab));
    app.h.settle();
    ASSERT_TRUE(app.h.driver.tap(std::string("fouceBtn-") + c.userId)) << app.h.driver.lastError();
    app.h.driver.runUntilIdle();
    // The request names the row's user, the logged-in visitor, and the opposite of the row's
    // state. 王嘉, listed as followed, sends "0"; the fan 陈冉 first sends "1", then "0".
    EXPECT_EQ(app.sent("focus").back(), json({{"userId", c.userId}, {"visitorId", "u-1"}, {"isFocus", c.isFocus}}));
    EXPECT_EQ(app.toast(), toastOf("icon_complete", c.toastKey));
    app.afterToast();
    EXPECT_EQ(app.normalImage(c.userId), c.image) << c.userId << " " << c.isFocus;
  }
}

TEST(FollowLists, AFailedFollowKeepsTheRowAndAFailedListOffersARetry) {
  FollowApp app;
  app.list("focus", json::array({person("u-4", "W", "王嘉")}));
  app.list("fans", json::array());
  app.h.server.on("focusService", "focus", [](const demo::ApiRequest&) {
    return demo::ApiReply::envelope("USER_NOT_EXIST", "用户不存在", nullptr);
  });
  app.open();
  ASSERT_TRUE(app.h.driver.tap("fouceBtn-u-4"));
  app.h.driver.runUntilIdle();
  // The failure toast uses the close icon and the server's code.
  EXPECT_EQ(app.toast(), toastOf("icon_close", "USER_NOT_EXIST"));
  app.afterToast();
  // The image is still the starting one, so a refused follow does not redraw the row.
  EXPECT_EQ(app.normalImage("u-4"), "fans_btn_focus_ta_highlight");

  // With SYSTEM_ERROR the reload fails, and the cache from the first load must survive.
  app.list("focus", json::array(), "SYSTEM_ERROR");
  ASSERT_TRUE(app.h.driver.pullDown("tableView"));
  app.h.settle();
  EXPECT_TRUE(ITCacheDataManager::getCacheDataByDataCode(ITFocusViewController::kCacheCode)) << "kept on failure";
  // The reply is changed before the retry tap. Two entries in seachArray then show that the retry
  // reloaded from the server instead of the cache.
  app.list("focus", json::array({person("u-4", "W", "王嘉"), person("u-5", "H", "何")}));
  ASSERT_TRUE(app.h.driver.tap("retryBtn")) << app.h.screen();
  app.h.settle();
  EXPECT_EQ(app.page->focusViewController->seachArray.size(), 2u);
}

TEST(FollowLists, ARowOpensTheProfileAndTheAddButtonTheSearchForPeople) {
  FollowApp app;
  app.list("focus", json::array({person("u-4", "W", "王嘉")}));
  app.list("fans", json::array());
  // Any hot-word request made while the add-people page opens receives an empty page of results.
  app.h.server.on("focusService", "getSearchHotWords",
                  [](const demo::ApiRequest&) { return demo::ApiReply::success(testing_support::listPage({}, 0, 0)); });
  app.open();
  // Section 0, row 0 is 王嘉, the only person, under W.
  ASSERT_TRUE(app.h.driver.selectRow("tableView", 0, 0));
  app.h.settle();
  auto* profile = dynamic_cast<ITUserInfoViewController*>(app.h.driver.visibleController());
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->userId, "u-4");
  ASSERT_TRUE(app.h.driver.back());
  app.h.settle();
  ASSERT_TRUE(app.h.driver.tap("addFocusBtn"));
  app.h.settle();
  EXPECT_NE(dynamic_cast<ITAddFansViewController*>(app.h.driver.visibleController()), nullptr);
}

}  // namespace

TEST(FollowLists, AFollowChangeIsWrittenIntoTheCacheSoTheReopenedListShowsItAndTheNextTapUndoesIt) {
  FollowApp app;
  app.list("focus", json::array({person("u-4", "W", "王嘉")}));
  app.list("fans", json::array({person("u-3", "C", "陈冉")}));
  app.h.server.on("focusService", "focus", [](const demo::ApiRequest&) { return demo::ApiReply::success(nullptr); });
  app.open();
  ASSERT_TRUE(app.h.driver.tap("fouceBtn-u-4"));
  app.afterToast();
  // Stopping the follow of 王嘉 gave the not-followed image.
  EXPECT_EQ(app.normalImage("u-4"), "fans_btn_focus_ta_nomal");

  // Left and opened again: the cached list, read before any server call, holds the change.
  app.h.nav->popToRootViewController(false);
  app.h.settle();
  app.page.reset();
  // With the server failing, the row shown on reopening can only come from the cache written by
  // the tap.
  app.list("focus", json::array(), "SYSTEM_ERROR");
  app.open();
  EXPECT_EQ(app.normalImage("u-4"), "fans_btn_focus_ta_nomal") << app.h.screen();
  ASSERT_TRUE(app.h.driver.tap("fouceBtn-u-4"));
  app.afterToast();
  // "1" means the tap followed 王嘉 again, so the cached row held the stopped state.
  EXPECT_EQ(app.sent("focus").back(), json({{"userId", "u-4"}, {"visitorId", "u-1"}, {"isFocus", "1"}}))
      << "the opposite of what the reopened row showed";
}
