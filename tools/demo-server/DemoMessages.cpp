#include "DemoMessages.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "DemoInvitationWorld.h"
#include "DemoInvitations.h"
#include "DemoRules.h"
#include "DemoSalons.h"

namespace demo {

using Json = nlohmann::json;

namespace {

constexpr const char* kRequestAppointment = "RequestAppointment";
// The most messages one call deletes (the message centre deletes one row at a time).
constexpr size_t kMostDeletedAtOnce = 200;
constexpr const char* kLookRequest = "RequestLookInformation";
constexpr const char* kInvitation = "Invitation";
constexpr const char* kCancel = "Cancel";
constexpr const char* kSalonApplication = "RequestSalonAppointment";
constexpr const char* kSalonInvitation = "InvitationSalon";
constexpr const char* kAuction = "Auction";
constexpr const char* kMoney = "Money";

constexpr const char* kAudit = "audit";
constexpr const char* kAccepted = "accepted";
constexpr const char* kFails = "fails";
constexpr const char* kInvalid = "invalid";
constexpr const char* kCancelled = "cancel";

constexpr long long kMinute = 60, kDay = 86400;

// The types whose message waits for the addressee's answer.
bool asksForAnswer(const std::string& type) {
  return type == kRequestAppointment || type == kLookRequest || type == kInvitation || type == kCancel ||
         type == kSalonApplication || type == kSalonInvitation;
}

// A seeded message: whom to, from whom, what about, and how long ago.
struct Seed {
  const char* id;
  const char* to;
  const char* from;
  const char* type;
  const char* status;
  bool read;
  long long minutesAgo;
  const char* content;
  const char* inviteId = "";
  const char* publisher = "";
  const char* appointmentId = "";
  const char* startTime = "";
  const char* endTime = "";
  const char* sellerId = "";
};

// 林晓 (u-1001) holds every type in every state; the other demo users a few each. Each message tells what the
// records of the invitations' and salons' worlds show, and an answered one how it was answered: the requests she may
// still answer wait on them (a-1 and a-6 on her invitation i-3101, the direct invitation i-3103 is addressed to her,
// her salon s-3202 has 周毅's application a-3202-u-1002 waiting); a message of an application names it, in the state
// the message's answer left it; the direct invitations she accepted and turned down are i-3115 and i-3114; a salon
// invitation she turned down is of a salon she does not attend.
// A message of a bid is as old as the salon's lead; a message of money tells of a bill of the wallet's seed as old as
// the message.
const Seed kSeeds[] = {
    {"msg-4001", "u-1001", "u-1002", kRequestAppointment, kAudit, false, 5, "周毅申请了你的邀约「周末咖啡聊产品」",
     "i-3101", "u-1001", "a-1"},
    {"msg-4002", "u-1001", "u-1003", kRequestAppointment, kAudit, false, 12, "陈冉申请了你的邀约「周末咖啡聊产品」",
     "i-3101", "u-1001", "a-6", "2030-06-01 16:00:00", "2030-06-01 18:00:00", "m-2004"},
    {"msg-4003", "u-1001", "u-1004", kLookRequest, kAudit, false, 20, "王嘉申请查看你的资料"},
    {"msg-4004", "u-1001", "u-1004", kInvitation, kAudit, false, 31, "王嘉邀请你见面：找一位设计合伙人", "i-3103",
     "u-1004", "", "2030-06-03 10:00:00", "2030-06-03 12:00:00", "m-2003"},
    {"msg-4005", "u-1001", "u-1004", kInvitation, kAudit, false, 33, "王嘉邀请你见面，时间由你来定", "i-3103", "u-1004",
     "", "", "", "m-2003"},
    {"msg-4006", "u-1001", "u-1004", kInvitation, kAudit, false, 35, "王嘉邀请你见面，地点由你来定", "i-3103", "u-1004",
     "", "2030-06-03 10:00:00", "2030-06-03 12:00:00", ""},
    {"msg-4007", "u-1001", "u-1002", kCancel, kAudit, false, 42, "周毅申请取消「一起看展」的约会", "i-3104", "u-1001",
     "a-2"},
    {"msg-4008", "u-1001", "u-1002", kSalonApplication, kAudit, false, 50, "周毅报名了你的沙龙「摄影爱好者沙龙」",
     "s-3202", "u-1001", "a-3202-u-1002"},
    {"msg-4009", "u-1001", "u-1002", kSalonInvitation, kAudit, false, 58, "周毅邀请你参加沙龙「私享投资沙龙」",
     "s-3208", "u-1002"},
    {"msg-4010", "u-1001", kSystemSenderId, kAuction, "", false, 65, "你参加的沙龙「早期融资沙龙」主讲席位竞拍已结束",
     "s-3203", "u-1004"},
    {"msg-4011", "u-1001", kSystemSenderId, kMoney, "", false, 80, "你的账户充值 200.00 元已到账"},
    {"msg-4012", "u-1001", "u-1002", kRequestAppointment, kAccepted, true, 3 * 60, "你接受了周毅的申请「一起看展」",
     "i-3104", "u-1001", "a-2"},
    {"msg-4013", "u-1001", "u-1002", kRequestAppointment, kAccepted, true, 4 * 60, "周毅接受了你的申请「周五晚饭」",
     "i-3105", "u-1002", "a-3"},
    {"msg-4014", "u-1001", "u-1003", kRequestAppointment, kFails, true, 5 * 60,
     "你拒绝了陈冉的申请「找个周末一起徒步」", "i-3121", "u-1001", "a-22"},
    {"msg-4015", "u-1001", "u-1002", kLookRequest, kAccepted, true, 6 * 60, "周毅申请查看你的资料"},
    {"msg-4016", "u-1001", "u-1004", kLookRequest, kFails, true, 7 * 60, "王嘉申请查看你的资料"},
    {"msg-4017", "u-1001", "u-1002", kInvitation, kAccepted, true, 8 * 60, "周毅邀请你见面：聊聊天使轮", "i-3115",
     "u-1002", "", "2030-06-06 12:00:00", "2030-06-06 14:00:00", "m-2004"},
    {"msg-4018", "u-1001", "u-1003", kInvitation, kFails, true, 9 * 60, "陈冉邀请你见面：周末骑行", "i-3114", "u-1003",
     "", "2030-06-08 08:00:00", "2030-06-08 11:00:00", "m-2001"},
    {"msg-4019", "u-1001", "u-1004", kCancel, kAccepted, true, 10 * 60, "王嘉申请取消「找个周末一起徒步」的约会",
     "i-3121", "u-1001", "a-23"},
    {"msg-4020", "u-1001", "u-1003", kCancel, kFails, true, 11 * 60, "陈冉申请取消「读书会」的约会", "i-3106", "u-1001",
     "a-5"},
    {"msg-4021", "u-1001", "u-1005", kSalonApplication, kAccepted, true, 12 * 60,
     "赵一鸣报名了你的沙龙「城市创业夜谈 第1期」", "s-3300", "u-1001", "a-s-3300-u-1005"},
    {"msg-4022", "u-1001", "u-1004", kSalonApplication, kAccepted, true, 13 * 60,
     "王嘉接受了你的沙龙报名「产品经理下午茶」", "s-3204", "u-1004", "a-s-3204-u-1001"},
    {"msg-4023", "u-1001", "u-1006", kSalonApplication, kFails, true, 14 * 60, "孙悦报名了你的沙龙「摄影爱好者沙龙」",
     "s-3202", "u-1001", "a-3202-u-1006"},
    {"msg-4024", "u-1001", "u-1004", kSalonInvitation, kAccepted, true, 15 * 60, "王嘉邀请你参加沙龙「早期融资沙龙」",
     "s-3203", "u-1004"},
    {"msg-4025", "u-1001", "u-1004", kSalonInvitation, kFails, true, 16 * 60, "王嘉邀请你参加沙龙「硬件创业沙龙」",
     "s-3201", "u-1004"},
    {"msg-4101", "u-1002", "u-1001", kLookRequest, kAudit, false, 25, "林晓申请查看你的资料"},
    {"msg-4102", "u-1002", kSystemSenderId, kAuction, "", false, 2 * 60, "你在沙龙「硬件创业沙龙」的出价暂列第一",
     "s-3201", "u-1004"},
    {"msg-4103", "u-1002", kSystemSenderId, kMoney, "", true, 45 * 24 * 60, "你的账户提现 50.00 元已到账"},
    {"msg-4201", "u-1003", "u-1001", kSalonInvitation, kAudit, false, 40, "林晓邀请你参加沙龙「摄影爱好者沙龙」",
     "s-3202", "u-1001"},
    {"msg-4202", "u-1003", kSystemSenderId, kMoney, "", true, 30 * 60, "你的账户充值 100.00 元已到账"},
    {"msg-4301", "u-1004", kSystemSenderId, kAuction, "", false, 2 * 60, "沙龙「硬件创业沙龙」的主讲席位有了新出价",
     "s-3201", "u-1004"},
    {"msg-4302", "u-1004", kSystemSenderId, kMoney, "", true, 2 * 24 * 60, "你的账户充值 500.00 元已到账"},
};

// 林晓's older news of the salons' auctions, read long ago: enough for three pages of her list.
constexpr int kOlderNews = 25;
static_assert(kOlderNews <= kCitySalons, "each piece of news is of a salon of its own");

// The applications to 林晓's salon without speaker that her salon-application messages tell of: 周毅's, waiting on
// her answer, and 孙悦's, which she refused.
constexpr const char* kSalonApplicationSeed = R"({"applications": [
  {"id": "a-3202-u-1002", "inviteId": "s-3202", "publisher": "u-1001", "applicant": "u-1002",
   "inviteStatus": "audit", "comment": "想来听听", "site": "m-2001"},
  {"id": "a-3202-u-1006", "inviteId": "s-3202", "publisher": "u-1001", "applicant": "u-1006",
   "inviteStatus": "invalid", "comment": "我也喜欢拍照", "site": "m-2001"}
]})";

