// The demo world driven by a seeded random walk: thousands of steps, two in three a demo user's own (an action he could
// take now on the records he holds: demo_user_walk_test::UserWalk), one in three a stray call chosen from the server's
// own route table, by each demo user and with no token, its parameters drawn from the world (ids of every kind, those
// of records the walk made among them, the words its records hold and words no record may hold) and, for a route that
// writes a record, every member of its kind drawn from the kind's schema (the words, numbers, times and lengths it
// holds, and some it refuses). After every step the world's invariants must hold, each read against the walk's own
// record or reading rather than the function a handler wrote with, but three that read the server's own rule: the
// seats counted by demo::seatsOf, the profile gate demo::gateOpen, a message's waiting state demo::messageStatus. Its
// money adds up (a top-up counted in once its provider's notice came), no meeting or salon seats more than the
// server's own count of its seats, every state moves only forward and a held meeting's records are never cancelled
// nor removed, no call writes a meeting's time or a proposal in a minute already past, no proposal waits once its
// start passed, no meeting lies before the minute its acceptance was made, every message reads its record's state,
// every picture a record names is its owner's, a password salon seats only those it is open to, no reply shows its
// reader another's secret (the same characters inside a value of a record naming nobody, a merchant's landline, are
// no secret shown), and every list answers every user within what the client reads of a reply. A failure names its
// seed and the calls that led to it; IT_RANDOM_WALK_SEED runs other seeds ("7", or "5-16"), IT_RANDOM_WALK_CALLS more
// (or fewer) calls ("2000": anything else fails the run), and prints each route's successes and refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ApiServer.h"
#include "DemoInvitationWorld.h"
#include "DemoInvitations.h"
#include "DemoMessages.h"
#include "DemoPictures.h"
#include "DemoRules.h"
#include "DemoSalons.h"
#include "DemoSchema.h"
#include "DemoServer.h"
#include "DemoWire.h"
#include "WorldStore.h"
#include "core/DemoRouteCalls.h"
#include "core/DemoUserWalk.h"
#include "core/DemoWorldReading.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Settings.h"
#include "support/DemoServerTest.h"

