#include "DemoSalons.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DemoAttendee.h"
#include "DemoInvitationWorld.h"
#include "DemoInvitations.h"
#include "DemoMessages.h"
#include "DemoPeople.h"
#include "DemoRules.h"
#include "DemoTries.h"
#include "DemoUsers.h"
#include "DemoWallet.h"

namespace demo {

using Json = nlohmann::json;

namespace {

constexpr long long kSalonMinute = 60, kSalonHour = 3600, kSalonDay = 86400;
// The salon timings of the two modes, in seconds: the auction closes and check-in opens before the start; the
// full-attendance check-in stays open after the end.
constexpr long long kAuctionEnd = 3 * kSalonHour, kMeetingAuctionEnd = 2 * kSalonMinute;
constexpr long long kSigninStart = kSalonHour, kMeetingSigninStart = 2 * kSalonMinute;
constexpr long long kEndSigninWindow = 10 * kSalonMinute;
// A salon published in meeting mode starts minutes after its publication (the publishing page sends the server's
// time and seven minutes) and its phases pass in minutes: at most this far ahead, and this long.
constexpr long long kMeetingPublishLead = 30 * kSalonMinute, kMeetingLength = kSalonHour;
// The seats of a seeded salon.
constexpr int kSeats = 10;
// The attendees whose number opens a speaker salon's auction on its page; a seeded salon whose auction runs has them.
constexpr size_t kAuctionAudience = 6;
// The unnamed guests who fill seats of the seeded salons: no account, no wallet, nothing else.
constexpr const char* kGuests[] = {"g-1", "g-2", "g-3", "g-4", "g-5"};

// Each caller's answers to each salon's password: the id "salon/user", whether he gave the right one, his wrong ones
// in a row and the end of his pause.
constexpr const char* kPasswordAnswers = "salonPasswordAnswers";
// The invitations into salons as they were sent.
constexpr const char* kSalonInvitations = "salonInvitations";
// The most people one call invites (the page sends one): past it the call is refused.
constexpr size_t kMostInvitedAtOnce = 20;
constexpr const char* kTooManyInvitedWords = "一次最多邀请20人";
std::string answerKey(const std::string& inviteId, const std::string& userId) { return inviteId + "/" + userId; }

// The rival bidder of the Beijing password salon and what he adds to a bid he answers (ten yuan).
constexpr const char* kRival = kDemoRival;
constexpr Fen kRivalRaise = 1000;

// The slots every conference room offers each day.
struct Slot {
  const char* number;
  const char* from;
  const char* to;
};
constexpr Slot kSlots[] = {{"1", "09:00", "11:00"}, {"2", "14:00", "16:00"}, {"3", "19:00", "21:00"}};
// A slot's id in a room ("t-r-1-2"), and one of its times ("09:00") on a day ("yyyy-MM-dd") as a wire time.
std::string slotId(const std::string& roomId, const Slot& slot) { return "t-" + roomId + "-" + slot.number; }
std::string slotTime(const std::string& day, const char* time) { return day + " " + time + ":00"; }

// The venues with a conference room.
constexpr const char* kRooms = R"({"conferenceRooms": [
  {"roomId": "r-1", "sellerId": "m-2003", "roomName": "一号会议室"},
  {"roomId": "r-2", "sellerId": "m-2001", "roomName": "二楼包间"},
  {"roomId": "r-3", "sellerId": "m-2004", "roomName": "茶话厅"}
]})";

// A salon's price as its record and the bid replies carry it: whole yuan ("250"), with its fen only when it has some.
std::string priceText(Fen price) { return price % 100 == 0 ? std::to_string(price / 100) : yuanText(price); }
// The salon's price, 0 while nobody has bid.
Fen priceOf(const Json& salon) { return yuanToFen(salon.value("bidPrice", "0")).value_or(0); }

// The salons whose counts were taken once their full-attendance check-in closed (tallySalonsPastTheirEnd), by id.
constexpr const char* kSalonTallies = "salonTallies";

// One listener's red packet: his share of the price the salon's seat went for, among its audience (all who hold a seat
// but the seat holder, the world's guests too; an application waiting on or refused by its publisher is no seat). Each
// share is the price divided among them, to the fen below; the last of the audience also takes the fen the division
// leaves, so that the shares add up to the price. None for anyone outside the audience.
Fen audienceShare(const WorldStore& world, const Json& salon, const std::string& listener) {
  const std::string speaker = evaluatingUser(salon);
  std::vector<std::string> audience;
  for (auto& a : world.records("applications")) {
    if (a.value("inviteId", "") != salon.value("id", "") || !holdsSeat(a.value("inviteStatus", ""))) continue;
    if (a.value("applicant", "") != speaker) audience.push_back(a.value("applicant", ""));
  }
  const auto at = std::find(audience.begin(), audience.end(), listener);
  if (at == audience.end()) return 0;
  const Fen listeners = static_cast<Fen>(audience.size()), price = priceOf(salon);
  return price / listeners + (at + 1 == audience.end() ? price % listeners : 0);
}

// A seeded salon, without its times yet.
Json salonRecord(const char* id, const char* publisher, const char* title, const char* seller, const char* code,
                 bool speaker) {
  return {{"id", id},
          {"userId", publisher},
          {"type", "FindProject"},
          {"inviteTitie", title},
          {"status", "released"},
          {"inviteType", "salon"},
          {"allowBidding", speaker},
          {"versionType", "formally"},
          {"invitePassword", ""},
          {"code", code},
          {"sellerId", seller},
          {"inviteCount", std::to_string(kSeats)},
          {"bidPrice", "0"}};
}

// The salon starting `startIn` seconds after the seed (before it when negative) and lasting `length`: for the salons
// whose phase depends on how far the seed is from their start.
Json startingIn(Json r, long long startIn, long long length) {
  r["startTime"] = nowPlus(startIn);
  r["endTime"] = nowPlus(startIn + length);
  return r;
}

Json attendee(const std::string& id, const Json& salon, const std::string& user, const char* status) {
  return {{"id", id},
          {"inviteId", salon["id"]},
          {"publisher", salon["userId"]},
          {"applicant", user},
          {"inviteStatus", status},
          {"comment", "报名"},
          {"site", salon["sellerId"]}};
}

