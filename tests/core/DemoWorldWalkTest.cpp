// The demo server walked as its readers meet it: every route of its table, called with no token and as each demo
// user, with ids of every kind the world holds in the id parameters the route reads. No reply may show its reader
// what is not his to see, and no call naming another's things may change what is another's. What is secret, and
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
#include "DemoServer.h"
#include "WorldStore.h"
#include "core/DemoRouteCalls.h"
#include "support/DemoServerTest.h"

namespace demo_world_walk_test {
namespace {

using Json = nlohmann::json;
using demo_routes_test::nameOf;

constexpr const char* kDemoPhones[] = {"13800138001", "13800138002", "13800138003", "13800138004"};

// Parameters that carry ids without saying so in their name, and the member whose ids they take ("": any kind's).
constexpr std::pair<const char*, const char*> kIdKeys[] = {{"id", ""}, {"beInvitedUser", "userId"}};
// What a closed profile keeps from a visitor, where a user record holds it: the introduction, the basic information
// below the name and age, the schools and the work. Sex and the profession lists' words are left out: a word any
// list shows is nobody's secret.
constexpr const char* kRestrictedSections[] = {"introduce",
                                               "nativePlace",
                                               "occupation",
                                               "visitingCardId",
                                               "birthday",
                                               "userEducations[].schoolName",
                                               "userWordExperiences[].companyName",
                                               "userWordExperiences[].occupationName"};
// The members that tell a record's state, by which the walk picks a few records of a kind rather than all.
constexpr const char* kStateMembers[] = {"status", "inviteStatus", "inviteType", "isAuditing"};
// Words in the name of a member that counts tries: a wrong code or password counts against the account it was tried
// on, whoever tried it, since that is how guessing is stopped.
constexpr const char* kTryCounterWords[] = {"try", "tries", "fail", "attempt", "guess", "lock", "pause", "wrong"};
// Between the texts of a reply laid end to end: in no value.
constexpr char kSeparator = '\x1f';

// --- Reading values ---

std::string textOf(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Calls `each(path, text)` for every scalar below the value and every member name (its path marked "{name}"), the
// path without list indices ("result.list[].user.mobile"), so that the rows of a list are one place.
using TextVisitor = std::function<void(const std::string& path, const std::string& text)>;
void forEachText(const Json& value, const std::string& path, const TextVisitor& each) {
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) {
      const std::string inner = path.empty() ? key : path + "." + key;
      each(inner + "{name}", key);
      forEachText(member, inner, each);
    }
  } else if (value.is_array()) {
    for (const auto& member : value) forEachText(member, path + "[]", each);
  } else if (!value.is_null()) {
    each(path, textOf(value));
  }
}
bool isName(const std::string& path) { return path.ends_with("{name}"); }

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool allDigits(const std::string& text) { return !text.empty() && std::all_of(text.begin(), text.end(), isDigit); }
bool phoneShaped(const std::string& text) { return text.size() == 11 && text[0] == '1' && allDigits(text); }
bool hasDigit(const std::string& text) { return std::any_of(text.begin(), text.end(), isDigit); }
// "2024-05-20 10:00:00": a date, which many records share.
bool wireTime(const std::string& text) {
  return text.size() >= 10 && allDigits(text.substr(0, 4)) && text[4] == '-' && text[7] == '-';
}
std::vector<std::string> characters(const std::string& text) {
  std::vector<std::string> chars;
  for (size_t i = 0; i < text.size();) {
    size_t j = i + 1;
    while (j < text.size() && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80) ++j;
    chars.push_back(text.substr(i, j - i));
    i = j;
  }
  return chars;
}
std::vector<std::string> sixDigitRuns(const std::string& text) {
  std::vector<std::string> runs;
  for (size_t i = 0; i < text.size();) {
    size_t j = i;
    while (j < text.size() && isDigit(text[j])) ++j;
    if (j - i == 6) runs.push_back(text.substr(i, 6));
    i = j == i ? i + 1 : j;
  }
  return runs;
}

// A secret as a failure may print it: its first and last characters at most.
std::string masked(const std::string& value) {
  const std::vector<std::string> chars = characters(value);
  const size_t n = chars.size(), kept = n >= 8 ? 2 : n >= 5 ? 1 : 0;
  std::string out;
  for (size_t i = 0; i < n; ++i) out += i < kept || i >= n - kept ? chars[i] : "*";
  return out;
}

// How a secret is looked for in a text. Short values only as a whole value, since they turn up by chance inside
// unrelated text; numbers only where no digit goes on either side ("4711" is not in "247110").
enum class Match { Whole, Number, Text };
Match matchFor(const std::string& value) {
  if (value.find_first_not_of("0123456789.") == std::string::npos) {
    return value.size() >= 4 ? Match::Number : Match::Whole;
  }
  return characters(value).size() >= 4 ? Match::Text : Match::Whole;
}

struct Secret {
  std::string kind;              // "mobile number", "closed profile section", ...
  std::string where;             // where the world keeps it ("introduce", "realCarAuthentication.drivingLicense")
  std::set<std::string> owners;  // who may read it (nobody when empty)
  std::string whose;             // whose it is, for a failure to say
  std::string value;
  Match match = Match::Whole;
};

// The texts of a reply laid end to end, so that each secret is looked for once in the whole reply.
class ReplyText {
 public:
  explicit ReplyText(const demo_routes_test::RouteReply& reply) {
    auto add = [&](const std::string& path, const std::string& text) {
      starts_.push_back(all_.size());
      paths_.push_back(path);
      all_ += text;
      all_ += kSeparator;
    };
    if (reply.json.is_null()) {
      add("(body)", reply.body);
    } else {
      forEachText(reply.json, "", add);
    }
  }