namespace demo_random_walk_test {
namespace {

using Json = nlohmann::json;
using demo_routes_test::Reader;
using demo_routes_test::RouteReply;

// The seeds CI walks, each its own test, so that the test processes share them.
constexpr std::uint64_t kWalkSeeds[] = {1, 2, 3, 4};
constexpr size_t kWalkCalls = 400;
// How many of the calls before a failure it prints.
constexpr size_t kCallsShown = 40;
// The reply limit of the self-test of a long list, and the fans it plants.
constexpr int kPlantedReplyLimit = 256 * 1024;
constexpr int kPlantedFans = 900;
// Every so many calls, and after the last, every list route is asked by every caller.
constexpr size_t kListSweepEvery = 400;
// The calls of a route the walk spends with no token: one in this many.
constexpr std::uint64_t kAnonymousOneIn = 8;
// Every so many calls the walk reads afresh the ids and words it draws.
constexpr size_t kDrawsReadEvery = 50;
// The records of each kind the walk made last, which it draws beside one of each owner and state.
constexpr size_t kNewestDrawn = 3;
// The kinds of records whose writes may change the money, the seats, and what is secret and whose.
constexpr const char* kMoneyKinds[] = {"users", "bidHolds", "chargeOrders", "bills", "invites"};
constexpr const char* kSeatKinds[] = {"applications", "invites"};
constexpr const char* kMeetingKinds[] = {"applications", "invites"};
constexpr const char* kKeptKinds[] = {"applications", "invites", "signs", "comments"};
constexpr const char* kPictureKinds[] = {"users", "userPhotos", "certifications", "invites"};
// One step in this many is a stray call; the others are a user's own actions.
constexpr std::uint64_t kStrayOneIn = 3;
// The chains a user completes, which the walks of CI's seeds must complete each at least once.
constexpr const char* kChains[] = {
    "an invitation published, applied to, accepted, both signed in, evaluated: 已完成",
    "a meeting of several seats held with a no-show",
    "a salon published, joined, bid on and checked in at",
    "a top-up credited and a withdrawal paid",
};
constexpr const char* kSecretKinds[] = {"users",    "certifications",    "bankCards",     "invites",
                                        "messages", "permissionAnswers", "userQuestions", "applications"};

constexpr const char* kWalkPhones[] = {"13800138001", "13800138002", "13800138003", "13800138004"};
constexpr const char* kWalkPassword = "demo1234";

// Texts no record of the world may hold, for the parameters that take words: empty, too long, markup, a number
// where a word belongs, a word of no list.
const std::vector<std::string>& refusedWords() {
  static const std::vector<std::string> words = {"",          "x", "-1", "1e999", "<b>", "'; --", std::string(300, 'w'),
                                                 "NOT_A_WORD"};
  return words;
}
// Amounts of yuan: right, odd and refused.
constexpr const char* kAmounts[] = {"0.01", "1.00",  "12.34", "50",    "200.00",     "2000.00",
                                    "0",    "-5.00", "abc",   "1e308", "99999999999"};
// Positions, right and refused (a word no other member is drawn).
constexpr const char* kPositions[] = {"31.2304",  "121.4737", "22.5431", "113.9520",  "39.9087",
                                      "116.3975", "-1",       "91.5000", "-200.0000", "north"};
constexpr const char* kPageSizes[] = {"20", "1", "100", "0", "-1", "100000"};
// An answer to a request: yes, no, and words that are neither.
constexpr const char* kAnswers[] = {"true", "true", "false", "TRUE", "1", "maybe", ""};
// Times from now, in seconds, a time member is drawn at: past, about to come, as the pickers give, far ahead, and a
// birthday's (an adult's, a minor's, nobody living).
constexpr long long kDay = 24 * 3600;
constexpr long long kTimeOffsets[] = {-6 * 365 * kDay,
                                      -kDay,
                                      -3600,
                                      600,
                                      31 * 60,
                                      2 * 3600,
                                      kDay + 3 * 3600,
                                      7 * kDay,
                                      400 * kDay,
                                      -30 * 365 * kDay,
                                      -17 * 365 * kDay,
                                      -226 * 365 * kDay};
// Times no picker gives, and texts that are no time.
constexpr const char* kOddTimes[] = {
    "1970-01-01 08:00:00", "9999-12-31 23:59:59", "2026-02-30 10:00:00", "2026-12-20 25:61:00", "明天下午",
    "2026-12-20"};
// The list routes' members that choose which list they answer, each list the sweep asks for.
const std::map<std::string, std::pair<std::string, std::vector<std::string>>>& sweptChoices() {
  static const std::map<std::string, std::pair<std::string, std::vector<std::string>>> choices = {
      {"focusService/getAllList", {"type", {"focus", "fans"}}},
      {"commentService/getComment", {"type", {"INVITE", "SITE", "USER", "SALON"}}},
  };
  return choices;
}
// Members whose values the walk never draws as words: secrets and positions, which the walk leaves where they are.
constexpr const char* kUndrawnMembers[] = {"password",       "token",  "latitude", "longitude",    "bankCardNumber",
                                           "invitePassword", "idCard", "code",     "thirdPartyKey"};
bool undrawn(const std::string& member) {
  return std::any_of(std::begin(kUndrawnMembers), std::end(kUndrawnMembers),
                     [&](const char* m) { return member == m; });
}
// Members that name a picture: drawn from the walk's own uploads as often as not.
bool namesPicture(const std::string& member) {
  for (const char* part : {"photo", "Photo", "image", "Image", "portrait", "holdIdcard", "visitingCard"}) {
    if (member.find(part) != std::string::npos) return true;
  }
  return false;
}

using demo_user_walk_test::WalkRandom;

// A number written in digits alone, as a person types it ("2000"); nothing for anything else ("2,000", "abc", " 4").
std::optional<std::uint64_t> digitsNumber(const std::string& digits) {
  if (digits.empty() || digits.size() > 18 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return std::strtoull(digits.c_str(), nullptr, 10);
}
// The calls IT_RANDOM_WALK_CALLS names, or CI's count when it is not set. Anything but a count from one to the most
// ("2,000", "abc", "0") names none: nothing, with why in `refusal`, so that the test fails rather than walk a few
// calls, or none, and pass.
constexpr std::uint64_t kMostCalls = 10'000'000;
std::optional<size_t> callsNamed(const char* value, std::string& refusal) {
  if (!value) return kWalkCalls;
  const auto calls = digitsNumber(value);
  if (!calls || *calls == 0 || *calls > kMostCalls) {
    refusal = "IT_RANDOM_WALK_CALLS=\"" + std::string(value) +
              "\" names no count of calls to walk: give one in digits (\"2000\")";
    return std::nullopt;
  }
  return static_cast<size_t>(*calls);
}
// The seeds IT_RANDOM_WALK_SEED names: one ("7"), or a range ("5-16"), first to last. Anything else ("9-5", a word, an
// empty range) names no seed: nothing, with why in `refusal`, so that the test fails rather than walk nothing.
constexpr size_t kMostSeeds = 10'000;
std::optional<std::vector<std::uint64_t>> seedsNamed(const std::string& value, std::string& refusal) {
  const size_t dash = value.find('-');
  const auto first = digitsNumber(value.substr(0, dash));
  const auto last = dash == std::string::npos ? first : digitsNumber(value.substr(dash + 1));
  if (!first || !last || *last < *first || *last - *first >= kMostSeeds) {
    refusal = "IT_RANDOM_WALK_SEED=\"" + value +
              "\" names no seed to walk: give one (\"7\") or a range first to last (\"5-16\")";
    return std::nullopt;
  }
  std::vector<std::uint64_t> seeds;
  for (std::uint64_t seed = *first; seed <= *last; ++seed) seeds.push_back(seed);
  return seeds;
}

// A wire amount of yuan (a number, or a text "-50.00") as whole fen.
demo::Fen fenOfYuan(const Json& value) {
  if (value.is_number()) return std::llround(value.get<double>() * 100);
  return std::llround(std::strtod(demo_routes_test::textOf(value).c_str(), nullptr) * 100);
}

// --- The invariants, each in one function: the faults found, one line each ---

// Money is neither made nor lost. What came in is the credited top-ups: charge orders credited ("achieve") whose
// provider's signed notice came, by the walk's own record of the notices it posted (`paid`), not by the order's word,
// which the handler that credits it writes. What went out is the withdrawals to cards and their fees ("Withdraw" and
// "Poundage" bills). Every fen in between is in a balance or held for a salon's leading bid; the red packets paid out
// of a hold move it into balances. So, from the walk's first world to any later one:
//   Δ Σ balances + Δ Σ holds = Δ credited top-ups − Δ (withdrawals + fees),
// and besides, no order is credited before its notice, each user's balance is the sum of his statement's bills, each
// credited order has exactly one bill of its amount, no balance and no hold is below zero, and a hold is the leader's
// of its salon, at most its price.
struct MoneyReading {
  demo::Fen balances = 0, holds = 0, credited = 0, paidOut = 0;
};
MoneyReading moneyOf(const Json& world, const std::set<std::string>& paid) {
  MoneyReading m;
  for (const Json& user : world.value("users", Json::array()))
    m.balances += fenOfYuan(user.value("userBalance", Json(0)));
  for (const Json& hold : world.value("bidHolds", Json::array())) m.holds += hold.value("fen", demo::Fen{0});
  for (const Json& order : world.value("chargeOrders", Json::array())) {
    if (order.value("status", "") == "achieve" && paid.count(order.value("orderId", ""))) {
      m.credited += order.value("fen", demo::Fen{0});
    }
  }
  for (const Json& bill : world.value("bills", Json::array())) {
    const std::string type = bill.value("type", "");
    if (type == "Withdraw" || type == "Poundage") m.paidOut -= fenOfYuan(bill.value("money", Json("0")));
  }
  return m;
}
std::vector<std::string> moneyFaults(const Json& world, const MoneyReading& first, const std::set<std::string>& paid) {
  std::vector<std::string> faults;
  const MoneyReading now = moneyOf(world, paid);
  const demo::Fen held = (now.balances - first.balances) + (now.holds - first.holds);
  const demo::Fen moved = (now.credited - first.credited) - (now.paidOut - first.paidOut);
  if (held != moved) {
    faults.push_back("money: balances and holds moved by " + demo::yuanText(held) + " yuan, top-ups less payouts by " +
                     demo::yuanText(moved));
  }
  std::map<std::string, demo::Fen> statements;
  std::map<std::string, std::vector<demo::Fen>> billsOfOrder;
  for (const Json& bill : world.value("bills", Json::array())) {
    statements[bill.value("userId", "")] += fenOfYuan(bill.value("money", Json("0")));
    billsOfOrder[bill.value("id", "")].push_back(fenOfYuan(bill.value("money", Json("0"))));
  }
  std::set<std::string> users;
  for (const Json& user : world.value("users", Json::array())) users.insert(user.value("userId", ""));
  for (const auto& [holder, sum] : statements) {
    if (!users.count(holder)) {
      faults.push_back("money: bills of " + demo::yuanText(sum) + " yuan to \"" + holder + "\", who is no user");
    }
  }
  for (const Json& user : world.value("users", Json::array())) {
    const std::string id = user.value("userId", "");
    const demo::Fen balance = fenOfYuan(user.value("userBalance", Json(0)));
    if (balance < 0) faults.push_back("money: " + id + " has a balance below zero");
    if (balance != statements[id]) {
      faults.push_back("money: " + id + "'s balance " + demo::yuanText(balance) + " is not his statement's " +
                       demo::yuanText(statements[id]));
    }
  }
  for (const Json& order : world.value("chargeOrders", Json::array())) {
    const auto bills = billsOfOrder[order.value("orderId", "")];
    const bool credited = order.value("status", "") == "achieve";
    const demo::Fen fen = order.value("fen", demo::Fen{0});
    if (credited && !paid.count(order.value("orderId", ""))) {
      faults.push_back("money: charge order " + order.value("orderId", "") + " of " + demo::yuanText(fen) +
                       " yuan was credited before its provider's notice");
    }
    if (credited != (bills.size() == 1 && bills.front() == fen) || (!credited && !bills.empty())) {
      faults.push_back("money: charge order " + order.value("orderId", "") + " (" + order.value("status", "") +
                       ") has " + std::to_string(bills.size()) + " bills");
    }
  }
  std::map<std::string, Json> salons;
  for (const Json& invite : world.value("invites", Json::array())) salons[invite.value("id", "")] = invite;
  for (const Json& hold : world.value("bidHolds", Json::array())) {
    const Json& salon = salons[hold.value("inviteId", "")];
    const demo::Fen fen = hold.value("fen", demo::Fen{0});
    const demo::Fen price = demo::yuanToFen(salon.is_object() ? salon.value("bidPrice", "0") : "0").value_or(0);
    if (fen < 0 || fen > price || !salon.is_object() || salon.value("bidUserId", "") != hold.value("userId", "")) {
      faults.push_back("money: the hold on " + hold.value("inviteId", "") + " (" + demo::yuanText(fen) + " of " +
                       hold.value("userId", "") + ") is not its leader's, within its price");
    }
  }
  return faults;
}

// No meeting takes more people than it seeks, nor a salon more than its seats, counted as the server counts them when
// it accepts (demo::seatsOf).
std::vector<std::string> seatFaults(demo::WorldStore& store) {
  std::vector<std::string> faults;
  for (const Json& invite : store.records("invites")) {
    const auto seats = demo::seatsOf(store, invite);
    if (seats && seats->held > seats->seats) {
      faults.push_back("seats: " + invite.value("id", "") + " seats " + std::to_string(seats->held) + " on " +
                       std::to_string(seats->seats));
    }
  }
  return faults;
}

// The steps a meeting's state (an invitation's, a salon's) and an attendance's (an application's) take, in the order
// of the status words the server keeps: open (published, addressed, waiting), accepted, present (signed in at a
// salon), evaluated; every closed state last. None goes back, and none leaves a closed state, but a salon's attendee
// who left ("cancel") before he came, whose record a new join takes up again, and one its publisher turned down
// ("invalid") and then invited, whose record his acceptance of that invitation takes up (each attendee has one).
constexpr int kClosedStep = 4;
int stepOf(const std::string& state) {
  if (state == "released" || state == "special" || state == "audit" || state.empty()) return 0;
  if (state == "accepted") return 1;
  if (state == "haveAccepted" || state == "endSign") return 2;
  if (state == "evaluate") return 3;
  return kClosedStep;  // achieve, cancel, invalid, reject, fails, youFails, overdue, failure, leaveEarly
}
// Whether the state says the meeting (or the attendee's part of it) was held: both sides met, or he came.
bool heldState(const std::string& state) {
  return state == "haveAccepted" || state == "endSign" || state == "evaluate" || state == "achieve";
}

// What a message's row reads, from the walk's own reading of the record it concerns (never as the list handler works
// it out): a request, its application's answer (waiting, accepted however the meeting went on since, lapsed,
// withdrawn); a direct invitation, the invitee's answer its record keeps; a request to cancel, waiting while its
// meeting may still be called off and lapsed once it was held or ended; a salon's invitation, waiting until its salon
// settles it (called off, the invitee seated, begun); any other message, or one whose record is gone, its own answer.
std::string rowStatusOf(demo::WorldStore& store, const Json& m) {
  const std::string own = m.value("status", ""), type = m.value("type", "");
  if (type == "RequestAppointment" || type == "RequestSalonAppointment") {
    const Json a = store.find("applications", "id", m.value("appointmentId", ""));
    const std::string state = a.is_object() ? a.value("inviteStatus", "") : "";
    if (state.empty()) return own;
    return state == "audit" || state == "invalid" || state == "cancel" ? state : "accepted";
  }
  if (type == "Invitation") {
    const Json r = store.find("invites", "id", m.value("inviteId", ""));
    if (!r.is_object()) return own;
    const std::string state = r.value("status", "");
    if (state == "special") return "audit";
    if (state == "reject") return "fails";
    if (state == "cancel") return "cancel";
    return state == "overdue" || state == "failure" || state == "invalid" ? "invalid" : "accepted";
  }
  if (type == "Cancel" && own == "audit") {
    const Json a = store.find("applications", "id", m.value("appointmentId", ""));
    const std::string state = a.is_object() ? a.value("inviteStatus", "") : "audit";
    return state == "audit" || state == "accepted" ? own : "invalid";
  }
  if (type == "InvitationSalon" && own == "audit") {
    const Json salon = store.find("invites", "id", m.value("inviteId", ""));
    if (!salon.is_object()) return own;
    if (salon.value("status", "") == "cancel") return "cancel";
    const bool seated = store.any("applications", [&](const Json& a) {
      return demo::textIs(a, "inviteId", m.value("inviteId", "")) &&
             demo::textIs(a, "applicant", m.value("toId", "")) && demo::holdsSeat(a.value("inviteStatus", ""));
    });
    if (seated) return "accepted";
    return demo::secondsUntil(salon.value("startTime", "")).value_or(0) <= 0 ? "invalid" : own;
  }
  return own;
}

// Whether the time passed minutes ago: before the minute a call that wrote it just now began, however slow the call
// or the check after it.
bool passedLongAgo(const std::string& time) {
  constexpr long long kMargin = 3 * 60;
  return demo::isWireTime(time) && demo::secondsUntil(time).value_or(0) < -kMargin;
}

// What the walk remembers of the meetings between two checks, and the checks that read it: states moving only
// forward, no held meeting's record cancelled, no meeting before the minute its acceptance was made, every message
// reading its record's state, a password salon seating only those it is open to, every picture its owner's.
class MeetingRecords {
 public:
  // The world as the walk starts: every seat held and every picture named so far is the seed's.
  void start(demo::WorldStore& store) {
    stateFaults(store, false);
    keptFaults(store);
    for (const Json& a : store.records("applications")) {
      if (demo::holdsSeat(a.value("inviteStatus", ""))) seated_.insert(a.value("id", ""));
    }
    for (const Json& r : store.records("invites")) salons_.insert(r.value("id", ""));
    seededPictures_ = demo::namedPictures(store);
  }
  // A password the caller answered rightly, and the uploads the walk made (their names as records keep them).
  void answered(const std::string& salonId, const std::string& userId) { answers_.insert(salonId + "/" + userId); }
  void uploaded(const std::string& name) { uploads_.insert(demo::pictureName(name)); }
  // The times of a meeting the walk moved back as the clock moves on, by `seconds`.
  void moved(const std::string& inviteId, long long seconds) {
    if (auto it = acceptedAt_.find(inviteId); it != acceptedAt_.end()) it->second.second += seconds;
  }

  // `byCall`: the writes read are a call's, which the server held to its clock; else the walk's own moves of time
  // (or the world as the walk starts), which may set a time that passed.
  std::vector<std::string> stateFaults(demo::WorldStore& store, bool byCall) {
    std::vector<std::string> faults;
    std::map<std::string, bool> salon, begun, timeOpen;
    store.any("invites", [&](const Json& r) {
      salon[r.value("id", "")] = demo::isSalonRecord(r);
      begun[r.value("id", "")] = demo::secondsUntil(r.value("startTime", "")).value_or(1) <= 0;
      const std::string state = r.value("status", "");
      timeOpen[r.value("id", "")] = (state == "released" || state == "accepted") && demo::leavesTimeOpen(r);
      return false;
    });
    const std::string minute = demo::now().substr(0, 16) + ":00";
    std::vector<Json> invitedBack;  // salon applications back from "invalid" to "accepted", told apart below
    for (const char* kind : {"invites", "applications"}) {
      const bool invites = std::string(kind) == "invites";
      // Read in place: the records are many, and the test reads nothing else of the store meanwhile.
      store.any(kind, [&](const Json& record) {
        const std::string id = record.value("id", "");
        const std::string state = record.value(invites ? "status" : "inviteStatus", "");
        const bool ofSalon = salon[invites ? id : record.value("inviteId", "")];
        const std::string key = std::string(kind) + "/" + id;
        auto [was, first] = states_.emplace(key, state);
        if (!first && was->second != state) {
          const bool rejoined =
              ofSalon && !invites && was->second == "cancel" && !held_.count(key) && stepOf(state) <= 1;
          if (ofSalon && !invites && was->second == "invalid" && state == "accepted" && !held_.count(key)) {
            invitedBack.push_back(record);
          } else if (!rejoined && (stepOf(state) < stepOf(was->second) || stepOf(was->second) == kClosedStep)) {
            faults.push_back("state: " + key + " went from \"" + was->second + "\" back to \"" + state + "\"");
          }
          if (state == "cancel" && held_.count(key)) {
            faults.push_back("state: " + key + " was held and is cancelled");
          }
          // Each acceptance of an invitation's applicant: its meeting may not lie before this minute.
          if (!invites && !ofSalon && state == "accepted") acceptedAt_[record.value("inviteId", "")] = {minute, 0};
        }
        // A call writes a meeting's time, or the time an application proposes, from the minute it writes on.
        const std::string start = record.value("startTime", "");
        auto [at, fresh] = starts_.emplace(key, start);
        if ((fresh || at->second != start) && byCall && passedLongAgo(start)) {
          faults.push_back("time: " + key + " was written to " + (invites ? "meet at " : "propose ") + start +
                           ", a minute already past");
        }
        at->second = start;
        // A proposal waits only while its start is to come: once it passed, the offer lapsed as the next call began.
        if (!invites && byCall && state == "audit" && timeOpen[record.value("inviteId", "")] &&
            !record.value("endTime", "").empty() && passedLongAgo(start)) {
          faults.push_back("time: " + key + " waits on its proposal of " + start + ", whose start passed");
        }
        was->second = state;
        // A salon is held once it began: one checked in early whose salon is called off before its start met nobody.
        if (heldState(state) && (!ofSalon || begun[invites ? id : record.value("inviteId", "")])) held_.insert(key);
        return false;
      });
    }
    const std::set<std::string> invitations = salonInvitationsAcceptedSince(store);
    for (const Json& a : invitedBack) {
      const Json r = store.find("invites", "id", a.value("inviteId", ""));
      const std::string publisher = r.is_object() ? r.value("userId", "") : "";
      if (!invitations.count(a.value("inviteId", "") + "/" + publisher + ">" + a.value("applicant", ""))) {
        faults.push_back(
            "state: applications/" + a.value("id", "") +
            " went from \"invalid\" back to \"accepted\", taken up by no invitation of its salon's publisher");
      }
    }
    for (const auto& [inviteId, accepted] : acceptedAt_) {
      const Json r = store.find("invites", "id", inviteId);
      const std::string start = r.is_object() ? r.value("startTime", "") : "";
      const auto toStart = demo::secondsUntil(start), toAcceptance = demo::secondsUntil(accepted.first);
      if (!toStart || !toAcceptance) continue;
      if (*toStart - accepted.second < *toAcceptance - 1) {
        faults.push_back("time: " + inviteId + " meets at " + start + ", before " + accepted.first +
                         ", the minute an acceptance of it was made");
      }
    }
    return faults;
  }

  // The salon invitations accepted since the walk last looked ("salon/from>to"): an acceptance takes up a turned-down
  // record in the call that makes it, so that an old one excuses no later reopening.
  std::set<std::string> salonInvitationsAcceptedSince(demo::WorldStore& store) {
    std::set<std::string> since;
    store.any("messages", [&](const Json& m) {
      if (demo::textIs(m, "type", "InvitationSalon") && demo::textIs(m, "status", "accepted") &&
          acceptedInvitations_.insert(m.value("id", "")).second) {
        since.insert(m.value("inviteId", "") + "/" + m.value("fromId", "") + ">" + m.value("toId", ""));
      }
      return false;
    });
    return since;
  }

  // Every row of a message list reads the state of the record its message concerns (rowStatusOf), and a message that
  // asks for an answer waits only while its application does.
  std::vector<std::string> messageFaults(demo::WorldStore& store, const std::string& route, const Json& reply) {
    std::vector<std::string> faults;
    if (reply.is_object() && reply.contains("result") && reply["result"].is_object()) {
      for (const Json& row : reply["result"].value("list", Json::array())) {
        const Json stored = store.find("messages", "id", demo_routes_test::textOf(row.value("id", Json(""))));
        if (!stored.is_object()) continue;
        const std::string expected = rowStatusOf(store, stored);
        if (demo_routes_test::textOf(row.value("status", Json(""))) != expected) {
          faults.push_back("message: the row of " + stored.value("id", "") + " reads \"" +
                           demo_routes_test::textOf(row.value("status", Json(""))) + "\", its record \"" + expected +
                           "\" (" + route + ")");
        }
      }
    }
    return faults;
  }
  std::vector<std::string> waitingFaults(demo::WorldStore& store) {
    std::vector<std::string> faults;
    std::map<std::string, std::string> states;
    store.any("applications", [&](const Json& a) {
      states[a.value("id", "")] = a.value("inviteStatus", "");
      return false;
    });
    for (const Json& m : store.records("messages")) {
      const std::string type = m.value("type", "");
      if (type != "RequestAppointment" && type != "RequestSalonAppointment") continue;
      const auto a = states.find(m.value("appointmentId", ""));
      if (a == states.end() || a->second == "audit" || demo::messageStatus(store, m) != "audit") continue;
      faults.push_back("message: " + m.value("id", "") + " waits for an answer its application " + a->first + " (\"" +
                       a->second + "\") no longer takes");
    }
    return faults;
  }

  // A meeting held or ended keeps its records, whoever deletes his row of it: every application once decided or
  // withdrawn (the publisher's record of whom he met, or turned down), every invitation held or naming such an
  // application, every sign-in and every evaluation. The server removes none of them; a row's delete hides the row.
  std::vector<std::string> keptFaults(demo::WorldStore& store) {
    std::vector<std::string> faults;
    std::set<std::string> present;
    const auto keep = [&](const std::string& key) {
      present.insert(key);
      kept_.insert(key);
    };
    store.any("applications", [&](const Json& a) {
      const std::string key = "applications/" + a.value("id", ""), state = a.value("inviteStatus", "");
      present.insert(key);
      if (!state.empty() && state != "audit") {
        keep(key);
        kept_.insert("invites/" + a.value("inviteId", ""));
      }
      return false;
    });
    store.any("invites", [&](const Json& r) {
      const std::string key = "invites/" + r.value("id", "");
      present.insert(key);
      if (held_.count(key)) keep(key);
      return false;
    });
    store.any("signs", [&](const Json& sign) {
      keep("signs/" + sign.value("id", ""));
      return false;
    });
    store.any("comments", [&](const Json& c) {
      if (c.value("type", "") != "INVITE" && !c.value("inviteId", "").empty()) keep("comments/" + c.value("id", ""));
      return false;
    });
    for (const std::string& key : kept_) {
      if (!present.count(key)) faults.push_back("kept: " + key + ", a record of a meeting held or ended, is gone");
    }
    return faults;
  }

  // A seat of a password salon is taken only by one it is open to: its publisher, its seat holder, one who answered
  // its password, one a key holder invited (demo::salonInvitationOpensPassword), or the audience the server seats as
  // it publishes the salon.
  std::vector<std::string> passwordFaults(demo::WorldStore& store) {
    std::vector<std::string> faults;
    for (const Json& a : store.records("applications")) {
      const std::string id = a.value("id", "");
      if (!demo::holdsSeat(a.value("inviteStatus", ""))) {
        seated_.erase(id);
        continue;
      }
      if (!seated_.insert(id).second) continue;
      const Json salon = store.find("invites", "id", a.value("inviteId", ""));
      if (!salon.is_object() || !demo::isSalonRecord(salon) || salon.value("invitePassword", "").empty()) continue;
      const std::string who = a.value("applicant", ""), salonId = salon.value("id", "");
      if (!salons_.count(salonId) || who == salon.value("userId", "") || who == salon.value("bidUserId", "") ||
          answers_.count(salonId + "/" + who)) {
        continue;
      }
      // Looked for in place first: the key holder's check reads the store, which a test in place may not.
      const bool invited = store.any("messages", [&](const Json& m) {
        return demo::textIs(m, "type", "InvitationSalon") && demo::textIs(m, "toId", who) &&
               demo::textIs(m, "inviteId", salonId);
      });
      bool byKeyHolder = false;
      if (invited) {
        for (const Json& m : store.records("messages")) {
          if (m.value("type", "") == "InvitationSalon" && m.value("toId", "") == who &&
              m.value("inviteId", "") == salonId &&
              demo::salonInvitationOpensPassword(store, salon, m.value("fromId", ""), who)) {
            byKeyHolder = true;
          }
        }
      }
      if (!byKeyHolder) {
        faults.push_back("password: " + who + " holds a seat of the password salon " + salonId +
                         " without its password");
      }
    }
    for (const Json& r : store.records("invites")) salons_.insert(r.value("id", ""));
    return faults;
  }

  // Every picture the callers' records name is a seeded one, an outside address, or an upload he linked first.
  std::vector<std::string> pictureFaults(demo::WorldStore& store, const std::vector<std::string>& callers) {
    std::vector<std::string> faults;
    for (const std::string& userId : callers) {
      for (const std::string& name : demo::picturesOf(store, userId)) {
        if (seededPictures_.count(name) || demo::isOutsideAddress(name)) continue;
        if (!uploads_.count(name)) {
          faults.push_back("picture: " + userId + "'s records name \"" + name + "\", no upload and no seeded picture");
          continue;
        }
        auto [owner, first] = owners_.emplace(name, userId);
        if (!first && owner->second != userId) {
          faults.push_back("picture: " + userId + "'s records name " + name + ", which " + owner->second +
                           " linked first");
        }
      }
    }
    return faults;
  }

 private:
  std::map<std::string, std::string> states_;  // "kind/id" -> the state last seen
  std::set<std::string> held_;                 // "kind/id" of records seen held
  std::set<std::string> kept_;                 // "kind/id" of the records of meetings held or ended, which stay
  std::map<std::string, std::string> starts_;  // "kind/id" -> the start last seen
  std::map<std::string, std::pair<std::string, long long>> acceptedAt_;  // invite -> the acceptance's minute, moved by
  std::set<std::string> seated_, salons_, answers_, uploads_, seededPictures_;
  std::set<std::string> acceptedInvitations_;  // the ids of the salon invitations seen accepted
  std::map<std::string, std::string> owners_;  // an upload -> who linked it first
};

// One call of the walk, as a failure prints it.
struct WalkedCall {
  size_t number;
  std::string caller, route, params, code;
};

class RandomWalkBase : public testing_support::DemoServerTest {
 protected:
  // The demo users as the walk keeps them: each logged in, his number and password as the walk last set them.
  struct Walker {
    Reader reader;
    std::string phone, password;
  };

  // Walks the seed and fails the test when the walk breaks an invariant.
  void walkSeed(std::uint64_t seed, size_t calls) {
    walk(seed, calls);
    EXPECT_TRUE(failure_.empty()) << failure_;
  }

  void walk(std::uint64_t seed, size_t calls) {
    seed_ = seed;
    WalkRandom random(seed);
    walkers_.push_back({{"", "", "nobody logged in"}, "", ""});
    for (const char* phone : kWalkPhones) {
      const ITUser user = logIn(phone, kWalkPassword);
      walkers_.push_back({{user.userId, user.token, user.userName}, phone, kWalkPassword});
    }
    holdSalonPhases();
    replyLimit_ =
        static_cast<size_t>(plat::Application::current().settings().integer("net.replyLimitBytes", 4 * 1024 * 1024));
    for (const demo::Route& route : server.api().routes()) routes_.push_back(route);
    // The seed's orders paid or credited before the walk began: their notices came then.
    server.world().any("chargeOrders", [&](const Json& o) {
      if (o.value("status", "") != "accepted") paidOrders_.insert(o.value("orderId", ""));
      return false;
    });
    firstMoney_ = moneyOf(server.world().snapshot(), paidOrders_);
    readDraws();
    readSecrets();
    numbersDrawn_.insert(std::begin(kWalkPhones), std::end(kWalkPhones));
    codes_ = demo_routes_test::codesSent(server, numbersDrawn_);
    writesSeen_ = server.world().writes();
    records_.start(server.world());
    uncheckedSeen_ = server.world().uncheckedWrites();
    const Json seeded = server.world().snapshot();
    for (const char* kind : {"invites", "chargeOrders", "bills"}) {
      for (const Json& r : seeded.value(kind, Json::array()))
        seeded_.insert(r.value(kind == std::string("chargeOrders") ? "orderId" : "id", ""));
    }
    std::vector<demo_user_walk_test::Player> players;
    for (const Walker& w : walkers_) players.push_back({w.reader.userId, w.phone});
    users_.emplace(server, players);
    findLists();
    for (size_t i = 0; i < calls && !failed_; ++i) {
      if (i % kDrawsReadEvery == 0) readDraws();
      step(random);
      if (!failed_ && ((i + 1) % kListSweepEvery == 0 || i + 1 == calls)) sweepLists();
    }
    readReach();
  }

  // The chains a user completes that the walk completed, by name (kChains).
  void readReach() {
    const Json world = server.world().snapshot();
    std::map<std::string, std::vector<Json>> applications;
    for (const Json& a : world.value("applications", Json::array())) applications[a.value("inviteId", "")].push_back(a);
    for (const Json& r : world.value("invites", Json::array())) {
      const std::string id = r.value("id", "");
      if (seeded_.count(id)) continue;
      const auto& of = applications[id];
      auto any = [&](auto test) { return std::any_of(of.begin(), of.end(), test); };
      if (!demo::isSalonRecord(r)) {
        if (r.value("status", "") == "achieve") reached_.insert(kChains[0]);
        const bool several = std::atoi(r.value("inviteCount", "1").c_str()) >= 2;
        if (several && any([](const Json& a) { return a.value("inviteStatus", "") == "fails"; }) &&
            any([](const Json& a) { return heldState(a.value("inviteStatus", "")); })) {
          reached_.insert(kChains[1]);
        }
      } else if (!r.value("bidUserId", "").empty() && r.value("bidUserId", "") != r.value("userId", "") &&
                 any([](const Json& a) { return heldState(a.value("inviteStatus", "")); })) {
        reached_.insert(kChains[2]);
      }
    }
    bool credited = false, paidOut = false;
    for (const Json& o : world.value("chargeOrders", Json::array())) {
      credited = credited || (!seeded_.count(o.value("orderId", "")) && o.value("status", "") == "achieve");
    }
    for (const Json& b : world.value("bills", Json::array())) {
      paidOut = paidOut || (!seeded_.count(b.value("id", "")) && b.value("type", "") == "Withdraw");
    }
    if (credited && paidOut) reached_.insert(kChains[3]);
  }
  // Each route's successes and refusals (by code) in the walk, as a walk run by hand prints them.
  void printRoutes() {
    std::cout << "The walk of seed " << seed_ << ", " << calls_ << " calls: each route's successes and refusals\n";
    for (const auto& [route, codes] : codes_by_route_) {
      std::cout << "  " << route << ":";
      for (const auto& [code, count] : codes) std::cout << " " << code << " " << count;
      std::cout << "\n";
    }
    std::map<std::string, int> meetings;
    for (const Json& r : server.world().records("invites")) {
      if (seeded_.count(r.value("id", ""))) continue;
      ++meetings[std::string(demo::isSalonRecord(r) ? "salon " : "seats ") +
                 (demo::isSalonRecord(r) ? "" : r.value("inviteCount", "") + " ") + r.value("status", "")];
    }
    std::cout << "  the walk's invitations and salons by their state:";
    for (const auto& [state, count] : meetings) std::cout << " [" << state << "] " << count;
    std::cout << "\n";
    std::cout << "  chains completed:";
    for (const std::string& chain : reached_) std::cout << " [" << chain << "]";
    std::cout << "\n";
  }

  // The salons whose phase the seed sets seconds or minutes from its own start are put where the phase lasts the
  // whole walk, however fast the machine: under way for an hour, or an hour before the auction of meeting mode
  // closes. Every other seeded phase is hours or days from its bounds.
  void holdSalonPhases() {
    testing_support::holdTimes(server, demo::kSalonMeetingUnderway, -210, 210 + 3600);
    testing_support::holdTimes(server, demo::kSalonMeetingMode, 3600, 300);
    testing_support::holdTimes(server, demo::kSalonFullAttendance, -(2 * 3600 + 120), 2 * 3600);
  }

  // What the walk draws from: the ids of every kind and the words the records hold. Read afresh every so many calls,
  // as reading it costs more than most calls: an id gone meanwhile is one more call refused.
  void readDraws() {
    const Json snapshot = server.world().snapshot();
    const demo_routes_test::WorldReading world(snapshot);
    std::set<std::string> secret;
    for (const auto& s : demo_routes_test::secretsOf(world)) secret.insert(s.value);
    for (const auto& s : codes_) secret.insert(s.value);
    ids_.emplace(world, secret, kNewestDrawn);
    everyones_ = demo_routes_test::everyonesValues(world);
    words_.clear();
    demo_routes_test::forEachText(snapshot, "", [&](const std::string& path, const std::string& text) {
      if (demo_routes_test::isName(path) || secret.count(text) || text.size() > 200) return;
      const std::string member = path.substr(path.find_last_of('.') + 1);
      if (undrawn(member) || path.starts_with("smsCodes") || path.starts_with("codeGuards")) return;
      std::vector<std::string>& words = words_[member];
      if (words.size() < 24 && std::find(words.begin(), words.end(), text) == words.end()) words.push_back(text);
    });
    for (const Json& order : snapshot.value("chargeOrders", Json::array())) orders_.insert(order.value("orderId", ""));
  }
  // What is secret in the world and whose, and who may see which profile: read afresh after every write that may
  // change them.
  void readSecrets() {
    const demo_routes_test::WorldReading world(server.world().snapshot());
    std::vector<Reader> readers;
    for (const Walker& w : walkers_) readers.push_back(w.reader);
    allSecrets_ = demo_routes_test::secretsOf(world);
    open_ = demo_routes_test::openProfiles(server.world(), readers, world);
    secrets_.clear();
    for (const Reader& r : readers) {
      secrets_[r.userId] = demo_routes_test::secretsFor(r, world, allSecrets_, open_, everyones_);
    }
  }
  // What the user the reply is for may not see: a walker's, or, for one a login made (an outside account's new
  // user), his own.
  const std::vector<demo_routes_test::Secret>& secretsOfReader(const Reader& reader) {
    auto it = secrets_.find(reader.userId);
    if (it != secrets_.end()) return it->second;
    const demo_routes_test::WorldReading world(server.world().snapshot());
    return secrets_[reader.userId] = demo_routes_test::secretsFor(reader, world, allSecrets_, open_, everyones_);
  }

  // --- Drawing a call ---

  std::string drawId(WalkRandom& random, const std::string& key) {
    if (key == "imageId" && !uploads_.empty() && random.oneIn(2)) return drawUpload(random);
    const std::vector<std::string>& pool = ids_->forParameter(key);
    if (!pool.empty() && !random.oneIn(6)) return random.pick(pool);
    const std::vector<std::string>& any = ids_->forParameter("id");
    if (!any.empty() && !random.oneIn(3)) return random.pick(any);
    return random.oneIn(2) ? std::string("none") : random.pick(refusedWords());
  }
  std::string drawWord(WalkRandom& random, const std::string& key, const Json& sampled) {
    if (key == "pageSize") return kPageSizes[random.below(std::size(kPageSizes))];
    if (key == "pageNo") return std::to_string(random.below(3));
    if (key == "money" || key == "bidPrice" || key == "currentPrice" || key == "total_fee") {
      if (key == "currentPrice" && !random.oneIn(4)) return salonPrice(random);
      return kAmounts[random.below(std::size(kAmounts))];
    }
    // Positions of their own: a position is its holder's secret, so no other member may be drawn the same word.
    if (key == "latitude" || key == "longitude") return kPositions[random.below(std::size(kPositions))];
    if (key == "price") return std::to_string(random.below(3) == 0 ? 1234 : 100 * random.below(100));
    if (key == "isAccept") return kAnswers[random.below(std::size(kAnswers))];
    auto known = words_.find(key);
    if (known != words_.end() && !known->second.empty() && random.below(4) != 0) return random.pick(known->second);
    if (sampled.is_string() && random.oneIn(2)) return sampled.get<std::string>();
    return random.pick(refusedWords());
  }
  // An upload of the caller's own that nothing named yet, as a page uploads the picture it links; now and then, as
  // no page sends it, another's.
  std::string drawUpload(WalkRandom& random) {
    std::vector<std::string>& own = uploadsBy_[drawingFor_];
    if (!own.empty() && !random.oneIn(8)) {
      const std::string fresh = own.back();
      own.pop_back();
      return fresh;
    }
    std::vector<std::string> others;
    for (const auto& [uploader, ids] : uploadsBy_) {
      if (uploader != drawingFor_) others.insert(others.end(), ids.begin(), ids.end());
    }
    // None: a name no upload has, and no other member either.
    return others.empty() ? "none-" + textOfUnits(random, 12) : random.pick(others);
  }
  std::string wireTimeDrawn(WalkRandom& random) {
    if (random.oneIn(6)) return kOddTimes[random.below(std::size(kOddTimes))];
    // On the quarter hour, as the pickers give it.
    const long long offset = kTimeOffsets[random.below(std::size(kTimeOffsets))];
    const std::string at = demo::nowPlus(offset + 900 - (offset % 900));
    return at.substr(0, 14) + (random.oneIn(2) ? "00" : "30") + ":00";
  }
  // A text of `units` characters, Chinese and Latin, of so many letters that two texts drawn apart are not the same
  // (one member's secret would read as shown wherever another's is).
  static std::string textOfUnits(WalkRandom& random, long long units) {
    static const std::vector<std::string> letters = [] {
      std::vector<std::string> all;
      for (char c = 'a'; c <= 'z'; ++c) all.emplace_back(1, c);
      for (const char* c :
           {"天", "地", "玄", "黄", "宇", "宙", "洪", "荒", "日", "月", "盈", "昃", "辰", "宿", "列", "张"}) {
        all.emplace_back(c);
      }
      return all;
    }();
    std::string t;
    for (long long i = 0; i < units; ++i) t += random.pick(letters);
    return t;
  }
  static std::string digitsOf(WalkRandom& random, long long count) {
    std::string t;
    for (long long i = 0; i < count; ++i) t += static_cast<char>('0' + random.below(10));
    return t;
  }
  // Some of the ids the pools hold for the member, joined as an id list is ("a;b").
  std::string idList(WalkRandom& random, const std::string& member, long long most) {
    const bool pictures = member == "imageId" && !uploads_.empty();
    std::vector<std::string> from = member == "demand" ? words_["requirementId"] : std::vector<std::string>{};
    if (from.empty()) from = words_[member];
    if (from.empty() && !pictures) return random.pick(refusedWords());
    std::string joined;
    const size_t count = 1 + random.below(static_cast<size_t>(std::max(1LL, most + 1)));
    for (size_t i = 0; i < count; ++i) joined += (i ? ";" : "") + (pictures ? drawUpload(random) : random.pick(from));
    return joined;
  }
  // A value of the member as its schema declares it: mostly one it holds, now and then one it refuses.
  Json drawMember(WalkRandom& random, const std::string& kind, const demo::MemberShape& m) {
    if (m.name == "id") {
      const auto& pool = ids_->ofKind(kind);
      return !pool.empty() && !random.oneIn(5) ? random.pick(pool) : std::string("none");
    }
    if (m.form == "ref") {
      const auto& pool = ids_->ofKind(m.refKind);
      if (!pool.empty() && !random.oneIn(5)) return random.pick(pool);
      return random.oneIn(2) ? std::string("none") : random.pick(refusedWords());
    }
    // A person's own texts and times (a closed section of his profile among them) are drawn afresh, never another's
    // or a record's id, which would read as his section wherever they show.
    const bool persons = kind.starts_with("users");
    if (namesPicture(m.name)) {
      if (!uploads_.empty() && !random.oneIn(4)) return drawUpload(random);
    } else if (demo_routes_test::idLike(m.name) && !persons && !kind.starts_with("certifications")) {
      // A certificate's numbers are its own ("estateId"), no record's id.
      return drawId(random, m.name);
    }
    const bool refused = random.oneIn(4);
    const std::string mid = std::to_string(
        m.least + static_cast<long long>(random.below(static_cast<size_t>(std::max(1LL, m.most - m.least + 1)))));
    if (m.form == "text") {
      const auto known = words_.find(m.name);
      if (!refused && !persons && known != words_.end() && !known->second.empty() && random.oneIn(2)) {
        return random.pick(known->second);
      }
      if (!refused) return textOfUnits(random, random.oneIn(4) ? m.most : 1 + random.below(std::min(m.most, 40LL)));
      // A person's refused text is never a short word another member holds as a whole ("-1" as a head count).
      return random.oneIn(2) || persons ? textOfUnits(random, m.most + 1) : random.pick(refusedWords());
    }
    if (m.form == "digits") {
      if (!refused) return digitsOf(random, random.oneIn(2) ? m.most : 1 + random.below(m.most));
      return random.oneIn(2) ? digitsOf(random, m.most + 1) : std::string("12ab");
    }
    if (m.form == "whole" || m.form == "count" || m.form == "fen") {
      if (!refused) {
        if (!m.words.empty() && random.oneIn(4)) return random.pick(m.words);
        const size_t which = random.below(3);
        return which == 0 ? std::to_string(m.least) : which == 1 ? std::to_string(m.most) : mid;
      }
      const std::vector<std::string> odd = {std::to_string(m.least - 1),
                                            std::to_string(m.most + 1),
                                            "0" + mid,
                                            "abc",
                                            mid + ".5",
                                            " " + mid,
                                            "+" + mid,
                                            "1e3"};
      return random.pick(odd);
    }
    if (m.form == "time" && persons && !random.oneIn(6)) {
      const auto days = static_cast<long long>(random.below(80 * 365)),
                 seconds = static_cast<long long>(random.below(kDay));
      return demo::nowPlus(-days * kDay - seconds);
    }
    if (m.form == "born") {
      // Mostly an adult's, sometimes a child's, one of 1800 or one still to come.
      const long long years = refused ? random.pick(std::vector<long long>{-1, 5, 17, 230}) : 18 + random.below(80);
      return demo::nowPlus(-years * 365 * kDay - static_cast<long long>(random.below(300)) * kDay);
    }
    if (m.form == "time") return wireTimeDrawn(random);
    if (m.form == "day") return refused ? std::string("2026-02-30") : wireTimeDrawn(random).substr(0, 10);
    if (m.form == "yuan") return kAmounts[random.below(std::size(kAmounts))];
    if (m.form == "word") return !refused && !m.words.empty() ? random.pick(m.words) : std::string("NOT_A_WORD");
    if (m.form == "flag") return random.pick(std::vector<std::string>{"true", "false", "x"});
    if (m.form == "ids") return idList(random, m.name, m.most);
    return random.pick(refusedWords());
  }
  // The members of the record the route writes, each drawn from its kind's schema; now and then one left out, and a
  // meeting's end mostly after its start.
  void drawMembers(WalkRandom& random, const std::string& routeName, Json& params) {
    const auto written = demo_routes_test::writtenKinds().find(routeName);
    if (written == demo_routes_test::writtenKinds().end()) return;
    const demo_routes_test::WrittenKind& w = written->second;
    Json& scope = *w.scope ? params[w.scope] : params;
    if (!scope.is_object()) scope = Json::object();
    for (const demo::MemberShape& m : demo::schemaOf(w.kind)) {
      if (undrawn(m.name) || m.form == "list" || m.form == "object") continue;
      const auto wire = w.wireNames.find(m.name);
      const std::string name = wire == w.wireNames.end() ? m.name : wire->second;
      if (random.oneIn(8)) {
        scope.erase(name);
      } else {
        scope[name] = drawMember(random, w.kind, m);
      }
    }
    const std::string start = demo_routes_test::textOf(scope.value("startTime", Json("")));
    if (scope.contains("endTime") && demo::isWireTime(start) && !random.oneIn(4)) {
      const auto from = demo::secondsUntil(start);
      if (from) scope["endTime"] = demo::nowPlus(*from + 3600 * static_cast<long long>(1 + random.below(3)));
    }
  }

  std::string salonPrice(WalkRandom& random) {
    std::vector<std::string> prices;
    for (const Json& invite : server.world().records("invites")) {
      if (demo::isSalonRecord(invite)) prices.push_back(invite.value("bidPrice", "0"));
    }
    return prices.empty() ? "0" : random.pick(prices);
  }
  // A number for a code: a demo number, or one nobody holds; never one that was sent a code for the purpose already,
  // so that no call waits out the gap between two codes, whatever the machine's speed.
  std::string drawNumber(WalkRandom& random, const std::string& purpose) {
    std::string number = random.oneIn(2) ? kWalkPhones[random.below(std::size(kWalkPhones))] : freshNumber();
    if (!purpose.empty() && !codesAsked_.insert(number + "/" + purpose).second) {
      number = freshNumber();
      codesAsked_.insert(number + "/" + purpose);
    }
    return number;
  }
  std::string freshNumber() {
    const std::string number = "1390000" + std::to_string(1000 + freshNumbers_++);
    numbersDrawn_.insert(number);
    return number;
  }

  // The parameters of one call of the route by the walker: the sample's members, each drawn afresh.
  Json drawParams(WalkRandom& random, const demo::Route& route, const Walker& caller) {
    auto row = demo_routes_test::routeTable().find(demo_routes_test::nameOf(route));
    if (row == demo_routes_test::routeTable().end()) return Json::object();
    Json sample = Json::parse(route.path == "/api.do" ? row->second.sample : row->second.fields, nullptr, false);
    if (!sample.is_object()) return Json::object();
    Json params = sample;
    drawingFor_ = caller.reader.userId;
    const std::string purpose = sample.value("veriType", "");
    std::string number;
    auto draw = [&](Json& scope, const Json& sampled) {
      for (auto& [key, value] : scope.items()) {
        if (value.is_object()) continue;
        const Json was = sampled.contains(key) ? sampled[key] : Json();
        if (key == "cellphone" || key == "accountNo" || key == "mobile" || key == "referee") {
          number = drawNumber(random, key == "cellphone" ? (random.oneIn(3) ? "BINDCELLPHONE" : purpose) : "");
          if (key != "cellphone" && !caller.phone.empty() && random.oneIn(2)) number = caller.phone;
          value = number;
        } else if (key == "veriType") {
          value = random.pick(std::vector<std::string>{"REGISTERVERICODE", "RESETVERICODE", "BINDCELLPHONE", "X"});
        } else if (key == "veriCode") {
          value = "veriCode";  // drawn once the number is
        } else if (key == "password" || key == "oldPassword") {
          value = random.oneIn(3) ? std::string("wrong") : (caller.password.empty() ? kWalkPassword : caller.password);
        } else if (key == "newPassword") {
          value = random.oneIn(2) ? std::string(kWalkPassword) : "walk-" + std::to_string(random.below(1000));
        } else if (key == "sign_type" || key == "sign") {
          continue;
        } else if (key == "out_trade_no") {
          value = orders_.empty() ? std::string("none") : *std::next(orders_.begin(), random.below(orders_.size()));
        } else if (key == "prepay_id") {
          value = "wx" +
                  (orders_.empty() ? std::string("none") : *std::next(orders_.begin(), random.below(orders_.size())));
        } else if (key == "file") {
          value = random.oneIn(4) ? std::string() : std::string("walk picture");
        } else if (demo_routes_test::idLike(key)) {
          value = drawId(random, key);
        } else {
          value = drawWord(random, key, was);
        }
      }
    };
    draw(params, sample);
    for (auto& [key, value] : params.items()) {
      if (value.is_object()) draw(value, sample[key]);
    }
    drawMembers(random, demo_routes_test::nameOf(route), params);
    // A code: the one last sent to the number, or a wrong one.
    auto fillCode = [&](Json& scope) {
      if (!scope.contains("veriCode")) return;
      const std::string sent = server.sms().lastCodeTo(number);
      scope["veriCode"] = !sent.empty() && !random.oneIn(3) ? sent : "000000";
    };
    fillCode(params);
    if (!caller.reader.userId.empty()) {
      // Mostly as himself; now and then naming another, which the gate refuses.
      if (!random.oneIn(10)) {
        demo_routes_test::nameCaller(route, params, caller.reader.userId);
      } else {
        demo_routes_test::nameCaller(route, params, walkers_[1 + random.below(walkers_.size() - 1)].reader.userId);
      }
    }
    if (params.contains("sign_type") && !random.oneIn(4)) {
      params = demo_routes_test::signedNotice(params, server.paymentNoticeKey());
    }
    return params;
  }

  // --- A call and what it leaves ---

  // Two steps in three a user's own action; the third, or when no user has anything to do, a stray call.
  void step(WalkRandom& random) {
    std::optional<demo_user_walk_test::UserStep> planned;
    if (!random.oneIn(kStrayOneIn)) planned = users_->next(random);
    if (!planned) return strayStep(random);
    const Walker& caller = walkers_[planned->player];
    if (!planned->call) {
      if (!planned->moved.empty() && planned->shiftedBy != 0) records_.moved(planned->moved, planned->shiftedBy);
      note({++calls_, caller.reader.name, "(" + planned->action + ") " + planned->moved, "", ""});
      check("(" + planned->action + ")", caller.reader, Json::object(), RouteReply{});
      return;
    }
    drawingFor_ = caller.reader.userId;
    const RouteReply reply =
        demo_routes_test::callRoute(server.api(), planned->route, planned->params, caller.reader.token);
    const std::string name = demo_routes_test::nameOf(planned->route);
    note({++calls_, caller.reader.name, name,
          "(" + planned->action + ") " + planned->params.dump(-1, ' ', true, Json::error_handler_t::replace),
          codeOf(reply)});
    users_->heard(*planned, reply);
    follow(name, planned->params, reply);
    check(name, caller.reader, planned->params, reply);
  }
  static std::string codeOf(const RouteReply& reply) {
    return reply.json.is_object() ? reply.json.value("code", std::to_string(reply.status))
                                  : std::to_string(reply.status);
  }

  void strayStep(WalkRandom& random) {
    const demo::Route& route = routes_[random.below(routes_.size())];
    const size_t callerAt = random.oneIn(kAnonymousOneIn) ? 0 : 1 + random.below(walkers_.size() - 1);
    const Walker caller = walkers_[callerAt];
    const Json params = drawParams(random, route, caller);
    demo::Route asked = route;
    if (route.path == "/files/") {
      asked.path = "/files/s/" + (uploads_.empty() || random.oneIn(4)
                                      ? std::string("none.jpg")
                                      : *std::next(uploads_.begin(), random.below(uploads_.size())));
    }
    const RouteReply reply = demo_routes_test::callRoute(server.api(), asked, params, caller.reader.token);
    const std::string name = demo_routes_test::nameOf(route);
    note({++calls_, caller.reader.name, asked.path == "/api.do" ? name : asked.path,
          params.dump(-1, ' ', true, Json::error_handler_t::replace),
          reply.json.is_object() ? reply.json.value("code", std::to_string(reply.status))
                                 : std::to_string(reply.status)});
    follow(name, params, reply);
    check(name, caller.reader, params, reply);
  }

  // Keeps the walkers as the call left them: a login's new token, a new password or number; and the orders a
  // provider's notice said were paid.
  void follow(const std::string& name, const Json& params, const RouteReply& reply) {
    notePayment(name, params);
    if (name == "inviteService/validateSalonPassword" && reply.json.is_object() &&
        reply.json.value("code", "") == "SUCCESS" && reply.json.contains("result") &&
        demo_routes_test::textOf(reply.json["result"]) == "true") {
      records_.answered(demo_routes_test::textOf(params.value("inviteId", Json(""))), drawingFor_);
    }
    if (reply.json.is_object() && reply.json.contains("id") && name.starts_with("/upload")) {
      records_.uploaded(reply.json.value("newName", ""));
      records_.uploaded(demo_routes_test::textOf(reply.json["id"]));
      uploads_.insert(reply.json.value("newName", ""));
      uploadsBy_[drawingFor_].push_back(demo_routes_test::textOf(reply.json["id"]));
    }
    if (!demo_routes_test::succeedsWithContent(reply, true)) return;
    const std::string number = demo_routes_test::textOf(params.value("accountNo", Json("")));
    for (Walker& w : walkers_) {
      if (w.reader.userId.empty()) continue;
      if (name == "userService/login" && w.phone == number) {
        w.reader.token = reply.json["result"].value("token", w.reader.token);
      } else if ((name == "userService/changePwd" && w.phone == number) ||
                 (name == "userService/resetPwd" && w.phone == number)) {
        w.password =
            demo_routes_test::textOf(params.value(name.ends_with("changePwd") ? "newPassword" : "password", Json("")));
      } else if (name == "userService/bundlingCellphone" && params.value("userId", "") == w.reader.userId) {
        w.phone = number;
      }
    }
  }

  // A notice the provider sends once an order was paid: signed with its key, and saying it paid the order (an Alipay
  // order's whole sum, a WeChat order's prepay order). The walk's own reading, whatever the server made of it.
  void notePayment(const std::string& name, const Json& params) {
    if (name != "/alipay.do" && name != "/wxpay.do") return;
    if (!params.contains("sign") ||
        demo_routes_test::signedNotice(params, server.paymentNoticeKey()).value("sign", Json()) != params["sign"]) {
      return;
    }
    const auto field = [&](const char* key) { return demo_routes_test::textOf(params.value(key, Json(""))); };
    server.world().any("chargeOrders", [&](const Json& order) {
      const demo::Fen fen = order.value("fen", demo::Fen{0});
      const bool alipay = name == "/alipay.do" && demo::textIs(order, "type", "alipay") &&
                          field("trade_status") == "TRADE_SUCCESS" &&
                          demo::textIs(order, "orderId", field("out_trade_no")) &&
                          demo::yuanToFen(field("total_fee")) == std::optional<demo::Fen>(fen);
      const bool weChat = name == "/wxpay.do" && demo::textIs(order, "type", "WXPay") &&
                          field("result_code") == "SUCCESS" && !field("prepay_id").empty() &&
                          demo::textIs(order, "prepayId", field("prepay_id"));
      if (alipay || weChat) paidOrders_.insert(order.value("orderId", ""));
      return false;
    });
  }

  // The invariants after the call.
  void check(const std::string& name, const Reader& caller, const Json& params, const RouteReply& reply) {
    std::vector<std::string> faults;
    if (reply.body.size() > replyLimit_) {
      faults.push_back("reply: " + std::to_string(reply.body.size()) + " bytes, beyond the client's " +
                       std::to_string(replyLimit_));
    }
    if (answersList(reply)) listRoutes_.insert(name);
    if (!name.starts_with("("))
      ++codes_by_route_[name][reply.json.is_object() ? codeOf(reply) : "status " + codeOf(reply)];
    if (name == "messageService/getMessageList") {
      for (auto& f : records_.messageFaults(server.world(), name, reply.json)) faults.push_back(f);
    }
    const auto writes = server.world().writes();
    if (writes != writesSeen_) {
      std::set<std::string> written;
      for (const auto& [kind, count] : writes) {
        if (writesSeen_[kind] != count) written.insert(kind);
      }
      writesSeen_ = writes;
      auto any = [&](const auto& kinds) {
        return std::any_of(std::begin(kinds), std::end(kinds), [&](const char* k) { return written.count(k) > 0; });
      };
      if (any(kMoneyKinds)) {
        Json world;
        for (const char* kind : kMoneyKinds) world[kind] = server.world().records(kind);
        for (auto& f : moneyFaults(world, firstMoney_, paidOrders_)) faults.push_back(f);
      }
      if (any(kSeatKinds)) {
        for (auto& f : seatFaults(server.world())) faults.push_back(f);
      }
      if (any(kMeetingKinds)) {
        for (auto& f : records_.stateFaults(server.world(), !name.starts_with("("))) faults.push_back(f);
        for (auto& f : records_.passwordFaults(server.world())) faults.push_back(f);
      }
      if (any(kKeptKinds)) {
        for (auto& f : records_.keptFaults(server.world())) faults.push_back(f);
      }
      if (written.count("applications") || written.count("messages")) {
        for (auto& f : records_.waitingFaults(server.world())) faults.push_back(f);
      }
      if (any(kPictureKinds)) {
        // The walkers are the only callers a token names: the only users whose records a call links pictures to.
        std::vector<std::string> callers;
        for (const Walker& w : walkers_) callers.push_back(w.reader.userId);
        for (auto& f : records_.pictureFaults(server.world(), callers)) faults.push_back(f);
      }
      // Every write a call makes passed the schema already (its journal's check); only a write outside a call's
      // journal, or a removal that left a reference to what it removed, may leave the world outside it.
      if (const auto unchecked = server.world().uncheckedWrites(); unchecked != uncheckedSeen_) {
        uncheckedSeen_ = unchecked;
        for (auto& f : demo::schemaFaults(server.world())) faults.push_back("schema: " + f);
      }
      if (any(kSecretKinds)) readSecrets();
      if (written.count("smsCodes") || name == "smsService/sendVeriCode") {
        codes_ = demo_routes_test::codesSent(server, numbersDrawn_);
      }
    }
    // A login's reply is for the user it logs in, whoever sent it.
    Reader reader = caller;
    if ((name == "userService/login" || name == "userService/thirdPartyLogin") && reply.json.is_object() &&
        reply.json.value("code", "") == "SUCCESS") {
      reader = {reply.json["result"].value("userId", ""), "", "the user logged in"};
    }
    // The same characters inside a value of a record that names nobody (a merchant's landline) show no secret.
    for (const auto& shown : demo_routes_test::secretsShown(reply, demo_routes_test::textsOf(params),
                                                            {&secretsOfReader(reader), &codes_}, everyones_)) {
      faults.push_back("secret: the reply shows " + reader.name + " at " + shown.path + ": " + shown.what);
    }
    if (!faults.empty()) fail(faults);
  }

  static bool answersList(const RouteReply& reply) {
    if (!reply.json.is_object() || !reply.json.contains("result")) return false;
    const Json& result = reply.json["result"];
    return result.is_array() || (result.is_object() && result.contains("list") && result["list"].is_array());
  }
  // The routes that answer a list, each asked once with its sample before the walk: those the sweeps ask beside the
  // lists the walk meets.
  void findLists() {
    const Walker& w = walkers_[1];
    for (const demo::Route& route : routes_) {
      const std::string name = demo_routes_test::nameOf(route);
      const auto row = demo_routes_test::routeTable().find(name);
      if (route.path != "/api.do" || row == demo_routes_test::routeTable().end()) continue;
      if (!route.method.starts_with("get") && !route.method.starts_with("search") && route.method != "participants") {
        continue;
      }
      Json params = Json::parse(row->second.sample);
      demo_routes_test::nameCaller(route, params, w.reader.userId);
      const RouteReply reply = demo_routes_test::callRoute(server.api(), route, params, w.reader.token);
      note({calls_, w.reader.name, "(list search) " + name, params.dump(-1, ' ', true, Json::error_handler_t::replace),
            reply.json.is_object() ? reply.json.value("code", "") : std::to_string(reply.status)});
      check(name, w.reader, params, reply);
      if (failed_) return;
    }
  }
  // Every list route, asked by every caller as the client asks it (its first page of 20), each list a member chooses
  // asked for: each reply within what the client reads.
  void sweepLists() {
    for (const demo::Route& route : routes_) {
      const std::string name = demo_routes_test::nameOf(route);
      if (!listRoutes_.count(name)) continue;
      const Json sample = Json::parse(demo_routes_test::routeTable().at(name).sample);
      const auto choice = sweptChoices().find(name);
      const std::vector<std::string> chosen =
          choice == sweptChoices().end() ? std::vector<std::string>{""} : choice->second.second;
      for (const Walker& w : walkers_) {
        for (const std::string& value : chosen) {
          Json params = sample;
          params["pageNo"] = "1";
          params["pageSize"] = "20";
          if (!value.empty()) params[choice->second.first] = value;
          if (!w.reader.userId.empty()) demo_routes_test::nameCaller(route, params, w.reader.userId);
          const RouteReply reply = demo_routes_test::callRoute(server.api(), route, params, w.reader.token);
          note({calls_, w.reader.name, "(list sweep) " + name,
                params.dump(-1, ' ', true, Json::error_handler_t::replace),
                reply.json.is_object() ? reply.json.value("code", "") : std::to_string(reply.status)});
          check(name, w.reader, params, reply);
          if (failed_) return;
        }
      }
    }
  }

  void note(WalkedCall call) {
    recent_.push_back(std::move(call));
    if (recent_.size() > kCallsShown) recent_.pop_front();
  }
  void fail(const std::vector<std::string>& faults) {
    failed_ = true;
    std::string out = "The random walk of seed " + std::to_string(seed_) + " broke the world's invariants at call " +
                      std::to_string(calls_) +
                      " (run it again alone with IT_RANDOM_WALK_SEED=" + std::to_string(seed_) +
                      " IT_RANDOM_WALK_CALLS=" + std::to_string(std::max<size_t>(calls_, 1)) + "):\n";
    for (const std::string& f : faults) out += "  " + f + "\n";
    out += "The calls that led to it, the last " + std::to_string(recent_.size()) + ":\n";
    for (const WalkedCall& c : recent_) {
      out += "  #" + std::to_string(c.number) + " " + c.route + " as " + c.caller + " " + c.params + " -> " + c.code +
             "\n";
    }
    failure_ = out;
  }

  std::uint64_t seed_ = 0;
  MeetingRecords records_;
  std::optional<demo_user_walk_test::UserWalk> users_;
  unsigned long long uncheckedSeen_ = 0;
  std::set<std::string> seeded_;   // the ids of the seed's invitations, orders and bills
  std::set<std::string> reached_;  // the chains the walk completed (kChains)
  std::map<std::string, std::map<std::string, int>> codes_by_route_;  // route -> reply code -> how many
  std::vector<Walker> walkers_;
  std::vector<demo::Route> routes_;
  size_t replyLimit_ = 0;
  MoneyReading firstMoney_;
  std::set<std::string> paidOrders_;  // the charge orders a provider's notice said were paid (notePayment)
  std::optional<demo_routes_test::IdPools> ids_;
  std::map<std::string, std::vector<std::string>> words_;  // member name -> texts the world holds under it
  std::map<std::string, std::vector<demo_routes_test::Secret>> secrets_;  // reader -> what he may not see
  std::vector<demo_routes_test::Secret> allSecrets_, codes_;
  std::map<std::string, std::set<std::string>> open_;
  std::set<std::string> everyones_, numbersDrawn_;
  std::map<std::string, unsigned long long> writesSeen_;
  std::set<std::string> orders_, uploads_, codesAsked_, listRoutes_;
  std::map<std::string, std::vector<std::string>> uploadsBy_;  // caller -> the ids of his uploads
  std::string drawingFor_;                                     // the caller whose call is drawn
  int freshNumbers_ = 0;
  size_t calls_ = 0;
  std::deque<WalkedCall> recent_;
  bool failed_ = false;
  std::string failure_;  // what the walk printed of its failure, "" while it holds
};

class DemoRandomWalk : public RandomWalkBase, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(DemoRandomWalk, KeepsTheWorldsInvariants) {
  if (std::getenv("IT_RANDOM_WALK_SEED")) GTEST_SKIP() << "IT_RANDOM_WALK_SEED names the one seed to walk";
  std::string refusal;
  const auto calls = callsNamed(std::getenv("IT_RANDOM_WALK_CALLS"), refusal);
  ASSERT_TRUE(calls) << refusal;
  walk(GetParam(), *calls);
  EXPECT_TRUE(failure_.empty()) << failure_;
}

INSTANTIATE_TEST_SUITE_P(Seeds, DemoRandomWalk, ::testing::ValuesIn(kWalkSeeds));

// The seeds IT_RANDOM_WALK_SEED names, when it names some, each walked afresh; each walk prints each route's successes
// and refusals and the chains it completed.
class DemoRandomWalkOfAnotherSeed : public RandomWalkBase {
 public:
  // Walks the seed in a world of its own; answers what the walk printed of its failure ("" while it held) and adds
  // the chains it completed to `reached`.
  std::string walkAlone(std::uint64_t seed, size_t calls, std::set<std::string>* reached = nullptr,
                        bool print = false) {
    SetUp();
    walk(seed, calls);
    if (print) printRoutes();
    if (reached) reached->insert(reached_.begin(), reached_.end());
    TearDown();
    return failure_;
  }

 private:
  void TestBody() override {}
};
TEST(DemoRandomWalkOfOtherSeeds, KeepTheWorldsInvariants) {
  const char* named = std::getenv("IT_RANDOM_WALK_SEED");
  if (!named) GTEST_SKIP() << "no IT_RANDOM_WALK_SEED";
  std::string refusal;
  const auto seeds = seedsNamed(named, refusal);
  ASSERT_TRUE(seeds) << refusal;
  const auto calls = callsNamed(std::getenv("IT_RANDOM_WALK_CALLS"), refusal);
  ASSERT_TRUE(calls) << refusal;
  for (const std::uint64_t seed : *seeds) {
    const std::string failure = DemoRandomWalkOfAnotherSeed().walkAlone(seed, *calls, nullptr, true);
    EXPECT_TRUE(failure.empty()) << failure;
  }
}

// A range that names no seed is refused, never a walk of nothing that passes.
TEST(DemoRandomWalkSeeds, AreOnlyThoseARangeNames) {
  std::string refusal;
  EXPECT_EQ(seedsNamed("7", refusal), std::vector<std::uint64_t>{7});
  EXPECT_EQ(seedsNamed("5-8", refusal), (std::vector<std::uint64_t>{5, 6, 7, 8}));
  for (const char* none : {"9-5", "seven", "", "-", "5-", "-5", "3x", "1-2-3", " 4", "0-99999999"}) {
    refusal.clear();
    EXPECT_FALSE(seedsNamed(none, refusal)) << none;
    EXPECT_NE(refusal.find("names no seed"), std::string::npos) << none;
  }
}

// A count of calls that is no count is refused, never a walk of a few calls, or none, that passes.
TEST(DemoRandomWalkCalls, AreOnlyACountInDigits) {
  std::string refusal;
  EXPECT_EQ(callsNamed(nullptr, refusal), kWalkCalls);
  EXPECT_EQ(callsNamed("2000", refusal), size_t{2000});
  EXPECT_EQ(callsNamed("1", refusal), size_t{1});
  for (const char* none : {"2,000", "abc", "", "0", "-5", "2000 ", " 2000", "2e3", "+7", "99999999999"}) {
    refusal.clear();
    EXPECT_FALSE(callsNamed(none, refusal)) << none;
    EXPECT_NE(refusal.find("names no count of calls"), std::string::npos) << none;
  }
}

// The walks of CI's seeds complete every chain a user completes, each at least once.
TEST(DemoRandomWalkReach, CompletesEveryChainAUserCompletes) {
  std::set<std::string> reached;
  for (const std::uint64_t seed : kWalkSeeds) {
    DemoRandomWalkOfAnotherSeed().walkAlone(seed, kWalkCalls, &reached);
    if (reached.size() == std::size(kChains)) break;
  }
  for (const char* chain : kChains) EXPECT_TRUE(reached.count(chain)) << "CI's seeds never completed: " << chain;
}

// A salon's application its publisher turned down goes back to "accepted" only as the publisher's invitation, accepted
// in the call that takes the record up, seats the applicant: not by itself, not by another's invitation, and not again
// by an invitation accepted before.
class DemoRandomWalkRecords : public testing_support::DemoServerTest {};
TEST_F(DemoRandomWalkRecords, TakeATurnedDownSalonApplicationUpOnlyByItsPublishersInvitation) {
  demo::WorldStore& store = server.world();
  Json a = store.find("applications", "id", "a-3202-u-1002");
  ASSERT_TRUE(a.is_object()) << "周毅's application to 林晓's salon";
  const std::string publisher = store.find("invites", "id", a.value("inviteId", "")).value("userId", "");
  MeetingRecords records;
  records.start(store);
  int invitations = 0;
  const auto invite = [&](const std::string& from) {
    store.put("messages", "id",
              {{"id", "msg-walk-" + std::to_string(++invitations)},
               {"type", "InvitationSalon"},
               {"fromId", from},
               {"toId", a.value("applicant", "")},
               {"inviteId", a.value("inviteId", "")},
               {"status", "accepted"}});
  };
  const auto turnedTo = [&](const char* state) {
    a["inviteStatus"] = state;
    store.put("applications", "id", a);
    return records.stateFaults(store, true);
  };
  const std::string reopened = "went from \"invalid\" back to \"accepted\"";
  struct Case {
    const char* what;
    std::string invitedBy;  // "" for no invitation
    bool found;
  };
  const Case cases[] = {
      {"by itself", "", true},
      {"by an invitation of another than its publisher", "u-1004", true},
      {"by its publisher's invitation", publisher, false},
      {"by its publisher's invitation accepted before", "", true},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(turnedTo("invalid"), std::vector<std::string>{}) << c.what;
    if (!c.invitedBy.empty()) invite(c.invitedBy);
    const std::vector<std::string> faults = turnedTo("accepted");
    EXPECT_EQ(faults.size(), c.found ? 1u : 0u) << c.what;
    if (c.found && !faults.empty()) EXPECT_NE(faults[0].find(reopened), std::string::npos) << faults[0];
  }
}

// Each rule the server mended, switched off in the tests' copy of the server, is found by the walks of CI's seeds
// through their ordinary checks: the handler writes what the missing rule lets through, as any write.
struct MendedRule {
  demo::rules::Rule rule;
  const char* name;
  const char* found;  // what the failure says
};
const MendedRule kMendedRules[] = {
    {demo::rules::Rule::OwnPictures, "OwnPictures", "picture: "},
    {demo::rules::Rule::WithdrawBeforeMet, "WithdrawBeforeMet", "was held and is cancelled"},
    {demo::rules::Rule::MeetingNotPast, "MeetingNotPast", "was written to meet at "},
    {demo::rules::Rule::SalonPassword, "SalonPassword", "without its password"},
    {demo::rules::Rule::ClosedSections, "ClosedSections", "secret: "},
    {demo::rules::Rule::SeatsHeld, "SeatsHeld", "seats: "},
    {demo::rules::Rule::ProposalNotPast, "ProposalNotPast", "was written to propose "},
    {demo::rules::Rule::ProposalLapses, "ProposalLapses", "waits on its proposal of "},
    {demo::rules::Rule::CreditAfterNotice, "CreditAfterNotice", "credited before its provider's notice"},
    {demo::rules::Rule::DeleteKeepsApplication, "DeleteKeepsApplication", "a record of a meeting held or ended"},
    {demo::rules::Rule::AcceptedRequestReads, "AcceptedRequestReads", "message: the row of "},
};
class DemoRandomWalkWithoutARule : public ::testing::TestWithParam<MendedRule> {
 protected:
  void TearDown() override { demo::rules::set(GetParam().rule, true); }
};
TEST_P(DemoRandomWalkWithoutARule, FindsItMissing) {
  demo::rules::set(GetParam().rule, false);
  std::string failure;
  for (const std::uint64_t seed : kWalkSeeds) {
    failure = DemoRandomWalkOfAnotherSeed().walkAlone(seed, kWalkCalls);
    if (!failure.empty()) break;
  }
  EXPECT_NE(failure.find(GetParam().found), std::string::npos)
      << "without the rule " << GetParam().name << ", CI's seeds found " << (failure.empty() ? "nothing" : failure);
  // Where it was found, and how: a rule found late is one change of the walk from being missed.
  const size_t second = failure.find('\n', failure.find('\n') + 1);
  std::cout << "without the rule " << GetParam().name << ": " << failure.substr(0, second) << "\n";
}
INSTANTIATE_TEST_SUITE_P(Rules, DemoRandomWalkWithoutARule, ::testing::ValuesIn(kMendedRules),
                         [](const auto& row) { return std::string(row.param.name); });

// Each fault no handler's rule lets through (money from nothing, a write outside a call's journal, a list grown past
// the reply limit), planted after a call of the route where it would come from, is found by a walk of a seed CI walks:
// through the invariants the walk checks after every call, at that call or the next sweep of the lists. The walk stops
// at its first failure, so its long budget is spent only until the planted route is called: most of those routes
// are only reached by the stray third of the steps.
constexpr size_t kPlantedCalls = 4 * kWalkCalls;
class DemoRandomWalkOfAFault : public RandomWalkBase {
 protected:
  // Plants the change of the world after each call of the route (its rule `access`), and walks the seed; the walk
  // fails at that call, or, `atTheCall` false, later (a list's sweep).
  void walkPlanted(std::uint64_t seed, const char* service, const char* method, demo::Access access,
                   std::function<void(demo::WorldStore&)> change, bool atTheCall = true) {
    demo::WorldStore& store = server.world();
    int planted = 0;
    ASSERT_TRUE(demo_routes_test::plantAfterCall(server.api(), service, method, access,
                                                 [&store, &planted, change](auto&&, auto&&) {
                                                   ++planted;
                                                   change(store);
                                                 }));
    walk(seed, kPlantedCalls);
    EXPECT_GT(planted, 0) << "the walk of seed " << seed << " never called " << service << "/" << method;
    EXPECT_NE(failure_.find("seed " + std::to_string(seed)), std::string::npos) << failure_;
    if (atTheCall) {
      EXPECT_NE(failure_.find(std::string(service) + "/" + method + " as "), std::string::npos) << failure_;
    }
  }
};

// Money made from nothing: a balance read that credits its reader a fen, with no bill and no top-up.
TEST_F(DemoRandomWalkOfAFault, FindsMoneyMadeFromNothing) {
  demo::WorldStore& store = server.world();
  ASSERT_TRUE(demo_routes_test::plantAfter(server.api(), store, "balanceOperationService", "getMyBalance",
                                           demo::actsAs("userId"), [&store](Json reader) {
                                             if (!reader.is_object()) return;
                                             reader["userBalance"] = reader.value("userBalance", 0.0) + 0.01;
                                             store.put("users", "userId", reader);
                                           }));
  walk(kWalkSeeds[0], kPlantedCalls);
  EXPECT_NE(failure_.find("money: balances and holds moved by 0.01"), std::string::npos) << failure_;
  EXPECT_NE(failure_.find("balanceOperationService/getMyBalance as "), std::string::npos) << failure_;
}

// An application proposing its meeting at a merchant the world does not have, written after the call.
TEST_F(DemoRandomWalkOfAFault, FindsAProposalAtAMerchantThatDoesNotExist) {
  walkPlanted(kWalkSeeds[1], "inviteService", "applyForAppointment", demo::actsAs("userId"),
              [](demo::WorldStore& world) {
                world.put("applications", "id",
                          {{"id", "a-planted"},
                           {"inviteId", "i-3102"},
                           {"publisher", "u-1002"},
                           {"applicant", "u-1003"},
                           {"inviteStatus", "audit"},
                           {"startTime", demo::nowPlus(kDay)},
                           {"endTime", demo::nowPlus(kDay + 3600)},
                           {"site", "m-gone"}});
              });
  EXPECT_NE(failure_.find("schema: applications/a-planted: site: \"m-gone\" names no sellers"), std::string::npos)
      << failure_;
}

// An invitation whose head count no number reads, written after the call.
TEST_F(DemoRandomWalkOfAFault, FindsAHeadCountThatIsNoNumber) {
  walkPlanted(kWalkSeeds[0], "inviteService", "editInviteInfo", demo::actsAs("userId", "str"),
              [](demo::WorldStore& world) {
                Json meeting = world.find("invites", "id", "i-3102");
                meeting["inviteCount"] = "abc";
                world.put("invites", "id", meeting);
              });
  EXPECT_NE(failure_.find("schema: invites/i-3102: inviteCount: \"abc\""), std::string::npos) << failure_;
}

// One caller's accounts following another, each within every count the schema keeps, until his list of fans passes
// what the client reads of a reply (made small here, so that a few hundred rows pass it).
TEST_F(DemoRandomWalkOfAFault, FindsAListPastTheClientsReplyLimit) {
  plat::Settings& settings = plat::Application::current().settings();
  const std::string limit = std::to_string(settings.integer("net.replyLimitBytes", 4 * 1024 * 1024));
  settings.set("net.replyLimitBytes", std::to_string(kPlantedReplyLimit));
  walkPlanted(
      kWalkSeeds[0], "focusService", "focus", demo::actsAs("visitorId"),
      [](demo::WorldStore& world) {
        if (world.find("users", "userId", "u-planted-0").is_object()) return;
        for (int i = 0; i < kPlantedFans; ++i) {
          const std::string id = "u-planted-" + std::to_string(i);
          // As long as a name and a portrait's address may be, and without a digit, as a name is.
          const std::string name =
              std::string(28, 'f') + static_cast<char>('a' + i % 26) + static_cast<char>('a' + i / 26);
          world.put("users", "userId",
                    {{"userId", id}, {"userName", name}, {"nickName", name}, {"portrait", std::string(300, 'p')}});
          world.put("follows", "pair", {{"pair", id + "/u-1002"}, {"fromId", id}, {"toId", "u-1002"}});
        }
      },
      false);
  settings.set("net.replyLimitBytes", limit);
  EXPECT_NE(failure_.find("reply: "), std::string::npos) << failure_;
  EXPECT_NE(failure_.find("(list sweep) focusService/getAllList"), std::string::npos) << failure_;
}

// A red packet's share paid to nobody: a bill the world's users do not hold.
TEST_F(DemoRandomWalkOfAFault, FindsARedPacketSharePaidToNobody) {
  walkPlanted(kWalkSeeds[0], "commentService", "saveUserComment", demo::actsAs("fromId", "str"),
              [](demo::WorldStore& world) {
                world.put("bills", "id",
                          {{"id", "b-planted"},
                           {"userId", "u-gone"},
                           {"money", "1.00"},
                           {"type", "RedPacket"},
                           {"status", "achieve"},
                           {"date", demo::now()}});
              });
  EXPECT_NE(failure_.find("money: bills of 1.00 yuan to \"u-gone\", who is no user"), std::string::npos) << failure_;
}

}  // namespace
}  // namespace demo_random_walk_test