// The invited user's message about the salon. The one place that makes a salon's message, so that it can be handed
// to the message centre's own store.
class Salons : public InvitationWorld {
 public:
  using InvitationWorld::InvitationWorld;

  void seed() override;
  void addRoutes(ApiServer& api) override;
  Json row(const Json& r, const std::string& viewerId, const std::string& lat, const std::string& lon) {
    return salonView(r, viewerId, lat, lon);
  }

 private:
  bool isSalon(const Json& r) { return r.is_object() && r.value("inviteType", "") == "salon"; }
  Json salon(const std::string& id) {
    Json r = invite(id);
    return isSalon(r) ? r : Json();
  }
  bool meetingMode(const Json& r) { return r.value("versionType", "") == "demo"; }
  long long untilStart(const Json& r) { return secondsUntil(r.value("startTime", "")).value_or(0); }
  long long untilEnd(const Json& r) { return secondsUntil(r.value("endTime", "")).value_or(0); }
  bool auctionOpen(const Json& r) { return untilStart(r) > (meetingMode(r) ? kMeetingAuctionEnd : kAuctionEnd); }

  // The salon as `viewerId` sees it: the invitation's view, with the seat holder (the publisher while nobody has
  // bid) and the auction's state. Each viewer reads his own state, so that the page offers him only his own steps:
  // an attendee (the seat holder among them) his progress; the publisher the salon's state until a speaker salon is
  // over, then the rating of its participants when he holds the seat and nothing left to do ("achieve") when he does
  // not; anyone else the salon's "released" while he may join it, before its start, and no state at all afterwards.
  Json salonView(const Json& r, const std::string& viewerId, const std::string& lat = "", const std::string& lon = "") {
    Json seen = view(r, viewerId, lat, lon);
    const bool cancelled = r.value("status", "") == "cancel";
    if (r.value("userId", "") == viewerId) {
      if (r.value("allowBidding", false) && !cancelled && untilEnd(r) <= 0) {
        seen["status"] = evaluatingUser(r) == viewerId ? "evaluate" : "achieve";
      }
    } else if (const Json own = attendance(r, viewerId);
               !own.is_object() || (!cancelled && own.value("inviteStatus", "") == "cancel")) {
      const bool open = r.value("status", "") == "released" && untilStart(r) > 0;
      seen["isOK"] = open && !viewerId.empty();
      seen.erase("isEvaluate");
      if (open) {
        seen["status"] = "released";
      } else {
        seen.erase("status");
      }
    }
    std::string holder = r.value("bidUserId", "");
    seen["bidUser"] = user(holder.empty() ? r.value("userId", "") : holder, viewerId);
    seen.erase("bidUserId");
    seen.erase("rivalPending");
    seen.erase("rivalReady");
    seen["auctionStatus"] = r.value("allowBidding", false) && auctionOpen(r) ? "Auction" : "";
    return seen;
  }
  // The caller's own attendance of the salon; null when none.
  Json attendance(const Json& r, const std::string& userId) { return applicationOf(r.value("id", ""), userId); }
  void setStatus(Json a, const char* status) {
    a["inviteStatus"] = status;
    world_.put("applications", "id", a);
  }

