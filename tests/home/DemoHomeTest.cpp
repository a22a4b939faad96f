// The demo server's home part through the client's home search service: users found by name as others see them,
// and the user's city report, which nobody makes for another user.

#include <gtest/gtest.h>

#include "home/ITHomeSearchService.h"
#include "support/DemoServerTest.h"

namespace {

class DemoHome : public testing_support::DemoServerTest {};

TEST_F(DemoHome, FindsUsersByNameWithoutTheirPrivateMembers) {
  logIn("13800138001");
  auto reply = ITHomeSearchService::userListWithkeyword("周", 20, 1);
  ASSERT_TRUE(reply.isSuccessed()) << reply.code;
  ASSERT_EQ(reply.result.list.size(), 1u);
  EXPECT_EQ(reply.result.list[0].nickName, "周毅");
  EXPECT_TRUE(reply.result.list[0].password.empty());
}

TEST_F(DemoHome, StoresTheCallersCityAndRefusesAnothersOrNone) {
  auto me = logIn("13800138001");
  EXPECT_TRUE(ITHomeSearchService::saveUserCityCodeWithuserId(me.userId, "110100").isSuccessed());
  EXPECT_FALSE(ITHomeSearchService::saveUserCityCodeWithuserId(me.userId, std::nullopt).isSuccessed());
  EXPECT_FALSE(ITHomeSearchService::saveUserCityCodeWithuserId("u-1002", "110100").isSuccessed());
}

}  // namespace
