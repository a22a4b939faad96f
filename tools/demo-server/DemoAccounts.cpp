/*
 * Seeds the demo world's account records (users, certifications, bills, bank cards, withdrawal
 * terms, profile questions, professions and seller accounts) into the shared WorldStore and
 * answers the account, certification, wallet, question and feedback calls of "/api.do". Every
 * handler is a member function of one Accounts object; each registered lambda holds that object
 * and runs its handler under the object's mutex, so one call's find, change and put on the world
 * never interleaves with another's. State passes between calls only through world tables and the
 * shared id counter. sendVeriCode leaves a code record that register, resetPwd and
 * bundlingCellphone consume; submitChargeApplication opens an order that unificationPay prices and
 * changeChargeApplicationStatus settles; savePermissionAnswer records a pair that getUserHomepage
 * reads; login leaves a token that caller() looks users up by.
 */
#include "DemoAccounts.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ApiServer.h"
#include "DemoWire.h"
#include "WorldStore.h"

namespace demo {

using Json = nlohmann::json;

namespace {

// The accounts' part of the demo world. Users keep the members other parts of the world gave them and gain their
// wire records here. Passwords are the demo accounts' own ("demo1234"); nothing of the client depends on them.
constexpr const char* kAccountSeed = R"({
  "users": [
    {"userId": "u-1001", "cellphone": "13800138001", "accountNo": "13800138001", "password": "demo1234",
     "userName": "林晓", "nickName": "林晓", "sex": "FEMALE", "birthday": "1997-03-15 00:00:00", "age": "27",
     "portrait": "portrait_1001.jpg", "introduce": "喜欢摄影和咖啡，周末常去看展。", "nativePlace": "浙江杭州",
     "occupation": "产品经理", "visitingCardId": "card_1001", "province": "北京市", "city": "北京",
     "district": "朝阳区", "address": "北京市朝阳区", "permissionType": "all", "realNameStatus": "pass",
     "isRealName": true, "isRealEducation": true, "isRealEstate": true, "isRealCar": false, "isReferrer": true,
     "referrer": "", "userScore": "4.8", "score": "96", "attentionCount": "12", "fansCount": "36",
     "KAACount": "18", "inviteCount": "9", "failsCount": "1", "leaveEarlyCount": "0", "salonScore": "92",
     "salonCount": "3", "salonFailsCount": "0", "salonLateCount": "1", "salonAttendCount": "7",
     "userBalance": 1280.5, "loginCount": 42, "initial": "L",
     "currentProfession": {"professionId": "pf-3", "name": "互联网"},
     "interestedIndustry": [{"professionId": "pf-5", "name": "文化传媒"}, {"professionId": "pf-2", "name": "金融"}],
     "photos": [{"id": "ph-1", "image": "photo_1001_1.jpg", "type": "USER"},
                {"id": "ph-2", "image": "photo_1001_2.jpg", "type": "USER"},
                {"id": "ph-3", "image": "photo_1001_3.jpg", "type": "USER"}],
     "userEducations": [{"id": "ed-1", "grade": "本科", "schoolName": "浙江大学", "startTime": "2015-09-01 00:00:00",
                         "endTime": "2019-07-01 00:00:00"}],
     "userWordExperiences": [{"id": "we-1", "companyName": "北京云图科技", "occupationName": "产品经理",
                              "workingHours": "2019-2024"}],
     "userRequirements": [{"id": "ur-1", "requirementId": "76d65178-739e-420b-8486-d9cf2cd0119e",
                           "requirementName": "有房", "requirementType": "FIXEDASSETS", "enabled": "1"}]},
    {"userId": "u-1002", "cellphone": "13800138002", "accountNo": "13800138002", "password": "demo1234",
     "userName": "周毅", "nickName": "周毅", "sex": "MALE", "birthday": "1993-08-02 00:00:00", "age": "31",
     "portrait": "portrait_1002.jpg", "introduce": "做投资的，也爱跑步。", "nativePlace": "江苏南京",
     "occupation": "投资经理", "province": "北京市", "city": "北京", "district": "海淀区",
     "permissionType": "question", "realNameStatus": "audit", "isRealName": false, "isRealEducation": false,
     "isRealEstate": false, "isRealCar": true, "isReferrer": false, "referrer": "13800138001", "userScore": "4.2",
     "attentionCount": "5", "fansCount": "8", "KAACount": "4", "inviteCount": "2", "failsCount": "0",
     "salonScore": "80", "salonCount": "0", "salonAttendCount": "2", "userBalance": 56.0, "initial": "Z",
     "currentProfession": {"professionId": "pf-2", "name": "金融"},
     "photos": [{"id": "ph-4", "image": "photo_1002_1.jpg", "type": "USER"}],
     "userEducations": [], "userWordExperiences": [], "userRequirements": []},
    {"userId": "u-1003", "cellphone": "13800138003", "accountNo": "13800138003", "password": "demo1234",
     "userName": "陈冉", "nickName": "陈冉", "sex": "FEMALE", "birthday": "2000-01-20 00:00:00", "age": "24",
     "portrait": "", "introduce": "", "city": "上海", "permissionType": "conditions", "realNameStatus": "",
     "isRealName": false, "isRealEducation": false, "isRealEstate": false, "isRealCar": false,
     "isReferrer": false, "referrer": "13800138001", "userScore": "0", "attentionCount": "0", "fansCount": "1",
     "userBalance": 0, "initial": "C", "photos": [], "userEducations": [], "userWordExperiences": [],
     "userRequirements": []},
    {"userId": "u-1004", "cellphone": "13800138004", "accountNo": "13800138004", "password": "demo1234",
     "userName": "王嘉", "nickName": "王嘉", "sex": "MALE", "birthday": "1988-11-11 00:00:00", "age": "36",
     "portrait": "portrait_1004.jpg", "introduce": "连续创业者，正在找早期合伙人。", "occupation": "创始人",
     "city": "深圳", "permissionType": "apply", "realNameStatus": "pass", "isRealName": true,
     "isRealEducation": false, "isRealEstate": true, "isRealCar": true, "isReferrer": true, "referrer": "",
     "userScore": "4.9", "attentionCount": "40", "fansCount": "210", "KAACount": "33", "inviteCount": "27",
     "failsCount": "0", "salonScore": "98", "salonCount": "11", "salonAttendCount": "15", "userBalance": 3520.0,
     "initial": "W", "currentProfession": {"professionId": "pf-1", "name": "制造业"},
     "photos": [{"id": "ph-5", "image": "photo_1004_1.jpg", "type": "USER"}],
     "userEducations": [{"id": "ed-2", "grade": "硕士", "schoolName": "清华大学", "startTime": "2010-09-01 00:00:00",
                         "endTime": "2013-07-01 00:00:00"}],
     "userWordExperiences": [], "userRequirements": []}
  ],
  "certifications": [
    {"userId": "u-1001",
     "realNameAuthentication": {"id": "rn-1", "userId": "u-1001", "userName": "林晓", "idCard": "110101199703150022",
       "referee": "", "photoFront": "idf_1001.jpg", "photoNegative": "idb_1001.jpg", "holdIdcard": "idh_1001.jpg",
       "birthday": "1997-03-15 00:00:00", "sex": "FEMALE", "isAuditing": "pass"},
     "realEducationAuthentication": {"id": "ce-1", "userId": "u-1001", "highestEducation": "本科",
       "educationNumber": "103351201905001234", "images": [{"id": "im-1", "imageName": "edu_1001.jpg"}],
       "imagesIds": "edu_1001", "isAuditing": "pass"},
     "realEstateAuthentication": {"id": "cs-1", "userId": "u-1001", "userName": "林晓", "estateId": "京(2021)朝阳区不动产权第0012345号",
       "images": [{"id": "im-2", "imageName": "estate_1001.jpg"}], "imagesIds": "estate_1001", "isAuditing": "pass"},
     "realCarAuthentication": {"id": "cc-1", "userId": "u-1001", "drivingLicense": "京A12345",
       "drivingImage": "driving_1001.jpg", "vehicleLicense": "LSVAB4187E2123456", "vehicleImage": "vehicle_1001.jpg",
       "isAuditing": "notPass"}},
    {"userId": "u-1002",
     "realNameAuthentication": {"id": "rn-2", "userId": "u-1002", "userName": "周毅", "idCard": "320102199308020031",
       "referee": "13800138001", "photoFront": "idf_1002.jpg", "photoNegative": "idb_1002.jpg",
       "holdIdcard": "idh_1002.jpg", "birthday": "1993-08-02 00:00:00", "sex": "MALE", "isAuditing": "audit"},
     "realCarAuthentication": {"id": "cc-2", "userId": "u-1002", "drivingLicense": "京B67890",
       "drivingImage": "driving_1002.jpg", "vehicleLicense": "LFV2A21K7A3012345", "vehicleImage": "vehicle_1002.jpg",
       "isAuditing": "pass"}},
    {"userId": "u-1004",
     "realNameAuthentication": {"id": "rn-4", "userId": "u-1004", "userName": "王嘉", "idCard": "440304198811110015",
       "referee": "", "photoFront": "idf_1004.jpg", "photoNegative": "idb_1004.jpg", "holdIdcard": "idh_1004.jpg",
       "birthday": "1988-11-11 00:00:00", "sex": "MALE", "isAuditing": "pass"}}
  ],
  "bills": [
    {"id": "b-1", "userId": "u-1001", "money": "1000.00", "type": "Recharge", "status": "achieve", "sellerId": "",
     "date": "2024-05-02 09:12:00"},
    {"id": "b-2", "userId": "u-1001", "money": "200.00", "type": "alipay", "status": "achieve", "sellerId": "",
     "date": "2024-05-06 20:31:00"},
    {"id": "b-3", "userId": "u-1001", "money": "-50.00", "type": "SalonChargeback", "status": "", "sellerId": "m-2001",
     "date": "2024-05-10 14:00:00"},
    {"id": "b-4", "userId": "u-1001", "money": "50.00", "type": "Restitution", "status": "", "sellerId": "m-2001",
     "date": "2024-05-11 10:00:00"},
    {"id": "b-5", "userId": "u-1001", "money": "-100.00", "type": "Withdraw", "status": "accepted", "sellerId": "",
     "date": "2024-05-18 16:45:00"},
    {"id": "b-6", "userId": "u-1001", "money": "-1.00", "type": "Poundage", "status": "", "sellerId": "",
     "date": "2024-05-18 16:45:00"},
    {"id": "b-7", "userId": "u-1001", "money": "88.00", "type": "WXPay", "status": "achieve", "sellerId": "",
     "date": "2024-05-20 12:00:00"},
    {"id": "b-8", "userId": "u-1001", "money": "20.00", "type": "Audience", "status": "", "sellerId": "",
     "date": "2024-05-21 21:10:00"},
    {"id": "b-9", "userId": "u-1001", "money": "5.00", "type": "leaveEarly", "status": "", "sellerId": "",
     "date": "2024-05-22 22:00:00"},
    {"id": "b-10", "userId": "u-1001", "money": "-9.50", "type": "DeductionSystem", "status": "", "sellerId": "",
     "date": "2024-05-23 09:00:00"},
    {"id": "b-11", "userId": "u-1002", "money": "56.00", "type": "Recharge", "status": "achieve", "sellerId": "",
     "date": "2024-05-12 08:00:00"},
    {"id": "b-12", "userId": "u-1002", "money": "30.00", "type": "Withdraw", "status": "failure", "sellerId": "",
     "date": "2024-05-15 08:00:00"}
  ],
  "bankCards": [
    {"id": "bc-1", "userId": "u-1001", "cardName": "林晓", "bankName": "招商银行", "bankCardNumber": "6225880112345678",
     "branchName": "北京朝阳支行", "bankType": "CMB", "isDefault": true},
    {"id": "bc-2", "userId": "u-1001", "cardName": "林晓", "bankName": "中国工商银行",
     "bankCardNumber": "6222020200112233445", "branchName": "北京建国门支行", "bankType": "ICBC", "isDefault": false},
    {"id": "bc-3", "userId": "u-1004", "cardName": "王嘉", "bankName": "中国建设银行",
     "bankCardNumber": "6217000010012345678", "branchName": "深圳南山支行", "bankType": "CCB", "isDefault": true}
  ],
  "withdrawTerms": [
    {"userId": "u-1001", "withdrawCount": 1, "exchangeRate": "1"},
    {"userId": "u-1004", "withdrawCount": 0, "exchangeRate": "1"}
  ],
  "userQuestions": [
    {"id": "q-1002", "userId": "u-1002", "type": "TEXT", "question": "我最喜欢的运动？", "answer": "跑步",
     "createdTime": "2024-04-01 10:00:00", "updatedTime": "2024-04-01 10:00:00", "createdBy": "u-1002",
     "updatedBy": "u-1002", "enabled": "1"}
  ],
  "professions": [
    {"professionId": "pf-1", "name": "制造业"}, {"professionId": "pf-2", "name": "金融"},
    {"professionId": "pf-3", "name": "互联网"}, {"professionId": "pf-4", "name": "教育"},
    {"professionId": "pf-5", "name": "文化传媒"}, {"professionId": "pf-6", "name": "医疗健康"},
    {"professionId": "pf-7", "name": "房地产"}, {"professionId": "pf-8", "name": "餐饮"}
  ],
  "sellerAccounts": [{"cellphone": "13800138004", "merchantId": "m-2001"}]
})";

