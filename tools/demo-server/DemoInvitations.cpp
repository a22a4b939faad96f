#include "DemoInvitations.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "ApiServer.h"
#include "DemoAttendee.h"
#include "DemoRequirements.h"
#include "DemoWire.h"
#include "WorldStore.h"

namespace demo {

using Json = nlohmann::json;

namespace {

// Merchants in Beijing (110100), Shanghai (310100) and Shenzhen (440300); invitations and salons in every status
// with their applications, comments of each kind and one sign-in. Users are the accounts' demo users. Passwords of
// salons stay on the server: answers never carry them.
constexpr const char* kSeed = R"({
  "sellers": [
    {"sellerId": "m-2001", "sellerName": "静园咖啡", "province": "北京市", "city": "北京市", "district": "朝阳区",
     "street": "建国路88号", "sellerAddress": "北京市朝阳区建国路88号", "sellerScore": "88", "score": "86",
     "commentCount": "1", "latitude": "39.9087", "longitude": "116.4600", "minConsume": "50", "code": "110100",
     "landlineNumber": "010-65001234", "cellphone": "13900000001", "freeService": "免费WiFi", "businessHours": "09:00-22:00",
     "logoImages": [{"imageName": "seller_2001.jpg"}], "majorImages": [{"imageName": "seller_2001_hall.jpg"}],
     "produces": [{"id": "p-1", "sellerId": "m-2001", "productName": "手冲咖啡", "originalPrice": "48",
                   "presentPrice": "38", "productImageName": "p1.jpg", "comment": "单一产地", "sort": "1"},
                  {"id": "p-2", "sellerId": "m-2001", "productName": "芝士蛋糕", "originalPrice": "40",
                   "presentPrice": "32", "productImageName": "p2.jpg", "comment": "", "sort": "2"}]},
    {"sellerId": "m-2004", "sellerName": "书香茶社", "province": "北京市", "city": "北京市", "district": "海淀区",
     "street": "中关村大街27号", "sellerAddress": "北京市海淀区中关村大街27号", "sellerScore": "76", "score": "0",
     "commentCount": "0", "latitude": "39.9833", "longitude": "116.3160", "minConsume": "80", "code": "110100",
     "landlineNumber": "010-62001234", "freeService": "茶点", "businessHours": "10:00-23:00",
     "logoImages": [{"imageName": "seller_2004.jpg"}], "majorImages": [],
     "produces": [{"id": "p-4", "sellerId": "m-2004", "productName": "龙井一壶", "originalPrice": "128",
                   "presentPrice": "98", "productImageName": "p4.jpg", "comment": "", "sort": "1"}]},
    {"sellerId": "m-2002", "sellerName": "山海小馆", "province": "上海市", "city": "上海市", "district": "徐汇区",
     "street": "衡山路12号", "sellerAddress": "上海市徐汇区衡山路12号", "sellerScore": "92", "score": "0",
     "commentCount": "0", "latitude": "31.2050", "longitude": "121.4400", "minConsume": "100", "code": "310100",
     "landlineNumber": "021-64001234", "freeService": "停车", "businessHours": "11:00-22:00",
     "logoImages": [{"imageName": "seller_2002.jpg"}], "majorImages": [],
     "produces": [{"id": "p-3", "sellerId": "m-2002", "productName": "双人套餐", "originalPrice": "198",
                   "presentPrice": "168", "productImageName": "p3.jpg", "comment": "本帮菜", "sort": "1"}]},
    {"sellerId": "m-2003", "sellerName": "海岸会议中心", "province": "广东省", "city": "深圳市", "district": "南山区",
     "street": "科苑路8号", "sellerAddress": "广东省深圳市南山区科苑路8号", "sellerScore": "90", "score": "0",
     "commentCount": "0", "latitude": "22.5300", "longitude": "113.9500", "minConsume": "0", "code": "440300",
     "landlineNumber": "0755-86001234", "freeService": "投影", "businessHours": "08:00-21:00",
     "logoImages": [{"imageName": "seller_2003.jpg"}], "majorImages": [{"imageName": "seller_2003_room.jpg"}],
     "produces": [{"id": "p-5", "sellerId": "m-2003", "productName": "会议室半日", "originalPrice": "800",
                   "presentPrice": "600", "productImageName": "p5.jpg", "comment": "", "sort": "1"}]}
  ],
  "invites": [
    {"id": "i-3101", "userId": "u-1001", "type": "FindProject", "inviteTitie": "周末咖啡聊产品", "status": "released",
     "pattern": "MyTreat", "code": "110100", "sellerId": "m-2001", "inviteCount": "1",
     "startTime": "2030-06-01 15:00:00", "endTime": "2030-06-01 17:00:00", "requirements": []},
    {"id": "i-3102", "userId": "u-1002", "type": "FindFund", "inviteTitie": "聊聊早期融资", "status": "released",
     "pattern": "AA", "code": "110100", "sellerId": "m-2004", "inviteCount": "5",
     "startTime": "2030-06-02 19:00:00", "endTime": "2030-06-02 21:00:00",
     "requirements": [{"id": "r-1", "requirementId": "b86454f4-c186-42c8-8ea8-d82b26127cc7", "requirementName": "女",
                       "requirementType": "SEX"}]},
    {"id": "i-3103", "userId": "u-1004", "type": "FindTalent", "inviteTitie": "找一位设计合伙人", "status": "special",
     "inviteType": "special", "toId": "u-1001", "pattern": "MyTreat", "code": "440300", "sellerId": "m-2003",
     "inviteCount": "1", "startTime": "2030-06-03 10:00:00", "endTime": "2030-06-03 12:00:00"},
    {"id": "i-3104", "userId": "u-1001", "type": "MakeFriends", "inviteTitie": "一起看展", "status": "accepted",
     "pattern": "AA", "code": "110100", "sellerId": "m-2001", "inviteCount": "1",
     "startTime": "2030-06-04 14:00:00", "endTime": "2030-06-04 16:00:00"},
    {"id": "i-3105", "userId": "u-1002", "type": "MakeFriends", "inviteTitie": "周五晚饭", "status": "evaluate",
     "pattern": "He(She)Treat", "code": "310100", "sellerId": "m-2002", "inviteCount": "1",
     "startTime": "2024-05-10 18:00:00", "endTime": "2024-05-10 20:00:00"},
    {"id": "i-3106", "userId": "u-1001", "type": "FindProject", "inviteTitie": "读书会", "status": "achieve",
     "pattern": "AA", "code": "110100", "sellerId": "m-2004", "inviteCount": "3",
     "startTime": "2024-05-20 10:00:00", "endTime": "2024-05-20 12:00:00"},
    {"id": "i-3107", "userId": "u-1003", "type": "MakeFriends", "inviteTitie": "爬山", "status": "fails",
     "pattern": "AA", "code": "110100", "sellerId": "", "inviteCount": "1", "startTime": "2024-04-01 08:00:00",
     "endTime": "2024-04-01 12:00:00"},
    {"id": "i-3108", "userId": "u-1004", "type": "FindFund", "inviteTitie": "路演彩排", "status": "youFails",
     "pattern": "MyTreat", "code": "440300", "sellerId": "m-2003", "inviteCount": "1",
     "startTime": "2024-04-02 09:00:00", "endTime": "2024-04-02 11:00:00"},
    {"id": "i-3109", "userId": "u-1002", "type": "FindTalent", "inviteTitie": "招聘前端", "status": "failure",
     "pattern": "AA", "code": "110100", "sellerId": "m-2001", "inviteCount": "2", "startTime": "2024-04-03 09:00:00",
     "endTime": "2024-04-03 10:00:00"},
    {"id": "i-3110", "userId": "u-1003", "type": "MakeFriends", "inviteTitie": "桌游夜", "status": "overdue",
     "pattern": "AA", "code": "310100", "sellerId": "m-2002", "inviteCount": "-1",
     "startTime": "2024-04-04 19:00:00", "endTime": "2024-04-04 22:00:00"},
    {"id": "i-3111", "userId": "u-1004", "type": "FindProject", "inviteTitie": "硬件创业交流", "status": "reject",
     "pattern": "MyTreat", "code": "440300", "sellerId": "m-2003", "inviteCount": "1",
     "startTime": "2024-04-05 14:00:00", "endTime": "2024-04-05 16:00:00"},
    {"id": "i-3112", "userId": "u-1002", "type": "FindFund", "inviteTitie": "天使轮答疑", "status": "invalid",
     "pattern": "AA", "code": "110100", "sellerId": "m-2004", "inviteCount": "1",
     "startTime": "2024-04-06 14:00:00", "endTime": "2024-04-06 16:00:00"},
    {"id": "i-3113", "userId": "u-1001", "type": "MakeFriends", "inviteTitie": "晨跑", "status": "cancel",
     "pattern": "AA", "code": "110100", "sellerId": "m-2001", "inviteCount": "1",
     "startTime": "2024-04-07 06:30:00", "endTime": "2024-04-07 07:30:00"},
    {"id": "s-3201", "userId": "u-1004", "type": "FindProject", "inviteTitie": "硬件创业沙龙", "status": "released",
     "inviteType": "salon", "allowBidding": true, "auctionStatus": "Auction", "bidPrice": "200",
     "invitePassword": "4711", "code": "440300", "sellerId": "m-2003", "inviteCount": "10",
     "startTime": "2030-06-10 14:00:00", "endTime": "2030-06-10 17:00:00", "bidEndTime": "2030-06-09 20:00:00"},
    {"id": "s-3202", "userId": "u-1001", "type": "MakeFriends", "inviteTitie": "摄影爱好者沙龙", "status": "released",
     "inviteType": "salon", "allowBidding": false, "invitePassword": "", "code": "110100", "sellerId": "m-2001",
     "inviteCount": "10", "startTime": "2030-06-12 14:00:00", "endTime": "2030-06-12 16:00:00"}
  ],
  "applications": [
    {"id": "a-1", "inviteId": "i-3101", "publisher": "u-1001", "applicant": "u-1002", "inviteStatus": "audit",
     "comment": "我也做产品，想聊聊", "startTime": "", "endTime": "", "site": "m-2001"},
    {"id": "a-6", "inviteId": "i-3101", "publisher": "u-1001", "applicant": "u-1003", "inviteStatus": "audit",
     "comment": "周六下午可以吗", "startTime": "2030-06-01 16:00:00", "endTime": "2030-06-01 18:00:00",
     "site": "m-2004"},
    {"id": "a-2", "inviteId": "i-3104", "publisher": "u-1001", "applicant": "u-1002", "inviteStatus": "accepted",
     "comment": "好", "site": "m-2001"},
    {"id": "a-3", "inviteId": "i-3105", "publisher": "u-1002", "applicant": "u-1001", "inviteStatus": "evaluate",
     "comment": "一起吃饭", "site": "m-2002"},
    {"id": "a-4", "inviteId": "i-3106", "publisher": "u-1001", "applicant": "u-1002", "inviteStatus": "achieve",
     "comment": "", "site": "m-2004"},
    {"id": "a-5", "inviteId": "i-3106", "publisher": "u-1001", "applicant": "u-1003", "inviteStatus": "achieve",
     "comment": "", "site": "m-2004"},
    {"id": "a-7", "inviteId": "s-3201", "publisher": "u-1004", "applicant": "u-1002", "inviteStatus": "accepted",
     "comment": "报名", "site": "m-2003"}
  ],
  "comments": [
    {"id": "c-1", "type": "INVITE", "parentId": "i-3101", "inviteId": "i-3101", "fromId": "u-1002", "toId": "0",
     "content": "几点方便？", "time": "2024-05-20 10:00:00", "count": "1"},
    {"id": "c-2", "type": "INVITE", "parentId": "c-1", "inviteId": "i-3101", "fromId": "u-1001", "toId": "u-1002",
     "content": "下午三点", "time": "2024-05-20 11:00:00", "count": "0"},
    {"id": "c-3", "type": "SITE", "parentId": "m-2001", "inviteId": "i-3106", "fromId": "u-1002", "toId": "",
     "content": "安静，适合聊天", "serviceScore": "80", "environmentScore": "100", "trafficScore": "80",
     "score": "86.67", "time": "2024-05-21 09:00:00"},
    {"id": "c-4", "type": "USER", "parentId": "u-1001", "inviteId": "i-3106", "fromId": "u-1002", "toId": "",
     "content": "准时，聊得很好", "attitudeScore": "100", "punctualScore": "100", "contentScore": "80",
     "score": "93.33", "time": "2024-05-21 09:05:00"},
    {"id": "c-5", "type": "SALON", "parentId": "u-1004", "inviteId": "s-3201", "fromId": "u-1002", "toId": "",
     "content": "分享很有料", "attitudeScore": "100", "punctualScore": "80", "contentScore": "100",
     "score": "93.33", "time": "2024-05-22 18:00:00"}
  ],
  "signs": [{"id": "g-1", "inviteId": "i-3104", "userId": "u-1001", "type": "SELLER"}]
})";

