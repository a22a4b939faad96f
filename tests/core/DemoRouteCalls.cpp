/*
 * Builds the lookup tables that drive a walk over every demo route, and turns one JSON parameter
 * object into the request the router would get from the client. Each table is a function-local
 * static, built once on first use and then shared by reference. callRoute and callNamed send the
 * request through ApiServer::handle and hand back the body, the status and the parsed JSON, which
 * succeedsWithContent and bareSuccess then judge. signedNotice signs payment notices for the plain
 * payment paths. plantAfterCall and plantAfter replace a served handler with a wrapper that runs
 * the original handler first and then a test's hook.
 */
#include "core/DemoRouteCalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "platform/foundation/Crypto.h"

namespace demo_routes_test {

using Json = nlohmann::json;

// Rows with two values give the rule and the sample; a plain path's row gives the path asked as
// its sample and the posted fields as its third value. commentService/saveUserComment alone also
// fills the fourth value, ruleSample. Keys must match nameOf, so "service/method" for "/api.do"
// routes and the bare path for the others.
const std::map<std::string, RouteRow>& routeTable() {
  // "{NAME}" markers such as "{registerCode}" or "{upload}" are stored as literal text here; the
  // table does not substitute them. The "/files/" row's sample is a path, not JSON, so it must not
  // be parsed as parameters.
  static const std::map<std::string, RouteRow> table = {
      // The ways in, the version check and the plain paths the client reaches without a token.
      {"userService/login", {"anyone", R"({"accountNo": "13800138003", "password": "walk-13800138003-pw"})"}},
      {"userService/thirdPartyLogin", {"anyone", R"({"thirdPartyType": "qq", "thirdPartyKey": "route-walk"})"}},
      {"smsService/sendVeriCode", {"anyone", R"({"cellphone": "13900000999", "veriType": "REGISTERVERICODE"})"}},
      {"userService/register",
       {"anyone",
        R"({"accountNo": "13900000997", "password": "x", "veriCode": "{registerCode}", "referee": "13800138001",
            "username": "新人"})"}},
      {"userService/resetPwd",
       {"anyone", R"({"accountNo": "13800138003", "password": "x", "veriCode": "{resetCode}"})"}},
      {"userService/checkReferrerUser", {"anyone", R"({"mobile": "13800138001"})"}},
      {"versionService/getVersion", {"anyone", "{}"}},
      {"/uploadImage.do", {"anyone", "/uploadImage.do", R"({"file": "walk picture"})"}},
      {"/uploadIdcardImage.do", {"anyone", "/uploadIdcardImage.do", R"({"file": "walk picture"})"}},
      {"/files/", {"anyone", "/files/s/{upload}"}},
      // The payment providers' notices, which count only with the providers' signature (a walk signs a notice that
      // names "sign_type").
      {"/alipay.do",
       {"anyone", "/alipay.do",
        R"({"out_trade_no": "{alipayOrder}", "total_fee": "{orderYuan}", "trade_status": "TRADE_SUCCESS",
            "sign_type": "HMAC-SHA256"})"}},
      {"/wxpay.do",
       {"anyone", "/wxpay.do", R"({"prepay_id": "{wxPrepay}", "result_code": "SUCCESS", "sign_type": "HMAC-SHA256"})"}},
      // The user, his profile and the people around him.
      {"userService/changePwd",
       {"login", R"({"accountNo": "13800138003", "oldPassword": "walk-13800138003-pw", "newPassword": "x"})"}},
      {"userService/bundlingCellphone", {"acts userId", R"({"accountNo": "13900000998", "veriCode": "{bindCode}"})"}},
      {"userService/getUserHomepage", {"login", R"({"userId": "u-1001"})"}},
      {"userService/updateEssentialInformation", {"acts userId", "{}"}},
      {"userService/updateUserIntroduce", {"acts userId", "{}"}},
      {"userService/saveUserEducation",
       {"acts userId", R"({"grade": "本科", "schoolName": "复旦大学", "startTime": "2015", "endTime": "2019"})"}},
      {"userService/updateUserEducation",
       {"acts userId",
        R"({"educationId": "none", "grade": "硕士", "schoolName": "复旦大学", "startTime": "2019", "endTime": "2021"})"}},
      {"userService/deleteUserEducation", {"acts userId", R"({"educationId": "none"})"}},
      {"userService/saveUserWordExperience",
       {"acts userId", R"({"companyName": "云图科技", "occupationName": "产品经理"})"}},
      {"userService/updateUserWordExperience",
       {"acts userId", R"({"wordExperienceId": "none", "companyName": "云图资本", "occupationName": "投资经理"})"}},
      {"userService/deleteUserWordExperience", {"acts userId", R"({"wordExperienceId": "none"})"}},
      {"userService/updateUserPortrait", {"acts userId", R"({"imageId": "{uploadId}"})"}},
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
      {"userQuestionService/save",
       {"acts userQuestion.userId", R"({"userQuestion": {"question": "家乡？", "answer": "北京"}})"}},
      {"userQuestionService/update",
       {"acts userQuestion.userId", R"({"userQuestion": {"question": "家乡？", "answer": "北京"}})"}},
      {"userPermissionQuestionService/save",
       {"acts userPermissionQuestion.visitorId",
        R"({"userPermissionQuestion": {"questionId": "q-1002", "userId": "u-1002"}})"}},
      {"imageInfoService/getUserPhotos", {"login", R"({"userId": "u-1003"})"}},
      {"imageInfoService/deleteUserPhotos", {"acts userId", R"({"id": "none"})"}},
      {"imageInfoService/saveImageCorrelation", {"acts userId", R"({"imageId": "{uploadId}"})"}},
      {"focusService/focus", {"acts visitorId", R"({"userId": "u-none"})"}},
      {"focusService/getAllList", {"acts userId", R"({"type": "focus"})"}},
      {"focusService/searchFocus", {"login", "{}"}},
      {"focusService/getSearchHotWords", {"login", "{}"}},
      {"feedbackService/save", {"acts userId", R"({"content": "很好用"})"}},
      // Certifications.
      {"requirementService/getAuthenticationAll", {"login", R"({"userId": "u-1001"})"}},
      {"userAuthenticationService/saveRealNameAuthentication", {"acts userId", "{}"}},
      {"requirementService/saveRealEstateAuthentication", {"acts userId", "{}"}},
      {"requirementService/saveRealCarAuthentication", {"acts userId", "{}"}},
      {"requirementService/saveRealEducationAuthentication", {"acts userId", "{}"}},
      {"inviteService/getRealNameAuthentication", {"login", R"({"userId": "u-1001"})"}},
      {"inviteService/validatePublishInvite", {"acts userId", "{}"}},
      {"inviteService/validateNetSeller", {"login", R"({"cellphone": "13800138004"})"}},
      {"requirementService/getVarudaZequirement", {"acts userId", "{}"}},
      {"requirementService/saveVarudaZequirement",
       {"acts userId", R"({"demand": "b86454f4-c186-42c8-8ea8-d82b26127cc7"})"}},
      // Merchants.
      {"sellerService/getSellerList", {"login", "{}"}},
      {"sellerService/getSeller", {"login", R"({"sellerId": "m-2001"})"}},
      {"sellerService/getConferenceRoom", {"login", R"({"sellerId": "m-2003"})"}},
      {"sellerService/getConferenceRoomList", {"login", "{}"}},
      // Invitations, their comments and their meetings.
      {"inviteService/publishInvite",
       {"acts str.userId",
        R"({"str": {"type": "MakeFriends", "inviteTitie": "路过聊聊", "pattern": "AA"}, "toId": "u-none"})"}},
      {"inviteService/directInvite",
       {"acts str.userId",
        R"({"str": {"type": "MakeFriends", "inviteTitie": "路过聊聊", "pattern": "AA"}, "toId": "u-none"})"}},
      {"inviteService/editInviteInfo", {"acts str.userId", R"({"str": {"id": "i-none"}})"}},
      {"inviteService/publishSalonInvite",
       {"acts str.userId", R"({"str": {"sellerId": "m-2003", "day": "{day}", "conferenceTimeId": "t-r-1-1"}})"}},
      {"inviteService/getMyInviteInfo", {"acts userId", "{}"}},
      {"inviteService/getMyKeepAnAppointment", {"acts userId", "{}"}},
      {"inviteService/deleteInvite", {"acts userId", R"({"inviteId": "i-none"})"}},
      {"inviteService/getVicinity", {"login", R"({"latitude": "22.53", "longitude": "113.95"})"}},
      {"inviteService/getVicinitySatoriCount", {"login", R"({"latitude": "22.53", "longitude": "113.95"})"}},
      {"inviteService/inviteSellerSign", {"acts userId", R"({"inviteId": "i-3104", "sellerId": "m-2001"})"}},
      {"inviteService/inviteUserSign", {"acts fromId", R"({"inviteId": "i-3104", "toId": "u-1002"})"}},
      {"inviteService/getInviteSign", {"acts userId", R"({"inviteId": "i-none"})"}},
      {"inviteService/applyForAppointment", {"acts userId", R"({"inviteId": "i-none"})"}},
      {"inviteService/getNewestPublish", {"login", "{}"}},
      {"inviteService/getNearestPublish", {"login", "{}"}},
      {"inviteService/getHottestPublish", {"login", "{}"}},
      {"inviteService/getKeepAnAppointmentInfo", {"acts userId", R"({"inviteId": "i-3101"})"}},
      {"inviteService/getInviteInfo", {"login", R"({"inviteId": "i-3101"})"}},
      {"inviteService/getKeepAnAppointmentList", {"login", R"({"inviteId": "i-none"})"}},
      {"inviteService/receiveApplication", {"login", R"({"applicationId": "a-1", "isAccept": "false"})"}},
      {"inviteService/cancellationOfApplication", {"acts userId", R"({"inviteId": "i-none"})"}},
      {"inviteService/getConcernedInviteCount", {"acts userId", "{}"}},
      {"commentService/getComment", {"login", R"({"parentId": "i-3101", "type": "INVITE"})"}},
      {"commentService/saveComment",
       {"acts str.fromId",
        R"({"str": {"parentId": "i-3101", "inviteId": "i-3101", "type": "INVITE", "content": "周六见"}})"}},
      {"commentService/saveUserComment",
       {"acts str.fromId",
        R"({"str": {"inviteId": "i-3105", "type": "USER", "parentId": "u-1002", "content": "准时", "score": "80",
                    "attitudeScore": "80", "punctualScore": "80", "contentScore": "80", "isCryptonym": "false"}})",
        "{}", R"({"str": {"inviteId": "i-3106", "type": "USER"}})"}},
      {"commentService/judgeIsEvaluate", {"acts userId", R"({"inviteId": "i-none"})"}},
      {"commentService/getKeepAnAppointment", {"login", R"({"inviteId": "i-none"})"}},
      {"commentService/getSalonKeepAnAppointment", {"acts userId", R"({"inviteId": "i-none"})"}},
      {"inviteService/searchInvite", {"login", R"({"keyword": "沙龙"})"}},
      // Salons.
      {"inviteService/validateSalonPassword", {"login", R"({"inviteId": "s-3208", "invitePassword": "2580"})"}},
      {"inviteService/applyForSalonAppointment", {"acts userId", R"({"inviteId": "i-none"})"}},
      {"inviteService/getSalonNewestPublish", {"login", "{}"}},
      {"inviteService/getSalonInviteInfo", {"acts userId", R"({"inviteId": "s-3201"})"}},
      {"inviteService/validatePublishSalonInvite", {"login", R"({"cellphone": "13800138004"})"}},
      {"inviteService/participants", {"acts userId", R"({"inviteId": "s-3203"})"}},
      {"inviteService/getMySalonInvite", {"acts userId", "{}"}},
      {"inviteService/salonInviteSellerSign", {"acts userId", R"({"inviteId": "s-3210", "sellerId": "m-2004"})"}},
      {"inviteService/getSysdateTime", {"login", "{}"}},
      {"inviteService/salonBidding",
       {"acts userId", R"({"inviteId": "s-3201", "bidPrice": "1", "currentPrice": "200"})"}},
      {"inviteService/cancelSalonInvite", {"acts userId", R"({"inviteId": "i-none"})"}},
      {"inviteService/invitation", {"acts userId", R"({"inviteId": "s-3202", "beInvitedUser": "u-1003"})"}},
      {"inviteService/invitationSalon", {"acts userId", R"({"inviteId": "s-3202", "beInvitedUser": "u-1003"})"}},
      {"inviteService/bowOutSalon", {"acts userId", R"({"inviteId": "i-none"})"}},
      {"inviteService/salonInviteEndSign", {"acts userId", R"({"inviteId": "s-3205", "sellerId": "m-2004"})"}},
      {"inviteService/getBidPriceTop", {"login", "{}"}},
      // Messages and the answers they ask for.
      {"messageService/getMessageList", {"acts userId", "{}"}},
      {"messageService/getMessageListCount", {"acts userId", "{}"}},
      {"messageService/changeIsReadAll", {"acts userId", "{}"}},
      {"messageService/deleteMessage", {"login", R"({"messageId": "msg-4202"})"}},
      {"messageService/acceptLookRequest", {"login", R"({"messageId": "msg-4003", "isAccept": "false"})"}},
      {"messageService/requestLookInformationMessage", {"acts fromId", R"({"toId": "u-none"})"}},
      {"inviteService/receiveSalonApplication",
       {"login", R"({"applicationId": "a-3202-u-1002", "isAccept": "false"})"}},
      {"inviteService/acceptCancelApplication", {"login", R"({"messageId": "msg-4007", "isAccept": "false"})"}},
      {"inviteService/acceptInvitationSalon", {"login", R"({"messageId": "msg-4009", "isAccept": "false"})"}},
      {"inviteService/acceptInvitation", {"login", R"({"messageId": "msg-4004", "isAccept": "false"})"}},
      // The wallet.
      {"balanceOperationService/getMyBalance", {"acts userId", "{}"}},
      {"balanceOperationService/getUserBalanceOperationList", {"acts userId", "{}"}},
      {"balanceOperationService/submitChargeApplication",
       {"acts userId", R"({"sellerId": "", "money": "12.34", "type": "alipay"})"}},
      {"tencentPayService/unificationPay", {"login", R"({"orderId": "o-none", "price": "1234"})"}},
      {"balanceOperationService/changeChargeApplicationStatus", {"login", R"({"orderId": "o-none"})"}},
      {"balanceOperationService/changeUserBankCard",
       {"acts userId",
        R"({"bankCardId": "", "cardName": "持卡人", "bankName": "招商银行", "bankCardNumber": "6225880199990000",
            "branchName": "北京朝阳支行", "bankType": "CMB"})"}},
      {"balanceOperationService/getUserBankCardList", {"acts userId", "{}"}},
      {"balanceOperationService/submitWithdrawChargeApplication",
       {"acts userId", R"({"sellerId": "", "money": "1.00", "bankCardId": "bc-none"})"}},
      {"balanceOperationService/getDefaultBankCard", {"acts userId", "{}"}},
      {"balanceOperationService/getInterest", {"acts userId", "{}"}},
      {"balanceOperationService/deleteUserBankCard", {"acts userId", R"({"id": "bc-none"})"}},
  };
  // The reference points at a static that lives until the program exits, so callers may keep it
  // across tests.
  return table;
}