// The direct invitations to 林晓 that her answered invitation messages tell of: 周毅's, which she accepted, so that
// she takes part in it with the time and place proposed, and 陈冉's, which she turned down: refused, as its publisher
// reads it.
constexpr const char* kAnsweredInvitationsSeed = R"({"invites": [
  {"id": "i-3115", "userId": "u-1002", "type": "FindFund", "inviteTitie": "聊聊天使轮", "status": "accepted",
   "inviteType": "special", "toId": "u-1001", "pattern": "MyTreat", "code": "110100", "sellerId": "m-2004",
   "inviteCount": "1", "startTime": "2030-06-06 12:00:00", "endTime": "2030-06-06 14:00:00"},
  {"id": "i-3114", "userId": "u-1003", "type": "MakeFriends", "inviteTitie": "周末骑行", "status": "reject",
   "inviteType": "special", "toId": "u-1001", "pattern": "AA", "code": "110100", "sellerId": "m-2001",
   "inviteCount": "1", "startTime": "2030-06-08 08:00:00", "endTime": "2030-06-08 11:00:00"}
], "applications": [
  {"id": "a-7", "inviteId": "i-3115", "publisher": "u-1002", "applicant": "u-1001", "inviteStatus": "accepted",
   "comment": "", "startTime": "2030-06-06 12:00:00", "endTime": "2030-06-06 14:00:00", "site": "m-2004"}
]})";

