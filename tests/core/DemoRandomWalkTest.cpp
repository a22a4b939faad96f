// The demo world driven by a seeded random walk of calls: thousands of calls chosen from the server's own route table,
// by each demo user and with no token, their parameters drawn from the world (ids of every kind, those of records the
// walk made among them, the words its records hold and words no record may hold) and, for a route that writes a record,
// every member of its kind drawn from the kind's schema (the words, numbers, times and lengths it holds, and some it
// refuses). After every call the world's invariants must hold: its money adds up, no meeting or salon seats more than
// the server's own count of its seats, every record lies within its schema, no reply shows its reader another's secret,
// and every list answers every user within what the client reads of a reply. A failure names its seed and the calls
// that led to it; IT_RANDOM_WALK_SEED runs other seeds ("7", or "5-16"), IT_RANDOM_WALK_CALLS more (or fewer) calls.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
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
#include "DemoSalons.h"
#include "DemoSchema.h"
#include "DemoServer.h"
#include "DemoWire.h"
#include "WorldStore.h"
#include "core/DemoRouteCalls.h"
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
constexpr int kPlantedReplyLimit = 128 * 1024;
constexpr int kPlantedFans = 300;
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

// A small generator whose sequence is the same on every machine and library.
class WalkRandom {
 public:
  explicit WalkRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  size_t below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(next() % n); }
  bool oneIn(std::uint64_t n) { return next() % n == 0; }
  template <class T>
  const T& pick(const std::vector<T>& from) {
    return from[below(from.size())];
  }

 private:
  std::uint64_t state_;
};

