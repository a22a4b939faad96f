// The demo server's accounts and wallet, walked through the client's own services as the simulator's pages will.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <utility>

#include "DemoSms.h"
#include "DemoUsers.h"
#include "DemoWire.h"
#include "accounts/ITCertificationService.h"
#include "accounts/ITReviewState.h"
#include "accounts/ITUserService.h"
#include "core/ITServiceCall.h"
#include "net/ITHttpImage.h"
#include "net/ITHttpUpLoader.h"
#include "net/ITImageResp.h"
#include "net/ITUrlManager.h"
#include "platform/foundation/HttpTransfer.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Strings.h"
#include "profiles/ITMeService.h"
#include "support/DemoServerTest.h"
#include "wallet/ITBalanceOperationService.h"

namespace {

using DemoAccountsTest = testing_support::DemoServerTest;
using Wallet = ITBalanceOperationService;

// The top-ups among the user's bills.
std::vector<ITWalletModel> topUps(const std::string& userId) {
  std::vector<ITWalletModel> out;
  for (const auto& bill : Wallet::getUserBalanceOperationListWithUserId(userId, 99, 1).result.list) {
    if (bill.type == "Recharge") out.push_back(bill);
  }
  return out;
}

// The server listens while its world is still being seeded: a call that comes meanwhile waits for the world rather
// than finding no one to answer it.
TEST_F(DemoAccountsTest, ACallDuringTheSeedingIsAnsweredByTheSeededWorld) {
  demo::DemoServer fresh;
  ASSERT_TRUE(fresh.start());
  app.app().settings().set("server.port", std::to_string(fresh.port()));
  auto reply = ITUserService::loginWithAccoutNo("13800138001", kDemoPassword);
  EXPECT_EQ(reply.code, "SUCCESS") << reply.msg;
  EXPECT_EQ(reply.result.userId, "u-1001");
  app.app().settings().set("server.port", std::to_string(server.port()));
}

TEST_F(DemoAccountsTest, SeededUsersLogInWithTheirCertificationsAndProfiles) {
  EXPECT_EQ(ITUserService::loginWithAccoutNo("13800138001", "wrong1").code, "ACCOUNT_OR_PASSWORD_ERROR");
  ITUser lin = logIn("13800138001");
  EXPECT_EQ(lin.userId, "u-1001");
  EXPECT_FALSE(lin.token.empty());
  EXPECT_TRUE(lin.isRealName);
  EXPECT_EQ(lin.getterNewSex(), "女");
  EXPECT_EQ(lin.photos.size(), 3u);
  EXPECT_EQ(lin.userEducations.size(), 1u);
  ASSERT_TRUE(lin.currentProfession.has_value());
  EXPECT_EQ(lin.currentProfession->name, "互联网");

  auto certs = ITCertificationService::getAuthenticationAllWithUserId("u-1001");
  ASSERT_TRUE(certs.isSuccessed());
  EXPECT_EQ(ITReviewStateOf(certs.result.realNameAuthentication.isAuditing), ITReviewState::Pass);
  EXPECT_EQ(ITReviewStateOf(certs.result.realCarAuthentication.isAuditing), ITReviewState::NotPass);
  ASSERT_EQ(certs.result.realEducationAuthentication.images.size(), 1u);
  EXPECT_EQ(certs.result.realEducationAuthentication.images[0].imageName, "edu_1001.jpg");
  auto none = ITCertificationService::getAuthenticationAllWithUserId("u-1003");
  EXPECT_EQ(ITReviewStateOf(none.result.realNameAuthentication.isAuditing), ITReviewState::None);
  EXPECT_EQ(ITCertificationService::getRealNameAuthenticationWithuserId("u-1002").result.isAuditing, "audit");

  // A resubmitted car, with the pictures it had, goes to review.
  ASSERT_TRUE(ITCertificationService::saveRealCarAuthenticationWithUserId("u-1001", "京A12345", "driving_1001",
                                                                          "LSVAB4187E2123456", "vehicle_1001")
                  .isSuccessed());
  certs = ITCertificationService::getAuthenticationAllWithUserId("u-1001");
  EXPECT_EQ(certs.result.realCarAuthentication.isAuditing, "audit");
  EXPECT_EQ(certs.result.realCarAuthentication.certificationId, "cc-1");

  EXPECT_TRUE(ITCertificationService::answeredYes(ITCertificationService::validatePublishInviteWithuserId("u-1001")));
  EXPECT_FALSE(ITCertificationService::answeredYes(ITCertificationService::validatePublishInviteWithuserId("u-1003")));
  EXPECT_FALSE(
      ITCertificationService::answeredYes(ITCertificationService::validateNetSellerWithcellphone("13800138001")));
  EXPECT_TRUE(
      ITCertificationService::answeredYes(ITCertificationService::validateInvitedToRegisterWithUserId("u-1001")));
  // Whether a number is a merchant's account is its owner's to ask, not another user's.
  EXPECT_EQ(ITCertificationService::validateNetSellerWithcellphone("13800138004").code, "NO_PERMISSION");
  logIn("13800138004");
  EXPECT_TRUE(
      ITCertificationService::answeredYes(ITCertificationService::validateNetSellerWithcellphone("13800138004")));
}

TEST_F(DemoAccountsTest, ANewUserRegistersByInvitationAndLogsIn) {
  EXPECT_TRUE(ITUserService::mobileIsUnknown(ITUserService::getAPIMobileIsExistsWithMobile("13900000000")));
  EXPECT_FALSE(ITUserService::mobileIsUnknown(ITUserService::getAPIMobileIsExistsWithMobile("13800138001")));
  EXPECT_EQ(ITUserService::sendVeriCodeWithAccoutNo("13800138001", "REGISTERVERICODE").code, "CELLPHONE_EXISTS");
  ASSERT_TRUE(ITUserService::sendVeriCodeWithAccoutNo("13900000009", "REGISTERVERICODE").isSuccessed());
  EXPECT_EQ(
      ITUserService::registerWithAccountType("CELLPHONE", "13900000009", "newpass1", "", "000000", "13800138001").code,
      "VERICODE_ERROR");
  ASSERT_TRUE(ITUserService::registerWithAccountType("CELLPHONE", "13900000009", "newpass1", "",
                                                     server.sms().lastCodeTo("13900000009"), "13800138001")
                  .isSuccessed());
  ITUser fresh = logIn("13900000009", "newpass1");
  EXPECT_EQ(fresh.referrer, "13800138001");

  ASSERT_TRUE(ITUserService::changePwdWithAccoutNo("13900000009", "newpass1", "newpass2").isSuccessed());
  EXPECT_EQ(ITUserService::loginWithAccoutNo("13900000009", "newpass1").code, "ACCOUNT_OR_PASSWORD_ERROR");
  ASSERT_TRUE(ITUserService::sendVeriCodeWithAccoutNo("13900000009", "RESETVERICODE").isSuccessed());
  ASSERT_TRUE(ITUserService::resetPwdWithAccoutNo("13900000009", "newpass3", server.sms().lastCodeTo("13900000009"))
                  .isSuccessed());
  EXPECT_TRUE(ITUserService::loginWithAccoutNo("13900000009", "newpass3").isSuccessed());
}

// A code other than the one last sent, off by its first digit.
std::string otherThan(const std::string& code) {
  std::string other = code.empty() ? "000000" : code;
  other[0] = other[0] == '9' ? '0' : static_cast<char>(other[0] + 1);
  return other;
}

// Moves the wire times of a record the ways in keep against a determined caller (the codes' send times, a pause's end)
// back by `seconds`, as if that time had passed.
void letTimePass(demo::DemoServer& server, const char* kind, const char* key, const std::string& id,
                 long long seconds) {
  nlohmann::json record = server.world().find(kind, key, id);
  ASSERT_TRUE(record.is_object()) << kind << " " << id;
  const auto earlier = [seconds](const nlohmann::json& at) {
    return demo::nowPlus(demo::secondsUntil(at.get<std::string>()).value_or(0) - seconds);
  };
  if (record.contains("pausedUntil")) record["pausedUntil"] = earlier(record["pausedUntil"]);
  if (record.contains("sentAt")) {
    for (auto& at : record["sentAt"]) at = earlier(at);
  }
  server.world().put(kind, key, record);
}

// Each code is sent by SMS to the number it was asked for, fresh each time, and opens only what it was asked for: its
// number, its purpose, its user (a binding's), once, and not after a few wrong tries. The old fixed code opens nothing.
TEST_F(DemoAccountsTest, ACodeIsTheNumbersOwnForOnePurposeAndAFewTries) {
  const std::string lin = "13800138001";
  ASSERT_TRUE(ITUserService::sendVeriCodeWithAccoutNo(lin, "RESETVERICODE").isSuccessed());
  const std::string first = server.sms().lastCodeTo(lin);
  ASSERT_EQ(first.size(), 6u) << "the SMS: " << server.sms().sentTo(lin).back();
  EXPECT_EQ(ITUserService::sendVeriCodeWithAccoutNo(lin, "RESETVERICODE").code, "VERICODE_TOO_OFTEN");
  letTimePass(server, demo::kCodeGuards, "key", demo::codeGuardKey(lin, "RESETVERICODE"), demo::kCodeInterval);
  ASSERT_TRUE(ITUserService::sendVeriCodeWithAccoutNo(lin, "RESETVERICODE").isSuccessed());
  const std::string code = server.sms().lastCodeTo(lin);
  EXPECT_NE(code, first) << "a fresh code per request";
  EXPECT_EQ(server.sms().sentTo(lin).size(), 2u);
  EXPECT_TRUE(server.sms().sentTo("13800138002").empty());

  struct Refused {
    const char* what;
    std::function<ITBaseResponse()> call;
  };
  ASSERT_TRUE(ITUserService::sendVeriCodeWithAccoutNo("13900000021", "REGISTERVERICODE").isSuccessed());
  const std::string registering = server.sms().lastCodeTo("13900000021");
  const Refused refused[] = {
      {"the fixed code of old",
       [&] { return ITUserService::resetPwdWithAccoutNo(lin, "hack1234", code == "123456" ? "654321" : "123456"); }},
      {"the code replaced", [&] { return ITUserService::resetPwdWithAccoutNo(lin, "hack1234", first); }},
      {"another number's code", [&] { return ITUserService::resetPwdWithAccoutNo(lin, "hack1234", registering); }},
      {"a reset code to register",
       [&] { return ITUserService::registerWithAccountType("CELLPHONE", "13900000021", "hack1234", "", code, lin); }},
  };
  for (const auto& r : refused) EXPECT_EQ(r.call().code, "VERICODE_ERROR") << r.what;
  ASSERT_TRUE(ITUserService::resetPwdWithAccoutNo(lin, "newpass1", code).isSuccessed());
  EXPECT_EQ(ITUserService::resetPwdWithAccoutNo(lin, "hack1234", code).code, "VERICODE_ERROR") << "used once";
  EXPECT_TRUE(ITUserService::loginWithAccoutNo(lin, "newpass1").isSuccessed());

  // Five wrong tries use the code up, and pause the number's codes for that purpose: the right one is refused too.
  ASSERT_TRUE(ITUserService::sendVeriCodeWithAccoutNo("13900000023", "REGISTERVERICODE").isSuccessed());
  const std::string spent = server.sms().lastCodeTo("13900000023");
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(
        ITUserService::registerWithAccountType("CELLPHONE", "13900000023", "pass1234", "", otherThan(spent), lin).code,
        "VERICODE_ERROR");
  }
  EXPECT_EQ(ITUserService::registerWithAccountType("CELLPHONE", "13900000023", "pass1234", "", spent, lin).code,
            "VERICODE_TRIES_EXCEEDED");

