#pragma once
// The client's configuration: resources/settings.json, overridden by the environment (IT_<KEY> with dots as
// underscores, upper case: server.host -> IT_SERVER_HOST) and by the context's own overrides (tests, simulator).
// Secrets are never in the repository: their keys name files or come from the environment.

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace plat {

class Settings {
 public:
  Settings() = default;
  void loadFile(const std::filesystem::path& file);
  void set(const std::string& key, const std::string& value);
  // Keys whose values are known only later (the address of a server that is still starting): the first read of one
  // of them, on any thread, calls the supplier there and sets what it gives, while reads on other threads wait for
  // it; a key it gives no value keeps that of the file or the environment. Reads of other keys never wait.
  void setLater(const std::vector<std::string>& keys, std::function<std::map<std::string, std::string>()> supplier);

  std::string string(const std::string& key, const std::string& fallback = "") const;
  int integer(const std::string& key, int fallback) const;

 private:
  void settle(std::unique_lock<std::mutex>& lock) const;

  mutable std::mutex mutex_;
  mutable std::condition_variable settled_;
  mutable std::set<std::string> later_;
  mutable std::function<std::map<std::string, std::string>()> supplier_;
  mutable bool supplying_ = false;
  std::map<std::string, std::string> fileValues_;
  mutable std::map<std::string, std::string> overrides_;
};

}  // namespace plat