std::uint64_t environmentNumber(const char* name, std::uint64_t fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}
// The seeds IT_RANDOM_WALK_SEED names: one ("7"), or a range ("5-16").
std::vector<std::uint64_t> environmentSeeds() {
  const std::string value = std::getenv("IT_RANDOM_WALK_SEED") ? std::getenv("IT_RANDOM_WALK_SEED") : "";
  const size_t dash = value.find('-');
  const std::uint64_t first = std::strtoull(value.c_str(), nullptr, 10);
  const std::uint64_t last = dash == std::string::npos ? first : std::strtoull(value.c_str() + dash + 1, nullptr, 10);
  std::vector<std::uint64_t> seeds;
  for (std::uint64_t seed = first; seed <= last && seeds.size() < 10'000; ++seed) seeds.push_back(seed);
  return seeds;
}

// A wire amount of yuan (a number, or a text "-50.00") as whole fen.
demo::Fen fenOfYuan(const Json& value) {
  if (value.is_number()) return std::llround(value.get<double>() * 100);
  return std::llround(std::strtod(demo_routes_test::textOf(value).c_str(), nullptr) * 100);
}

// --- The invariants, each in one function: the faults found, one line each ---

// Money is neither made nor lost. What came in is the credited top-ups (charge orders the wallet took as paid and
// credited, "achieve"); what went out is the withdrawals to cards and their fees ("Withdraw" and "Poundage" bills).
// Every fen in between is in a balance or held for a salon's leading bid; the red packets paid out of a hold move it
// into balances. So, from the walk's first world to any later one:
//   Δ Σ balances + Δ Σ holds = Δ credited top-ups − Δ (withdrawals + fees),
// and besides, each user's balance is the sum of his statement's bills, each credited order has exactly one bill of
// its amount, no balance and no hold is below zero, and a hold is the leader's of its salon, at most its price.
struct MoneyReading {
  demo::Fen balances = 0, holds = 0, credited = 0, paidOut = 0;
};
MoneyReading moneyOf(const Json& world) {
  MoneyReading m;
  for (const Json& user : world.value("users", Json::array()))
    m.balances += fenOfYuan(user.value("userBalance", Json(0)));
  for (const Json& hold : world.value("bidHolds", Json::array())) m.holds += hold.value("fen", demo::Fen{0});
  for (const Json& order : world.value("chargeOrders", Json::array())) {
    if (order.value("status", "") == "achieve") m.credited += order.value("fen", demo::Fen{0});
  }
  for (const Json& bill : world.value("bills", Json::array())) {
    const std::string type = bill.value("type", "");
    if (type == "Withdraw" || type == "Poundage") m.paidOut -= fenOfYuan(bill.value("money", Json("0")));
  }
  return m;
}
std::vector<std::string> moneyFaults(const Json& world, const MoneyReading& first) {
  std::vector<std::string> faults;
  const MoneyReading now = moneyOf(world);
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
    firstMoney_ = moneyOf(server.world().snapshot());
    readDraws();
    readSecrets();
    numbersDrawn_.insert(std::begin(kWalkPhones), std::end(kWalkPhones));
    codes_ = demo_routes_test::codesSent(server, numbersDrawn_);
    writesSeen_ = server.world().writes();
    findLists();
    for (size_t i = 0; i < calls && !failed_; ++i) {
      if (i % kDrawsReadEvery == 0) readDraws();
      step(random);
      if (!failed_ && ((i + 1) % kListSweepEvery == 0 || i + 1 == calls)) sweepLists();
    }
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

  void step(WalkRandom& random) {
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

  // Keeps the walkers as the call left them: a login's new token, a new password or number.
  void follow(const std::string& name, const Json& params, const RouteReply& reply) {
    if (reply.json.is_object() && reply.json.contains("id") && name.starts_with("/upload")) {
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

  // The invariants after the call.
  void check(const std::string& name, const Reader& caller, const Json& params, const RouteReply& reply) {
    std::vector<std::string> faults;
    if (reply.body.size() > replyLimit_) {
      faults.push_back("reply: " + std::to_string(reply.body.size()) + " bytes, beyond the client's " +
                       std::to_string(replyLimit_));
    }
    if (answersList(reply)) listRoutes_.insert(name);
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
        for (auto& f : moneyFaults(world, firstMoney_)) faults.push_back(f);
      }
      if (any(kSeatKinds)) {
        for (auto& f : seatFaults(server.world())) faults.push_back(f);
      }
      for (auto& f : demo::schemaFaults(server.world())) faults.push_back("schema: " + f);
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
    for (const auto& shown : demo_routes_test::secretsShown(reply, demo_routes_test::textsOf(params),
                                                            {&secretsOfReader(reader), &codes_})) {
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
                      " IT_RANDOM_WALK_CALLS=" + std::to_string(calls_) + "):\n";
    for (const std::string& f : faults) out += "  " + f + "\n";
    out += "The calls that led to it, the last " + std::to_string(recent_.size()) + ":\n";
    for (const WalkedCall& c : recent_) {
      out += "  #" + std::to_string(c.number) + " " + c.route + " as " + c.caller + " " + c.params + " -> " + c.code +
             "\n";
    }
    failure_ = out;
  }

  std::uint64_t seed_ = 0;
  std::vector<Walker> walkers_;
  std::vector<demo::Route> routes_;
  size_t replyLimit_ = 0;
  MoneyReading firstMoney_;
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
  walk(GetParam(), environmentNumber("IT_RANDOM_WALK_CALLS", kWalkCalls));
  EXPECT_TRUE(failure_.empty()) << failure_;
}

INSTANTIATE_TEST_SUITE_P(Seeds, DemoRandomWalk, ::testing::ValuesIn(kWalkSeeds));

// The seed IT_RANDOM_WALK_SEED names, when it names one.
// The seeds IT_RANDOM_WALK_SEED names, when it names some, each walked afresh.
class DemoRandomWalkOfAnotherSeed : public RandomWalkBase {
 public:
  void walkAlone(std::uint64_t seed, size_t calls) {
    SetUp();
    walkSeed(seed, calls);
    TearDown();
  }

 private:
  void TestBody() override {}
};
TEST(DemoRandomWalkOfOtherSeeds, KeepTheWorldsInvariants) {
  if (!std::getenv("IT_RANDOM_WALK_SEED")) GTEST_SKIP() << "no IT_RANDOM_WALK_SEED";
  for (const std::uint64_t seed : environmentSeeds()) {
    DemoRandomWalkOfAnotherSeed().walkAlone(seed, environmentNumber("IT_RANDOM_WALK_CALLS", kWalkCalls));
  }
}

// Each fault of an invariant, planted after a call of the route where it would come from, is found by a walk of a
// seed CI walks: through the invariants the walk checks after every call, at that call or the next sweep of the lists.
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
    walk(seed, kWalkCalls);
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
  walk(kWalkSeeds[0], kWalkCalls);
  EXPECT_NE(failure_.find("money: balances and holds moved by 0.01"), std::string::npos) << failure_;
  EXPECT_NE(failure_.find("balanceOperationService/getMyBalance as "), std::string::npos) << failure_;
}

// A meeting of two seating three: an acceptance that let a third in.
TEST_F(DemoRandomWalkOfAFault, FindsAMeetingSeatingThreeOnTwoSeats) {
  walkPlanted(kWalkSeeds[0], "inviteService", "receiveApplication", demo::kLoggedIn, [](demo::WorldStore& world) {
    Json meeting = world.find("invites", "id", "i-3102");
    meeting["inviteCount"] = "2";
    world.put("invites", "id", meeting);
    for (const char* applicant : {"u-1001", "u-1003", "u-1004"}) {
      world.put("applications", "id",
                {{"id", std::string("a-planted-") + applicant},
                 {"inviteId", "i-3102"},
                 {"publisher", "u-1002"},
                 {"applicant", applicant},
                 {"inviteStatus", "accepted"}});
    }
  });
  EXPECT_NE(failure_.find("seats: i-3102 seats 3 on 2"), std::string::npos) << failure_;
}

// An application proposing its meeting at a merchant the world does not have (seed 2: the first of CI's seeds whose
// walk applies to a meeting).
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

// An invitation whose head count no number reads.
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
