#include "DemoInvitationWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "DemoMessages.h"
#include "DemoPeople.h"
#include "DemoPictures.h"
#include "DemoRequirements.h"
#include "DemoRules.h"
#include "DemoSalons.h"
#include "DemoSocial.h"
#include "DemoUsers.h"

namespace demo {

using Json = nlohmann::json;

namespace {

// Members an invitation keeps on the server: answers never carry them.
constexpr const char* kServerOnly[] = {"invitePassword", "toId", "createdOrder"};
// The words of an application, its two sides' alone: the applicant's message and the time and place he proposed.
constexpr const char* kApplicationWords[] = {"comment", "startTime", "endTime", "site"};

// Whether the invitation record reads as its readers read it (readableInvites).
bool readable(const Json& invite) {
  if (!invite.is_object()) return false;
  for (const auto& [key, value] : invite.items()) {
    const bool fits = value.is_string() || (key == "requirements" && value.is_array()) ||
                      ((key == "allowBidding" || key == "rivalPending" || key == "rivalReady") && value.is_boolean());
    if (!fits) return false;
  }
  return true;
}

// Whether the application proposes a time (a start and an end) whose start has passed.
bool proposalPassed(const Json& application) {
  return rules::on(rules::Rule::ProposalLapses) && !text(application, "startTime").empty() &&
         !text(application, "endTime").empty() && secondsUntil(text(application, "startTime")).value_or(1) <= 0;
}

// The invitation's photos as its pages read them (a picture record each, in the order the publisher gave them): the
// record keeps only their ids, as the publish wizard sent them. Each entry's "imageId" is that id, so that an edit
// that keeps a photo sends back what the record named.
Json invitePictures(const Json& invite) {
  Json pictures = Json::array();
  const std::string id = invite.value("id", "");
  for (const auto& picture : split(invite.value("imageId", ""), ';')) {
    pictures.push_back({{"id", picture},
                        {"parentId", id},
                        {"imageId", picture},
                        {"imageName", pictureName(picture)},
                        {"type", "INVITE"}});
  }
  return pictures;
}

double degrees(const std::string& t) {
  try {
    return std::stod(t);
  } catch (...) {
    return NAN;
  }
}

// A score as the wire writes it: at most two places, none when whole ("84", "86.67").
std::string scoreText(double score) {
  const double rounded = std::round(score * 100) / 100;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", rounded);
  std::string out = buf;
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out;
}

// The invitation world by itself, for the steps the world takes between calls.
class Meetings : public InvitationWorld {
 public:
  using InvitationWorld::closeAfterItsEnd;
  using InvitationWorld::InvitationWorld;
  using InvitationWorld::mayStillAccept;
  using InvitationWorld::settleOffers;
  void addRoutes(ApiServer&) override {}
};

}  // namespace

bool takesPart(const std::string& applicationState) {
  return applicationState == "accepted" || applicationState == "evaluate" || applicationState == "achieve";
}

namespace {

// An invitation's sides met once both signed in: from then on they evaluate each other.
bool met(const std::string& state) { return state == "evaluate" || state == "achieve"; }
// A salon's attendee who checked in at its venue, whatever step he went on to.
bool checkedIn(const std::string& state) {
  return state == "endSign" || state == "evaluate" || state == "achieve" || state == "haveAccepted";
}

}  // namespace

bool holdsSeat(const std::string& state) {
  return !state.empty() && state != "audit" && state != "invalid" && state != "cancel";
}

bool seenBy(const Json& invite, const std::string& viewerId) {
  if (invite.value("inviteType", "") != "special") return true;
  return !viewerId.empty() && (invite.value("userId", "") == viewerId || invite.value("toId", "") == viewerId);
}

ApiReply refuseOthersInvitation() { return refuse("INVITE_PRIVATE", "这是两个人之间的邀约，只有他们能查看"); }

Json InvitationWorld::user(const std::string& userId, const std::string& readerId) {
  return personRowFor(world_, world_.find("users", "userId", userId), readerId);
}
Json InvitationWorld::seller(const std::string& sellerId, const std::string& lat, const std::string& lon) {
  Json s = world_.find("sellers", "sellerId", sellerId);
  if (!s.is_object()) return Json();
  s.erase("code");
  // One score per merchant, whichever page shows it: the mean of its venue evaluations, or its opening rating while
  // it has none, under both names the pages read ("sellerScore" in the pickers, "score" on its own page).
  double total = 0;
  int count = 0;
  for (auto& c : world_.records("comments")) {
    if (c.value("type", "") != "SITE" || c.value("parentId", "") != sellerId) continue;
    const double one = degrees(c.value("score", ""));
    if (std::isnan(one)) continue;
    total += one;
    ++count;
  }
  const std::string score = count > 0 ? scoreText(total / count) : s.value("sellerScore", "0");
  s["sellerScore"] = score;
  s["score"] = score;
  s["commentCount"] = std::to_string(count);
  std::string distance = metresBetween(lat, lon, s.value("latitude", ""), s.value("longitude", ""));
  if (!distance.empty()) s["distance"] = distance;
  return s;
}
Json InvitationWorld::invite(const std::string& id) {
  Json r = world_.find("invites", "id", id);
  return readable(r) ? r : Json();
}
std::vector<Json> InvitationWorld::applicationsOf(const std::string& inviteId) {
  // Read in place: every view of every row asks, and the world holds a few hundred applications.
  std::vector<Json> out;
  world_.any("applications", [&](const Json& a) {
    if (textIs(a, "inviteId", inviteId)) out.push_back(a);
    return false;
  });
  return out;
}
Json InvitationWorld::applicationOf(const std::string& inviteId, const std::string& userId) {
  for (auto& a : applicationsOf(inviteId)) {
    if (a.value("applicant", "") == userId) return a;
  }
  return Json();
}
Json InvitationWorld::acceptedApplication(const std::string& inviteId) {
  for (auto& a : applicationsOf(inviteId)) {
    if (takesPart(a.value("inviteStatus", ""))) return a;
  }
  return Json();
}
bool InvitationWorld::isSide(const Json& r, const std::string& userId) {
  if (userId.empty()) return false;
  const Json own = applicationOf(r.value("id", ""), userId);
  return r.value("userId", "") == userId || r.value("toId", "") == userId ||
         (own.is_object() && takesPart(own.value("inviteStatus", "")));
}
Json InvitationWorld::wireApplication(Json a, const std::string& readerId) {
  const std::string applicant = a.value("applicant", "");
  a["applicantUser"] = user(applicant, readerId);
  const Json r = invite(a.value("inviteId", ""));
  const bool side =
      !readerId.empty() && (readerId == applicant || (r.is_object() && r.value("userId", "") == readerId));
  if (!side) {
    for (const char* key : kApplicationWords) a.erase(key);
    return a;
  }
  Json place = seller(a.value("site", ""));
  if (place.is_object()) {
    place.erase("produces");
    a["KAASite"] = place;
  }
  return a;
}
bool InvitationWorld::owes(const std::string& inviteId, const std::string& userId, const char* type) {
  const Json r = invite(inviteId);
  if (!r.is_object() || !evaluable(r, userId)) return false;
  const bool person = std::string_view(type) == "USER";
  for (const auto& parent : person ? othersOf(r, userId) : venuesOf(r)) {
    if (!evaluated(inviteId, userId, parent, type)) return true;
  }
  return false;
}
bool InvitationWorld::evaluated(const std::string& inviteId, const std::string& writer, const std::string& parent,
                                const char* type) {
  for (auto& c : world_.records("comments")) {
    const std::string kind = c.value("type", "");
    // A salon speaker's rating is kept as "SALON", and is his rating as a person all the same.
    const bool sameKind = kind == type || (kind == "SALON" && std::string_view(type) == "USER");
    if (c.value("inviteId", "") == inviteId && c.value("fromId", "") == writer && sameKind &&
        c.value("parentId", "") == parent) {
      return true;
    }
  }
  return false;
}
std::vector<std::string> InvitationWorld::othersOf(const Json& r, const std::string& userId) {
  std::vector<std::string> out;
  if (userId.empty()) return out;
  const bool salon = r.value("inviteType", "") == "salon";
  const std::string evaluator = evaluatingUser(r);
  auto add = [&](const std::string& id) {
    if (id != userId && user(id).is_object() && std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
  };
  for (auto& a : applicationsOf(r.value("id", ""))) {
    const std::string who = a.value("applicant", "");
    if (!(salon ? checkedIn(a.value("inviteStatus", "")) : met(a.value("inviteStatus", "")))) continue;
    if (userId == evaluator) add(who);
    if (userId == who) add(evaluator);
  }
  if (salon && userId == r.value("userId", "") && evaluator != userId) add(evaluator);
  return out;
}
std::vector<std::string> InvitationWorld::venuesOf(const Json& r) {
  const std::string place = r.value("sellerId", "");
  if (place.empty()) return {};
  return {place};
}
bool InvitationWorld::evaluable(const Json& r, const std::string& userId) {
  if (userId.empty()) return false;
  const Json own = applicationOf(r.value("id", ""), userId);
  const std::string state = own.is_object() ? own.value("inviteStatus", "") : "";
  if (r.value("inviteType", "") == "salon") {
    if (r.value("status", "") == "cancel" || secondsUntil(r.value("endTime", "")).value_or(1) > 0) return false;
    // Nobody rates a salon he did not attend: an attendee once his full attendance is confirmed; its publisher, who
    // holds no seat of it, as its organiser.
    return r.value("userId", "") == userId || met(state);
  }
  if (r.value("userId", "") != userId) return met(state);
  for (auto& a : applicationsOf(r.value("id", ""))) {
    if (met(a.value("inviteStatus", ""))) return true;
  }
  return false;
}
bool InvitationWorld::signedIn(const std::string& inviteId, const std::string& userId, const std::string& type,
                               const std::string& partner) {
  for (auto& s : world_.records("signs")) {
    if (s.value("inviteId", "") == inviteId && s.value("userId", "") == userId && s.value("type", "") == type &&
        (type != "USER" || s.value("toId", "") == partner)) {
      return true;
    }
  }
  return false;
}
bool InvitationWorld::pairMet(const std::string& inviteId, const std::string& publisher, const std::string& applicant) {
  return signedIn(inviteId, publisher, "SELLER", "") && signedIn(inviteId, applicant, "SELLER", "") &&
         signedIn(inviteId, publisher, "USER", applicant) && signedIn(inviteId, applicant, "USER", publisher);
}
void InvitationWorld::moveMeetingOn(const std::string& inviteId) {
  Json r = invite(inviteId);
  if (!r.is_object() || isSalonRecord(r) || r.value("status", "") != "accepted") return;
  const std::string publisher = r.value("userId", "");
  bool waiting = false, anyMet = false, metBefore = false;
  for (auto& a : applicationsOf(inviteId)) {
    const std::string state = a.value("inviteStatus", "");
    if (state != "accepted") {
      metBefore = metBefore || met(state);
      anyMet = anyMet || met(state);
      continue;
    }
    const std::string applicant = a.value("applicant", "");
    if (!pairMet(inviteId, publisher, applicant)) {
      waiting = true;
      continue;
    }
    a["inviteStatus"] = "evaluate";
    world_.put("applications", "id", a);
    // The moment the two met, counted once: it moves on from here.
    addToCount(world_, applicant, "KAACount");
    countMeeting(world_, publisher, applicant);
    anyMet = true;
  }
  // The publisher kept the meeting once, however many of those he took he met.
  if (anyMet && !metBefore) addToCount(world_, publisher, "KAACount");
  if (!anyMet || waiting) return;
  r["status"] = "evaluate";
  world_.put("invites", "id", r);
  // Its members met: the meeting was held, and nobody joins it afterwards.
  settleOffers(inviteId);
  finishEvaluations(inviteId);
}
void InvitationWorld::finishEvaluations(const std::string& inviteId) {
  Json r = invite(inviteId);
  if (!r.is_object() || isSalonRecord(r) || r.value("status", "") != "evaluate") return;
  std::vector<Json> held;
  for (auto& a : applicationsOf(inviteId)) {
    if (met(a.value("inviteStatus", ""))) held.push_back(a);
  }
  const std::string publisher = r.value("userId", "");
  if (held.empty() || owes(inviteId, publisher, "USER") || owes(inviteId, publisher, "SITE")) return;
  for (const auto& a : held) {
    const std::string who = a.value("applicant", "");
    if (owes(inviteId, who, "USER") || owes(inviteId, who, "SITE")) return;
  }
  r["status"] = "achieve";
  world_.put("invites", "id", r);
  for (auto a : held) {
    a["inviteStatus"] = "achieve";
    world_.put("applications", "id", a);
  }
}

void InvitationWorld::closeAfterItsEnd(const std::string& inviteId) {
  Json r = invite(inviteId);
  if (!r.is_object() || isSalonRecord(r) || secondsUntil(r.value("endTime", "")).value_or(1) > 0) return;
  const std::string status = r.value("status", "");
  if (status != "accepted" && status != "released") return;
  // Nobody joins a meeting that is over, whether anyone was accepted or not.
  settleOffers(inviteId);
  if (status == "released") {
    // Nobody was accepted: the time passed without a meeting, which its publisher's row and page say, rather than
    // the applications it no longer takes.
    r["status"] = "overdue";
    world_.put("invites", "id", r);
    return;
  }
  const std::string publisher = r.value("userId", "");
  const bool publisherCame = cameTo(inviteId, publisher);
  bool anyToMeet = false, allMissed = true;
  for (auto& a : applicationsOf(inviteId)) {
    const std::string applicant = a.value("applicant", "");
    if (a.value("inviteStatus", "") != "accepted" || pairMet(inviteId, publisher, applicant)) continue;
    const bool came = cameTo(inviteId, applicant);
    anyToMeet = true;
    allMissed = allMissed && !came;
    if (!came) addToCount(world_, applicant, "failsCount");
    a["inviteStatus"] = !came ? "fails" : !publisherCame ? "youFails" : "overdue";
    world_.put("applications", "id", a);
  }
  if (anyToMeet && !publisherCame) addToCount(world_, publisher, "failsCount");
  moveMeetingOn(inviteId);
  r = invite(inviteId);
  if (r.value("status", "") != "accepted") return;
  r["status"] = !anyToMeet ? "overdue" : !publisherCame ? "fails" : allMissed ? "youFails" : "overdue";
  world_.put("invites", "id", r);
}
bool InvitationWorld::cameTo(const std::string& inviteId, const std::string& userId) {
  return world_.any("signs",
                    [&](const Json& s) { return textIs(s, "inviteId", inviteId) && textIs(s, "userId", userId); });
}
bool InvitationWorld::mayStillAccept(const Json& r, const Json& a) {
  if (!textIs(a, "inviteStatus", "audit") || isSalonRecord(r) || r.value("inviteType", "") == "special") return false;
  const std::string status = r.value("status", "");
  if (status != "released" && status != "accepted") return false;
  if (rules::on(rules::Rule::SeatsHeld) && seatsLeft(r) == 0) return false;
  if (secondsUntil(r.value("endTime", "")).value_or(1) <= 0) return false;
  return !(leavesTimeOpen(r) && proposalPassed(a)) && keepsPlace(r, a);
}
void InvitationWorld::settleOffers(const std::string& inviteId) {
  Json r = invite(inviteId);
  if (!r.is_object() || isSalonRecord(r)) return;
  if (r.value("inviteType", "") == "special" && textIs(r, "status", "special") && !mayStillAnswer(r)) {
    r["status"] = "invalid";
    world_.put("invites", "id", r);
    settleInvitationMessages(world_, inviteId);
  }
  for (auto& a : applicationsOf(inviteId)) {
    if (!textIs(a, "inviteStatus", "audit") || mayStillAccept(r, a)) continue;
    // It reads 失效 on both sides rather than offering an acceptance the meeting can no longer give.
    a["inviteStatus"] = "invalid";
    world_.put("applications", "id", a);
    settleMessages(world_, "RequestAppointment", a.value("id", ""));
  }
}
std::optional<ApiReply> InvitationWorld::withdraw(Json application) {
  if (!mayWithdraw(application.value("inviteStatus", ""))) return refuse("STATUS_ERROR", "当前状态不能取消申请");
  application["inviteStatus"] = "cancel";
  world_.put("applications", "id", application);
  // Those who remain go on without him: the meeting moves on once all of them met the publisher.
  moveMeetingOn(application.value("inviteId", ""));
  return std::nullopt;
}
std::optional<int> InvitationWorld::seatsLeft(const Json& r) {
  const auto counted = seats(r);
  if (!counted) return std::nullopt;
  return std::max(0, counted->seats - counted->held);
}
std::optional<Seats> InvitationWorld::seats(const Json& r) {
  if (isSalonRecord(r)) return salonSeats(world_, r);
  const std::string count = r.value("inviteCount", "1");
  if (count == "-1") return std::nullopt;
  int places = 1;
  if (!count.empty() && count.size() <= 3 &&
      std::all_of(count.begin(), count.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    places = std::max(1, std::stoi(count));
  }
  int taken = 0;
  for (auto& a : applicationsOf(r.value("id", ""))) taken += takesPart(a.value("inviteStatus", "")) ? 1 : 0;
  return Seats{.seats = places, .held = taken};
}
bool InvitationWorld::takesApplications(const Json& r) {
  const std::string status = r.value("status", "");
  if (isSalonRecord(r)) return status == "released";
  if (r.value("inviteType", "") == "special") return false;
  if (secondsUntil(r.value("startTime", "")).value_or(1) <= 0) return false;
  return status == "released" || (status == "accepted" && seatsLeft(r) != 0);
}

void closeMeetingsPastTheirEnd(WorldStore& world) {
  // Looked for in place: every call asks, and a meeting seldom ends between two calls. What settled is passed over
  // from then on: an ended meeting is no longer open or under way, a lapsed offer no longer waits.
  std::vector<std::string> ended;
  std::set<std::string> lapsed, timeOpen, shut;
  world.any("invites", [&](const Json& r) {
    if (isSalonRecord(r)) return false;
    const bool live = textIs(r, "status", "accepted") || textIs(r, "status", "released");
    if (live && secondsUntil(text(r, "endTime")).value_or(1) <= 0) {
      ended.push_back(text(r, "id"));
    } else if (live && leavesTimeOpen(r)) {
      timeOpen.insert(text(r, "id"));
    } else if (textIs(r, "status", "special")) {
      if (!mayStillAnswer(r)) lapsed.insert(text(r, "id"));
    } else if (!live) {
      shut.insert(text(r, "id"));
    }
    return false;
  });
  world.any("applications", [&](const Json& a) {
    if (!textIs(a, "inviteStatus", "audit")) return false;
    const std::string inviteId = text(a, "inviteId");
    // Waiting on a meeting that takes nobody any more (held, over), however it came to be so.
    if (shut.count(inviteId)) lapsed.insert(inviteId);
    // A proposal is looked at only where it would fix the meeting's time: its start past is the offer's moment gone.
    if (timeOpen.count(inviteId) && proposalPassed(a)) lapsed.insert(inviteId);
    return false;
  });
  if (ended.empty() && lapsed.empty()) return;
  Meetings meetings(world);
  for (const auto& id : ended) meetings.closeAfterItsEnd(id);
  for (const auto& id : lapsed) meetings.settleOffers(id);
}

bool leavesTimeOpen(const Json& r) { return r.value("startTime", "").empty() || r.value("endTime", "").empty(); }

bool keepsPlace(const Json& r, const Json& a) {
  const std::string place = text(r, "sellerId"), proposed = text(a, "site");
  return !textIs(r, "status", "accepted") || place.empty() || proposed.empty() || proposed == place;
}

bool mayStillAnswer(const Json& r) {
  return textIs(r, "status", "special") && secondsUntil(r.value("startTime", "")).value_or(1) > 0;
}

bool mayWithdraw(const std::string& state) {
  return state == "audit" || state == "accepted" || !rules::on(rules::Rule::WithdrawBeforeMet);
}

bool mayStillAccept(WorldStore& world, const Json& invite, const Json& application) {
  return Meetings(world).mayStillAccept(invite, application);
}

std::vector<Json> readableInvites(const WorldStore& world) {
  std::vector<Json> out;
  world.any("invites", [&](const Json& r) {
    if (readable(r)) out.push_back(r);
    return false;
  });
  return out;
}

std::optional<ApiReply> InvitationWorld::refuseMeetingTerms(
    const std::optional<std::pair<std::string, std::string>>& time, const std::string& place) {
  if (time && !(isWireTime(time->first) && isWireTime(time->second) && time->first < time->second)) {
    return refuse("PARAM_ERROR", "见面时间不正确");
  }
  if (!place.empty() && !world_.find("sellers", "sellerId", place).is_object()) {
    return refuse("SELLER_NOT_EXIST", "这个商家不存在");
  }
  return std::nullopt;
}

bool holdsRealName(const Json& user) { return user.is_object() && user.value("isRealName", false); }

ApiReply refuseWithoutRealName() { return refuse("REALNAME_REQUIRED", "完成实名认证后才能报名"); }

bool InvitationWorld::realNameAllows(const Json& invite, const std::string& userId) {
  return holdsRealName(world_.find("users", "userId", userId)) ||
         holdsRealName(world_.find("users", "userId", invite.value("userId", "")));
}

Json InvitationWorld::view(Json r, const std::string& viewerId, const std::string& lat, const std::string& lon) {
  std::string id = r.value("id", "");
  const bool publisher = r.value("userId", "") == viewerId;
  const bool invited = !viewerId.empty() && r.value("toId", "") == viewerId;
  const bool salon = r.value("inviteType", "") == "salon";
  const bool takesThem = takesApplications(r);
  std::vector<Json> apps = applicationsOf(id);
  // The applications that still stand, waiting or taken: one turned down, lapsed or withdrawn is no application the
  // publisher's row ("%@人申请") may still count as if it waited.
  r["count"] = std::to_string(std::count_if(apps.begin(), apps.end(), [](const Json& a) {
    return !textIs(a, "inviteStatus", "invalid") && !textIs(a, "inviteStatus", "cancel");
  }));
  r["isPassword"] = !r.value("invitePassword", "").empty();
  for (const char* key : kServerOnly) r.erase(key);
  r["inviteImages"] = invitePictures(r);
  r["systemTime"] = now();
  r["user"] = user(r.value("userId", ""), viewerId);
  r["isRealName"] = holdsRealName(world_.find("users", "userId", r.value("userId", "")));
  r["seller"] = seller(r.value("sellerId", ""), lat, lon);
  if (r["seller"].is_object() && r["seller"].contains("distance")) r["distance"] = r["seller"]["distance"];
  int messages = 0;
  for (auto& c : world_.records("comments")) {
    if (c.value("type", "") == "INVITE" && c.value("parentId", "") == id) ++messages;
  }
  r["inviteMessageCount"] = std::to_string(messages);
  Json accepted = acceptedApplication(id);
  if (accepted.is_object()) r["anAppointments"] = wireApplication(accepted, viewerId);
  Json users = Json::array();
  for (auto& a : apps) {
    std::string s = a.value("inviteStatus", "");
    if (s != "invalid" && s != "cancel" && s != "audit") users.push_back(user(a.value("applicant", ""), viewerId));
  }
  r["appointmentUserList"] = users;
  r["KAACount"] = std::to_string(users.size());
  Json own = applicationOf(id, viewerId);
  const bool open = takesThem && !publisher && !own.is_object() && !viewerId.empty();
  r["isOK"] = open;
  r["isAreEligible"] = meetsInvitationRequirements(r, world_.find("users", "userId", viewerId)) ? "true" : "false";
  if (!publisher && own.is_object()) {
    r["status"] = own["inviteStatus"];
  } else if (invited && r.value("status", "") == "reject") {
    // "reject" tells the viewer that his own invitation was refused: the invitee who refused it reads it failed.
    r["status"] = "failure";
  } else if (!publisher && !invited && !salon) {
    // Another's meeting reads open while it takes applications, whoever it took already; its sign-in, evaluation or
    // refusal is none of his.
    if (takesThem) {
      r["status"] = "released";
    } else {
      r.erase("status");
    }
  }
  std::string status = r.value("status", "");
  if (status == "evaluate") r["isEvaluate"] = owes(id, viewerId, "USER") || owes(id, viewerId, "SITE");
  return r;
}

}  // namespace demo
