#pragma once
// The demo world as the tests that walk its routes read it: the texts of a value, whose each record is, the ids of
// every kind to put into a call, and what is secret in the world and whose, with the scanner that finds a secret in a
// reply. Shared by the walk of every route and the random walk of calls, so that both hold replies to one notion of a
// secret. Main thread.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DemoServer.h"
#include "WorldStore.h"
#include "core/DemoRouteCalls.h"

namespace demo_routes_test {

using Json = nlohmann::json;

// Parameters that carry ids without saying so in their name, and the member whose ids they take ("": any kind's).
inline constexpr std::pair<const char*, const char*> kIdKeys[] = {{"id", ""}, {"beInvitedUser", "userId"}};
// The members that tell a record's state, by which the walks pick a few records of a kind rather than all.
inline constexpr const char* kStateMembers[] = {"status", "inviteStatus", "inviteType", "isAuditing"};
// Between the texts of a reply laid end to end: in no value.
inline constexpr char kSeparator = '\x1f';

// --- Reading values ---

std::string textOf(const Json& value);
std::string lower(std::string text);
// Calls `each(path, text)` for every scalar below the value and every member name (its path marked "{name}"), the
// path without list indices ("result.list[].user.mobile"), so that the rows of a list are one place.
using TextVisitor = std::function<void(const std::string& path, const std::string& text)>;
void forEachText(const Json& value, const std::string& path, const TextVisitor& each);
bool isName(const std::string& path);
bool isDigit(char c);
bool phoneShaped(const std::string& text);
bool hasDigit(const std::string& text);
// "2024-05-20 10:00:00": a date, which many records share.
bool wireTime(const std::string& text);
std::vector<std::string> characters(const std::string& text);
std::vector<std::string> sixDigitRuns(const std::string& text);
// A secret as a failure may print it: its first and last characters at most.
std::string masked(const std::string& value);

// How a secret is looked for in a text. Short values only as a whole value, since they turn up by chance inside
// unrelated text; numbers only where no digit goes on either side ("4711" is not in "247110"); a code only where no
// letter or digit does, since a run of six digits turns up by chance inside a random name ("9f123456e0.jpg").
enum class Match { Whole, Number, Text, Word };
Match matchFor(const std::string& value);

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

