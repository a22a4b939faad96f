// The demo server's home part through the client's home search service: users found by name as others see them,
// the user's city report, which nobody makes for another user, and salons found as their own lists show them.

#include <gtest/gtest.h>

#include "DemoSalons.h"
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

// A salon found by the search carries what its list row shows: the venue with its distance from the searcher, the
// seat holder, the attendees and whether its auction is still open.
TEST_F(DemoHome, FindsSalonsWithTheirVenueSpeakerAttendeesAndAuction) {
  logIn("13800138001");
  auto reply = ITHomeSearchService::inviteListWithkeyword("硬件创业沙龙", 20, 1, "22.5400", "113.9500");
  ASSERT_TRUE(reply.isSuccessed()) << reply.code;
  ASSERT_EQ(reply.result.list.size(), 1u);
  const auto& salon = reply.result.list[0];
  EXPECT_EQ(salon.inviteID, demo::kSalonAuctionOpen);
  EXPECT_EQ(salon.seller.sellerName, "海岸会议中心");
  EXPECT_EQ(salon.seller.sellerAddress, "科苑路8号");
  EXPECT_FALSE(salon.distance.empty());
  EXPECT_NE(salon.distance, "0");
  EXPECT_EQ(salon.bidUser.userId, "u-1002");
  EXPECT_FALSE(salon.bidUser.userName.empty());
  ASSERT_EQ(salon.appointmentUserList.size(), 1u);
  EXPECT_EQ(salon.appointmentUserList[0].userId, "u-1002");
  EXPECT_EQ(salon.auctionStatus, "Auction");
  EXPECT_TRUE(salon.isPassword);
  EXPECT_TRUE(salon.invitePassword.empty());

  auto anywhere = ITHomeSearchService::inviteListWithkeyword("硬件创业沙龙", 20, 1, std::nullopt, std::nullopt);
  ASSERT_EQ(anywhere.result.list.size(), 1u);
  EXPECT_TRUE(anywhere.result.list[0].distance.empty()) << "no position, no distance";
}

}  // namespace
