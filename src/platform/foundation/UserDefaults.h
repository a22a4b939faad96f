#pragma once
// The standard user defaults: typed values under text keys, kept in memory and written as a plist in
// Library/Preferences. synchronize() asks for a write that the main loop does once its queued work is done, so that
// the several asks of a start-up cost one write; what is unwritten is written when the object goes (the context's
// end). Safe from any thread.

#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace plat {

class MainLoop;

class UserDefaults {
 public:
  // Without a loop, synchronize() writes at once.
  explicit UserDefaults(std::filesystem::path file, MainLoop* loop = nullptr);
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
  // With a loop: queues one write (true); without: writes now (false when the file could not be written).
  bool synchronize();
  // Writes now when anything changed since the last write; false when the file could not be written.
  bool flush();

 private:
  std::filesystem::path file_;
  MainLoop* loop_;
  mutable std::mutex mutex_;
  std::unique_ptr<nlohmann::json> values_;
  bool dirty_ = false;
  bool writeQueued_ = false;
  // Lets a queued write tell that the object is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace plat
