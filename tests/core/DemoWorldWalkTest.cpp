// The demo server walked as its readers meet it: every route of its table, called with no token and as each demo
// user, with ids of every kind the world holds in the id parameters the route reads. No reply may show its reader
// what is not his to see, no call naming another's things may change what is another's, no side of a shared record
// (an application, a meeting, its sign-ins and evaluations, a salon's seats) may delete what the other side keeps,
// and every route must answer some caller with data, so that the walk reads more than refusals. What is secret, and
// whose, is read from the world's own records (the values they hold), never from the names of the members the server
// already strips, so that a new route, or a member a seed or a later change adds, is covered without anyone
// remembering it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ApiServer.h"
#include "DemoInvitationWorld.h"
#include "DemoSalons.h"
#include "DemoServer.h"
#include "DemoWire.h"
#include "WorldStore.h"
#include "core/DemoRouteCalls.h"
#include "core/DemoWorldReading.h"
#include "support/DemoServerTest.h"

namespace demo_world_walk_test {
namespace {

using Json = nlohmann::json;
using namespace demo_routes_test;

// The shards of the walk of every route.
constexpr size_t kWalkShards = 3;
// The requirement "女" of the requirements' seed.
constexpr const char* kSexRequirement = "b86454f4-c186-42c8-8ea8-d82b26127cc7";
constexpr const char* kDemoPhones[] = {"13800138001", "13800138002", "13800138003", "13800138004"};
// Words in the name of a member that counts tries: a wrong code or password counts against the account it was tried
// on, whoever tried it, since that is how guessing is stopped.
constexpr const char* kTryCounterWords[] = {"try", "tries", "fail", "attempt", "guess", "lock", "pause", "wrong"};
// Members of another's record a call changes by design, and why: no write of his.
constexpr std::pair<const char*, const char*> kChangedForOthers[] = {
    {"comments.count", "a reply adds one to the count of replies of the message it answers"},
    {"bidHolds.fen", "once a salon is over its seat's price is its audience's red packets, not its bidder's"}};
// The ways in, whose call proves the account by its secret (a password, a code): a success acts for that account.
constexpr const char* kWaysIn[] = {"userService/login", "userService/resetPwd", "userService/register"};
// The kinds whose records are one user's alone whoever else they name, and the member that names him.
constexpr std::pair<const char*, const char*> kSingleOwnerKinds[] = {{"messages", "toId"}, {"follows", "fromId"}};

// --- What a call changed ---

struct Change {
  std::string kind, id;
  Json before, after;                // null when the record was added (before) or removed (after)
  std::vector<std::string> members;  // the top-level members that differ, for a changed record
};

// The records of the kinds written that differ from the world as it was.
std::vector<Change> changesIn(const WorldReading& base, const demo::WorldStore& store,
                              const std::set<std::string>& kinds) {
  std::vector<Change> changes;
  for (const std::string& kind : kinds) {
    const std::vector<Json> before = base.records(kind), after = store.records(kind);
    if (before == after) continue;
    const std::string key = base.keyOf(kind);
    // Records by what tells them apart: the kind's key, or the whole record where no member does.
    auto byId = [&](const std::vector<Json>& list) {
      std::map<std::string, std::vector<Json>> map;
      for (const Json& r : list) {
        map[!key.empty() && r.is_object() && r.contains(key) ? textOf(r[key]) : r.dump()].push_back(r);
      }
      return map;
    };
    const auto was = byId(before), is = byId(after);
    for (const auto& [id, records] : was) {
      auto now = is.find(id);
      if (now == is.end()) {
        for (const Json& r : records) changes.push_back({kind, id, r, nullptr, {}});
      } else if (records != now->second) {
        Change c{kind, id, records.front(), now->second.front(), {}};
        for (const auto& [member, value] : c.before.items()) {
          if (!c.after.contains(member) || c.after[member] != value) c.members.push_back(member);
        }
        for (const auto& [member, value] : c.after.items()) {
          if (!c.before.contains(member)) c.members.push_back(member);
        }
        changes.push_back(c);
      }
    }
    for (const auto& [id, records] : is) {
      if (was.count(id)) continue;
      for (const Json& r : records) changes.push_back({kind, id, nullptr, r, {}});
    }
  }
  return changes;
}

// Puts the records the changes touched back as they were, through the world's own writes, so that every call of the
// walk meets the same world.
void undo(demo::WorldStore& store, const WorldReading& base, const std::vector<Change>& changes) {
  std::set<std::string> wholeKinds;
  for (const Change& c : changes) {
    const std::string key = base.keyOf(c.kind);
    if (key.empty()) {
      wholeKinds.insert(c.kind);
    } else if (c.before.is_null()) {
      store.remove(c.kind, key, c.id);
    } else {
      store.put(c.kind, key, c.before);
    }
  }
  for (const std::string& kind : wholeKinds) {
    // Emptied record by record (by any member of each), then filled again in order under a key no record holds.
    for (std::vector<Json> left = store.records(kind); !left.empty(); left = store.records(kind)) {
      const Json& first = left.front();
      if (!first.is_object() || first.empty()) {
        ADD_FAILURE() << "cannot put back the records of " << kind;
        return;
      }
      store.remove(kind, first.begin().key(), textOf(first.begin().value()));
    }
    for (const Json& r : base.records(kind)) store.put(kind, std::string(1, kSeparator), r);
  }
}

// --- The walk ---

// What the walk found: route -> what and where -> the readers (or callers).
using Findings = std::map<std::string, std::map<std::string, std::set<std::string>>>;

std::string report(const Findings& found, const std::map<std::string, std::set<std::string>>& kinds) {
  std::string out = "In short:\n";
  for (const auto& [routeName, what] : kinds) {
    std::string list;
    for (const std::string& kind : what) list += (list.empty() ? "" : ", ") + kind;
    out += "    " + routeName + ": " + list + "\n";
  }
  out += "In full:\n";
  for (const auto& [routeName, lines] : found) {
    out += "  " + routeName + "\n";
    for (const auto& [line, readers] : lines) {
      std::string who;
      for (const std::string& r : readers) who += (who.empty() ? "" : ", ") + r;
      out += "    " + line + " (as " + who + ")\n";
    }
  }
  return out;
}

class DemoWorldWalk : public testing_support::DemoServerTest {
 protected:
  Json call(const char* service, const char* method, const Json& params, const std::string& token) {
    return callNamed(server.api(), service, method, params, token).json;
  }

