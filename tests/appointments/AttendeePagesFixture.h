#pragma once
// The attendee's pages against the fake server: a logged-in user, a page as the root of a navigation stack, and the
// replies and requests of the invitation services.

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/foundation/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "support/AppHarness.h"
#include "support/PageTest.h"

namespace attendee_test {

using nlohmann::json;
// The time literals of the fixture's tests, without a using-directive in a header.
using std::chrono_literals::operator""ms;
using std::chrono_literals::operator""s;

constexpr const char* kInviteService = "inviteService";
constexpr const char* kMe = "u-1";

// The first page of a list, with no page size; the total is the rows' count unless given.
inline json page(const std::vector<json>& list, int totalSize = -1) {
  return testing_support::listPage(list, 1, totalSize < 0 ? static_cast<int>(list.size()) : totalSize, std::nullopt);
}

// An invitation of another user as the details call returns it.
inline json invitation(const std::string& status, bool isOK = false) {
  return {{"id", "i-7"},
          {"userId", "u-9"},
          {"inviteTitie", "周末咖啡聊产品"},
          {"status", status},
          {"isOK", isOK},
          {"isAreEligible", "true"},
          {"isRealName", false},
          {"startTime", "2030-06-01 15:00:00"},
          {"endTime", "2030-06-01 17:00:00"},
          {"sellerId", "m-1"},
          {"inviteCount", "1"},
          {"pattern", "AA"},
          {"seller", {{"sellerId", "m-1"}, {"sellerName", "静园咖啡"}, {"sellerAddress", "朝阳区建国路88号"}}},
          {"user", {{"userId", "u-9"}, {"userName", "周毅"}, {"sex", "MALE"}}}};
}

class AttendeePages : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.logIn(kMe, "tok-1")); }

  void reply(const std::string& method, const json& result, const std::string& code = "SUCCESS",
             const std::string& service = kInviteService) {
    testing_support::answer(h.server, service, method, result, code, code == "SUCCESS" ? "" : "失败了");
  }
  std::vector<json> sent(const std::string& method, const std::string& service = kInviteService) {
    return testing_support::sent(h.server, service, method);
  }
  bool shows(const std::string& text) { return h.screen().find(text) != std::string::npos; }
  bool toasted(const std::string& key) { return shows(plat::localized(key)); }
  // Whether a line of the screen shows the text and no other view covers it.
  bool seen(const std::string& text) {
    const std::string screen = h.screen();
    for (size_t at = screen.find(text); at != std::string::npos; at = screen.find(text, at + 1)) {
      const size_t begin = screen.rfind('\n', at) + 1, end = screen.find('\n', at);
      if (screen.substr(begin, end - begin).find("(covered)") == std::string::npos) return true;
    }
    return false;
  }
  std::string top() { return h.driver.visibleController() ? h.driver.visibleController()->title() : ""; }
  template <class Page>
  Page* visible() {
    return dynamic_cast<Page*>(h.driver.visibleController());
  }
  std::string labelText(const std::string& identifier) {
    auto* l = dynamic_cast<plat::Label*>(h.driver.findAny(identifier));
    return l ? l->text() : "(none)";
  }
  std::string buttonTitle(const std::string& identifier) {
    auto* b = dynamic_cast<plat::Button*>(h.driver.findAny(identifier));
    return b ? b->currentTitle() : "(none)";
  }

  testing_support::AppHarness h;
};

}  // namespace attendee_test
