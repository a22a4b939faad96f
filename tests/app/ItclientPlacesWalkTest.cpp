#include <gtest/gtest.h>

#include <string>

#include "support/ItclientRun.h"

namespace {

using testing_support::commandOutput;

}  // namespace

TEST(ItclientPlacesWalk, TheNearbyMapAMerchantItsEvaluationsAndChoosingItAsTheMeetingPlace) {
  auto run = testing_support::runWalk("places-walk.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const std::string& out = run.output;
  // The nearby map lists the publishers of the salon and the invitation open around the phone, and pins them.
  EXPECT_NE(commandOutput(out, "wait 1").find("Label #cellName \"王嘉\""), std::string::npos)
      << commandOutput(out, "wait 1");
  EXPECT_NE(commandOutput(out, "tap hoverBtn").find("AnnotationView [map_himpin_normal]"), std::string::npos)
      << commandOutput(out, "tap hoverBtn");
  // The merchant's page, its evaluations and one of them.
  EXPECT_NE(out.find("ITMerchantDetailsViewController \"商家详情\""), std::string::npos);
  EXPECT_NE(commandOutput(out, "tap CommentMore").find("ITCommentListViewController \"评价列表\""), std::string::npos);
  EXPECT_NE(commandOutput(out, "select tableView 1").find("Label #trafficOrcontentLabel \"交通\""), std::string::npos);
  // Chosen, then carried into the application.
  EXPECT_NE(commandOutput(out, "tap selectShopBtn[0]").find("\"已选\" (selected)"), std::string::npos);
  EXPECT_NE(commandOutput(out, "tap confrimBtn").find("ITInviteleaveMessageController"), std::string::npos);
  EXPECT_EQ(run.log.find("demo1234"), std::string::npos);
}
