/*
 * Keeps the world as one JSON object with one array of records per kind, every access taken under
 * mutex_. Look-ups by a member go through per-kind indexes that map member text to the position of
 * the first record holding it. indexOf builds them on first use, keepIndexes adjusts them on every
 * put, and they are dropped whenever positions shift. While a journal is open, put asks the
 * schema's writeRefusal about each write before locking, and put and removeIf log how to undo each
 * write. closeJournal replays that log backwards when a fault was met and restores the write
 * counts.
 */
#include "WorldStore.h"

#include <algorithm>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "DemoSchema.h"

namespace demo {

using Json = nlohmann::json;

namespace {

// Strings read as their content and anything else as its JSON dump, so a number 5 and the string
// "5" both read "5".
std::string asText(const Json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// Whether the record's member `key` is `value` (as text), read in place: every look-up by id runs once per record.
bool memberIs(const Json& record, const std::string& key, const std::string& value) {
  if (!record.is_object()) return false;
  const auto it = record.find(key);
  if (it == record.end()) return false;
  // Same text rule as asText, without copying a string member.
  return it->is_string() ? it->get_ref<const std::string&>() == value : it->dump() == value;
}

constexpr const char* kWorldStoreSeed = R"({
  "version": [
    {"id": "v3", "appName": "邀约", "appType": "ios", "updateType": "0", "version": "3", "remark": "修复已知问题"}
  ],
  "users": [
    {"userId": "u-1001", "nickName": "林晓", "sex": "0", "age": "27", "city": "北京",
     "certification": "pass", "portrait": "portrait_1001.jpg"},
    {"userId": "u-1002", "nickName": "周毅", "sex": "1", "age": "31", "city": "北京",
     "certification": "audit", "portrait": "portrait_1002.jpg"},
    {"userId": "u-1003", "nickName": "陈冉", "sex": "0", "age": "24", "city": "上海",
     "certification": "", "portrait": ""}
  ],
  "merchants": [
    {"merchantId": "m-2001", "name": "静园咖啡", "address": "北京市朝阳区建国路 88 号", "logo": "seller_2001.jpg",
     "products": [{"productId": "p-1", "name": "手冲咖啡", "price": "38.00"},
                  {"productId": "p-2", "name": "芝士蛋糕", "price": "32.00"}]},
    {"merchantId": "m-2002", "name": "山海小馆", "address": "上海市徐汇区衡山路 12 号", "logo": "seller_2002.jpg",
     "products": [{"productId": "p-3", "name": "双人套餐", "price": "168.00"}]}
  ],
  "invitations": [
    {"inviteId": "i-3001", "userId": "u-1001", "merchantId": "m-2001", "theme": "周末咖啡聊摄影",
     "state": "publish", "payType": "1", "inviteTime": "2024-06-01 15:00:00"},
    {"inviteId": "i-3002", "userId": "u-1002", "merchantId": "m-2002", "theme": "一起尝尝本帮菜",
     "state": "accept", "payType": "2", "inviteTime": "2024-06-02 18:30:00", "acceptUserId": "u-1003"},
    {"inviteId": "i-3003", "userId": "u-1003", "merchantId": "m-2001", "theme": "读书会",
     "state": "finish", "payType": "1", "inviteTime": "2024-05-20 10:00:00", "acceptUserId": "u-1001"}
  ]
})";

}  // namespace

struct WorldStore::Journal {
  // One write to undo: the record it replaced (at `at`), added (at the end) or removed (from `at`, in order); and
  // whether the write made the kind.
  struct Undo {
    enum class Was { Replaced, Added, Removed } was;
    std::string kind;
    size_t at = 0;
    Json record;
    // True when the kind did not exist before this write, so undoing it erases the kind again;
    // removals leave it false.
    bool madeKind = false;
  };
  std::vector<Undo> undo;
  // The write counts as they stood at opening, put back on rollback so a refused call leaves
  // writes() unchanged.
  std::map<std::string, unsigned long long> writes;
  // The first fault only: once it is set, put checks no further writes of the call.
  SchemaRefusal refusal;
};

// world_ is held by pointer, so the header needs only the JSON forward declarations; the world
// starts with no kinds.
WorldStore::WorldStore() : world_(std::make_unique<Json>(Json::object())) {}
WorldStore::~WorldStore() = default;

std::unique_ptr<WorldStore> WorldStore::seeded() {
  auto store = std::make_unique<WorldStore>();
  *store->world_ = Json::parse(kWorldStoreSeed, nullptr, false);
  return store;
}

std::vector<Json> WorldStore::records(const std::string& kind) const {
  std::lock_guard lock(mutex_);
  auto it = world_->find(kind);
  // A missing kind, or one whose value is not an array, gives an empty list; otherwise every
  // record is copied out.
  if (it == world_->end() || !it->is_array()) return {};
  return std::vector<Json>(it->begin(), it->end());
}