// Reads a money parameter as a double. Any failure of std::stod (no leading number, or out of
// range) yields 0, which the wallet handlers then refuse as a parameter error. std::stod takes the
// longest leading number, so "12abc" reads as 12.
double amount(const Json& params, const char* key) {
  try {
    return std::stod(text(params, key));
  } catch (...) {
    return 0;
  }
}

// Formats money with two decimals, the form the seeded bills use: -9.5 gives "-9.50" and 1000
// gives "1000.00".
std::string yuan(double money) {
  char out[64];
  std::snprintf(out, sizeof out, "%.2f", money);
  return out;
}

// The handlers share the world and a counter for new ids; one lock keeps each read-change-write whole.
class Accounts : public std::enable_shared_from_this<Accounts> {
 public:
  // Holds the world by reference: the world must outlive this object, and this object lives as
  // long as any route that holds it.
  explicit Accounts(WorldStore& world) : world_(world) {}

  // Runs once, before the routes are added. Seeded users are merged into whatever record other
  // parts of the world already keep under the same userId: seed keys overwrite, other members
  // stay. Every other seeded kind is put as it stands, keyed by the member named beside it.
  void seed() {
    // Parsed with exceptions off, so a malformed seed gives no exception at start.
    Json seed = Json::parse(kAccountSeed, nullptr, false);
    for (const auto& user : seed["users"]) {
      Json merged = world_.find("users", "userId", user["userId"].get<std::string>());
      if (!merged.is_object()) merged = Json::object();
      // A key in both records takes the seed's value; keys only other parts set, such as a token
      // given earlier, are kept.
      for (const auto& [key, value] : user.items()) merged[key] = value;
      world_.put("users", "userId", merged);
    }
    // Each table's key member: certifications and withdrawal terms are one record per user, seller
    // accounts one per cellphone, and the rest are one per id.
    for (const auto& [kind, key] : {std::pair{"certifications", "userId"},
                                    {"bills", "id"},
                                    {"bankCards", "id"},
                                    {"withdrawTerms", "userId"},
                                    {"userQuestions", "id"},
                                    {"professions", "professionId"},
                                    {"sellerAccounts", "cellphone"}}) {
      for (const auto& record : seed[kind]) world_.put(kind, key, record);
    }
  }