  // Lists.
  ApiReply listOf(const Json& p, std::vector<Json> found) {
    return ApiReply::success(page(found, number(p, "pageSize", 20), number(p, "pageNo", 1)));
  }
  // Each salon as the caller sees it: the token names him, never an id the call names.
  ApiReply newest(const Json& p, const ApiRequest& request) {
    const std::string viewer = callerId(request);
    const std::string bidding = text(p, "allowBidding");
    std::vector<Json> found;
    for (auto& r : readableInvites(world_)) {
      if (!isSalon(r) || r.value("status", "") == "cancel") continue;
      if (!bidding.empty() && r.value("allowBidding", false) != (bidding == "true")) continue;
      if (!inRegion(r.value("code", ""), text(p, "code"))) continue;
      if (!contains(r.value("inviteTitie", ""), text(p, "keyword"))) continue;
      found.push_back(r);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Json& a, const Json& b) { return a.value("startTime", "") < b.value("startTime", ""); });
    for (auto& r : found) r = salonView(r, viewer, text(p, "latitude"), text(p, "longitude"));
    return listOf(p, std::move(found));
  }
  ApiReply mine(const Json& p) {
    const std::string me = text(p, "userId");
    std::vector<Json> found;
    for (auto& r : readableInvites(world_)) {
      if (!isSalon(r) || !contains(r.value("inviteTitie", ""), text(p, "keyword"))) continue;
      Json own = attendance(r, me);
      bool takesPart = own.is_object() && own.value("inviteStatus", "") != "cancel";
      if (r.value("userId", "") == me || takesPart) found.push_back(salonView(r, me));
    }
    return listOf(p, std::move(found));
  }
  ApiReply ranking(const Json& p, const ApiRequest& request) {
    const std::string viewer = callerId(request);
    std::vector<Json> found;
    for (auto& r : readableInvites(world_)) {
      if (!isSalon(r) || !r.value("allowBidding", false) || r.value("status", "") == "cancel") continue;
      if (!inRegion(r.value("code", ""), text(p, "code")) || r.value("bidUserId", "").empty()) continue;
      found.push_back(r);
    }
    std::stable_sort(found.begin(), found.end(), [](const Json& a, const Json& b) { return priceOf(a) > priceOf(b); });
    // A ranking row is the bidder's: his portrait, name and sex, and his profile on a tap, not the publisher's. The
    // salon is as anyone sees it; the bidder as the caller may see him.
    for (auto& r : found) {
      const std::string bidder = r.value("bidUserId", "");
      r = salonView(r, "");
      r["bidUser"] = user(bidder, viewer);
      r["user"] = r["bidUser"];
      r["userId"] = bidder;
    }
    return listOf(p, std::move(found));
  }

  ApiReply details(const Json& p) {
    Json r = salon(text(p, "inviteId"));
    if (!r.is_object()) return refuse("INVITE_NOT_EXIST", "沙龙不存在");
    ApiReply reply = ApiReply::success(salonView(r, text(p, "userId")));
    if (r.value("rivalPending", false) && !r.value("rivalReady", false)) {
      r["rivalReady"] = true;
      world_.put("invites", "id", r);
    }
    return reply;
  }
  // The rival of the Beijing password salon answers each bid of another once, after the bidder's page has read the
  // salon and just before the next bid: that bid is over the price the page showed and meets BID_TOO_LOW with the
  // rival's. Answering at the bid rather than at the read leaves the outcome to what the bidder does, not to whether
  // his page's poll came between the two.
  void rivalAnswers(Json r) {
    if (!r.value("rivalReady", false) || !auctionOpen(r)) return;
    const Fen price = priceOf(r) + kRivalRaise;
    r.erase("rivalReady");
    r["rivalPending"] = false;
    if (canHoldBid(world_, r.value("id", ""), kRival, price)) {
      r["bidPrice"] = priceText(price);
      r["bidUserId"] = kRival;
      holdBid(world_, r.value("id", ""), kRival, price, now());
    }
    world_.put("invites", "id", r);
  }
  // A user with a certified real name may publish, and only for himself.
  ApiReply mayPublish(const Json& p, const ApiRequest& request) {
    Json me = caller(request);
    bool may = me.value("cellphone", "") == text(p, "cellphone") && mayPublishSalon(me);
    return ApiReply::envelope("SUCCESS", "", may ? "true" : "false");
  }
  ApiReply serverTime(const Json&) { return ApiReply::envelope("SUCCESS", "", now()); }

  // Joining a speaker salon, before the start, into a free seat; one who left may come back. A salon without speaker
  // is entered by its publisher's decision, never by a join.
  ApiReply join(const Json& p) {
    Json r = salon(text(p, "inviteId"));
    const std::string me = text(p, "userId");
    if (!r.is_object()) return refuse("INVITE_NOT_EXIST", "沙龙不存在");
    if (r.value("userId", "") == me || !r.value("allowBidding", false)) return refuseAction();
    if (r.value("status", "") != "released") return refuse("STATUS_ERROR", "沙龙当前不能报名");
    if (untilStart(r) <= 0) return refuse("INVITE_ALREADY_STARTED", "沙龙已经开始");
    if (auto refused = entryRefusal(r, me, false)) return *refused;
    Json own = attendance(r, me);
    if (own.is_object() && own.value("inviteStatus", "") != "cancel") return refuse("HAS_APPLIED", "已经报名了");
    if (freeSeats(r) <= 0) return refuse("SALON_FULL", "沙龙人数已满");
    if (own.is_object()) {
      setStatus(own, "accepted");
    } else {
      world_.put("applications", "id", attendee(newId("a"), r, me, "accepted"));
    }
    return ok("报名成功");
  }
  // Whether the salon is open to the user as its row's cover reads it: no password, or he is its publisher, seat
  // holder or one of its attendees, or the server heard his own right answer.
  bool uncovered(const Json& r, const std::string& userId) {
    if (r.value("invitePassword", "").empty() || r.value("userId", "") == userId) return true;
    if (r.value("bidUserId", "") == userId) return true;
    const Json own = attendance(r, userId);
    if (own.is_object() && holdsSeat(own.value("inviteStatus", ""))) return true;
    const Json answers = world_.find(kPasswordAnswers, "id", answerKey(r.value("id", ""), userId));
    return answers.is_object() && answers.value("right", false);
  }
  // The seats of the salon nobody holds.
  int freeSeats(const Json& r) {
    const Seats counted = seats(r);
    return counted.seats - counted.held;
  }

 public:
  Seats seats(const Json& r) {
    Seats counted{.seats = std::min(std::atoi(r.value("inviteCount", "0").c_str()), kMostSalonSeats)};
    for (auto& a : applicationsOf(r.value("id", ""))) counted.held += holdsSeat(a.value("inviteStatus", "")) ? 1 : 0;
    return counted;
  }

  std::optional<ApiReply> entryRefusal(const Json& r, const std::string& userId, bool invitedByKeyHolder) {
    if (rules::on(rules::Rule::SalonPassword) && !invitedByKeyHolder && !uncovered(r, userId)) {
      return refuse("SALON_PASSWORD_REQUIRED", "请先输入沙龙口令");
    }
    if (!realNameAllows(r, userId)) return refuseWithoutRealName();
    return std::nullopt;
  }
  // An application waits on the publisher of a salon without speaker, before its start, for a free seat; a speaker
  // salon is entered by its join alone.
  std::optional<ApiReply> applicationRefusal(const Json& r, const std::string& userId) {
    if (r.value("allowBidding", false)) return refuse("NO_PERMISSION", "主讲沙龙请直接报名参会");
    if (untilStart(r) <= 0) return refuse("INVITE_ALREADY_STARTED", "沙龙已经开始");
    if (freeSeats(r) <= 0) return refuse("SALON_FULL", "沙龙人数已满");
    return entryRefusal(r, userId, false);
  }
  // The user's invitation into the salon, as the server recorded it when it was sent (the last one of that sender to
  // him): whether its sender held the key then, as its publisher or its seat holder. An invitation the server kept no
  // record of holds it from its publisher alone.
  bool invitedByKeyHolder(const Json& r, const std::string& fromId, const std::string& toId) {
    const Json sent = lastInvitation(r, fromId, toId);
    return sent.is_object() ? sent.value("opensPassword", false) : !fromId.empty() && fromId == r.value("userId", "");
  }
  // The last invitation into the salon from the sender to the user the server recorded; null when none.
  Json lastInvitation(const Json& r, const std::string& fromId, const std::string& toId) {
    Json last;
    const std::string salonId = r.value("id", "");
    // Looked at in place: the kind grows with every invitation, and a call reads it once per person it invites.
    world_.any(kSalonInvitations, [&](const Json& v) {
      if (textIs(v, "inviteId", salonId) && textIs(v, "fromId", fromId) && textIs(v, "toId", toId)) last = v;
      return false;
    });
    return last;
  }
  bool full(const Json& r) { return freeSeats(r) <= 0; }
  // The caller's try of a salon's password. Four digits fall to ten thousand tries, so a caller who answers one salon
  // wrong kSalonPasswordTries times in a row is paused on it for kSalonPasswordPause seconds, his right answer
  // refused too; the count starts afresh after the pause and after a right answer.
  ApiReply tryPassword(const std::string& inviteId, const std::string& me, const std::string& password) {
    const Json r = invite(inviteId);
    if (!r.is_object()) return refuse("INVITE_NOT_EXIST", "沙龙不存在");
    const std::string secret = r.value("invitePassword", "");
    if (secret.empty() || me.empty()) return ApiReply::envelope("SUCCESS", "", "false");
    const std::string key = answerKey(inviteId, me);
    Json answers = world_.find(kPasswordAnswers, "id", key);
    if (!answers.is_object()) answers = {{"id", key}, {"wrong", 0}, {"right", false}};
    if (pausedNow(answers)) return refuse("PASSWORD_TRIES_EXCEEDED", "口令错误次数太多，请稍后再试");
    const bool right = password == secret;
    countAnswer(answers, right, {kSalonPasswordTries, kSalonPasswordPause});
    if (right) answers["right"] = true;
    world_.put(kPasswordAnswers, "id", answers);
    return ApiReply::envelope("SUCCESS", "", right ? "true" : "false");
  }

 private:
  ApiReply leave(const Json& p) {
    Json r = salon(text(p, "inviteId"));
    if (!r.is_object()) return refuse("INVITE_NOT_EXIST", "沙龙不存在");
    Json own = attendance(r, text(p, "userId"));
    if (!own.is_object() || own.value("inviteStatus", "") != "accepted") return refuse("STATUS_ERROR", "当前不能退出");
    if (r.value("bidUserId", "") == text(p, "userId")) return refuse("STATUS_ERROR", "主讲人不能退出");
    // One who left is no attendee: the salon shows him its own state again, and he may join anew. His record stays,
    // marked, as the salon's record of who came and went.
    setStatus(own, "cancel");
    return ok("已退出沙龙");
  }
  ApiReply cancel(const Json& p) {
    Json r = salon(text(p, "inviteId"));
    if (!r.is_object()) return refuse("INVITE_NOT_EXIST", "沙龙不存在");
    if (r.value("userId", "") != text(p, "userId")) return refuseAction();
    if (untilStart(r) <= 0) return refuse("INVITE_ALREADY_STARTED", "沙龙已经开始");
    r["status"] = "cancel";
    world_.put("invites", "id", r);
    // A turned-down application keeps its answer, as an invitation's does when it is called off.
    for (auto& a : applicationsOf(r.value("id", ""))) {
      if (a.value("inviteStatus", "") != "invalid") setStatus(a, "cancel");
    }
    // Nobody buys the seat of a cancelled salon: the leading bid's hold goes back.
    releaseBid(world_, r.value("id", ""));
    return ok("沙龙已取消");
  }
  // The publisher and the attendees invite known users, never the publisher himself; each invitation is kept for the
  // invited user, with whether its sender holds the salon's key as he sends it (its publisher or its seat holder).
  ApiReply inviteUsers(const Json& p) {
    Json r = salon(text(p, "inviteId"));
    const std::string me = text(p, "userId");
    if (!r.is_object()) return refuse("INVITE_NOT_EXIST", "沙龙不存在");
    Json own = attendance(r, me);
    if (r.value("userId", "") != me && !(own.is_object() && takesPart(own.value("inviteStatus", "")))) {
      return refuseAction();
    }
    // Each person once, however often the call names him; and no more at once than twice the seats of a salon.
    const auto named = idList(text(p, "beInvitedUser"), kMostInvitedAtOnce);
    if (!named) return refuse("PARAM_ERROR", kTooManyInvitedWords);
    const std::vector<std::string>& invited = *named;
    if (invited.empty()) return refuse("PARAM_ERROR", "请选择要邀请的人");
    for (auto& id : invited) {
      if (!user(id).is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
      if (id == r.value("userId", "")) return refuse("PARAM_ERROR", "沙龙的发起人不用邀请");
    }
    const bool keyHolder = me == r.value("userId", "") || me == r.value("bidUserId", "");
    const std::string content = user(me).value("userName", "") + "邀请你参加沙龙「" + r.value("inviteTitie", "") + "」";
    for (auto& id : invited) {
      // Inviting him again renews his invitation from this sender rather than adding one.
      const Json earlier = lastInvitation(r, me, id);
      world_.put(kSalonInvitations, "id",
                 {{"id", earlier.is_object() ? earlier["id"] : Json(newId("v"))},
                  {"inviteId", r["id"]},
                  {"fromId", me},
                  {"toId", id},
                  {"time", now()},
                  {"opensPassword", keyHolder}});
      sendMessage(world_, {{"type", "InvitationSalon"},
                           {"fromId", me},
                           {"toId", id},
                           {"content", content},
                           {"inviteId", r["id"]},
                           {"invitePublisher", r["userId"]}});
    }
    return ok("邀请已发送");
  }

  // The speaker auction: a bid raises the highest price the bidder knows; a stale price is refused with the
  // current one, and the whole price must be covered by the bidder's balance.
  ApiReply bid(const Json& p) {
    Json r = salon(text(p, "inviteId"));
    const std::string me = text(p, "userId");
    if (!r.is_object() || !r.value("allowBidding", false)) return refuse("INVITE_NOT_EXIST", "沙龙不存在");
    Json own = attendance(r, me);
    // Its publisher holds no seat of his salon, whatever record says so.
    if (r.value("userId", "") == me || !own.is_object() || !takesPart(own.value("inviteStatus", ""))) {
      return refuseAction();
    }
    if (!auctionOpen(r)) return refuse("AUCTION_CLOSED", "竞拍已经结束");
    if (me != kRival && r.value("rivalReady", false)) {
      rivalAnswers(r);
      r = salon(text(p, "inviteId"));
    }
    const auto bid = money(p, "bidPrice"), seen = money(p, "currentPrice");
    if (!bid || !seen) return refuse("PARAM_ERROR", "出价不正确");
    if (*bid <= 0 || *seen != priceOf(r)) return refuse("BID_TOO_LOW", r.value("bidPrice", "0"));
    const Fen price = *seen + *bid;
    // What the bidder's other leading bids hold is out of his balance already; his lead here counts towards this one.
    if (!canHoldBid(world_, r.value("id", ""), me, price)) return refuse("TOO_LITTLE_BALANCE", "余额不足");
    r["bidPrice"] = priceText(price);
    r["bidUserId"] = me;
    if (r.value("id", "") == kSalonPasswordBeijing && me != kRival) r["rivalPending"] = true;
    world_.put("invites", "id", r);
    holdBid(world_, r.value("id", ""), me, price, now());
    return ApiReply::envelope("SUCCESS", "出价成功", priceText(price));
  }

  // A check-in of the caller at the venue the scanned code names, from the status it expects: `step` decides the
  // time window and answers.
  template <class Step>
  ApiReply signIn(const Json& p, const char* expected, Step step) {
    Json r = salon(text(p, "inviteId"));
    if (!r.is_object()) return refuse("INVITE_NOT_EXIST", "沙龙不存在");
    if (r.value("sellerId", "") != text(p, "sellerId")) return refuse("SIGN_CODE_ERROR", "不是本次沙龙的场地");
    Json own = attendance(r, text(p, "userId"));
    if (!own.is_object() || own.value("inviteStatus", "") != expected) return refuse("STATUS_ERROR", "当前不能签到");
    return step(r, own);
  }
  // Check-in from the window's opening to the end; the reply tells the minutes one is late. Its message is worded
  // with blanks, as the operator's server pads it.
  ApiReply checkIn(const Json& p) {
    if (Json r = salon(text(p, "inviteId")); r.is_object() && !r.value("allowBidding", false)) {
      return signIn(p, "accepted", [this](const Json& s, const Json& own) { return checkInWithoutSpeaker(s, own); });
    }
    return signIn(p, "accepted", [this](const Json& r, const Json& own) {
      const long long toStart = untilStart(r);
      if (toStart > (meetingMode(r) ? kMeetingSigninStart : kSigninStart)) {
        return refuse("PREMATURE_SIGN_IN", "还没到签到时间");
      }
      if (untilEnd(r) <= 0) return refuse("TIMEOUT_SIGN", "签到时间已过");
      setStatus(own, "endSign");
      countCheckIn(r, own, toStart < 0);
      if (toStart >= 0) return ApiReply::envelope("SUCCESS", "签到 成功", "");
      const std::string late = std::to_string((-toStart + kSalonMinute - 1) / kSalonMinute);
      return ApiReply::envelope("SUCCESS", "签到成功 ， 迟到 " + late + " 分钟", late);
    });
  }
  // A salon without speaker: check-in from an hour before the start, with no end; it is the last step.
  ApiReply checkInWithoutSpeaker(const Json& r, const Json& own) {
    if (untilStart(r) > kSalonHour) return refuse("PREMATURE_SIGN_IN", "还没到签到时间");
    setStatus(own, "haveAccepted");
    countCheckIn(r, own, untilStart(r) < 0);
    return ok("签到成功");
  }
  // An attendee who checked in took part in the salon, late when after its start; its speaker's part is counted as
  // his talk once the salon is over (tallySalonsPastTheirEnd).
  void countCheckIn(const Json& r, const Json& own, bool late) {
    const std::string who = own.value("applicant", "");
    if (!r.value("allowBidding", false) || who != evaluatingUser(r)) addToCount(world_, who, "salonAttendCount");
    if (late) addToCount(world_, who, "salonLateCount");
  }
  // Full attendance from the end for the window's length.
  ApiReply fullAttendance(const Json& p) {
    return signIn(p, "endSign", [this](const Json& r, const Json& own) {
      const long long toEnd = untilEnd(r);
      if (toEnd > 0) return refuse("PREMATURE_SIGN_IN", "沙龙还没结束");
      if (toEnd < -kEndSigninWindow) return refuse("TIMEOUT_SIGN", "签到时间已过");
      setStatus(own, "evaluate");
      return ok("签到成功");
    });
  }

  // The venues with a conference room, each with its slots of the day: free unless past or taken by a salon.
  ApiReply rooms(const Json& p) {
    std::string day = text(p, "day");
    if (day.empty()) day = now().substr(0, 10);
    std::vector<Json> found;
    for (auto& room : world_.records("conferenceRooms")) {
      Json s = world_.find("sellers", "sellerId", room.value("sellerId", ""));
      if (!s.is_object() || !inRegion(s.value("code", ""), text(p, "code"))) continue;
      if (!contains(s.value("sellerName", "") + s.value("sellerAddress", ""), text(p, "keyword"))) continue;
      Json venue = seller(s.value("sellerId", ""), text(p, "latitude"), text(p, "longitude"));
      venue.erase("produces");
      venue["conferenceTimes"] = Json::array();
      for (const Slot& slot : kSlots) {
        const std::string id = slotId(room.value("roomId", ""), slot);
        const std::string start = slotTime(day, slot.from);
        auto until = secondsUntil(start);
        bool free = until && *until > 0 && !takenAt(venue.value("sellerId", ""), start, slotTime(day, slot.to));
        venue["conferenceTimes"].push_back({{"id", id},
                                            {"roomId", room["roomId"]},
                                            {"timeStr", std::string(slot.from) + "-" + slot.to},
                                            {"startTime", start},
                                            {"endTime", slotTime(day, slot.to)},
                                            {"isCanBeUsed", free},
                                            {"enabled", true}});
      }
      found.push_back(venue);
    }
    return listOf(p, std::move(found));
  }
  // The start and end of the slot `slotId` of the venue's conference room on `day`; nothing when the venue has no
  // such slot or the day is no day.
  std::optional<std::pair<std::string, std::string>> slotTimes(const std::string& sellerId, const std::string& day,
                                                               const std::string& slotId) {
    const size_t cut = slotId.rfind('-');
    if (slotId.rfind("t-", 0) != 0 || cut == std::string::npos || cut < 2 || day.size() != 10) return std::nullopt;
    Json room = world_.find("conferenceRooms", "roomId", slotId.substr(2, cut - 2));
    if (!room.is_object() || room.value("sellerId", "") != sellerId) return std::nullopt;
    for (const Slot& slot : kSlots) {
      if (slotId.substr(cut + 1) != slot.number) continue;
      std::pair<std::string, std::string> times{slotTime(day, slot.from), slotTime(day, slot.to)};
      if (!secondsUntil(times.first) || !secondsUntil(times.second)) return std::nullopt;
      return times;
    }
    return std::nullopt;
  }

 public:
  // A salon about to be published takes its times: one published in meeting mode ("demo") keeps the start and end it
  // was sent, for the demonstration it exists for, which starts minutes after its publication and lasts minutes; any
  // other takes the day and times of the slot it was offered, which must be ahead. Either way no other salon of the
  // venue holds any of that time.
  std::optional<ApiReply> place(Json& r) {
    const std::string sellerId = r.value("sellerId", "");
    if (meetingMode(r)) {
      const std::string start = r.value("startTime", ""), end = r.value("endTime", "");
      if (!isWireTime(start) || !isWireTime(end) || !(start < end)) return refuse("PARAM_ERROR", "沙龙的时间不正确");
      const long long toStart = *secondsUntil(start), length = *secondsUntil(end) - toStart;
      if (toStart <= 0 || toStart > kMeetingPublishLead || length > kMeetingLength) {
        return refuse("PARAM_ERROR", "会场模式的沙龙在发布后几分钟内开始");
      }
      if (takenAt(sellerId, start, end)) return refuse("RECORD_EXISTS", "这个时段已经有沙龙了");
      return std::nullopt;
    }
    const std::string day = r.value("day", ""), slotId = r.value("conferenceTimeId", "");
    const auto times = slotTimes(sellerId, day, slotId);
    if (!times || *secondsUntil(times->first) <= 0) return refuse("PARAM_ERROR", "这个时段不能发布沙龙");
    if (takenAt(sellerId, times->first, times->second)) return refuse("RECORD_EXISTS", "这个时段已经有沙龙了");
    r["startTime"] = times->first;
    r["endTime"] = times->second;
    return std::nullopt;
  }
  // Whether a salon of the venue, but a called-off one, holds some of the time from `start` to `end` (wire times).
  bool takenAt(const std::string& sellerId, const std::string& start, const std::string& end) {
    for (auto& r : readableInvites(world_)) {
      if (!isSalon(r) || r.value("status", "") == "cancel" || r.value("sellerId", "") != sellerId) continue;
      const std::string from = r.value("startTime", ""), to = r.value("endTime", "");
      if (isWireTime(from) && isWireTime(to) && from < end && start < to) return true;
    }
    return false;
  }

  // The audience joins a speaker salon just published in normal mode, into the seats it has; its publisher is none of
  // them. A salon in meeting mode is a demonstration with the people in the room.
  void audienceJoins(const Json& r) {
    if (meetingMode(r) || !r.value("allowBidding", false)) return;
    int free = freeSeats(r);
    for (const char* member : kDemoAudience) {
      if (free <= 0) return;
      if (r.value("userId", "") == member || attendance(r, member).is_object() || !user(member).is_object()) continue;
      world_.put("applications", "id", attendee(newId("a"), r, member, "accepted"));
      --free;
    }
  }

 private:
  // The salon in slot `slot` (of kSlots) of its venue's room on the day `days` from the seed's (China time), which it
  // takes as a publication into that slot would.
  Json inSlot(Json r, int days, size_t slot) {
    const std::string day = nowPlus(days * kSalonDay).substr(0, 10);
    const Json room = world_.find("conferenceRooms", "sellerId", r.value("sellerId", ""));
    r["day"] = day;
    r["conferenceTimeId"] = slotId(room.value("roomId", ""), kSlots[slot]);
    r["startTime"] = slotTime(day, kSlots[slot].from);
    r["endTime"] = slotTime(day, kSlots[slot].to);
    return r;
  }
};

