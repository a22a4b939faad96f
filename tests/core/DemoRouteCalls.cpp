#include "core/DemoRouteCalls.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>

namespace demo_routes_test {

using Json = nlohmann::json;

const std::map<std::string, RouteRow>& routeTable() {
  static const std::map<std::string, RouteRow> table = {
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
      {"userService/updateUserWordExperience", {"acts userId", R"({"wordExperienceId": "none"})"}},
      {"userService/deleteUserWordExperience", {"acts userId", R"({"wordExperienceId": "none"})"}},
      {"userService/updateUserPortrait", {"acts userId", R"({"imageId": "none"})"}},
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
      {"imageInfoService/deleteUserPhotos", {"acts userId", R"({"id": "none"})"}},
      {"imageInfoService/saveImageCorrelation", {"acts userId", R"({"imageId": "none"})"}},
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
      {"inviteService/publishInvite", {"acts str.userId", R"({"toId": "u-none"})"}},
      {"inviteService/directInvite", {"acts str.userId", R"({"toId": "u-none"})"}},
      {"inviteService/editInviteInfo", {"acts str.userId", R"({"str": {"id": "i-none"}})"}},
      {"inviteService/publishSalonInvite", {"acts str.userId", R"({"str": {"sellerId": "m-none"}})"}},
      {"inviteService/getMyInviteInfo", {"acts userId", "{}"}},
      {"inviteService/getMyKeepAnAppointment", {"acts userId", "{}"}},
      {"inviteService/deleteInvite", {"acts userId", R"({"inviteId": "i-none"})"}},
      {"inviteService/getVicinity", {"login", R"({"latitude": "22.53", "longitude": "113.95"})"}},
      {"inviteService/getVicinitySatoriCount", {"login", R"({"latitude": "22.53", "longitude": "113.95"})"}},
      {"inviteService/inviteSellerSign", {"acts userId", R"({"inviteId": "i-none", "sellerId": "m-none"})"}},
      {"inviteService/inviteUserSign", {"acts fromId", R"({"inviteId": "i-none", "toId": "u-none"})"}},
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
      {"commentService/saveComment",
       {"acts str.fromId", R"({"str": {"parentId": "i-none", "inviteId": "i-none", "type": "INVITE"}})"}},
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
      {"inviteService/invitation", {"acts userId", R"({"inviteId": "i-none", "beInvitedUser": "u-none"})"}},
      {"inviteService/invitationSalon", {"acts userId", R"({"inviteId": "i-none", "beInvitedUser": "u-none"})"}},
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
      {"balanceOperationService/changeUserBankCard", {"acts userId", R"({"bankCardId": "bc-none"})"}},
      {"balanceOperationService/getUserBankCardList", {"acts userId", "{}"}},
      {"balanceOperationService/submitWithdrawChargeApplication",
       {"acts userId", R"({"money": "0", "bankCardId": "bc-none"})"}},
      {"balanceOperationService/getDefaultBankCard", {"acts userId", "{}"}},
      {"balanceOperationService/getInterest", {"acts userId", "{}"}},
      {"balanceOperationService/deleteUserBankCard", {"acts userId", R"({"id": "bc-none"})"}},
  };
  return table;
}

std::string nameOf(const demo::Route& route) {
  return route.path == "/api.do" ? route.service + "/" + route.method : route.path;
}

RouteReply callRoute(demo::ApiServer& api, const demo::Route& route, const Json& params, const std::string& token) {
  demo::ApiRequest request;
  request.httpMethod = route.path == "/api.do" ? "GET" : "POST";
  request.path = route.path;
  request.service = route.service;
  request.method = route.method;
  request.paramsJson = std::make_shared<const Json>(params);
  request.headers = {{"x_access_token", token}};
  try {
    RouteReply reply;
    reply.body = api.handle(request).body;
    reply.json = Json::parse(reply.body, nullptr, false);
    if (reply.json.is_discarded()) reply.json = Json();
    return reply;
  } catch (const std::exception& e) {
    ADD_FAILURE() << nameOf(route) << " with " << params.dump() << " failed the server: " << e.what();
    return {};
  }
}

void nameCaller(const demo::Route& route, Json& params, const std::string& userId) {
  if (route.access.kind != demo::Access::Kind::ActsAs) return;
  Json& scope = route.access.inside ? params[route.access.inside] : params;
  scope[route.access.key] = userId;
}

}  // namespace demo_routes_test
