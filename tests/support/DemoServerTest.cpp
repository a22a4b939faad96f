#include "support/DemoServerTest.h"

#include "accounts/ITLoginViewController.h"
#include "accounts/ITUserService.h"
#include "platform/foundation/Settings.h"
#include "store/ITBaseDBManager.h"

namespace testing_support {

void DemoServerTest::SetUp() {
  ASSERT_TRUE(server.start());
  app.app().settings().set("server.host", server.host());
  app.app().settings().set("server.port", std::to_string(server.port()));
  ASSERT_TRUE(ITBaseDBManager::shareInstance()->open());
}

ITUser DemoServerTest::logIn(const std::string& phone, const std::string& password) {
  auto reply = ITUserService::loginWithAccoutNo(phone, password);
  EXPECT_EQ(reply.code, "SUCCESS") << reply.msg;
  EXPECT_TRUE(ITLoginViewController::storeLoggedInUser(reply.result));
  return reply.result;
}

}  // namespace testing_support