  // A binding's code is its asker's: another user cannot move the number to himself with it.
  logIn("13800138002");
  ASSERT_TRUE(ITUserService::sendVeriCodeWithAccoutNo("13900000022", "BINDCELLPHONE").isSuccessed());
  const std::string binding = server.sms().lastCodeTo("13900000022");
  logIn("13800138004");
  EXPECT_EQ(ITUserService::bundlingCellphoneWithAccoutNo("13900000022", "u-1004", binding).code, "VERICODE_ERROR");
  logIn("13800138002");
  EXPECT_TRUE(ITUserService::bundlingCellphoneWithAccoutNo("13900000022", "u-1002", binding).isSuccessed());
}

TEST_F(DemoAccountsTest, TheWalletTopsUpWithdrawsAndKeepsItsCards) {
  logIn("13800138001");
  EXPECT_DOUBLE_EQ(ITBalanceOperationService::getMyBalanceWithUserId("u-1001").result.userBalance, 1280.5);
  auto bills = ITBalanceOperationService::getUserBalanceOperationListWithUserId("u-1001", 20, 1);
  ASSERT_TRUE(bills.isSuccessed());
  EXPECT_EQ(bills.result.pageModel.totalSize, 10);
  EXPECT_TRUE(std::is_sorted(bills.result.list.begin(), bills.result.list.end(),
                             [](const auto& a, const auto& b) { return a.date > b.date; }));

  auto order = ITBalanceOperationService::submitChargeApplicationWithSellerId("", 100, "WXPay", "u-1001");
  ASSERT_TRUE(order.isSuccessed());
  EXPECT_EQ(ITBalanceOperationService::unificationPayWithOrderId(order.result, 9999).code, "PRICE_ERROR");
  auto prepay = ITBalanceOperationService::unificationPayWithOrderId(order.result, 10000);
  EXPECT_EQ(prepay.result.returnCode, "SUCCESS");
  EXPECT_FALSE(prepay.result.prepayid.empty());
  testing_support::payDemoOrder(order.result, "WXPay", 100);
  EXPECT_EQ(ITBalanceOperationService::changeChargeApplicationStatusWithOrderId(order.result).result, "SUCCESS");
  EXPECT_DOUBLE_EQ(ITBalanceOperationService::getMyBalanceWithUserId("u-1001").result.userBalance, 1380.5);

  EXPECT_EQ(ITBalanceOperationService::getDefaultBankCardWithuserId("u-1001").result.cardId, "bc-1");
  EXPECT_EQ(ITBalanceOperationService::getInterestWithuserId("u-1001").result.withdrawCount, 0);
  EXPECT_EQ(ITBalanceOperationService::submitWithdrawChargeApplicationWithUserId("u-1001", "", 5000, "bc-1").code,
            "BALANCE_NOT_ENOUGH");
  EXPECT_EQ(ITBalanceOperationService::submitWithdrawChargeApplicationWithUserId("u-1001", "", 80.5, "bc-1").result,
            "SUCCESS");
  EXPECT_DOUBLE_EQ(ITBalanceOperationService::getMyBalanceWithUserId("u-1001").result.userBalance, 1300);
  EXPECT_EQ(ITBalanceOperationService::getInterestWithuserId("u-1001").result.withdrawCount, 1);

  ASSERT_TRUE(ITBalanceOperationService::changeUserBankCardWithuserId("u-1001", "", "林晓", "中国银行",
                                                                      "6216610100012345678", "北京分行", "BOC")
                  .isSuccessed());
  auto cards = ITBalanceOperationService::getUserBankCardListWithuserId("u-1001").result.list;
  ASSERT_EQ(cards.size(), 3u);
  ASSERT_TRUE(ITBalanceOperationService::deleteUserBankCard(cards.back().cardId, "u-1001").isSuccessed());
  EXPECT_EQ(ITBalanceOperationService::getUserBankCardListWithuserId("u-1001").result.list.size(), 2u);
  EXPECT_TRUE(ITBalanceOperationService::getUserBankCardListWithuserId("u-1003").result.list.empty());
}

