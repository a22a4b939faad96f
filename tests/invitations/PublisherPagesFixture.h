#pragma once
// The launched client with a logged-in publisher, the fake server, and the steps the publisher's page tests share:
// replies built from small records, the pages opened as their openers do, and what the server received.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "invitations/ITInviteDetailsController.h"
#include "invitations/ITMyInviteInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "support/AppHarness.h"
#include "support/PageTest.h"

namespace publisher_test {

// The time literals of the fixture's tests, without a using-directive in a header.
using std::chrono_literals::operator""ms;
using std::chrono_literals::operator""s;
using nlohmann::json;

inline json invite(const std::string& status, const std::string& count = "0", const std::string& inviteCount = "1") {
  return {{"id", "i-1"},
          {"userId", "u-1"},
          {"inviteTitie", "周末咖啡聊产品"},
          {"status", status},
          {"count", count},
          {"inviteCount", inviteCount},
          {"pattern", "AA"},
          {"startTime", "2030-06-01 15:00:00"},
          {"endTime", "2030-06-01 17:00:00"},
          {"systemTime", "2030-05-01 10:00:00"},
          {"sellerId", "m-1"},
          {"isEvaluate", true},
          {"user", {{"userId", "u-1"}, {"userName", "林晓"}, {"portrait", "me.jpg"}}},
          {"seller", {{"sellerId", "m-1"}, {"sellerName", "静园咖啡"}, {"sellerAddress", "建国路88号"}}}};
}

inline json user(const std::string& id, const std::string& name) {
  return {{"userId", id}, {"userName", name}, {"portrait", id + ".jpg"}};
}

inline json message(const std::string& id, const std::string& fromId, const std::string& name,
                    const std::string& content, const std::string& count = "0") {
  return {{"id", id},         {"fromId", fromId}, {"fromUser", user(fromId, name)}, {"content", content},
          {"type", "INVITE"}, {"count", count},   {"time", "2024-05-20 10:00:00"}};
}

inline json application(const std::string& id, const std::string& status, const std::string& applicant,
                        const std::string& name) {
  return {{"id", id},
          {"inviteId", "i-1"},
          {"inviteStatus", status},
          {"comment", "我来了"},
          {"applicant", applicant},
          {"applicantUser", user(applicant, name)}};
}

inline json page(const std::vector<json>& list, int pageNo, int totalSize) {
  return testing_support::listPage(list, pageNo, totalSize);
}

class PublisherPages : public ::testing::Test {
 protected:
  void SetUp() override {
    h.logIn("u-1", "tok-1");
    ASSERT_TRUE(h.launch());
    reply("commentService", "getComment", page({}, 1, 0));
    reply("inviteService", "getKeepAnAppointmentList", page({}, 1, 0));
    h.settle();
  }

  void reply(const std::string& service, const std::string& method, const json& result,
             const std::string& code = "SUCCESS", const std::string& msg = "") {
    testing_support::answer(h.server, service, method, result, code, msg);
  }
  std::vector<json> sent(const std::string& service, const std::string& method) {
    return testing_support::sent(h.server, service, method);
  }
  plat::NavigationController& nav() { return *h.driver.visibleController()->navigationController(); }
  template <class Page>
  Page* visible() {
    return dynamic_cast<Page*>(h.driver.visibleController());
  }
  bool shows(const std::string& text) { return h.screen().find(text) != std::string::npos; }
  std::string toast() { return testing_support::toastLine(h.screen()); }
  void clearToasts() { h.driver.advance(3s); }
  // The lower blocks of the publisher's page (participants, messages) lie below the first screen.
  void scrollDown() {
    ASSERT_TRUE(h.driver.scroll("scrollView", 0, 600)) << h.driver.lastError();
    h.settle();
  }
  void backToRoot() {
    nav().popToRootViewController(false);
    h.settle();
  }

  // The publisher's page of `record` as the my-invitations list opens it, with a row record of its own.
  std::shared_ptr<ITInviteDetailsController> openFromList(const json& record, const ITMyInviteInfoRef& row) {
    reply("inviteService", "getInviteInfo", record);
    auto page = ITInviteDetailsController::initWithInviteInfo(row);
    nav().pushViewController(page, false);
    h.settle();
    return page;
  }
  // As the message centre or the wizard open it: by id, no row record.
  std::shared_ptr<ITInviteDetailsController> openById(const json& record) {
    reply("inviteService", "getInviteInfo", record);
    auto page = std::make_shared<ITInviteDetailsController>();
    page->inviteId = record.value("id", "");
    nav().pushViewController(page, false);
    h.settle();
    return page;
  }
  static ITMyInviteInfoRef row(const std::string& id = "i-1") {
    auto r = std::make_shared<ITMyInviteInfo>();
    r->inviteID = id;
    r->status = "released";
    return r;
  }

  testing_support::AppHarness h;
};

}  // namespace publisher_test
