#include "DemoComments.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "DemoInvitationWorld.h"
#include "DemoPeople.h"
#include "DemoSalons.h"

namespace demo {

using Json = nlohmann::json;

namespace {

// Comments of each kind on the invitations' world: messages with a reply, a venue, a person and a salon evaluation.
// 周毅 rated 林晓 after their reading club (i-3106); the finished reading salon (s-3206, at 静园咖啡, whose seat he
// holds) has his rating of its venue and 陈冉's of him as its speaker, hers the one her finished attendance stands for.
constexpr const char* kCommentsSeed = R"({
  "comments": [
    {"id": "c-1", "type": "INVITE", "parentId": "i-3101", "inviteId": "i-3101", "fromId": "u-1002", "toId": "0",
     "content": "几点方便？", "time": "2024-05-20 10:00:00", "count": "1"},
    {"id": "c-2", "type": "INVITE", "parentId": "c-1", "inviteId": "i-3101", "fromId": "u-1001", "toId": "u-1002",
     "content": "下午三点", "time": "2024-05-20 11:00:00", "count": "0"},
    {"id": "c-3", "type": "SITE", "parentId": "m-2001", "inviteId": "s-3206", "fromId": "u-1002", "toId": "",
     "content": "安静，适合聊天", "serviceScore": "80", "environmentScore": "100", "trafficScore": "80",
     "score": "86.67"},
    {"id": "c-4", "type": "USER", "parentId": "u-1001", "inviteId": "i-3106", "fromId": "u-1002", "toId": "",
     "content": "准时，聊得很好", "attitudeScore": "100", "punctualScore": "100", "contentScore": "80",
     "score": "93.33", "time": "2024-05-21 09:05:00"},
    {"id": "c-5", "type": "SALON", "parentId": "u-1002", "inviteId": "s-3206", "fromId": "u-1003", "toId": "",
     "content": "分享很有料", "attitudeScore": "100", "punctualScore": "80", "contentScore": "100",
     "score": "93.33"}
  ]
})";
constexpr const char* kFinishedSalonEvaluations[] = {"c-3", "c-5"};
constexpr long long kFinishedSalonEvaluatedAgo = 24 * 60 * 60;

// The scores of each kind of evaluation besides the mean ("score").
constexpr const char* kVenueScores[] = {"serviceScore", "environmentScore", "trafficScore"};
constexpr const char* kPersonScores[] = {"attitudeScore", "punctualScore", "contentScore"};