  // The paths of the texts that show the value as the match asks.
  std::set<std::string> pathsShowing(const std::string& value, Match match) const {
    std::set<std::string> found;
    for (size_t at = all_.find(value); at != std::string::npos; at = all_.find(value, at + 1)) {
      const size_t i = std::upper_bound(starts_.begin(), starts_.end(), at) - starts_.begin() - 1;
      const size_t begin = starts_[i], end = i + 1 < starts_.size() ? starts_[i + 1] - 1 : all_.size() - 1;
      const size_t after = at + value.size();
      const bool whole = at == begin && after == end;
      const bool bounded = (at == 0 || !isDigit(all_[at - 1])) && !isDigit(all_[after]);
      if (whole || match == Match::Text || (match == Match::Number && bounded)) found.insert(paths_[i]);
    }
    return found;
  }

 private:
  std::string all_;
  std::vector<size_t> starts_;
  std::vector<std::string> paths_;
};

// --- The world as the walk reads it: its users, whose each record is, how records of a kind are told apart ---

class WorldReading {
 public:
  explicit WorldReading(Json world) : world_(std::move(world)) {
    for (const Json& user : records("users")) {
      const std::string id = user.value("userId", "");
      if (id.empty()) continue;
      names_[id] = user.value("nickName", id);
      forEachText(user, "", [&](const std::string& path, const std::string& text) {
        if (!isName(path) && phoneShaped(text)) ++numbers_[text][id];
      });
    }
  }

  const Json& all() const { return world_; }
  std::vector<Json> records(const std::string& kind) const {
    auto it = world_.find(kind);
    return it != world_.end() && it->is_array() ? std::vector<Json>(it->begin(), it->end()) : std::vector<Json>();
  }
  bool isUser(const std::string& id) const { return names_.count(id) > 0; }
  std::string nameOf(const std::string& id) const {
    auto it = names_.find(id);
    return it == names_.end() ? id : it->second;
  }
  const std::map<std::string, std::string>& users() const { return names_; }
  // The users whose records hold the number, and the one who holds it most (his own number, not a referrer's).
  std::set<std::string> holdersOf(const std::string& number) const {
    std::set<std::string> holders;
    auto it = numbers_.find(number);
    if (it != numbers_.end()) {
      for (const auto& [id, times] : it->second) holders.insert(id);
    }
    return holders;
  }
  std::string mainHolderOf(const std::string& number) const {
    std::string main;
    int most = 0;
    auto it = numbers_.find(number);
    if (it == numbers_.end()) return main;
    for (const auto& [id, times] : it->second) {
      if (times > most) main = id, most = times;
    }
    return main;
  }

