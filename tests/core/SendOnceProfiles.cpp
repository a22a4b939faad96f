/*
 * Provides the send-once case for asking to see another user's closed profile. lookRequest logs
 * in, answers the profile's loads with an owner whose permission type is "apply" and isPass false,
 * opens the profile and settles. The harness is a public field, so the factory can set it up
 * directly. Each send taps premisstionBtn, and the count is the messageService requests that
 * reached the server.
 */
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/SendOnce.h"
#include "profiles/ITUserInfoViewController.h"
#include "support/PageTest.h"

namespace send_once_profiles_test {

using nlohmann::json;
using testing_support::AppHarness;

// Another user's profile behind the owner's "apply" rule; the send is the request to see it.
class LookRequestSession : public send_once_test::Session {
 public:
  AppHarness& harness() override { return h; }
  void send() override { h.driver.tap("premisstionBtn"); }
  std::size_t sent() override {
    // Counts through testing_support::sent rather than server.requests.
    return testing_support::sent(h.server, "messageService", "requestLookInformationMessage").size();
  }

  AppHarness h;
};

std::unique_ptr<send_once_test::Session> lookRequest() {
  auto s = std::make_unique<LookRequestSession>();
  AppHarness& h = s->h;
  EXPECT_TRUE(h.logIn("u-1", "tok-1"));
  const json owner = {{"userId", "u-9"}, {"userName", "周毅"}, {"permissionType", "apply"}};
  // isPass false keeps the profile closed, so the request button is the page's action.
  testing_support::answer(h.server, "userService", "getUserHomepage", {{"user", owner}, {"isPass", false}});
  testing_support::answer(h.server, "imageInfoService", "getUserPhotos", testing_support::listPage({}, 1, 0, 3));
  testing_support::answer(h.server, "requirementService", "getAuthenticationAll", json::object());
  // The counted call is answered with a null result, which counts as success.
  testing_support::answer(h.server, "messageService", "requestLookInformationMessage", nullptr);
  h.openPage(ITUserInfoViewController::initWithUserId("u-9"));
  h.settle();
  return s;
}

}  // namespace send_once_profiles_test

std::vector<send_once_test::Case> send_once_test::profileCases() {
  return {{"the request to see a closed profile", send_once_profiles_test::lookRequest}};
}
