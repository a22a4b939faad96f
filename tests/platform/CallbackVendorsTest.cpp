#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/foundation/Url.h"
#include "platform/standins/alipay/AlipayService.h"
#include "platform/standins/share/SocialShare.h"
#include "platform/standins/wechat/WeChatApi.h"
#include "support/platform/TestContext.h"

using testing_support::TestContext;

TEST(Url, SplitsSchemeHostPathAndQuery) {
  struct Case {
    const char* url;
    const char* scheme;
    const char* host;
    const char* path;
    const char* query;
  };
  // The scheme is lower-cased, the user and port are left out of the host, and the fragment is
  // left out of the query; a URL without // has an empty host and the rest as its path.
  const Case cases[] = {
      {"zavuzededuduro://safepay/?%7B%22a%22%3A1%7D", "zavuzededuduro", "safepay", "/", "%7B%22a%22%3A1%7D"},
      {"wx0000000000000000://pay/?returnKey=&ret=0", "wx0000000000000000", "pay", "/", "returnKey=&ret=0"},
      {"HTTP://user@127.0.0.1:8080/api.do?x=1#top", "http", "127.0.0.1", "/api.do", "x=1"},
      {"tel:10086", "tel", "", "10086", ""},
  };
  for (const auto& c : cases) {
    auto parts = plat::parseUrl(c.url);
    ASSERT_TRUE(parts) << c.url;
    EXPECT_EQ(parts->scheme, c.scheme) << c.url;
    EXPECT_EQ(parts->host, c.host) << c.url;
    EXPECT_EQ(parts->path, c.path) << c.url;
    EXPECT_EQ(parts->query, c.query) << c.url;
  }
  // A URL needs a non-empty scheme before its colon.
  EXPECT_FALSE(plat::parseUrl("no scheme here"));
  EXPECT_FALSE(plat::parseUrl("://host"));
  EXPECT_EQ(plat::queryValue("a=1&ret=-2&b=x+y%21", "ret"), "-2");
  // A plus becomes a space and %21 an exclamation mark.
  EXPECT_EQ(plat::queryValue("a=1&b=x+y%21", "b"), "x y!");
  EXPECT_EQ(plat::queryValue("a=1", "ret"), std::nullopt);
}

TEST(SocialShareStandIn, TakesTheCallbackSchemesOfConnectedPlatformsOnly) {
  TestContext t;
  auto& share = plat::SocialShare::shared();
  share.registerApp("0a1b2c3d4e5f");
  share.connectSinaWeibo("123456789", "secret", "https://api.weibo.invalid/oauth2/default.html");
  share.connectQQ("1000000000", true);
  share.connectWeChat("wx0000000000000000", "secret");

  EXPECT_TRUE(share.handleOpenURL("wb123456789://response?id=1", nullptr));
  EXPECT_TRUE(share.handleOpenURL("tencent1000000000://qzapp/mqzone/0", nullptr));
  // The QQ scheme is the app id 1000000000 written in hex, 3B9ACA00.
  EXPECT_TRUE(share.handleOpenURL("QQ3B9ACA00://response_from_qq?source=qq", nullptr));
  EXPECT_TRUE(share.handleOpenURL("wx0000000000000000://platformId=wechat", "com.tencent.xin", nullptr, nullptr));
  EXPECT_FALSE(share.handleOpenURL("zavuzededuduro://safepay/?x", nullptr));
  // The refused URL is recorded too, making five calls.
  EXPECT_EQ(share.calls("handleOpenURL").size(), 5u);
  // Secrets stay out of what is recorded.
  for (const auto& call : share.calls()) EXPECT_EQ(call.argument.find("secret"), std::string::npos);

  // An installed taker overrides the scheme check, so any URL is accepted.
  share.setTakesURL([](const std::string&) { return true; });
  EXPECT_TRUE(share.handleOpenURL("anything://x", nullptr));
  share.cancelAuthWithType(plat::kSharePlatformQQ);
  // The call records the platform constant as its number.
  EXPECT_EQ(share.calls("cancelAuthWithType").back().argument, "24");
}

namespace {

struct PayReceiver : plat::WeChatApiDelegate {
  std::vector<plat::WeChatResp> responses;
  void onResp(const plat::WeChatResp& resp) override { responses.push_back(resp); }
};

}  // namespace

TEST(WeChatStandIn, HandsPaymentRepliesOfItsOwnSchemeToTheReceiver) {
  TestContext t;
  auto& wechat = plat::WeChatApi::shared();
  PayReceiver receiver;
  // Before registerApp no scheme is known, so even a pay reply is refused.
  EXPECT_FALSE(wechat.handleOpenURL("wx0000000000000000://pay/?ret=0", &receiver));  // not registered yet

  wechat.registerApp("wx0000000000000000");
  EXPECT_TRUE(wechat.handleOpenURL("wx0000000000000000://pay/?returnKey=k&ret=-2", &receiver));
  // Its own scheme is taken even for a non-payment path, but only the pay reply reaches the
  // receiver.
  EXPECT_TRUE(wechat.handleOpenURL("wx0000000000000000://oauth?code=1", &receiver));
  EXPECT_FALSE(wechat.handleOpenURL("tencent1000000000://qzapp", &receiver));
  ASSERT_EQ(receiver.responses.size(), 1u);
  EXPECT_EQ(receiver.responses[0].kind, plat::WeChatResp::Kind::Pay);
  EXPECT_EQ(receiver.responses[0].errCode, -2);
  EXPECT_EQ(receiver.responses[0].returnKey, "k");
}

TEST(AlipayStandIn, ProcessesAResultAddressWithTheSetOrTheCarriedResult) {
  TestContext t;
  auto& alipay = plat::AlipayService::shared();
  nlohmann::json seen;
  // The result travels as percent-encoded JSON in the query and is decoded from there.
  alipay.processOrderWithPaymentResult("zavuzededuduro://safepay/?%7B%22resultStatus%22%3A%229000%22%7D",
                                       [&](const nlohmann::json& result) { seen = result; });
  EXPECT_EQ(seen, (nlohmann::json{{"resultStatus", "9000"}}));

  // A result set beforehand is used when the URL carries none.
  alipay.setPaymentResult({{"resultStatus", "6001"}, {"memo", "用户中途取消"}});
  alipay.processOrderWithPaymentResult("zavuzededuduro://safepay/", [&](const nlohmann::json& r) { seen = r; });
  EXPECT_EQ(seen["resultStatus"], "6001");

  // With the set result cleared, a bare URL yields an empty object.
  alipay.setPaymentResult(nullptr);
  alipay.processOrderWithPaymentResult("zavuzededuduro://safepay/", [&](const nlohmann::json& r) { seen = r; });
  EXPECT_EQ(seen, nlohmann::json::object());
  EXPECT_EQ(alipay.calls("processOrderWithPaymentResult").size(), 3u);
}