  // Everyone the walk reads as: nobody logged in, then each demo user, each with a password of his own (so that a
  // password in a reply tells whose it is) and a code waiting for his number.
  void logInReaders() {
    readers_.push_back({"", "", "nobody logged in"});
    for (const char* phone : kDemoPhones) {
      const ITUser user = logIn(phone);
      readers_.push_back({user.userId, user.token, user.userName});
      const Json changed = call(
          "userService", "changePwd",
          {{"accountNo", phone}, {"oldPassword", kDemoPassword}, {"newPassword", std::string("walk-") + phone + "-pw"}},
          user.token);
      EXPECT_EQ(changed.value("code", ""), "SUCCESS") << changed.dump();
      const Json sent = call("smsService", "sendVeriCode", {{"cellphone", phone}, {"veriType", "RESETVERICODE"}}, "");
      EXPECT_EQ(sent.value("code", ""), "SUCCESS") << sent.dump();
    }
  }

  // What the plain paths need to answer with data, made before the walk reads the world, so that every call meets
  // them: a picture kept, and charge orders of the first demo user: one for each provider's notice, one paid.
  void prepareWorld() {
    // The salons whose phase the seed sets seconds or minutes from its start keep it for the whole walk.
    testing_support::holdTimes(server, demo::kSalonMeetingUnderway, -210, 210 + 3600);
    testing_support::holdTimes(server, demo::kSalonFullAttendance, -(2 * 3600 + 120), 2 * 3600);
    testing_support::holdTimes(server, demo::kSalonMeetingMode, 3600, 300);
    const Reader& payer = readers_.at(1);
    filled_["day"] = demo::nowPlus(10 * 24 * 3600).substr(0, 10);
    filled_["resetCode"] = server.sms().lastCodeTo("13800138003");
    auto code = [&](const char* number, const char* purpose, const std::string& token) {
      const Json sent = call("smsService", "sendVeriCode", {{"cellphone", number}, {"veriType", purpose}}, token);
      EXPECT_EQ(sent.value("code", ""), "SUCCESS") << sent.dump();
      return server.sms().lastCodeTo(number);
    };
    filled_["registerCode"] = code("13900000997", "REGISTERVERICODE", "");
    filled_["bindCode"] = code("13900000998", "BINDCELLPHONE", payer.token);
    // A standing requirement of 周毅's, for the route that reads them back.
    const Json saved = call("requirementService", "saveVarudaZequirement",
                            {{"userId", readers_.at(2).userId}, {"demand", kSexRequirement}}, readers_.at(2).token);
    EXPECT_EQ(saved.value("code", ""), "SUCCESS") << saved.dump();
    const RouteReply upload =
        callRoute(server.api(), {"/uploadImage.do", "", "", demo::kAnyone}, {{"file", "walk picture"}}, "");
    filled_["upload"] = upload.json.value("newName", "");
    filled_["uploadId"] = upload.json.value("id", "");
    auto order = [&](const char* type) {
      return callNamed(server.api(), "balanceOperationService", "submitChargeApplication",
                       {{"userId", payer.userId}, {"sellerId", ""}, {"money", "12.34"}, {"type", type}}, payer.token)
          .json.value("result", "");
    };
    filled_["alipayOrder"] = order("alipay");
    filled_["orderYuan"] = "12.34";
    const std::string weChat = order("WXPay");
    filled_["wxPrepay"] = callNamed(server.api(), "tencentPayService", "unificationPay",
                                    {{"orderId", weChat}, {"price", "1234"}}, payer.token)
                              .json.value("result", Json::object())
                              .value("prepayid", "");
    const std::string paid = order("alipay");
    const RouteReply notice = callRoute(server.api(), {"/alipay.do", "", "", demo::kAnyone},
                                        signedNotice({{"out_trade_no", paid},
                                                      {"total_fee", "12.34"},
                                                      {"trade_status", "TRADE_SUCCESS"},
                                                      {"sign_type", "HMAC-SHA256"}},
                                                     server.paymentNoticeKey()),
                                        "");
    EXPECT_EQ(notice.body, "success");
    for (const auto& [name, value] : filled_) EXPECT_FALSE(value.empty()) << name;
  }
  // The text with each "{NAME}" replaced by the value prepareWorld made under that name.
  std::string fillIn(std::string text) const {
    for (const auto& [name, value] : filled_) {
      const std::string mark = "{" + name + "}";
      for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
        text.replace(at, mark.size(), value);
      }
    }
    return text;
  }