void Salons::seed() {
  seedRecords(kRooms, {{"conferenceRooms", "roomId"}});
  std::vector<Json> salons, people;
  using Seats = std::vector<std::pair<std::string, const char*>>;
  auto add = [&](Json r, const Seats& attendees) {
    for (const auto& [userId, status] : attendees) {
      people.push_back(attendee("a-" + r.value("id", "") + "-" + userId, r, userId, status));
    }
    salons.push_back(std::move(r));
  };
  // The attendees of a salon whose auction runs, with guests up to the number that opens it on the salon's page.
  auto opened = [](Seats seats) {
    for (const char* guest : kGuests) {
      if (seats.size() < kAuctionAudience) seats.emplace_back(guest, "accepted");
    }
    return seats;
  };
  // Salons whose phase only asks for a day are where an organiser puts them: in a slot of their venue, by day.
  Json open = inSlot(salonRecord(kSalonAuctionOpen, "u-1004", "硬件创业沙龙", "m-2003", "440300", true), 2, 1);
  open["invitePassword"] = kDemoSalonPassword;
  open["bidPrice"] = "200";
  open["bidUserId"] = "u-1002";
  add(open, opened({{"u-1002", "accepted"}}));
  add(inSlot(salonRecord(kSalonWithoutSpeaker, "u-1001", "摄影爱好者沙龙", "m-2001", kSalonCity, false), 3, 0), {});
  Json closed = startingIn(salonRecord(kSalonAuctionClosed, "u-1004", "早期融资沙龙", "m-2004", kSalonCity, true),
                           2 * kSalonHour, 2 * kSalonHour);
  closed["bidPrice"] = "260";
  closed["bidUserId"] = "u-1002";
  add(closed, {{"u-1001", "accepted"}, {"u-1002", "accepted"}});
  add(startingIn(salonRecord(kSalonCheckIn, "u-1004", "产品经理下午茶", "m-2001", kSalonCity, true), 30 * kSalonMinute,
                 2 * kSalonHour),
      {{"u-1001", "accepted"}, {"u-1003", "endSign"}});
  Json ended = startingIn(salonRecord(kSalonFullAttendance, "u-1004", "设计与增长沙龙", "m-2004", kSalonCity, true),
                          -(2 * kSalonHour + 2 * kSalonMinute), 2 * kSalonHour);
  ended["status"] = "endSign";
  add(ended, {{"u-1001", "endSign"}, {"u-1002", "evaluate"}});
  Json finished = inSlot(salonRecord(kSalonFinished, "u-1004", "读书分享沙龙", "m-2001", kSalonCity, true), -2, 1);
  finished["status"] = "evaluate";
  finished["bidPrice"] = "120";
  finished["bidUserId"] = "u-1002";
  add(finished, {{"u-1001", "evaluate"}, {"u-1002", "evaluate"}, {"u-1003", "achieve"}});
  Json meeting = startingIn(salonRecord(kSalonMeetingMode, "u-1004", "现场演示沙龙", "m-2004", kSalonCity, true),
                            4 * kSalonMinute, 5 * kSalonMinute);
  meeting["versionType"] = "demo";
  add(meeting, opened({{"u-1001", "accepted"}, {"u-1002", "accepted"}}));
  // Its seat holder's own check-ins are taken as done, so that he rates the audience right after the end.
  constexpr long long kUnderwayStarted = 3 * kSalonMinute + 30;
  Json underway = startingIn(salonRecord(kSalonMeetingUnderway, "u-1004", "路演快闪沙龙", "m-2004", kSalonCity, true),
                             -kUnderwayStarted, kUnderwayStarted + kSalonUnderwayLeft);
  underway["versionType"] = "demo";
  underway["bidPrice"] = "60";
  underway["bidUserId"] = "u-1002";
  add(underway, {{"u-1001", "accepted"}, {"u-1002", "evaluate"}, {"u-1003", "endSign"}});
  Json locked = inSlot(salonRecord(kSalonPasswordBeijing, "u-1002", "私享投资沙龙", "m-2001", kSalonCity, true), 1, 2);
  locked["invitePassword"] = kDemoBeijingSalonPassword;
  // Five, so that the next who joins opens its auction. Three of them are guests.
  add(locked,
      {{"u-1003", "accepted"}, {"u-1004", "accepted"}, {"g-1", "accepted"}, {"g-2", "accepted"}, {"g-3", "accepted"}});
  Json ownSeat = startingIn(salonRecord(kSalonOrganiserSpeaker, "u-1002", "天使投资闭门会", "m-2003", "310100", true),
                            2 * kSalonHour, 2 * kSalonHour);
  ownSeat["bidPrice"] = "300";
  ownSeat["bidUserId"] = "u-1002";
  add(ownSeat, {{"u-1001", "accepted"}, {"u-1004", "accepted"}});
  // More speaker salons in the city, one a day in the afternoon (the night talks in the evening), enough for three
  // pages of the list; the world's audience has joined them, and a quarter of them has one of it in the lead.
  const char* themes[] = {"城市创业夜谈", "投资人面对面", "产品设计工作坊", "职场成长沙龙", "科技与生活"};
  const char* publishers[] = {"u-1001", "u-1002", "u-1004"};
  const char* venues[] = {"m-2001", "m-2004"};
  Seats audience;
  for (const char* member : kDemoAudience) audience.emplace_back(member, "accepted");
  for (int i = 0, leads = 0; i < kCitySalons; ++i) {
    const std::string id = "s-" + std::to_string(kFirstCitySalon + i);
    const std::string title = std::string(themes[i % 5]) + " 第" + std::to_string(i / 5 + 1) + "期";
    Json r = inSlot(salonRecord(id.c_str(), publishers[i % 3], title.c_str(), venues[i % 2], kSalonCity, true), 4 + i,
                    i % 5 == 0 ? 2 : 1);
    if (i % 4 == 1) {
      r["bidPrice"] = std::to_string(50 + 10 * i);
      r["bidUserId"] = kDemoAudience[leads++ % std::size(kDemoAudience)];
    }
    add(r, opened(audience));
  }
  for (auto& r : salons) world_.put("invites", "id", r);
  for (auto& a : people) world_.put("applications", "id", a);
  // A seeded lead was bid while its auction ran, two hours (a minute, in meeting mode) before its close or before the
  // seed; its price is held since then, with its row in the bidder's statement.
  for (auto& r : salons) {
    const std::string bidder = r.value("bidUserId", "");
    if (bidder.empty()) continue;
    const bool shortTimes = meetingMode(r);
    const long long close = untilStart(r) - (shortTimes ? kMeetingAuctionEnd : kAuctionEnd);
    const long long bidAt = std::min(0LL, close) - (shortTimes ? kSalonMinute : 2 * kSalonHour);
    holdBid(world_, r.value("id", ""), bidder, priceOf(r), nowPlus(bidAt));
  }
  // A salon over before the seed is in the history its people's seeded counts hold already.
  for (auto& r : salons) {
    if (r.value("allowBidding", false) && untilEnd(r) + kEndSigninWindow < 0) {
      world_.put(kSalonTallies, "inviteId", {{"inviteId", r["id"]}});
    }
  }
  // One of the audience who rated the speaker before the seed has his red packet, paid as the full-attendance
  // check-in closed.
  for (auto& a : people) {
    const Json r = world_.find("invites", "id", a.value("inviteId", ""));
    if (a.value("inviteStatus", "") != "achieve" || r.value("bidUserId", "").empty()) continue;
    const std::string listener = a.value("applicant", "");
    payAudienceShare(world_, r.value("id", ""), listener, audienceShare(world_, r, listener),
                     nowPlus(untilEnd(r) + kEndSigninWindow));
  }
}

