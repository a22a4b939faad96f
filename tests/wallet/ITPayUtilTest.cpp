#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "DemoSigningKey.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Url.h"
#include "platform/standins/alipay/AlipayService.h"
#include "platform/standins/wechat/WeChatApi.h"
#include "support/TestApp.h"
#include "wallet/ITPayUtil.h"
#include "wallet/PayAnswer.h"

using nlohmann::json;

namespace {

struct Outcome {
  std::string kind, text;
  bool operator==(const Outcome&) const = default;
};

struct Recorder : ITPayUtilDelegate {
  std::vector<Outcome> outcomes;
  void paySuccess(const std::string& orderId) override { outcomes.push_back({"success", orderId}); }
  void payFail(const std::any& object, const std::string& errorMsg) override {
    EXPECT_FALSE(object.has_value());
    outcomes.push_back({"fail", errorMsg});
  }
};

// True when the base64 signature is the key's RSA PKCS#1 v1.5 SHA-1 signature of the text.
bool verifies(const std::string& publicPem, const std::string& text, const std::string& base64) {
  std::unique_ptr<BIO, decltype(&BIO_free)> in(BIO_new_mem_buf(publicPem.data(), static_cast<int>(publicPem.size())),
                                               &BIO_free);
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PUBKEY(in.get(), nullptr, nullptr, nullptr),
                                                          &EVP_PKEY_free);
  std::vector<unsigned char> raw(base64.size());
  int length = EVP_DecodeBlock(raw.data(), reinterpret_cast<const unsigned char*>(base64.data()),
                               static_cast<int>(base64.size()));
  if (!key || length < 0) return false;
  length -= static_cast<int>(std::count(base64.end() - 2, base64.end(), '='));
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> md(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  return EVP_DigestVerifyInit(md.get(), nullptr, EVP_sha1(), nullptr, key.get()) == 1 &&
         EVP_DigestVerify(md.get(), raw.data(), static_cast<size_t>(length),
                          reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1;
}

class PayUtilTest : public ::testing::Test {
 protected:
  PayUtilTest()
      : dir(testing_support::makeTempDir("itpay-")),
        app({{"vendor.alipay.partner", "2088101122136241"},
             {"vendor.alipay.seller", "pay@merchant.test"},
             {"vendor.alipay.showUrl", "m.alipay.com"},
             {"vendor.alipay.privateKeyFile", (dir / "key.pem").string()},
             {"server.host", "pay.example.test"},
             {"server.port", "8080"}}) {
    EXPECT_TRUE(demo::ensureSigningKey(dir / "key.pem"));
  }
  ~PayUtilTest() override { std::filesystem::remove_all(dir); }

  void payAlipay(const Text& code, float price, const std::string& orderId = "A1") {
    pay->startPayWithOderCode(code, price, orderId, code, code, ITPayUtil::kPayModeAlipay, recorder);
  }
  std::vector<plat::RecordedCall> orders() { return plat::AlipayService::shared().calls("payOrder"); }
  void alipayReturns(const json& result) {
    EXPECT_TRUE(
        pay->handleOpenURL("zavuzededuduro://safepay/?" + ITPayUtil::escape(result.dump()), "com.alipay.iphoneclient"));
  }

  std::filesystem::path dir;
  testing_support::TestApp app;
  std::shared_ptr<ITPayUtil> pay = ITPayUtil::shareInstance();
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(PayUtilTest, TheOrderTextOfAFixedOrderHasEveryPairInOrder) {
  auto text = ITPayUtil::orderText({"A1", "A1", "A1", 12.5f});
  ASSERT_TRUE(text);
  EXPECT_EQ(*text,
            "partner=\"2088101122136241\"&seller_id=\"pay@merchant.test\"&out_trade_no=\"A1\"&subject=\"A1\""
            "&body=\"A1\"&total_fee=\"12.50\"&notify_url=\"http://pay.example.test:8080/alipay.do\""
            "&service=\"mobile.securitypay.pay\"&payment_type=\"1\"&_input_charset=\"utf-8\"&it_b_pay=\"30m\""
            "&show_url=\"m.alipay.com\"");
}

TEST_F(PayUtilTest, EmptyTextsAndAMissingOrderCodeGetTheDefault) {
  struct Case {
    Text value;
    bool empty;
  };
  const Case cases[] = {{std::nullopt, true}, {"", true}, {" \n\r ", true}, {"\t", false}, {" x ", false}};
  for (const auto& c : cases) EXPECT_EQ(ITPayUtil::stringIsEmpty(c.value), c.empty) << c.value.value_or("(null)");
  auto text = ITPayUtil::orderText({std::nullopt, " \n", "", 0.53f});
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("out_trade_no=\"gatherly\"&subject=\"gatherly\"&body=\"gatherly\"&total_fee=\"0.53\""),
            std::string::npos)
      << *text;
}

TEST_F(PayUtilTest, TheSignedOrderVerifiesWithThePublicKeyAndIsEscaped) {
  payAlipay("A1", 12.5f);
  ASSERT_EQ(orders().size(), 1u);
  const std::string sent = orders()[0].argument;
  const std::string unsignedText = *ITPayUtil::orderText({"A1", "A1", "A1", 12.5f});
  ASSERT_EQ(sent.rfind(unsignedText + "&sign=\"", 0), 0u) << sent;
  const std::string tail = "\"&sign_type=\"RSA\"";
  ASSERT_EQ(sent.substr(sent.size() - tail.size()), tail);
  const std::string escaped = sent.substr(unsignedText.size() + 7, sent.size() - unsignedText.size() - 7 - tail.size());
  EXPECT_EQ(escaped.find_first_of("+/=\""), std::string::npos) << escaped;
  const std::string base64 = plat::percentDecode(escaped);
  EXPECT_EQ(base64.size(), 172u);
  EXPECT_EQ(ITPayUtil::escape(base64), escaped);
  EXPECT_TRUE(verifies(demo::signingPublicKeyPem(dir / "key.pem"), unsignedText, base64));
  EXPECT_EQ(plat::AlipayService::shared().calls("payOrderScheme").at(0).argument, "zavuzededuduro");
  EXPECT_EQ(ITPayUtil::escape("a+b/c=d"), "a%2Bb%2Fc%3Dd");
}

TEST_F(PayUtilTest, AnOrderIdThatIsNotPlainFailsBeforeSigning) {
  for (const std::string code : {"A 1", "A&B", "A\"1", "订单", "a=b"}) {
    recorder->outcomes.clear();
    payAlipay(code, 10, code);
    EXPECT_EQ(recorder->outcomes, (std::vector<Outcome>{{"fail", "支付失败"}})) << code;
  }
  EXPECT_TRUE(orders().empty());
}

TEST_F(PayUtilTest, AMissingOrBrokenKeyFailsWithoutCallingAlipay) {
  std::ofstream(dir / "broken.pem") << "-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n";
  for (const std::string& file : {std::string(), (dir / "absent.pem").string(), (dir / "broken.pem").string()}) {
    recorder->outcomes.clear();
    app.app().settings().set("vendor.alipay.privateKeyFile", file);
    payAlipay("A1", 10);
    EXPECT_EQ(recorder->outcomes, (std::vector<Outcome>{{"fail", "支付失败"}})) << file;
  }
  EXPECT_TRUE(orders().empty());
  EXPECT_EQ(app.logText().find("PRIVATE KEY"), std::string::npos);
}

TEST_F(PayUtilTest, TheOrderTextLeavesOutAnEmptyConfiguredValue) {
  app.app().settings().set("vendor.alipay.partner", "");
  app.app().settings().set("vendor.alipay.showUrl", "");
  app.app().settings().set("server.host", "");
  auto text = ITPayUtil::orderText({"A1", "A1", "A1", 12.5f});
  ASSERT_TRUE(text);
  EXPECT_EQ(*text,
            "seller_id=\"pay@merchant.test\"&out_trade_no=\"A1\"&subject=\"A1\"&body=\"A1\"&total_fee=\"12.50\""
            "&service=\"mobile.securitypay.pay\"&payment_type=\"1\"&_input_charset=\"utf-8\"&it_b_pay=\"30m\"");
}

TEST_F(PayUtilTest, AKeyFileOthersMayReadIsRefusedWithAClearLogLine) {
  const auto key = dir / "key.pem";
  for (auto extra : {std::filesystem::perms::group_read, std::filesystem::perms::others_read,
                     std::filesystem::perms::others_write}) {
    recorder->outcomes.clear();
    std::filesystem::permissions(key, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | extra,
                                 std::filesystem::perm_options::replace);
    payAlipay("A1", 10);
    EXPECT_EQ(recorder->outcomes, (std::vector<Outcome>{{"fail", "支付失败"}}));
  }
  EXPECT_TRUE(orders().empty());
  const std::string log = app.logText();
  EXPECT_NE(log.find("the signing key file " + key.string() + " is open to other users"), std::string::npos) << log;
  EXPECT_EQ(log.find("PRIVATE KEY"), std::string::npos);
  std::filesystem::permissions(key, std::filesystem::perms::owner_read, std::filesystem::perm_options::replace);
  payAlipay("A1", 10);
  EXPECT_EQ(orders().size(), 1u);  // owner-only, even read-only, is fine
}

TEST_F(PayUtilTest, TheAlipayResultDecidesTheOutcomeOnceAndOnlyForItsPayment) {
  payAlipay("A1", 10, "order-1");
  alipayReturns({{"resultStatus", "6001"}, {"memo", "用户中途取消"}});
  // A delegate that does not tell a cancel apart hears a failure.
  EXPECT_EQ(recorder->outcomes, (std::vector<Outcome>{{"fail", "用户中途取消"}}));
  payAlipay("A1", 10, "order-2");
  alipayReturns({{"resultStatus", "9000"}, {"memo", ""}});
  alipayReturns({{"resultStatus", "9000"}});  // no payment open any more
  EXPECT_EQ(recorder->outcomes, (std::vector<Outcome>{{"fail", "用户中途取消"}, {"success", "order-2"}}));
}

TEST_F(PayUtilTest, TheResultReaderTakesOnlyExactAnswers) {
  using wallet::PayOutcome;
  struct Case {
    json result;
    PayOutcome outcome;
    std::optional<std::string> order;
  };
  const Case cases[] = {
      {{{"resultStatus", "9000"}}, PayOutcome::Success, std::nullopt},
      {{{"resultStatus", "9000"}, {"result", "partner=\"p\"&out_trade_no=\"co-1\"&success=\"true\""}},
       PayOutcome::Success,
       "co-1"},
      {{{"resultStatus", "9000"}, {"result", "out_trade_no=\"co-1\"&out_trade_no=\"co-2\""}}, PayOutcome::Success, ""},
      {{{"resultStatus", "6001"}}, PayOutcome::Cancel, std::nullopt},
      {{{"resultStatus", "9000 "}}, PayOutcome::Failure, std::nullopt},
      {{{"resultStatus", "09000"}}, PayOutcome::Failure, std::nullopt},
      {{{"resultStatus", 9000}}, PayOutcome::Failure, std::nullopt},
      {{{"resultStatus", "8000"}}, PayOutcome::Failure, std::nullopt},
      {json::object(), PayOutcome::Failure, std::nullopt},
      {json::array({"9000"}), PayOutcome::Failure, std::nullopt},
  };
  for (const auto& c : cases) {
    auto answer = wallet::readAlipayResult(c.result);
    EXPECT_EQ(answer.outcome, c.outcome) << c.result.dump();
    EXPECT_EQ(answer.order, c.order) << c.result.dump();
  }
  const std::pair<std::string, PayOutcome> weChat[] = {
      {"ret=0", PayOutcome::Success},    {"ret=-2", PayOutcome::Cancel},       {"", PayOutcome::Failure},
      {"ret=", PayOutcome::Failure},     {"ret=0x0", PayOutcome::Failure},     {"ret=%200", PayOutcome::Failure},
      {"ret=%2B0", PayOutcome::Failure}, {"ret=-0", PayOutcome::Failure},      {"ret=00", PayOutcome::Failure},
      {"ret=-1", PayOutcome::Failure},   {"ret=1&ret=0", PayOutcome::Failure},
  };
  for (const auto& [query, outcome] : weChat) {
    EXPECT_EQ(wallet::readWeChatResp(plat::WeChatApi::payResp(query)).outcome, outcome) << query;
  }
}

TEST_F(PayUtilTest, AnUnknownPayModeStoresTheOrderAndStartsNothing) {
  pay->startPayWithOderCode("A1", 10, "order-9", "A1", "A1", 2, recorder);
  EXPECT_EQ(pay->orderId, "order-9");
  EXPECT_EQ(pay->delegate.lock(), recorder);
  EXPECT_TRUE(orders().empty());
  EXPECT_TRUE(plat::WeChatApi::shared().calls("sendReq").empty());
  plat::WeChatApi::shared().registerApp("wxapp");
  EXPECT_TRUE(pay->handleOpenURL("wxapp://pay/?ret=0", "com.tencent.xin"));
  EXPECT_TRUE(recorder->outcomes.empty());
}

TEST_F(PayUtilTest, PricesBecomeWholeFen) {
  const std::pair<float, int32_t> cases[] = {{0.53f, 53}, {2000.f, 200000}, {12.5f, 1250}, {0.01f, 1}};
  for (const auto& [price, fen] : cases) EXPECT_EQ(ITPayUtil::fen(price), fen) << price;
}

class WeChatPayTest : public PayUtilTest {
 protected:
  WeChatPayTest() { plat::WeChatApi::shared().registerApp("wxapp"); }
  void answer(const std::string& query, const std::string& source = "com.tencent.xin") {
    EXPECT_TRUE(pay->handleOpenURL("wxapp://pay/?" + query, source));
  }
  void payWeChat(float price) {
    pay->startPayWithOderCode("w-1", price, "w-1", "w-1", "w-1", ITPayUtil::kPayModeWeChat, recorder);
    app.runUntilIdle();
  }
  const json prepay = {{"returnCode", "SUCCESS"},  {"appid", "wxapp"},    {"partnerid", "1900000109"},
                       {"prepayid", "wx201"},      {"noncestr", "n0nce"}, {"timestamp", "1700000000"},
                       {"packages", "Sign=WXPay"}, {"sign", "C380BEC2"},  {"returnMsg", "OK"}};
};

TEST_F(WeChatPayTest, APrepayOrderBecomesThePayRequest) {
  app.server().reply("tencentPayService", "unificationPay", json{{"code", "SUCCESS"}, {"result", prepay}}.dump());
  payWeChat(0.53f);
  auto sent = app.server().requests("tencentPayService", "unificationPay");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].params(), (json{{"orderId", "w-1"}, {"price", "53"}}));
  const auto& requests = plat::WeChatApi::shared().payRequests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& req = requests[0];
  EXPECT_EQ(req.openID, "wxapp");
  EXPECT_EQ(req.partnerId, "1900000109");
  EXPECT_EQ(req.prepayId, "wx201");
  EXPECT_EQ(req.nonceStr, "n0nce");
  EXPECT_EQ(req.timeStamp, 1700000000u);
  EXPECT_EQ(req.package, "Sign=WXPay");
  EXPECT_EQ(req.sign, "C380BEC2");
  EXPECT_TRUE(recorder->outcomes.empty());
}

