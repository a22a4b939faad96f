// Who may call each route of the demo server, read from the server's own table of routes and tried on every one:
// with no token, with a stranger's token acting for the owner, and with the owner's. Every registered route needs a
// row below (its rule and a sample of its parameters), so a new route is not served before its rule is tried. And the
// lists that answer from a viewer's side answer for the caller the token names, whatever id the call names.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

#include "ApiServer.h"
#include "support/DemoServerTest.h"

namespace {

using Json = nlohmann::json;

constexpr const char* kOwner = "u-1003";  // 陈冉
constexpr const char* kOwnerPhone = "13800138003";
constexpr const char* kStrangerPhone = "13800138004";  // 王嘉
constexpr const char* kSalonMember = "u-1002";         // 周毅, who has a state on most of the city's salons
constexpr const char* kSalonMemberPhone = "13800138002";

// A route's rule as a row states it: "anyone", "login", or "acts KEY" ("acts OBJECT.KEY" inside an object).
std::string ruleOf(const demo::Access& access) {
  switch (access.kind) {
    case demo::Access::Kind::Anyone:
      return "anyone";
    case demo::Access::Kind::LoggedIn:
      return "login";
    case demo::Access::Kind::ActsAs:
      return std::string("acts ") + (access.inside ? std::string(access.inside) + "." : "") + access.key;
  }
  return "?";
}

struct Row {
  const char* rule;
  // The call's parameters (the test adds the owner under an "acts" rule's key); for a plain path, the path asked.
  const char* sample;
};

// Every route of the demo server. The samples name nothing that exists where an owner's call would change the world
// beyond his own records, so that one world serves the whole walk.
const std::map<std::string, Row>& routeTable() {
  static const std::map<std::string, Row> table = {
      // The ways in, the version check and the plain paths the client reaches without a token.
      {"userService/login", {"anyone", R"({"accountNo": "13800138003", "password": "wrong"})"}},
      {"userService/thirdPartyLogin", {"anyone", R"({"thirdPartyType": "qq", "thirdPartyKey": "route-walk"})"}},
      {"smsService/sendVeriCode", {"anyone", R"({"cellphone": "13900000999", "veriType": "REGISTERVERICODE"})"}},
      {"userService/register", {"anyone", R"({"accountNo": "13800138003", "password": "x", "veriCode": "0"})"}},
      {"userService/resetPwd", {"anyone", R"({"accountNo": "13800138003", "password": "x", "veriCode": "0"})"}},
      {"userService/checkReferrerUser", {"anyone", R"({"mobile": "13800138001"})"}},
      {"versionService/getVersion", {"anyone", "{}"}},
      {"/uploadImage.do", {"anyone", "/uploadImage.do"}},
      {"/uploadIdcardImage.do", {"anyone", "/uploadIdcardImage.do"}},
      {"/files/", {"anyone", "/files/s/none.jpg"}},
      // The payment providers' notices, which count only with the providers' signature.
      {"/alipay.do", {"anyone", "/alipay.do"}},
      {"/wxpay.do", {"anyone", "/wxpay.do"}},
      // The user, his profile and the people around him.
      {"userService/changePwd",
       {"login", R"({"accountNo": "13800138003", "oldPassword": "wrong", "newPassword": "x"})"}},
      {"userService/bundlingCellphone", {"acts userId", R"({"accountNo": "13900000998", "veriCode": "0"})"}},
      {"userService/getUserHomepage", {"login", R"({"userId": "u-1001"})"}},
      {"userService/updateEssentialInformation", {"acts userId", "{}"}},
      {"userService/updateUserIntroduce", {"acts userId", "{}"}},
      {"userService/saveUserEducation", {"acts userId", "{}"}},
      {"userService/updateUserEducation", {"acts userId", R"({"educationId": "none"})"}},
      {"userService/deleteUserEducation", {"acts userId", R"({"educationId": "none"})"}},
      {"userService/saveUserWordExperience", {"acts userId", "{}"}},
      {"userService/updateUserWordExperience", {"acts userId", R"({"workExperienceId": "none"})"}},
      {"userService/deleteUserWordExperience", {"acts userId", R"({"workExperienceId": "none"})"}},
      {"userService/updateUserPortrait", {"acts userId", "{}"}},
      {"userService/getPermission", {"login", R"({"userId": "u-1003"})"}},
      {"userService/updatePermission", {"acts userId", R"({"permissionType": "all"})"}},
      {"userService/changeChannelId", {"acts userId", R"({"channelId": "route-walk"})"}},
      {"userService/getMightWantToSee", {"login", "{}"}},
      {"userService/getProfessionList", {"login", "{}"}},
      {"userService/validateInvitedToRegister", {"acts userId", "{}"}},
      {"userService/searchUser", {"login", R"({"keyword": "周"})"}},
      {"userService/saveUserCityCode", {"acts userId", R"({"code": "310100"})"}},
      {"userService/changeUserPlace", {"acts userId", R"({"latitude": "31.2", "longitude": "121.4"})"}},
      {"userService/searchInviteStar", {"login", "{}"}},
      {"userQuestionService/get", {"login", R"({"userId": "u-1001"})"}},
      {"userQuestionService/save", {"acts userQuestion.userId", "{}"}},
      {"userQuestionService/update", {"acts userQuestion.userId", "{}"}},
      {"userPermissionQuestionService/save", {"acts userPermissionQuestion.visitorId", "{}"}},
      {"imageInfoService/getUserPhotos", {"login", R"({"userId": "u-1003"})"}},
      {"imageInfoService/deleteUserPhotos", {"acts userId", R"({"imageIds": "none"})"}},
      {"imageInfoService/saveImageCorrelation", {"acts userId", "{}"}},
      {"focusService/focus", {"acts visitorId", R"({"userId": "u-none"})"}},
      {"focusService/getAllList", {"acts userId", "{}"}},
      {"focusService/searchFocus", {"login", "{}"}},
      {"focusService/getSearchHotWords", {"login", "{}"}},
      {"feedbackService/save", {"acts userId", "{}"}},
      // Certifications.
      {"requirementService/getAuthenticationAll", {"login", R"({"userId": "u-1001"})"}},
      {"userAuthenticationService/saveRealNameAuthentication", {"acts userId", "{}"}},
      {"requirementService/saveRealEstateAuthentication", {"acts userId", "{}"}},
      {"requirementService/saveRealCarAuthentication", {"acts userId", "{}"}},
      {"requirementService/saveRealEducationAuthentication", {"acts userId", "{}"}},
      {"inviteService/getRealNameAuthentication", {"login", R"({"userId": "u-1001"})"}},
      {"inviteService/validatePublishInvite", {"acts userId", "{}"}},
      {"inviteService/validateNetSeller", {"login", R"({"cellphone": "13800138003"})"}},
      {"requirementService/getVarudaZequirement", {"acts userId", "{}"}},
      {"requirementService/saveVarudaZequirement", {"acts userId", R"({"demand": ""})"}},
      // Merchants.
      {"sellerService/getSellerList", {"login", "{}"}},
      {"sellerService/getSeller", {"login", R"({"sellerId": "m-2001"})"}},
      {"sellerService/getConferenceRoom", {"login", R"({"sellerId": "m-2003"})"}},
      {"sellerService/getConferenceRoomList", {"login", "{}"}},
      // Invitations, their comments and their meetings.
      {"inviteService/publishInvite", {"acts str.userId", "{}"}},
      {"inviteService/directInvite", {"acts str.userId", "{}"}},
      {"inviteService/editInviteInfo", {"acts str.userId", R"({"str": {"id": "i-none"}})"}},
      {"inviteService/publishSalonInvite", {"acts str.userId", "{}"}},
      {"inviteService/getMyInviteInfo", {"acts userId", "{}"}},
      {"inviteService/getMyKeepAnAppointment", {"acts userId", "{}"}},
      {"inviteService/deleteInvite", {"acts userId", R"({"inviteId": "i-none"})"}},
      {"inviteService/getVicinity", {"login", R"({"latitude": "22.53", "longitude": "113.95"})"}},
      {"inviteService/getVicinitySatoriCount", {"login", R"({"latitude": "22.53", "longitude": "113.95"})"}},
      {"inviteService/inviteSellerSign", {"acts userId", R"({"inviteId": "i-none"})"}},
      {"inviteService/inviteUserSign", {"acts fromId", R"({"inviteId": "i-none"})"}},
      {"inviteService/getInviteSign", {"acts userId", R"({"inviteId": "i-none"})"}},
      {"inviteService/applyForAppointment", {"acts userId", R"({"inviteId": "i-none"})"}},
      {"inviteService/getNewestPublish", {"login", "{}"}},
      {"inviteService/getNearestPublish", {"login", "{}"}},
      {"inviteService/getHottestPublish", {"login", "{}"}},
      {"inviteService/getKeepAnAppointmentInfo", {"acts userId", R"({"inviteId": "i-3101"})"}},
      {"inviteService/getInviteInfo", {"login", R"({"inviteId": "i-3101"})"}},
      {"inviteService/getKeepAnAppointmentList", {"login", R"({"inviteId": "i-none"})"}},
      {"inviteService/receiveApplication", {"login", R"({"applicationId": "a-none", "isAccept": "false"})"}},
      {"inviteService/cancellationOfApplication", {"acts userId", R"({"inviteId": "i-none"})"}},
      {"inviteService/getConcernedInviteCount", {"acts userId", "{}"}},
      {"commentService/getComment", {"login", R"({"parentId": "i-3101", "type": "INVITE"})"}},
      {"commentService/saveComment", {"acts str.fromId", R"({"str": {"parentId": "i-none", "type": "INVITE"}})"}},
      {"commentService/saveUserComment", {"acts str.fromId", R"({"str": {"inviteId": "i-3106", "type": "USER"}})"}},
      {"commentService/judgeIsEvaluate", {"acts userId", R"({"inviteId": "i-none"})"}},
      {"commentService/getKeepAnAppointment", {"login", R"({"inviteId": "i-none"})"}},
      {"commentService/getSalonKeepAnAppointment", {"acts userId", R"({"inviteId": "i-none"})"}},
      {"inviteService/searchInvite", {"login", R"({"keyword": "沙龙"})"}},
      // Salons.
      {"inviteService/validateSalonPassword", {"login", R"({"inviteId": "i-none", "invitePassword": "0000"})"}},
      {"inviteService/applyForSalonAppointment", {"acts userId", R"({"inviteId": "i-none"})"}},
      {"inviteService/getSalonNewestPublish", {"login", "{}"}},
      {"inviteService/getSalonInviteInfo", {"acts userId", R"({"inviteId": "s-3201"})"}},
      {"inviteService/validatePublishSalonInvite", {"login", "{}"}},
      {"inviteService/participants", {"acts userId", R"({"inviteId": "i-none"})"}},
      {"inviteService/getMySalonInvite", {"acts userId", "{}"}},
      {"inviteService/salonInviteSellerSign", {"acts userId", R"({"inviteId": "i-none"})"}},
      {"inviteService/getSysdateTime", {"login", "{}"}},
      {"inviteService/salonBidding", {"acts userId", R"({"inviteId": "i-none", "bidPrice": "1"})"}},
      {"inviteService/cancelSalonInvite", {"acts userId", R"({"inviteId": "i-none"})"}},
      {"inviteService/invitation", {"acts userId", R"({"inviteId": "i-none"})"}},
      {"inviteService/invitationSalon", {"acts userId", R"({"inviteId": "i-none"})"}},
      {"inviteService/bowOutSalon", {"acts userId", R"({"inviteId": "i-none"})"}},
      {"inviteService/salonInviteEndSign", {"acts userId", R"({"inviteId": "i-none"})"}},
      {"inviteService/getBidPriceTop", {"login", "{}"}},
      // Messages and the answers they ask for.
      {"messageService/getMessageList", {"acts userId", "{}"}},
      {"messageService/getMessageListCount", {"acts userId", "{}"}},
      {"messageService/changeIsReadAll", {"acts userId", "{}"}},
      {"messageService/deleteMessage", {"login", R"({"messageId": "msg-none"})"}},
      {"messageService/acceptLookRequest", {"login", R"({"messageId": "msg-none", "isAccept": "false"})"}},
      {"messageService/requestLookInformationMessage", {"acts fromId", R"({"toId": "u-none"})"}},
      {"inviteService/receiveSalonApplication", {"login", R"({"applicationId": "a-none", "isAccept": "false"})"}},
      {"inviteService/acceptCancelApplication", {"login", R"({"messageId": "msg-none", "isAccept": "false"})"}},
      {"inviteService/acceptInvitationSalon", {"login", R"({"messageId": "msg-none", "isAccept": "false"})"}},
      {"inviteService/acceptInvitation", {"login", R"({"messageId": "msg-none", "isAccept": "false"})"}},
      // The wallet.
      {"balanceOperationService/getMyBalance", {"acts userId", "{}"}},
      {"balanceOperationService/getUserBalanceOperationList", {"acts userId", "{}"}},
      {"balanceOperationService/submitChargeApplication", {"acts userId", R"({"money": "0"})"}},
      {"tencentPayService/unificationPay", {"login", R"({"orderId": "o-none"})"}},
      {"balanceOperationService/changeChargeApplicationStatus", {"login", R"({"chargeApplicationId": "o-none"})"}},
      {"balanceOperationService/changeUserBankCard", {"acts userId", "{}"}},
      {"balanceOperationService/getUserBankCardList", {"acts userId", "{}"}},
      {"balanceOperationService/submitWithdrawChargeApplication", {"acts userId", R"({"money": "0"})"}},
      {"balanceOperationService/getDefaultBankCard", {"acts userId", "{}"}},
      {"balanceOperationService/getInterest", {"acts userId", "{}"}},
      {"balanceOperationService/deleteUserBankCard", {"acts userId", R"({"bankCardId": "bc-none"})"}},
  };
  return table;
}

std::string nameOf(const demo::Route& route) {
  return route.path == "/api.do" ? route.service + "/" + route.method : route.path;
}

class DemoRoutes : public testing_support::DemoServerTest {
 protected:
  // One request as the client sends it, with the token given ("" for none); the reply's JSON, or null when it is
  // none (a file's reply).
  Json call(const demo::Route& route, const Json& params, const std::string& token) {
    demo::ApiRequest request;
    request.httpMethod = route.path == "/api.do" ? "GET" : "POST";
    request.path = route.path;
    request.service = route.service;
    request.method = route.method;
    request.paramsJson = std::make_shared<const Json>(params);
    request.headers = {{"x_access_token", token}};
    try {
      Json reply = Json::parse(server.api().handle(request).body, nullptr, false);
      return reply.is_discarded() ? Json() : reply;
    } catch (const std::exception& e) {
      ADD_FAILURE() << nameOf(route) << " with " << params.dump() << " failed the server: " << e.what();
      return Json();
    }
  }
  Json call(const std::string& service, const std::string& method, const Json& params, const std::string& token) {
    return call(demo::Route{"/api.do", service, method, demo::kAnyone}, params, token);
  }
  // A list's rows as its reader gets them; the server's clock left out, since two calls may straddle a second.
  Json rows(const std::string& method, const Json& params, const std::string& token) {
    Json reply = call("inviteService", method, params, token);
    EXPECT_EQ(reply.value("code", ""), "SUCCESS") << method << ": " << reply.dump();
    Json list = reply["result"].value("list", Json::array());
    for (auto& row : list) row.erase("systemTime");
    return list;
  }
  // What a failure prints of a list: each row's invitation and the state it reads for its reader.
  static std::string states(const Json& list) {
    std::string out;
    for (const Json& row : list) {
      out += row.value("id", "?") + " " + row.value("status", "-") + " " +
             (row.contains("isOK") ? row["isOK"].dump() : "-") + "; ";
    }
    return out;
  }
  static bool refusedForToken(const Json& reply) {
    return reply.is_object() && reply.value("code", "") == "TOKEN_INVALID";
  }
  // The gate's own refusal of one acting for another (a handler's refusal of a call tells a reason of its own).
  static bool refusedAsAnother(const Json& reply) {
    return reply.is_object() && reply.value("code", "") == "NO_PERMISSION" && reply.value("msg", "") == "无权操作";
  }
};

TEST_F(DemoRoutes, EveryRouteStatesItsRuleAndHoldsIt) {
  const std::string owner = logIn(kOwnerPhone).token;
  const std::string stranger = logIn(kStrangerPhone).token;
  ASSERT_FALSE(owner.empty());
  ASSERT_FALSE(stranger.empty());
  std::set<std::string> walked;
  for (const demo::Route& route : server.api().routes()) {
    const std::string name = nameOf(route);
    SCOPED_TRACE(name);
    walked.insert(name);
    auto row = routeTable().find(name);
    if (row == routeTable().end()) {
      ADD_FAILURE() << name << " is served with the rule \"" << ruleOf(route.access)
                    << "\" but has no row in the route table: add one";
      continue;
    }
    EXPECT_EQ(ruleOf(route.access), row->second.rule);
    demo::Route asked = route;
    Json params;
    if (route.path == "/api.do") {
      params = Json::parse(row->second.sample);
    } else {
      asked.path = row->second.sample;
    }
    // The call names the owner where its rule looks for the caller.
    if (route.access.kind == demo::Access::Kind::ActsAs) {
      Json& scope = route.access.inside ? params[route.access.inside] : params;
      scope[route.access.key] = kOwner;
    }
    const Json anonymous = call(asked, params, "");
    const Json asStranger = call(asked, params, stranger);
    const Json asOwner = call(asked, params, owner);
    switch (route.access.kind) {
      case demo::Access::Kind::Anyone:
        EXPECT_FALSE(refusedForToken(anonymous)) << anonymous.dump();
        EXPECT_FALSE(refusedAsAnother(anonymous)) << anonymous.dump();
        break;
      case demo::Access::Kind::LoggedIn:
        EXPECT_TRUE(refusedForToken(anonymous)) << anonymous.dump();
        EXPECT_FALSE(refusedForToken(asStranger)) << asStranger.dump();
        break;
      case demo::Access::Kind::ActsAs:
        EXPECT_TRUE(refusedForToken(anonymous)) << anonymous.dump();
        EXPECT_TRUE(refusedAsAnother(asStranger)) << asStranger.dump();
        break;
    }
    EXPECT_FALSE(refusedForToken(asOwner)) << asOwner.dump();
    EXPECT_FALSE(refusedAsAnother(asOwner)) << asOwner.dump();
  }
  for (const auto& [name, row] : routeTable()) {
    EXPECT_TRUE(walked.count(name)) << name << " has a row but is not served: remove the row";
  }
}

// Asked in another's name, the friend circle's lists and the salon list tell nothing of his: not with no login, and
// not to someone else, who gets his own view whatever the call names. The owner's own view shows what the others did
// not get (her pending and refused applications; his seats, bids and evaluations).
TEST_F(DemoRoutes, AViewersListsAnswerForTheCallerNotTheIdNamed) {
  const std::string owner = logIn(kOwnerPhone).token;
  const std::string salonMember = logIn(kSalonMemberPhone).token;
  const std::string stranger = logIn(kStrangerPhone).token;
  for (const char* method : {"getNewestPublish", "getNearestPublish", "getHottestPublish"}) {
    SCOPED_TRACE(method);
    const Json named = {{"userId", kOwner}, {"pageSize", "100"}};
    EXPECT_TRUE(refusedForToken(call("inviteService", method, named, "")));
    const Json nobodys = rows(method, {{"pageSize", "100"}}, stranger);
    const Json hers = rows(method, named, stranger);
    EXPECT_TRUE(hers == nobodys) << states(hers) << "\nnaming nobody: " << states(nobodys);
    EXPECT_FALSE(rows(method, {{"pageSize", "100"}}, owner) == nobodys) << states(nobodys);
  }
  const Json named = {{"userId", kSalonMember}, {"pageSize", "100"}};
  EXPECT_TRUE(refusedForToken(call("inviteService", "getSalonNewestPublish", named, "")));
  const Json nobodys = rows("getSalonNewestPublish", {{"pageSize", "100"}}, stranger);
  const Json his = rows("getSalonNewestPublish", named, stranger);
  EXPECT_TRUE(his == nobodys) << states(his) << "\nnaming nobody: " << states(nobodys);
  EXPECT_FALSE(rows("getSalonNewestPublish", {{"pageSize", "100"}}, salonMember) == nobodys) << states(nobodys);
}

// 陈冉's own rows of the newest list: the invitation she applied to reads her application's state, and one that
// refused her its refusal; nobody else gets either, though the call names her.
TEST_F(DemoRoutes, TheNewestListShowsTheCallerHisOwnApplications) {
  const std::string owner = logIn(kOwnerPhone).token;
  const std::string stranger = logIn(kStrangerPhone).token;
  auto row = [&](const std::string& token, const char* inviteId) {
    for (const Json& r : rows("getNewestPublish", {{"pageSize", "100"}, {"userId", kOwner}}, token)) {
      if (r.value("id", "") == inviteId) return r;
    }
    return Json();
  };
  for (const auto& [inviteId, state] : {std::pair{"i-3101", "audit"}, std::pair{"i-3121", "invalid"}}) {
    SCOPED_TRACE(inviteId);
    EXPECT_EQ(row(owner, inviteId).value("status", ""), state);
    EXPECT_EQ(row(owner, inviteId).value("isOK", ""), "false");
    EXPECT_NE(row(stranger, inviteId).value("status", ""), state);
  }
}

}  // namespace

