#include <gtest/gtest.h>

#include <string>

#include "support/ItclientRun.h"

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
