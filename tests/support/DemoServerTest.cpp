#include "support/DemoServerTest.h"

#include "DemoWire.h"
#include "accounts/ITLoginViewController.h"
#include "accounts/ITUserService.h"
#include "platform/foundation/Settings.h"
#include "store/ITBaseDBManager.h"

namespace testing_support {

::testing::AssertionResult useDemoServer(demo::DemoServer& server) {
  if (!server.start()) return ::testing::AssertionFailure() << "the demo server did not start";
  auto& settings = plat::Application::current().settings();
  settings.set("server.host", server.host());
  settings.set("server.port", std::to_string(server.port()));
  if (!ITBaseDBManager::shareInstance()->open()) return ::testing::AssertionFailure() << "no user database";
  return ::testing::AssertionSuccess();
}

ITUser logInToDemo(const std::string& phone, const std::string& password) {
  auto reply = ITUserService::loginWithAccoutNo(phone, password);
  EXPECT_EQ(reply.code, "SUCCESS") << reply.msg;
  EXPECT_TRUE(ITLoginViewController::storeLoggedInUser(reply.result));
  return reply.result;
}

void holdTimes(demo::DemoServer& server, const std::string& inviteId, long long startIn, long long length) {
  auto record = server.world().find("invites", "id", inviteId);
  ASSERT_TRUE(record.is_object()) << inviteId;
  record["startTime"] = demo::nowPlus(startIn);
  record["endTime"] = demo::nowPlus(startIn + length);
  server.world().put("invites", "id", record);
}

void DemoServerTest::SetUp() { ASSERT_TRUE(useDemoServer(server)); }

}  // namespace testing_support
