#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/standins/PaymentRegistration.h"
#include "support/ItclientRun.h"
#include "support/platform/TestContext.h"

TEST(ItclientWallet, TheWalletWalkTopsUpThriceAddsACardAndWithdrawsWithoutLoggingSecrets) {
  const std::string keyFile = "Library/demo-merchant-key.pem";
  const testing_support::ItclientRun run = testing_support::runWalk("wallet-walk.txt", {keyFile});
  const std::string& output = run.output;
  const std::string log = run.log + run.errors;
  const std::string& key = run.homeFiles.at(keyFile);

  EXPECT_EQ(run.exitCode, 0) << output;
  // The demo user starts with 1,280.5; +50 by Alipay, +20 by WeChat, +30 by Alipay, -100 withdrawn (the money
  // format keeps the digits it has).
  const size_t alipay = output.find("> open zavuzededuduro://");
  ASSERT_NE(alipay, std::string::npos) << output;
  EXPECT_NE(output.find("\"1,330.5元\"", alipay), std::string::npos) << output;
  const size_t weChat = output.find("> open wx0000000000000000://");
  ASSERT_NE(weChat, std::string::npos) << output;
  EXPECT_NE(output.find("\"1,350.5元\"", weChat), std::string::npos) << output;
  // +30 paid after the top-up page was left, answered twice, credited once; the wallet it returned to shows it
  // as soon as the server took it, not only when reopened.
  const size_t reopened = output.find("> tap myWalletView", weChat);
  ASSERT_NE(reopened, std::string::npos) << output;
  const size_t late = output.find("> open zavuzededuduro://safepay/?%7B%22resultStatus%22%3A%229000%22%7D ", weChat);
  ASSERT_NE(late, std::string::npos) << output;
  const size_t shownLate = output.find("\"1,380.5元\"", late);
  EXPECT_LT(shownLate, reopened) << output;
  EXPECT_NE(output.find("\"1,380.5元\"", reopened), std::string::npos) << output;
  const size_t chosen = output.find("> select tableView 2");
  ASSERT_NE(chosen, std::string::npos) << output;
  EXPECT_NE(output.find("尾号7766储蓄卡", chosen), std::string::npos) << output;
  // The echo masks the card number as the log does.
  EXPECT_NE(output.find("> type cardNumberFieid ********\n"), std::string::npos) << output;
  EXPECT_EQ(output.find("6217000010099887766"), std::string::npos) << output;
  const size_t last = output.rfind("> screen");
  ASSERT_NE(last, std::string::npos) << output;
  EXPECT_NE(output.find("screen: ITMyWalletViewController", last), std::string::npos) << output;
  EXPECT_NE(output.find("\"1,280.5元\"", last), std::string::npos) << output;

  ASSERT_NE(key.find("PRIVATE KEY"), std::string::npos);              // the demo made its own key
  ASSERT_NE(log.find("balanceOperationService"), std::string::npos);  // the log was written
  const std::string keyLine = key.substr(key.find('\n') + 1, 64);
  EXPECT_EQ(log.find(keyLine), std::string::npos);
  EXPECT_EQ(log.find("PRIVATE KEY"), std::string::npos);
  EXPECT_EQ(log.find("6217000010099887766"), std::string::npos) << log;
  EXPECT_EQ(log.find("6225880112345678"), std::string::npos);
}

// A second simulator started against the demo server another one embeds tops up through both payment apps: that
// demo server registered its notice key with the providers' stand-ins of the same user in a file of his alone, which
// the second reads and which goes when the first stops. Neither prints or logs the key.
TEST(ItclientWallet, ASecondSimulatorAgainstAnothersDemoServerIsCreditedForBothTopUps) {
  constexpr const char* kTopUps =
      "login 13800138001 demo1234\n"
      "tap meBtn\n"
      "tap myWalletView\n"
      "wait 1\n"
      "tap topUpBtn\n"
      "type moneyField 50\n"
      "tap alipayView\n"
      "wait 1\n"
      "open zavuzededuduro://safepay/?%7B%22resultStatus%22%3A%229000%22%7D com.alipay.iphoneclient\n"
      "wait 1\n"
      "tap topUpBtn\n"
      "type moneyField 20\n"
      "tap paymentView\n"
      "wait 1\n"
      "open wx0000000000000000://pay/?ret=0 com.tencent.xin\n"
      "wait 1\n"
      "quit\n";
  std::filesystem::path registration;
  std::string key;
  testing_support::ItclientRun second;
  const testing_support::ItclientRun first = testing_support::runItclientBeside([&](const std::string& address) {
    const size_t colon = address.rfind(':');
    ASSERT_NE(colon, std::string::npos) << address;
    const auto file = plat::paymentRegistrationFile(address.substr(0, colon), address.substr(colon + 1));
    ASSERT_TRUE(file && std::filesystem::is_regular_file(*file));
    registration = *file;
    EXPECT_EQ(testing_support::fileMode(registration), 0600);
    const auto published = plat::publishedPaymentRegistration(address.substr(0, colon), address.substr(colon + 1));
    ASSERT_TRUE(published);
    key = published->noticeKey;
    second = testing_support::runItclient("--server " + address + " --script -", kTopUps);
  });
  EXPECT_EQ(first.exitCode, 0) << first.output << first.errors;
  ASSERT_EQ(second.exitCode, 0) << second.output << second.errors;

  // 林晓 starts with 1,280.5: +50 by Alipay, then +20 by WeChat.
  const std::string& output = second.output;
  const size_t alipay = output.find("> open zavuzededuduro://");
  const size_t weChat = output.find("> open wx0000000000000000://");
  ASSERT_NE(weChat, std::string::npos) << output;
  EXPECT_NE(output.find("\"1,330.5元\"", alipay), std::string::npos) << output;
  EXPECT_LT(output.find("\"1,330.5元\"", alipay), weChat) << output;
  EXPECT_NE(output.find("\"1,350.5元\"", weChat), std::string::npos) << output;
  EXPECT_FALSE(testing_support::has(output, "充值失败")) << output;

  EXPECT_FALSE(std::filesystem::exists(registration));
  ASSERT_FALSE(key.empty());
  for (const std::string& said : {first.output, first.errors, first.log, second.output, second.errors, second.log}) {
    EXPECT_FALSE(testing_support::has(said, key));
  }
}