Json seeded(const Seed& s) {
  return {{"id", s.id},
          {"fromId", s.from},
          {"toId", s.to},
          {"type", s.type},
          {"isRead", s.read ? "1" : "0"},
          {"content", s.content},
          {"status", s.status},
          {"time", nowPlus(-s.minutesAgo * kMinute)},
          {"appointmentId", s.appointmentId},
          {"inviteId", s.inviteId},
          {"invitePublisher", s.publisher},
          {"startUser", s.from},
          {"startTime", s.startTime},
          {"endTime", s.endTime},
          {"sellerId", s.sellerId}};
}

bool isAccept(const Json& p) { return text(p, "isAccept") == "true"; }

// The invitee's own application to the salon, holding a seat.
bool seated(const WorldStore& world, const std::string& salonId, const std::string& userId) {
  return world.any("applications", [&](const Json& a) {
    return a.value("inviteId", "") == salonId && a.value("applicant", "") == userId &&
           holdsSeat(a.value("inviteStatus", ""));
  });
}

// The message answered yes or no, and read: the answer of a request that is its own record (a look request, a request
// to cancel, a salon invitation).
void answered(WorldStore& world, Json m, bool yes) {
  m["status"] = yes ? kAccepted : kFails;
  m["isRead"] = "1";
  world.put("messages", "id", m);
}
// The messages `same` picks whose request another record holds (an application, a direct invitation), read once it
// was answered: the answer stays in that record, where messageStatus reads it. Picked in place: the kind holds
// everyone's messages, and few of them are about one request.
template <class Same>
void readEach(WorldStore& world, Same same) {
  std::vector<Json> unread;
  world.any("messages", [&](const Json& m) {
    if (!textIs(m, "isRead", "1") && same(m)) unread.push_back(m);
    return false;
  });
  for (auto& m : unread) {
    m["isRead"] = "1";
    world.put("messages", "id", m);
  }
}

}  // namespace