namespace {

// Whatever a client sends, every call is answered with a code: members of other types than the ones a handler reads,
// a list or a text where an object belongs, no parameters at all. None fails the server, and none leaves a record
// that a later call cannot read: the owner's profile, lists and wallet still answer afterwards.
TEST_F(DemoRoutes, EveryRouteAnswersParametersOfAnyShapeWithACode) {
  const std::string owner = logIn(kOwnerPhone).token;
  const Json oddMembers[] = {Json::array({1, 2}), Json{{"k", "v"}}, Json(7)};
  const Json oddWholes[] = {Json::array(), Json("text")};
  for (const demo::Route& route : server.api().routes()) {
    if (route.path != "/api.do") continue;
    auto row = routeTable().find(nameOf(route));
    if (row == routeTable().end()) continue;  // the walk of the rules fails it
    SCOPED_TRACE(nameOf(route));
    const Json sample = Json::parse(row->second.sample);
    for (const Json& odd : oddMembers) {
      Json params = sample;
      for (auto& member : params) member = odd;
      if (route.access.kind == demo::Access::Kind::ActsAs) {
        // The caller named where the gate reads him, so that the handler itself meets the odd members.
        Json& scope = route.access.inside ? params[route.access.inside] : params;
        if (route.access.inside) {
          scope = sample.value(route.access.inside, Json::object());
          for (auto& member : scope) member = odd;
        }
        scope[route.access.key] = kOwner;
      }
      const Json reply = call(route, params, owner);
      EXPECT_TRUE(reply.is_object() && reply.contains("code")) << params.dump() << " -> " << reply.dump();
    }
    for (const Json& whole : oddWholes) {
      const Json reply = call(route, whole, owner);
      EXPECT_TRUE(reply.is_object() && reply.contains("code")) << whole.dump() << " -> " << reply.dump();
    }
  }
  for (const auto& [service, method, params] :
       {std::tuple{"userService", "getUserHomepage", Json{{"userId", kOwner}}},
        std::tuple{"inviteService", "getNewestPublish", Json{{"pageNo", "1"}, {"pageSize", "20"}}},
        std::tuple{"inviteService", "getSalonNewestPublish", Json{{"pageNo", "1"}, {"pageSize", "20"}}},
        std::tuple{"balanceOperationService", "getMyBalance", Json{{"userId", kOwner}}}}) {
    const Json reply = call(service, method, params, owner);
    EXPECT_EQ(reply.value("code", ""), "SUCCESS") << method << ": " << reply.dump();
  }
}

}  // namespace