  void scan(const std::string& routeName, const Reader& reader, const RouteReply& reply,
            const std::set<std::string>& sent, const std::vector<const std::vector<Secret>*>& lists,
            const std::set<std::string>& everyones) {
    for (const SecretShown& shown : secretsShown(reply, sent, lists, everyones)) {
      leaks_[routeName][shown.path + ": " + shown.what].insert(reader.name);
      leakKinds_[routeName].insert(shown.kind);
    }
  }

  // Whether the change is the caller's to make: a record that named him already (or, added, names him or names no
  // user yet: a new account, a code for a number nobody holds), or no more than a count of tries, in the account's
  // record or in one of its own beside it.
  static bool callersOwn(const Change& c, const Reader& caller, const WorldReading& world) {
    if (!c.before.is_null() && !c.after.is_null() && !c.members.empty() &&
        std::all_of(c.members.begin(), c.members.end(), [&](const std::string& member) {
          return std::any_of(std::begin(kChangedForOthers), std::end(kChangedForOthers),
                             [&](const auto& by) { return c.kind + "." + member == by.first; });
        })) {
      return true;
    }
    const Json& record = c.before.is_null() ? c.after : c.before;
    const std::set<std::string> named = world.namedIn(record);
    if (!caller.userId.empty() && named.count(caller.userId)) return true;
    if (c.before.is_null() && named.empty()) return true;
    return callersOwnTries(c, world);
  }
  // Whether the change is no more than a count of tries.
  static bool callersOwnTries(const Change& c, const WorldReading& world) {
    const Json& record = c.before.is_null() ? c.after : c.before;
    std::vector<std::string> members = c.members;
    if (c.before.is_null() || c.after.is_null()) {
      for (const auto& [member, value] : record.items()) {
        if (world.namedIn(Json{{member, value}}).empty()) members.push_back(member);
      }
    }
    return !members.empty() && std::all_of(members.begin(), members.end(), [](const std::string& member) {
      return std::any_of(std::begin(kTryCounterWords), std::end(kTryCounterWords),
                         [&](const char* word) { return lower(member).find(word) != std::string::npos; });
    });
  }

