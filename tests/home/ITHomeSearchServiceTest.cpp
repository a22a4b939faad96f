/*
 * Checks each home search operation against the fake server through a table of cases. Each case
 * gives a label, the remote service and method, the parameters it must send, the server's reply
 * and the response the call must map that reply to, and a lambda that makes the call through the
 * static service API. The fixture logs in before any case runs, and runTable drives the whole
 * table.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "home/ITHomeSearchService.h"
#include "support/ServiceTable.h"

using nlohmann::json;
using testing_support::serviceCase;
using S = ITHomeSearchService;

namespace home_test {
namespace {

class HomeSearchServiceTest : public testing_support::ServiceTest {
 protected:
  // Logs the test user in after the base setup, so every call in the table runs with a session.
  void SetUp() override {
    ServiceTest::SetUp();
    logIn();
  }
};

// One page model shared by the replies and the expected results. It is passed through as the
// server gives it, so the invitation case asks for page 3 yet expects pageNo 1.
const json kPage = {{"pageNo", 1}, {"totalSize", 1}, {"pageSize", 2}, {"startNum", 0}};

TEST_F(HomeSearchServiceTest, EachOperationCallsItsMethodWithItsParametersAndMapsItsReply) {
  const json user = {{"userId", "u-2"}, {"nickName", "张三"}};
  const json invite = {{"id", "i-1"}, {"theme", "一起看展"}};
  // The page arguments come as page size then page number and go out as strings:
  // userListWithkeyword("张", 2, 1) must send pageSize "2" and pageNo "1". The two user updates get
  // a null reply and expect an empty result object.
  std::vector<testing_support::ServiceCase> cases = {
      serviceCase<ITHomeSerachResponse>(
          "users", "userService", "searchUser", {{"keyword", "张"}, {"pageNo", "1"}, {"pageSize", "2"}},
          {{"pageModel", kPage}, {"list", {user}}}, {{"result", {{"pageModel", kPage}, {"list", {user}}}}},
          [] { return S::userListWithkeyword("张", 2, 1); }),
      serviceCase<ITSalonResponse>(
          "invitations", "inviteService", "searchInvite",
          {{"keyword", "茶"}, {"latitude", "22.5"}, {"longitude", "113.9"}, {"pageNo", "3"}, {"pageSize", "20"}},
          {{"pageModel", kPage}, {"list", {invite}}}, {{"result", {{"pageModel", kPage}}}},
          [] { return S::inviteListWithkeyword("茶", 20, 3, "22.5", "113.9"); }),
      // Without a place neither coordinate is sent.
      serviceCase<ITSalonResponse>("invitations anywhere", "inviteService", "searchInvite",
                                   {{"keyword", "茶"}, {"pageNo", "1"}, {"pageSize", "2"}},
                                   {{"pageModel", kPage}, {"list", json::array()}},
                                   {{"result", {{"list", json::array()}}}},
                                   [] { return S::inviteListWithkeyword("茶", 2, 1, std::nullopt, std::nullopt); }),
      serviceCase<ITBaseResponse>("city code", "userService", "saveUserCityCode",
                                  {{"userId", "u-1"}, {"code", "110100"}}, nullptr, json::object(),
                                  [] { return S::saveUserCityCodeWithuserId("u-1", "110100"); }),
      serviceCase<ITBaseResponse>("place", "userService", "changeUserPlace",
                                  {{"userId", "u-1"}, {"latitude", "39.904202"}, {"longitude", "116.407394"}}, nullptr,
                                  json::object(),
                                  [] { return S::changeUserPlaceWithuserId("u-1", "39.904202", "116.407394"); }),
  };
  runTable(cases);
}

}  // namespace
}  // namespace home_test