  // Whose the record is: its "userId" when that is a user, else the first user it names by id.
  std::string ownerOf(const Json& record) const {
    if (record.is_object() && record.contains("userId") && isUser(textOf(record["userId"]))) {
      return textOf(record["userId"]);
    }
    std::string owner;
    forEachText(record, "", [&](const std::string& path, const std::string& text) {
      if (owner.empty() && !isName(path) && isUser(text)) owner = text;
    });
    return owner;
  }
  // The users the record names: by id; or, a record that names nobody by id (a code kept for a number), by a number
  // of theirs inside a text ("13800138003/RESETVERICODE").
  std::set<std::string> namedIn(const Json& record) const {
    std::set<std::string> named;
    forEachText(record, "", [&](const std::string& path, const std::string& text) {
      if (!isName(path) && isUser(text)) named.insert(text);
    });
    if (!named.empty()) return named;
    forEachText(record, "", [&](const std::string& path, const std::string& text) {
      if (isName(path)) return;
      for (const auto& [number, holders] : numbers_) {
        const size_t at = text.find(number);
        if (at == std::string::npos) continue;
        const size_t after = at + number.size();
        if ((at == 0 || !isDigit(text[at - 1])) && (after == text.size() || !isDigit(text[after]))) {
          named.insert(mainHolderOf(number));
        }
      }
    });
    return named;
  }

  // The member that tells the records of a kind apart: present in each, and different in each ("id" first, then the
  // names ending in "Id"); "" when none does.
  std::string keyOf(const std::string& kind) const {
    auto known = keys_.find(kind);
    if (known != keys_.end()) return known->second;
    const std::vector<Json> all = records(kind);
    std::vector<std::string> candidates;
    if (!all.empty() && all.front().is_object()) {
      for (const auto& [key, value] : all.front().items()) candidates.push_back(key);
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const std::string& a, const std::string& b) {
      auto rank = [](const std::string& k) { return k == "id" ? 0 : k.ends_with("Id") ? 1 : 2; };
      return rank(a) < rank(b);
    });
    for (const std::string& key : candidates) {
      std::set<std::string> seen;
      const bool tells = std::all_of(all.begin(), all.end(), [&](const Json& r) {
        return r.is_object() && r.contains(key) && !r[key].is_structured() && seen.insert(textOf(r[key])).second;
      });
      if (tells) return keys_[kind] = key;
    }
    return keys_[kind] = "";
  }

 private:
  Json world_;
  std::map<std::string, std::string> names_;                   // user id -> the name the pages show
  std::map<std::string, std::map<std::string, int>> numbers_;  // a number user records hold -> who, how often
  mutable std::map<std::string, std::string> keys_;
};

// --- The ids the walk puts into the id parameters ---

// A few records of each kind (and of each list of entries inside records, "users.userEducations"): one for each
// owner and state, so that the walk meets every kind of record of every user without calling each route with all.
class IdPools {
 public:
  explicit IdPools(const WorldReading& world) {
    // Twice: first every id with its kinds, then a few of each kind, each id in its home kind alone.
    for (const bool picking : {false, true}) {
      for (const auto& [kind, list] : world.all().items()) {
        const std::string key = world.keyOf(kind);
        for (const Json& record : world.records(kind)) {
          if (!record.is_object()) continue;
          const std::string owner = world.ownerOf(record);
          if (!key.empty() && record[key].is_string()) {
            add(picking, kind, record, textOf(record[key]), owner, world.namedIn(record));
          }
          for (const auto& [member, entries] : record.items()) {
            if (!entries.is_array()) continue;
            for (const Json& entry : entries) {
              if (entry.is_object() && entry.contains("id") && entry["id"].is_string()) {
                add(picking, kind + "." + member, entry, textOf(entry["id"]), owner, world.namedIn(record));
              }
            }
          }
        }
      }
    }
    // Under which member names the world's records hold ids of which kinds.
    forEachText(world.all(), "", [&](const std::string& path, const std::string& text) {
      if (isName(path)) return;
      auto kinds = kindsOfId_.find(text);
      if (kinds == kindsOfId_.end()) return;
      const std::string member = path.substr(path.find_last_of('.') + 1);
      heldUnder_[member].insert(kinds->second.begin(), kinds->second.end());
    });
  }