  // Registers every call this object answers. The object must already be owned by a
  // std::shared_ptr, because route() takes shared_from_this().
  void add(ApiServer& api);

 private:
  using Handler = ApiReply (Accounts::*)(const Json& params, const ApiRequest& request);
  // Wraps a member handler as an ApiHandler. The lambda copies a shared_ptr to this object, so the
  // object lives as long as the server keeps the route. Without shared ownership, shared_from_this
  // throws std::bad_weak_ptr.
  void route(ApiServer& api, const char* service, const char* method, Handler handler) {
    api.on(service, method, [self = shared_from_this(), handler](const ApiRequest& request) {
      // One lock for all handlers of this object, held for the whole handler. This is what keeps a
      // read-change-write of a user, order or card whole when the server runs calls on several
      // threads.
      std::lock_guard lock(self->mutex_);
      // Every handler gets the request's decoded parameters and the request itself, which some use
      // for the token header.
      return (self.get()->*handler)(request.params(), request);
    });
  }

  // One counter serves all new ids, tokens and nonces, so ids never repeat across kinds within a
  // run. Starting from 5000, the first new user is "u-5001", and a saved education after it is
  // "ed-5002".
  std::string newId(const char* prefix) { return std::string(prefix) + "-" + std::to_string(++lastId_); }
  // A missing user comes back as a non-object, which every caller checks with is_object() before
  // use.
  Json user(const std::string& userId) { return world_.find("users", "userId", userId); }
  // Finds the user whose stored token equals the "x_access_token" header. With no header it
  // returns JSON null without a lookup.
  Json caller(const ApiRequest& request) {
    std::string token = request.header("x_access_token");
    return token.empty() ? Json() : world_.find("users", "token", token);
  }
  // Gives the user a fresh token and one more login, and stores the record, so caller() can find
  // the user by that token afterwards. A later login replaces the token in the stored record, and
  // the earlier one no longer finds the user.
  Json loggedIn(Json user) {
    // The token joins the userId with the next counter value, e.g. "demo-u-1001-5001" for the
    // first id taken in a run.
    user["token"] = "demo-" + user["userId"].get<std::string>() + "-" + std::to_string(++lastId_);
    // A user without a loginCount starts from 0, so its first login stores 1; the seeded 42
    // becomes 43.
    user["loginCount"] = user.value("loginCount", 0) + 1;
    world_.put("users", "userId", user);
    return user;
  }
  // A code matches only when sendVeriCode stored one for this cellphone with the same veriType,
  // and the sent "veriCode" equals the single demo code. A code asked for registering therefore
  // cannot reset a password.
  bool codeMatches(const Json& params, const std::string& cellphone, const std::string& veriType) {
    Json sent = world_.find("smsCodes", "cellphone", cellphone);
    return sent.is_object() && sent.value("veriType", "") == veriType && text(params, "veriCode") == kDemoVeriCode;
  }
  // Bills carry money as two-decimal text and the current time. A bill put under an id that
  // already exists goes in under that same id, which changeChargeApplicationStatus relies on to
  // settle the bill opened with its order.
  void addBill(const std::string& userId, double money, const std::string& type, const std::string& status,
               const std::string& id) {
    world_.put("bills", "id",
               {{"id", id},
                {"userId", userId},
                {"money", yuan(money)},
                {"type", type},
                {"status", status},
                {"sellerId", ""},
                {"date", now()}});
  }

