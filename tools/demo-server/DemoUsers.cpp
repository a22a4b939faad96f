/*
 * Seeds the users, the audience members, the rival and the professions, and serves the account and
 * profile calls of "userService" and "smsService". Each handler reads a user record from the
 * world, changes a copy and puts it back whole. SMS codes use two kinds of record: "smsCodes"
 * holds the latest code per number and purpose, and kCodeGuards holds that pair's recent send
 * times and wrong tries. holdCodeBack must pass before sendCode, and takeCode spends the code.
 * Login pauses are kept per account under kLoginTries. dropSpentCodes clears dead code and guard
 * records now and then. addRoutes must set kept_ before the upload-checking handlers run.
 */
#include "DemoUsers.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "DemoPart.h"
#include "DemoPeople.h"
#include "DemoPictures.h"
#include "DemoRandom.h"
#include "DemoSms.h"
#include "DemoSocial.h"
#include "DemoTries.h"

namespace demo {

using Json = nlohmann::json;

namespace {

// Users keep the members other parts of the world gave them and gain their wire records here. The positions are
// where each one's phone last reported him, in his city. Passwords are the
// demo accounts' own ("demo1234"); nothing of the client depends on them. Scores are points out of 100. Balances
// come with the statements the wallet seeds.
constexpr const char* kUsersSeed = R"({
  "users": [
    {"userId": "u-1001", "cellphone": "13800138001", "accountNo": "13800138001", "password": "demo1234",
     "userName": "林晓", "nickName": "林晓", "sex": "FEMALE", "birthday": "1997-03-15 00:00:00", "age": "27",
     "portrait": "portrait_1001.jpg", "introduce": "喜欢摄影和咖啡，周末常去看展。", "nativePlace": "浙江省 杭州市",
     "occupation": "产品经理", "visitingCardId": "card_1001", "province": "北京市", "city": "北京",
     "district": "朝阳区", "address": "北京市朝阳区", "latitude": "39.9219", "longitude": "116.4436",
     "permissionType": "all", "realNameStatus": "pass",
     "isRealName": true, "isRealEducation": true, "isRealEstate": true, "isRealCar": false, "isReferrer": true,
     "referrer": "", "userScore": "96", "score": "96", "attentionCount": "12", "fansCount": "36",
     "KAACount": "18", "inviteCount": "9", "failsCount": "1", "leaveEarlyCount": "0", "salonScore": "92",
     "salonCount": "3", "salonFailsCount": "0", "salonLateCount": "1", "salonAttendCount": "7",
     "loginCount": 42, "initial": "L",
     "currentProfession": {"professionId": "pf-3", "name": "互联网"},
     "interestedIndustry": [{"professionId": "pf-5", "name": "文化传媒"}, {"professionId": "pf-2", "name": "金融"}],
     "photos": [{"id": "ph-1", "image": "photo_1001_1.jpg", "type": "USER"},
                {"id": "ph-2", "image": "photo_1001_2.jpg", "type": "USER"},
                {"id": "ph-3", "image": "photo_1001_3.jpg", "type": "USER"}],
     "userEducations": [{"id": "ed-1", "grade": "本科", "schoolName": "浙江大学", "startTime": "2015",
                         "endTime": "2019"}],
     "userWordExperiences": [{"id": "we-1", "companyName": "北京云图科技", "occupationName": "产品经理",
                              "workingHours": "2019-2024"}],
     "userRequirements": [{"id": "ur-1", "requirementId": "b86454f4-c186-42c8-8ea8-d82b26127cc7",
                           "requirementName": "女", "requirementType": "SEX", "enabled": "1"},
                          {"id": "ur-2", "requirementId": "fede112e-9598-425e-8545-c2f7871a0a4e",
                           "requirementName": "26～40岁", "requirementType": "AGE", "enabled": "1"},
                          {"id": "ur-3", "requirementId": "b53590c2-ab06-4d49-bade-5689f55f27ff",
                           "requirementName": "本科", "requirementType": "EDUCATION", "enabled": "1"},
                          {"id": "ur-4", "requirementId": "76d65178-739e-420b-8486-d9cf2cd0119e",
                           "requirementName": "有房", "requirementType": "FIXEDASSETS", "enabled": "1"},
                          {"id": "ur-5", "requirementId": "a30a5ae9-ac14-4839-b946-d1b5b27c6152",
                           "requirementName": "推荐人", "requirementType": "REFERRER", "enabled": "1"}]},
    {"userId": "u-1002", "cellphone": "13800138002", "accountNo": "13800138002", "password": "demo1234",
     "userName": "周毅", "nickName": "周毅", "sex": "MALE", "birthday": "1993-08-02 00:00:00", "age": "31",
     "portrait": "portrait_1002.jpg", "introduce": "做投资的，也爱跑步。", "nativePlace": "江苏省 南京市",
     "occupation": "投资经理", "province": "北京市", "city": "北京", "district": "海淀区",
     "latitude": "39.9593", "longitude": "116.2981",
     "permissionType": "question", "realNameStatus": "audit", "isRealName": false, "isRealEducation": false,
     "isRealEstate": false, "isRealCar": true, "isReferrer": false, "referrer": "13800138001", "userScore": "84",
     "attentionCount": "5", "fansCount": "8", "KAACount": "4", "inviteCount": "2", "failsCount": "0",
     "salonScore": "80", "salonCount": "0", "salonAttendCount": "2", "initial": "Z",
     "currentProfession": {"professionId": "pf-2", "name": "金融"},
     "photos": [{"id": "ph-4", "image": "photo_1002_1.jpg", "type": "USER"}],
     "userEducations": [], "userWordExperiences": [],
     "userRequirements": [{"id": "ur-6", "requirementId": "178f3c85-abde-4a8d-a90d-57a21e43c88a",
                           "requirementName": "有车", "requirementType": "FIXEDASSETS", "enabled": "1"}]},
    {"userId": "u-1003", "cellphone": "13800138003", "accountNo": "13800138003", "password": "demo1234",
     "userName": "陈冉", "nickName": "陈冉", "sex": "FEMALE", "birthday": "2000-01-20 00:00:00", "age": "24",
     "portrait": "", "introduce": "", "city": "上海", "latitude": "31.2304", "longitude": "121.4737",
     "permissionType": "conditions", "realNameStatus": "",
     "isRealName": false, "isRealEducation": false, "isRealEstate": false, "isRealCar": false,
     "isReferrer": false, "referrer": "13800138001", "userScore": "0", "attentionCount": "0", "fansCount": "1",
     "initial": "C", "photos": [], "userEducations": [], "userWordExperiences": [],
     "userRequirements": []},
    {"userId": "u-1004", "cellphone": "13800138004", "accountNo": "13800138004", "password": "demo1234",
     "userName": "王嘉", "nickName": "王嘉", "sex": "MALE", "birthday": "1988-11-11 00:00:00", "age": "36",
     "portrait": "portrait_1004.jpg", "introduce": "连续创业者，正在找早期合伙人。", "occupation": "创始人",
     "city": "深圳", "latitude": "22.5431", "longitude": "114.0579", "permissionType": "apply", "realNameStatus": "pass", "isRealName": true,
     "isRealEducation": false, "isRealEstate": true, "isRealCar": true, "isReferrer": true, "referrer": "",
     "userScore": "98", "attentionCount": "40", "fansCount": "210", "KAACount": "33", "inviteCount": "27",
     "failsCount": "0", "salonScore": "98", "salonCount": "11", "salonAttendCount": "15",
     "initial": "W", "currentProfession": {"professionId": "pf-1", "name": "制造业"},
     "photos": [{"id": "ph-5", "image": "photo_1004_1.jpg", "type": "USER"}],
     "userEducations": [{"id": "ed-2", "grade": "硕士", "schoolName": "清华大学", "startTime": "2010",
                         "endTime": "2013"}],
     "userWordExperiences": [],
     "userRequirements": [{"id": "ur-7", "requirementId": "f076f3d1-bdda-4a2f-ab34-9256d6a7804b",
                           "requirementName": "男", "requirementType": "SEX", "enabled": "1"},
                          {"id": "ur-8", "requirementId": "fede112e-9598-425e-8545-c2f7871a0a4e",
                           "requirementName": "26～40岁", "requirementType": "AGE", "enabled": "1"},
                          {"id": "ur-9", "requirementId": "76d65178-739e-420b-8486-d9cf2cd0119e",
                           "requirementName": "有房", "requirementType": "FIXEDASSETS", "enabled": "1"},
                          {"id": "ur-10", "requirementId": "178f3c85-abde-4a8d-a90d-57a21e43c88a",
                           "requirementName": "有车", "requirementType": "FIXEDASSETS", "enabled": "1"},
                          {"id": "ur-11", "requirementId": "a30a5ae9-ac14-4839-b946-d1b5b27c6152",
                           "requirementName": "推荐人", "requirementType": "REFERRER", "enabled": "1"}]}
  ],
  "professions": [
    {"professionId": "pf-1", "name": "制造业"}, {"professionId": "pf-2", "name": "金融"},
    {"professionId": "pf-3", "name": "互联网"}, {"professionId": "pf-4", "name": "教育"},
    {"professionId": "pf-5", "name": "文化传媒"}, {"professionId": "pf-6", "name": "医疗健康"},
    {"professionId": "pf-7", "name": "房地产"}, {"professionId": "pf-8", "name": "餐饮"}
  ]
})";