// Entries that give only a kind use the default scope "" and an empty wireNames map. For example,
// applyForAppointment writes "applications" from the top-level parameters, with member "comment"
// read from parameter "content" and member "site" read from "sellerId". Kinds with a dot, such as
// "users.userEducations", name a nested part as it appears in the schema.
const std::map<std::string, WrittenKind>& writtenKinds() {
  static const std::map<std::string, WrittenKind> kinds = {
      {"inviteService/publishInvite", {"invites", "str"}},
      {"inviteService/directInvite", {"invites", "str"}},
      {"inviteService/editInviteInfo", {"invites", "str"}},
      {"inviteService/publishSalonInvite", {"invites", "str"}},
      {"inviteService/applyForAppointment", {"applications", "", {{"comment", "content"}, {"site", "sellerId"}}}},
      {"inviteService/applyForSalonAppointment", {"applications", "", {{"comment", "content"}, {"site", "sellerId"}}}},
      {"userService/updateEssentialInformation", {"users", "", {{"visitingCardId", "visitingCard"}}}},
      {"userService/updateUserIntroduce", {"users"}},
      {"userService/saveUserEducation", {"users.userEducations"}},
      {"userService/updateUserEducation", {"users.userEducations"}},
      {"userService/saveUserWordExperience", {"users.userWordExperiences"}},
      {"userService/updateUserWordExperience", {"users.userWordExperiences"}},
      {"userQuestionService/save", {"userQuestions", "userQuestion"}},
      {"userQuestionService/update", {"userQuestions", "userQuestion"}},
      {"commentService/saveComment", {"comments", "str"}},
      {"commentService/saveUserComment", {"comments", "str"}},
      {"feedbackService/save", {"feedback"}},
      {"balanceOperationService/changeUserBankCard", {"bankCards", "", {{"id", "bankCardId"}}}},
      {"userAuthenticationService/saveRealNameAuthentication", {"certifications.realNameAuthentication"}},
      {"requirementService/saveRealEstateAuthentication", {"certifications.realEstateAuthentication"}},
      {"requirementService/saveRealCarAuthentication", {"certifications.realCarAuthentication"}},
      {"requirementService/saveRealEducationAuthentication", {"certifications.realEducationAuthentication"}},
  };
  return kinds;
}