constexpr const char* kServerOnly[] = {"invitePassword", "toId", "createdOrder"};
// The words whose rows may be deleted from the own lists.
constexpr const char* kClosed[] = {"achieve", "cancel", "overdue", "fails", "reject", "failure"};

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, separator)) {
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

double degrees(const std::string& t) {
  try {
    return std::stod(t);
  } catch (...) {
    return NAN;
  }
}

// Whole metres between two positions, "" when either is unknown.
std::string metres(const std::string& lat1, const std::string& lon1, const std::string& lat2, const std::string& lon2) {
  double a = degrees(lat1), b = degrees(lon1), c = degrees(lat2), d = degrees(lon2);
  if (std::isnan(a) || std::isnan(b) || std::isnan(c) || std::isnan(d)) return "";
  constexpr double kRad = std::numbers::pi / 180.0;
  double h = std::pow(std::sin((c - a) * kRad / 2), 2) +
             std::cos(a * kRad) * std::cos(c * kRad) * std::pow(std::sin((d - b) * kRad / 2), 2);
  return std::to_string(static_cast<long long>(2 * 6371000.0 * std::asin(std::sqrt(h))));
}

// The handlers share the world and a counter for new ids; one lock keeps each read-change-write whole.
class Invitations : public std::enable_shared_from_this<Invitations> {
 public:
  explicit Invitations(WorldStore& world) : world_(world) {}

  void seed() {
    Json seed = Json::parse(kSeed);
    for (auto [kind, key] : {std::pair{"sellers", "sellerId"},
                             {"invites", "id"},
                             {"applications", "id"},
                             {"comments", "id"},
                             {"signs", "id"}}) {
      for (const auto& record : seed[kind]) world_.put(kind, key, record);
    }
  }

  void add(ApiServer& api);

 private:
  using Handler = ApiReply (Invitations::*)(const Json& params);
  void route(ApiServer& api, const char* service, const char* method, Handler handler) {
    api.on(service, method, [self = shared_from_this(), handler](const ApiRequest& request) {
      std::lock_guard lock(self->mutex_);
      return (self.get()->*handler)(request.params());
    });
  }

  std::string newId(const char* prefix) { return std::string(prefix) + "-" + std::to_string(++lastId_); }

  Json user(const std::string& userId) {
    Json u = world_.find("users", "userId", userId);
    return u.is_object() ? publicUser(u) : Json();
  }
  Json seller(const std::string& sellerId, const std::string& lat = "", const std::string& lon = "") {
    Json s = world_.find("sellers", "sellerId", sellerId);
    if (!s.is_object()) return Json();
    s.erase("code");
    std::string distance = metres(lat, lon, s.value("latitude", ""), s.value("longitude", ""));
    if (!distance.empty()) s["distance"] = distance;
    return s;
  }
  Json invite(const std::string& id) { return world_.find("invites", "id", id); }
  std::vector<Json> applicationsOf(const std::string& inviteId) {
    std::vector<Json> out;
    for (auto& a : world_.records("applications")) {
      if (a.value("inviteId", "") == inviteId) out.push_back(a);
    }
    return out;
  }
  Json applicationOf(const std::string& inviteId, const std::string& userId) {
    for (auto& a : applicationsOf(inviteId)) {
      if (a.value("applicant", "") == userId) return a;
    }
    return Json();
  }
  Json acceptedApplication(const std::string& inviteId) {
    for (auto& a : applicationsOf(inviteId)) {
      std::string s = a.value("inviteStatus", "");
      if (s == "accepted" || s == "evaluate" || s == "achieve") return a;
    }
    return Json();
  }
  // The application as the wire carries it: the applicant's record and the proposed place.
  Json wireApplication(Json a) {
    a["applicantUser"] = user(a.value("applicant", ""));
    Json place = seller(a.value("site", ""));
    if (place.is_object()) {
      place.erase("produces");
      a["KAASite"] = place;
    }
    return a;
  }
  // The evaluations `userId` still owes for an invitation.
  bool owes(const std::string& inviteId, const std::string& userId, const char* type) {
    for (auto& c : world_.records("comments")) {
      if (c.value("inviteId", "") == inviteId && c.value("fromId", "") == userId && c.value("type", "") == type) {
        return false;
      }
    }
    return true;
  }
  // The invitation as `viewerId` sees it: the publisher its state, an applicant his own progress, anyone else whether
  // he may apply.
  Json view(Json r, const std::string& viewerId, const std::string& lat = "", const std::string& lon = "") {
    std::string id = r.value("id", "");
    std::vector<Json> apps = applicationsOf(id);
    r["count"] = std::to_string(apps.size());
    r["isPassword"] = !r.value("invitePassword", "").empty();
    for (const char* key : kServerOnly) r.erase(key);
    r["systemTime"] = now();
    r["user"] = user(r.value("userId", ""));
    r["seller"] = seller(r.value("sellerId", ""), lat, lon);
    if (r["seller"].is_object() && r["seller"].contains("distance")) r["distance"] = r["seller"]["distance"];
    int messages = 0;
    for (auto& c : world_.records("comments")) {
      if (c.value("type", "") == "INVITE" && c.value("parentId", "") == id) ++messages;
    }
    r["inviteMessageCount"] = std::to_string(messages);
    Json accepted = acceptedApplication(id);
    if (accepted.is_object()) r["anAppointments"] = wireApplication(accepted);
    Json users = Json::array();
    for (auto& a : apps) {
      std::string s = a.value("inviteStatus", "");
      if (s != "invalid" && s != "cancel" && s != "audit") users.push_back(user(a.value("applicant", "")));
    }
    r["appointmentUserList"] = users;
    r["KAACount"] = std::to_string(users.size());
    bool publisher = r.value("userId", "") == viewerId;
    Json own = applicationOf(id, viewerId);
    bool open = r.value("status", "") == "released" && !publisher && !own.is_object() && !viewerId.empty();
    r["isOK"] = open;
    r["isAreEligible"] = "true";
    if (!publisher && own.is_object()) r["status"] = own["inviteStatus"];
    std::string status = r.value("status", "");
    if (status == "evaluate") r["isEvaluate"] = owes(id, viewerId, "USER") || owes(id, viewerId, "SITE");
    return r;
  }

  ApiReply sellerList(const Json& p) {
    std::vector<Json> found;
    for (auto& s : world_.records("sellers")) {
      if (!text(p, "code").empty() && s.value("code", "") != text(p, "code")) continue;
      if (!contains(s.value("sellerName", "") + s.value("sellerAddress", ""), text(p, "keyword"))) continue;
      found.push_back(seller(s.value("sellerId", ""), text(p, "latitude"), text(p, "longitude")));
    }
    return ApiReply::success(page(found, number(p, "pageSize", 20), number(p, "pageNo", 1)));
  }
  ApiReply sellerDetails(const Json& p) {
    Json s = seller(text(p, "sellerId"));
    return s.is_object() ? ApiReply::success(s) : refuse("SELLER_NOT_EXIST", "商家不存在");
  }

  // Publishing: the fields of "str" as given, a new id, the status the caller chose.
  ApiReply publish(const Json& p) {
    Json str = p.value("str", Json::object());
    if (text(str, "userId").empty() || !user(text(str, "userId")).is_object()) {
      return refuse("PARAM_ERROR", "参数错误");
    }
    Json r = str;
    r["id"] = newId("i");
    if (r.value("status", "").empty()) r["status"] = "released";
    if (!text(p, "toId").empty()) {
      r["toId"] = text(p, "toId");
      r["status"] = "special";
      r["inviteType"] = "special";
    }
    r["requirements"] = requirementsOfDemand(text(str, "demand"));
    world_.put("invites", "id", r);
    return ApiReply::envelope("SUCCESS", "", r["id"]);
  }
  ApiReply publishSalon(const Json& p) {
    Json str = p.value("str", Json::object());
    if (text(str, "userId").empty() || !seller(text(str, "sellerId")).is_object()) {
      return refuse("PARAM_ERROR", "参数错误");
    }
    Json r = str;
    r["id"] = newId("s");
    r["status"] = "released";
    r["inviteType"] = "salon";
    r["inviteCount"] = "10";
    r["type"] = "MakeFriends";
    world_.put("invites", "id", r);
    return ApiReply::envelope("SUCCESS", "", r["id"]);
  }
  ApiReply edit(const Json& p) {
    Json str = p.value("str", Json::object());
    Json r = invite(text(str, "id"));
    if (!r.is_object()) return refuse("INVITE_NOT_EXIST", "邀约不存在");
    if (r.value("userId", "") != text(str, "userId")) return refuse("NO_PERMISSION", "无权操作");
    for (auto& [key, value] : str.items()) r[key] = value;
    if (str.contains("demand")) r["requirements"] = requirementsOfDemand(text(str, "demand"));
    world_.put("invites", "id", r);
    return ApiReply::envelope("SUCCESS", "", "SUCCESS");
  }
  ApiReply myInvitations(const Json& p) {
    std::string me = text(p, "userId");
    std::vector<Json> found;
    for (auto& r : world_.records("invites")) {
      if (r.value("userId", "") != me || r.value("inviteType", "") == "salon") continue;
      if (!contains(r.value("inviteTitie", ""), text(p, "keyword"))) continue;
      found.push_back(view(r, me));
    }
    return ApiReply::success(page(found, number(p, "pageSize", 20), number(p, "pageNo", 1)));
  }
  ApiReply myAppointments(const Json& p) {
    std::string me = text(p, "userId");
    std::vector<Json> found;
    for (auto& r : world_.records("invites")) {
      bool mine = applicationOf(r.value("id", ""), me).is_object() || r.value("toId", "") == me;
      if (!mine || r.value("inviteType", "") == "salon") continue;
      if (!contains(r.value("inviteTitie", ""), text(p, "keyword"))) continue;
      found.push_back(view(r, me));
    }
    return ApiReply::success(page(found, number(p, "pageSize", 20), number(p, "pageNo", 1)));
  }
  ApiReply remove(const Json& p) {
    Json r = invite(text(p, "inviteId"));
    if (!r.is_object()) return refuse("INVITE_NOT_EXIST", "邀约不存在");
    std::string me = text(p, "userId");
    Json seen = view(r, me);
    std::string status = seen.value("status", "");
    if (std::find(std::begin(kClosed), std::end(kClosed), status) == std::end(kClosed)) {
      return refuse("STATUS_ERROR", "当前状态不能删除");
    }
    if (r.value("userId", "") == me) {
      world_.remove("invites", "id", r.value("id", ""));
    } else {
      Json own = applicationOf(r.value("id", ""), me);
      if (!own.is_object()) return refuse("NO_PERMISSION", "无权操作");
      world_.remove("applications", "id", own.value("id", ""));
    }
    return ok();
  }

  std::vector<Json> nearby(const Json& p) {
    std::vector<Json> found;
    double radius = number(p, "satori", 15) * 1000.0;
    for (auto& r : world_.records("invites")) {
      if (r.value("status", "") != "released") continue;
      if (!text(p, "code").empty() && r.value("code", "") != text(p, "code")) continue;
      Json seen = view(r, "", text(p, "latitude"), text(p, "longitude"));
      std::string distance = seen.value("distance", "");
      if (distance.empty() || std::stod(distance) > radius) continue;
      found.push_back(seen);
    }
    return found;
  }
  ApiReply vicinity(const Json& p) {
    auto found = nearby(p);
    return ApiReply::success(page(found, static_cast<int>(std::max<size_t>(found.size(), 1)), 1));
  }
  ApiReply vicinityCount(const Json& p) { return ApiReply::envelope("SUCCESS", "", std::to_string(nearby(p).size())); }

  // On-site sign-in: each side scans the place's code and the partner's code; when both sides hold both, the
  // meeting is evaluated next.
  ApiReply sign(const std::string& inviteId, const std::string& userId, const std::string& type) {
    Json r = invite(inviteId);
    if (!r.is_object()) return refuse("INVITE_NOT_EXIST", "邀约不存在");
    Json accepted = acceptedApplication(inviteId);
    if (r.value("status", "") != "accepted" || !accepted.is_object()) return refuse("STATUS_ERROR", "当前不能签到");
    std::string publisher = r.value("userId", ""), applicant = accepted.value("applicant", "");
    if (userId != publisher && userId != applicant) return refuse("NO_PERMISSION", "无权操作");
    for (auto& s : world_.records("signs")) {
      if (s.value("inviteId", "") == inviteId && s.value("userId", "") == userId && s.value("type", "") == type) {
        return ok();
      }
    }
    world_.put("signs", "id", {{"id", newId("g")}, {"inviteId", inviteId}, {"userId", userId}, {"type", type}});
    size_t done = 0;
    for (auto& s : world_.records("signs")) {
      if (s.value("inviteId", "") == inviteId) ++done;
    }
    if (done == 4) {
      r["status"] = "evaluate";
      world_.put("invites", "id", r);
      accepted["inviteStatus"] = "evaluate";
      world_.put("applications", "id", accepted);
    }
    return ok();
  }
  ApiReply sellerSign(const Json& p) {
    Json r = invite(text(p, "inviteId"));
    if (r.is_object() && r.value("sellerId", "") != text(p, "sellerId")) {
      return refuse("SIGN_CODE_ERROR", "不是本次邀约的场地");
    }
    return sign(text(p, "inviteId"), text(p, "userId"), "SELLER");
  }
  ApiReply userSign(const Json& p) {
    Json r = invite(text(p, "inviteId"));
    Json accepted = acceptedApplication(text(p, "inviteId"));
    if (r.is_object() && accepted.is_object()) {
      std::string from = text(p, "fromId");
      std::string partner = from == r.value("userId", "") ? accepted.value("applicant", "") : r.value("userId", "");
      if (text(p, "toId") != partner) return refuse("SIGN_CODE_ERROR", "不是本次邀约的对方");
    }
    return sign(text(p, "inviteId"), text(p, "fromId"), "USER");
  }
  ApiReply signs(const Json& p) {
    Json list = Json::array();
    for (auto& s : world_.records("signs")) {
      if (s.value("inviteId", "") == text(p, "inviteId") && s.value("userId", "") == text(p, "userId")) {
        list.push_back({{"id", s["id"]}, {"inviteId", s["inviteId"]}, {"type", s["type"]}});
      }
    }
    return ApiReply::success({{"list", list}});
  }

  ApiReply apply(const Json& p) {
    Json r = invite(text(p, "inviteId"));
    std::string me = text(p, "userId");
    if (!r.is_object()) return refuse("INVITE_NOT_EXIST", "邀约不存在");
    if (me.empty() || r.value("userId", "") == me) return refuse("NO_PERMISSION", "不能申请自己的邀约");
    std::string status = r.value("status", "");
    if (status != "released" && status != "special") return refuse("STATUS_ERROR", "邀约已不能申请");
    if (applicationOf(r.value("id", ""), me).is_object()) return refuse("HAS_APPLIED", "已申请过");
    world_.put("applications", "id",
               {{"id", newId("a")},
                {"inviteId", r["id"]},
                {"publisher", r["userId"]},
                {"applicant", me},
                {"inviteStatus", "audit"},
                {"comment", text(p, "content")},
                {"startTime", text(p, "startTime")},
                {"endTime", text(p, "endTime")},
                {"site", text(p, "sellerId").empty() ? r.value("sellerId", "") : text(p, "sellerId")}});
    return ok();
  }
  ApiReply applySalon(const Json& p) { return apply(p); }

  // The attendable list: open invitations, by the sort its method names.
  ApiReply attendable(const Json& p, const std::string& sort) {
    std::vector<Json> found;
    for (auto& r : world_.records("invites")) {
      if (r.value("status", "") != "released" || r.value("inviteType", "") == "salon") continue;
      if (!inRegion(r.value("code", ""), text(p, "code"))) continue;
      if (!text(p, "type").empty() && r.value("type", "") != text(p, "type")) continue;
      if (!text(p, "pattern").empty() && r.value("pattern", "") != text(p, "pattern")) continue;
      if (!contains(r.value("inviteTitie", ""), text(p, "keyword"))) continue;
      if (!meetsDemands(r, p)) continue;
      Json seen = view(r, text(p, "userId"), text(p, "latitude"), text(p, "longitude"));
      Json row;
      for (const char* key : {"id", "userId", "type", "inviteTitie", "startTime", "status", "sellerId",
                              "inviteMessageCount", "seller", "user", "distance", "inviteImages"}) {
        if (seen.contains(key)) row[key] = seen[key];
      }
      row["isOK"] = seen.value("isOK", false) ? "true" : "false";
      row["count"] = seen["count"];
      found.push_back(row);
    }
    auto numeric = [](const Json& row, const char* key) {
      try {
        return std::stod(row.value(key, "0"));
      } catch (...) {
        return 0.0;
      }
    };
    if (sort == "getNearestPublish") {
      std::stable_sort(found.begin(), found.end(),
                       [&](const Json& a, const Json& b) { return numeric(a, "distance") < numeric(b, "distance"); });
    } else if (sort == "getHottestPublish") {
      std::stable_sort(found.begin(), found.end(),
                       [&](const Json& a, const Json& b) { return numeric(a, "count") > numeric(b, "count"); });
    } else {
      std::reverse(found.begin(), found.end());
    }
    return ApiReply::success(page(found, number(p, "pageSize", 20), number(p, "pageNo", 1)));
  }
  ApiReply newest(const Json& p) { return attendable(p, "getNewestPublish"); }
  ApiReply nearest(const Json& p) { return attendable(p, "getNearestPublish"); }
  ApiReply hottest(const Json& p) { return attendable(p, "getHottestPublish"); }

  ApiReply details(const Json& p) {
    Json r = invite(text(p, "inviteId"));
    return r.is_object() ? ApiReply::success(view(r, text(p, "userId"))) : refuse("INVITE_NOT_EXIST", "邀约不存在");
  }
  ApiReply publisherDetails(const Json& p) {
    Json r = invite(text(p, "inviteId"));
    return r.is_object() ? ApiReply::success(view(r, r.value("userId", ""))) : refuse("INVITE_NOT_EXIST", "邀约不存在");
  }
  ApiReply applications(const Json& p) {
    auto wanted = split(text(p, "status"), ';');
    std::vector<Json> found;
    for (auto& a : applicationsOf(text(p, "inviteId"))) {
      if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), a.value("inviteStatus", "")) == wanted.end()) {
        continue;
      }
      found.push_back(wireApplication(a));
    }
    return ApiReply::success(page(found, number(p, "pageSize", 20), number(p, "pageNo", 1)));
  }
  // Accepting one application closes the others; a decided application is not decided again.
  ApiReply receive(const Json& p) {
    Json a = world_.find("applications", "id", text(p, "applicationId"));
    if (!a.is_object()) return refuse("APPLICATION_NOT_EXIST", "申请不存在");
    if (a.value("inviteStatus", "") != "audit") return refuse("HAS_BEEN_PROCESSED", "申请已处理");
    std::string answer = text(p, "isAccept");
    bool accept = answer == "isAccept" || answer == "true";
    a["inviteStatus"] = accept ? "accepted" : "invalid";
    world_.put("applications", "id", a);
    if (accept) {
      Json r = invite(a.value("inviteId", ""));
      if (r.is_object() && r.value("inviteCount", "1") == "1") {
        for (auto& other : applicationsOf(r.value("id", ""))) {
          if (other["id"] == a["id"] || other.value("inviteStatus", "") != "audit") continue;
          other["inviteStatus"] = "invalid";
          world_.put("applications", "id", other);
        }
      }
      if (r.is_object()) {
        r["status"] = "accepted";
        world_.put("invites", "id", r);
      }
    }
    return ok();
  }
  ApiReply cancel(const Json& p) {
    Json r = invite(text(p, "inviteId"));
    std::string me = text(p, "userId");
    if (!r.is_object()) return refuse("INVITE_NOT_EXIST", "邀约不存在");
    if (r.value("userId", "") == me) {
      r["status"] = "cancel";
      world_.put("invites", "id", r);
      for (auto& a : applicationsOf(r.value("id", ""))) {
        a["inviteStatus"] = "cancel";
        world_.put("applications", "id", a);
      }
      return ok();
    }
    Json own = applicationOf(r.value("id", ""), me);
    if (!own.is_object()) return refuse("NO_PERMISSION", "无权操作");
    own["inviteStatus"] = "cancel";
    world_.put("applications", "id", own);
    return ok();
  }
  ApiReply salonPassword(const Json& p) {
    Json r = invite(text(p, "inviteId"));
    if (!r.is_object()) return refuse("INVITE_NOT_EXIST", "沙龙不存在");
    bool right = !r.value("invitePassword", "").empty() && r.value("invitePassword", "") == text(p, "invitePassword");
    return ApiReply::envelope("SUCCESS", "", right ? "true" : "false");
  }

  // commentService
  Json wireComment(Json c) {
    c["fromUser"] = user(c.value("fromId", ""));
    Json to = user(c.value("toId", ""));
    if (to.is_object()) c["toUser"] = to;
    c.erase("inviteId");
    return c;
  }
  ApiReply comments(const Json& p) {
    std::vector<Json> found;
    for (auto& c : world_.records("comments")) {
      if (c.value("parentId", "") == text(p, "parentId") && c.value("type", "") == text(p, "type")) {
        found.push_back(wireComment(c));
      }
    }
    bool ascending = text(p, "sort") == "asc";
    std::stable_sort(found.begin(), found.end(), [ascending](const Json& a, const Json& b) {
      return ascending ? a.value("time", "") < b.value("time", "") : a.value("time", "") > b.value("time", "");
    });
    return ApiReply::success(page(found, number(p, "pageSize", 20), number(p, "pageNo", 1)));
  }
  // One comment per addressed parent: a person evaluation may name several users joined by ";".
  ApiReply saveComment(const Json& p) {
    Json str = p.value("str", Json::object());
    std::string type = text(str, "type");
    if (text(str, "fromId").empty() || (type != "INVITE" && type != "SITE" && type != "USER")) {
      return refuse("PARAM_ERROR", "参数错误");
    }
    if (type == "INVITE" && text(str, "content").empty()) return refuse("PARAM_ERROR", "内容不能为空");
    for (const auto& parent : split(text(str, "parentId"), ';')) {
      Json c = str;
      c["id"] = newId("c");
      c["parentId"] = parent;
      c["count"] = "0";
      world_.put("comments", "id", c);
      if (type == "INVITE") {
        Json replied = world_.find("comments", "id", parent);
        if (replied.is_object()) {
          replied["count"] = std::to_string(number(replied, "count", 0) + 1);
          world_.put("comments", "id", replied);
        }
      }
    }
    if (type != "INVITE") finishEvaluations(text(str, "inviteId"));
    return ok();
  }
  ApiReply saveUserComment(const Json& p) {
    ApiReply reply = saveComment(p);
    if (reply.body.find("\"SUCCESS\"") == std::string::npos) return reply;
    return ApiReply::envelope("SUCCESS", "", "SUCCESS");
  }
  // When every side of an evaluated meeting gave both evaluations, it is achieved.
  void finishEvaluations(const std::string& inviteId) {
    Json r = invite(inviteId);
    Json accepted = acceptedApplication(inviteId);
    if (!r.is_object() || !accepted.is_object() || r.value("status", "") != "evaluate") return;
    for (const auto& who : {r.value("userId", ""), accepted.value("applicant", "")}) {
      if (owes(inviteId, who, "USER") || owes(inviteId, who, "SITE")) return;
    }
    r["status"] = "achieve";
    world_.put("invites", "id", r);
    accepted["inviteStatus"] = "achieve";
    world_.put("applications", "id", accepted);
  }
  ApiReply judge(const Json& p) {
    std::string inviteId = text(p, "inviteId"), me = text(p, "userId");
    Json r = invite(inviteId);
    if (!r.is_object()) return refuse("INVITE_NOT_EXIST", "邀约不存在");
    return ApiReply::success(
        {{"isEvaluateUser", owes(inviteId, me, "USER")}, {"isEvaluateSeller", owes(inviteId, me, "SITE")}});
  }
  // The participants the publisher may evaluate: accepted ones, marked while no evaluation of them was given.
  ApiReply participants(const Json& p, const std::string& except) {
    Json r = invite(text(p, "inviteId"));
    if (!r.is_object()) return refuse("INVITE_NOT_EXIST", "邀约不存在");
    std::vector<Json> found;
    for (auto& a : applicationsOf(r.value("id", ""))) {
      std::string s = a.value("inviteStatus", "");
      if (s != "accepted" && s != "evaluate" && s != "achieve") continue;
      if (a.value("applicant", "") == except) continue;
      Json row = wireApplication(a);
      if (!contains(row["applicantUser"].value("userName", ""), text(p, "keyword"))) continue;
      bool evaluated = false;
      for (auto& c : world_.records("comments")) {
        evaluated = evaluated || (c.value("inviteId", "") == r["id"] && c.value("type", "") == "USER" &&
                                  c.value("parentId", "") == a.value("applicant", "") &&
                                  c.value("fromId", "") == r.value("userId", ""));
      }
      row["isEvaluate"] = !evaluated;
      found.push_back(row);
    }
    return ApiReply::success(page(found, number(p, "pageSize", 20), number(p, "pageNo", 1)));
  }
  ApiReply inviteParticipants(const Json& p) { return participants(p, ""); }
  ApiReply salonParticipants(const Json& p) { return participants(p, text(p, "userId")); }

  WorldStore& world_;
  std::mutex mutex_;
  int lastId_ = 5000;
};

