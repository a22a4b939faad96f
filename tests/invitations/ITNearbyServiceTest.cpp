/*
 * Tests the nearby-invitation service calls by table, without any screen. Each case gives a label,
 * the service and method expected on the wire, the parameters expected to be sent, the canned
 * reply result, the expected mapped result, and a lambda that makes the call. `runTable` checks
 * every case in turn. The second test checks that an empty sign-in list still maps to a successful
 * reply with no rows.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "invitations/ITNearbyService.h"
#include "support/ServiceTable.h"

using nlohmann::json;
using testing_support::serviceCase;
using NearbyService = ITNearbyService;

namespace {

class NearbyServiceTest : public testing_support::ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    // `logIn` runs after the base `SetUp`. The sign-in cases expect a `userId` or `fromId` of u-1
    // that their lambdas never pass, so that value comes from the logged-in session.
    logIn();
  }
};

TEST_F(NearbyServiceTest, EachOperationCallsItsMethodWithItsParametersAndMapsItsReply) {
  const json page = {{"pageNo", 1}, {"totalSize", 1}, {"pageSize", 20}, {"startNum", 0}};
  // On the wire `isPassword` is the string "true" and `distance` is the number 850. The expected
  // result holds the bool true and the string "850", so mapping converts both ways.
  const json salon = {{"id", "s-1"}, {"inviteType", "salon"}, {"isPassword", "true"}, {"distance", 850}};
  // In the count case the integer 15 goes out as "15", the `std::nullopt` code leaves the code key
  // out of the parameters, and the bare reply 12 maps to the result "12".
  std::vector<testing_support::ServiceCase> cases = {
      serviceCase<ITSalonResponse>(
          "nearby list", "inviteService", "getVicinity",
          {{"latitude", "39.9"}, {"longitude", "116.4"}, {"satori", "15"}, {"code", "110100"}},
          {{"pageModel", page}, {"list", {salon}}},
          {{"result",
            {{"pageModel", page},
             {"list", {{{"id", "s-1"}, {"inviteType", "salon"}, {"isPassword", true}, {"distance", "850"}}}}}}},
          [] { return NearbyService::nearbyListWithLatitude("39.9", "116.4", 15, "110100"); }),
      serviceCase<ITNearbyInviteCountResponse>(
          "nearby count", "inviteService", "getVicinitySatoriCount",
          {{"latitude", "39.9"}, {"longitude", "116.4"}, {"satori", "15"}}, 12, {{"result", "12"}},
          [] { return NearbyService::nearbyoneDataListWithLatitude("39.9", "116.4", 15, std::nullopt); }),
      serviceCase<ITBaseResponse>("place sign-in", "inviteService", "inviteSellerSign",
                                  {{"inviteId", "i-1"}, {"sellerId", "m-1"}, {"userId", "u-1"}}, nullptr,
                                  json::object(),
                                  [] { return NearbyService::inviteSellerSignWithInviteId("i-1", "m-1"); }),
      serviceCase<ITBaseResponse>("partner sign-in", "inviteService", "inviteUserSign",
                                  {{"inviteId", "i-1"}, {"toId", "u-2"}, {"fromId", "u-1"}}, nullptr, json::object(),
                                  [] { return NearbyService::inviteUserSignWithInviteId("i-1", "u-2"); }),
      serviceCase<ITSignInfoResp>("sign-ins", "inviteService", "getInviteSign",
                                  {{"inviteId", "i-1"}, {"userId", "u-1"}},
                                  {{"list", {{{"id", "g1"}, {"inviteId", "i-1"}, {"type", "SELLER"}}}}},
                                  {{"result", {{"list", {{{"id", "g1"}, {"type", "SELLER"}}}}}}},
                                  [] { return NearbyService::getInviteSignWithInviteId("i-1"); }),
  };
  runTable(cases);
}

TEST_F(NearbyServiceTest, BeforeAnySignInTheListIsEmpty) {
  // A raw reply body is given here instead of a table case, so the empty list is exactly what the
  // mapper reads.
  app.server().reply("inviteService", "getInviteSign", R"({"code":"SUCCESS","result":{"list":[]}})");
  auto reply = NearbyService::getInviteSignWithInviteId("i-1");
  EXPECT_TRUE(reply.isSuccessed());
  EXPECT_TRUE(reply.result.list.empty());
}

}  // namespace