// The world's own people: the audience, in the order of kDemoAudience, and the rival bidder. They have no demo account
// to log in with, and chose not to be found by the people searches.
struct WorldMember {
  const char* name;
  const char* sex;
  const char* age;
  const char* occupation;
  // Points out of 100 as text, stored as the member's "userScore".
  const char* score;
};
// Matched to kDemoAudience by position: entry i becomes the member whose id is kDemoAudience[i] in
// seed.
constexpr WorldMember kAudienceMembers[] = {{"赵一鸣", "MALE", "29", "软件工程师", "88"},
                                            {"孙悦", "FEMALE", "26", "设计师", "91"},
                                            {"李思远", "MALE", "34", "律师", "85"},
                                            {"吴桐", "FEMALE", "30", "市场总监", "90"},
                                            {"郑可", "MALE", "38", "大学老师", "93"}};

// Without this, seed's loop over kDemoAudience would read past this table if the audience list
// grew.
static_assert(std::size(kAudienceMembers) == std::size(kDemoAudience));
constexpr WorldMember kRivalMember = {"高远", "MALE", "41", "天使投资人", "95"};

// Builds a world member's record. The portrait name drops the id's first two characters, so
// "u-2001" gives "portrait_2001.jpg". substr throws std::out_of_range for an id shorter than two
// characters. Every member gets empty photo, education, work and requirement arrays and
// "searchable" false.
Json worldMember(const std::string& id, const WorldMember& m) {
  return {{"userId", id},
          {"userName", m.name},
          {"nickName", m.name},
          {"sex", m.sex},
          {"age", m.age},
          {"portrait", "portrait_" + id.substr(2) + ".jpg"},
          {"occupation", m.occupation},
          {"city", "北京"},
          {"latitude", "39.9087"},
          {"longitude", "116.3975"},
          {"permissionType", "all"},
          {"realNameStatus", "pass"},
          {"isRealName", true},
          {"searchable", false},
          {"userScore", m.score},
          {"photos", Json::array()},
          {"userEducations", Json::array()},
          {"userWordExperiences", Json::array()},
          {"userRequirements", Json::array()}};
}