  // userService and smsService
  ApiReply login(const Json& p, const ApiRequest&) {
    // The account number is looked up as a cellphone. An unknown account and a wrong password get
    // the same refusal, so the reply does not tell which one failed.
    Json u = world_.find("users", "cellphone", text(p, "accountNo"));
    if (!u.is_object() || u.value("password", "") != text(p, "password")) {
      return refuse("ACCOUNT_OR_PASSWORD_ERROR", "账号或密码错误");
    }
    return ApiReply::success(loggedIn(u));
  }
  // The third-party identity is stored as "type:key", so the same key from two types counts as two
  // accounts.
  ApiReply thirdPartyLogin(const Json& p, const ApiRequest&) {
    std::string key = text(p, "thirdPartyType") + ":" + text(p, "thirdPartyKey");
    Json u = world_.find("users", "thirdPartyKey", key);
    if (!u.is_object()) {
      // A first sign-in creates the user here. loggedIn() then stores it with its token, so the
      // second sign-in with the same identity finds this record instead of making another.
      u = {{"userId", newId("u")},
           {"thirdPartyKey", key},
           {"thirdPartyType", text(p, "thirdPartyType")},
           {"userName", text(p, "nickName")},
           {"nickName", text(p, "nickName")},
           {"portrait", text(p, "portrait")},
           {"sex", text(p, "sex")},
           {"cellphone", ""},
           {"permissionType", "all"},
           {"realNameStatus", ""},
           {"userBalance", 0},
           {"photos", Json::array()}};
    }
    return ApiReply::success(loggedIn(u));
  }
  // Allows a registering code or a binding code only for a cellphone no user has, and a reset code
  // only for one a user has. Any other veriType is refused after those checks.
  ApiReply sendVeriCode(const Json& p, const ApiRequest&) {
    std::string cellphone = text(p, "cellphone"), type = text(p, "veriType");
    bool known = world_.find("users", "cellphone", cellphone).is_object();
    // The existence checks come before the type check, so for a known cellphone a bad type still
    // falls through to PARAM_ERROR rather than CELLPHONE_EXISTS.
    if ((type == "REGISTERVERICODE" || type == "BINDCELLPHONE") && known) {
      return refuse("CELLPHONE_EXISTS", "手机号已注册");
    }
    if (type == "RESETVERICODE" && !known) return refuse("USER_NOT_EXIST", "用户不存在");
    if (type != "REGISTERVERICODE" && type != "RESETVERICODE" && type != "BINDCELLPHONE") {
      return refuse("PARAM_ERROR", "参数错误");
    }
    // One pending code per cellphone: a later request replaces the earlier one's veriType.
    world_.put("smsCodes", "cellphone", {{"cellphone", cellphone}, {"veriType", type}});
    return ok();
  }
  // The checks run in order: cellphone free, registering code matches, referee known. The first
  // that fails decides the refusal, and none of them stores anything.
  ApiReply registerUser(const Json& p, const ApiRequest&) {
    std::string cellphone = text(p, "accountNo");
    if (world_.find("users", "cellphone", cellphone).is_object()) return refuse("CELLPHONE_EXISTS", "手机号已注册");
    if (!codeMatches(p, cellphone, "REGISTERVERICODE")) return refuse("VERICODE_ERROR", "验证码错误");
    // The referee is required and must be the cellphone of an existing user.
    if (!world_.find("users", "cellphone", text(p, "referee")).is_object()) {
      return refuse("REFERRER_NOT_EXIST", "邀请人不存在");
    }
    world_.put("users", "userId",
               {{"userId", newId("u")},
                {"cellphone", cellphone},
                {"accountNo", cellphone},
                {"password", text(p, "password")},
                {"userName", text(p, "username")},
                {"referrer", text(p, "referee")},
                {"sex", "SECRET"},
                {"permissionType", "all"},
                {"realNameStatus", ""},
                {"userBalance", 0},
                {"photos", Json::array()},
                {"userEducations", Json::array()},
                {"userWordExperiences", Json::array()}});
    // The code is used up, so registering again with it fails until a new one is sent.
    world_.remove("smsCodes", "cellphone", cellphone);
    return ok();
  }
  // Looks the account up by cellphone, checks the reset code for that cellphone, stores the new
  // password, and uses up the code.
  ApiReply resetPwd(const Json& p, const ApiRequest&) {
    Json u = world_.find("users", "cellphone", text(p, "accountNo"));
    if (!u.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    if (!codeMatches(p, text(p, "accountNo"), "RESETVERICODE")) return refuse("VERICODE_ERROR", "验证码错误");
    u["password"] = text(p, "password");
    world_.put("users", "userId", u);
    world_.remove("smsCodes", "cellphone", text(p, "accountNo"));
    return ok();
  }
  // Requires the old password to match the stored one before storing the new one. No code is
  // involved.
  ApiReply changePwd(const Json& p, const ApiRequest&) {
    Json u = world_.find("users", "cellphone", text(p, "accountNo"));
    if (!u.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    if (u.value("password", "") != text(p, "oldPassword")) return refuse("OLD_PASSWORD_ERROR", "原密码错误");
    u["password"] = text(p, "newPassword");
    world_.put("users", "userId", u);
    return ok();
  }
  // The new cellphone must have a binding code. sendVeriCode only gives one to a cellphone no user
  // has; the account number follows the cellphone.
  ApiReply bundlingCellphone(const Json& p, const ApiRequest&) {
    Json u = user(text(p, "userId"));
    std::string cellphone = text(p, "accountNo");
    if (!u.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    if (!codeMatches(p, cellphone, "BINDCELLPHONE")) return refuse("VERICODE_ERROR", "验证码错误");
    u["cellphone"] = cellphone;
    u["accountNo"] = cellphone;
    world_.put("users", "userId", u);
    world_.remove("smsCodes", "cellphone", cellphone);
    return ok();
  }
  // Answers "1" or "0" as text, by whether any user has the sent mobile as cellphone.
  ApiReply checkReferrerUser(const Json& p, const ApiRequest&) {
    return ApiReply::success(world_.find("users", "cellphone", text(p, "mobile")).is_object() ? "1" : "0");
  }
  // Whether the visitor may see the full homepage. The owner always may; so may anyone when the
  // owner's permission type is empty or "all", or a visitor whose answer savePermissionAnswer
  // recorded, or a call that sends permission "permission".
  ApiReply getUserHomepage(const Json& p, const ApiRequest&) {
    Json u = user(text(p, "userId"));
    if (!u.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    std::string visitor = text(p, "visitorId");
    std::string permission = u.value("permissionType", "");
    // The answer pair key is "owner/visitor", e.g. "u-1002/u-1003" after u-1003 answers u-1002's
    // question; savePermissionAnswer writes the same form.
    bool answered =
        world_.find("permissionAnswers", "pair", u["userId"].get<std::string>() + "/" + visitor).is_object();
    bool isPass = visitor == u["userId"] || permission.empty() || permission == "all" || answered ||
                  text(p, "permission") == "permission";
    // The owner sees the whole stored record, and anyone else sees publicUser's form of it. Either
    // way the password and token are erased before replying.
    Json shown = visitor == u["userId"] ? u : publicUser(u);
    shown.erase("password");
    shown.erase("token");
    return ApiReply::success({{"user", shown}, {"isPass", isPass}});
  }
  // Changes only the listed keys the call sends. A currentProfessionId that names no profession
  // leaves the current profession as it was.
  ApiReply updateEssentialInformation(const Json& p, const ApiRequest&) {
    Json u = user(text(p, "userId"));
    if (!u.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    for (const char* key : {"userName", "sex", "birthday", "nativePlace", "occupation", "portrait"}) {
      if (p.contains(key)) u[key] = text(p, key);
    }
    if (p.contains("visitingCard")) u["visitingCardId"] = text(p, "visitingCard");
    if (Json found = world_.find("professions", "professionId", text(p, "currentProfessionId")); found.is_object()) {
      u["currentProfession"] = found;
    }
    // Sending interestedIndustryId replaces the whole list with the professions it names. Ids that
    // name none are dropped, so an empty value empties the list.
    if (p.contains("interestedIndustryId")) {
      Json industries = Json::array();
      std::string ids = text(p, "interestedIndustryId");
      size_t start = 0;
      // Splits on ',' or ';'. For "pf-2;pf-5", the pieces are "pf-2" (end 4) and "pf-5" (end 9),
      // and start becomes 10 > 9, which stops the loop. A trailing separator leaves a final empty
      // piece that is looked up too.
      while (start <= ids.size()) {
        size_t end = ids.find_first_of(",;", start);
        if (end == std::string::npos) end = ids.size();
        Json found = world_.find("professions", "professionId", ids.substr(start, end - start));
        if (found.is_object()) industries.push_back(found);
        start = end + 1;
      }
      u["interestedIndustry"] = industries;
    }
    world_.put("users", "userId", u);
    return ok();
  }
  // Replaces the introduction with the sent text, which may be empty.
  ApiReply updateUserIntroduce(const Json& p, const ApiRequest&) {
    Json u = user(text(p, "userId"));
    if (!u.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    u["introduce"] = text(p, "introduce");
    world_.put("users", "userId", u);
    return ok();
  }
  // Education and work entries: one list member of the user, entries keyed by "id".
  ApiReply saveEntry(const Json& p, const char* list, const char* prefix, std::vector<const char*> keys) {
    // Appends a new entry with a fresh id and the listed keys, creating the list if the user has
    // none, and replies with the new id (e.g. "ed-5003").
    Json u = user(text(p, "userId"));
    if (!u.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    Json entry = {{"id", newId(prefix)}};
    for (const char* key : keys) entry[key] = text(p, key);
    if (!u[list].is_array()) u[list] = Json::array();
    u[list].push_back(entry);
    world_.put("users", "userId", u);
    return ApiReply::success(entry["id"]);
  }
  // Finds the entry whose "id" equals the parameter named by idKey and overwrites only the listed
  // keys. A user without the list at all is refused as an unknown user.
  ApiReply updateEntry(const Json& p, const char* list, const char* idKey, std::vector<const char*> keys) {
    Json u = user(text(p, "userId"));
    if (!u.is_object() || !u[list].is_array()) return refuse("USER_NOT_EXIST", "用户不存在");
    for (auto& entry : u[list]) {
      // Entries are matched on their stored "id", while the call names it under idKey (e.g.
      // "educationId"). The first match is changed and stored.
      if (entry.value("id", "") != text(p, idKey)) continue;
      for (const char* key : keys) entry[key] = text(p, key);
      world_.put("users", "userId", u);
      return ok();
    }
    return refuse("RECORD_NOT_EXIST", "记录不存在");
  }
  // Keeps every entry except those with the given id. If nothing was dropped, the id was unknown
  // and nothing is stored.
  ApiReply deleteEntry(const Json& p, const char* list, const char* idKey) {
    Json u = user(text(p, "userId"));
    if (!u.is_object() || !u[list].is_array()) return refuse("USER_NOT_EXIST", "用户不存在");
    Json kept = Json::array();
    for (const auto& entry : u[list]) {
      if (entry.value("id", "") != text(p, idKey)) kept.push_back(entry);
    }
    if (kept.size() == u[list].size()) return refuse("RECORD_NOT_EXIST", "记录不存在");
    u[list] = kept;
    world_.put("users", "userId", u);
    return ok();
  }
  ApiReply saveUserEducation(const Json& p, const ApiRequest&) {
    return saveEntry(p, "userEducations", "ed", {"grade", "schoolName", "startTime", "endTime"});
  }
  ApiReply updateUserEducation(const Json& p, const ApiRequest&) {
    return updateEntry(p, "userEducations", "educationId", {"grade", "schoolName", "startTime", "endTime"});
  }
  ApiReply deleteUserEducation(const Json& p, const ApiRequest&) {
    return deleteEntry(p, "userEducations", "educationId");
  }
  // Work entries take only the company and occupation, so a seeded workingHours stays untouched by
  // updates.
  ApiReply saveUserWordExperience(const Json& p, const ApiRequest&) {
    return saveEntry(p, "userWordExperiences", "we", {"companyName", "occupationName"});
  }
  ApiReply updateUserWordExperience(const Json& p, const ApiRequest&) {
    return updateEntry(p, "userWordExperiences", "wordExperienceId", {"companyName", "occupationName"});
  }
  ApiReply deleteUserWordExperience(const Json& p, const ApiRequest&) {
    return deleteEntry(p, "userWordExperiences", "wordExperienceId");
  }
  // The portrait is stored as the upload's id with ".jpg" appended, the same form as the newName
  // the upload paths reply with.
  ApiReply updateUserPortrait(const Json& p, const ApiRequest&) {
    Json u = user(text(p, "userId"));
    if (!u.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    u["portrait"] = text(p, "imageId") + ".jpg";
    world_.put("users", "userId", u);
    return ok();
  }
  // A user without a stored permission type reads as "all", which getUserHomepage also treats as
  // open.
  ApiReply getPermission(const Json& p, const ApiRequest&) {
    Json u = user(text(p, "userId"));
    if (!u.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    return ApiReply::success(u.value("permissionType", "all"));
  }
  ApiReply updatePermission(const Json& p, const ApiRequest&) {
    Json u = user(text(p, "userId"));
    std::string type = text(p, "permissionType");
    if (!u.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    // Only these four permission types are stored; anything else is refused and the user stays as
    // it was.
    if (type != "all" && type != "conditions" && type != "apply" && type != "question") {
      return refuse("PARAM_ERROR", "参数错误");
    }
    u["permissionType"] = type;
    world_.put("users", "userId", u);
    return ApiReply::success("SUCCESS");
  }
  // Stores the sent channel id on the user, replacing any earlier one.
  ApiReply changeChannelId(const Json& p, const ApiRequest&) {
    Json u = user(text(p, "userId"));
    if (!u.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    u["channelId"] = text(p, "channelId");
    world_.put("users", "userId", u);
    return ApiReply::success("SUCCESS");
  }
  // Lists users whose name contains the keyword, in publicUser's form, ranked by their invite
  // count.
  ApiReply searchInviteStar(const Json& p, const ApiRequest&) {
    std::vector<Json> stars;
    for (const auto& u : world_.records("users")) {
      if (!contains(u.value("userName", ""), text(p, "keyword"))) continue;
      Json star = publicUser(u);
      star["isActive"] = true;
      star["enabled"] = true;
      // The count is the seeded text ("0" when absent). The sort reads it with number(), and
      // stable_sort keeps world order among equal counts.
      star["orderBy"] = u.value("inviteCount", "0");
      stars.push_back(star);
    }
    std::stable_sort(stars.begin(), stars.end(),
                     [](const Json& a, const Json& b) { return number(a, "orderBy", 0) > number(b, "orderBy", 0); });
    return ApiReply::success(page(stars, number(p, "pageSize", 20), number(p, "pageNo", 1)));
  }
  // Lists users matching the keyword, leaving out the caller found by token. A call without a
  // known token excludes no one.
  ApiReply getMightWantToSee(const Json& p, const ApiRequest& request) {
    Json me = caller(request);
    std::vector<Json> people;
    int metres = 350;
    for (const auto& u : world_.records("users")) {
      if (me.is_object() && u["userId"] == me["userId"]) continue;
      if (!contains(u.value("userName", ""), text(p, "keyword"))) continue;
      Json person = publicUser(u);
      person["distance"] = std::to_string(metres);
      // Each listed person gets a growing made-up distance: 350, then 350*3+120 = 1170, then 3630,
      // in the order the users are listed.
      metres = metres * 3 + 120;
      people.push_back(person);
    }
    return ApiReply::success(page(people, number(p, "pageSize", 20), number(p, "pageNo", 1)));
  }
  // Pages the profession table with a page size of 20 and page 1 unless the call sends others.
  ApiReply getProfessionList(const Json& p, const ApiRequest&) {
    return ApiReply::success(page(world_.records("professions"), number(p, "pageSize", 20), number(p, "pageNo", 1)));
  }
  // A user may invite others to register when marked as a referrer or when real-name status is
  // "pass". The answer is the text "true" or "false"; an unknown user gets "false".
  ApiReply validateInvitedToRegister(const Json& p, const ApiRequest&) {
    Json u = user(text(p, "userId"));
    bool may = u.is_object() && (u.value("isReferrer", false) || u.value("realNameStatus", "") == "pass");
    return ApiReply::success(may ? "true" : "false");
  }

  // Certifications
  Json certificationsOf(const std::string& userId) {
    // A user without certifications gets an object holding only the userId, so callers can add a
    // kind to it and put it as the user's record.
    Json c = world_.find("certifications", "userId", userId);
    return c.is_object() ? c : Json{{"userId", userId}};
  }
  // Stores one kind of certification inside the user's single certifications record. A
  // resubmission keeps the earlier id and sets the kind back to "audit", whatever it was.
  ApiReply saveCertification(const Json& p, const char* kind, const char* prefix, Json record) {
    std::string userId = text(p, "userId");
    if (!user(userId).is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    Json all = certificationsOf(userId);
    Json old = all.value(kind, Json::object());
    // The counter is advanced even when the earlier id is kept, because the default argument is
    // evaluated before value() looks.
    record["id"] = old.value("id", newId(prefix));
    record["userId"] = userId;
    record["isAuditing"] = "audit";
    all[kind] = record;
    world_.put("certifications", "userId", all);
    return ok();
  }
  // Builds the image members a certification carries from one "imageId". An empty id gives an
  // empty image list; otherwise the image is named id + ".jpg".
  static Json imageOf(const Json& p) {
    std::string id = text(p, "imageId");
    if (id.empty()) return {{"images", Json::array()}, {"imagesIds", ""}};
    return {{"images", Json::array({{{"id", id}, {"imageId", id}, {"imageName", id + ".jpg"}}})}, {"imagesIds", id}};
  }
  // Replies with every kind of certification the user has, without the userId, and with an empty
  // "list".
  ApiReply getAuthenticationAll(const Json& p, const ApiRequest&) {
    Json all = certificationsOf(text(p, "userId"));
    all.erase("userId");
    all["list"] = Json::array();
    return ApiReply::success(all);
  }
  // Stores the listed identity fields as sent, missing ones as text() reads them. The user's
  // real-name status then goes to "audit" as well.
  ApiReply saveRealNameAuthentication(const Json& p, const ApiRequest&) {
    Json record = Json::object();
    for (const char* key :
         {"userName", "idCard", "photoFront", "photoNegative", "referee", "birthday", "sex", "holdIdcard"}) {
      record[key] = text(p, key);
    }
    ApiReply reply = saveCertification(p, "realNameAuthentication", "rn", record);
    // Runs only for a known user, so a refused save changes nothing here either.
    if (Json u = user(text(p, "userId")); u.is_object()) {
      u["realNameStatus"] = "audit";
      std::string portrait = text(p, "portrait");
      // Ensures the portrait ends in ".jpg": "abc" becomes "abc.jpg", and "abc.jpg" stays. An
      // empty portrait leaves the stored one.
      if (!portrait.empty() && !(portrait.size() > 4 && portrait.compare(portrait.size() - 4, 4, ".jpg") == 0)) {
        portrait += ".jpg";
      }
      if (!portrait.empty()) u["portrait"] = portrait;
      world_.put("users", "userId", u);
    }
    return reply;
  }
  // The estate certification carries the image and holder fields; its id prefix is "cs".
  ApiReply saveRealEstateAuthentication(const Json& p, const ApiRequest&) {
    Json record = imageOf(p);
    record["userName"] = text(p, "userName");
    record["estateId"] = text(p, "estateId");
    return saveCertification(p, "realEstateAuthentication", "cs", record);
  }
  // The car certification takes its four fields as sent, with no image list of its own.
  ApiReply saveRealCarAuthentication(const Json& p, const ApiRequest&) {
    Json record = Json::object();
    for (const char* key : {"drivingLicense", "drivingImage", "vehicleLicense", "vehicleImage"}) {
      record[key] = text(p, key);
    }
    return saveCertification(p, "realCarAuthentication", "cc", record);
  }
  // The education certification carries the image, highest education and certificate number.
  ApiReply saveRealEducationAuthentication(const Json& p, const ApiRequest&) {
    Json record = imageOf(p);
    record["highestEducation"] = text(p, "highestEducation");
    record["educationNumber"] = text(p, "educationNumber");
    return saveCertification(p, "realEducationAuthentication", "ce", record);
  }
  // Replies with an empty success when the user has no real-name certification. Otherwise the
  // record gains image ids derived from its picture names.
  ApiReply getRealNameAuthentication(const Json& p, const ApiRequest&) {
    Json all = certificationsOf(text(p, "userId"));
    if (!all.contains("realNameAuthentication")) return ok();
    const Json& r = all["realNameAuthentication"];
    // An image id is the name up to its first '.', e.g. "idf_1001.jpg" gives "idf_1001"; a name
    // without a dot stays whole.
    auto idOf = [&](const char* key) {
      std::string name = r.value(key, "");
      return name.substr(0, name.find('.'));
    };
    Json info = r;
    info["photoFrontId"] = idOf("photoFront");
    info["photoNegativeId"] = idOf("photoNegative");
    info["holdIdcardId"] = idOf("holdIdcard");
    return ApiReply::success(info);
  }
  // Only a user whose real-name status is "pass" may publish an invitation; the answer is "true"
  // or "false" as text.
  ApiReply validatePublishInvite(const Json& p, const ApiRequest&) {
    Json u = user(text(p, "userId"));
    return ApiReply::success(u.is_object() && u.value("realNameStatus", "") == "pass" ? "true" : "false");
  }
  // A cellphone counts as a seller exactly when the seller accounts table holds it.
  ApiReply validateNetSeller(const Json& p, const ApiRequest&) {
    return ApiReply::success(world_.find("sellerAccounts", "cellphone", text(p, "cellphone")).is_object() ? "true"
                                                                                                          : "false");
  }

  // Wallet
  ApiReply getMyBalance(const Json& p, const ApiRequest&) {
    // A balance never stored reads as 0.0.
    Json u = user(text(p, "userId"));
    if (!u.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    return ApiReply::success({{"userId", u["userId"]}, {"userBalance", u.value("userBalance", 0.0)}});
  }
  // Lists only the user's bills, newest first, then pages them.
  ApiReply getUserBalanceOperationList(const Json& p, const ApiRequest&) {
    std::vector<Json> bills;
    for (const auto& bill : world_.records("bills")) {
      if (bill.value("userId", "") == text(p, "userId")) bills.push_back(bill);
    }
    // The dates are all "YYYY-MM-DD HH:MM:SS" text, so comparing the text orders them by time.
    // stable_sort keeps two bills of the same moment in world order, such as a withdrawal and its
    // fee.
    std::stable_sort(bills.begin(), bills.end(),
                     [](const Json& a, const Json& b) { return a.value("date", "") > b.value("date", ""); });
    return ApiReply::success(page(bills, number(p, "pageSize", 20), number(p, "pageNo", 1)));
  }
  // Opens an order as "accepted" and a pending Recharge bill under the order's id. The balance
  // changes only when changeChargeApplicationStatus settles it.
  ApiReply submitChargeApplication(const Json& p, const ApiRequest&) {
    std::string userId = text(p, "userId"), type = text(p, "type");
    double money = amount(p, "money");
    if (!user(userId).is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    // Only a positive amount through one of the two payment types is accepted; an unreadable
    // amount reads as 0 and is refused here.
    if (money <= 0 || (type != "alipay" && type != "WXPay")) return refuse("PARAM_ERROR", "参数错误");
    std::string orderId = newId("co");
    world_.put("chargeOrders", "orderId",
               {{"orderId", orderId}, {"userId", userId}, {"money", money}, {"type", type}, {"status", "accepted"}});
    addBill(userId, money, "Recharge", "accepted", orderId);
    return ApiReply::success(orderId);
  }
  // Answers a payment request for an open order with fixed demo signing fields. The price must be
  // the order's money in cents: 88.00 gives 8800. An absent price reads as -1 and never matches.
  ApiReply unificationPay(const Json& p, const ApiRequest&) {
    Json order = world_.find("chargeOrders", "orderId", text(p, "orderId"));
    if (!order.is_object()) return refuse("ORDER_NOT_EXIST", "订单不存在");
    // Rounded rather than truncated, so an amount such as 0.29 that is stored just below its cents
    // still gives 29.
    long fen = std::lround(order.value("money", 0.0) * 100);
    if (number(p, "price", -1) != fen) return refuse("PRICE_ERROR", "金额不符");
    auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    return ApiReply::success({{"returnCode", "SUCCESS"},
                              {"returnMsg", "OK"},
                              {"appid", "wxdemo0000000000"},
                              {"partnerid", "1900000109"},
                              {"prepayid", "wx" + order["orderId"].get<std::string>()},
                              {"noncestr", "demo" + std::to_string(++lastId_)},
                              {"timestamp", std::to_string(seconds.count())},
                              {"packages", "Sign=WXPay"},
                              {"sign", "DEMOSIGN"}});
  }
  // Marks the order achieved, credits the user once, and settles the order's bill. A second call
  // on an achieved order changes nothing and still replies SUCCESS.
  ApiReply changeChargeApplicationStatus(const Json& p, const ApiRequest&) {
    Json order = world_.find("chargeOrders", "orderId", text(p, "orderId"));
    if (!order.is_object()) return refuse("ORDER_NOT_EXIST", "订单不存在");
    if (order.value("status", "") != "achieve") {
      order["status"] = "achieve";
      world_.put("chargeOrders", "orderId", order);
      Json u = user(order["userId"].get<std::string>());
      u["userBalance"] = u.value("userBalance", 0.0) + order.value("money", 0.0);
      world_.put("users", "userId", u);
      addBill(order["userId"].get<std::string>(), order.value("money", 0.0), "Recharge", "achieve",
              order["orderId"].get<std::string>());
    }
    return ApiReply::success("SUCCESS");
  }
  // Adds a card, or replaces the one named by bankCardId. The number and holder's name are
  // required.
  ApiReply changeUserBankCard(const Json& p, const ApiRequest&) {
    std::string userId = text(p, "userId");
    if (!user(userId).is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    if (text(p, "bankCardNumber").empty() || text(p, "cardName").empty()) return refuse("PARAM_ERROR", "参数错误");
    std::string id = text(p, "bankCardId").empty() ? newId("bc") : text(p, "bankCardId");
    // A card is made default only when the user has no card yet: the flag stays true only if no
    // stored card belongs to the user.
    bool first = true;
    for (const auto& card : world_.records("bankCards")) first = first && card.value("userId", "") != userId;
    world_.put("bankCards", "id",
               {{"id", id},
                {"userId", userId},
                {"cardName", text(p, "cardName")},
                {"bankName", text(p, "bankName")},
                {"bankCardNumber", text(p, "bankCardNumber")},
                {"branchName", text(p, "branchName")},
                {"bankType", text(p, "bankType")},
                {"isDefault", first}});
    return ApiReply::success("SUCCESS");
  }
  // Collects the user's cards in world order.
  std::vector<Json> cardsOf(const std::string& userId) {
    std::vector<Json> cards;
    for (const auto& card : world_.records("bankCards")) {
      if (card.value("userId", "") == userId) cards.push_back(card);
    }
    return cards;
  }
  ApiReply getUserBankCardList(const Json& p, const ApiRequest&) {
    auto cards = cardsOf(text(p, "userId"));
    // The page size is at least 20 and at least the number of cards, so page 1 always holds them
    // all: with 3 cards it is 20, with 25 cards 25.
    return ApiReply::success(page(cards, std::max<int>(20, static_cast<int>(cards.size())), 1));
  }
  // Checks in order: known user, a card of that user, positive amount, enough balance. Then it
  // takes the money at once and records a negative Withdraw bill.
  ApiReply submitWithdrawChargeApplication(const Json& p, const ApiRequest&) {
    Json u = user(text(p, "userId"));
    double money = amount(p, "money");
    if (!u.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    Json card = world_.find("bankCards", "id", text(p, "bankCardId"));
    if (!card.is_object() || card["userId"] != u["userId"]) return refuse("BANKCARD_NOT_EXIST", "银行卡不存在");
    if (money <= 0) return refuse("PARAM_ERROR", "参数错误");
    // A withdrawal of exactly the balance is allowed: with 1280.5 held, 1280.5 passes and leaves
    // 0, and 1280.51 is refused.
    if (money > u.value("userBalance", 0.0)) return refuse("BALANCE_NOT_ENOUGH", "余额不足");
    u["userBalance"] = u.value("userBalance", 0.0) - money;
    world_.put("users", "userId", u);
    addBill(u["userId"].get<std::string>(), -money, "Withdraw", "accepted", newId("b"));
    Json terms = world_.find("withdrawTerms", "userId", u["userId"].get<std::string>());
    // A user without terms starts from 0 withdrawals and rate "1", so the first withdrawal stores
    // a count of 1.
    if (!terms.is_object()) terms = {{"userId", u["userId"]}, {"withdrawCount", 0}, {"exchangeRate", "1"}};
    terms["withdrawCount"] = terms.value("withdrawCount", 0) + 1;
    world_.put("withdrawTerms", "userId", terms);
    return ApiReply::success("SUCCESS");
  }
  // Replies with the card marked default, or the user's first card when none is marked, or an
  // empty success when the user has none.
  ApiReply getDefaultBankCard(const Json& p, const ApiRequest&) {
    auto cards = cardsOf(text(p, "userId"));
    if (cards.empty()) return ok();
    auto it = std::find_if(cards.begin(), cards.end(), [](const Json& c) { return c.value("isDefault", false); });
    return ApiReply::success(it != cards.end() ? *it : cards.front());
  }
  // Users without stored terms get 0 withdrawals at rate "1"; the userId is left out of the reply.
  ApiReply getInterest(const Json& p, const ApiRequest&) {
    Json terms = world_.find("withdrawTerms", "userId", text(p, "userId"));
    if (!terms.is_object()) terms = {{"withdrawCount", 0}, {"exchangeRate", "1"}};
    terms.erase("userId");
    return ApiReply::success(terms);
  }
  // Removes a card only when it belongs to the sent userId; another user's card id is answered as
  // if it did not exist.
  ApiReply deleteUserBankCard(const Json& p, const ApiRequest&) {
    Json card = world_.find("bankCards", "id", text(p, "id"));
    if (!card.is_object() || card.value("userId", "") != text(p, "userId")) {
      return refuse("BANKCARD_NOT_EXIST", "银行卡不存在");
    }
    world_.remove("bankCards", "id", text(p, "id"));
    return ok();
  }

  // Profile question and feedback
  ApiReply getQuestion(const Json& p, const ApiRequest&) {
    // At most one question per user is expected; a user without one gets an empty success.
    Json q = world_.find("userQuestions", "userId", text(p, "userId"));
    return q.is_object() ? ApiReply::success(q) : ok();
  }
  // Shared by save and update, whose fields come inside the "userQuestion" object. Both need a
  // known user and non-empty question and answer.
  ApiReply saveOrUpdateQuestion(const Json& p, bool update) {
    Json fields = p.value("userQuestion", Json::object());
    std::string userId = text(fields, "userId");
    if (!user(userId).is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    if (text(fields, "question").empty() || text(fields, "answer").empty()) return refuse("PARAM_ERROR", "参数错误");
    Json q = world_.find("userQuestions", "userId", userId);
    // Save requires that the user has no question yet and update that one exists; otherwise the
    // call is refused and nothing changes.
    if (update != q.is_object()) return refuse(update ? "RECORD_NOT_EXIST" : "RECORD_EXISTS", "问题状态不符");
    // A new question gets its id, its creation fields and the TEXT type once. Updates keep these
    // and change only the text and the updated fields.
    if (!q.is_object())
      q = {{"id", newId("q")},     {"userId", userId},    {"type", "TEXT"},
           {"createdTime", now()}, {"createdBy", userId}, {"enabled", "1"}};
    q["question"] = text(fields, "question");
    q["answer"] = text(fields, "answer");
    q["updatedTime"] = now();
    q["updatedBy"] = userId;
    // Stored under its id while found by userId, so the stored id must stay with its user for
    // later lookups.
    world_.put("userQuestions", "id", q);
    return ok();
  }
  ApiReply saveQuestion(const Json& p, const ApiRequest&) { return saveOrUpdateQuestion(p, false); }
  ApiReply updateQuestion(const Json& p, const ApiRequest&) { return saveOrUpdateQuestion(p, true); }
  // Records that a visitor answered an owner's question, with the fields inside
  // "userPermissionQuestion". The question must belong to the named owner. The answer itself is
  // not compared.
  ApiReply savePermissionAnswer(const Json& p, const ApiRequest&) {
    Json fields = p.value("userPermissionQuestion", Json::object());
    Json q = world_.find("userQuestions", "id", text(fields, "questionId"));
    if (!q.is_object() || q.value("userId", "") != text(fields, "userId")) {
      return refuse("RECORD_NOT_EXIST", "问题不存在");
    }
    if (text(fields, "visitorId").empty()) return refuse("PARAM_ERROR", "参数错误");
    // A later answer by the same visitor replaces the earlier pair record, naming the newest
    // question.
    world_.put("permissionAnswers", "pair",
               {{"pair", text(fields, "userId") + "/" + text(fields, "visitorId")},
                {"questionId", text(fields, "questionId")}});
    return ok();
  }
  // Stores any non-empty feedback under a fresh id; the userId is kept as sent, unchecked.
  ApiReply saveFeedback(const Json& p, const ApiRequest&) {
    if (text(p, "content").empty()) return refuse("PARAM_ERROR", "参数错误");
    world_.put(
        "feedback", "id",
        {{"id", newId("fb")}, {"userId", text(p, "userId")}, {"content", text(p, "content")}, {"createdTime", now()}});
    return ok();
  }

  // The world every handler reads and changes, shared with other parts of the server.
  WorldStore& world_;
  // Taken by route() around each handler call, never inside a handler.
  std::mutex mutex_;
  // Only advanced under the mutex, through newId, loggedIn and the payment nonce.
  long lastId_ = 5000;
};

// Binds each service and method name to its handler. Registering a service and method that is
// already taken is up to ApiServer::on.
void Accounts::add(ApiServer& api) {
  route(api, "userService", "login", &Accounts::login);
  route(api, "userService", "thirdPartyLogin", &Accounts::thirdPartyLogin);
  route(api, "smsService", "sendVeriCode", &Accounts::sendVeriCode);
  route(api, "userService", "register", &Accounts::registerUser);
  route(api, "userService", "resetPwd", &Accounts::resetPwd);
  route(api, "userService", "changePwd", &Accounts::changePwd);
  route(api, "userService", "bundlingCellphone", &Accounts::bundlingCellphone);
  route(api, "userService", "checkReferrerUser", &Accounts::checkReferrerUser);
  route(api, "userService", "getUserHomepage", &Accounts::getUserHomepage);
  route(api, "userService", "updateEssentialInformation", &Accounts::updateEssentialInformation);
  route(api, "userService", "updateUserIntroduce", &Accounts::updateUserIntroduce);
  route(api, "userService", "saveUserEducation", &Accounts::saveUserEducation);
  route(api, "userService", "updateUserEducation", &Accounts::updateUserEducation);
  route(api, "userService", "deleteUserEducation", &Accounts::deleteUserEducation);
  route(api, "userService", "saveUserWordExperience", &Accounts::saveUserWordExperience);
  route(api, "userService", "updateUserWordExperience", &Accounts::updateUserWordExperience);
  route(api, "userService", "deleteUserWordExperience", &Accounts::deleteUserWordExperience);
  route(api, "userService", "updateUserPortrait", &Accounts::updateUserPortrait);
  route(api, "userService", "getPermission", &Accounts::getPermission);
  route(api, "userService", "updatePermission", &Accounts::updatePermission);
  route(api, "userService", "changeChannelId", &Accounts::changeChannelId);
  route(api, "userService", "searchInviteStar", &Accounts::searchInviteStar);
  route(api, "userService", "getMightWantToSee", &Accounts::getMightWantToSee);
  route(api, "userService", "getProfessionList", &Accounts::getProfessionList);
  route(api, "userService", "validateInvitedToRegister", &Accounts::validateInvitedToRegister);

  route(api, "requirementService", "getAuthenticationAll", &Accounts::getAuthenticationAll);
  route(api, "userAuthenticationService", "saveRealNameAuthentication", &Accounts::saveRealNameAuthentication);
  route(api, "requirementService", "saveRealEstateAuthentication", &Accounts::saveRealEstateAuthentication);
  route(api, "requirementService", "saveRealCarAuthentication", &Accounts::saveRealCarAuthentication);
  route(api, "requirementService", "saveRealEducationAuthentication", &Accounts::saveRealEducationAuthentication);
  route(api, "inviteService", "getRealNameAuthentication", &Accounts::getRealNameAuthentication);
  route(api, "inviteService", "validatePublishInvite", &Accounts::validatePublishInvite);
  route(api, "inviteService", "validateNetSeller", &Accounts::validateNetSeller);

  route(api, "balanceOperationService", "getMyBalance", &Accounts::getMyBalance);
  route(api, "balanceOperationService", "getUserBalanceOperationList", &Accounts::getUserBalanceOperationList);
  route(api, "balanceOperationService", "submitChargeApplication", &Accounts::submitChargeApplication);
  route(api, "tencentPayService", "unificationPay", &Accounts::unificationPay);
  route(api, "balanceOperationService", "changeChargeApplicationStatus", &Accounts::changeChargeApplicationStatus);
  route(api, "balanceOperationService", "changeUserBankCard", &Accounts::changeUserBankCard);
  route(api, "balanceOperationService", "getUserBankCardList", &Accounts::getUserBankCardList);
  route(api, "balanceOperationService", "submitWithdrawChargeApplication", &Accounts::submitWithdrawChargeApplication);
  route(api, "balanceOperationService", "getDefaultBankCard", &Accounts::getDefaultBankCard);
  route(api, "balanceOperationService", "getInterest", &Accounts::getInterest);
  route(api, "balanceOperationService", "deleteUserBankCard", &Accounts::deleteUserBankCard);

  route(api, "userQuestionService", "get", &Accounts::getQuestion);
  route(api, "userQuestionService", "save", &Accounts::saveQuestion);
  route(api, "userQuestionService", "update", &Accounts::updateQuestion);
  route(api, "userPermissionQuestionService", "save", &Accounts::savePermissionAnswer);
  route(api, "feedbackService", "save", &Accounts::saveFeedback);
}

}  // namespace

// Creates the shared object, seeds the world, then registers the calls.
void addAccountHandlers(ApiServer& api, WorldStore& world) {
  // The routes own the handlers' state, so it lives as long as the server.
  auto accounts = std::make_shared<Accounts>(world);
  // Seeding comes before registering, so no call is answered against a world that lacks the seeded
  // records.
  accounts->seed();
  accounts->add(api);
}

}  // namespace demo