void Salons::addRoutes(ApiServer& api) {
  const char* invite = "inviteService";
  route(api, invite, "getSalonNewestPublish", &Salons::newest, kLoggedIn);
  route(api, invite, "getSalonInviteInfo", &Salons::details, actsAs("userId"));
  route(api, invite, "validatePublishSalonInvite", &Salons::mayPublish, kLoggedIn);
  route(api, invite, "participants", &Salons::join, actsAs("userId"));
  route(api, invite, "getMySalonInvite", &Salons::mine, actsAs("userId"));
  route(api, invite, "salonInviteSellerSign", &Salons::checkIn, actsAs("userId"));
  route(api, invite, "getSysdateTime", &Salons::serverTime, kLoggedIn);
  route(api, invite, "salonBidding", &Salons::bid, actsAs("userId"));
  route(api, invite, "cancelSalonInvite", &Salons::cancel, actsAs("userId"));
  route(api, invite, "invitation", &Salons::inviteUsers, actsAs("userId"));
  route(api, invite, "invitationSalon", &Salons::inviteUsers, actsAs("userId"));
  route(api, invite, "bowOutSalon", &Salons::leave, actsAs("userId"));
  route(api, invite, "salonInviteEndSign", &Salons::fullAttendance, actsAs("userId"));
  route(api, invite, "getBidPriceTop", &Salons::ranking, kLoggedIn);
  route(api, "sellerService", "getConferenceRoomList", &Salons::rooms, kLoggedIn);
}

}  // namespace

