#pragma once
// The client's configuration: resources/settings.json, overridden by the environment (IT_<KEY> with dots as
// underscores, upper case: server.host -> IT_SERVER_HOST) and by the context's own overrides (tests, simulator).
// Secrets are never in the repository: their keys name files or come from the environment.

#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace plat {

class Settings {
 public:
  Settings() = default;
  void loadFile(const std::filesystem::path& file);
  void set(const std::string& key, const std::string& value);

  std::string string(const std::string& key, const std::string& fallback = "") const;
  int integer(const std::string& key, int fallback) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string> fileValues_;
  std::map<std::string, std::string> overrides_;
};

}  // namespace plat