TEST_F(DemoAccountsTest, AVisitorWhoAnswersTheQuestionSeesTheWholeProfile) {
  // 陈冉 never applied to anything of 周毅's: his question is her only way in.
  logIn("13800138003");
  EXPECT_FALSE(ITUserService::getUserHomepageWithUserId("u-1002", std::nullopt).result.isPass);
  auto question = ITMeService::getWithUserId("u-1002");
  ASSERT_TRUE(question.result.has_value());
  EXPECT_EQ(question.result->question, "我最喜欢的运动？");
  ASSERT_TRUE(ITMeService::saveWithUserId("u-1002", question.result->problemId).isSuccessed());
  auto home = ITUserService::getUserHomepageWithUserId("u-1002", std::nullopt);
  EXPECT_TRUE(home.result.isPass);
  EXPECT_EQ(home.result.user.userName, "周毅");
  EXPECT_TRUE(home.result.user.password.empty());

  // The owner sets a question of her own, edits her profile and sends feedback.
  logIn("13800138001");
  EXPECT_FALSE(ITMeService::getWithUserId("u-1001").result.has_value());
  ASSERT_TRUE(ITMeService::saveWithUserId("u-1001", "我的家乡？", "杭州").isSuccessed());
  ASSERT_TRUE(ITMeService::updateWithUserId("u-1001", "我的家乡？", "浙江杭州").isSuccessed());
  EXPECT_EQ(ITMeService::getWithUserId("u-1001").result->answer, "浙江杭州");
  ASSERT_TRUE(ITUserService::updatePermissionWithUserId("u-1001", "question").isSuccessed());
  EXPECT_EQ(ITUserService::getPermissionWithUserId("u-1001").result, "question");
  ASSERT_TRUE(ITUserService::updateUserIntroduceWithUserId("u-1001", " 喜欢摄影，\n也喜欢咖啡 ").isSuccessed());
  // The years as the education editor's picker gives them.
  auto saved = ITUserService::saveUserEducationWithUserId("u-1001", "硕士", "北京大学", "2019", "2022");
  ASSERT_TRUE(saved.isSuccessed());
  ITUser me = ITUserService::getUserHomepageWithUserId("u-1001", std::nullopt).result.user;
  EXPECT_EQ(me.introduce, "喜欢摄影，\n也喜欢咖啡");
  ASSERT_EQ(me.userEducations.size(), 2u);
  EXPECT_EQ(me.userEducations[1].educationsId, saved.result);
  EXPECT_TRUE(ITMeService::feedbackSsveWithUserId("u-1001", "希望多一些周末的活动").isSuccessed());
  EXPECT_EQ(server.world().records("feedback").size(), 1u);

  EXPECT_FALSE(ITUserService::getMightWantToSeeWithPageSize(20, 1, "").result.list.empty());
  EXPECT_EQ(ITUserService::getProfessionListWithpageSize(99999, 1).result.list.size(), 8u);
  EXPECT_EQ(ITUserService::searchInviteStarWithPageSize(20, 1, "").result.list.front().userId, "u-1004");
}