void addSalonService(ApiServer& api, WorldStore& world) { addPart<Salons>(api, world); }

std::string evaluatingUser(const Json& invite) {
  if (!invite.is_object()) return "";
  const std::string holder = invite.value("bidUserId", "");
  return invite.value("inviteType", "") == "salon" && !holder.empty() ? holder : invite.value("userId", "");
}

std::optional<ApiReply> rateSalonSpeaker(WorldStore& world, const Json& evaluation,
                                         const std::function<ApiReply()>& keep) {
  if (!evaluation.is_object()) return std::nullopt;
  const Json r = world.find("invites", "id", text(evaluation, "inviteId"));
  const std::string rater = text(evaluation, "fromId"), speaker = evaluatingUser(r);
  if (!r.is_object() || r.value("inviteType", "") != "salon" || text(evaluation, "type") != "USER" ||
      text(evaluation, "parentId") != speaker || rater == speaker) {
    return std::nullopt;
  }
  Json own;
  for (auto& a : world.records("applications")) {
    if (a.value("inviteId", "") == r.value("id", "") && a.value("applicant", "") == rater) own = a;
  }
  // Someone outside the audience is answered as any user evaluation, as before the salons had their red packet.
  if (!own.is_object() || own.value("inviteStatus", "") == "cancel") return std::nullopt;
  if (own.value("inviteStatus", "") != "evaluate") return refuse("STATUS_ERROR", "当前不能评价");
  ApiReply kept = keep();
  if (kept.body.find("\"SUCCESS\"") == std::string::npos) return kept;
  own["inviteStatus"] = "achieve";
  world.put("applications", "id", own);
  // Nobody bid: there is no packet to speak of.
  if (r.value("bidUserId", "").empty() || priceOf(r) <= 0) return ApiReply::envelope("SUCCESS", "评价成功", "");
  const Fen paid = payAudienceShare(world, r.value("id", ""), rater, audienceShare(world, r, rater), now());
  return ApiReply::envelope("SUCCESS", "评价成功", paid > 0 ? yuanText(paid) : "");
}

