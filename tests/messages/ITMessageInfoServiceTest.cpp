#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "messages/ITMessageInfoService.h"
#include "net/ITAsynTaskExcutor.h"
#include "support/TestApp.h"

TEST(UnreadCountQuery, AsksForTheUsersUnreadMessagesWithTheToken) {
  testing_support::TestApp t;
  auto& server = t.startServer();
  server.reply("messageService", "getMessageListCount", R"({"code":"SUCCESS","msg":"","result":7})");
  ASSERT_TRUE(t.logIn("u-1", "tok-1"));

  std::optional<ITNearbyInviteCountResponse> reply;
  ITAsynTaskExcutor::executeAsynTask([] { return ITMessageInfoService::getMessageInfoNotReadCountWithUser("u-1"); },
                                     [&](ITNearbyInviteCountResponse r) { reply = std::move(r); });
  t.runUntilIdle();

  ASSERT_TRUE(reply);
  EXPECT_TRUE(reply->isSuccessed());
  EXPECT_EQ(reply->result, "7");
  auto requests = server.requests("messageService", "getMessageListCount");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].params(), (nlohmann::json{{"userId", "u-1"}, {"isRead", "0"}}));
  EXPECT_EQ(requests[0].header("x_access_token"), "tok-1");
}