// The map is empty, so no route is exempted; by the header's rule, every route must succeed with
// content for some caller.
const std::map<std::string, std::string>& routesWithoutData() {
  static const std::map<std::string, std::string> none = {};
  return none;
}

// For example, a route with path "/api.do", service "userService" and method "login" gives
// "userService/login". A route with path "/alipay.do" gives "/alipay.do", which matches the
// routeTable keys.
std::string nameOf(const demo::Route& route) {
  return route.path == "/api.do" ? route.service + "/" + route.method : route.path;
}

// Only the path "/api.do" is treated as a named call; any other path counts as a plain path,
// whatever its service and method say.
RouteReply callRoute(demo::ApiServer& api, const demo::Route& route, const Json& params, const std::string& token) {
  demo::ApiRequest request;
  // Named calls go out as GET and every plain path as POST, so an upload or a payment notice is
  // always posted.
  request.httpMethod = route.path == "/api.do" ? "GET" : "POST";
  request.path = route.path;
  request.service = route.service;
  request.method = route.method;
  // The full parameter object is attached to every request, plain paths included, in addition to
  // any form fields built below.
  request.paramsJson = std::make_shared<const Json>(params);
  // The header is always present; with token "" it carries an empty value rather than being left
  // out.
  request.headers = {{"x_access_token", token}};
  // Form fields and parts are built only for plain paths whose params are a JSON object. Any other
  // params for a plain path reach the server only through paramsJson.
  if (route.path != "/api.do" && params.is_object()) {
    for (const auto& [name, value] : params.items()) {
      // Strings go in as their raw text and everything else as its JSON text: 5 becomes "5", true
      // becomes "true", and {"a":1} becomes "{\"a\":1}".
      const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
      // The member "file" becomes the one upload part, with a fixed file name and a JPEG content
      // type; its text is the file content.
      if (name == "file") {
        demo::UploadPart part;
        part.name = "file";
        part.fileName = "walk.jpg";
        part.contentType = "image/jpeg";
        part.content = text;
        request.parts.push_back(std::move(part));
      } else {
        request.fields.emplace(name, text);
      }
    }
  }
  // Only the handling and the parsing are guarded. A throw while the request is being built above
  // escapes to the caller.
  try {
    RouteReply reply;
    const demo::ApiReply answered = api.handle(request);
    reply.body = answered.body;
    reply.status = answered.status;
    // Parsing with exceptions off returns a discarded value for a body that is not JSON (a file).
    // That value is replaced by null so callers see null, as RouteReply documents.
    reply.json = Json::parse(reply.body, nullptr, false);
    if (reply.json.is_discarded()) reply.json = Json();
    return reply;
  } catch (const std::exception& e) {
    // ADD_FAILURE records a non-fatal failure and the walk goes on. The default reply it returns
    // has status 0, an empty body and null JSON, so succeedsWithContent and bareSuccess both
    // report false for it.
    ADD_FAILURE() << nameOf(route) << " with " << params.dump() << " failed the server: " << e.what();
    return {};
  }
}