  // The ids for a parameter: of the kinds the world holds under its name, or whose name holds its name
  // ("messageId": messages), or, for "id", of every kind, a few each. None for a parameter whose name names nothing
  // the world keeps (a channel, an upload's name): the walk leaves its sample.
  const std::vector<std::string>& forParameter(const std::string& name) {
    auto cached = pools_.find(name);
    if (cached != pools_.end()) return cached->second;
    std::string member = name;
    bool everyKind = false;
    for (const auto& [key, takes] : kIdKeys) {
      if (name == key) {
        member = takes;
        everyKind = member.empty();
      }
    }
    std::set<std::string> kinds;
    auto held = heldUnder_.find(member);
    if (held != heldUnder_.end()) kinds = held->second;
    std::string stem = lower(member);
    for (const char* suffix : {"ids", "id"}) {
      if (stem.ends_with(suffix)) {
        stem.resize(stem.size() - std::string(suffix).size());
        break;
      }
    }
    if (kinds.empty() && !stem.empty()) {
      for (const auto& [kind, ids] : representatives_) {
        if (lower(kind).find(stem) != std::string::npos) kinds.insert(kind);
      }
    }
    std::vector<std::string> pool;
    std::set<std::string> taken;
    for (const auto& [kind, ids] : representatives_) {
      if (!everyKind && !kinds.count(kind)) continue;
      for (size_t i = 0; i < ids.size() && (!everyKind || i < kEveryKindEach); ++i) {
        if (taken.insert(ids[i]).second) pool.push_back(ids[i]);
      }
    }
    return pools_[name] = pool;
  }

  // The users the record with the id names: a call naming it by one of them is his own business.
  bool names(const std::string& id, const std::string& userId) const {
    auto it = parties_.find(id);
    return it != parties_.end() && it->second.count(userId);
  }

 private:
  static constexpr size_t kEveryKindEach = 2;
  // Records nobody owns (merchants, the version) are told apart by the members they fill in, a few of them.
  static constexpr size_t kOwnerlessEach = 3;

  void add(bool picking, const std::string& kind, const Json& record, const std::string& id, const std::string& owner,
           const std::set<std::string>& parties) {
    if (!picking) {
      kindsOfId_[id].insert(kind);
      parties_[id].insert(parties.begin(), parties.end());
      ++sizes_[kind];
      return;
    }
    // An id some kinds share (a salon's, also the key of its bids) is picked in the largest of them alone.
    for (const std::string& other : kindsOfId_[id]) {
      if (sizes_[other] > sizes_[kind]) return;
    }
    std::string signature = owner + "|";
    if (owner.empty()) {
      if (representatives_[kind].size() >= kOwnerlessEach) return;
      for (const auto& [key, value] : record.items()) {
        if (!value.is_null() && value != "" && value != Json::array()) signature += key + ",";
      }
    }
    for (const char* state : kStateMembers) signature += "|" + (record.contains(state) ? textOf(record[state]) : "");
    if (signatures_[kind].insert(signature).second) representatives_[kind].push_back(id);
  }

  std::map<std::string, std::vector<std::string>> representatives_;
  std::map<std::string, std::set<std::string>> signatures_;
  std::map<std::string, std::set<std::string>> kindsOfId_;
  std::map<std::string, std::set<std::string>> parties_;
  std::map<std::string, size_t> sizes_;
  std::map<std::string, std::set<std::string>> heldUnder_;
  std::map<std::string, std::vector<std::string>> pools_;
};

bool idLike(const std::string& key) {
  return key.ends_with("Id") || key.ends_with("Ids") ||
         std::any_of(std::begin(kIdKeys), std::end(kIdKeys), [&](const auto& idKey) { return key == idKey.first; });
}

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

