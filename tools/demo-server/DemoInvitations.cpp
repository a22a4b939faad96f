#include "DemoInvitations.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "DemoAttendee.h"
#include "DemoInvitationWorld.h"
#include "DemoMessages.h"
#include "DemoPeople.h"
#include "DemoPictures.h"
#include "DemoRequirements.h"
#include "DemoRules.h"
#include "DemoSalons.h"

namespace demo {

using Json = nlohmann::json;

namespace {

// Invitations in every status with their applications and one sign-in (the salons are DemoSalons'). Users are the
// demo users, places the demo merchants. Passwords of salons stay on the server: answers never carry them.
constexpr const char* kInvitationsSeed = R"({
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
     "startTime": "2024-04-07 06:30:00", "endTime": "2024-04-07 07:30:00"}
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
     "comment": "", "site": "m-2004"}
  ],
  "signs": [{"id": "g-1", "inviteId": "i-3104", "userId": "u-1001", "type": "SELLER"}]
})";

// The members of an invitation its publisher writes, as the publish wizard sends them; its kind, its state, its
// invitee and a salon's bidding are the server's.
constexpr const char* kWrittenMembers[] = {"type",     "inviteTitie", "startTime", "endTime",     "pattern",
                                           "sellerId", "demand",      "code",      "inviteCount", "imageId"};
// What the meeting hangs on: its time, its place, who pays and how many take part.
constexpr const char* kMeetingMembers[] = {"startTime", "endTime", "sellerId", "pattern", "inviteCount"};

// The words whose rows may be deleted from the own lists.
constexpr const char* kClosed[] = {"achieve", "cancel", "overdue", "fails", "reject", "failure"};
bool closedState(const std::string& status) {
  return std::find(std::begin(kClosed), std::end(kClosed), status) != std::end(kClosed);
}
// The rows their readers deleted from their own lists (the publisher's invitations, an applicant's or an invitee's
// appointments): the id "invitation/user".
constexpr const char* kRemovedRows = "removedAppointmentRows";

class Invitations : public InvitationWorld {
 public:
  using InvitationWorld::InvitationWorld;

  void seed() override { seedRecords(kInvitationsSeed, {{"invites", "id"}, {"applications", "id"}, {"signs", "id"}}); }
  void addRoutes(ApiServer& api) override;
  ApiReply applySalon(const Json& p) { return applyTo(p, "RequestSalonAppointment"); }