  // Everyone whose the record is: the users it names, and, for a record of a meeting (one that names an invitation)
  // or a meeting itself, the meeting's sides: its publisher, its invitee and whoever takes part in it. An application
  // is its applicant's and its publisher's; a meeting's sign-ins and evaluations, and a salon's seats, its sides'.
  static std::set<std::string> partiesOf(const Change& c, const WorldReading& world) {
    const Json& record = c.before.is_null() ? c.after : c.before;
    std::set<std::string> parties = world.namedIn(record);
    const std::string inviteId = c.kind == "invites"  ? record.value("id", "")
                                 : record.is_object() ? record.value("inviteId", "")
                                                      : "";
    if (inviteId.empty()) return parties;
    for (const Json& invite : world.records("invites")) {
      if (invite.value("id", "") != inviteId) continue;
      for (const char* side : {"userId", "toId"}) {
        if (world.isUser(invite.value(side, ""))) parties.insert(invite.value(side, ""));
      }
    }
    for (const Json& a : world.records("applications")) {
      if (a.value("inviteId", "") == inviteId && demo::takesPart(a.value("inviteStatus", "")) &&
          world.isUser(a.value("applicant", ""))) {
        parties.insert(a.value("applicant", ""));
      }
    }
    return parties;
  }
  // Whether the change removes a record that is another's too: a delete by one side of what the other side keeps.
  // Messages are their addressee's and a follow its follower's alone, whoever else they name.
  static bool removesAnothers(const Change& c, const Reader& caller, const WorldReading& world) {
    // A cancelled salon's hold goes back to its bidder: his money, no record the other side keeps.
    if (!c.after.is_null() || c.kind == "bidHolds") return false;
    for (const auto& [kind, owner] : kSingleOwnerKinds) {
      if (c.kind == kind) return c.before.value(owner, "") != caller.userId;
    }
    const std::set<std::string> parties = partiesOf(c, world);
    return std::any_of(parties.begin(), parties.end(), [&](const std::string& p) { return p != caller.userId; }) &&
           !callersOwnTries(c, world);
  }