// A code is good for five minutes and five tries.
constexpr long long kCodeLifetimeSeconds = 5 * 60;
// Each try at a live code takes one of these; spentCode treats zero or fewer as used up.
constexpr int kCodeTries = 5;
// The window for counting sent codes in codeGuard, and the age after which dropSpentCodes forgets
// a send.
constexpr long long kHour = 60 * 60;

// A code taken, or whose tries are all used: no try at it is heard any more.
bool spentCode(const Json& code) {
  // A code without a numeric "triesLeft" is not spent by this test; expiry is checked separately
  // by takeCode and dropSpentCodes.
  const auto tries = code.find("triesLeft");
  return tries != code.end() && tries->is_number() && tries->get<long long>() <= 0;
}

// What the SMS says a code is for; "" for a purpose the service does not send codes for.
const char* purposeOf(const std::string& veriType) {
  // These are the same three types sendVeriCode accepts, and it refuses any other type before a
  // code is sent, so "" does not reach an SMS from there.
  if (veriType == "REGISTERVERICODE") return "注册";
  if (veriType == "RESETVERICODE") return "重置密码";
  if (veriType == "BINDCELLPHONE") return "绑定手机号";
  return "";
}

// Serves the user routes over the world's "users" records; sms_ sends codes, random_ draws them,
// and kept_ points at the server's uploads once addRoutes has run.
class Users : public DemoPart {
 public:
  Users(WorldStore& world, SmsGateway& sms) : DemoPart(world), sms_(sms) {}

  // Appends the audience members and then the rival to the parsed seed. Each record is then merged
  // over any record the world already has for that id: seeded keys overwrite, and keys other parts
  // put are kept. Professions are put as they are.
  void seed() override {
    Json seed = Json::parse(kUsersSeed);
    for (size_t i = 0; i < std::size(kDemoAudience); ++i) {
      seed["users"].push_back(worldMember(kDemoAudience[i], kAudienceMembers[i]));
    }
    seed["users"].push_back(worldMember(kDemoRival, kRivalMember));
    for (const auto& user : seed["users"]) {
      // Anything but an object from find counts as no record yet.
      Json merged = world_.find("users", "userId", user["userId"].get<std::string>());
      if (!merged.is_object()) merged = Json::object();
      for (const auto& [key, value] : user.items()) merged[key] = value;
      world_.put("users", "userId", merged);
    }
    for (const auto& record : seed["professions"]) world_.put("professions", "professionId", record);
  }

  void addRoutes(ApiServer& api) override;