 private:
  // Publishing: the fields the publisher writes, as text, a new id; an open invitation is "released", one to a user
  // (its "toId" beside "str") "special" and his alone, a salon of the wizard's salon mode one without a speaker.
  ApiReply publish(const Json& p) {
    Json str = p.value("str", Json::object());
    if (text(str, "userId").empty() || !user(text(str, "userId")).is_object()) {
      return refuse("PARAM_ERROR", "参数错误");
    }
    // As the client tells a user at login: only a user whose real name was certified publishes invitations.
    if (!user(text(str, "userId")).value("isRealName", false)) {
      return refuse("REALNAME_NOT_CERTIFIED", "完成实名认证后才能发布邀约");
    }
    const std::string me = text(str, "userId"), to = text(p, "toId");
    if (!to.empty()) {
      if (!user(to).is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
      if (to == me) return refuse("PARAM_ERROR", "参数错误");
    }
    if (auto refused = refuseFields(str)) return *refused;
    Json r = {{"id", newId("i")}, {"userId", me}};
    for (const char* key : kWrittenMembers) {
      if (str.contains(key)) r[key] = text(str, key);
    }
    if (auto refused = refuseMeeting(r)) return *refused;
    if (auto refused = refuseForeignPictures(world_, *kept_, me, split(r.value("imageId", ""), ';'))) return *refused;
    const bool salon = to.empty() && text(str, "inviteType") == "salon";
    r["status"] = to.empty() ? "released" : "special";
    r["inviteType"] = !to.empty() ? "special" : salon ? "salon" : "";
    if (!to.empty()) r["toId"] = to;
    if (salon) {
      // A salon of the wizard has no speaker: its seat is auctioned only when it is published as a speaker salon.
      r["allowBidding"] = false;
      r["bidPrice"] = "0";
      if (venueTaken(world_, r.value("sellerId", ""), r.value("startTime", ""), r.value("endTime", ""))) {
        return refuse("RECORD_EXISTS", "这个时段已经有沙龙了");
      }
    }
    r["requirements"] = requirementsOfDemand(text(str, "demand"));
    world_.put("invites", "id", r);
    if (!salon) addToCount(world_, me, "inviteCount");
    // The one invited learns of it in his messages, where he answers it.
    if (!to.empty()) {
      sendMessage(world_, {{"type", "Invitation"},
                           {"fromId", me},
                           {"toId", to},
                           {"content", user(me).value("userName", "") + "邀请你见面：" + text(str, "inviteTitie")},
                           {"inviteId", r["id"]},
                           {"invitePublisher", me},
                           {"startTime", text(str, "startTime")},
                           {"endTime", text(str, "endTime")},
                           {"sellerId", text(str, "sellerId")}});
    }
    return ApiReply::envelope("SUCCESS", "发布成功", r["id"]);
  }
  // A speaker salon: the venue's slot (or, in meeting mode, the times sent), its password and its mode as text; the
  // rest is the server's.
  ApiReply publishSalon(const Json& p) {
    Json str = p.value("str", Json::object());
    if (text(str, "userId").empty() || !seller(text(str, "sellerId")).is_object()) {
      return refuse("PARAM_ERROR", "参数错误");
    }
    // The check the publishing page asks first holds for a request sent without it too.
    if (!mayPublishSalon(user(text(str, "userId")))) {
      return refuse("REALNAME_NOT_CERTIFIED", "完成实名认证后才能发布沙龙");
    }
    Json r = {{"id", newId("s")},
              {"userId", text(str, "userId")},
              {"sellerId", text(str, "sellerId")},
              {"day", text(str, "day")},
              {"conferenceTimeId", text(str, "conferenceTimeId")},
              {"invitePassword", text(str, "invitePassword")},
              {"versionType", text(str, "versionType") == "demo" ? "demo" : "formally"},
              {"startTime", text(str, "startTime")},
              {"endTime", text(str, "endTime")}};
    r["status"] = "released";
    r["inviteType"] = "salon";
    r["allowBidding"] = true;
    r["bidPrice"] = "0";
    r["code"] = world_.find("sellers", "sellerId", text(str, "sellerId")).value("code", "");
    r["inviteCount"] = "10";
    r["type"] = "MakeFriends";
    if (auto refused = placeSalon(world_, r)) return *refused;
    world_.put("invites", "id", r);
    welcomeAudience(world_, r);
    return ApiReply::envelope("SUCCESS", "发布成功", r["id"]);
  }
  // The publisher's edit of his invitation: the fields the wizard writes, as text, and its requirements. Its kind,
  // state, invitee, publisher and id are never an edit's; nor, once someone took it (or it is over), what the meeting
  // hangs on. A salon changes by the salon routes, but for its theme, which its editor sends here.
  ApiReply edit(const Json& p) {
    Json str = p.value("str", Json::object());
    Json r = invite(text(str, "id"));
    if (!r.is_object()) return refuse("INVITE_NOT_EXIST", "邀约不存在");
    if (isSalonRecord(r)) return editSalonTheme(r, str);
    if (r.value("userId", "") != text(str, "userId")) return refuse("NO_PERMISSION", "无权操作");
    if (auto refused = refuseFields(str)) return *refused;
    Json edited = r;
    for (const char* key : kWrittenMembers) {
      if (str.contains(key)) edited[key] = text(str, key);
    }
    if (auto refused = refuseMeeting(edited)) return *refused;
    if (auto refused =
            refuseForeignPictures(world_, *kept_, r.value("userId", ""), split(edited.value("imageId", ""), ';'))) {
      return *refused;
    }
    const std::string status = r.value("status", "");
    const bool open =
        (status == "released" || status == "special") && !acceptedApplication(r.value("id", "")).is_object();
    for (const char* key : kMeetingMembers) {
      if (!open && edited.value(key, "") != r.value(key, "")) {
        return refuse("STATUS_ERROR", "邀约已经有人参加了，时间、地点、人数和付款方式不能再改");
      }
    }
    if (str.contains("demand")) edited["requirements"] = requirementsOfDemand(text(str, "demand"));
    world_.put("invites", "id", edited);
    return ApiReply::envelope("SUCCESS", "修改成功", "SUCCESS");
  }
  // The salon's editor changes its theme alone; the salon's page offers it to the one who holds its seat.
  ApiReply editSalonTheme(Json r, const Json& str) {
    if (evaluatingUser(r) != text(str, "userId")) return refuseAction();
    const std::string theme = text(str, "inviteTitie");
    if (theme.empty()) return refuse("PARAM_ERROR", "主题不能为空");
    r["inviteTitie"] = theme;
    world_.put("invites", "id", r);
    return ApiReply::envelope("SUCCESS", "修改成功", "SUCCESS");
  }
  // A written field that is not a text (an object or a list) is refused, not stored.
  static std::optional<ApiReply> refuseFields(const Json& str) {
    if (!str.is_object()) return refuse("PARAM_ERROR", "参数错误");
    for (const char* key : kWrittenMembers) {
      if (str.contains(key) && str[key].is_structured()) return refuse("PARAM_ERROR", "参数错误");
    }
    return std::nullopt;
  }
  // The meeting an invitation names: its time left to the invitee (both ends empty) or a meeting's time, and its
  // place left open or a merchant the world knows.
  std::optional<ApiReply> refuseMeeting(const Json& r) {
    const std::string start = r.value("startTime", ""), end = r.value("endTime", "");
    return refuseMeetingTerms(start.empty() && end.empty() ? std::nullopt : std::optional{std::pair{start, end}},
                              r.value("sellerId", ""));
  }
  ApiReply myInvitations(const Json& p) {
    std::string me = text(p, "userId");
    std::vector<Json> found;
    for (auto& r : readableInvites(world_)) {
      if (r.value("userId", "") != me || r.value("inviteType", "") == "salon") continue;
      if (world_.find(kRemovedRows, "id", removedRow(r.value("id", ""), me)).is_object()) continue;
      if (!contains(r.value("inviteTitie", ""), text(p, "keyword"))) continue;
      found.push_back(view(r, me));
    }
    return ApiReply::success(page(found, number(p, "pageSize", 20), number(p, "pageNo", 1)));
  }
  ApiReply myAppointments(const Json& p) {
    std::string me = text(p, "userId");
    std::vector<Json> found;
    for (auto& r : readableInvites(world_)) {
      bool mine = applicationOf(r.value("id", ""), me).is_object() || r.value("toId", "") == me;
      if (!mine || r.value("inviteType", "") == "salon") continue;
      if (world_.find(kRemovedRows, "id", removedRow(r.value("id", ""), me)).is_object()) continue;
      if (!contains(r.value("inviteTitie", ""), text(p, "keyword"))) continue;
      found.push_back(view(r, me));
    }
    return ApiReply::success(page(found, number(p, "pageSize", 20), number(p, "pageNo", 1)));
  }
  ApiReply remove(const Json& p) {
    Json r = invite(text(p, "inviteId"));
    if (!r.is_object() || isSalonRecord(r)) return refuse("INVITE_NOT_EXIST", "邀约不存在");
    std::string me = text(p, "userId");
    Json seen = view(r, me);
    std::string status = seen.value("status", "");
    if (!closedState(status)) {
      return refuse("STATUS_ERROR", "当前状态不能删除");
    }
    // A row is its reader's view of a record the other side shares: his delete hides it from his own list and leaves
    // the record, and every other side's row, as it ended. Only an invitation nobody else ever had a row of goes.
    const std::string id = r.value("id", "");
    const bool publisher = r.value("userId", "") == me;
    if (!publisher && r.value("toId", "") != me && !applicationOf(id, me).is_object()) {
      return refuse("NO_PERMISSION", "无权操作");
    }
    if (publisher && r.value("toId", "").empty() && applicationsOf(id).empty()) {
      world_.remove("invites", "id", id);
    } else if (Json own = applicationOf(id, me); !rules::on(rules::Rule::DeleteKeepsApplication) && own.is_object()) {
      world_.remove("applications", "id", own.value("id", ""));
    } else {
      world_.put(kRemovedRows, "id", {{"id", removedRow(id, me)}});
    }
    return ok("删除成功");
  }
  static std::string removedRow(const std::string& inviteId, const std::string& userId) {
    return inviteId + "/" + userId;
  }

  std::vector<Json> nearby(const Json& p, const std::string& viewerId) {
    std::vector<Json> found;
    double radius = number(p, "satori", 15) * 1000.0;
    for (auto& r : readableInvites(world_)) {
      // Its salons open, its invitations while they take applications.
      if (!takesApplications(r)) continue;
      if (!text(p, "code").empty() && r.value("code", "") != text(p, "code")) continue;
      Json seen = view(r, viewerId, text(p, "latitude"), text(p, "longitude"));
      std::string distance = seen.value("distance", "");
      if (distance.empty() || std::stod(distance) > radius) continue;
      found.push_back(seen);
    }
    return found;
  }
  ApiReply vicinity(const Json& p, const ApiRequest& request) {
    auto found = nearby(p, callerId(request));
    return ApiReply::success(page(found, static_cast<int>(std::max<size_t>(found.size(), 1)), 1));
  }
  ApiReply vicinityCount(const Json& p, const ApiRequest& request) {
    return ApiReply::envelope("SUCCESS", "", std::to_string(nearby(p, callerId(request)).size()));
  }

  // On-site sign-in. Each accepted applicant meets the publisher: each of the two scans the place's code and the
  // other's code, and once the two hold all four the applicant's part is evaluated next. The invitation itself is
  // evaluated once every applicant it accepted has met its publisher, so that the publisher signs in with each of them
  // first (his sign-in page stays open until then).
  // The applicants the publisher meets: those his invitation took, whether they met him yet or not.
  std::vector<std::string> partnersOf(const Json& r) {
    std::vector<std::string> out;
    for (auto& a : applicationsOf(r.value("id", ""))) {
      if (takesPart(a.value("inviteStatus", ""))) out.push_back(a.value("applicant", ""));
    }
    return out;
  }
  // The sign-in of a side of an invitation under way, whose codes were found right.
  ApiReply sign(Json r, const std::string& userId, const std::string& type, const std::string& partner) {
    const std::string inviteId = r.value("id", ""), publisher = r.value("userId", "");
    if (signedIn(inviteId, userId, type, partner)) return ok("签到成功");
    const Json own = applicationOf(inviteId, userId);
    if (userId != publisher && !(own.is_object() && own.value("inviteStatus", "") == "accepted")) {
      return refuse("STATUS_ERROR", "当前不能签到");
    }
    world_.put("signs", "id",
               {{"id", newId("g")}, {"inviteId", inviteId}, {"userId", userId}, {"type", type}, {"toId", partner}});
    moveMeetingOn(inviteId);
    return ok("签到成功");
  }
  // Signing in and the sign-ins are the meeting's sides' alone: its publisher, whoever takes part and the one a direct
  // invitation is addressed to. Anyone else is refused before a code is compared, so that trying codes tells him
  // neither the place nor the partner.
  std::optional<ApiReply> refuseStranger(const Json& r, const std::string& userId) {
    if (!r.is_object()) return refuse("INVITE_NOT_EXIST", "邀约不存在");
    if (!seenBy(r, userId)) return refuseOthersInvitation();
    if (!isSide(r, userId)) return refuseAction();
    return std::nullopt;
  }
  // And a side signs in only while the meeting is under way: accepted, and not held yet by all.
  std::optional<ApiReply> refuseSignIn(const Json& r, const std::string& userId) {
    if (auto refused = refuseStranger(r, userId)) return refused;
    if (r.value("status", "") != "accepted" || partnersOf(r).empty()) return refuse("STATUS_ERROR", "当前不能签到");
    return std::nullopt;
  }
  ApiReply sellerSign(const Json& p) {
    Json r = invite(text(p, "inviteId"));
    if (auto refused = refuseSignIn(r, text(p, "userId"))) return *refused;
    const std::string place = r.value("sellerId", "");
    if (place.empty() || place != text(p, "sellerId")) return refuse("SIGN_CODE_ERROR", "不是本次邀约的场地");
    return sign(r, text(p, "userId"), "SELLER", "");
  }
  // The publisher scans each applicant he meets, an applicant the publisher.
  ApiReply userSign(const Json& p) {
    Json r = invite(text(p, "inviteId"));
    const std::string from = text(p, "fromId"), partner = text(p, "toId");
    if (auto refused = refuseSignIn(r, from)) return *refused;
    const auto partners = partnersOf(r);
    const bool right = from == r.value("userId", "")
                           ? std::find(partners.begin(), partners.end(), partner) != partners.end()
                           : partner == r.value("userId", "");
    if (!right) return refuse("SIGN_CODE_ERROR", "不是本次邀约的对方");
    return sign(r, from, "USER", partner);
  }
  // The caller's parts done: the place, and the partner once he scanned everyone he meets (the publisher each
  // applicant, so that his page lets him scan the next), with those he has yet to scan.
  ApiReply signs(const Json& p) {
    const Json r = invite(text(p, "inviteId"));
    const std::string me = text(p, "userId");
    if (auto refused = refuseStranger(r, me)) return *refused;
    const auto partners = r.value("userId", "") == me ? partnersOf(r) : std::vector<std::string>{r.value("userId", "")};
    // Those he has yet to scan, as he may see them, so that his page says whom it still waits for.
    Json waiting = Json::array();
    bool partnerDone = !partners.empty();
    for (const auto& partner : partners) {
      if (signedIn(r.value("id", ""), me, "USER", partner)) continue;
      partnerDone = false;
      if (Json who = user(partner, me); who.is_object()) waiting.push_back(who);
    }
    Json list = Json::array();
    bool partnerListed = false;
    for (auto& s : world_.records("signs")) {
      if (s.value("inviteId", "") != r.value("id", "") || s.value("userId", "") != me) continue;
      if (s.value("type", "") == "USER") {
        if (!partnerDone || partnerListed) continue;
        partnerListed = true;
      }
      list.push_back({{"id", s["id"]}, {"inviteId", s["inviteId"]}, {"type", s["type"]}});
    }
    return ApiReply::success({{"list", list}, {"waiting", waiting}});
  }

  // An application leaves the publisher a message to answer: of an invitation, or of a salon.
  ApiReply apply(const Json& p) { return applyTo(p, "RequestAppointment"); }
  ApiReply applyTo(const Json& p, const char* messageType) {
    Json r = invite(text(p, "inviteId"));
    std::string me = text(p, "userId");
    if (!r.is_object()) return refuse("INVITE_NOT_EXIST", "邀约不存在");
    if (!seenBy(r, me)) return refuseOthersInvitation();
    if (me.empty() || r.value("userId", "") == me) return refuse("NO_PERMISSION", "不能申请自己的邀约");
    // An invitation takes applications while a seat is left before its start; a salon and a direct invitation while
    // they are open.
    const std::string status = r.value("status", "");
    const bool open = status == "special" || takesApplications(r);
    if (!open) return refuse("STATUS_ERROR", "邀约已不能申请");
    // One who left a salon applies to it anew on his old record.
    const Json earlier = applicationOf(r.value("id", ""), me);
    const bool again = isSalonRecord(r) && earlier.is_object() && earlier.value("inviteStatus", "") == "cancel";
    if (earlier.is_object() && !again) return refuse("HAS_APPLIED", "已申请过");
    if (isSalonRecord(r)) {
      if (auto refused = refuseSalonApplication(world_, r, me)) return *refused;
    } else if (!realNameAllows(r, me)) {
      return refuseWithoutRealName();
    }
    // The page checks the requirements before it lets him apply; a request sent without the page is held to them too.
    if (!meetsInvitationRequirements(r, world_.find("users", "userId", me))) {
      return refuse("REQUIREMENT_NOT_MET", "你不符合这个邀约的要求");
    }
    // A page left open while the place was still to be agreed proposes one: once agreed, the application is made for
    // that place, or told it is decided, rather than taken later at a place it did not propose.
    const std::string site = text(p, "sellerId").empty() ? r.value("sellerId", "") : text(p, "sellerId");
    if (!isSalonRecord(r) && !keepsPlace(r, {{"site", site}})) {
      return refuse("STATUS_ERROR", placeDecided(r) + "，请按这个地点申请");
    }
    const std::string applicationId = again ? earlier.value("id", "") : newId("a");
    world_.put("applications", "id",
               {{"id", applicationId},
                {"inviteId", r["id"]},
                {"publisher", r["userId"]},
                {"applicant", me},
                {"inviteStatus", "audit"},
                {"comment", text(p, "content")},
                {"startTime", text(p, "startTime")},
                {"endTime", text(p, "endTime")},
                {"site", site}});
    const bool salon = r.value("inviteType", "") == "salon";
    const std::string title = "「" + r.value("inviteTitie", "") + "」";
    sendMessage(world_,
                {{"type", messageType},
                 {"fromId", me},
                 {"toId", r["userId"]},
                 {"content", user(me).value("userName", "") + (salon ? "报名了你的沙龙" : "申请了你的邀约") + title},
                 {"inviteId", r["id"]},
                 {"invitePublisher", r["userId"]},
                 {"appointmentId", applicationId},
                 {"startTime", text(p, "startTime")},
                 {"endTime", text(p, "endTime")},
                 {"sellerId", text(p, "sellerId")}});
    return ok("申请已发送");
  }

  // The attendable list: the invitations that take applications, by the sort its method names, each as the caller
  // sees it (his own application's state, whether he may apply): the token names him, never an id the call names.
  ApiReply attendable(const Json& p, const std::string& viewerId, const std::string& sort) {
    std::vector<Json> found;
    for (auto& r : readableInvites(world_)) {
      if (isSalonRecord(r) || !takesApplications(r)) continue;
      if (!inRegion(r.value("code", ""), text(p, "code"))) continue;
      if (!text(p, "type").empty() && r.value("type", "") != text(p, "type")) continue;
      if (!text(p, "pattern").empty() && r.value("pattern", "") != text(p, "pattern")) continue;
      if (!contains(r.value("inviteTitie", ""), text(p, "keyword"))) continue;
      if (!meetsDemands(r, p)) continue;
      Json seen = view(r, viewerId, text(p, "latitude"), text(p, "longitude"));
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
      // The hottest are those applied to most, withdrawn and turned-down applications too: the interest an invitation
      // drew, where its row's count says only the applications that still stand. One look at the applications.
      std::map<std::string, size_t> received;
      world_.any("applications", [&](const Json& a) {
        ++received[text(a, "inviteId")];
        return false;
      });
      std::stable_sort(found.begin(), found.end(), [&](const Json& a, const Json& b) {
        return received[a.value("id", "")] > received[b.value("id", "")];
      });
    } else {
      std::reverse(found.begin(), found.end());
    }
    return ApiReply::success(page(found, number(p, "pageSize", 20), number(p, "pageNo", 1)));
  }
  ApiReply newest(const Json& p, const ApiRequest& request) {
    return attendable(p, callerId(request), "getNewestPublish");
  }
  ApiReply nearest(const Json& p, const ApiRequest& request) {
    return attendable(p, callerId(request), "getNearestPublish");
  }
  ApiReply hottest(const Json& p, const ApiRequest& request) {
    return attendable(p, callerId(request), "getHottestPublish");
  }

  ApiReply details(const Json& p) { return detailsFor(text(p, "inviteId"), text(p, "userId")); }
  // The publisher's page asks without naming him: the caller is the viewer.
  ApiReply publisherDetails(const Json& p, const ApiRequest& request) {
    return detailsFor(text(p, "inviteId"), callerId(request));
  }
  ApiReply detailsFor(const std::string& inviteId, const std::string& viewerId) {
    Json r = invite(inviteId);
    if (!r.is_object()) return refuse("INVITE_NOT_EXIST", "邀约不存在");
    return seenBy(r, viewerId) ? ApiReply::success(view(r, viewerId)) : refuseOthersInvitation();
  }
  // Only the publisher reads the applications with their messages and proposals; anyone else sees no more than
  // who takes part, which the invitation shows anyway.
  ApiReply applications(const Json& p, const ApiRequest& request) {
    Json r = invite(text(p, "inviteId"));
    if (!r.is_object()) return refuse("INVITE_NOT_EXIST", "邀约不存在");
    if (!seenBy(r, callerId(request))) return refuseOthersInvitation();
    const bool publisher = r.value("userId", "") == callerId(request);
    auto wanted = split(text(p, "status"), ';');
    std::vector<Json> found;
    for (auto& a : applicationsOf(text(p, "inviteId"))) {
      const std::string state = a.value("inviteStatus", "");
      if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), state) == wanted.end()) continue;
      if (!publisher && !takesPart(state)) continue;
      found.push_back(wireApplication(a, callerId(request)));
    }
    return ApiReply::success(page(found, number(p, "pageSize", 20), number(p, "pageNo", 1)));
  }
  // Accepting one application closes the others; a decided application is not decided again. An application to a
  // salon is the salon's, decided by its own road ("receiveSalonApplication").
  ApiReply receive(const Json& p, const ApiRequest& request) {
    Json a = world_.find("applications", "id", text(p, "applicationId"));
    if (!a.is_object()) return refuse("APPLICATION_NOT_EXIST", "申请不存在");
    if (a.value("publisher", "") != callerId(request)) return refuseAction();
    Json r = invite(a.value("inviteId", ""));
    if (isSalonRecord(r)) return refuse("INVITE_NOT_EXIST", "邀约不存在");
    // Settled meanwhile, by an answer or by what it asked for passing: said as the applications page then reads it.
    if (textIs(a, "inviteStatus", "invalid")) {
      // Turned down when an earlier acceptance agreed another place: the row that offered 接受 is told why.
      if (r.is_object() && !keepsPlace(r, a) && seatsLeft(r) != 0) {
        return refuse("HAS_BEEN_PROCESSED", placeDecided(r) + "，这份申请提议的地点不能再接受");
      }
      return refuse("HAS_BEEN_PROCESSED", "申请已失效");
    }
    if (textIs(a, "inviteStatus", "cancel")) return refuse("HAS_BEEN_PROCESSED", "申请已取消");
    if (a.value("inviteStatus", "") != "audit") return refuse("HAS_BEEN_PROCESSED", "申请已处理");
    std::string answer = text(p, "isAccept");
    bool accept = answer == "isAccept" || answer == "true";
    // Once every accepted applicant met the publisher the meeting was held: nobody joins it afterwards.
    const std::string state = r.is_object() ? r.value("status", "") : "";
    if (accept && r.is_object() && state != "released" && state != "accepted") {
      return refuse("STATUS_ERROR", "邀约当前不能接受申请");
    }
    if (rules::on(rules::Rule::SeatsHeld) && accept && r.is_object() && seatsLeft(r) == 0) {
      return refuse("INVITE_FULL", "邀约人数已满，不能再接受申请");
    }
    a["inviteStatus"] = accept ? "accepted" : "invalid";
    world_.put("applications", "id", a);
    // Its message in the publisher's centre shows the answer, from whichever page it was given.
    settleMessages(world_, "RequestAppointment", a.value("id", ""));
    if (accept) {
      if (r.is_object()) {
        r["status"] = "accepted";
        // An invitation that left its time to the invitee meets at the time the accepted application proposed.
        const bool timeOpen = r.value("startTime", "").empty() || r.value("endTime", "").empty();
        if (timeOpen && !a.value("startTime", "").empty() && !a.value("endTime", "").empty()) {
          r["startTime"] = a["startTime"];
          r["endTime"] = a["endTime"];
        }
        // And one that left its place open meets at the place it proposed: the place both sides read, sign in at and
        // evaluate. The first place agreed stays the meeting's, whoever else is accepted later.
        if (r.value("sellerId", "").empty() && !a.value("site", "").empty()) r["sellerId"] = a["site"];
        world_.put("invites", "id", r);
        // The last seat taken turns the rest down, as the one seat of a meeting for two does: their rows read 失效
        // instead of offering an acceptance that could not be given.
        settleOffers(r.value("id", ""));
      }
    }
    return ok(accept ? "已接受申请" : "已拒绝申请");
  }
  // What an application to another place is told once the meeting's place is agreed.
  std::string placeDecided(const Json& r) {
    return "见面地点已定为" + text(seller(r.value("sellerId", "")), "sellerName");
  }
  ApiReply cancel(const Json& p) {
    Json r = invite(text(p, "inviteId"));
    std::string me = text(p, "userId");
    if (!r.is_object() || isSalonRecord(r)) return refuse("INVITE_NOT_EXIST", "邀约不存在");
    if (r.value("userId", "") == me) {
      // A closed invitation, or one at which somebody already met the publisher, is a record of what happened: the
      // applicants' rows of it keep their states.
      const auto applications = applicationsOf(r.value("id", ""));
      const bool met = std::any_of(applications.begin(), applications.end(), [](const Json& a) {
        const std::string state = a.value("inviteStatus", "");
        return holdsSeat(state) && state != "accepted";
      });
      // Only one still to be held is called off: published, addressed or accepted. One that ended any way (the other
      // side missed it, "youFails", as well as the states whose rows may be deleted) keeps how it ended.
      const std::string status = r.value("status", "");
      const bool toBeHeld = status == "released" || status == "special" || status == "accepted";
      if (!toBeHeld || met) return refuse("STATUS_ERROR", "当前状态不能取消邀约");
      r["status"] = "cancel";
      world_.put("invites", "id", r);
      for (auto a : applications) {
        if (a.value("inviteStatus", "") == "invalid") continue;
        a["inviteStatus"] = "cancel";
        world_.put("applications", "id", a);
      }
      return ok("邀约已取消");
    }
    Json own = applicationOf(r.value("id", ""), me);
    if (!own.is_object()) return refuse("NO_PERMISSION", "无权操作");
    // He withdraws while he waits or before he met the publisher; a meeting he took part in stays his record.
    if (auto refused = withdraw(own)) return *refused;
    return ok("已取消申请");
  }
  ApiReply salonPassword(const Json& p, const ApiRequest& request) {
    return trySalonPassword(world_, text(p, "inviteId"), callerId(request), text(p, "invitePassword"));
  }

  KeptUploads* kept_ = nullptr;
};