  // `namingHisOwn`: the call names the caller's own things, and may change others' records with them (a cancelled
  // salon gives its bidders their money back), but for removing what is another's too.
  void noteChanges(const std::string& routeName, const Reader& caller, const std::vector<Change>& changes,
                   const WorldReading& world, bool namingHisOwn) {
    for (const Change& c : changes) {
      const bool removal = removesAnothers(c, caller, world);
      if (!removal && (namingHisOwn || callersOwn(c, caller, world))) continue;
      std::string whose;
      for (const std::string& user :
           removal ? partiesOf(c, world) : world.namedIn(c.before.is_null() ? c.after : c.before)) {
        whose += (whose.empty() ? " of " : ", ") + world.nameOf(user);
      }
      std::string how = c.before.is_null() ? "added" : c.after.is_null() ? "removed" : "changed";
      for (size_t i = 0; i < c.members.size(); ++i) how += (i ? ", " : " ") + c.members[i];
      const std::string id = secretValues_.count(c.id) ? masked(c.id) : c.id;
      writes_[routeName][c.kind + " " + id + whose + ": " + how].insert(caller.name);
      writeKinds_[routeName].insert(c.kind);
    }
  }

  // Walks the routes named (every route when none is) as every reader, noting what the replies show and what the
  // calls change.
  void walk(const std::set<std::string>& only = {}) {
    logInReaders();
    prepareWorld();
    demo::WorldStore& store = server.world();
    const WorldReading world(store.snapshot());
    const std::set<std::string> everyones = everyonesValues(world);
    const std::vector<Secret> secrets = secretsOf(world);
    const auto open = openProfiles(store, readers_, world);
    std::map<std::string, std::vector<Secret>> forReader;
    for (const Reader& reader : readers_)
      forReader[reader.userId] = secretsFor(reader, world, secrets, open, everyones);
    numbers_ = numbersKnown(world);
    std::vector<Secret> codes = codesSent(server, numbers_);
    for (const Secret& s : secrets) secretValues_.insert(s.value);
    IdPools ids(world, secretValues_);
    auto writesSeen = store.writes();

    for (const demo::Route& route : server.api().routes()) {
      const std::string routeName = nameOf(route);
      if (!only.empty() && !only.count(routeName)) continue;
      auto row = demo_routes_test::routeTable().find(routeName);
      if (row == demo_routes_test::routeTable().end()) {
        ADD_FAILURE() << routeName << " has no row in the route table: the walk needs its sample";
        continue;
      }
      demo::Route asked = route;
      Json sample;
      if (route.path == "/api.do") {
        sample = Json::parse(fillIn(row->second.sample));
        // Every row of a list, not its first page alone.
        if (sample.is_object() && !sample.contains("pageSize")) sample["pageSize"] = "100";
      } else {
        asked.path = fillIn(row->second.sample);
        sample = Json::parse(fillIn(row->second.fields));
        if (sample.contains("sign_type")) sample = signedNotice(sample, server.paymentNoticeKey());
      }
      // The id parameters the sample names, at its top or inside one of its objects, but where the caller names
      // himself.
      std::vector<std::pair<std::string, std::string>> idParams;  // (the object or "", the key)
      auto collect = [&](const Json& scope, const std::string& inside) {
        for (const auto& [key, value] : scope.items()) {
          const bool callers = route.access.kind == demo::Access::Kind::ActsAs && key == route.access.key &&
                               inside == (route.access.inside ? route.access.inside : "");
          if (idLike(key) && !value.is_structured() && !callers) idParams.push_back({inside, key});
        }
      };
      if (sample.is_object()) {
        collect(sample, "");
        for (const auto& [key, value] : sample.items()) {
          if (value.is_object()) collect(value, key);
        }
      }
      for (const Reader& reader : readers_) {
        Json base = sample;
        if (!reader.userId.empty()) demo_routes_test::nameCaller(route, base, reader.userId);
        std::vector<std::pair<Json, std::string>> variants = {{base, ""}};  // the parameters, and the id they name
        // Nobody logged in gets the one refusal whatever the ids, where the route is not open to anyone.
        if (!reader.userId.empty() || route.access.kind == demo::Access::Kind::Anyone) {
          for (const auto& [inside, key] : idParams) {
            for (const std::string& id : ids.forParameter(key)) {
              Json params = base;
              (inside.empty() ? params : params[inside])[key] = id;
              variants.push_back({params, id});
            }
          }
        }
        for (const auto& [params, named] : variants) {
          ++calls_;
          const RouteReply reply = callRoute(server.api(), asked, params, reader.token);
          // A way in that took its secret acts for the account it proved, whose changes and reply they are.
          const bool wayIn = std::find(std::begin(kWaysIn), std::end(kWaysIn), routeName) != std::end(kWaysIn) &&
                             reply.json.is_object() && reply.json.value("code", "") == "SUCCESS";
          Reader replyReader = reader;
          if (wayIn) {
            for (const Json& user : world.records("users")) {
              if (user.value("cellphone", "") == params.value("accountNo", "")) {
                replyReader = {user.value("userId", ""), "", user.value("nickName", "")};
              }
            }
            if (!forReader.count(replyReader.userId)) {
              forReader[replyReader.userId] = secretsFor(replyReader, world, secrets, open, everyones);
            }
          }
          Reach& reach = reached_[routeName];
          reach.withContent = reach.withContent || succeedsWithContent(reply, false);
          reach.bare = reach.bare || bareSuccess(reply);
          reach.result = reach.result || (reply.json.is_object() && reply.json.contains("result"));
          const auto writes = store.writes();
          if (writes != writesSeen) {
            std::set<std::string> kinds;
            for (const auto& [kind, count] : writes) {
              if (writesSeen[kind] != count) kinds.insert(kind);
            }
            const std::vector<Change> changes = changesIn(world, store, kinds);
            // A call naming the caller's own things may change others' records with them (a cancelled salon gives
            // its bidders their money back): only a call naming another's things is held to changing none of his.
            // A payment provider's signed notice is the provider's word, whoever carries it.
            const bool providers = params.is_object() && params.contains("sign");
            if (!providers && !wayIn) {
              noteChanges(routeName, reader, changes, world, !reader.userId.empty() && ids.names(named, reader.userId));
            }
            undo(store, world, changes);
            if (kinds.count("smsCodes")) {
              codes = codesSent(server, numbers_);
              for (const Secret& s : codes) secretValues_.insert(s.value);
            }
            writesSeen = store.writes();
          }
          // What the call itself sent is no secret to its caller.
          scan(routeName, replyReader, reply, textsOf(params), {&forReader[replyReader.userId], &codes}, everyones);
        }
      }
    }
    std::set<std::string> kinds;
    const Json after = store.snapshot();
    for (const auto& [kind, list] : after.items()) kinds.insert(kind);
    EXPECT_TRUE(changesIn(world, store, kinds).empty()) << "the walk left the world changed";
  }