 private:
  Json user(const std::string& userId) { return world_.find("users", "userId", userId); }
  // A token nobody can guess from the user's id or the order of logins: every part trusts it as the caller.
  static std::string newToken() { return "demo-" + unguessableHex(16); }
  // The caller's own record, as his own view shows it, with the token his later calls carry.
  Json loggedIn(Json user) {
    const std::string token = newToken();
    user["token"] = token;
    // A record without "loginCount" counts from 0, so a first login stores 1, and u-1001's seeded
    // 42 becomes 43.
    user["loginCount"] = user.value("loginCount", 0) + 1;
    // The token is stored on the record, overwriting the "token" of any earlier login, before the
    // view is built from it.
    world_.put("users", "userId", user);
    // The token is set on the returned view too, whatever personFor copies from the stored record.
    Json own = personFor(world_, user, user.value("userId", ""));
    own["token"] = token;
    return own;
  }
  static bool passwordMatches(const Json& user, const std::string& sent) {
    const std::string stored = user.value("password", "");
    // An empty stored password never matches, so an account without one cannot be entered by
    // sending an empty password.
    return !stored.empty() && stored == sent;
  }
  // A fresh code for the number and purpose, replacing any sent before for them; a binding's code is also its
  // caller's alone, since the number is not yet his.
  void sendCode(const std::string& cellphone, const std::string& veriType, const std::string& userId) {
    // Six digits with leading zeros, so 42 prints as "000042"; the buffer holds the six characters
    // and the terminating zero.
    char code[7];
    std::snprintf(code, sizeof code, "%06u", std::uniform_int_distribution<unsigned>(0, 999999)(random_));
    // Stored under codeGuardKey of the number and purpose, so only the latest code for that pair
    // can be taken. Only binding codes carry a user id; the others carry "".
    world_.put("smsCodes", "key",
               {{"key", codeGuardKey(cellphone, veriType)},
                {"code", code},
                {"userId", userId},
                {"expiresAt", nowPlus(kCodeLifetimeSeconds)},
                {"triesLeft", kCodeTries}});
    // The SMS gives the lifetime in minutes: 300 / 60 gives 5.
    sms_.send(cellphone, std::string("验证码 ") + code + "，用于" + purposeOf(veriType) + "，" +
                             std::to_string(kCodeLifetimeSeconds / 60) + "分钟内有效。如非本人操作，请忽略本短信。");
  }
  // The number's guard for the purpose: the codes sent within the hour and the wrong tries in a row.
  Json codeGuard(const std::string& key) {
    // A number with no guard yet starts with no wrong tries. secondsUntil is negative for past
    // times. A send 30 minutes ago gives -1800 > -3600 and is kept; one 61 minutes ago gives -3660
    // and is dropped. An unreadable time reads as -3600 and is dropped too. The pruned guard is
    // only returned; callers save it.
    Json guard = world_.find(kCodeGuards, "key", key);
    if (!guard.is_object()) guard = {{"key", key}, {"wrong", 0}};
    Json recent = Json::array();
    if (guard.contains("sentAt") && guard["sentAt"].is_array()) {
      for (const auto& at : guard["sentAt"]) {
        if (at.is_string() && secondsUntil(at.get<std::string>()).value_or(-kHour) > -kHour) recent.push_back(at);
      }
    }
    guard["sentAt"] = recent;
    return guard;
  }
  // A refusal when the number may not be sent a code for the purpose now; nothing when it may, the code then counted.
  std::optional<ApiReply> holdCodeBack(const std::string& cellphone, const std::string& veriType) {
    // The checks run in order: a running pause from wrong tries, then the gap since the last send,
    // then the hourly count. Only when all pass is the send time added and the guard saved, so
    // refused requests do not count against the number.
    Json guard = codeGuard(codeGuardKey(cellphone, veriType));
    if (pausedNow(guard)) return refuse("VERICODE_TRIES_EXCEEDED", "验证码错误次数太多，请稍后再试");
    const Json& sentAt = guard["sentAt"];
    // sentAt is in send order, so back() is the latest send; an unreadable latest time reads as
    // now and so counts as too soon.
    const bool tooSoon = !sentAt.empty() && secondsUntil(sentAt.back().get<std::string>()).value_or(0) > -kCodeInterval;
    if (tooSoon || static_cast<int>(sentAt.size()) >= kCodesAnHour) {
      return refuse("VERICODE_TOO_OFTEN", "验证码发送太频繁，请稍后再试");
    }
    // Appended last, which keeps the send order the back() check above relies on.
    guard["sentAt"].push_back(now());
    world_.put(kCodeGuards, "key", guard);
    return std::nullopt;
  }
  enum class CodeTry { Taken, Wrong, Paused };
  // Whether the call carries the code last sent to the number for the purpose (and the user), still good. An accepted
  // code is used up; a wrong one uses up a try, and the last try the code. Every try at a live code counts towards the
  // number's pause for the purpose, which uses up the code too; while it runs no try is heard.
  CodeTry takeCode(const Json& params, const std::string& cellphone, const std::string& veriType,
                   const std::string& userId = "") {
    // The guard is checked first, so while a pause runs even the right code is refused and no try
    // is spent. A missing, spent or expired code answers Wrong without touching the guard or the
    // code.
    const std::string key = codeGuardKey(cellphone, veriType);
    Json guard = codeGuard(key);
    if (pausedNow(guard)) return CodeTry::Paused;
    Json sent = world_.find("smsCodes", "key", key);
    // A code used up or past its five minutes is none; its record stays until the look for spent codes takes it
    // (dropSpentCodes): put back in place, a try costs the same however many codes live, where taking one record out
    // of many would move the others.
    if (!sent.is_object() || spentCode(sent)) return CodeTry::Wrong;
    if (secondsUntil(sent.value("expiresAt", "")).value_or(0) <= 0) return CodeTry::Wrong;
    const std::string typed = text(params, "veriCode");
    // A binding code was stored with the caller's id and other codes with "", so the ids must
    // match exactly. The default "" takes register and reset codes, and no other account can take
    // someone's binding code.
    const bool right = !typed.empty() && typed == sent.value("code", "") && userId == sent.value("userId", "");
    // A right answer resets the guard's wrong count; the wrong answer that reaches
    // kCodeTriesInARow in a row starts the pause and returns true.
    const bool paused = countAnswer(guard, right, {kCodeTriesInARow, kCodeTriesPause});
    world_.put(kCodeGuards, "key", guard);
    const int left = sent.value("triesLeft", 0) - 1;
    // A right answer or a new pause spends the code at once; otherwise one try goes. With 5 tries,
    // the fifth wrong answer leaves 0 and spentCode refuses the code from then on. max keeps the
    // count from going below zero.
    sent["triesLeft"] = right || paused ? 0 : std::max(left, 0);
    world_.put("smsCodes", "key", sent);
    // A try that starts the pause still answers Wrong, so its refusal reads as a wrong code; the
    // pause shows from the next try.
    return right ? CodeTry::Taken : CodeTry::Wrong;
  }
  // The refusal of a call whose code was not taken.
  static ApiReply refuseCode(CodeTry tried) {
    if (tried == CodeTry::Paused) return refuse("VERICODE_TRIES_EXCEEDED", "验证码错误次数太多，请稍后再试");
    return refuse("VERICODE_ERROR", "验证码错误");
  }

