#include "core/DemoUserWalk.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "DemoInvitationWorld.h"
#include "DemoMessages.h"
#include "DemoSalons.h"
#include "DemoWire.h"
#include "WorldStore.h"
#include "core/DemoWorldReading.h"

namespace demo_user_walk_test {

using Json = nlohmann::json;

namespace {

constexpr long long kHour = 3600, kDay = 24 * kHour;
// How far ahead a meeting is proposed or published: from an hour to three days, on the quarter hour as the pickers
// give it, so that none of it passes during a walk unless the walk lets time pass.
constexpr long long kSoonest = kHour, kLatest = 3 * kDay;
// A salon's auction closes three hours before its start and its check-in opens an hour before: a salon the walk lets
// come is put this far ahead.
constexpr long long kSalonComesIn = 30 * 60;
constexpr long long kMeetingCheckInOpens = 2 * 60;
// How long ago a proposal the walk lets pass started: longer than the few minutes a check allows a call that wrote
// just now, so that a proposal still waiting after the next call is told from one written as the clock turned.
constexpr long long kProposalPassedAgo = 10 * 60;
// One step in this many that plays a meeting on first lets a waiting proposal's start pass.
constexpr std::uint64_t kProposalPassesOneIn = 8;
// What a user tops up, and what he takes out to his card.
constexpr const char* kTopUps[] = {"12.34", "50.00", "200.00"};
constexpr const char* kWithdrawals[] = {"1.00", "5.00"};
constexpr const char* kRaises[] = {"1.00", "10.00"};
constexpr const char* kThemes[] = {"FindProject", "FindFund", "FindTalent", "MakeFriends"};
// The seats sought: one, or a few, so that meetings of several seats are played as often as meetings for two.
constexpr const char* kSeatsSought[] = {"1", "2", "3"};

using demo::text;

}  // namespace

UserWalk::UserWalk(demo::DemoServer& server, std::vector<Player> players)
    : server_(server), players_(std::move(players)) {
  for (const Json& r : server_.world().records("invites")) seeded_.insert(text(r, "id"));
}

const Json& UserWalk::pickOwnFirst(WalkRandom& random, const std::vector<Json>& from, const char* inviteKey) const {
  std::vector<size_t> own;
  for (size_t i = 0; i < from.size(); ++i) {
    if (!seeded_.count(text(from[i], inviteKey))) own.push_back(i);
  }
  return !own.empty() && !random.oneIn(4) ? from[random.pick(own)] : random.pick(from);
}

bool UserWalk::notTheWalks(const Json& r) const { return theWalksOnly_ && seeded_.count(text(r, "id")) > 0; }

void UserWalk::readStep() {
  applications_ = server_.world().records("applications");
  invites_ = server_.world().records("invites");
  applicationByParties_.clear();
  for (const Json& a : applications_) applicationByParties_[text(a, "inviteId") + "/" + text(a, "applicant")] = a;
  inviteAt_.clear();
  for (size_t i = 0; i < invites_.size(); ++i) inviteAt_.emplace(text(invites_[i], "id"), i);
}
const Json* UserWalk::inviteOf(const Json& application) const {
  const auto it = inviteAt_.find(text(application, "inviteId"));
  return it == inviteAt_.end() ? nullptr : &invites_[it->second];
}

UserStep UserWalk::call(const char* action, size_t player, const std::string& service, const std::string& method,
                        Json params) {
  UserStep step;
  step.action = action;
  step.route = demo::Route{"/api.do", service, method, demo::kAnyone};
  step.params = std::move(params);
  step.player = player;
  return step;
}
UserStep UserWalk::post(const char* action, const std::string& path, Json fields) {
  UserStep step;
  step.action = action;
  step.route = demo::Route{path, "", "", demo::kAnyone};
  step.params = std::move(fields);
  return step;
}

Json UserWalk::applicationOf(const std::string& inviteId, const std::string& userId) const {
  const auto it = applicationByParties_.find(inviteId + "/" + userId);
  return it == applicationByParties_.end() ? Json() : it->second;
}

std::vector<Json> UserWalk::meetingsOf(const std::string& userId) const {
  std::set<std::string> mine;
  for (const Json& a : applications_) {
    if (text(a, "applicant") == userId && demo::takesPart(text(a, "inviteStatus"))) mine.insert(text(a, "inviteId"));
  }
  std::vector<Json> found;
  for (const Json& r : invites_) {
    if (demo::isSalonRecord(r) || notTheWalks(r)) continue;
    if (text(r, "userId") == userId || mine.count(text(r, "id"))) found.push_back(r);
  }
  return found;
}

bool UserWalk::severalSeats(const Json& r) {
  const std::string count = text(r, "inviteCount");
  return count.size() == 1 && count[0] >= '2' && count[0] <= '9';
}
bool UserWalk::came(const std::string& inviteId, const std::string& userId) const {
  return server_.world().any("signs", [&](const Json& g) {
    return demo::textIs(g, "inviteId", inviteId) && demo::textIs(g, "userId", userId);
  });
}
std::string UserWalk::meetingTime(WalkRandom& random) const {
  const long long ahead = kSoonest + static_cast<long long>(random.below(static_cast<size_t>(kLatest - kSoonest)));
  const std::string at = demo::nowPlus(ahead - ahead % 900 + 900);
  return at.substr(0, 14) + (random.oneIn(2) ? "00" : "30") + ":00";
}

std::optional<UserStep> UserWalk::next(WalkRandom& random) {
  static const Action kActions[] = {
      &UserWalk::publish,       &UserWalk::certify,      &UserWalk::apply,         &UserWalk::withdraw,
      &UserWalk::decide,        &UserWalk::signIn,       &UserWalk::evaluate,      &UserWalk::meetingEnds,
      &UserWalk::answerMessage, &UserWalk::lookForSlots, &UserWalk::publishSalon,  &UserWalk::answerPassword,
      &UserWalk::joinSalon,     &UserWalk::bid,          &UserWalk::salonComes,    &UserWalk::checkIn,
      &UserWalk::topUp,         &UserWalk::addCard,      &UserWalk::withdrawMoney, &UserWalk::register_,
      &UserWalk::viewProfile,   &UserWalk::deleteRow,
  };
  // The actions that carry a meeting or a salon on: a user whose meeting is due acts on it.
  static const Action kCarryingOn[] = {&UserWalk::apply,    &UserWalk::decide,      &UserWalk::signIn,
                                       &UserWalk::evaluate, &UserWalk::meetingEnds, &UserWalk::joinSalon,
                                       &UserWalk::bid,      &UserWalk::salonComes,  &UserWalk::checkIn};
  readStep();
  const size_t mode = random.below(16);
  // Half the steps play one of the walk's meetings, salons or top-ups on at its furthest step, so that they are
  // held to their end.
  if (mode < 5) {
    if (auto step = playMeetingOn(random)) return step;
  } else if (mode < 7) {
    if (auto step = playSalonOn(random)) return step;
  } else if (mode == 7) {
    if (auto step = playWalletOn(random)) return step;
  }
  // Three in sixteen carry any meeting or salon on, the seed's too; the others are any action of a user.
  const bool carryOn = mode >= 8 && mode < 11;
  // A few tries of a player and an action each: most actions are open to somebody at most moments.
  for (int attempt = 0; attempt < 16; ++attempt) {
    const size_t player = 1 + random.below(players_.size() - 1);
    const Action action =
        carryOn ? kCarryingOn[random.below(std::size(kCarryingOn))] : kActions[random.below(std::size(kActions))];
    if (auto step = (this->*action)(random, player)) return step;
  }
  return std::nullopt;
}

std::optional<UserStep> UserWalk::furthestFirst(WalkRandom& random, const std::vector<Action>& actions) {
  // The walk's own records alone: the seed's are played by the other steps.
  theWalksOnly_ = true;
  std::optional<UserStep> step;
  const size_t first = random.below(players_.size() - 1);
  for (auto action = actions.begin(); action != actions.end() && !step; ++action) {
    for (size_t i = 0; i + 1 < players_.size() && !step; ++i) {
      step = (this->**action)(random, 1 + (first + i) % (players_.size() - 1));
    }
  }
  theWalksOnly_ = false;
  return step;
}

std::optional<UserStep> UserWalk::playSalonOn(WalkRandom& random) {
  return furthestFirst(random, {&UserWalk::checkIn, &UserWalk::salonComes, &UserWalk::bid, &UserWalk::answerPassword,
                                &UserWalk::joinSalon, &UserWalk::publishSalon, &UserWalk::lookForSlots});
}

std::optional<UserStep> UserWalk::playWalletOn(WalkRandom& random) {
  const size_t player = 1 + random.below(players_.size() - 1);
  const bool paying = server_.world().any("chargeOrders", [&](const Json& o) {
    return demo::textIs(o, "userId", me(player)) && demo::textIs(o, "type", "alipay") &&
           (demo::textIs(o, "status", "accepted") || demo::textIs(o, "status", "paid"));
  });
  if (paying) return topUp(random, player);
  if (auto step = addCard(random, player)) return step;
  return random.oneIn(2) ? withdrawMoney(random, player) : topUp(random, player);
}

std::optional<UserStep> UserWalk::playMeetingOn(WalkRandom& random) {
  // Time passes for a meeting of several seats, one of whose members met and another did not come yet, before its
  // others act: most such meetings are held with a no-show, the others with all of them.
  if (!random.oneIn(4)) {
    for (size_t player = 1; player < players_.size(); ++player) {
      if (auto step = noShow(random, player)) return step;
    }
  }
  // Now and then the start of a proposal still waiting passes before its publisher decides it: most proposals are
  // decided, and some lapse.
  if (random.oneIn(kProposalPassesOneIn)) {
    for (size_t player = 1; player < players_.size(); ++player) {
      if (auto step = proposalPasses(random, player)) return step;
    }
  }
  // The seats of a meeting of several are filled before its people meet.
  return furthestFirst(random, {&UserWalk::deleteRow, &UserWalk::evaluate, &UserWalk::fillSeat, &UserWalk::decide,
                                &UserWalk::signIn, &UserWalk::applyToTheWalks, &UserWalk::publish});
}

void UserWalk::heard(const UserStep& step, const demo_routes_test::RouteReply& reply) {
  if (!reply.json.is_object() || reply.json.value("code", "") != "SUCCESS") return;
  const std::string method = step.route.method;
  if (method == "getConferenceRoomList") {
    const Json& result = reply.json["result"];
    if (!result.is_object() || !result.contains("list")) return;
    for (const Json& venue : result["list"]) {
      for (const Json& slot : venue.value("conferenceTimes", Json::array())) {
        if (!slot.value("isCanBeUsed", false)) continue;
        freeSlots_[text(slot, "id") + "@" + text(slot, "startTime").substr(0, 10)] = {
            {"sellerId", text(venue, "sellerId")},
            {"day", text(slot, "startTime").substr(0, 10)},
            {"conferenceTimeId", text(slot, "id")}};
      }
    }
  } else if (method == "validateSalonPassword" && reply.json.contains("result") &&
             demo_routes_test::textOf(reply.json["result"]) == "true") {
    rightAnswers_.insert(text(step.params, "inviteId") + "/" + me(step.player));
  } else if (method == "sendVeriCode") {
    numbersToRegister_.push_back(text(step.params, "cellphone"));
  } else if (method == "register") {
    const std::string number = text(step.params, "accountNo");
    numbersToRegister_.erase(std::remove(numbersToRegister_.begin(), numbersToRegister_.end(), number),
                             numbersToRegister_.end());
  }
}

// --- Invitations ---

// Every walker may publish: one whose real name is not certified yet submits it first (certify).
std::optional<UserStep> UserWalk::publish(WalkRandom& random, size_t player) {
  // Rarer than the steps that carry a meeting on, so that the walk's meetings are played to their end.
  if (!random.oneIn(3)) return std::nullopt;
  const Json user = server_.world().find("users", "userId", me(player));
  if (!demo::holdsRealName(user)) return std::nullopt;
  Json str = {{"userId", me(player)},
              {"type", kThemes[random.below(std::size(kThemes))]},
              {"inviteTitie", "走走看看" + std::to_string(++titles_)},
              {"pattern", "AA"},
              {"inviteCount", kSeatsSought[random.below(std::size(kSeatsSought))]}};
  // Mostly a time and a place; now and then both left to the invitee, who proposes them. Now and then from a publish
  // page left open since, at a time that has passed meanwhile.
  if (!random.oneIn(3)) {
    const std::string start = random.oneIn(8) ? demo::nowPlus(-kHour).substr(0, 14) + "00:00" : meetingTime(random);
    str["startTime"] = start;
    str["endTime"] = demo::nowPlus(*demo::secondsUntil(start) + 2 * kHour);
    const auto sellers = server_.world().records("sellers");
    if (!sellers.empty()) str["sellerId"] = text(random.pick(sellers), "sellerId");
  }
  return call("publish", player, "inviteService", "publishInvite", {{"str", str}});
}

// A user who may not publish yet submits his real name; once submitted, the reviewer passes it (no call of the
// client's makes that step).
std::optional<UserStep> UserWalk::certify(WalkRandom&, size_t player) {
  Json user = server_.world().find("users", "userId", me(player));
  if (!user.is_object() || demo::holdsRealName(user)) return std::nullopt;
  if (text(user, "realNameStatus") == "audit") {
    user["realNameStatus"] = "pass";
    user["isRealName"] = true;
    server_.world().put("users", "userId", user);
    UserStep step;
    step.action = "real name passed";
    step.player = player;
    step.call = false;
    step.moved = me(player);
    return step;
  }
  return call("certify", player, "userAuthenticationService", "saveRealNameAuthentication",
              {{"userId", me(player)},
               {"userName", "走走"},
               {"idCard", "11010519900307" + std::to_string(1000 + player)},
               {"birthday", "1990-03-07 00:00:00"},
               {"sex", "MALE"}});
}

// An invitation of another that takes applications and that he has not applied to; the time and place proposed when
// it left them open.
std::optional<UserStep> UserWalk::apply(WalkRandom& random, size_t player) {
  return applyAmong(random, player, Among::Any);
}
std::optional<UserStep> UserWalk::applyToTheWalks(WalkRandom& random, size_t player) {
  return applyAmong(random, player, Among::TheWalks);
}
std::optional<UserStep> UserWalk::fillSeat(WalkRandom& random, size_t player) {
  return applyAmong(random, player, Among::TakenSeats);
}
std::optional<UserStep> UserWalk::applyAmong(WalkRandom& random, size_t player, Among among) {
  std::vector<Json> open, joined;
  for (const Json& r : invites_) {
    const std::string state = text(r, "status");
    if (demo::isSalonRecord(r) || text(r, "userId") == me(player) || !text(r, "toId").empty()) continue;
    if (state != "released" && state != "accepted") continue;
    if (among != Among::Any && seeded_.count(text(r, "id"))) continue;
    if (applicationOf(text(r, "id"), me(player)).is_object()) continue;
    if (const auto until = demo::secondsUntil(text(r, "startTime")); until && *until <= 0) continue;
    open.push_back(r);
    // One of several seats that another took already, so that such meetings are met by several.
    if (!seeded_.count(text(r, "id")) && severalSeats(r) && state == "accepted") joined.push_back(r);
  }
  if (among == Among::TakenSeats) open = joined;
  if (open.empty()) return std::nullopt;
  const Json r = !joined.empty() && random.oneIn(2) ? random.pick(joined) : pickOwnFirst(random, open, "id");
  Json params = {{"userId", me(player)}, {"inviteId", text(r, "id")}, {"content", "想参加"}};
  if (text(r, "startTime").empty()) {
    // Now and then from a page left open since, at a time that has passed meanwhile.
    const std::string start = random.oneIn(4) ? demo::nowPlus(-kHour).substr(0, 14) + "00:00" : meetingTime(random);
    params["startTime"] = start;
    params["endTime"] = demo::nowPlus(*demo::secondsUntil(start) + 2 * kHour);
  }
  if (text(r, "sellerId").empty()) {
    const auto sellers = server_.world().records("sellers");
    if (!sellers.empty()) params["sellerId"] = text(random.pick(sellers), "sellerId");
  }
  return call("apply", player, "inviteService", "applyForAppointment", params);
}

// His own application withdrawn while it waits or before he met the publisher; now and then from a page left open
// since, after he met him (evaluated or not), which the server refuses.
std::optional<UserStep> UserWalk::withdraw(WalkRandom& random, size_t player) {
  std::vector<Json> own;
  // Half the time from a page left open: it costs the meeting nothing, as the server refuses it.
  const bool stalePage = random.oneIn(2);
  for (const Json& a : applications_) {
    const std::string state = text(a, "inviteStatus");
    if (text(a, "applicant") != me(player)) continue;
    if (stalePage ? state != "evaluate" && state != "achieve" : state != "audit" && state != "accepted") continue;
    const Json* r = inviteOf(a);
    if (r && !demo::isSalonRecord(*r)) own.push_back(a);
  }
  // A live application is withdrawn rarely, so that most meetings are held.
  if (own.empty() || (!stalePage && !random.oneIn(3))) return std::nullopt;
  return call("withdraw", player, "inviteService", "cancellationOfApplication",
              {{"userId", me(player)}, {"inviteId", text(random.pick(own), "inviteId")}});
}

// The publisher decides an application to his invitation: mostly yes.
// A row of a meeting that ended deleted from his own list: an applicant's of the meetings he took part in, a
// publisher's of his invitations. Each row once: a row deleted stays hidden from its reader.
std::optional<UserStep> UserWalk::deleteRow(WalkRandom& random, size_t player) {
  static const std::set<std::string> kEnded = {"achieve", "fails", "overdue", "failure", "reject", "cancel"};
  std::vector<Json> ended;
  const auto add = [&](const Json& r) {
    if (demo::isSalonRecord(r) || notTheWalks(r) || !kEnded.count(text(r, "status"))) return;
    if (server_.world().find("removedAppointmentRows", "id", text(r, "id") + "/" + me(player)).is_object()) return;
    ended.push_back(r);
  };
  for (const Json& a : applications_) {
    if (text(a, "applicant") != me(player) || !kEnded.count(text(a, "inviteStatus"))) continue;
    if (const Json* r = inviteOf(a)) add(*r);
  }
  for (const Json& r : invites_) {
    if (text(r, "userId") == me(player)) add(r);
  }
  if (ended.empty()) return std::nullopt;
  return call("delete the row of an ended meeting", player, "inviteService", "deleteInvite",
              {{"userId", me(player)}, {"inviteId", text(random.pick(ended), "id")}});
}

std::optional<UserStep> UserWalk::decide(WalkRandom& random, size_t player) {
  std::vector<Json> waiting;
  for (const Json& a : applications_) {
    if (text(a, "publisher") != me(player) || text(a, "inviteStatus") != "audit") continue;
    const Json* r = inviteOf(a);
    if (r && !demo::isSalonRecord(*r) && !notTheWalks(*r)) waiting.push_back(a);
  }
  if (waiting.empty()) return std::nullopt;
  const bool yes = !random.oneIn(5);
  return call(
      yes ? "accept" : "turn down", player, "inviteService", "receiveApplication",
      {{"applicationId", text(pickOwnFirst(random, waiting, "inviteId"), "id")}, {"isAccept", yes ? "true" : "false"}});
}

// At a meeting under way, a side scans the place's code (the merchant's id) and the other side's (his id).
std::optional<UserStep> UserWalk::signIn(WalkRandom& random, size_t player) {
  std::vector<UserStep> scans;
  for (const Json& r : meetingsOf(me(player))) {
    if (text(r, "status") != "accepted") continue;
    const std::string inviteId = text(r, "id"), place = text(r, "sellerId");
    // Its applicants mostly come one by one: one accepted later waits until those before him met the publisher.
    if (severalSeats(r) && text(r, "userId") != me(player) && !came(inviteId, me(player))) {
      bool before = false;
      for (const Json& a : applications_) {
        if (text(a, "inviteId") != inviteId) continue;
        if (text(a, "applicant") == me(player)) break;
        before = before || text(a, "inviteStatus") == "accepted";
      }
      if (before) continue;
    }
    auto signedAlready = [&](const std::string& type, const std::string& partner) {
      return server_.world().any("signs", [&](const Json& s) {
        return demo::textIs(s, "inviteId", inviteId) && demo::textIs(s, "userId", me(player)) &&
               demo::textIs(s, "type", type) && (type != "USER" || demo::textIs(s, "toId", partner));
      });
    };
    if (!place.empty() && !signedAlready("SELLER", "")) {
      scans.push_back(call("sign in at the place", player, "inviteService", "inviteSellerSign",
                           {{"userId", me(player)}, {"inviteId", inviteId}, {"sellerId", place}}));
    }
    std::vector<std::string> partners;
    if (text(r, "userId") == me(player)) {
      for (const Json& a : applications_) {
        if (text(a, "inviteId") == inviteId && text(a, "inviteStatus") == "accepted") {
          partners.push_back(text(a, "applicant"));
        }
      }
    } else {
      partners.push_back(text(r, "userId"));
    }
    for (const std::string& partner : partners) {
      if (signedAlready("USER", partner)) continue;
      scans.push_back(call("sign in with the other", player, "inviteService", "inviteUserSign",
                           {{"fromId", me(player)}, {"inviteId", inviteId}, {"toId", partner}}));
    }
  }
  if (scans.empty()) return std::nullopt;
  return random.pick(scans);
}

// Once they met, each side evaluates the other and the place.
std::optional<UserStep> UserWalk::evaluate(WalkRandom& random, size_t player) {
  std::vector<UserStep> owed;
  for (const Json& r : meetingsOf(me(player))) {
    const std::string inviteId = text(r, "id");
    const std::string state =
        text(r, "userId") == me(player) ? text(r, "status") : text(applicationOf(inviteId, me(player)), "inviteStatus");
    if (state != "evaluate" && !(state == "achieve" && text(r, "status") == "evaluate")) continue;
    const auto written = [&](const std::string& parent, const char* type) {
      return server_.world().any("comments", [&](const Json& c) {
        return demo::textIs(c, "inviteId", inviteId) && demo::textIs(c, "fromId", me(player)) &&
               demo::textIs(c, "parentId", parent) && demo::textIs(c, "type", type);
      });
    };
    std::vector<std::string> others;
    if (text(r, "userId") == me(player)) {
      for (const Json& a : applications_) {
        const std::string s = text(a, "inviteStatus");
        if (text(a, "inviteId") == inviteId && (s == "evaluate" || s == "achieve"))
          others.push_back(text(a, "applicant"));
      }
    } else {
      others.push_back(text(r, "userId"));
    }
    // An evaluation of the other side (the person's three scores) or of the place (its three), each scored alike.
    const auto evaluation = [&](const char* action, const char* type, const std::string& parent, const char* content,
                                const char* score, std::initializer_list<const char*> scoreKeys) {
      Json str = {{"fromId", me(player)}, {"inviteId", inviteId}, {"type", type},
                  {"parentId", parent},   {"content", content},   {"score", score}};
      for (const char* key : scoreKeys) str[key] = score;
      if (std::string(type) == "USER") str["isCryptonym"] = "false";
      owed.push_back(call(action, player, "commentService", "saveUserComment", {{"str", str}}));
    };
    for (const std::string& other : others) {
      if (!written(other, "USER")) {
        evaluation("evaluate the other", "USER", other, "准时", "80",
                   {"attitudeScore", "punctualScore", "contentScore"});
      }
    }
    const std::string place = text(r, "sellerId");
    if (!place.empty() && !written(place, "SITE")) {
      evaluation("evaluate the place", "SITE", place, "环境不错", "60",
                 {"serviceScore", "environmentScore", "trafficScore"});
    }
  }
  if (owed.empty()) return std::nullopt;
  return random.pick(owed);
}

std::optional<UserStep> UserWalk::noShow(WalkRandom& random, size_t player) {
  for (const Json& r : meetingsOf(me(player))) {
    if (!severalSeats(r) || text(r, "status") != "accepted") continue;
    bool met = false, waiting = false;
    for (const Json& a : applications_) {
      if (text(a, "inviteId") != text(r, "id")) continue;
      met = met || text(a, "inviteStatus") == "evaluate";
      waiting = waiting || (text(a, "inviteStatus") == "accepted" && !came(text(r, "id"), text(a, "applicant")));
    }
    if (met && waiting) return meetingEnds(random, player);
  }
  return std::nullopt;
}

UserStep UserWalk::timePasses(const char* action, size_t player, const char* kind, Json r, long long shift) {
  const long long start = *demo::secondsUntil(text(r, "startTime"));
  const long long end = demo::secondsUntil(text(r, "endTime")).value_or(start + 2 * kHour);
  r["startTime"] = demo::nowPlus(start + shift);
  r["endTime"] = demo::nowPlus(end + shift);
  server_.world().put(kind, "id", r);
  UserStep step;
  step.action = action;
  step.player = player;
  step.call = false;
  step.moved = text(r, "id");
  step.shiftedBy = shift;
  return step;
}

// The end of a meeting he takes part in passes: its times move back, as the clock would move on. Rarely, so that most
// meetings are signed in at first.
std::optional<UserStep> UserWalk::meetingEnds(WalkRandom& random, size_t player) {
  // Mostly a meeting some of whose people met and some did not come yet; rarely any meeting under way.
  const bool any = random.oneIn(8);
  std::vector<Json> due;
  for (const Json& r : meetingsOf(me(player))) {
    if (text(r, "status") != "accepted" || demo::secondsUntil(text(r, "endTime")).value_or(0) <= 0) continue;
    bool met = false, waiting = false;
    for (const Json& a : applications_) {
      if (text(a, "inviteId") != text(r, "id")) continue;
      met = met || text(a, "inviteStatus") == "evaluate";
      waiting = waiting || text(a, "inviteStatus") == "accepted";
    }
    if (any || (met && waiting)) due.push_back(r);
  }
  if (due.empty()) return std::nullopt;
  // One of several seats whose one member met and another did not comes first: its end makes a no-show.
  std::vector<Json> noShows;
  for (const Json& r : due) {
    if (severalSeats(r)) noShows.push_back(r);
  }
  const Json& r = !noShows.empty() && !random.oneIn(4) ? random.pick(noShows) : random.pick(due);
  return timePasses("a meeting's end passes", player, "invites", r, -(*demo::secondsUntil(text(r, "endTime")) + 60));
}

// A proposal waiting on its publisher's answer, to an invitation that left its time to the applicant, whose start
// passes before he decided: its times move back, as the clock would move on. The offer's moment is gone, so the next
// call finds it lapsed.
std::optional<UserStep> UserWalk::proposalPasses(WalkRandom& random, size_t player) {
  std::vector<Json> waiting;
  for (const Json& a : applications_) {
    if (text(a, "inviteStatus") != "audit" || text(a, "endTime").empty()) continue;
    if (text(a, "applicant") != me(player) && text(a, "publisher") != me(player)) continue;
    if (demo::secondsUntil(text(a, "startTime")).value_or(0) <= 0) continue;
    const Json* r = inviteOf(a);
    if (!r || demo::isSalonRecord(*r) || notTheWalks(*r) || !demo::leavesTimeOpen(*r)) continue;
    if (text(*r, "status") == "released" || text(*r, "status") == "accepted") waiting.push_back(a);
  }
  if (waiting.empty()) return std::nullopt;
  const Json& a = random.pick(waiting);
  return timePasses("a proposal's start passes", player, "applications", a,
                    -(*demo::secondsUntil(text(a, "startTime")) + kProposalPassedAgo));
}

// A request his messages carry, answered in his message centre: an application to his salon, a request to cancel, an
// invitation to meet or to a salon, a request to see his profile. Mostly yes.
std::optional<UserStep> UserWalk::answerMessage(WalkRandom& random, size_t player) {
  std::vector<UserStep> answers;
  // Now and then a request to cancel from a message centre left open since it came: the meeting may have been held
  // meanwhile, which the server refuses.
  const bool stalePage = random.oneIn(3);
  for (const Json& m : server_.world().records("messages")) {
    if (text(m, "toId") != me(player)) continue;
    const bool waits = demo::messageStatus(server_.world(), m) == "audit";
    if (!waits && !(stalePage && text(m, "type") == "Cancel" && text(m, "status") == "audit")) continue;
    const std::string type = text(m, "type"), yes = random.oneIn(4) ? "false" : "true";
    if (type == "RequestSalonAppointment") {
      answers.push_back(call("answer a salon application", player, "inviteService", "receiveSalonApplication",
                             {{"applicationId", text(m, "appointmentId")}, {"isAccept", yes}}));
    } else if (type == "Cancel") {
      UserStep answer = call("answer a request to cancel", player, "inviteService", "acceptCancelApplication",
                             {{"messageId", text(m, "id")}, {"isAccept", "true"}});
      if (!waits) return answer;
      answer.params["isAccept"] = yes;
      answers.push_back(answer);
    } else if (type == "InvitationSalon") {
      answers.push_back(call("answer a salon invitation", player, "inviteService", "acceptInvitationSalon",
                             {{"messageId", text(m, "id")}, {"isAccept", yes}}));
    } else if (type == "Invitation") {
      answers.push_back(call("answer an invitation", player, "inviteService", "acceptInvitation",
                             {{"messageId", text(m, "id")},
                              {"isAccept", yes},
                              {"startTime", text(m, "startTime")},
                              {"endTime", text(m, "endTime")},
                              {"sellerId", text(m, "sellerId")}}));
    } else if (type == "RequestLookInformation") {
      answers.push_back(call("answer a look request", player, "messageService", "acceptLookRequest",
                             {{"messageId", text(m, "id")}, {"isAccept", yes}}));
    }
  }
  if (answers.empty()) return std::nullopt;
  return random.pick(answers);
}

// --- Salons ---

// The venues' free slots of a day two or three days ahead, as the salon publishing page lists them.
std::optional<UserStep> UserWalk::lookForSlots(WalkRandom& random, size_t player) {
  if (!freeSlots_.empty() && !random.oneIn(4)) return std::nullopt;
  const std::string day = demo::nowPlus((2 + static_cast<long long>(random.below(2))) * kDay).substr(0, 10);
  return call("look for a salon's slot", player, "sellerService", "getConferenceRoomList",
              {{"day", day}, {"pageNo", "1"}, {"pageSize", "20"}});
}

// A salon on one of the free slots the venues listed, now and then with a password.
std::optional<UserStep> UserWalk::publishSalon(WalkRandom& random, size_t player) {
  if (freeSlots_.empty() || !random.oneIn(3) ||
      !demo::mayPublishSalon(server_.world().find("users", "userId", me(player)))) {
    return std::nullopt;
  }
  auto slot = std::next(freeSlots_.begin(), static_cast<long>(random.below(freeSlots_.size())));
  Json str = slot->second;
  freeSlots_.erase(slot);
  str["userId"] = me(player);
  str["inviteTitie"] = "走走沙龙" + std::to_string(++titles_);
  str["versionType"] = "formally";
  // A leading nought, as no id, amount or year of the world reads, so that the password is told apart wherever it
  // shows.
  if (random.oneIn(3)) str["invitePassword"] = "0" + std::to_string(100 + random.below(900));
  return call("publish a salon", player, "inviteService", "publishSalonInvite", {{"str", str}});
}

// The password of a password salon he would join: as its publisher told it (the record's), now and then a wrong one.
std::optional<UserStep> UserWalk::answerPassword(WalkRandom& random, size_t player) {
  std::vector<Json> covered;
  for (const Json& r : invites_) {
    if (!demo::isSalonRecord(r) || text(r, "invitePassword").empty() || text(r, "userId") == me(player)) continue;
    if (notTheWalks(r)) continue;
    if (text(r, "status") != "released" || rightAnswers_.count(text(r, "id") + "/" + me(player))) continue;
    covered.push_back(r);
  }
  if (covered.empty()) return std::nullopt;
  const Json r = random.pick(covered);
  return call("answer a salon's password", player, "inviteService", "validateSalonPassword",
              {{"inviteId", text(r, "id")}, {"invitePassword", random.oneIn(4) ? "0000" : text(r, "invitePassword")}});
}

// A speaker salon open to join that he does not attend; a password salon too, answered or not (the server decides).
std::optional<UserStep> UserWalk::joinSalon(WalkRandom& random, size_t player) {
  std::vector<Json> open;
  for (const Json& r : invites_) {
    if (!demo::isSalonRecord(r) || !r.value("allowBidding", false) || text(r, "userId") == me(player)) continue;
    if (notTheWalks(r)) continue;
    if (text(r, "status") != "released" || demo::secondsUntil(text(r, "startTime")).value_or(0) <= 0) continue;
    const Json own = applicationOf(text(r, "id"), me(player));
    if (own.is_object() && text(own, "inviteStatus") != "cancel") continue;
    open.push_back(r);
  }
  if (open.empty()) return std::nullopt;
  return call("join a salon", player, "inviteService", "participants",
              {{"userId", me(player)}, {"inviteId", text(pickOwnFirst(random, open, "id"), "id")}});
}

// A bid on the speaker's seat of a salon he attends while its auction runs, raising the price he reads.
std::optional<UserStep> UserWalk::bid(WalkRandom& random, size_t player) {
  std::vector<Json> running;
  for (const Json& r : invites_) {
    if (!demo::isSalonRecord(r) || !r.value("allowBidding", false) || text(r, "userId") == me(player)) continue;
    if (notTheWalks(r)) continue;
    if (demo::secondsUntil(text(r, "startTime")).value_or(0) <= 3 * kHour + 60) continue;
    const Json own = applicationOf(text(r, "id"), me(player));
    if (!own.is_object() || !demo::takesPart(text(own, "inviteStatus"))) continue;
    running.push_back(r);
  }
  if (running.empty()) return std::nullopt;
  const Json r = pickOwnFirst(random, running, "id");
  return call("bid", player, "inviteService", "salonBidding",
              {{"userId", me(player)},
               {"inviteId", text(r, "id")},
               {"bidPrice", kRaises[random.below(std::size(kRaises))]},
               {"currentPrice", text(r, "bidPrice")}});
}

// A salon he attends comes: its start moves to within the hour its check-in opens (its auction then closed).
std::optional<UserStep> UserWalk::salonComes(WalkRandom& random, size_t player) {
  if (!random.oneIn(3)) return std::nullopt;
  std::vector<Json> ahead;
  for (const Json& r : invites_) {
    if (!demo::isSalonRecord(r) || text(r, "status") != "released" || notTheWalks(r)) continue;
    if (demo::secondsUntil(text(r, "startTime")).value_or(0) <= kHour) continue;
    const Json own = applicationOf(text(r, "id"), me(player));
    if (!own.is_object() || text(own, "inviteStatus") != "accepted") continue;
    // Mostly once another than its publisher bid on its seat: its auction closes as it comes.
    const std::string bidder = text(r, "bidUserId");
    if ((bidder.empty() || bidder == text(r, "userId")) && !random.oneIn(4)) continue;
    ahead.push_back(r);
  }
  if (ahead.empty()) return std::nullopt;
  const Json& r = pickOwnFirst(random, ahead, "id");
  return timePasses("a salon comes", player, "invites", r, kSalonComesIn - *demo::secondsUntil(text(r, "startTime")));
}

// Check-in at the venue of a salon he attends, with the venue's code, once its check-in opened.
std::optional<UserStep> UserWalk::checkIn(WalkRandom& random, size_t player) {
  std::vector<Json> open;
  for (const Json& r : invites_) {
    if (!demo::isSalonRecord(r) || !r.value("allowBidding", false) || notTheWalks(r)) continue;
    // Its window opens an hour before its start; a salon in meeting mode's, minutes before.
    const auto start = demo::secondsUntil(text(r, "startTime"));
    const long long opens = text(r, "versionType") == "demo" ? kMeetingCheckInOpens : kHour;
    if (!start || *start > opens || demo::secondsUntil(text(r, "endTime")).value_or(0) <= 0) continue;
    const Json own = applicationOf(text(r, "id"), me(player));
    if (own.is_object() && text(own, "inviteStatus") == "accepted") open.push_back(r);
  }
  if (open.empty()) return std::nullopt;
  const Json r = pickOwnFirst(random, open, "id");
  return call("check in at a salon", player, "inviteService", "salonInviteSellerSign",
              {{"userId", me(player)}, {"inviteId", text(r, "id")}, {"sellerId", text(r, "sellerId")}});
}

// --- The wallet and the ways in ---

// A top-up: the order, the provider's signed notice that it was paid, and the client's confirmation; now and then
// the confirmation first, as a user back from the payment app before it paid sends it, which credits nothing.
std::optional<UserStep> UserWalk::topUp(WalkRandom& random, size_t player) {
  for (const Json& order : server_.world().records("chargeOrders")) {
    if (text(order, "userId") != me(player) || text(order, "type") != "alipay") continue;
    const std::string state = text(order, "status");
    if (state == "accepted" && random.oneIn(4)) {
      return call("confirm a top-up before it was paid", player, "balanceOperationService",
                  "changeChargeApplicationStatus", {{"orderId", text(order, "orderId")}});
    }
    if (state == "accepted") {
      UserStep step = post("the provider tells of a payment", "/alipay.do",
                           demo_routes_test::signedNotice({{"out_trade_no", text(order, "orderId")},
                                                           {"total_fee", demo::yuanText(order.value("fen", 0LL))},
                                                           {"trade_status", "TRADE_SUCCESS"},
                                                           {"sign_type", "HMAC-SHA256"}},
                                                          server_.paymentNoticeKey()));
      step.player = 0;
      return step;
    }
    if (state == "paid") {
      return call("confirm a top-up", player, "balanceOperationService", "changeChargeApplicationStatus",
                  {{"orderId", text(order, "orderId")}});
    }
  }
  return call("top up", player, "balanceOperationService", "submitChargeApplication",
              {{"userId", me(player)},
               {"sellerId", ""},
               {"money", kTopUps[random.below(std::size(kTopUps))]},
               {"type", "alipay"}});
}

std::optional<UserStep> UserWalk::addCard(WalkRandom&, size_t player) {
  const bool hasCard =
      server_.world().any("bankCards", [&](const Json& c) { return demo::textIs(c, "userId", me(player)); });
  if (hasCard) return std::nullopt;
  return call("add a card", player, "balanceOperationService", "changeUserBankCard",
              {{"userId", me(player)},
               {"bankCardId", ""},
               {"cardName", "持卡人"},
               {"bankName", "招商银行"},
               {"bankCardNumber", "62258801999900" + std::to_string(10 + player)},
               {"branchName", "北京朝阳支行"},
               {"bankType", "CMB"}});
}

std::optional<UserStep> UserWalk::withdrawMoney(WalkRandom& random, size_t player) {
  std::vector<Json> cards;
  for (const Json& c : server_.world().records("bankCards")) {
    if (text(c, "userId") == me(player)) cards.push_back(c);
  }
  if (cards.empty()) return std::nullopt;
  return call("withdraw to a card", player, "balanceOperationService", "submitWithdrawChargeApplication",
              {{"userId", me(player)},
               {"sellerId", ""},
               {"money", kWithdrawals[random.below(std::size(kWithdrawals))]},
               {"bankCardId", text(random.pick(cards), "id")}});
}

// A new number registers: the code is sent, then the registration with it, a walker as referrer. Nobody logged in.
std::optional<UserStep> UserWalk::register_(WalkRandom& random, size_t player) {
  if (!random.oneIn(3)) return std::nullopt;
  if (!numbersToRegister_.empty()) {
    const std::string number = numbersToRegister_.front();
    UserStep step = call("register", 0, "userService", "register",
                         {{"accountNo", number},
                          {"password", "walk-" + number},
                          {"veriCode", server_.sms().lastCodeTo(number)},
                          {"referee", players_[player].phone},
                          {"username", "新人"}});
    return step;
  }
  const std::string number = "1370000" + std::to_string(1000 + freshNumbers_++);
  return call("ask for a registration code", 0, "smsService", "sendVeriCode",
              {{"cellphone", number}, {"veriType", "REGISTERVERICODE"}});
}

// Another walker's profile, as a row of any list opens it: its closed sections only as its gate lets him in.
std::optional<UserStep> UserWalk::viewProfile(WalkRandom& random, size_t player) {
  if (players_.size() < 3) return std::nullopt;
  const size_t other = 1 + (player + random.below(players_.size() - 2)) % (players_.size() - 1);
  return call("look at a profile", player, "userService", "getUserHomepage", {{"userId", me(other)}});
}

}  // namespace demo_user_walk_test