bool WorldStore::any(const std::string& kind, const std::function<bool(const Json&)>& test) const {
  std::lock_guard lock(mutex_);
  auto it = world_->find(kind);
  if (it == world_->end() || !it->is_array()) return false;
  for (const auto& record : *it) {
    if (test(record)) return true;
  }
  return false;
}

size_t WorldStore::count(const std::string& kind, const std::function<bool(const Json&)>& test) const {
  std::lock_guard lock(mutex_);
  auto it = world_->find(kind);
  if (it == world_->end() || !it->is_array()) return 0;
  return static_cast<size_t>(std::count_if(it->begin(), it->end(), test));
}

const WorldStore::ValueIndex& WorldStore::indexOf(const std::string& kind, const std::string& key,
                                                  const Json& list) const {
  // Runs with mutex_ held; indexes_ is mutable so the const find can build one. try_emplace makes
  // an index only on the first look-up by this kind and key, and that index is then filled from
  // the list.
  auto [at, made] = indexes_[kind].try_emplace(key);
  if (made) {
    // For records whose member reads "a", "b", "a" the index holds a at 0 and b at 1 and is marked
    // not unique; non-objects and records lacking the member are left out.
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& record = list[i];
      if (!record.is_object()) continue;
      const auto member = record.find(key);
      // The first record of a value is the one a look-up finds.
      if (member != record.end() && !at->second.at.try_emplace(asText(*member), i).second) at->second.unique = false;
    }
  }
  return at->second;
}

void WorldStore::keepIndexes(const std::string& kind, const Json* replaced, const Json& record, size_t at) {
  auto kindIndexes = indexes_.find(kind);
  // A kind never looked up has no indexes to keep.
  if (kindIndexes == indexes_.end()) return;
  for (auto index = kindIndexes->second.begin(); index != kindIndexes->second.end();) {
    const std::string& key = index->first;
    ValueIndex& values = index->second;
    const auto valueOf = [&key](const Json* r) -> std::optional<std::string> {
      if (!r || !r->is_object()) return std::nullopt;
      const auto member = r->find(key);
      return member == r->end() ? std::nullopt : std::optional(asText(*member));
    };
    const auto before = valueOf(replaced), after = valueOf(&record);
    // An unchanged value, including one absent both before and after, leaves this index as it is.
    if (before == after) {
      ++index;
      continue;
    }
    // The old value's entry is touched only if it points at this position; otherwise an earlier
    // record holds it and the entry stays right.
    if (const auto was = before ? values.at.find(*before) : values.at.end();
        was != values.at.end() && was->second == at) {
      // A value the record no longer has may stand in a later record, which only a look at every one would find.
      if (!values.unique) {
        index = kindIndexes->second.erase(index);
        continue;
      }
      values.at.erase(was);
    }
    if (after) {
      auto [now, added] = values.at.try_emplace(*after, at);
      if (!added) {
        values.unique = false;
        // Keeps the earlier position: with "x" at 2 and this record at 5 taking "x", the entry
        // stays 2 and the index becomes non-unique.
        now->second = std::min(now->second, at);
      }
    }
    ++index;
  }
}

Json WorldStore::find(const std::string& kind, const std::string& key, const std::string& value) const {
  std::lock_guard lock(mutex_);
  auto it = world_->find(kind);
  // Answers a copy of the record, or null when the kind is absent, is not an array, or no record
  // holds the value.
  if (it == world_->end() || !it->is_array()) return nullptr;
  const ValueIndex& values = indexOf(kind, key, *it);
  const auto at = values.at.find(value);
  return at == values.at.end() ? Json(nullptr) : (*it)[at->second];
}

void WorldStore::put(const std::string& kind, const std::string& key, const Json& record) {
  // Read before the lock: the schema looks up references and counts in the world. A call already refused is undone
  // whole: its later writes need no check.
  SchemaRefusal refusal;
  // The check runs only while a journal is open and the call has no fault yet; stored is the
  // record now holding the same id, or null for a new one.
  if (journal_ && journal_->refusal.fault.empty()) {
    const Json stored = record.is_object() && record.contains(key) ? find(kind, key, asText(record[key])) : Json();
    refusal = writeRefusal(*this, kind, record, stored);
  }
  std::lock_guard lock(mutex_);
  if (journal_ && !refusal.fault.empty()) journal_->refusal = std::move(refusal);
  // Writes outside a journal count as unchecked, and every put counts toward its kind's writes.
  if (!journal_) ++uncheckedWrites_;
  ++writes_[kind];
  const bool madeKind = !world_->contains(kind);
  Json& list = (*world_)[kind];
  // A kind whose value is not an array is replaced by an empty one, and its indexes are dropped.
  if (!list.is_array()) {
    list = Json::array();
    indexes_.erase(kind);
  }
  // A record without the key is looked up as "", so it replaces a record whose key reads "" or is
  // added.
  std::string id = record.contains(key) ? asText(record[key]) : "";
  const ValueIndex& values = indexOf(kind, key, list);
  if (const auto found = values.at.find(id); found != values.at.end()) {
    const size_t i = found->second;
    Json replaced = std::move(list[i]);
    list[i] = record;
    keepIndexes(kind, &replaced, list[i], i);
    if (journal_) journal_->undo.push_back({Journal::Undo::Was::Replaced, kind, i, std::move(replaced), madeKind});
    return;
  }
  // The size before push_back is the new record's position, which is what undo erases.
  if (journal_) journal_->undo.push_back({Journal::Undo::Was::Added, kind, list.size(), Json(), madeKind});
  list.push_back(record);
  keepIndexes(kind, nullptr, list.back(), list.size() - 1);
}