  // Wrong passwords are counted per account, whichever connection sends them: a few in a row pause its login.
  ApiReply login(const Json& p, const ApiRequest&) {
    // The account is looked up by the number sent as "accountNo".
    Json u = world_.find("users", "cellphone", text(p, "accountNo"));
    // A user who came in through an outside account has no number and no password: nothing logs in as him here.
    if (!u.is_object() || u.value("password", "").empty()) return refuse("ACCOUNT_OR_PASSWORD_ERROR", "账号或密码错误");
    const std::string userId = u.value("userId", "");
    // The tries record is keyed by user id under kLoginTries, so wrong passwords add up across
    // connections. A missing record starts at zero.
    Json tries = world_.find(kLoginTries, "userId", userId);
    if (!tries.is_object()) tries = {{"userId", userId}, {"wrong", 0}};
    // During a pause the password is not compared, so a right one is refused too.
    if (pausedNow(tries)) return refuse("LOGIN_TRIES_EXCEEDED", "密码错误次数太多，请稍后再试");
    const bool right = passwordMatches(u, text(p, "password"));
    // The result is not needed here: when a pause starts, the saved "pausedUntil" is what the next
    // call reads.
    countAnswer(tries, right, {kLoginTriesInARow, kLoginPause});
    if (right) {
      // A right password removes the tries record instead of saving a zero count.
      world_.remove(kLoginTries, "userId", userId);
      return ApiReply::success(loggedIn(u));
    }
    world_.put(kLoginTries, "userId", tries);
    return refuse("ACCOUNT_OR_PASSWORD_ERROR", "账号或密码错误");
  }
  ApiReply thirdPartyLogin(const Json& p, const ApiRequest&) {
    // Type and outside key are joined with ":", so the same outside key under two types gives two
    // users.
    std::string key = text(p, "thirdPartyType") + ":" + text(p, "thirdPartyKey");
    Json u = world_.find("users", "thirdPartyKey", key);
    // An unknown key makes a new record, and loggedIn's put stores it, so the first login also
    // registers. The empty cellphone and missing password keep login from ever entering this user.
    if (!u.is_object()) {
      u = {{"userId", newId("u")},
           {"thirdPartyKey", key},
           {"thirdPartyType", text(p, "thirdPartyType")},
           {"userName", text(p, "nickName")},
           {"nickName", text(p, "nickName")},
           // The outside account's own picture, by its address; nothing of this server's.
           {"portrait", isOutsideAddress(text(p, "portrait")) ? text(p, "portrait") : ""},
           {"sex", text(p, "sex")},
           {"cellphone", ""},
           {"permissionType", "all"},
           {"realNameStatus", ""},
           {"userBalance", 0},
           {"photos", Json::array()}};
    }
    return ApiReply::success(loggedIn(u));
  }
  ApiReply sendVeriCode(const Json& p, const ApiRequest& request) {
    // Register and binding need a number no user has, and reset needs a known one; other types are
    // refused after these checks. The rate guard runs before sending, so a refused request sends
    // no SMS.
    std::string cellphone = text(p, "cellphone"), type = text(p, "veriType");
    bool known = world_.find("users", "cellphone", cellphone).is_object();
    if ((type == "REGISTERVERICODE" || type == "BINDCELLPHONE") && known) {
      return refuse("CELLPHONE_EXISTS", "手机号已注册");
    }
    if (type == "RESETVERICODE" && !known) return refuse("USER_NOT_EXIST", "用户不存在");
    if (type != "REGISTERVERICODE" && type != "RESETVERICODE" && type != "BINDCELLPHONE") {
      return refuse("PARAM_ERROR", "参数错误");
    }
    if (auto refused = holdCodeBack(cellphone, type)) return *refused;
    // Only binding codes carry the caller's id; takeCode compares it when the code is used.
    sendCode(cellphone, type, type == "BINDCELLPHONE" ? callerId(request) : "");
    return ok();
  }
  // The number and referrer are checked before takeCode, so a call refused for them spends no try
  // of the code. The referrer is named by phone number.
  ApiReply registerUser(const Json& p, const ApiRequest&) {
    std::string cellphone = text(p, "accountNo");
    if (world_.find("users", "cellphone", cellphone).is_object()) return refuse("CELLPHONE_EXISTS", "手机号已注册");
    if (!world_.find("users", "cellphone", text(p, "referee")).is_object()) {
      return refuse("REFERRER_NOT_EXIST", "邀请人不存在");
    }
    if (auto tried = takeCode(p, cellphone, "REGISTERVERICODE"); tried != CodeTry::Taken) return refuseCode(tried);
    // Registering makes no token; the new user must still log in.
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
    return ok();
  }
  ApiReply resetPwd(const Json& p, const ApiRequest&) {
    Json u = world_.find("users", "cellphone", text(p, "accountNo"));
    if (!u.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    // The code is taken only after the account is found, so an unknown number costs no tries.
    if (auto tried = takeCode(p, text(p, "accountNo"), "RESETVERICODE"); tried != CodeTry::Taken) {
      return refuseCode(tried);
    }
    u["password"] = text(p, "password");
    world_.put("users", "userId", u);
    return ok();
  }
  // The caller's own password alone: knowing another's old password is no login as him.
  ApiReply changePwd(const Json& p, const ApiRequest& request) {
    // caller gives the token's user. The number sent must be that user's own, so the old password
    // is only ever checked against the caller's record.
    Json u = caller(request);
    if (!u.is_object() || u.value("cellphone", "") != text(p, "accountNo")) return refuseAction();
    if (!passwordMatches(u, text(p, "oldPassword"))) return refuse("OLD_PASSWORD_ERROR", "原密码错误");
    u["password"] = text(p, "newPassword");
    world_.put("users", "userId", u);
    return ok();
  }
  ApiReply bundlingCellphone(const Json& p, const ApiRequest&) {
    Json u = user(text(p, "userId"));
    std::string cellphone = text(p, "accountNo");
    if (!u.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    if (world_.find("users", "cellphone", cellphone).is_object()) return refuse("CELLPHONE_EXISTS", "手机号已注册");
    // The number is checked again because another account may have bound it after the code was
    // sent. The code must carry this user's id, as sendVeriCode stored it for the caller.
    if (auto tried = takeCode(p, cellphone, "BINDCELLPHONE", u.value("userId", "")); tried != CodeTry::Taken) {
      return refuseCode(tried);
    }
    u["cellphone"] = cellphone;
    u["accountNo"] = cellphone;
    world_.put("users", "userId", u);
    return ok();
  }
  ApiReply checkReferrerUser(const Json& p, const ApiRequest&) {
    // The answer is text, "1" or "0", telling whether any user has the number.
    return ApiReply::success(world_.find("users", "cellphone", text(p, "mobile")).is_object() ? "1" : "0");
  }
  // The owner sees his whole record. A visitor is who his token says, and sees the restricted sections only through
  // an open gate; nothing the call says opens it.
  ApiReply getUserHomepage(const Json& p, const ApiRequest& request) {
    Json u = user(text(p, "userId"));
    if (!u.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    const std::string visitor = callerId(request);
    // A visitorId that differs from the token's user is refused rather than ignored; an empty one
    // falls back to the token's user.
    if (!text(p, "visitorId").empty() && text(p, "visitorId") != visitor) return refuseAction();
    // gateOpen decides from the owner's record and the caller alone. The returned user is
    // personFor's view for the caller, with the follows, counts and photos of withSocialGraph
    // added.
    const bool isPass = gateOpen(world_, u, visitor);
    return ApiReply::success(
        {{"user", withSocialGraph(world_, personFor(world_, u, visitor), visitor)}, {"isPass", isPass}});
  }
  ApiReply updateEssentialInformation(const Json& p, const ApiRequest&) {
    Json u = user(text(p, "userId"));
    if (!u.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    // refuseForeignPictures judges the portrait and card named in the call against the uploads
    // kept for this user id. It runs before any field changes, so a refusal writes nothing.
    if (auto refused =
            refuseForeignPictures(world_, *kept_, text(p, "userId"), {text(p, "portrait"), text(p, "visitingCard")})) {
      return *refused;
    }
    // Only keys present in the call change; a present key holds whatever text gives for it, even
    // an empty value.
    for (const char* key : {"userName", "sex", "birthday", "nativePlace", "occupation", "portrait"}) {
      if (p.contains(key)) u[key] = text(p, key);
    }
    if (p.contains("visitingCard")) u["visitingCardId"] = text(p, "visitingCard");
    // An unknown or missing profession id leaves the current profession as it was.
    if (Json found = world_.find("professions", "professionId", text(p, "currentProfessionId")); found.is_object()) {
      u["currentProfession"] = found;
    }
    // The ids are split on commas or semicolons, and pieces naming no profession are dropped:
    // "pf-2,,pf-9;pf-5" keeps pf-2 and pf-5. The whole list is replaced, so a value naming no
    // profession leaves an empty list.
    if (p.contains("interestedIndustryId")) {
      Json industries = Json::array();
      std::string ids = text(p, "interestedIndustryId");
      size_t start = 0;
      while (start <= ids.size()) {
        size_t end = ids.find_first_of(",;", start);
        if (end == std::string::npos) end = ids.size();
        Json found = world_.find("professions", "professionId", ids.substr(start, end - start));
        if (found.is_object()) industries.push_back(found);
        // This steps past the separator. After the last piece, start is size()+1 and the loop
        // ends; a trailing separator still gives one more, empty piece.
        start = end + 1;
      }
      u["interestedIndustry"] = industries;
    }
    world_.put("users", "userId", u);
    return ok();
  }
  ApiReply updateUserIntroduce(const Json& p, const ApiRequest&) {
    Json u = user(text(p, "userId"));
    if (!u.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    u["introduce"] = text(p, "introduce");
    world_.put("users", "userId", u);
    return ok();
  }
  // Education and work entries: one list member of the user, entries keyed by "id".
  ApiReply saveEntry(const Json& p, const char* list, const char* prefix, std::vector<const char*> keys) {
    Json u = user(text(p, "userId"));
    if (!u.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    Json entry = {{"id", newId(prefix)}};
    for (const char* key : keys) entry[key] = text(p, key);
    // u[list] on a missing key creates it as null, which is replaced here by an empty array.
    if (!u[list].is_array()) u[list] = Json::array();
    u[list].push_back(entry);
    world_.put("users", "userId", u);
    return ApiReply::success(entry["id"]);
  }
  // The entry is chosen by the id sent under idKey. The first match gets every named key
  // overwritten and the record is saved at once. A user without the list is refused as unknown.
  ApiReply updateEntry(const Json& p, const char* list, const char* idKey, std::vector<const char*> keys) {
    Json u = user(text(p, "userId"));
    if (!u.is_object() || !u[list].is_array()) return refuse("USER_NOT_EXIST", "用户不存在");
    for (auto& entry : u[list]) {
      if (entry.value("id", "") != text(p, idKey)) continue;
      for (const char* key : keys) entry[key] = text(p, key);
      world_.put("users", "userId", u);
      return ok();
    }
    return refuse("RECORD_NOT_EXIST", "记录不存在");
  }
  // Keeps every entry whose id differs, so all entries with that id go. If none was dropped, the
  // id named nothing and the call is refused.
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
  ApiReply saveUserWordExperience(const Json& p, const ApiRequest&) {
    // Work entries set only company and occupation. Updates leave other keys of an entry, such as
    // the seeded "workingHours", as they were.
    return saveEntry(p, "userWordExperiences", "we", {"companyName", "occupationName"});
  }
  ApiReply updateUserWordExperience(const Json& p, const ApiRequest&) {
    return updateEntry(p, "userWordExperiences", "wordExperienceId", {"companyName", "occupationName"});
  }
  ApiReply deleteUserWordExperience(const Json& p, const ApiRequest&) {
    return deleteEntry(p, "userWordExperiences", "wordExperienceId");
  }
  ApiReply updateUserPortrait(const Json& p, const ApiRequest&) {
    Json u = user(text(p, "userId"));
    if (!u.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    const std::string imageId = text(p, "imageId");
    // An empty image id is refused before the upload check.
    if (imageId.empty()) return refuse("PARAM_ERROR", "参数错误");
    if (auto refused = refuseForeignPictures(world_, *kept_, text(p, "userId"), {imageId})) return *refused;
    // The stored portrait is pictureName of the image id, not the id itself.
    u["portrait"] = pictureName(imageId);
    world_.put("users", "userId", u);
    return ok();
  }
  ApiReply getPermission(const Json& p, const ApiRequest&) {
    Json u = user(text(p, "userId"));
    if (!u.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    // A record without a permission type reads as "all".
    return ApiReply::success(u.value("permissionType", "all"));
  }
  ApiReply updatePermission(const Json& p, const ApiRequest&) {
    Json u = user(text(p, "userId"));
    std::string type = text(p, "permissionType");
    if (!u.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    // Only these four types are accepted; the four demo accounts are seeded with one each.
    if (type != "all" && type != "conditions" && type != "apply" && type != "question") {
      return refuse("PARAM_ERROR", "参数错误");
    }
    u["permissionType"] = type;
    world_.put("users", "userId", u);
    return ApiReply::success("SUCCESS");
  }
  ApiReply changeChannelId(const Json& p, const ApiRequest&) {
    Json u = user(text(p, "userId"));
    if (!u.is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    u["channelId"] = text(p, "channelId");
    world_.put("users", "userId", u);
    return ApiReply::success("SUCCESS");
  }
  // The suggestions' distances are from where the caller's phone last reported him, whatever point the call names:
  // a distance from a point of one's choosing, asked from three points, would fix another's position.
  ApiReply getMightWantToSee(const Json& p, const ApiRequest& request) {
    const std::string me = callerId(request);
    std::vector<Json> people;
    // Users come in the world's record order and are paged afterwards, 20 a page from page 1
    // unless the call says otherwise.
    for (const auto& u : world_.records("users")) {
      // The caller and users that are not findable are skipped before any view is built.
      if (u.value("userId", "") == me || !findable(u)) continue;
      const Json view = personFor(world_, u, me);
      // The keyword is matched on "userName" through personFound, which is given both the stored
      // record and the caller's view.
      if (!personFound(u, view, text(p, "keyword"), {"userName"})) continue;
      Json person = rowOf(view);
      person["distance"] = distanceFor(world_, u, me);
      people.push_back(person);
    }
    return ApiReply::success(page(people, number(p, "pageSize", 20), number(p, "pageNo", 1)));
  }
  ApiReply getProfessionList(const Json& p, const ApiRequest&) {
    // Professions are paged the same way; the eight seeded ones fit on one default page.
    return ApiReply::success(page(world_.records("professions"), number(p, "pageSize", 20), number(p, "pageNo", 1)));
  }
  ApiReply validateInvitedToRegister(const Json& p, const ApiRequest&) {
    Json u = user(text(p, "userId"));
    // A user may invite when marked as a referrer or when his real-name check passed; an unknown
    // user gets "false". The answer is text, not a boolean.
    bool may = u.is_object() && (u.value("isReferrer", false) || u.value("realNameStatus", "") == "pass");
    return ApiReply::success(may ? "true" : "false");
  }

  SmsGateway& sms_;
  // Draws each six-digit code; std::random_device is non-deterministic where the platform provides
  // it.
  std::random_device random_;
  // Null until addRoutes sets it; it is set before any handler is registered, so no handler can
  // see it null.
  KeptUploads* kept_ = nullptr;
};

void Users::addRoutes(ApiServer& api) {
  // Set before any route is registered, since updateEssentialInformation and updateUserPortrait
  // dereference it.
  kept_ = &api.uploads();
  // The kAnyone routes serve callers without a token: login, outside login, code sending,
  // registration, reset and the referrer check.
  route(api, "userService", "login", &Users::login, kAnyone);
  route(api, "userService", "thirdPartyLogin", &Users::thirdPartyLogin, kAnyone);
  route(api, "smsService", "sendVeriCode", &Users::sendVeriCode, kAnyone);
  route(api, "userService", "register", &Users::registerUser, kAnyone);
  route(api, "userService", "resetPwd", &Users::resetPwd, kAnyone);
  route(api, "userService", "changePwd", &Users::changePwd, kLoggedIn);
  route(api, "userService", "bundlingCellphone", &Users::bundlingCellphone, actsAs("userId"));
  route(api, "userService", "checkReferrerUser", &Users::checkReferrerUser, kAnyone);
  route(api, "userService", "getUserHomepage", &Users::getUserHomepage, kLoggedIn);
  route(api, "userService", "updateEssentialInformation", &Users::updateEssentialInformation, actsAs("userId"));
  route(api, "userService", "updateUserIntroduce", &Users::updateUserIntroduce, actsAs("userId"));
  route(api, "userService", "saveUserEducation", &Users::saveUserEducation, actsAs("userId"));
  route(api, "userService", "updateUserEducation", &Users::updateUserEducation, actsAs("userId"));
  route(api, "userService", "deleteUserEducation", &Users::deleteUserEducation, actsAs("userId"));
  route(api, "userService", "saveUserWordExperience", &Users::saveUserWordExperience, actsAs("userId"));
  route(api, "userService", "updateUserWordExperience", &Users::updateUserWordExperience, actsAs("userId"));
  route(api, "userService", "deleteUserWordExperience", &Users::deleteUserWordExperience, actsAs("userId"));
  route(api, "userService", "updateUserPortrait", &Users::updateUserPortrait, actsAs("userId"));
  route(api, "userService", "getPermission", &Users::getPermission, kLoggedIn);
  route(api, "userService", "updatePermission", &Users::updatePermission, actsAs("userId"));
  route(api, "userService", "changeChannelId", &Users::changeChannelId, actsAs("userId"));
  route(api, "userService", "getMightWantToSee", &Users::getMightWantToSee, kLoggedIn);
  route(api, "userService", "getProfessionList", &Users::getProfessionList, kLoggedIn);
  route(api, "userService", "validateInvitedToRegister", &Users::validateInvitedToRegister, actsAs("userId"));
}

}  // namespace

void addUserService(ApiServer& api, WorldStore& world, SmsGateway& sms) { addPart<Users>(api, world, sms); }

// Runs at most once per kSpentCodesLookEvery, as choreDue decides. It removes spent or expired
// codes, and guards with no running pause and no send within the hour. takeCode already ignores
// such codes. A removed guard takes its count of wrong tries with it, so that count starts afresh.
void dropSpentCodes(WorldStore& world) {
  if (!world.choreDue("dropSpentCodes", clockSeconds(), kSpentCodesLookEvery)) return;
  // Wire times of one zone compare as their texts; a time that is none holds nothing back, as the takers read it.
  const auto passed = [](const Json& when, const std::string& until) {
    // A missing or malformed time counts as passed, so records holding one are removed instead of
    // kept forever.
    return !when.is_string() || !isWireTime(when.get_ref<const std::string&>()) ||
           when.get_ref<const std::string&>() <= until;
  };
  // hourAgo matches codeGuard's window: a guard whose sends are all older than this would already
  // read as having no recent sends.
  const std::string at = now(), hourAgo = nowPlus(-kHour);
  world.removeIf("smsCodes", [&](const Json& code) {
    // Non-objects, used-up codes and codes whose expiry is at or before now are removed.
    return !code.is_object() || spentCode(code) || passed(code.value("expiresAt", Json()), at);
  });
  world.removeIf(kCodeGuards, [&](const Json& guard) {
    if (!guard.is_object()) return true;
    // A guard whose pause still runs is kept whatever its send times.
    if (!passed(guard.value("pausedUntil", Json()), at)) return false;
    const Json sent = guard.value("sentAt", Json::array());
    // An empty sentAt passes all_of, so a guard with no sends and no running pause is removed.
    return !sent.is_array() || std::all_of(sent.begin(), sent.end(), [&](const Json& t) { return passed(t, hourAgo); });
  });
}

}  // namespace demo
