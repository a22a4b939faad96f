/*
 * Keeps the defaults as one JSON object in memory, loaded from a property-list file. Reads copy a
 * value under the mutex and coerce it to the requested type, and writes mark the object dirty.
 * synchronize either writes at once when there is no loop or posts one write to the main loop, and
 * the destructor writes whatever is still dirty.
 */
#include "platform/foundation/UserDefaults.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Plist.h"
#include "platform/foundation/TextValue.h"

namespace plat {

UserDefaults::UserDefaults(std::filesystem::path file, MainLoop* loop)
    : file_(std::move(file)), loop_(loop), values_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {
  // A missing file, or one whose root is not a dictionary, leaves the defaults empty.
  if (auto stored = readPlist(file_); stored && stored->is_object()) *values_ = std::move(*stored);
}

UserDefaults::~UserDefaults() {
  // Resetting alive_ first makes a write still queued on the loop see an expired pointer and skip
  // the destroyed object.
  alive_.reset();
  flush();
}

bool UserDefaults::hasKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return values_->contains(key);
}

nlohmann::json UserDefaults::objectForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto it = values_->find(key);
  // Returns a copy, so callers use it without the lock; a missing key gives null.
  return it == values_->end() ? nlohmann::json() : *it;
}

std::string UserDefaults::stringForKey(const std::string& key) const {
  nlohmann::json v = objectForKey(key);
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  // Integers print without a point; other numbers go through dump, so 1.5 becomes "1.5".
  if (v.is_number()) return v.dump();
  if (v.is_boolean()) return v.get<bool>() ? "1" : "0";
  return "";
}

int64_t UserDefaults::integerForKey(const std::string& key) const {
  nlohmann::json v = objectForKey(key);
  if (v.is_number_integer()) return v.get<int64_t>();
  // A decimal is truncated toward zero, so 2.9 reads as 2.
  if (v.is_number()) return static_cast<int64_t>(v.get<double>());
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  if (v.is_string()) return textLongLongValue(v.get<std::string>());
  return 0;
}

double UserDefaults::doubleForKey(const std::string& key) const {
  nlohmann::json v = objectForKey(key);
  if (v.is_number()) return v.get<double>();
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  if (v.is_string()) return textDoubleValue(v.get<std::string>());
  return 0;
}

bool UserDefaults::boolForKey(const std::string& key) const {
  nlohmann::json v = objectForKey(key);
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  if (v.is_string()) return textBoolValue(v.get<std::string>());
  return false;
}

void UserDefaults::setObject(const std::string& key, const nlohmann::json& value) {
  std::lock_guard lock(mutex_);
  dirty_ = true;
  // Storing null removes the key.
  if (value.is_null()) {
    values_->erase(key);
  } else {
    (*values_)[key] = value;
  }
}

void UserDefaults::setString(const std::string& key, const std::string& value) { setObject(key, value); }
void UserDefaults::setInteger(const std::string& key, int64_t value) { setObject(key, value); }
void UserDefaults::setDouble(const std::string& key, double value) { setObject(key, value); }
void UserDefaults::setBool(const std::string& key, bool value) { setObject(key, value); }

void UserDefaults::removeObjectForKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  dirty_ = true;
  values_->erase(key);
}

bool UserDefaults::synchronize() {
  if (!loop_) return flush();
  {
    std::lock_guard lock(mutex_);
    // A write already queued covers this change, because flush writes the whole object when it
    // runs. Repeated calls therefore coalesce into one write and report true before it happens.
    if (writeQueued_) return true;
    writeQueued_ = true;
  }
  loop_->post([this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.lock()) flush();
  });
  return true;
}

bool UserDefaults::flush() {
  std::lock_guard lock(mutex_);
  // Cleared even when nothing is dirty, so the next synchronize queues again.
  writeQueued_ = false;
  if (!dirty_) return true;
  // On failure dirty_ stays set, so the next flush tries again.
  if (!writePlist(file_, *values_, true)) return false;
  dirty_ = false;
  return true;
}

}  // namespace plat
