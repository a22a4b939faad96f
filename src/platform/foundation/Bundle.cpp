#include "platform/foundation/Bundle.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/foundation/Plist.h"

#ifndef IT_RESOURCES_DIR
#define IT_RESOURCES_DIR "resources"
#endif

namespace plat {

Bundle::Bundle(std::filesystem::path root) : root_(std::move(root)) {}

void Bundle::indexOnce() const {
  std::call_once(indexed_, [this] {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_regular_file(ec)) index_.emplace(it->path().filename().string(), it->path());
    }
    if (auto info = readPlist(root_ / "Info.plist"); info && info->is_object()) {
      for (auto i = info->begin(); i != info->end(); ++i) {
        if (i.value().is_string()) info_[i.key()] = i.value().get<std::string>();
      }
    }
  });
}

std::optional<std::filesystem::path> Bundle::pathForResource(const std::string& name, const std::string& type) const {
  indexOnce();
  std::string file = type.empty() ? name : name + "." + type;
  auto it = index_.find(file);
  if (it == index_.end()) return std::nullopt;
  return it->second;
}

std::string Bundle::infoString(const std::string& key) const {
  indexOnce();
  auto it = info_.find(key);
  return it == info_.end() ? "" : it->second;
}

std::string Bundle::bundleIdentifier() const {
  std::string id = infoString("CFBundleIdentifier");
  return id.empty() ? "itclient" : id;
}

std::filesystem::path defaultResourcesPath() {
  if (const char* env = std::getenv("IT_RESOURCES"); env && *env) return env;
  return IT_RESOURCES_DIR;
}

}  // namespace plat
