/*
 * Checks how ITUserService and ITCertificationService turn arguments into requests and replies
 * into response objects, against a server reached through the ServiceTest base. The first test is
 * a table: each serviceCase gives a label, the service and method it must hit, the exact
 * parameters, the raw result the server returns, the object expected after mapping, and a lambda
 * that makes the call. Each later test varies one rule across cases: which fields are trimmed and
 * which lose every space, how page numbers are written, how an outside account's sex is
 * translated, which keys drop out when an argument or the login is missing, and how two callers
 * read one number-check reply. sent() is read right after each call, so each check looks at the
 * request that call just made.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "accounts/ITCertificationService.h"
#include "accounts/ITUser.h"
#include "accounts/ITUserService.h"
#include "store/ITBaseDBManager.h"
#include "store/ITLocationDBManager.h"
#include "support/ServiceTable.h"

using nlohmann::json;
using testing_support::serviceCase;

namespace {

class UserServiceTest : public testing_support::ServiceTest {
 protected:
  // Besides logging in, stores one location; the people-to-see request later sends its code,
  // latitude and longitude.
  void logIn() {
    ServiceTest::logIn();
    ITBaseDBManager::shareInstance()->getLocationDBMnager()->saveLocation(
        ITLocation(1, "110100", "北京市", "116.40", "39.90", "北京市", "北京市"));
  }
  // Answers every listed call with a bare success.
  void answerAll(std::initializer_list<const char*> methods, const char* service = "userService") {
    // A reply stays in place for later calls, so one setup serves every round of a loop.
    for (const char* method : methods) app.server().reply(service, method, R"({"code":"SUCCESS"})");
  }
};

TEST_F(UserServiceTest, EachOperationCallsItsMethodWithItsParametersAndMapsItsReply) {
  logIn();
  // An outside account: its userId goes out as thirdPartyKey, and its display-form sex goes out as
  // FEMALE.
  ITUser outside;
  outside.userId = "wx-openid-7";
  outside.thirdPartyType = "WEIXIN";
  outside.nickName = "微信用户";
  outside.portrait = "http://thirdwx.example/head.png";
  outside.sex = "女";

  // The page model returned in list replies. The star and people rows expect it back unchanged,
  // while the profession row's mapped result keeps only the list.
  const json page = {{"pageNo", 1}, {"totalSize", 1}, {"pageSize", 20}, {"startNum", 0}};
  // The login row shows the mapping converting types: a numeric fansCount becomes text, "true"
  // becomes a boolean and a numeric-text balance becomes a number. The service itself adds
  // deviceType IOS, messageType USER and an empty channelId. A nullptr result means the reply
  // carries none, and the mapped response is then an empty object. For the home page, visitorId
  // comes from the login and an absent permission still goes out as empty text. The people row's
  // coordinates and code come from the stored location.
  std::vector<testing_support::ServiceCase> cases = {
      serviceCase<ITLoginResp>("login", "userService", "login",
                               {{"accountNo", "13800138001"},
                                {"password", "secret1"},
                                {"deviceType", "IOS"},
                                {"channelId", ""},
                                {"messageType", "USER"}},
                               {{"userId", "u-1"},
                                {"token", "tok-new"},
                                {"fansCount", 12},
                                {"isRealName", "true"},
                                {"userBalance", "12.5"},
                                {"photos", {{{"id", "ph-1"}, {"image", "a.jpg"}}}}},
                               {{"result",
                                 {{"userId", "u-1"},
                                  {"token", "tok-new"},
                                  {"fansCount", "12"},
                                  {"isRealName", true},
                                  {"userBalance", 12.5},
                                  {"photos", {{{"id", "ph-1"}, {"image", "a.jpg"}}}}}}},
                               [] { return ITUserService::loginWithAccoutNo("13800138001", "secret1"); }),
      serviceCase<ITLoginResp>("outside-account login", "userService", "thirdPartyLogin",
                               {{"channelId", ""},
                                {"deviceType", "IOS"},
                                {"thirdPartyKey", "wx-openid-7"},
                                {"thirdPartyType", "WEIXIN"},
                                {"nickName", "微信用户"},
                                {"portrait", "http://thirdwx.example/head.png"},
                                {"sex", "FEMALE"},
                                {"messageType", "USER"}},
                               {{"userId", "u-77"}, {"thirdPartyType", "WEIXIN"}},
                               {{"result", {{"userId", "u-77"}, {"thirdPartyType", "WEIXIN"}}}},
                               [&] { return ITUserService::thirdPartyLoginWithUser(outside); }),
      serviceCase<ITBaseResponse>(
          "SMS code", "smsService", "sendVeriCode", {{"cellphone", "13800138009"}, {"veriType", "REGISTERVERICODE"}},
          nullptr, json::object(),
          [] { return ITUserService::sendVeriCodeWithAccoutNo("13800138009", "REGISTERVERICODE"); }),
      serviceCase<ITBaseResponse>("register", "userService", "register",
                                  {{"accountType", "CELLPHONE"},
                                   {"accountNo", "13800138009"},
                                   {"password", "secret1"},
                                   {"username", ""},
                                   {"veriCode", "123456"},
                                   {"referee", "13800138001"}},
                                  nullptr, json::object(),
                                  [] {
                                    // Register sends exactly its six arguments, with an empty
                                    // username passed through as is.
                                    return ITUserService::registerWithAccountType("CELLPHONE", "13800138009", "secret1",
                                                                                  "", "123456", "13800138001");
                                  }),
      serviceCase<ITBaseResponse>(
          "reset password", "userService", "resetPwd",
          {{"accountNo", "13800138001"}, {"password", "newpass1"}, {"veriCode", "123456"}}, nullptr, json::object(),
          [] { return ITUserService::resetPwdWithAccoutNo("13800138001", "newpass1", "123456"); }),
      serviceCase<ITBaseResponse>(
          "change password", "userService", "changePwd",
          {{"accountNo", "13800138001"}, {"oldPassword", "secret1"}, {"newPassword", "newpass1"}}, nullptr,
          json::object(), [] { return ITUserService::changePwdWithAccoutNo("13800138001", "secret1", "newpass1"); }),
      serviceCase<ITBaseResponse>(
          "bind phone", "userService", "bundlingCellphone",
          {{"accountNo", "13800138009"}, {"userId", "u-1"}, {"veriCode", "123456"}}, nullptr, json::object(),
          [] { return ITUserService::bundlingCellphoneWithAccoutNo("13800138009", "u-1", "123456"); }),
      serviceCase<ITBaseResultResp>("is the number known", "userService", "checkReferrerUser",
                                    {{"mobile", "13800138001"}}, "0", {{"result", "0"}},
                                    [] { return ITUserService::getAPIMobileIsExistsWithMobile("13800138001"); }),
      serviceCase<ITUserInfoResp>(
          "home page", "userService", "getUserHomepage", {{"userId", "u-9"}, {"visitorId", "u-1"}, {"permission", ""}},
          {{"user", {{"userId", "u-9"}, {"userName", "林晓"}, {"sex", "FEMALE"}}}, {"isPass", "true"}},
          {{"result", {{"user", {{"userId", "u-9"}, {"userName", "林晓"}, {"sex", "FEMALE"}}}, {"isPass", true}}}},
          [] { return ITUserService::getUserHomepageWithUserId("u-9", std::nullopt); }),
      serviceCase<ITBaseResponse>("basic data", "userService", "updateEssentialInformation",
                                  {{"userId", "u-1"},
                                   {"userName", "林 晓"},
                                   {"sex", "FEMALE"},
                                   {"birthday", "1997-03-15 00:00:00"},
                                   {"nativePlace", "浙江 杭州"},
                                   {"occupation", "产品 经理"},
                                   {"visitingCard", "card1"},
                                   {"portrait", "img-1"},
                                   {"currentProfessionId", "pf-3"},
                                   {"interestedIndustryId", "pf-5,pf-2"}},
                                  nullptr, json::object(),
                                  [] {
                                    // Names and free text lose only outer spaces, so the user name
                                    // keeps its inner space. Ids such as "card 1" and "img-1 "
                                    // lose every space.
                                    return ITUserService::updateEssentialInformationWithUserId(
                                        "u-1", " 林 晓 ", "FEMALE", "1997-03-15 00:00:00", " 浙江 杭州", "产品 经理 ",
                                        "card 1", "img-1 ", "pf-3", "pf-5,pf-2");
                                  }),
      serviceCase<ITBaseResponse>(
          "introduction", "userService", "updateUserIntroduce", {{"userId", "u-1"}, {"introduce", "喜欢 摄影\n和咖啡"}},
          nullptr, json::object(),
          [] { return ITUserService::updateUserIntroduceWithUserId("u-1", "  喜欢 摄影\n和咖啡 "); }),
      serviceCase<ITBaseResultResp>("save education", "userService", "saveUserEducation",
                                    {{"userId", "u-1"},
                                     {"grade", "本科"},
                                     {"schoolName", "浙江大学"},
                                     {"startTime", "2015-09-01 00:00:00"},
                                     {"endTime", "2019-07-01 00:00:00"}},
                                    "ed-9", {{"result", "ed-9"}},
                                    [] {
                                      // Save calls return the new record's id as result text;
                                      // update and delete calls later send that id back.
                                      return ITUserService::saveUserEducationWithUserId(
                                          "u-1", "本科", "浙江大学", "2015-09-01 00:00:00", "2019-07-01 00:00:00");
                                    }),
      serviceCase<ITBaseResponse>("update education", "userService", "updateUserEducation",
                                  {{"userId", "u-1"},
                                   {"grade", "硕士"},
                                   {"schoolName", "浙江大学"},
                                   {"startTime", "2019-09-01 00:00:00"},
                                   {"endTime", "2022-07-01 00:00:00"},
                                   {"educationId", "ed-9"}},
                                  nullptr, json::object(),
                                  [] {
                                    // Update sends the same fields as save plus the record's id.
                                    return ITUserService::updateUserEducationWithUserId("u-1", "硕士", "浙江大学",
                                                                                        "2019-09-01 00:00:00",
                                                                                        "2022-07-01 00:00:00", "ed-9");
                                  }),
      serviceCase<ITBaseResponse>("delete education", "userService", "deleteUserEducation",
                                  {{"userId", "u-1"}, {"educationId", "ed-9"}}, nullptr, json::object(),
                                  [] { return ITUserService::deleteUserEducationWithUserId("u-1", "ed-9"); }),
      serviceCase<ITBaseResultResp>(
          "save work", "userService", "saveUserWordExperience",
          {{"userId", "u-1"}, {"companyName", "云图科技"}, {"occupationName", "产品经理"}}, "we-9",
          {{"result", "we-9"}},
          [] { return ITUserService::saveUserWordExperienceWithUserId("u-1", "云图科技", "产品经理"); }),
      serviceCase<ITBaseResponse>(
          "update work", "userService", "updateUserWordExperience",
          {{"userId", "u-1"}, {"companyName", "云图科技"}, {"occupationName", "总监"}, {"wordExperienceId", "we-9"}},
          nullptr, json::object(),
          [] { return ITUserService::updateUserWordExperienceWithUserId("u-1", "云图科技", "总监", "we-9"); }),
      serviceCase<ITBaseResponse>("delete work", "userService", "deleteUserWordExperience",
                                  {{"userId", "u-1"}, {"wordExperienceId", "we-9"}}, nullptr, json::object(),
                                  [] { return ITUserService::deleteUserWordExperienceWithUserId("u-1", "we-9"); }),
      serviceCase<ITBaseResponse>("portrait", "userService", "updateUserPortrait",
                                  {{"userId", "u-1"}, {"imageId", "img-7"}}, nullptr, json::object(),
                                  [] { return ITUserService::updateUserPortraitWithUserId("u-1", "img-7"); }),
      serviceCase<ITBaseResultResp>("read permission", "userService", "getPermission", {{"userId", "u-1"}}, "question",
                                    {{"result", "question"}},
                                    [] { return ITUserService::getPermissionWithUserId("u-1"); }),
      serviceCase<ITBaseResultResp>("change permission", "userService", "updatePermission",
                                    {{"userId", "u-1"}, {"permissionType", "question"}}, "SUCCESS",
                                    {{"result", "SUCCESS"}},
                                    [] { return ITUserService::updatePermissionWithUserId("u-1", "question"); }),
      serviceCase<ITBaseResultResp>(
          "push channel", "userService", "changeChannelId",
          {{"userId", "u-1"}, {"channelId", "ch-42"}, {"deviceType", "IOS"}, {"messageType", "USER"}}, "SUCCESS",
          {{"result", "SUCCESS"}}, [] { return ITUserService::changeChannelIdWithchannelId("ch-42"); }),
      serviceCase<ITVarudazStarResp>(
          "star publishers", "userService", "searchInviteStar",
          {{"pageSize", "20"}, {"pageNo", "1"}, {"keyword", "林晓"}},
          {{"pageModel", page}, {"list", {{{"userId", "u-9"}, {"isActive", 1}, {"orderBy", 9}}}}},
          {{"result", {{"pageModel", page}, {"list", {{{"userId", "u-9"}, {"isActive", true}, {"orderBy", "9"}}}}}}},
          [] { return ITUserService::searchInviteStarWithPageSize(20, 1, " 林 晓\n"); }),
      serviceCase<ITSeePeopleResp>(
          "people to see", "userService", "getMightWantToSee",
          {{"latitude", "39.90"},
           {"longitude", "116.40"},
           {"pageSize", "20"},
           {"pageNo", "2"},
           {"keyword", "咖啡"},
           {"code", "110100"}},
          {{"pageModel", page}, {"list", {{{"userId", "u-9"}, {"distance", 350}}}}},
          {{"result", {{"pageModel", page}, {"list", {{{"userId", "u-9"}, {"distance", "350"}}}}}}},
          [] { return ITUserService::getMightWantToSeeWithPageSize(20, 2, "咖 啡"); }),
      serviceCase<ITIndustryResponse>("professions", "userService", "getProfessionList",
                                      {{"pageNo", "1"}, {"pageSize", "99999"}},
                                      {{"pageModel", page}, {"list", {{{"professionId", "pf-1"}, {"name", "制造业"}}}}},
                                      {{"result", {{"list", {{{"professionId", "pf-1"}, {"name", "制造业"}}}}}}},
                                      [] { return ITUserService::getProfessionListWithpageSize(99999, 1); }),
  };
  runTable(cases);
}

TEST_F(UserServiceTest, IdsCodesAndKeywordsAreStrippedWhileNamesAndFreeTextAreTrimmed) {
  struct Case {
    // Text holds an optional string, so a case can also pass no value at all.
    Text typed;
    const char* trimmed;
    const char* stripped;
  };
  // Trimming cuts outer spaces, tabs and newlines but keeps inner ones. Stripping removes every
  // space and newline but keeps tabs, as the third row shows. Blank, empty or absent input gives
  // empty text either way, and the key is still sent.
  const Case cases[] = {
      {" a b ", "a b", "ab"},
      {"第一行\n第二行", "第一行\n第二行", "第一行第二行"},
      {"\tx y\t", "x y", "\txy\t"},
      {"  ", "", ""},
      {"", "", ""},
      {std::nullopt, "", ""},
  };
  // One answer per method serves all six rounds.
  answerAll({"updateEssentialInformation", "updateUserIntroduce", "getUserHomepage", "searchInviteStar",
             "getMightWantToSee"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.value_or("(nothing)"));
    const auto& t = c.typed;
    // The same text goes into all nine text arguments, which splits the keys into five trimmed and
    // four stripped.
    ITUserService::updateEssentialInformationWithUserId("u-1", t, t, t, t, t, t, t, t, t);
    json p = sent();
    for (const char* key : {"userName", "sex", "birthday", "nativePlace", "occupation"}) EXPECT_EQ(p[key], c.trimmed);
    for (const char* key : {"visitingCard", "portrait", "currentProfessionId", "interestedIndustryId"}) {
      EXPECT_EQ(p[key], c.stripped);
    }
    ITUserService::updateUserIntroduceWithUserId("u-1", t);
    EXPECT_EQ(sent()["introduce"], c.trimmed);
    // Permission is treated like a code and stripped.
    ITUserService::getUserHomepageWithUserId("u-9", t);
    EXPECT_EQ(sent()["permission"], c.stripped);
    ITUserService::searchInviteStarWithPageSize(20, 1, t);
    EXPECT_EQ(sent()["keyword"], c.stripped);
    ITUserService::getMightWantToSeeWithPageSize(20, 1, t);
    EXPECT_EQ(sent()["keyword"], c.stripped);
  }
}

TEST_F(UserServiceTest, PageNumbersTravelAsDecimalText) {
  // 0 and -1 show that no range check applies: each value is written as std::to_string gives it.
  const std::pair<int32_t, int32_t> cases[] = {{20, 3}, {99999, 1}, {0, -1}};
  answerAll({"searchInviteStar", "getMightWantToSee", "getProfessionList"});
  for (auto [size, no] : cases) {
    json expected = {{"pageSize", std::to_string(size)}, {"pageNo", std::to_string(no)}};
    ITUserService::searchInviteStarWithPageSize(size, no, "");
    EXPECT_TRUE(testing_support::jsonContains(sent(), expected)) << sent();
    ITUserService::getMightWantToSeeWithPageSize(size, no, "");
    EXPECT_TRUE(testing_support::jsonContains(sent(), expected)) << sent();
    ITUserService::getProfessionListWithpageSize(size, no);
    // The profession list sends only the two numbers, so the whole body is compared. The other two
    // calls carry more keys and are only checked for containment.
    EXPECT_EQ(sent(), expected);
  }
}

TEST_F(UserServiceTest, OutsideAccountSexIsSentAsItsWireWord) {
  // Both the wire word and the display word map to the wire word. Empty text and other words
  // become SECRET, except lower-case male, which goes out as empty text.
  const std::pair<const char*, const char*> cases[] = {
      {"FEMALE", "FEMALE"}, {"女", "FEMALE"},     {"MALE", "MALE"},   {"男", "MALE"},
      {"", "SECRET"},       {"SECRET", "SECRET"}, {"未知", "SECRET"}, {"male", ""},
  };
  answerAll({"thirdPartyLogin"});
  for (auto [sex, wire] : cases) {
    // A fresh account each round, so only the sex varies.
    ITUser outside;
    outside.sex = sex;
    ITUserService::thirdPartyLoginWithUser(outside);
    EXPECT_EQ(sent()["sex"], wire) << sex;
  }
}

TEST_F(UserServiceTest, AbsentArgumentsAndNobodyLoggedInLeaveTheirKeysOut) {
  answerAll({"login", "register", "getUserHomepage", "changeChannelId", "getMightWantToSee"});
  // An absent password drops its key rather than sending empty text.
  ITUserService::loginWithAccoutNo("13800138001", std::nullopt);
  EXPECT_FALSE(sent().contains("password"));
  EXPECT_EQ(sent()["accountNo"], "13800138001");
  // With every argument absent, register sends an empty body.
  ITUserService::registerWithAccountType(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                         std::nullopt);
  EXPECT_EQ(sent(), json::object());

  // Nobody is logged in and no city is known.
  ITUserService::getUserHomepageWithUserId("u-9", "permission");
  // With no login, no visitorId is added and the access-token header is empty.
  EXPECT_EQ(sent(), (json{{"userId", "u-9"}, {"permission", "permission"}}));
  EXPECT_EQ(app.server().requests().back().header("x_access_token"), "");
  ITUserService::changeChannelIdWithchannelId("ch-1");
  // With no login there is no userId; only the fixed device and message fields join the channel.
  EXPECT_EQ(sent(), (json{{"channelId", "ch-1"}, {"deviceType", "IOS"}, {"messageType", "USER"}}));
  ITUserService::getMightWantToSeeWithPageSize(20, 1, "");
  // With no stored location, latitude, longitude and code are left out, yet an empty keyword is
  // still sent.
  EXPECT_EQ(sent(), (json{{"pageSize", "20"}, {"pageNo", "1"}, {"keyword", ""}}));
}

TEST_F(UserServiceTest, TheNumberCheckIsOneRequestReadTwoWays) {
  struct Case {
    const char* reply;
    bool unknownToRegistration;
    bool referrerToMePage;
  };
  // Registration reads only "0" as an unknown number. The certification side reads "1" or "true"
  // as yes. A missing result, or a code other than SUCCESS even with result "1", reads as no for
  // both.
  const Case cases[] = {
      {R"({"code":"SUCCESS","result":"0"})", true, false},
      {R"({"code":"SUCCESS","result":"1"})", false, true},
      {R"({"code":"SUCCESS","result":"true"})", false, true},
      {R"({"code":"SUCCESS","result":"false"})", false, false},
      {R"({"code":"SUCCESS"})", false, false},
      {R"({"code":"USER_NOT_EXIST","result":"1"})", false, false},
  };
  for (const auto& c : cases) {
    app.server().reply("userService", "checkReferrerUser", c.reply);
    auto registration = ITUserService::getAPIMobileIsExistsWithMobile("13800138001");
    auto mePage = ITCertificationService::checkReferrerUserWithMobile("13800138001");
    auto requests = app.server().requests("userService", "checkReferrerUser");
    // The two calls just made must be the last two recorded requests; this guard keeps the
    // indexing below in range.
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[requests.size() - 1].params(), requests[requests.size() - 2].params());
    EXPECT_EQ(requests.back().params(), (json{{"mobile", "13800138001"}}));
    EXPECT_EQ(ITUserService::mobileIsUnknown(registration), c.unknownToRegistration) << c.reply;
    EXPECT_EQ(ITCertificationService::answeredYes(mePage), c.referrerToMePage) << c.reply;
  }
}

}  // namespace