struct Reader {
  std::string userId;  // "" for nobody logged in
  std::string token;
  std::string name;
};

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
    for (const demo::Route& route : server.api().routes()) {
      if (route.service == service && route.method == method) {
        return demo_routes_test::callRoute(server.api(), route, params, token).json;
      }
    }
    ADD_FAILURE() << service << "/" << method << " is not served";
    return Json();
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

  // For each reader, the users whose closed sections he may see, as each profile's own gate answers him; nobody
  // logged in sees those that every logged-in reader sees.
  std::map<std::string, std::set<std::string>> openProfiles(const WorldReading& world) {
    std::map<std::string, std::set<std::string>> open;
    for (const Reader& reader : readers_) {
      if (reader.userId.empty()) continue;
      for (const auto& [userId, name] : world.users()) {
        if (userId == reader.userId) continue;
        const Json home = call("userService", "getUserHomepage", {{"userId", userId}}, reader.token);
        EXPECT_EQ(home.value("code", ""), "SUCCESS") << name << "'s profile: " << home.dump();
        if (home.value("result", Json::object()).value("isPass", false)) open[reader.userId].insert(userId);
      }
    }
    for (const auto& entry : world.users()) {
      const std::string& userId = entry.first;
      const bool everyone = std::all_of(readers_.begin(), readers_.end(), [&](const Reader& r) {
        return r.userId.empty() || r.userId == userId || open[r.userId].count(userId);
      });
      if (everyone) open[""].insert(userId);
    }
    return open;
  }

  // What the world holds that is somebody's alone: the numbers, password, login token and position in his record,
  // the numbers and picture names of his certificates and bank cards, the password of his salon.
  static std::vector<Secret> secretsOf(const WorldReading& world) {
    std::map<std::string, Secret> byValue;
    auto add = [&](const std::string& kind, const std::string& where, const std::string& owner,
                   const std::string& value) {
      if (value.empty()) return;
      auto [it, added] = byValue.emplace(value, Secret{kind, where, {}, world.nameOf(owner), value, matchFor(value)});
      if (!owner.empty()) it->second.owners.insert(owner);
    };
    for (const Json& user : world.records("users")) {
      const std::string id = user.value("userId", "");
      forEachText(user, "", [&](const std::string& path, const std::string& text) {
        if (path == "password") add("password", path, id, text);
        if (path == "token") add("login token", path, id, text);
        if (path == "latitude" || path == "longitude") add("position", path, id, text);
      });
    }
    // A number is the secret of all whose records hold it (his own, and those he referred), and his by name.
    for (const Json& user : world.records("users")) {
      forEachText(user, "", [&](const std::string& path, const std::string& text) {
        if (isName(path) || !phoneShaped(text) || byValue.count(text)) return;
        byValue.emplace(text, Secret{"mobile number", "", world.holdersOf(text), world.nameOf(world.mainHolderOf(text)),
                                     text, matchFor(text)});
      });
    }
    for (const char* kind : {"certifications", "bankCards"}) {
      for (const Json& record : world.records(kind)) {
        const std::string owner = world.ownerOf(record);
        forEachText(record, "", [&](const std::string& path, const std::string& text) {
          if (isName(path) || !hasDigit(text) || text.size() < 6 || wireTime(text)) return;
          if (world.isUser(text) || phoneShaped(text)) return;
          add(kind == std::string("bankCards") ? "bank card" : "certificate", path, owner, text);
        });
      }
    }
    for (const Json& invite : world.records("invites")) {
      if (invite.is_object() && invite.contains("invitePassword")) {
        add("salon password", textOf(invite["id"]), invite.value("userId", ""), textOf(invite["invitePassword"]));
      }
    }
    std::vector<Secret> secrets;
    for (auto& [value, secret] : byValue) secrets.push_back(secret);
    return secrets;
  }

  // Every code sent so far to the numbers the world and the route table know: nobody may read one from a reply, not
  // even who asked for it, since the code proves the phone.
  std::vector<Secret> codesSent() {
    std::set<std::string> codes;
    for (const std::string& number : numbers_) {
      for (const std::string& text : server.sms().sentTo(number)) {
        for (const std::string& code : sixDigitRuns(text)) codes.insert(code);
      }
    }
    for (const Json& sent : server.world().records("smsCodes")) {
      if (sent.is_object() && sent.contains("code")) codes.insert(textOf(sent["code"]));
    }
    std::vector<Secret> secrets;
    for (const std::string& code : codes) secrets.push_back({"SMS code", "", {}, "", code, Match::Number});
    return secrets;
  }
  void collectNumbers(const WorldReading& world) {
    auto collect = [&](const std::string& path, const std::string& text) {
      if (!isName(path) && phoneShaped(text)) numbers_.insert(text);
    };
    forEachText(world.all(), "", collect);
    for (const auto& [name, row] : demo_routes_test::routeTable()) {
      const Json sample = Json::parse(row.sample, nullptr, false);
      if (!sample.is_discarded()) forEachText(sample, "", collect);
    }
  }

  // What the reader may not see: the others' secrets but his own values, and the closed sections of the profiles
  // closed to him. A value a record of no user holds (a merchant's position) is nobody's secret.
  static std::vector<Secret> secretsFor(const Reader& reader, const WorldReading& world, const std::vector<Secret>& all,
                                        const std::set<std::string>& openToHim,
                                        const std::set<std::string>& everyones) {
    std::set<std::string> own, open;
    auto restricted = [&](const Json& user, const TextVisitor& each) {
      forEachText(user, "", [&](const std::string& path, const std::string& text) {
        for (const char* section : kRestrictedSections) {
          if (path == section && !text.empty()) each(path, text);
        }
      });
    };
    for (const Json& user : world.records("users")) {
      const std::string id = user.value("userId", "");
      if (!reader.userId.empty() && id == reader.userId) {
        forEachText(user, "", [&](const std::string&, const std::string& text) { own.insert(text); });
      }
      if (openToHim.count(id))
        restricted(user, [&](const std::string&, const std::string& text) { open.insert(text); });
    }
    std::vector<Secret> secrets;
    auto keep = [&](const Secret& s) {
      if (!s.owners.count(reader.userId) && !own.count(s.value) && !everyones.count(s.value)) secrets.push_back(s);
    };
    for (const Secret& s : all) keep(s);
    for (const Json& user : world.records("users")) {
      const std::string owner = user.value("userId", "");
      if (owner == reader.userId || openToHim.count(owner)) continue;
      restricted(user, [&](const std::string& path, const std::string& text) {
        if (!open.count(text)) {
          keep({"closed profile section", path, {owner}, world.nameOf(owner), text, matchFor(text)});
        }
      });
    }
    return secrets;
  }

  void scan(const std::string& routeName, const Reader& reader, const demo_routes_test::RouteReply& reply,
            const std::set<std::string>& sent, const std::vector<const std::vector<Secret>*>& lists) {
    const ReplyText text(reply);
    for (const std::vector<Secret>* secrets : lists) {
      for (const Secret& s : *secrets) {
        if (sent.count(s.value)) continue;
        for (const std::string& path : text.pathsShowing(s.value, s.match)) {
          const std::string what = s.kind + (s.where.empty() ? "" : " (" + s.where + ")") +
                                   (s.whose.empty() ? "" : " of " + s.whose) + " [" + masked(s.value) + "]";
          leaks_[routeName][path + ": " + what].insert(reader.name);
          leakKinds_[routeName].insert(s.kind);
        }
      }
    }
  }

  // Whether the change is the caller's to make: a record that named him already (or, added, names him or names no
  // user yet: a new account, a code for a number nobody holds), or no more than a count of tries, in the account's
  // record or in one of its own beside it.
  static bool callersOwn(const Change& c, const Reader& caller, const WorldReading& world) {
    const Json& record = c.before.is_null() ? c.after : c.before;
    const std::set<std::string> named = world.namedIn(record);
    if (!caller.userId.empty() && named.count(caller.userId)) return true;
    if (c.before.is_null() && named.empty()) return true;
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

  void noteChanges(const std::string& routeName, const Reader& caller, const std::vector<Change>& changes,
                   const WorldReading& world) {
    for (const Change& c : changes) {
      if (callersOwn(c, caller, world)) continue;
      std::string whose;
      for (const std::string& user : world.namedIn(c.before.is_null() ? c.after : c.before)) {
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
    demo::WorldStore& store = server.world();
    const WorldReading world(store.snapshot());
    const std::map<std::string, std::set<std::string>> open = openProfiles(world);
    std::set<std::string> everyones;
    for (const auto& [kind, list] : world.all().items()) {
      for (const Json& record : world.records(kind)) {
        if (!world.namedIn(record).empty()) continue;
        forEachText(record, "", [&](const std::string& path, const std::string& text) {
          if (!isName(path)) everyones.insert(text);
        });
      }
    }
    const std::vector<Secret> secrets = secretsOf(world);
    std::map<std::string, std::vector<Secret>> forReader;
    for (const Reader& reader : readers_) {
      auto it = open.find(reader.userId);
      forReader[reader.userId] =
          secretsFor(reader, world, secrets, it == open.end() ? std::set<std::string>() : it->second, everyones);
    }
    collectNumbers(world);
    std::vector<Secret> codes = codesSent();
    for (const Secret& s : secrets) secretValues_.insert(s.value);
    IdPools ids(world);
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
        sample = Json::parse(row->second.sample);
        // Every row of a list, not its first page alone.
        if (sample.is_object() && !sample.contains("pageSize")) sample["pageSize"] = "100";
      } else {
        asked.path = row->second.sample;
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
          const demo_routes_test::RouteReply reply =
              demo_routes_test::callRoute(server.api(), asked, params, reader.token);
          const auto writes = store.writes();
          if (writes != writesSeen) {
            std::set<std::string> kinds;
            for (const auto& [kind, count] : writes) {
              if (writesSeen[kind] != count) kinds.insert(kind);
            }
            const std::vector<Change> changes = changesIn(world, store, kinds);
            // A call naming the caller's own things may change others' records with them (a cancelled salon gives
            // its bidders their money back): only a call naming another's things is held to changing none of his.
            if (reader.userId.empty() || !ids.names(named, reader.userId))
              noteChanges(routeName, reader, changes, world);
            undo(store, world, changes);
            if (kinds.count("smsCodes")) {
              codes = codesSent();
              for (const Secret& s : codes) secretValues_.insert(s.value);
            }
            writesSeen = store.writes();
          }
          // What the call itself sent is no secret to its caller.
          std::set<std::string> sent;
          forEachText(params, "", [&](const std::string&, const std::string& text) { sent.insert(text); });
          scan(routeName, reader, reply, sent, {&forReader[reader.userId], &codes});
        }
      }
    }
    std::set<std::string> kinds;
    const Json after = store.snapshot();
    for (const auto& [kind, list] : after.items()) kinds.insert(kind);
    EXPECT_TRUE(changesIn(world, store, kinds).empty()) << "the walk left the world changed";
  }

  std::vector<Reader> readers_;
  std::set<std::string> numbers_;       // every number the walk may see a code sent to
  std::set<std::string> secretValues_;  // for a failure to mask where a record's id is one
  Findings leaks_, writes_;
  std::map<std::string, std::set<std::string>> leakKinds_, writeKinds_;
  size_t calls_ = 0;
};

