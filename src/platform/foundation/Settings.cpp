/*
 * Looks up settings in layers: values set in code, including ones a supplier fills in later, then
 * an environment variable named from the key, then values flattened from a JSON file, else the
 * fallback. setLater marks keys whose values come from a supplier called once, when one of them is
 * first read; settle runs it with the mutex released while other readers of pending keys wait on
 * settled_.
 */
#include "platform/foundation/Settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/foundation/TextValue.h"

namespace plat {

namespace {

// Nested objects become dotted keys, strings stay as they are, other values become JSON text and
// nulls are dropped: {"net":{"timeout":30}} gives "net.timeout" = "30".
void flatten(const nlohmann::json& node, const std::string& prefix, std::map<std::string, std::string>& out) {
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      flatten(it.value(), prefix.empty() ? it.key() : prefix + "." + it.key(), out);
    }
  } else if (node.is_string()) {
    out[prefix] = node.get<std::string>();
  } else if (!node.is_null()) {
    out[prefix] = node.dump();
  }
}

std::string environmentName(const std::string& key) {
  std::string name = "IT_";
  // "net.timeout" becomes "IT_NET_TIMEOUT".
  for (char c : key) name.push_back(c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return name;
}

}  // namespace

void Settings::loadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return;
  std::stringstream buffer;
  buffer << in.rdbuf();
  auto json = nlohmann::json::parse(buffer.str(), nullptr, false);
  // Text that is not JSON leaves the earlier file values; valid JSON replaces them whole.
  if (json.is_discarded()) return;
  std::map<std::string, std::string> values;
  flatten(json, "", values);
  std::lock_guard lock(mutex_);
  fileValues_ = std::move(values);
}

void Settings::set(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  // An explicit value wins over a pending supplier for that key.
  later_.erase(key);
  overrides_[key] = value;
}

void Settings::setLater(const std::vector<std::string>& keys,
                        std::function<std::map<std::string, std::string>()> supplier) {
  std::lock_guard lock(mutex_);
  later_.insert(keys.begin(), keys.end());
  // A later call replaces the supplier; keys from both calls wait on the newest.
  supplier_ = std::move(supplier);
}

// Called with the lock held and a key awaited; returns with the lock held and none awaited.
void Settings::settle(std::unique_lock<std::mutex>& lock) const {
  // Another thread is already supplying; wait until it clears every pending key.
  if (supplying_) {
    settled_.wait(lock, [this] { return later_.empty(); });
    return;
  }
  supplying_ = true;
  auto supplier = std::move(supplier_);
  supplier_ = nullptr;
  lock.unlock();
  std::map<std::string, std::string> values;
  try {
    // The supplier runs unlocked so other settings calls do not block behind it.
    if (supplier) values = supplier();
  } catch (...) {
    // What could not be supplied keeps its value of the file or the environment.
  }
  lock.lock();
  for (auto& [key, value] : values) {
    // Only keys still pending are taken, so a value set during the supply is kept.
    if (later_.count(key)) overrides_[key] = std::move(value);
  }
  // Pending keys the supplier missed fall back to the environment and the file.
  later_.clear();
  supplying_ = false;
  settled_.notify_all();
}

std::string Settings::string(const std::string& key, const std::string& fallback) const {
  std::unique_lock lock(mutex_);
  if (later_.count(key)) settle(lock);
  if (auto it = overrides_.find(key); it != overrides_.end()) return it->second;
  if (const char* env = std::getenv(environmentName(key).c_str())) return env;
  if (auto it = fileValues_.find(key); it != fileValues_.end()) return it->second;
  return fallback;
}

int Settings::integer(const std::string& key, int fallback) const {
  std::string text = string(key, "");
  // A missing or empty value gives the fallback; any other text goes to textIntValue.
  return text.empty() ? fallback : textIntValue(text);
}

}  // namespace plat
