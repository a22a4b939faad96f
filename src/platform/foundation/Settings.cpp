#include "platform/foundation/Settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/foundation/TextValue.h"

namespace plat {

namespace {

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
  if (json.is_discarded()) return;
  std::map<std::string, std::string> values;
  flatten(json, "", values);
  std::lock_guard lock(mutex_);
  fileValues_ = std::move(values);
}

void Settings::set(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  overrides_[key] = value;
}

std::string Settings::string(const std::string& key, const std::string& fallback) const {
  std::lock_guard lock(mutex_);
  if (auto it = overrides_.find(key); it != overrides_.end()) return it->second;
  if (const char* env = std::getenv(environmentName(key).c_str())) return env;
  if (auto it = fileValues_.find(key); it != fileValues_.end()) return it->second;
  return fallback;
}

int Settings::integer(const std::string& key, int fallback) const {
  std::string text = string(key, "");
  return text.empty() ? fallback : textIntValue(text);
}

}  // namespace plat