TEST_F(DemoAccountsTest, AnOrderWhosePaymentWasCancelledIsNoPendingTopUp) {
  logIn("13800138001");
  const size_t before = topUps("u-1001").size();
  auto cancelled = Wallet::submitChargeApplicationWithSellerId("", 30, "alipay", "u-1001");
  ASSERT_TRUE(cancelled.isSuccessed());
  // The user cancelled in the payment app: the server hears nothing more of the order.
  EXPECT_EQ(topUps("u-1001").size(), before);
  EXPECT_DOUBLE_EQ(Wallet::getMyBalanceWithUserId("u-1001").result.userBalance, 1280.5);

  auto paid = Wallet::submitChargeApplicationWithSellerId("", 40, "alipay", "u-1001");
  ASSERT_TRUE(paid.isSuccessed());
  testing_support::payDemoOrder(paid.result, "alipay", 40);
  EXPECT_EQ(Wallet::changeChargeApplicationStatusWithOrderId(paid.result).result, "SUCCESS");
  EXPECT_EQ(Wallet::changeChargeApplicationStatusWithOrderId(paid.result).result, "SUCCESS");  // confirmed again
  auto listed = topUps("u-1001");
  ASSERT_EQ(listed.size(), before + 1);
  EXPECT_EQ(listed.front().walletId, paid.result);
  EXPECT_EQ(listed.front().status, "achieve");
  EXPECT_EQ(listed.front().money, "40.00");
  EXPECT_DOUBLE_EQ(Wallet::getMyBalanceWithUserId("u-1001").result.userBalance, 1320.5);
}