std::string messageStatus(const WorldStore& world, const Json& m) {
  const std::string own = m.value("status", ""), type = m.value("type", "");
  if (type == kRequestAppointment || type == kSalonApplication) {
    const Json a = world.find("applications", "id", m.value("appointmentId", ""));
    if (!a.is_object()) return own;
    const std::string state = a.value("inviteStatus", "");
    if (state == kAudit || state == kInvalid || state == kCancelled) return state;
    if (!holdsSeat(state)) return own;
    // Accepted is what the publisher answered, however the meeting went on since.
    return rules::on(rules::Rule::AcceptedRequestReads) ? kAccepted : kInvalid;
  }
  if (type == kInvitation) {
    const Json r = world.find("invites", "id", m.value("inviteId", ""));
    if (!r.is_object()) return own;
    const std::string state = r.value("status", "");
    if (state == "special") return kAudit;
    if (state == "reject") return kFails;
    if (state == kCancelled) return kCancelled;
    if (state == "overdue" || state == "failure" || state == kInvalid) return kInvalid;
    return kAccepted;
  }
  if (type == kCancel && own == kAudit) {
    // The meeting outlived the request (the two met, or it ended): nobody answers it any more.
    const Json a = world.find("applications", "id", m.value("appointmentId", ""));
    if (a.is_object() && !mayWithdraw(a.value("inviteStatus", ""))) return kInvalid;
  }
  if (type == kSalonInvitation && own == kAudit) {
    // Waiting, until its salon settles it: called off, begun, or joined by the invitee some other way.
    const Json salon = world.find("invites", "id", m.value("inviteId", ""));
    if (!salon.is_object()) return own;
    if (salon.value("status", "") == kCancelled) return kCancelled;
    if (seated(world, salon.value("id", ""), m.value("toId", ""))) return kAccepted;
    if (secondsUntil(salon.value("startTime", "")).value_or(0) <= 0) return kInvalid;
  }
  return own;
}

namespace {

class Messages : public InvitationWorld {
 public:
  using InvitationWorld::InvitationWorld;

  void seed() override;
  void addRoutes(ApiServer& api) override;

 private:
  Json message(const std::string& id) { return world_.find("messages", "id", id); }

  // The sender as the list shows him: the service under its own name, a user as the reader may see him.
  Json sender(const std::string& fromId, const std::string& readerId) {
    if (fromId == kSystemSenderId) {
      return {{"userId", kSystemSenderId}, {"userName", kSystemSenderName}, {"portrait", ""}};
    }
    return user(fromId, readerId);
  }
  // The user's messages, newest first; `isRead` "" for all, "0" or "1" for one state.
  std::vector<Json> messagesOf(const std::string& userId, const std::string& isRead) {
    std::vector<Json> found;
    for (auto& m : world_.records("messages")) {
      if (m.value("toId", "") != userId) continue;
      if (!isRead.empty() && m.value("isRead", "") != isRead) continue;
      found.push_back(m);
    }
    std::reverse(found.begin(), found.end());
    std::stable_sort(found.begin(), found.end(),
                     [](const Json& a, const Json& b) { return a.value("time", "") > b.value("time", ""); });
    return found;
  }

  ApiReply list(const Json& p) {
    const std::string me = text(p, "userId");
    std::vector<Json> found = messagesOf(me, text(p, "isRead"));
    for (auto& m : found) {
      m["status"] = messageStatus(world_, m);
      m["fromUser"] = sender(m.value("fromId", ""), me);
    }
    return ApiReply::success(page(found, number(p, "pageSize", 20), number(p, "pageNo", 1)));
  }
  ApiReply count(const Json& p) {
    return ApiReply::success(std::to_string(messagesOf(text(p, "userId"), text(p, "isRead")).size()));
  }
  ApiReply readAll(const Json& p) {
    for (auto m : messagesOf(text(p, "userId"), "0")) {
      m["isRead"] = "1";
      world_.put("messages", "id", m);
    }
    return ok();
  }
  // All or nothing: an unknown id, or one of someone else's messages, deletes none. Each named once counts once.
  ApiReply remove(const Json& p, const ApiRequest& request) {
    const auto named = idList(text(p, "messageId"), kMostDeletedAtOnce);
    if (!named) return refuse("PARAM_ERROR", "一次删除的消息太多了");
    const std::vector<std::string>& ids = *named;
    if (ids.empty()) return refuse("PARAM_ERROR", "参数错误");
    const std::string me = callerId(request);
    for (const auto& id : ids) {
      Json m = message(id);
      if (!m.is_object()) return refuse("RECORD_NOT_EXIST", "消息不存在");
      if (m.value("toId", "") != me) return refuseAction();
    }
    for (const auto& id : ids) world_.remove("messages", "id", id);
    return ok("删除成功");
  }

