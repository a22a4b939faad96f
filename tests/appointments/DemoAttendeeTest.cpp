// The demo server's attendable list through the client's service: the requirement filters of the filter screen,
// and the walk's way from applying to signing in.

#include <gtest/gtest.h>

#include <algorithm>

#include "appointments/ITkeepanappointmentDetailsService.h"
#include "invitations/ITNearbyService.h"
#include "support/DemoServerTest.h"

namespace {

using Details = ITkeepanappointmentDetailsService;

constexpr const char* kMale = "f076f3d1-bdda-4a2f-ab34-9256d6a7804b";
constexpr const char* kFemale = "b86454f4-c186-42c8-8ea8-d82b26127cc7";
constexpr const char* kHouse = "76d65178-739e-420b-8486-d9cf2cd0119e";

class DemoAttendee : public testing_support::DemoServerTest {
 protected:
  std::vector<std::string> ids(const Text& sex, const Text& assets = std::nullopt, const std::string& code = "110100") {
    auto reply = Details::keepanappointmentListWithLatitude("", "", "", "", "", 20, 1, code, "getNewestPublish",
                                                            "u-1004", sex, "", "", assets);
    EXPECT_TRUE(reply.isSuccessed()) << reply.msg;
    std::vector<std::string> out;
    for (const auto& row : reply.result.list) out.push_back(row.detailsResultid);
    return out;
  }
  static bool has(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
  }
};

TEST_F(DemoAttendee, TheListKeepsInvitationsWhoseRequirementsSuitTheFilter) {
  logIn("13800138004");
  auto all = ids("");
  EXPECT_TRUE(has(all, "i-3101"));
  EXPECT_TRUE(has(all, "i-3102"));  // asks for a woman
  auto men = ids(kMale);
  EXPECT_TRUE(has(men, "i-3101"));  // asks nothing of sex
  EXPECT_FALSE(has(men, "i-3102"));
  EXPECT_TRUE(has(ids(std::string(kMale) + ";" + kFemale), "i-3102"));
  EXPECT_TRUE(has(ids(kFemale, kHouse), "i-3102"));
}

TEST_F(DemoAttendee, TheCityDatabasesCodeOfAMunicipalityHoldsItsInvitations) {
  logIn("13800138004");
  EXPECT_TRUE(has(ids("", std::nullopt, "110000"), "i-3101"));  // Beijing as the city picker names it
  EXPECT_FALSE(has(ids("", std::nullopt, "310000"), "i-3101"));
  EXPECT_FALSE(has(ids("", std::nullopt, "440300"), "i-3101"));
}

TEST_F(DemoAttendee, BothSidesSignInWithTheDemosCodesAndTheMeetingIsEvaluated) {
  logIn("13800138002");
  EXPECT_EQ(ITNearbyService::inviteSellerSignWithInviteId("i-3104", "m-2004").code, "SIGN_CODE_ERROR");
  EXPECT_TRUE(ITNearbyService::inviteSellerSignWithInviteId("i-3104", "m-2001").isSuccessed());
  EXPECT_EQ(ITNearbyService::inviteUserSignWithInviteId("i-3104", "u-1003").code, "SIGN_CODE_ERROR");
  EXPECT_TRUE(ITNearbyService::inviteUserSignWithInviteId("i-3104", "u-1001").isSuccessed());
  logIn("13800138001");
  EXPECT_TRUE(ITNearbyService::inviteUserSignWithInviteId("i-3104", "u-1002").isSuccessed());
  EXPECT_EQ(Details::keepanappointmentDetailsWithinviteId("i-3104", "u-1001").result.status, "evaluate");
  logIn("13800138002");
  auto seen = Details::keepanappointmentDetailsWithinviteId("i-3104", "u-1002").result;
  EXPECT_EQ(seen.status, "evaluate");
  EXPECT_TRUE(seen.isEvaluate);
}

}  // namespace
