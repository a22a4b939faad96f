#pragma once
// The speaker-salon pages against the fake server: a logged-in user, a salon record as the details call returns it
// with the viewer's role, the server's time, and the page pushed on a navigation stack.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "accounts/ITUser.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "salons/ITsalonDetailsViewController.h"
#include "support/AppHarness.h"
#include "support/PageTest.h"

namespace salons_test {

using nlohmann::json;
using std::chrono_literals::operator""s;

constexpr const char* kInviteService = "inviteService";
constexpr const char* kMe = "u-1";
constexpr const char* kPublisher = "u-9";
// The server's clock when the record was made, a day before the start: the auction (closing 3 h before the start)
// has 21 h left.
constexpr const char* kServerNow = "2030-06-01 10:00:00";
constexpr const char* kStart = "2030-06-02 10:00:00";
constexpr const char* kEnd = "2030-06-02 12:00:00";
constexpr int64_t kAuctionLeft = 21 * 3600;

inline json person(const std::string& id, const std::string& name = "") {
  return {{"userId", id}, {"userName", name.empty() ? "用户" + id : name}, {"sex", "MALE"}};
}

// A salon of `attendees` people (the viewer first when `attending`), published by kPublisher.
inline json salon(const std::string& status, int attendees, bool attending, bool isOK = false) {
  json people = json::array();
  for (int i = 0; i < attendees; ++i) {
    people.push_back(person(i == 0 && attending ? std::string(kMe) : "u-" + std::to_string(100 + i)));
  }
  return {{"id", "s-1"},
          {"userId", kPublisher},
          {"user", person(kPublisher, "周毅")},
          {"inviteTitie", "硬件创业沙龙"},
          {"inviteType", "salon"},
          {"allowBidding", true},
          {"status", status},
          {"isOK", isOK},
          {"isRealName", false},
          {"startTime", kStart},
          {"endTime", kEnd},
          {"systemTime", kServerNow},
          {"KAACount", std::to_string(attendees)},
          {"inviteCount", "10"},
          {"appointmentUserList", people},
          {"bidUser", person(kPublisher, "周毅")},
          {"bidPrice", "0"},
          {"versionType", "formally"},
          {"sellerId", "m-1"},
          {"seller",
           {{"sellerId", "m-1"},
            {"sellerName", "静园咖啡"},
            {"sellerAddress", "朝阳区建国路88号"},
            {"landlineNumber", "010-88886666"}}}};
}

class SalonPages : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.logIn(kMe, "tok-1")); }
  // The viewer logged in again, with or without a certified real name.
  void logInAs(bool realName) {
    ITUser me;
    me.userId = kMe;
    me.token = "tok-1";
    me.isRealName = realName;
    ASSERT_TRUE(h.logIn(me));
  }

  void reply(const std::string& method, const json& result, const std::string& code = "SUCCESS",
             const std::string& msg = "", const std::string& service = kInviteService) {
    testing_support::answer(h.server, service, method, result, code,
                            code == "SUCCESS" ? msg : (msg.empty() ? "失败了" : msg));
  }
  std::vector<json> sent(const std::string& method, const std::string& service = kInviteService) {
    return testing_support::sent(h.server, service, method);
  }
  size_t loads() { return sent("getSalonInviteInfo").size(); }
  // The record and the server's time, then the page pushed over a plain root page.
  std::shared_ptr<ITsalonDetailsViewController> open(const json& record, const std::string& now = kServerNow) {
    reply("getSalonInviteInfo", record);
    reply("getSysdateTime", now);
    h.openPage();
    page = std::make_shared<ITsalonDetailsViewController>();
    page->setInviteId("s-1");
    h.nav->pushViewController(page, false);
    h.runUntilIdle();
    return page;
  }
  void advance(std::chrono::milliseconds d) {
    h.driver.advance(d);
    h.driver.runUntilIdle();
  }
  void answer(const std::string& button) {
    ASSERT_TRUE(h.driver.answerAlert(button)) << h.driver.lastError() << "\n" << h.screen();
    h.runUntilIdle();
  }
  bool shows(const std::string& text) { return h.screen().find(text) != std::string::npos; }
  bool toasted(const std::string& key) {
    return testing_support::toastLine(h.screen()).find(plat::localized(key)) != std::string::npos;
  }
  template <class Page>
  Page* visible() {
    return dynamic_cast<Page*>(h.driver.visibleController());
  }
  std::string joinTitle() { return page->joinButton->currentTitle(); }
  bool joinUsable() { return page->joinButton->isUserInteractionEnabled(); }
  bool bidAreaOpen() {
    return !page->biddingButtonSuperView->isHidden() && page->biddingButtonSuperView->frame().height() > 0;
  }
  bool countdownShown() { return !page->counttotalView->isHidden() && page->counttotalView->frame().height() > 0; }
  // The menu's entries, as the menu button opens them; empty when there is no button.
  std::vector<std::string> menu() {
    if (!page->navigationItem().rightBarButtonItem()) return {};
    return page->menuEntries();
  }

  testing_support::AppHarness h;
  std::shared_ptr<ITsalonDetailsViewController> page;
};

}  // namespace salons_test
