#pragma once
// The demo server's world in memory: records of each kind ("users", "merchants", "invitations", ...) as JSON
// objects, keyed by an id member. Thread-safe: the server's handler threads share it.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "DemoSchema.h"

namespace demo {

class WorldStore {
 public:
  WorldStore();
  ~WorldStore();

  // A small believable world: a few users, merchants with products, invitations in several states, the version.
  static std::unique_ptr<WorldStore> seeded();

  std::vector<nlohmann::json> records(const std::string& kind) const;
  // Whether a record of the kind passes the test, looked at in place rather than copied: for the checks that run for
  // every person of every list. The test must not call the store.
  bool any(const std::string& kind, const std::function<bool(const nlohmann::json&)>& test) const;
  // How many records of the kind pass the test, looked at in place: the schema's count of one owner's records.
  size_t count(const std::string& kind, const std::function<bool(const nlohmann::json&)>& test) const;
  // The first record of the kind whose member `key` equals `value` (as text); JSON null when none.
  nlohmann::json find(const std::string& kind, const std::string& key, const std::string& value) const;
  // Replaces the record with the same `key` member, or adds it. The record is checked against its kind's schema
  // (DemoSchema.h): inside a call's journal a write that would leave it outside marks the call, whose writes are then
  // rolled back; outside one (the seeds, a test setting the world up) it is stored as it is.
  void put(const std::string& kind, const std::string& key, const nlohmann::json& record);
  // Removes every record of the kind whose member `key` equals `value`; false when there was none.
  bool remove(const std::string& kind, const std::string& key, const std::string& value);
  // Removes every record of the kind that passes the test, in one pass however many go; how many went. The test must
  // not call the store.
  size_t removeIf(const std::string& kind, const std::function<bool(const nlohmann::json&)>& test);
  // Whether a chore that tidies the world, and need not run before every call, is due at `now` (seconds on the
  // server's clock): true the first time, and then once `everySeconds` have passed since it last was (or the clock
  // went back). Under the call lock.
  bool choreDue(const std::string& chore, long long now, long long everySeconds);
  // The whole world at this moment, read-only: one object of every kind's records, kinds in name order, so that two
  // snapshots compare and print the same whenever the world is the same.
  nlohmann::json snapshot() const;
  // How many writes each kind took so far (every put, every remove that removed something): which kinds were
  // written between two readings, without comparing the world whole.
  std::map<std::string, unsigned long long> writes() const;
  // How many writes no schema check read so far: every put outside a call's journal (the world moved before a call,
  // a test setting it up) and every removal (which may leave a reference to what it removed). Only after those may
  // the whole world lie outside its schema, however every checked write went.
  unsigned long long uncheckedWrites() const;

  // The journal of one call's writes, kept by the one route wrapper (DemoPart): opened before the handler runs,
  // closed after it. It keeps each record a write replaced or removed, never a copy of its kind, so that a write costs
  // about its record. Closing answers the first schema fault a write of the call met (an empty fault when none) and,
  // when there is one, first undoes every write of the call, last first, so that a refused call changes nothing.
  void openJournal();
  SchemaRefusal closeJournal();

  // A new id with the prefix ("a-5001"): one counter for the whole world, so that no two parts make the same id.
  std::string newId(const char* prefix);
  // Held by each call for its whole read-change-write, so that calls of different parts never interleave.
  std::mutex& callMutex() { return callMutex_; }

 private:
  mutable std::mutex mutex_;
  std::mutex callMutex_;
  long lastId_ = 5000;
  std::map<std::string, unsigned long long> writes_;
  unsigned long long uncheckedWrites_ = 0;
  std::map<std::string, long long> choresLast_;
  std::unique_ptr<nlohmann::json> world_;
  // Where the first record of each member value stands, per kind and member looked up by: a look-up by key costs the
  // same however many records the kind holds (a flood of SMS codes slows no call). Made on the first look-up by that
  // member, kept up by every put, and dropped for a kind whose records move (a removal, an undone call) or where a
  // put takes a value away that another record may hold too, which only a look at every record would find.
  struct ValueIndex {
    std::unordered_map<std::string, size_t> at;
    bool unique = true;  // no two records hold one value
  };
  mutable std::map<std::string, std::map<std::string, ValueIndex>> indexes_;
  const ValueIndex& indexOf(const std::string& kind, const std::string& key, const nlohmann::json& list) const;
  void keepIndexes(const std::string& kind, const nlohmann::json* replaced, const nlohmann::json& record, size_t at);
  // The open journal: how to undo each write of the call (the record it replaced or removed, where it stood), the
  // write counts before the call, and the first fault.
  struct Journal;
  std::unique_ptr<Journal> journal_;
};

}  // namespace demo