  // The paths of the texts that show the value as the match asks. A text that holds the value among others and is
  // itself one of `publicTexts` (a merchant's landline "0755-86001234" and a password "0755") shows the same
  // characters by chance, not the value.
  std::set<std::string> pathsShowing(const std::string& value, Match match,
                                     const std::set<std::string>& publicTexts = {}) const {
    std::set<std::string> found;
    for (size_t at = all_.find(value); at != std::string::npos; at = all_.find(value, at + 1)) {
      const size_t i = std::upper_bound(starts_.begin(), starts_.end(), at) - starts_.begin() - 1;
      const size_t begin = starts_[i], end = i + 1 < starts_.size() ? starts_[i + 1] - 1 : all_.size() - 1;
      const size_t after = at + value.size();
      const bool whole = at == begin && after == end;
      if (!whole && !publicTexts.empty() && publicTexts.count(all_.substr(begin, end - begin))) continue;
      const bool bounded = (at == 0 || !isDigit(all_[at - 1])) && !isDigit(all_[after]);
      auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
      const bool word = (at == 0 || !alnum(all_[at - 1])) && !alnum(all_[after]);
      if (whole || match == Match::Text || (match == Match::Number && bounded) || (match == Match::Word && word)) {
        found.insert(paths_[i]);
      }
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
// owner and state, and the `newestEach` made last, so that the walk meets every kind of record of every user, and those
// it made itself, without calling each route with all. No secret is an id: neither one of `secrets` (a password, a
// key) nor a key that holds a mobile number (an SMS code's, "13800138002/RESETVERICODE"), which a call would store
// where others read it.
class IdPools {
 public:
  IdPools(const WorldReading& world, const std::set<std::string>& secrets, size_t newestEach = 0)
      : secrets_(secrets), newestEach_(newestEach) {
    // Twice: first every id with its kinds, then a few of each kind, each id in its home kind alone.
    for (const bool picking : {false, true}) {
      for (const auto& [kind, list] : world.all().items()) {
        if (!list.is_array()) continue;
        const std::string key = world.keyOf(kind);
        for (size_t at = 0; at < list.size(); ++at) {
          const Json& record = list[at];
          if (!record.is_object()) continue;
          const std::string owner = world.ownerOf(record);
          newest_ = at + newestEach_ >= list.size();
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

  // The ids of the kind the pools hold ("invites", "users.userEducations").
  const std::vector<std::string>& ofKind(const std::string& kind) {
    static const std::vector<std::string> none;
    auto it = representatives_.find(kind);
    return it == representatives_.end() ? none : it->second;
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
    if (secrets_.count(id) || holdsNumber(id)) return;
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
    if (newest_) signature += "|" + id;
    if (signatures_[kind].insert(signature).second) representatives_[kind].push_back(id);
  }
  static bool holdsNumber(const std::string& id) {
    for (size_t at = 0; at + 11 <= id.size(); ++at) {
      if (phoneShaped(id.substr(at, 11))) return true;
    }
    return false;
  }

  std::set<std::string> secrets_;
  size_t newestEach_ = 0;
  bool newest_ = false;  // whether the record being added is among the newest of its kind

  std::map<std::string, std::vector<std::string>> representatives_;
  std::map<std::string, std::set<std::string>> signatures_;
  std::map<std::string, std::set<std::string>> kindsOfId_;
  std::map<std::string, std::set<std::string>> parties_;
  std::map<std::string, size_t> sizes_;
  std::map<std::string, std::set<std::string>> heldUnder_;
  std::map<std::string, std::vector<std::string>> pools_;
};

// Whether a parameter's name says it carries an id.
bool idLike(const std::string& key);

// --- Secrets: what the world holds that is somebody's alone, and who reads what ---

struct Reader {
  std::string userId;  // "" for nobody logged in
  std::string token;
  std::string name;
};

// What the world holds that is somebody's alone: the numbers, password, login token and position in his record,
// the numbers and picture names of his certificates and bank cards, the password of his salon.
std::vector<Secret> secretsOf(const WorldReading& world);
// The values of the records that name no user (a merchant's position): nobody's secret.
std::set<std::string> everyonesValues(const WorldReading& world);
// For each reader, the users whose closed sections he may see, as each profile's own gate answers him (the gate a
// profile's page asks); nobody logged in sees those that every logged-in reader sees.
std::map<std::string, std::set<std::string>> openProfiles(const demo::WorldStore& store,
                                                          const std::vector<Reader>& readers,
                                                          const WorldReading& world);
// What the reader may not see: the others' secrets but his own values, and the closed sections of the profiles
// closed to him (`open`: openProfiles).
std::vector<Secret> secretsFor(const Reader& reader, const WorldReading& world, const std::vector<Secret>& all,
                               const std::map<std::string, std::set<std::string>>& open,
                               const std::set<std::string>& everyones);
// Every number the world holds and the route table's samples name: where a walk may see a code sent.
std::set<std::string> numbersKnown(const WorldReading& world);
// Every code sent so far to the numbers: nobody may read one from a reply, not even who asked for it, since the code
// proves the phone.
std::vector<Secret> codesSent(demo::DemoServer& server, const std::set<std::string>& numbers);

// One secret a reply shows: where in the reply, and what (masked) for a failure to print.
struct SecretShown {
  std::string path;
  std::string what;
  std::string kind;
};
// The secrets of the lists the reply shows, but those the call itself sent (no secret to its caller) and the same
// characters inside a public text (`publicTexts`: everyonesValues), which hold no secret of anyone's.
std::vector<SecretShown> secretsShown(const RouteReply& reply, const std::set<std::string>& sent,
                                      const std::vector<const std::vector<Secret>*>& lists,
                                      const std::set<std::string>& publicTexts = {});
// Every text of the parameters.
std::set<std::string> textsOf(const Json& params);

}  // namespace demo_routes_test