// The route is always "/api.do". The access given here, kAnyone, is not read by callRoute; the
// rule in force is whatever the server registered.
RouteReply callNamed(demo::ApiServer& api, const std::string& service, const std::string& method, const Json& params,
                     const std::string& token) {
  return callRoute(api, demo::Route{"/api.do", service, method, demo::kAnyone}, params, token);
}

// {"code":"SUCCESS"} counts as a bare success, but {"code":"SUCCESS","result":null} does not,
// because contains reports a member even when its value is null.
bool bareSuccess(const RouteReply& reply) {
  return reply.json.is_object() && reply.json.value("code", "") == "SUCCESS" && !reply.json.contains("result");
}

// The order of checks matters: the shape of a non-call reply is settled first, then the code, then
// whether a result is present, and only then the kind of result.
bool succeedsWithContent(const RouteReply& reply, bool bareCounts) {
  // A reply that is not a JSON object, or has no "code" member, is judged as a plain path's reply:
  // status 200 and a non-empty body. For example, a file served with 200 passes.
  if (!reply.json.is_object() || !reply.json.contains("code")) return reply.status == 200 && !reply.body.empty();
  if (reply.json.value("code", "") != "SUCCESS") return false;
  // Without a result, the caller decides: bareCounts true lets an action's bare success count.
  if (!reply.json.contains("result")) return bareCounts;
  const Json& result = reply.json["result"];
  // A paged result counts when its list has rows. Otherwise it counts when any member other than
  // "list" and "pageModel" is non-empty. JSON empty() is false for numbers and strings, so
  // {"list":[],"total":0} passes while {"list":[],"pageModel":{"page":1}} fails.
  if (result.is_object() && result.contains("list")) {
    // A list's rows, or what a record beside its (empty) list holds.
    if (result["list"].is_array() && !result["list"].empty()) return true;
    return std::any_of(result.items().begin(), result.items().end(), [](const auto& member) {
      return member.key() != "list" && member.key() != "pageModel" && !member.value().empty();
    });
  }
  // Texts that stand for nothing, namely "", "0" and "false", fail; "1" or an id passes.
  if (result.is_string()) {
    const std::string text = result.get<std::string>();
    return !text.empty() && text != "0" && text != "false";
  }
  // Any other array or object passes exactly when it has members.
  if (result.is_structured()) return !result.empty();
  // Remaining scalars fail only as null, false or 0; for example 5 or true passes.
  return !result.is_null() && result != Json(false) && result != Json(0);
}

