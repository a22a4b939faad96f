#pragma once
// The demo server's world in memory: records of each kind ("users", "merchants", "invitations", ...) as JSON
// objects, keyed by an id member. Thread-safe: the server's handler threads share it.

#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace demo {

class WorldStore {
 public:
  WorldStore();
  ~WorldStore();

  // A small believable world: a few users, merchants with products, invitations in several states, the version.
  static std::unique_ptr<WorldStore> seeded();

  std::vector<nlohmann::json> records(const std::string& kind) const;
  // The first record of the kind whose member `key` equals `value` (as text); JSON null when none.
  nlohmann::json find(const std::string& kind, const std::string& key, const std::string& value) const;
  // Replaces the record with the same `key` member, or adds it.
  void put(const std::string& kind, const std::string& key, const nlohmann::json& record);
  // Removes every record of the kind whose member `key` equals `value`; false when there was none.
  bool remove(const std::string& kind, const std::string& key, const std::string& value);

 private:
  mutable std::mutex mutex_;
  std::unique_ptr<nlohmann::json> world_;
};

}  // namespace demo