// A score as a rating control gives it: the decimal text of a number from 0 to 100, whole or with one or two
// decimals ("80", "86.67"); only whole when `whole`.
bool isScore(const std::string& t, bool whole) {
  const size_t dot = t.find('.');
  const std::string units = t.substr(0, dot), decimals = dot == std::string::npos ? "" : t.substr(dot + 1);
  const auto digits = [](const std::string& d) {
    return std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (units.empty() || units.size() > 3 || !digits(units)) return false;
  if (dot != std::string::npos && (whole || decimals.empty() || decimals.size() > 2 || !digits(decimals))) return false;
  const int hundredths =
      std::stoi(units) * 100 + (decimals.empty() ? 0 : std::stoi(decimals) * (decimals.size() == 1 ? 10 : 1));
  return hundredths <= 100 * 100;
}

class Comments : public InvitationWorld {
 public:
  using InvitationWorld::InvitationWorld;

  void seed() override {
    seedRecords(kCommentsSeed, {{"comments", "id"}});
    // The salon was held two days before the seed, whenever that is: its evaluations came the day after.
    for (const char* id : kFinishedSalonEvaluations) {
      Json c = world_.find("comments", "id", id);
      c["time"] = nowPlus(-kFinishedSalonEvaluatedAgo);
      world_.put("comments", "id", c);
    }
  }
  void addRoutes(ApiServer& api) override {
    route(api, "commentService", "getComment", &Comments::comments, kLoggedIn);
    route(api, "commentService", "saveComment", &Comments::saveComment, actsAs("fromId", "str"));
    route(api, "commentService", "saveUserComment", &Comments::saveUserComment, actsAs("fromId", "str"));
    route(api, "commentService", "judgeIsEvaluate", &Comments::judge, actsAs("userId"));
    route(api, "commentService", "getKeepAnAppointment", &Comments::inviteParticipants, kLoggedIn);
    route(api, "commentService", "getSalonKeepAnAppointment", &Comments::salonParticipants, actsAs("userId"));
  }

 private:
  // An anonymous evaluation names its writer to nobody but the writer: not by id, name or portrait.
  Json wireComment(Json c, const std::string& reader) {
    const bool hidden = c.value("isCryptonym", "") == "true" && c.value("fromId", "") != reader;
    if (hidden) {
      c.erase("fromId");
    } else {
      c["fromUser"] = user(c.value("fromId", ""), reader);
    }
    Json to = user(c.value("toId", ""), reader);
    if (to.is_object()) c["toUser"] = to;
    c.erase("inviteId");
    return c;
  }
  // The invitation whose thread an invitation message or a reply belongs to; null for every other kind.
  Json threadOf(const Json& p) {
    if (text(p, "type") != "INVITE") return Json();
    Json r = invite(text(p, "parentId"));
    if (r.is_object()) return r;
    Json message = world_.find("comments", "id", text(p, "parentId"));
    return message.is_object() ? invite(message.value("inviteId", "")) : Json();
  }
  // A direct invitation's messages and replies are its two sides' alone. The evaluations of a person or a place stay
  // anyone's to read whichever invitation they came from: they carry nothing of it, and the scores every page shows
  // are made of them.
  ApiReply comments(const Json& p, const ApiRequest& request) {
    const std::string reader = callerId(request);
    const Json thread = threadOf(p);
    if (thread.is_object() && !seenBy(thread, reader)) return refuseOthersInvitation();
    std::vector<Json> found;
    for (auto& c : world_.records("comments")) {
      if (c.value("parentId", "") == text(p, "parentId") && c.value("type", "") == text(p, "type")) {
        found.push_back(wireComment(c, reader));
      }
    }
    bool ascending = text(p, "sort") == "asc";
    std::stable_sort(found.begin(), found.end(), [ascending](const Json& a, const Json& b) {
      return ascending ? a.value("time", "") < b.value("time", "") : a.value("time", "") > b.value("time", "");
    });
    return ApiReply::success(page(found, number(p, "pageSize", 20), number(p, "pageNo", 1)));
  }
  // One comment per addressed parent: a person evaluation may name several users joined by ";". Its writer is the
  // caller the token names, and it keeps only the members of its kind, as text: no member a request adds (a name or
  // a record of the writer, another thread) is kept, so a comment tells what its writer wrote and nothing more.
  ApiReply saveComment(const Json& p, const ApiRequest& request) {
    Json str = p.value("str", Json::object());
    std::string type = text(str, "type");
    const std::string writer = callerId(request);
    if (writer.empty() || text(str, "fromId") != writer || (type != "INVITE" && type != "SITE" && type != "USER")) {
      return refuse("PARAM_ERROR", "参数错误");
    }
    if (type == "INVITE" && text(str, "content").empty()) return refuse("PARAM_ERROR", "内容不能为空");
    // A message hangs on one invitation, or on one message of it; anything else has no thread to be read in.
    const Json about = type == "INVITE" ? threadOf(str) : invite(text(str, "inviteId"));
    if (type == "INVITE" && !about.is_object()) return refuse("INVITE_NOT_EXIST", "邀约不存在");
    // A direct invitation's thread and its meeting are its two sides' alone: nobody else writes on the one or
    // evaluates the other.
    if (about.is_object() && !seenBy(about, writer)) return refuseOthersInvitation();
    // Only a side of the meeting evaluates a person or the place of it: the scores every page shows are made of them.
    if (type != "INVITE" && !(about.is_object() && isSide(about, writer))) return refuseAction();
    if (type != "INVITE") {
      if (auto refused = refuseScores(str)) return *refused;
      if (auto refused = refuseEvaluation(about, str)) return *refused;
    }
    // Written now, by the server's clock: a phone's clock, or a time a request names, would order the thread.
    Json kept = {{"type", type},
                 {"fromId", writer},
                 {"content", text(str, "content")},
                 {"time", now()},
                 {"inviteId", about.is_object() ? about.value("id", "") : text(str, "inviteId")}};
    if (type == "INVITE") {
      // A reply is addressed to the writer of the message it answers, a message to the invitation ("0").
      const Json replied = world_.find("comments", "id", text(str, "parentId"));
      kept["toId"] = replied.is_object() ? replied.value("fromId", "") : "0";
    } else {
      kept["toId"] = text(str, "toId");
      kept["isCryptonym"] = text(str, "isCryptonym");
      kept["score"] = text(str, "score");
      for (const char* key : type == "SITE" ? kVenueScores : kPersonScores) kept[key] = text(str, key);
    }
    for (const auto& parent :
         type == "INVITE" ? std::vector<std::string>{text(str, "parentId")} : split(text(str, "parentId"), ';')) {
      Json c = kept;
      c["id"] = newId("c");
      c["parentId"] = parent;
      // The pages send a salon's rating of its speaker as any person's; it is what he received as a speaker, which
      // his 主讲人评分 lists.
      if (type == "USER" && isSalonRecord(about) && parent == evaluatingUser(about)) c["type"] = "SALON";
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
    return ok(type == "INVITE" ? "留言成功" : "评价成功");
  }
  // An evaluation's scores are what the rating controls give: each of its kind's three as whole points from 0 to 100,
  // and their mean (or, in a salon's rating of its speaker, its one score) from 0 to 100 with at most two decimals.
  static std::optional<ApiReply> refuseScores(const Json& str) {
    const bool venue = text(str, "type") == "SITE";
    for (const char* key : venue ? kVenueScores : kPersonScores) {
      if (!isScore(text(str, key), true)) return refuse("PARAM_ERROR", "评分应在 0 到 100 分之间");
    }
    if (!isScore(text(str, "score"), false)) return refuse("PARAM_ERROR", "评分应在 0 到 100 分之间");
    return std::nullopt;
  }
  // An evaluation names the other side of a meeting that was held (or the place it was held at), once per writer and
  // rated one; a refused one keeps nothing, for none of the people it names.
  std::optional<ApiReply> refuseEvaluation(const Json& r, const Json& str) {
    const std::string writer = text(str, "fromId"), type = text(str, "type");
    if (!evaluable(r, writer)) {
      // A salon that has ended is past its time: one who did not attend it is refused as its speaker's rating is.
      if (isSalonRecord(r) && secondsUntil(r.value("endTime", "")).value_or(1) <= 0) {
        return refuse("STATUS_ERROR", "当前不能评价");
      }
      return refuse("COMMENT_TIME_ERROR", "还没到评价的时间");
    }
    const std::vector<std::string> allowed = type == "USER" ? othersOf(r, writer) : venuesOf(r);
    std::vector<std::string> named = split(text(str, "parentId"), ';');
    if (named.empty()) return refuse("PARAM_ERROR", "参数错误");
    std::sort(named.begin(), named.end());
    if (std::adjacent_find(named.begin(), named.end()) != named.end()) return refuse("PARAM_ERROR", "参数错误");
    for (const auto& parent : named) {
      if (std::find(allowed.begin(), allowed.end(), parent) == allowed.end()) {
        return refuse("NO_PERMISSION", type == "USER" ? "只能评价这次见面的对方" : "只能评价这次见面的场地");
      }
      if (evaluated(r.value("id", ""), writer, parent, type.c_str())) return refuse("HAS_EVALUATED", "你已经评价过了");
    }
    return std::nullopt;
  }
  ApiReply saveUserComment(const Json& p, const ApiRequest& request) {
    if (auto rated =
            rateSalonSpeaker(world_, p.value("str", Json::object()), [&] { return saveComment(p, request); })) {
      return *rated;
    }
    ApiReply reply = saveComment(p, request);
    if (reply.body.find("\"SUCCESS\"") == std::string::npos) return reply;
    return ApiReply::envelope("SUCCESS", "评价成功", "SUCCESS");
  }
  // The caller's own evaluations, the same as saving them would find: none to give for a meeting he was no side of
  // or that is not open to evaluation yet.
  ApiReply judge(const Json& p, const ApiRequest& request) {
    const std::string inviteId = text(p, "inviteId"), me = callerId(request);
    Json r = invite(inviteId);
    if (!r.is_object()) return refuse("INVITE_NOT_EXIST", "邀约不存在");
    if (!seenBy(r, me)) return refuseOthersInvitation();
    if (!isSide(r, me) && othersOf(r, me).empty()) return refuseAction();
    if (!evaluable(r, me)) return refuse("COMMENT_TIME_ERROR", "还没到评价的时间");
    return ApiReply::success(
        {{"isEvaluateUser", owes(inviteId, me, "USER")}, {"isEvaluateSeller", owes(inviteId, me, "SITE")}});
  }
  // The participants the publisher (a salon's seat holder) may evaluate, marked while no evaluation of them was given:
  // the very ones an evaluation of his may name (those who met him; of a salon, those who checked in). Those of a
  // direct invitation, with the place the invitee took, are its two sides' alone.
  ApiReply participants(const Json& p, const ApiRequest& request, const std::string& except) {
    Json r = invite(text(p, "inviteId"));
    if (!r.is_object()) return refuse("INVITE_NOT_EXIST", "邀约不存在");
    if (!seenBy(r, callerId(request))) return refuseOthersInvitation();
    const std::vector<std::string> rated = othersOf(r, evaluatingUser(r));
    std::vector<Json> found;
    for (auto& a : applicationsOf(r.value("id", ""))) {
      if (std::find(rated.begin(), rated.end(), a.value("applicant", "")) == rated.end()) continue;
      if (a.value("applicant", "") == except) continue;
      Json row = wireApplication(a, callerId(request));
      // A guest without an account of his own fills a seat and is nobody to evaluate.
      if (!row["applicantUser"].is_object()) continue;
      const Json person = world_.find("users", "userId", a.value("applicant", ""));
      if (!personFound(person, row["applicantUser"], text(p, "keyword"), {"userName"})) continue;
      bool evaluated = false;
      for (auto& c : world_.records("comments")) {
        evaluated = evaluated ||
                    (c.value("inviteId", "") == r["id"] && c.value("type", "") == "USER" &&
                     c.value("parentId", "") == a.value("applicant", "") && c.value("fromId", "") == evaluatingUser(r));
      }
      row["isEvaluate"] = !evaluated;
      found.push_back(row);
    }
    return ApiReply::success(page(found, number(p, "pageSize", 20), number(p, "pageNo", 1)));
  }
  ApiReply inviteParticipants(const Json& p, const ApiRequest& request) { return participants(p, request, ""); }
  ApiReply salonParticipants(const Json& p, const ApiRequest& request) {
    return participants(p, request, text(p, "userId"));
  }
};

}  // namespace

void addCommentService(ApiServer& api, WorldStore& world) { addPart<Comments>(api, world); }

}  // namespace demo