// Fields are taken by value, so the caller's object is left as it was. nlohmann::json keeps object
// members ordered by name, so the text is built in name order.
// {"total_fee":"1.00","out_trade_no":"o1","sign_type":"HMAC-SHA256"} signs
// "out_trade_no=o1&total_fee=1.00".
Json signedNotice(Json fields, const std::string& key) {
  std::string text;
  for (const auto& [name, value] : fields.items()) {
    // Any "sign" already present is left out of the text and then replaced below, so re-signing a
    // signed notice gives the same result.
    if (name == "sign" || name == "sign_type") continue;
    text += (text.empty() ? "" : "&") + name + "=" + (value.is_string() ? value.get<std::string>() : value.dump());
  }
  // When plat::hmacSha256Hex yields no value, "sign" is set to "", and that empty signature is
  // still sent.
  fields["sign"] = plat::hmacSha256Hex(key, text).value_or("");
  return fields;
}

// The handler currently served is copied into the wrapper, so the wrapper calls the route's
// previous handler rather than itself. `after` runs only after that handler returns, so it sees
// the world as the handler left it. The reply goes back unchanged.
bool plantAfterCall(demo::ApiServer& api, const char* service, const char* method, demo::Access access,
                    std::function<void(const demo::ApiRequest& request, const demo::ApiReply& reply)> after) {
  const demo::ApiHandler handler = api.handlerOf(service, method);
  // Returns false without registering anything when the service and method have no handler.
  if (!handler) return false;
  api.on(service, method, access, [handler, after](const demo::ApiRequest& request) {
    const demo::ApiReply reply = handler(request);
    after(request, reply);
    return reply;
  });
  return true;
}

// The world is captured by reference, so it must outlive every later call of this route. The
// caller is the users record whose "token" equals the request's x_access_token header, looked up
// after the handler has run; the reply itself is ignored.
bool plantAfter(demo::ApiServer& api, demo::WorldStore& world, const char* service, const char* method,
                demo::Access access, std::function<void(const Json& caller)> after) {
  return plantAfterCall(api, service, method, access, [&world, after](const demo::ApiRequest& request, auto&&) {
    after(world.find("users", "token", request.header("x_access_token")));
  });
}

// When the rule names an object, the id is written inside that member of params, and operator[]
// creates the member if it is missing. With inside "str", key "userId" and params
// {"str":{"id":"i-none"}}, the result is {"str":{"id":"i-none","userId":"u-1001"}}. Any value
// already under the key is overwritten.
void nameCaller(const demo::Route& route, Json& params, const std::string& userId) {
  if (route.access.kind != demo::Access::Kind::ActsAs) return;
  Json& scope = route.access.inside ? params[route.access.inside] : params;
  scope[route.access.key] = userId;
}

}  // namespace demo_routes_test