bool WorldStore::remove(const std::string& kind, const std::string& key, const std::string& value) {
  return removeIf(kind, [&](const Json& record) { return memberIs(record, key, value); }) > 0;
}

size_t WorldStore::removeIf(const std::string& kind, const std::function<bool(const Json&)>& test) {
  std::lock_guard lock(mutex_);
  auto it = world_->find(kind);
  if (it == world_->end() || !it->is_array()) return 0;
  std::vector<std::pair<size_t, Json>> removed;
  // Rebuilding the array keeps the survivors in order in one pass instead of erasing records one
  // at a time.
  Json kept = Json::array();
  for (size_t i = 0; i < it->size(); ++i) {
    Json& record = (*it)[i];
    if (test(record)) {
      removed.emplace_back(i, std::move(record));
    } else {
      kept.push_back(std::move(record));
    }
  }
  *it = std::move(kept);
  // With nothing removed the array holds the same records in the same order, and no write is
  // counted.
  if (removed.empty()) return 0;
  // Records after each removed one shift, so the kind's indexes are dropped and rebuilt on the
  // next look-up.
  indexes_.erase(kind);
  // Kept last first, so that the undo, which runs backwards, puts each back in order, into the place it left.
  for (auto r = removed.rbegin(); journal_ && r != removed.rend(); ++r) {
    journal_->undo.push_back({Journal::Undo::Was::Removed, kind, r->first, std::move(r->second)});
  }
  ++writes_[kind];
  // A removal counts as unchecked even inside a journal, since no schema check saw it.
  ++uncheckedWrites_;
  return removed.size();
}

bool WorldStore::choreDue(const std::string& chore, long long now, long long everySeconds) {
  std::lock_guard lock(mutex_);
  // The first call for a chore stores now and is due.
  const auto [last, first] = choresLast_.try_emplace(chore, now);
  // Not due only while now lies in [last, last + everySeconds): with last 100 and every 60, 130 is
  // not due, 160 is, and 90 (the clock gone back) is due too.
  if (!first && now >= last->second && now < last->second + everySeconds) return false;
  last->second = now;
  return true;
}

Json WorldStore::snapshot() const {
  std::lock_guard lock(mutex_);
  return *world_;
}

std::map<std::string, unsigned long long> WorldStore::writes() const {
  std::lock_guard lock(mutex_);
  return writes_;
}

unsigned long long WorldStore::uncheckedWrites() const {
  std::lock_guard lock(mutex_);
  return uncheckedWrites_;
}

void WorldStore::openJournal() {
  std::lock_guard lock(mutex_);
  // Replaces any journal already open; the write counts are copied for rollback.
  journal_ = std::make_unique<Journal>();
  journal_->writes = writes_;
}

SchemaRefusal WorldStore::closeJournal() {
  std::lock_guard lock(mutex_);
  // With no journal open there is nothing to undo, and the answer is an empty fault.
  if (!journal_) return {};
  SchemaRefusal refusal = std::move(journal_->refusal);
  if (!refusal.fault.empty()) {
    // Last write first, so that each record goes back where it stood when that write found it.
    for (auto undo = journal_->undo.rbegin(); undo != journal_->undo.rend(); ++undo) {
      Json& list = (*world_)[undo->kind];
      switch (undo->was) {
        case Journal::Undo::Was::Replaced:
          list[undo->at] = std::move(undo->record);
          break;
        case Journal::Undo::Was::Added:
          list.erase(list.begin() + static_cast<std::ptrdiff_t>(undo->at));
          break;
        case Journal::Undo::Was::Removed:
          list.insert(list.begin() + static_cast<std::ptrdiff_t>(undo->at), std::move(undo->record));
          break;
      }
      // The write that made the kind had no earlier write of that kind in the call, so erasing the
      // kind here leaves it absent, as before the call.
      if (undo->madeKind) world_->erase(undo->kind);
      // Undone removals and additions shift positions, so each touched kind loses its indexes.
      indexes_.erase(undo->kind);
    }
    writes_ = journal_->writes;
  }
  journal_.reset();
  return refusal;
}

std::string WorldStore::newId(const char* prefix) {
  std::lock_guard lock(mutex_);
  // One counter serves every prefix and starts at 5000: the first id for prefix "a" is "a-5001",
  // and the next id, whatever its prefix, ends in 5002.
  return std::string(prefix) + "-" + std::to_string(++lastId_);
}

}  // namespace demo