void tallySalonsPastTheirEnd(WorldStore& world) {
  // Looked for in place: every call asks, and a salon seldom closes between two calls.
  std::vector<std::string> closed;
  world.any("invites", [&](const Json& r) {
    if (!textIs(r, "inviteType", "salon") || textIs(r, "status", "cancel")) return false;
    const auto allowBidding = r.find("allowBidding");
    if (allowBidding == r.end() || !allowBidding->is_boolean() || !allowBidding->get<bool>()) return false;
    if (secondsUntil(text(r, "endTime")).value_or(1) + kEndSigninWindow >= 0) return false;
    closed.push_back(text(r, "id"));
    return false;
  });
  if (closed.empty()) return;
  std::set<std::string> tallied;
  world.any(kSalonTallies, [&](const Json& t) {
    tallied.insert(text(t, "inviteId"));
    return false;
  });
  for (const auto& id : closed) {
    if (tallied.count(id)) continue;
    world.put(kSalonTallies, "inviteId", {{"inviteId", id}});
    const Json r = world.find("invites", "id", id);
    const std::string speaker = evaluatingUser(r);
    bool speakerMissed = false, anyCame = false;
    std::vector<std::pair<std::string, std::string>> seats;
    world.any("applications", [&](const Json& a) {
      if (textIs(a, "inviteId", id)) seats.emplace_back(text(a, "applicant"), text(a, "inviteStatus"));
      return false;
    });
    for (const auto& [who, state] : seats) {
      // One who held his seat and never checked in missed it; one who checked in and never confirmed his full
      // attendance left early.
      if (state == "accepted") {
        addToCount(world, who, "salonFailsCount");
        speakerMissed = speakerMissed || who == speaker;
      } else if (state == "endSign") {
        addToCount(world, who, "leaveEarlyCount");
      }
      anyCame = anyCame || state == "endSign" || state == "evaluate" || state == "achieve";
    }
    // A salon nobody came to was never held.
    if (anyCame && !speakerMissed) addToCount(world, speaker, "salonCount");
  }
}

