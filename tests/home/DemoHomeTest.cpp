// The demo server's home part through the client's home search service: users found by name as others see them,
// the user's city report, which nobody makes for another user, and salons found as their own lists show them.

#include <gtest/gtest.h>

#include "DemoSalons.h"
#include "appointments/ITkeepanappointmentDetailsService.h"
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

// An invitation found by the search carries the venue, the distance and the message count its list row carries.
TEST_F(DemoHome, FindsInvitationsWithTheVenueDistanceAndMessagesOfTheirListRows) {
  logIn("13800138003");
  auto found = ITHomeSearchService::inviteListWithkeyword("周末咖啡聊产品", 20, 1, "39.9087", "116.4600");
  ASSERT_TRUE(found.isSuccessed()) << found.code;
  ASSERT_EQ(found.result.list.size(), 1u);
  auto listed = ITkeepanappointmentDetailsService::keepanappointmentListWithLatitude(
      "39.9087", "116.4600", "周末咖啡聊产品", std::nullopt, std::nullopt, 20, 1, "110100", "getNewestPublish",
      "u-1003", std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  ASSERT_TRUE(listed.isSuccessed()) << listed.code;
  ASSERT_EQ(listed.result.list.size(), 1u);
  const auto& row = found.result.list[0];
  const auto& listRow = listed.result.list[0];
  EXPECT_EQ(row.inviteID, "i-3101");
  EXPECT_EQ(row.seller.sellerAddress, listRow.seller.sellerAddress);
  EXPECT_FALSE(row.seller.sellerAddress.empty());
  EXPECT_EQ(row.distance, listRow.distance);
  EXPECT_FALSE(row.distance.empty());
  EXPECT_EQ(row.inviteMessageCount, listRow.inviteMessageCount);
  EXPECT_NE(row.inviteMessageCount, "0");
  EXPECT_TRUE(row.invitePassword.empty());
}

}  // namespace