void Invitations::addRoutes(ApiServer& api) {
  kept_ = &api.uploads();
  const char* invite = "inviteService";
  route(api, invite, "publishInvite", &Invitations::publish, actsAs("userId", "str"));
  route(api, invite, "directInvite", &Invitations::publish, actsAs("userId", "str"));
  route(api, invite, "editInviteInfo", &Invitations::edit, actsAs("userId", "str"));
  route(api, invite, "getMyInviteInfo", &Invitations::myInvitations, actsAs("userId"));
  route(api, invite, "getMyKeepAnAppointment", &Invitations::myAppointments, actsAs("userId"));
  route(api, invite, "deleteInvite", &Invitations::remove, actsAs("userId"));
  route(api, invite, "publishSalonInvite", &Invitations::publishSalon, actsAs("userId", "str"));
  route(api, invite, "getVicinity", &Invitations::vicinity, kLoggedIn);
  route(api, invite, "getVicinitySatoriCount", &Invitations::vicinityCount, kLoggedIn);
  route(api, invite, "inviteSellerSign", &Invitations::sellerSign, actsAs("userId"));
  route(api, invite, "inviteUserSign", &Invitations::userSign, actsAs("fromId"));
  route(api, invite, "getInviteSign", &Invitations::signs, actsAs("userId"));
  route(api, invite, "applyForAppointment", &Invitations::apply, actsAs("userId"));
  route(api, invite, "getNewestPublish", &Invitations::newest, kLoggedIn);
  route(api, invite, "getNearestPublish", &Invitations::nearest, kLoggedIn);
  route(api, invite, "getHottestPublish", &Invitations::hottest, kLoggedIn);
  route(api, invite, "getKeepAnAppointmentInfo", &Invitations::details, actsAs("userId"));
  route(api, invite, "getInviteInfo", &Invitations::publisherDetails, kLoggedIn);
  route(api, invite, "getKeepAnAppointmentList", &Invitations::applications, kLoggedIn);
  route(api, invite, "receiveApplication", &Invitations::receive, kLoggedIn);
  route(api, invite, "cancellationOfApplication", &Invitations::cancel, actsAs("userId"));
  route(api, invite, "validateSalonPassword", &Invitations::salonPassword, kLoggedIn);
  route(api, invite, "applyForSalonAppointment", &Invitations::applySalon, actsAs("userId"));
}

}  // namespace

void addInviteService(ApiServer& api, WorldStore& world) { addPart<Invitations>(api, world); }

std::optional<Seats> seatsOf(WorldStore& world, const Json& invite) {
  struct Counter : Invitations {
    using Invitations::Invitations;
    using Invitations::seats;
  } invitations(world);
  return invitations.seats(invite);
}

ApiReply applyToSalon(WorldStore& world, const Json& params) {
  Invitations invitations(world);
  return invitations.applySalon(params);
}

}  // namespace demo