bool isSalonRecord(const Json& invite) { return invite.is_object() && invite.value("inviteType", "") == "salon"; }

bool mayPublishSalon(const Json& user) { return holdsRealName(user); }

std::optional<ApiReply> refuseSalonEntry(WorldStore& world, const Json& salon, const std::string& userId,
                                         bool invitedByKeyHolder) {
  Salons salons(world);
  return salons.entryRefusal(salon, userId, invitedByKeyHolder);
}

std::optional<ApiReply> refuseSalonApplication(WorldStore& world, const Json& salon, const std::string& userId) {
  Salons salons(world);
  return salons.applicationRefusal(salon, userId);
}

bool salonInvitationOpensPassword(WorldStore& world, const Json& salon, const std::string& fromId,
                                  const std::string& toId) {
  Salons salons(world);
  return salons.invitedByKeyHolder(salon, fromId, toId);
}

Seats salonSeats(WorldStore& world, const Json& salon) {
  Salons salons(world);
  return salons.seats(salon);
}

bool salonFull(WorldStore& world, const Json& salon) {
  Salons salons(world);
  return salons.full(salon);
}

ApiReply trySalonPassword(WorldStore& world, const std::string& inviteId, const std::string& userId,
                          const std::string& password) {
  Salons salons(world);
  return salons.tryPassword(inviteId, userId, password);
}

std::optional<ApiReply> placeSalon(WorldStore& world, Json& salon) {
  Salons salons(world);
  return salons.place(salon);
}

bool venueTaken(WorldStore& world, const std::string& sellerId, const std::string& start, const std::string& end) {
  Salons salons(world);
  return salons.takenAt(sellerId, start, end);
}

void welcomeAudience(WorldStore& world, const Json& salon) {
  Salons salons(world);
  salons.audienceJoins(salon);
}

Json salonRow(WorldStore& world, const Json& record, const std::string& viewerId, const std::string& lat,
              const std::string& lon) {
  Salons salons(world);
  return salons.row(record, viewerId, lat, lon);
}

}  // namespace demo