void Invitations::add(ApiServer& api) {
  route(api, "sellerService", "getSellerList", &Invitations::sellerList);
  route(api, "sellerService", "getSeller", &Invitations::sellerDetails);
  route(api, "sellerService", "getConferenceRoom", &Invitations::sellerDetails);
  route(api, "inviteService", "publishInvite", &Invitations::publish);
  route(api, "inviteService", "directInvite", &Invitations::publish);
  route(api, "inviteService", "editInviteInfo", &Invitations::edit);
  route(api, "inviteService", "getMyInviteInfo", &Invitations::myInvitations);
  route(api, "inviteService", "getMyKeepAnAppointment", &Invitations::myAppointments);
  route(api, "inviteService", "deleteInvite", &Invitations::remove);
  route(api, "inviteService", "publishSalonInvite", &Invitations::publishSalon);
  route(api, "inviteService", "getVicinity", &Invitations::vicinity);
  route(api, "inviteService", "getVicinitySatoriCount", &Invitations::vicinityCount);
  route(api, "inviteService", "inviteSellerSign", &Invitations::sellerSign);
  route(api, "inviteService", "inviteUserSign", &Invitations::userSign);
  route(api, "inviteService", "getInviteSign", &Invitations::signs);
  route(api, "inviteService", "applyForAppointment", &Invitations::apply);
  route(api, "inviteService", "getNewestPublish", &Invitations::newest);
  route(api, "inviteService", "getNearestPublish", &Invitations::nearest);
  route(api, "inviteService", "getHottestPublish", &Invitations::hottest);
  route(api, "inviteService", "getKeepAnAppointmentInfo", &Invitations::details);
  route(api, "inviteService", "getInviteInfo", &Invitations::publisherDetails);
  route(api, "inviteService", "getKeepAnAppointmentList", &Invitations::applications);
  route(api, "inviteService", "receiveApplication", &Invitations::receive);
  route(api, "inviteService", "cancellationOfApplication", &Invitations::cancel);
  route(api, "inviteService", "validateSalonPassword", &Invitations::salonPassword);
  route(api, "inviteService", "applyForSalonAppointment", &Invitations::applySalon);
  route(api, "commentService", "getComment", &Invitations::comments);
  route(api, "commentService", "saveComment", &Invitations::saveComment);
  route(api, "commentService", "saveUserComment", &Invitations::saveUserComment);
  route(api, "commentService", "judgeIsEvaluate", &Invitations::judge);
  route(api, "commentService", "getKeepAnAppointment", &Invitations::inviteParticipants);
  route(api, "commentService", "getSalonKeepAnAppointment", &Invitations::salonParticipants);
}

}  // namespace

void addInvitationHandlers(ApiServer& api, WorldStore& world) {
  // The routes own the handlers' state, so it lives as long as the server.
  auto invitations = std::make_shared<Invitations>(world);
  invitations->seed();
  invitations->add(api);
}

}  // namespace demo