  // The caller's own message of the type, still waiting for his answer; or the refusal.
  std::optional<ApiReply> pending(const Json& p, const ApiRequest& request, const char* type, Json& out) {
    out = message(text(p, "messageId"));
    if (!out.is_object()) return refuse("RECORD_NOT_EXIST", "消息不存在");
    if (out.value("toId", "") != callerId(request)) return refuseAction();
    if (out.value("type", "") != type) return refuse("PARAM_ERROR", "参数错误");
    const std::string state = messageStatus(world_, out);
    if (state == kAudit) return std::nullopt;
    if (type == std::string(kCancel) && state == kInvalid && textIs(out, "status", kAudit)) {
      // Outlived, not answered: refused once in the words of the withdrawal it asked for, and read as such after.
      markVoid(out);
      return refuse("STATUS_ERROR", "当前状态不能取消申请");
    }
    return refuse("HAS_BEEN_PROCESSED", "消息已处理");
  }
  void answer(const Json& m, bool yes) { answered(world_, m, yes); }
  // A request its meeting outlived: nobody said no, so it is void and reads so (失效), never as a refusal its addressee
  // never gave.
  void markVoid(Json m) {
    m["status"] = kInvalid;
    m["isRead"] = "1";
    world_.put("messages", "id", m);
  }
  // One direct invitation may reach its addressee in several messages (one for each way its time and place were
  // left): each of them reads the invitation, so that the answer to one answers them all; all of them are read.
  void answerInvitation(const Json& m) {
    const std::string inviteId = m.value("inviteId", ""), toId = m.value("toId", "");
    readEach(world_, [&](const Json& other) {
      return textIs(other, "type", kInvitation) && textIs(other, "inviteId", inviteId) && textIs(other, "toId", toId);
    });
  }

