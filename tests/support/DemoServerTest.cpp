#include "support/DemoServerTest.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "DemoWire.h"
#include "accounts/ITLoginViewController.h"
#include "accounts/ITUserService.h"
#include "net/ITHttpUpLoader.h"
#include "net/ITUrlManager.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Url.h"
#include "platform/standins/alipay/AlipayService.h"
#include "platform/standins/wechat/WeChatApi.h"
#include "store/ITBaseDBManager.h"
#include "wallet/ITBalanceOperationService.h"

namespace testing_support {

::testing::AssertionResult useDemoServer(demo::DemoServer& server) {
  // Returned as an AssertionResult, so SetUp's assertion shows which step failed.
  if (!server.start()) return ::testing::AssertionFailure() << "the demo server did not start";
  // The phone's calendar is the server's, as a phone's is the network's: the demo keeps the real time, so the pages'
  // times (a meeting picked half an hour ahead) are ahead on its clock too.
  plat::Application::current().clock().setWallNow(std::chrono::system_clock::now());
  auto& settings = plat::Application::current().settings();
  settings.set("server.host", server.host());
  settings.set("server.port", std::to_string(server.port()));
  // The payment stand-ins tell the server of each paid order, as the simulator has them do.
  settings.set("vendor.alipay.noticeKey", server.paymentNoticeKey());
  settings.set("vendor.wechat.noticeKey", server.paymentNoticeKey());
  settings.set("vendor.wechat.notifyUrl", server.api().baseURL() + "/wxpay.do");
  // Opened only after the server settings are written.
  if (!ITBaseDBManager::shareInstance()->open()) return ::testing::AssertionFailure() << "no user database";
  return ::testing::AssertionSuccess();
}

ITUser logInToDemo(const std::string& phone, const std::string& password) {
  // EXPECT rather than ASSERT: the test carries on and the reply's user is returned even when the
  // login failed.
  auto reply = ITUserService::loginWithAccoutNo(phone, password);
  EXPECT_EQ(reply.code, "SUCCESS") << reply.msg;
  EXPECT_TRUE(ITLoginViewController::storeLoggedInUser(reply.result));
  return reply.result;
}

void payDemoOrder(const std::string& orderId, const std::string& type, double yuan) {
  const auto& settings = plat::Application::current().settings();
  char price[32];
  // Two decimals, e.g. 12.5 yuan gives "12.50".
  std::snprintf(price, sizeof price, "%.2f", yuan);
  if (type == "alipay") {
    auto& alipay = plat::AlipayService::shared();
    // The order is sent as key="value" pairs joined by "&", with the notify URL built from the
    // stored host and port.
    alipay.payOrder("out_trade_no=\"" + orderId + "\"&total_fee=\"" + price + "\"&notify_url=\"http://" +
                        settings.string("server.host") + ":" + settings.string("server.port") + "/alipay.do\"",
                    "demotest", nullptr);
    // A resultStatus of 9000, percent-encoded into the callback URL's query.
    alipay.processOrderWithPaymentResult("demotest://safepay/?" + plat::percentEncode(R"({"resultStatus":"9000"})"),
                                         nullptr);
    return;
  }
  // Yuan to fen with rounding, e.g. 12.5 gives 1250, and 0.29*100, just under 29 in floating
  // point, still gives 29.
  const auto prepay = ITBalanceOperationService::unificationPayWithOrderId(orderId, std::lround(yuan * 100));
  ASSERT_EQ(prepay.code, "SUCCESS") << prepay.msg;
  auto& weChat = plat::WeChatApi::shared();
  // The shared API is registered only once; later calls keep the first app id.
  if (weChat.registeredAppId().empty()) weChat.registerApp("wxdemotest");
  plat::WeChatPayReq request;
  request.prepayId = prepay.result.prepayid;
  ASSERT_TRUE(weChat.sendReq(request));
  // The callback's scheme is the registered app id, and ret=0 is the result handed back to the
  // client.
  ASSERT_TRUE(weChat.handleOpenURL(weChat.registeredAppId() + "://pay/?ret=0", nullptr));
}

void holdTimes(demo::DemoServer& server, const std::string& inviteId, long long startIn, long long length) {
  auto record = server.world().find("invites", "id", inviteId);
  // A missing invite gives a record that is not an object, and the message names the id.
  ASSERT_TRUE(record.is_object()) << inviteId;
  // The end is counted from now too: startIn 1800 and length 3600 put the start at now+1800 and
  // the end at now+5400.
  record["startTime"] = demo::nowPlus(startIn);
  record["endTime"] = demo::nowPlus(startIn + length);
  server.world().put("invites", "id", record);
}

void DemoServerTest::SetUp() { ASSERT_TRUE(useDemoServer(server)); }

ITImageResp DemoServerTest::uploadPicture(const std::string& bytes, const std::string& path) {
  const auto file = app.homePath() / "upload.jpg";
  // Truncated each call, so only this call's bytes are uploaded.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  ITImageResp out;
  ITHttpUpLoader::uploadFileWithFilePath<ITImageResp>(
      file.string(), ITUrlManager::hostURL() + path, "", [](const plat::Error&) {},
      [&out](ITImageResp reply) { out = std::move(reply); });
  // Drains the loop so the success callback has filled out before it is returned.
  app.runUntilIdle();
  return out;
}

}  // namespace testing_support
