#pragma once
// The standard user defaults: typed values under text keys, kept in memory and written as a plist in
// Library/Preferences on synchronize() and when the context ends. Safe from any thread.

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace plat {

class UserDefaults {
 public:
  explicit UserDefaults(std::filesystem::path file);
  ~UserDefaults();

  bool hasKey(const std::string& key) const;
  // The stored value (JSON null when missing).
  nlohmann::json objectForKey(const std::string& key) const;
  // Text values; a stored number reads as its decimal text, a missing key as "".
  std::string stringForKey(const std::string& key) const;
  // Numbers; stored text reads by its leading number, a flag as 0 or 1.
  int64_t integerForKey(const std::string& key) const;
  double doubleForKey(const std::string& key) const;
  // Flags; stored text reads by the platform's yes-words, a number as non-zero.
  bool boolForKey(const std::string& key) const;

  void setObject(const std::string& key, const nlohmann::json& value);
  void setString(const std::string& key, const std::string& value);
  void setInteger(const std::string& key, int64_t value);
  void setDouble(const std::string& key, double value);
  void setBool(const std::string& key, bool value);
  void removeObjectForKey(const std::string& key);
  bool synchronize();

 private:
  std::filesystem::path file_;
  mutable std::mutex mutex_;
  std::unique_ptr<nlohmann::json> values_;
};

}  // namespace plat
