#include "platform/foundation/Bundle.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/foundation/Plist.h"

#ifndef IT_RESOURCES_DIR
#define IT_RESOURCES_DIR "resources"
#endif

namespace plat {

Bundle::Bundle(std::filesystem::path root) : root_(std::move(root)) {}

namespace {

// Every regular file below `folder` (links to files included, linked folders not entered) by its name; the first
// found of a name is kept. Read with the system's own directory calls: the first screen waits for this index, and
// the type most entries carry spares a status call and a parsed path per entry.
void indexFolder(const std::string& folder, std::map<std::string, std::filesystem::path>& index) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::string path = folder + "/" + entry->d_name;
    unsigned char type = entry->d_type;
    if (type == DT_UNKNOWN || type == DT_LNK) {
      struct stat st {};
      if (::stat(path.c_str(), &st) != 0) continue;
      bool linked = type == DT_LNK;
      type = S_ISREG(st.st_mode) ? DT_REG : (S_ISDIR(st.st_mode) && !linked) ? DT_DIR : DT_UNKNOWN;
    }
    if (type == DT_REG) {
      index.emplace(std::string(name), std::filesystem::path(std::move(path)));
    } else if (type == DT_DIR) {
      indexFolder(path, index);
    }
  }
  ::closedir(dir);
}

}  // namespace

void Bundle::indexOnce() const {
  std::call_once(indexed_, [this] {
    indexFolder(root_.string(), index_);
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