  // The owner of a hidden profile gets a message to answer; asking again while one waits sends no second.
  ApiReply lookRequest(const Json& p) {
    const std::string me = text(p, "fromId"), owner = text(p, "toId");
    if (!user(owner).is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    if (owner == me) return refuse("PARAM_ERROR", "参数错误");
    for (const auto& m : world_.records("messages")) {
      if (m.value("type", "") == kLookRequest && m.value("fromId", "") == me && m.value("toId", "") == owner &&
          m.value("status", "") == kAudit) {
        return ok("已发送申请");
      }
    }
    sendMessage(world_, {{"type", kLookRequest},
                         {"fromId", me},
                         {"toId", owner},
                         {"content", user(me).value("userName", "") + "申请查看你的资料"}});
    return ok("已发送申请");
  }
  ApiReply answerLookRequest(const Json& p, const ApiRequest& request) {
    Json m;
    if (auto refused = pending(p, request, kLookRequest, m)) return *refused;
    answer(m, isAccept(p));
    return ok(isAccept(p) ? "已同意" : "已拒绝");
  }

  // The publisher of a salon decides an application to it; a decided one is not decided again.
  ApiReply receiveSalonApplication(const Json& p, const ApiRequest& request) {
    Json a = world_.find("applications", "id", text(p, "applicationId"));
    if (!a.is_object()) return refuse("APPLICATION_NOT_EXIST", "申请不存在");
    Json salon = invite(a.value("inviteId", ""));
    if (!salon.is_object() || salon.value("inviteType", "") != "salon") return refuse("INVITE_NOT_EXIST", "沙龙不存在");
    if (salon.value("userId", "") != callerId(request)) return refuseAction();
    if (a.value("inviteStatus", "") != kAudit) return refuse("HAS_BEEN_PROCESSED", "申请已处理");
    const bool yes = isAccept(p);
    if (yes && salonFull(world_, salon)) return refuse("SALON_FULL", "沙龙人数已满");
    a["inviteStatus"] = yes ? kAccepted : "invalid";
    world_.put("applications", "id", a);
    settleMessages(world_, kSalonApplication, a.value("id", ""));
    return ok(yes ? "已接受报名" : "已拒绝报名");
  }
  // An applicant asked to be let go: a yes withdraws his application as his own withdrawal does, and only where his
  // would. A request the meeting outlived (he met the publisher meanwhile) is refused and waits no more.
  ApiReply acceptCancel(const Json& p, const ApiRequest& request) {
    Json m;
    if (auto refused = pending(p, request, kCancel, m)) return *refused;
    const bool yes = isAccept(p);
    const Json a = yes ? world_.find("applications", "id", m.value("appointmentId", "")) : Json();
    if (a.is_object()) {
      if (auto refused = withdraw(a)) {
        markVoid(m);
        return *refused;
      }
    }
    answer(m, yes);
    return ok(yes ? "已同意取消" : "已拒绝取消");
  }
  // A yes to a salon invitation takes a seat, as joining does, and is held to what a join is; its publisher never
  // sits in his own salon. Into a salon without speaker only its publisher's invitation seats: anyone else's leaves
  // the publisher an application to decide, held to what an application is.
  ApiReply acceptSalonInvitation(const Json& p, const ApiRequest& request) {
    Json m;
    if (auto refused = pending(p, request, kSalonInvitation, m)) return *refused;
    if (!isAccept(p)) {
      answer(m, false);
      return ok("已拒绝邀请");
    }
    Json salon = invite(m.value("inviteId", ""));
    if (!salon.is_object() || salon.value("inviteType", "") != "salon") return refuse("INVITE_NOT_EXIST", "沙龙不存在");
    // A salon called off or begun, or one he sits in already, has settled the invitation (messageStatus).
    const std::string me = callerId(request), from = m.value("fromId", "");
    if (salon.value("userId", "") == me) return refuseAction();
    Json own = applicationOf(salon.value("id", ""), me);
    if (!salon.value("allowBidding", false) && from != salon.value("userId", "")) {
      if (!(own.is_object() && own.value("inviteStatus", "") == kAudit)) {
        const ApiReply applied =
            applyToSalon(world_, {{"inviteId", salon["id"]}, {"userId", me}, {"content", "受邀参加"}});
        if (applied.body.find("\"SUCCESS\"") == std::string::npos) return applied;
      }
      answer(m, true);
      return ok("已接受邀请，等待发起人确认");
    }
    // The invitation opens the salon as far as its sender might open it when he sent it, and no further.
    const bool keyHolder = salonInvitationOpensPassword(world_, salon, from, me);
    if (auto refused = refuseSalonEntry(world_, salon, me, keyHolder)) return *refused;
    if (salonFull(world_, salon)) return refuse("SALON_FULL", "沙龙人数已满");
    if (!own.is_object()) {
      own = {{"id", newId("a")}, {"inviteId", salon["id"]}, {"publisher", salon["userId"]},
             {"applicant", me},  {"comment", "受邀参加"},   {"site", salon["sellerId"]}};
    }
    own["inviteStatus"] = kAccepted;
    world_.put("applications", "id", own);
    answer(m, true);
    return ok("已接受邀请");
  }
  // A yes to a direct invitation fixes its time and place: the ones the answer names, else the proposed ones. A no
  // refuses it for good: its publisher reads it refused, and the invitee does not take it up later by applying.
  ApiReply acceptInvitation(const Json& p, const ApiRequest& request) {
    Json m;
    if (auto refused = pending(p, request, kInvitation, m)) return *refused;
    const bool yes = isAccept(p);
    Json r = invite(m.value("inviteId", ""));
    const std::string me = callerId(request);
    if (!r.is_object()) return refuse("INVITE_NOT_EXIST", "邀约不存在");
    if (r.value("toId", "") != me) return refuseAction();
    // Still open: one answered through another of its messages is no longer pending (messageStatus).
    if (!yes) {
      r["status"] = "reject";
      world_.put("invites", "id", r);
      answerInvitation(m);
      return ok("已拒绝邀约");
    }
    auto chosen = [&](const char* key) {
      const std::string given = text(p, key);
      return given.empty() ? m.value(key, "") : given;
    };
    const std::string start = chosen("startTime"), end = chosen("endTime"), seller = chosen("sellerId");
    if (start.empty() || end.empty() || seller.empty()) return refuse("PARAM_ERROR", "请选择见面的时间和地点");
    // The meeting's sign-in matches its place and its time.
    if (auto refused = refuseMeetingTerms(std::pair{start, end}, seller)) return *refused;
    r["status"] = kAccepted;
    r["startTime"] = start;
    r["endTime"] = end;
    r["sellerId"] = seller;
    world_.put("invites", "id", r);
    world_.put("applications", "id",
               {{"id", newId("a")},
                {"inviteId", r["id"]},
                {"publisher", r["userId"]},
                {"applicant", me},
                {"inviteStatus", kAccepted},
                {"comment", ""},
                {"startTime", start},
                {"endTime", end},
                {"site", seller}});
    answerInvitation(m);
    return ok("已接受邀约");
  }
};

void Messages::seed() {
  seedRecords(kSalonApplicationSeed, {{"applications", "id"}});
  seedRecords(kAnsweredInvitationsSeed, {{"invites", "id"}, {"applications", "id"}});
  for (const Seed& s : kSeeds) world_.put("messages", "id", seeded(s));
  // Older news, each of the auction of one of the city's salons, which its message opens.
  for (int i = 0; i < kOlderNews; ++i) {
    const std::string id = "msg-45" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    const Json salon = world_.find("invites", "id", "s-" + std::to_string(kFirstCitySalon + i));
    const std::string salonId = salon.value("id", ""), publisher = salon.value("userId", "");
    const std::string seller = salon.value("sellerId", "");
    const std::string content = "沙龙竞拍快报：「" + salon.value("inviteTitie", "") + "」的主讲席位开拍了";
    Seed news{id.c_str(),      kMessagesUser,   kSystemSenderId,  kAuction, "", true, (2 + i) * kDay / kMinute,
              content.c_str(), salonId.c_str(), publisher.c_str()};
    news.sellerId = seller.c_str();
    world_.put("messages", "id", seeded(news));
  }
}

void Messages::addRoutes(ApiServer& api) {
  const char* message = "messageService";
  route(api, message, "getMessageList", &Messages::list, actsAs("userId"));
  route(api, message, "getMessageListCount", &Messages::count, actsAs("userId"));
  route(api, message, "changeIsReadAll", &Messages::readAll, actsAs("userId"));
  route(api, message, "deleteMessage", &Messages::remove, kLoggedIn);
  route(api, message, "acceptLookRequest", &Messages::answerLookRequest, kLoggedIn);
  route(api, message, "requestLookInformationMessage", &Messages::lookRequest, actsAs("fromId"));
  const char* invite = "inviteService";
  route(api, invite, "receiveSalonApplication", &Messages::receiveSalonApplication, kLoggedIn);
  route(api, invite, "acceptCancelApplication", &Messages::acceptCancel, kLoggedIn);
  route(api, invite, "acceptInvitationSalon", &Messages::acceptSalonInvitation, kLoggedIn);
  route(api, invite, "acceptInvitation", &Messages::acceptInvitation, kLoggedIn);
}

}  // namespace

void addMessageService(ApiServer& api, WorldStore& world) { addPart<Messages>(api, world); }

void sendMessage(WorldStore& world, const Json& message) {
  Json m = {
      {"id", world.newId("msg")}, {"isRead", "0"},         {"time", now()},   {"content", ""}, {"appointmentId", ""},
      {"inviteId", ""},           {"invitePublisher", ""}, {"startTime", ""}, {"endTime", ""}, {"sellerId", ""}};
  for (const auto& [key, value] : message.items()) m[key] = value;
  m["startUser"] = m.value("fromId", "");
  m["status"] = asksForAnswer(m.value("type", "")) ? kAudit : "";
  world.put("messages", "id", m);
}

void settleInvitationMessages(WorldStore& world, const std::string& inviteId) {
  if (inviteId.empty()) return;
  readEach(world, [&](const Json& m) { return textIs(m, "type", kInvitation) && textIs(m, "inviteId", inviteId); });
}

void settleMessages(WorldStore& world, const std::string& type, const std::string& appointmentId) {
  if (appointmentId.empty()) return;
  readEach(world, [&](const Json& m) { return textIs(m, "type", type) && textIs(m, "appointmentId", appointmentId); });
}

}  // namespace demo