TEST_F(DemoWorldWalk, NoRouteShowsAReaderWhatIsNotHisOrChangesAnothersRecords) {
  walk();
  EXPECT_TRUE(leaks_.empty()) << "Replies that show their reader what is not his, in " << calls_ << " calls:\n"
                              << report(leaks_, leakKinds_);
  EXPECT_TRUE(writes_.empty()) << "Calls naming another's things that change what is his:\n"
                               << report(writes_, writeKinds_);
}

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

// The walk finds a call that changes another's record: a route made to write, after its own work, into the record of
// the first user who is not its caller. Every logged-in caller changes someone else's, and the world is put back.
TEST_F(DemoWorldWalk, FindsACallThatChangesAnothersRecord) {
  const char* kService = "userService";
  const char* kMethod = "changeChannelId";
  const demo::ApiHandler handler = server.api().handlerOf(kService, kMethod);
  ASSERT_TRUE(handler);
  demo::WorldStore& store = server.world();
  server.api().on(kService, kMethod, demo::actsAs("userId"), [handler, &store](const demo::ApiRequest& request) {
    const demo::ApiReply reply = handler(request);
    const Json caller = store.find("users", "token", request.header("x_access_token"));
    for (Json user : store.records("users")) {
      if (caller.is_object() && user.value("userId", "") != caller.value("userId", "")) {
        user["channelId"] = "walk";
        store.put("users", "userId", user);
        break;
      }
    }
    return reply;
  });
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