TEST_F(WeChatPayTest, RefusedPrepayOrdersFailWithTheirTexts) {
  struct Case {
    json reply;
    std::string message;
  };
  json fail = prepay;
  fail["returnCode"] = "FAIL";
  json none = prepay;
  none.erase("returnCode");
  const Case cases[] = {{{{"code", "SUCCESS"}, {"result", fail}}, "FAIL"},
                        {{{"code", "SUCCESS"}, {"result", none}}, ""},
                        {{{"code", "ORDER_NOT_EXIST"}, {"msg", "x"}}, ITPayUtil::kPrepayFailed}};
  for (const auto& c : cases) {
    recorder->outcomes.clear();
    app.server().reply("tencentPayService", "unificationPay", c.reply.dump());
    payWeChat(10);
    EXPECT_EQ(recorder->outcomes, (std::vector<Outcome>{{"fail", c.message}})) << c.reply.dump();
  }
  EXPECT_TRUE(plat::WeChatApi::shared().payRequests().empty());
}

TEST_F(WeChatPayTest, TheWeChatReplyReportsOnceForThePaymentInProgress) {
  app.server().reply("tencentPayService", "unificationPay", json{{"code", "SUCCESS"}, {"result", prepay}}.dump());
  payWeChat(10);
  pay->onResp({plat::WeChatResp::Kind::Base, -2, "x", ""});
  answer("ret=0", "com.alipay.iphoneclient");  // not the app the order went to
  answer("ret=-2&errStr=%E7%94%A8%E6%88%B7%E5%8F%96%E6%B6%88");
  answer("ret=0");
  payWeChat(10);
  answer("ret=0");
  EXPECT_EQ(recorder->outcomes,
            (std::vector<Outcome>{{"fail", "支付结果：失败！retcode = -2, retstr = 用户取消"}, {"success", "w-1"}}));
}

}  // namespace