// Calls that act for a user are taken only from that user's token, whatever ids they name.
TEST_F(DemoAccountsTest, NobodyReadsOrMovesAnotherUsersAccountOrMoney) {
  struct Case {
    const char* service;
    const char* method;
    nlohmann::json params;
    const char* code;
  };
  const Case cases[] = {
      {"balanceOperationService", "getMyBalance", {{"userId", "u-1001"}}, "NO_PERMISSION"},
      {"balanceOperationService", "getUserBalanceOperationList", {{"userId", "u-1001"}}, "NO_PERMISSION"},
      {"balanceOperationService", "getUserBankCardList", {{"userId", "u-1001"}}, "NO_PERMISSION"},
      {"balanceOperationService",
       "submitChargeApplication",
       {{"userId", "u-1001"}, {"money", "10.00"}, {"type", "alipay"}},
       "NO_PERMISSION"},
      {"balanceOperationService",
       "submitWithdrawChargeApplication",
       {{"userId", "u-1001"}, {"money", "10.00"}, {"bankCardId", "bc-1"}},
       "NO_PERMISSION"},
      // His own call naming another user's card.
      {"balanceOperationService",
       "changeUserBankCard",
       {{"userId", "u-1002"}, {"bankCardId", "bc-1"}, {"cardName", "周毅"}, {"bankCardNumber", "6222000000000000"}},
       "BANKCARD_NOT_EXIST"},
      {"userService", "updateUserIntroduce", {{"userId", "u-1001"}, {"introduce", "冒名"}}, "NO_PERMISSION"},
      {"userService", "updatePermission", {{"userId", "u-1001"}, {"permissionType", "all"}}, "NO_PERMISSION"},
      {"userQuestionService",
       "save",
       {{"userQuestion", {{"userId", "u-1001"}, {"question", "问"}, {"answer", "答"}}}},
       "NO_PERMISSION"},
      {"userPermissionQuestionService",
       "save",
       {{"userPermissionQuestion", {{"userId", "u-1002"}, {"visitorId", "u-1001"}, {"questionId", "q-1002"}}}},
       "NO_PERMISSION"},
      {"requirementService", "saveRealCarAuthentication", {{"userId", "u-1001"}}, "NO_PERMISSION"},
  };
  logIn("13800138002");
  for (const auto& c : cases) {
    auto reply = ITModelMapper::map<ITBaseResponse>(ITServiceCall::exchange(c.service, c.method, c.params));
    EXPECT_EQ(reply.code, c.code) << c.service << "/" << c.method;
    EXPECT_FALSE(reply.msg.empty()) << c.service << "/" << c.method;
  }
  EXPECT_DOUBLE_EQ(Wallet::getMyBalanceWithUserId("u-1002").result.userBalance, 56);
  logIn("13800138001");
  EXPECT_DOUBLE_EQ(Wallet::getMyBalanceWithUserId("u-1001").result.userBalance, 1280.5);
  EXPECT_EQ(ITUserService::getUserHomepageWithUserId("u-1001", std::nullopt).result.user.introduce,
            "喜欢摄影和咖啡，周末常去看展。");
  EXPECT_EQ(Wallet::getUserBankCardListWithuserId("u-1001").result.list.at(0).cardName, "林晓");
}

TEST_F(DemoAccountsTest, OnlyTheOwnerReadsHerIdentityNumber) {
  logIn("13800138002");
  auto seen = ITCertificationService::getRealNameAuthenticationWithuserId("u-1001").result;
  EXPECT_EQ(seen.isAuditing, "pass");
  EXPECT_EQ(seen.idCard, "");
  EXPECT_EQ(ITCertificationService::getAuthenticationAllWithUserId("u-1001").result.realNameAuthentication.idCard, "");
  logIn("13800138001");
  EXPECT_EQ(ITCertificationService::getRealNameAuthenticationWithuserId("u-1001").result.idCard, "110101199703150022");
}

}  // namespace

namespace {

// A user who came in through an outside account has no number and no password of his own: an empty account and
// password must not log in as him.
TEST_F(DemoAccountsTest, NoPasswordLoginReachesAUserWhoCameThroughAnOutsideAccount) {
  ITUser outside;
  outside.thirdPartyType = "QQ";
  outside.userId = "qq-openid-1";
  outside.userName = "外号";
  ASSERT_TRUE(ITUserService::thirdPartyLoginWithUser(outside).isSuccessed());
  EXPECT_EQ(ITUserService::loginWithAccoutNo("", "").code, "ACCOUNT_OR_PASSWORD_ERROR");
  // A new password needs a login, and then the old one, of the caller's own account alone: 林晓 knowing 周毅's old
  // password changes nothing of his.
  EXPECT_EQ(ITUserService::changePwdWithAccoutNo("", "", "newpass1").code, "TOKEN_INVALID");
  logIn("13800138001");
  EXPECT_EQ(ITUserService::changePwdWithAccoutNo("", "", "newpass1").code, "NO_PERMISSION");
  EXPECT_EQ(ITUserService::changePwdWithAccoutNo("13800138001", "wrong123", "newpass1").code, "OLD_PASSWORD_ERROR");
  EXPECT_EQ(ITUserService::changePwdWithAccoutNo("13800138002", kDemoPassword, "newpass1").code, "NO_PERMISSION");
  EXPECT_TRUE(ITUserService::loginWithAccoutNo("13800138002", kDemoPassword).isSuccessed());
}

}  // namespace