  // Whether some caller got a route's success with content, whether one got its bare success, and whether any success
  // of it had a result.
  struct Reach {
    bool withContent = false, bare = false;
    bool result = false;
  };
  // Whether the route succeeded with content for some caller: with a non-empty result, or, for an action whose
  // successes carry no result at all, with its bare success.
  bool reached(const std::string& routeName) const {
    auto it = reached_.find(routeName);
    if (it == reached_.end()) return false;
    return it->second.withContent || (!it->second.result && it->second.bare);
  }

  std::vector<Reader> readers_;
  std::map<std::string, Reach> reached_;
  std::map<std::string, std::string> filled_;  // prepareWorld's values by name
  std::set<std::string> numbers_;              // every number the walk may see a code sent to
  std::set<std::string> secretValues_;         // for a failure to mask where a record's id is one
  Findings leaks_, writes_;
  std::map<std::string, std::set<std::string>> leakKinds_, writeKinds_;
  size_t calls_ = 0;
};

// The walk of every route, in shards that the test processes share (a route in one shard alone): no reply shows its
// reader what is not his, no call changes what is another's, and every route answers some caller with data, since a
// walk that reads mostly refusals proves little.
class DemoWorldWalkShard : public DemoWorldWalk, public ::testing::WithParamInterface<size_t> {};

TEST_P(DemoWorldWalkShard, NoRouteShowsAReaderWhatIsNotHisOrChangesAnothersRecords) {
  std::set<std::string> routes;
  const std::vector<demo::Route> all = server.api().routes();
  for (size_t i = GetParam(); i < all.size(); i += kWalkShards) routes.insert(nameOf(all[i]));
  walk(routes);
  std::string unreached;
  for (const std::string& name : routes) {
    const bool excused = routesWithoutData().count(name) > 0;
    if (!reached(name) && !excused) unreached += "  " + name + "\n";
    if (reached(name) && excused) unreached += "  " + name + " (listed without data, yet it answered with data)\n";
  }
  EXPECT_TRUE(unreached.empty()) << "Routes that no caller of the walk made succeed with content:\n" << unreached;
  EXPECT_TRUE(leaks_.empty()) << "Replies that show their reader what is not his, in " << calls_ << " calls:\n"
                              << report(leaks_, leakKinds_);
  EXPECT_TRUE(writes_.empty()) << "Calls naming another's things that change what is his, and deletes by one side of "
                                  "what the other keeps:\n"
                               << report(writes_, writeKinds_);
}

INSTANTIATE_TEST_SUITE_P(Shards, DemoWorldWalkShard, ::testing::Range<size_t>(0, kWalkShards));

// The walk finds what it looks for wherever a reply carries it: a salon whose title carries its password shows the
// password to everyone who reads the salon, but its publisher.
TEST_F(DemoWorldWalk, FindsASecretWhereverAReplyCarriesIt) {
  const char* kRoute = "inviteService/getSalonInviteInfo";
  Json salon;
  for (const Json& invite : server.world().records("invites")) {
    if (!salon.is_object() && !invite.value("invitePassword", "").empty()) salon = invite;
  }
  ASSERT_TRUE(salon.is_object()) << "no salon with a password";
  salon["inviteTitie"] = "口令" + salon.value("invitePassword", "") + "的沙龙";
  server.world().put("invites", "id", salon);
  walk({kRoute});
  std::set<std::string> shownTo, everyoneElse;
  for (const auto& [line, readers] : leaks_[kRoute]) {
    if (line.find("salon password") != std::string::npos) shownTo.insert(readers.begin(), readers.end());
  }
  for (const Reader& reader : readers_) {
    if (!reader.userId.empty() && reader.userId != salon.value("userId", "")) everyoneElse.insert(reader.name);
  }
  ASSERT_FALSE(everyoneElse.empty());
  EXPECT_EQ(shownTo, everyoneElse) << report(leaks_, leakKinds_);
}

// A salon's password is its publisher's secret, but the same digits inside a merchant's landline, a value of a record
// that names nobody, are that public value, not the password: a password drawn as a landline's area code ("0755" in
// "0755-86001234") is shown by no reply that shows the landline. As a value of its own, or inside a text that is no
// public value, it is.
TEST_F(DemoWorldWalk, TellsASecretFromTheSameDigitsInsideAPublicText) {
  demo::WorldStore& store = server.world();
  std::string landline;
  for (const Json& seller : store.records("sellers")) {
    const std::string number = seller.value("landlineNumber", "");
    if (landline.empty() && number.size() > 5 && number[4] == '-') landline = number;
  }
  ASSERT_FALSE(landline.empty()) << "no merchant's landline with a four-digit area code";
  const std::string password = landline.substr(0, 4);
  Json salon;
  for (const Json& invite : store.records("invites")) {
    if (!salon.is_object() && !invite.value("invitePassword", "").empty()) salon = invite;
  }
  ASSERT_TRUE(salon.is_object()) << "no salon with a password";
  salon["invitePassword"] = password;
  store.put("invites", "id", salon);
  const WorldReading world(store.snapshot());
  const std::set<std::string> everyones = everyonesValues(world);
  ASSERT_TRUE(everyones.count(landline)) << landline << " is no public value";
  const std::string stranger = salon.value("userId", "") == "u-1001" ? "u-1002" : "u-1001";
  const std::vector<Secret> secrets = secretsFor({stranger, "", "a stranger"}, world, secretsOf(world), {}, everyones);
  ASSERT_TRUE(std::any_of(secrets.begin(), secrets.end(), [&](const Secret& s) { return s.value == password; }));

  struct Case {
    const char* what;
    Json result;
    std::set<std::string> shownAt;
  };
  const Case cases[] = {
      {"inside the landline", {{"landlineNumber", landline}}, {}},
      {"as its own value", {{"invitePassword", password}}, {"result.invitePassword"}},
      {"inside a landline no record holds", {{"landlineNumber", password + "-80000000"}}, {"result.landlineNumber"}},
      {"inside a title, beside the landline",
       {{"landlineNumber", landline}, {"inviteTitie", "口令" + password + "的沙龙"}},
       {"result.inviteTitie"}},
  };
  for (const Case& c : cases) {
    const RouteReply reply{{{"code", "SUCCESS"}, {"result", c.result}}, "", 200};
    std::set<std::string> shownAt;
    for (const SecretShown& shown : secretsShown(reply, {}, {&secrets}, everyones)) {
      if (shown.kind == "salon password") shownAt.insert(shown.path);
    }
    EXPECT_EQ(shownAt, c.shownAt) << "the password " << c.what;
  }
  // Read without the public values, the landline shows the password's digits as a word.
  const RouteReply landlineAlone{{{"code", "SUCCESS"}, {"result", {{"landlineNumber", landline}}}}, "", 200};
  EXPECT_FALSE(secretsShown(landlineAlone, {}, {&secrets}).empty());
}

// An outside account's login key is its holder's secret: a name that is the key shows it to everyone who reads him.
TEST_F(DemoWorldWalk, FindsAnOutsideAccountsLoginKey) {
  const char* kRoute = "userService/getUserHomepage";
  Json user = server.world().find("users", "userId", "u-1001");
  user["thirdPartyType"] = "qq";
  user["thirdPartyKey"] = "qq:key-of-u-1001";
  user["userName"] = "qq:key-of-u-1001";
  server.world().put("users", "userId", user);
  walk({kRoute});
  std::set<std::string> shownTo;
  for (const auto& [line, readers] : leaks_[kRoute]) {
    if (line.find("outside-account login key") != std::string::npos) shownTo.insert(readers.begin(), readers.end());
  }
  std::set<std::string> others;
  for (const Reader& reader : readers_) {
    if (!reader.userId.empty() && reader.userId != "u-1001") others.insert(reader.name);
  }
  EXPECT_EQ(shownTo, others) << report(leaks_, leakKinds_);
}

// The walk finds a call that changes another's record: a route made to write, after its own work, into the record of
// the first user who is not its caller. Every logged-in caller changes someone else's, and the world is put back.
TEST_F(DemoWorldWalk, FindsACallThatChangesAnothersRecord) {
  const char* kService = "userService";
  const char* kMethod = "changeChannelId";
  demo::WorldStore& store = server.world();
  ASSERT_TRUE(plantAfter(server.api(), store, kService, kMethod, demo::actsAs("userId"), [&store](const Json& caller) {
    for (Json user : store.records("users")) {
      if (caller.is_object() && user.value("userId", "") != caller.value("userId", "")) {
        user["channelId"] = "walk";
        store.put("users", "userId", user);
        break;
      }
    }
  }));
  const std::string route = std::string(kService) + "/" + kMethod;
  walk({route});
  std::set<std::string> callers, loggedIn;
  for (const auto& [line, who] : writes_[route]) {
    EXPECT_NE(line.find("users u-"), std::string::npos) << line;
    EXPECT_NE(line.find("changed channelId"), std::string::npos) << line;
    callers.insert(who.begin(), who.end());
  }
  for (const Reader& reader : readers_) {
    if (!reader.userId.empty()) loggedIn.insert(reader.name);
  }
  EXPECT_EQ(callers, loggedIn) << report(writes_, writeKinds_);
}

}  // namespace
}  // namespace demo_world_walk_test