namespace {

// One who asks for code after code for one number and tries code after code as fast as he can gets one code a minute
// and a few an hour, and a few tries before the number pauses for that purpose, his right code refused too; the
// number's other purposes and other numbers go on, and after the pause the owner resets with a code of his own.
TEST_F(DemoAccountsTest, ABruteForceOfCodesOnOneNumberStopsAfterAFewCodesAndTries) {
  const std::string lin = "13800138001";
  const std::string guard = demo::codeGuardKey(lin, "RESETVERICODE");
  int codesSent = 0, triesHeard = 0;
  for (int round = 0; round < 20; ++round) {
    if (ITUserService::sendVeriCodeWithAccoutNo(lin, "RESETVERICODE").isSuccessed()) ++codesSent;
    for (int i = 0; i < 10; ++i) {
      std::string guess = std::to_string(100000 + round * 10 + i);
      if (guess == server.sms().lastCodeTo(lin)) guess = otherThan(guess);
      const auto reply = ITUserService::resetPwdWithAccoutNo(lin, "hack1234", guess);
      if (reply.code == "VERICODE_ERROR") {
        ++triesHeard;
      } else {
        EXPECT_EQ(reply.code, "VERICODE_TRIES_EXCEEDED") << reply.msg;
      }
    }
  }
  EXPECT_EQ(codesSent, 1);
  EXPECT_EQ(server.sms().sentTo(lin).size(), 1u);
  EXPECT_EQ(triesHeard, demo::kCodeTriesInARow);
  const std::string last = server.sms().lastCodeTo(lin);
  EXPECT_EQ(ITUserService::resetPwdWithAccoutNo(lin, "hack1234", last).code, "VERICODE_TRIES_EXCEEDED");
  const auto refusedCode = ITUserService::sendVeriCodeWithAccoutNo(lin, "RESETVERICODE");
  EXPECT_EQ(refusedCode.code, "VERICODE_TRIES_EXCEEDED");
  EXPECT_NE(plat::localized("VERICODE_TRIES_EXCEEDED"), "VERICODE_TRIES_EXCEEDED") << "the page shows its text";
  EXPECT_TRUE(ITUserService::sendVeriCodeWithAccoutNo("13800138002", "RESETVERICODE").isSuccessed());
  EXPECT_TRUE(ITUserService::loginWithAccoutNo(lin, kDemoPassword).isSuccessed()) << "her password is hers";

  // Once the pause is over, a code a minute, and no more than a few within the hour.
  letTimePass(server, demo::kCodeGuards, "key", guard, demo::kCodeTriesPause);
  int laterCodes = 0;
  for (int minute = 0; minute < 20; ++minute) {
    const auto reply = ITUserService::sendVeriCodeWithAccoutNo(lin, "RESETVERICODE");
    if (reply.isSuccessed()) {
      ++laterCodes;
    } else {
      EXPECT_EQ(reply.code, "VERICODE_TOO_OFTEN") << minute;
    }
    letTimePass(server, demo::kCodeGuards, "key", guard, demo::kCodeInterval);
  }
  EXPECT_EQ(codesSent + laterCodes, demo::kCodesAnHour);
  EXPECT_NE(plat::localized("VERICODE_TOO_OFTEN"), "VERICODE_TOO_OFTEN") << "the page shows its text";
  ASSERT_TRUE(ITUserService::resetPwdWithAccoutNo(lin, "newpass1", server.sms().lastCodeTo(lin)).isSuccessed());
  EXPECT_TRUE(ITUserService::loginWithAccoutNo(lin, "newpass1").isSuccessed());
}

// The records of the codes sent to new numbers go once they can no longer be used, so that a world asked for codes
// for hours holds no more of them than the last hour's; the limits hold as before meanwhile: one a minute, a few an
// hour, a pause after a few wrong codes in a row.
TEST_F(DemoAccountsTest, ACodesRecordsGoOnceTheyCanNoLongerBeUsed) {
  demo::ShiftedClock clock;
  const auto records = [this](const std::string& cellphone) {
    const std::string key = demo::codeGuardKey(cellphone, "REGISTERVERICODE");
    return std::make_pair(server.world().find("smsCodes", "key", key).is_object(),
                          server.world().find(demo::kCodeGuards, "key", key).is_object());
  };
  const auto send = [](const std::string& cellphone) {
    return ITUserService::sendVeriCodeWithAccoutNo(cellphone, "REGISTERVERICODE").code;
  };
  const auto signUp = [](const std::string& cellphone, const std::string& code) {
    return ITUserService::registerWithAccountType("CELLPHONE", cellphone, "pass1234", "", code, "13800138001").code;
  };
  const std::string often = "13900000031", wrong = "13900000032", idle = "13900000033";

  // One a minute and five an hour, for a number asked every 61 seconds.
  for (int i = 0; i < demo::kCodesAnHour; ++i) {
    EXPECT_EQ(send(often), "SUCCESS") << i;
    EXPECT_EQ(send(often), "VERICODE_TOO_OFTEN") << i;
    clock.pass(demo::kCodeInterval + 1);
  }
  EXPECT_EQ(send(often), "VERICODE_TOO_OFTEN");
  // Five wrong codes in a row pause the number for fifteen minutes, its right code too.
  ASSERT_EQ(send(wrong), "SUCCESS");
  const std::string spent = server.sms().lastCodeTo(wrong);
  for (int i = 0; i < demo::kCodeTriesInARow; ++i) EXPECT_EQ(signUp(wrong, otherThan(spent)), "VERICODE_ERROR");
  ASSERT_EQ(send(idle), "SUCCESS");

  // Past a code's five minutes, its code is gone; the number's guard stays for its hour.
  clock.pass(6 * 60);
  EXPECT_EQ(send(wrong), "VERICODE_TRIES_EXCEEDED");
  EXPECT_EQ(records(idle), std::make_pair(false, true));
  EXPECT_EQ(records(wrong), std::make_pair(false, true));
  clock.pass(demo::kCodeTriesPause - 6 * 60 - 60);
  EXPECT_EQ(signUp(wrong, spent), "VERICODE_TRIES_EXCEEDED") << "still paused";
  EXPECT_EQ(send(often), "VERICODE_TOO_OFTEN") << "still five within the hour";

  // An hour on, nothing is left of any of them, and each number starts afresh.
  clock.pass(demo::kCodeTriesPause + 60 * 60);
  EXPECT_EQ(ITUserService::loginWithAccoutNo("13800138001", kDemoPassword).code, "SUCCESS");
  EXPECT_TRUE(server.world().records("smsCodes").empty());
  EXPECT_TRUE(server.world().records(demo::kCodeGuards).empty());
  ASSERT_EQ(send(wrong), "SUCCESS");
  EXPECT_EQ(signUp(wrong, server.sms().lastCodeTo(wrong)), "SUCCESS");
  EXPECT_EQ(send(often), "SUCCESS");
  EXPECT_EQ(send(often), "VERICODE_TOO_OFTEN");
}

// Wrong passwords are counted per account across requests: a few in a row pause its login, the right password too,
// while others log in; right ones between wrong ones never pause it, however often the same user logs in.
TEST_F(DemoAccountsTest, WrongPasswordsInARowPauseTheLoginOfThatAccount) {
  const std::string zhou = "13800138002";
  for (int round = 0; round < 5; ++round) {
    for (int i = 0; i + 1 < demo::kLoginTriesInARow; ++i) {
      EXPECT_EQ(ITUserService::loginWithAccoutNo(zhou, "wrong" + std::to_string(i)).code, "ACCOUNT_OR_PASSWORD_ERROR");
    }
    EXPECT_TRUE(ITUserService::loginWithAccoutNo(zhou, kDemoPassword).isSuccessed()) << round;
  }

  int heard = 0;
  for (int i = 0; i < 50; ++i) {
    const auto reply = ITUserService::loginWithAccoutNo(zhou, "guess" + std::to_string(i));
    if (reply.code == "ACCOUNT_OR_PASSWORD_ERROR") ++heard;
  }
  EXPECT_EQ(heard, demo::kLoginTriesInARow);
  const auto paused = ITUserService::loginWithAccoutNo(zhou, kDemoPassword);
  EXPECT_EQ(paused.code, "LOGIN_TRIES_EXCEEDED");
  EXPECT_EQ(paused.msg, "密码错误次数太多，请稍后再试");
  EXPECT_TRUE(paused.result.token.empty());
  EXPECT_NE(plat::localized("LOGIN_TRIES_EXCEEDED"), "LOGIN_TRIES_EXCEEDED");
  EXPECT_TRUE(ITUserService::loginWithAccoutNo("13800138001", kDemoPassword).isSuccessed());

  letTimePass(server, demo::kLoginTries, "userId", "u-1002", demo::kLoginPause);
  EXPECT_TRUE(ITUserService::loginWithAccoutNo(zhou, kDemoPassword).isSuccessed());
  EXPECT_EQ(ITUserService::loginWithAccoutNo(zhou, "wrong").code, "ACCOUNT_OR_PASSWORD_ERROR") << "a fresh count";
  EXPECT_TRUE(ITUserService::loginWithAccoutNo(zhou, kDemoPassword).isSuccessed());
}

// The outbox of a demo that runs for long keeps the latest texts alone, which the tests and the phone read.
TEST(DemoSms, TheOutboxKeepsOnlyTheLatestTexts) {
  demo::SmsGateway sms;
  const auto number = [](size_t i) { return "139" + std::to_string(10000000 + i); };
  constexpr size_t kDropped = 10;
  for (size_t i = 0; i < demo::SmsGateway::kKeptTexts + kDropped; ++i) {
    char code[8];
    std::snprintf(code, sizeof code, "%06zu", i);
    sms.send(number(i), std::string("验证码 ") + code + "，用于注册");
  }
  EXPECT_TRUE(sms.sentTo(number(0)).empty());
  EXPECT_TRUE(sms.sentTo(number(kDropped - 1)).empty());
  EXPECT_EQ(sms.sentTo(number(kDropped)).size(), 1u);
  EXPECT_EQ(sms.lastCodeTo(number(demo::SmsGateway::kKeptTexts + kDropped - 1)), "001009");
}

// Every upload, identity cards included, is kept under a name no count of earlier ones tells, and only that name
// serves it; its id is that name without ".jpg", as the calls that link an upload name it.
TEST_F(DemoAccountsTest, AnUploadIsKeptUnderANameNobodyGuesses) {
  const auto upload = [this](const std::string& bytes) {
    const auto path = app.homePath() / "card.jpg";
    std::ofstream(path, std::ios::binary) << bytes;
    ITImageResp out;
    ITHttpUpLoader::uploadFileWithFilePath<ITImageResp>(
        path.string(), ITUrlManager::hostURL() + "/uploadIdcardImage.do?type=1", "",
        [](const plat::Error& error) { ADD_FAILURE() << error.description; },
        [&out](ITImageResp reply) { out = reply; });
    app.runUntilIdle();
    return out;
  };
  const auto fetch = [this](const std::string& name) {
    demo::ApiRequest request;
    request.httpMethod = "GET";
    request.path = "/files/idcard/2/" + name;
    return server.api().handle(request);
  };
  const ITImageResp first = upload("\xff\xd8 front"), second = upload("\xff\xd8 back");
  const std::regex unguessable("[0-9a-f]{32}\\.jpg");
  for (const ITImageResp& reply : {first, second}) {
    EXPECT_TRUE(std::regex_match(reply.imageNewName, unguessable)) << reply.imageNewName;
    EXPECT_EQ(reply.imageId + ".jpg", reply.imageNewName);
  }
  size_t shared = 0;
  while (shared < 32 && first.imageId[shared] == second.imageId[shared]) ++shared;
  EXPECT_LT(shared, 8u) << first.imageId << " " << second.imageId;
  EXPECT_EQ(fetch(first.imageNewName).body, "\xff\xd8 front");
  EXPECT_EQ(fetch(second.imageNewName).status, 200);
  std::string near = first.imageNewName;
  near[0] = near[0] == '0' ? '1' : '0';
  for (const std::string& guess : {std::string("img1.jpg"), std::string("img2.jpg"), near}) {
    EXPECT_EQ(fetch(guess).status, 404) << guess;
  }
}

// The pictures of a real-name and a car certification are saved by the ids their uploads answered and read back as
// the names of their files, which the pages' links name: each link answers with the picture.
TEST_F(DemoAccountsTest, AStoredCertificationsPictureLinksAnswerWithThePictures) {
  const ITUser user = logIn("13800138003");  // he has neither yet
  std::map<std::string, std::string> sent;   // the bytes by upload id
  const auto upload = [&](const char* path, const std::string& bytes) {
    const auto file = app.homePath() / "picture.jpg";
    std::ofstream(file, std::ios::binary) << bytes;
    ITImageResp out;
    ITHttpUpLoader::uploadFileWithFilePath<ITImageResp>(
        file.string(), ITUrlManager::hostURL() + path, "",
        [](const plat::Error& error) { ADD_FAILURE() << error.description; },
        [&out](ITImageResp reply) { out = reply; });
    app.runUntilIdle();
    sent[out.imageId] = bytes;
    return out.imageId;
  };
  const std::string front = upload("/uploadIdcardImage.do?type=1", "\xff\xd8 front"),
                    back = upload("/uploadIdcardImage.do?type=1", "\xff\xd8 back"),
                    held = upload("/uploadIdcardImage.do?type=1", "\xff\xd8 held"),
                    driving = upload("/uploadImage.do?type=1", "\xff\xd8 driving"),
                    vehicle = upload("/uploadImage.do?type=1", "\xff\xd8 vehicle");
  ASSERT_EQ(sent.size(), 5u);
  ASSERT_EQ(ITCertificationService::saveRealNameAuthenticationWithUserId(
                user.userId, "陈冉", "110101199003076516", front, back, "", "1990-03-07 00:00:00", "MALE", held, "")
                .code,
            "SUCCESS");
  ASSERT_EQ(ITCertificationService::saveRealCarAuthenticationWithUserId(user.userId, "京A12345", driving,
                                                                        "LSVAB4187E2123456", vehicle)
                .code,
            "SUCCESS");

  const auto all = ITCertificationService::getAuthenticationAllWithUserId(user.userId);
  ASSERT_EQ(all.code, "SUCCESS");
  const ITCertification& name = all.result.realNameAuthentication;
  const ITCertification& car = all.result.realCarAuthentication;
  struct Link {
    std::string id, url;
  };
  const Link links[] = {{front, ITHttpImage::getCertificateUrlByFileName(name.photoFront, 2)},
                        {back, ITHttpImage::getCertificateUrlByFileName(name.photoNegative, 2)},
                        {held, ITHttpImage::getCertificateUrlByFileName(name.holdIdcard, 2)},
                        {driving, ITHttpImage::getImageUrlByFileName(car.drivingImage, 2)},
                        {vehicle, ITHttpImage::getImageUrlByFileName(car.vehicleImage, 2)}};
  for (const Link& link : links) {
    plat::HttpRequest request;
    request.url = link.url;
    const plat::HttpResponse reply = plat::httpTransfer(request);
    EXPECT_EQ(reply.status, 200) << link.url;
    EXPECT_EQ(reply.body, sent[link.id]) << link.url;
  }
  // The real-name reply names each picture by its id too.
  const auto real = ITCertificationService::getRealNameAuthenticationWithuserId(user.userId);
  EXPECT_EQ(real.result.photoFrontId, front);
  EXPECT_EQ(real.result.photoFront, front + ".jpg");
  EXPECT_EQ(real.result.holdIdcardId, held);
}

}  // namespace
