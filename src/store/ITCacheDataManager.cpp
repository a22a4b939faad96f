/*
 * Stores lists of JSON values as plist files, one per data code, in the logged-in user's cache
 * folder. insert merges new entries with what is stored, either in front with a cap of 20 or
 * appended without a cap. A file without keyword holds an array, and a file used with keywords
 * holds an object of arrays keyed by keyword. Reads and removals check for the same shapes.
 */
#include "store/ITCacheDataManager.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Plist.h"
#include "store/ITBaseDBManager.h"
#include "store/ITPathService.h"
#include "store/ITUserDBManager.h"

namespace {

// Cap of entries kept by an insert in front.
constexpr size_t kInsertKeeps = 20;

// The cache file of the logged-in user for the data code; nothing when either name is not a plain component.
std::optional<std::filesystem::path> cacheFile(const std::string& dataCode) {
  std::string fileName = dataCode + ".plist";
  if (!plat::isPlainPathComponent(dataCode) || !plat::isPlainPathComponent(fileName)) return std::nullopt;
  // With no logged-in user an empty id is passed, and the path service decides whether any folder
  // results.
  auto user = ITBaseDBManager::shareInstance()->getUserDBManager()->getCurrentLogged();
  auto folder = ITPathService::pathForCacheDataFileOfUser(user ? user->userId : std::string());
  if (!folder) return std::nullopt;
  return std::filesystem::path(*folder) / fileName;
}

// JSON null has no property-list form: a list holding one anywhere cannot be stored.
bool isPlistValue(const nlohmann::json& value) {
  // Checks every level, so [1, {"a": null}] is refused as a whole.
  if (value.is_null()) return false;
  if (value.is_structured()) {
    for (const auto& element : value) {
      if (!isPlistValue(element)) return false;
    }
  }
  return true;
}

enum class Place { Front, End };

bool insert(const nlohmann::json& list, const std::string& dataCode, const std::string& keyword, Place place) {
  if (!list.is_array() || dataCode.empty()) return false;
  // An empty list answers true without reading or writing the file.
  if (list.empty()) return true;
  if (!isPlistValue(list)) return false;
  auto file = cacheFile(dataCode);
  if (!file || !plat::makeOwnerOnlyDirectories(file->parent_path())) return false;

  auto stored = plat::readPlist(*file);
  nlohmann::json cached = nlohmann::json::array();
  nlohmann::json byKeyword = nlohmann::json::object();
  if (keyword.empty()) {
    // A stored value of the other shape (an object here, an array below) is ignored and
    // overwritten by the write at the end.
    if (stored && stored->is_array()) cached = std::move(*stored);
  } else {
    if (stored && stored->is_object()) byKeyword = std::move(*stored);
    if (auto it = byKeyword.find(keyword); it != byKeyword.end() && it->is_array()) cached = *it;
  }

  nlohmann::json merged = nlohmann::json::array();
  if (place == Place::Front) {
    for (const auto& entry : list) merged.push_back(entry);
    for (const auto& entry : cached) {
      // Front example: 5 new entries and 18 cached ones give the 5 new plus the first 15 cached,
      // 20 in all.
      if (merged.size() >= kInsertKeeps) break;
      merged.push_back(entry);
    }
    // Needed when the new list alone exceeds 20: 25 new entries leave the first 20.
    if (merged.size() > kInsertKeeps) merged.erase(merged.begin() + kInsertKeeps, merged.end());
  } else {
    merged = std::move(cached);
    for (const auto& entry : list) merged.push_back(entry);
  }

  if (keyword.empty()) return plat::writePlist(*file, merged);
  // Other keywords' lists in the same file are kept unchanged.
  byKeyword[keyword] = std::move(merged);
  return plat::writePlist(*file, byKeyword);
}

}  // namespace

bool ITCacheDataManager::insertCacheData(const nlohmann::json& list, const std::string& dataCode,
                                         const std::string& keyword) {
  return insert(list, dataCode, keyword, Place::Front);
}

bool ITCacheDataManager::insertAllCacheData(const nlohmann::json& list, const std::string& dataCode,
                                            const std::string& keyword) {
  return insert(list, dataCode, keyword, Place::End);
}

bool ITCacheDataManager::updataCacheData(const nlohmann::json& list, const std::string& dataCode,
                                         const std::string& keyword) {
  // An empty list removes the cache and then stores nothing, since insert answers true for it.
  if (!removeCacheDataByDataCode(dataCode, keyword)) return false;
  return insertAllCacheData(list, dataCode, keyword);
}

bool ITCacheDataManager::removeCacheDataByDataCode(const std::string& dataCode, const std::string& keyword) {
  if (dataCode.empty()) return false;
  auto file = cacheFile(dataCode);
  if (!file) return false;
  if (keyword.empty()) {
    // Deleted before answering, so that a write that follows cannot be overtaken by the deletion.
    std::error_code ec;
    bool removed = std::filesystem::remove(*file, ec);
    IT_LOG("-cacheManager-" + std::to_string(removed ? 1 : 0) + "---");
    // True whether or not a file was there to delete.
    return true;
  }
  std::error_code ec;
  // Unlike the no-keyword case, a missing file answers false here.
  if (!std::filesystem::exists(*file, ec)) return false;
  auto stored = plat::readPlist(*file);
  nlohmann::json byKeyword = stored && stored->is_object() ? std::move(*stored) : nlohmann::json::object();
  // An absent keyword still rewrites the file unchanged.
  byKeyword.erase(keyword);
  return plat::writePlist(*file, byKeyword);
}

std::optional<nlohmann::json> ITCacheDataManager::getCacheDataByDataCode(const std::string& dataCode,
                                                                         const std::string& keyword) {
  if (dataCode.empty()) return std::nullopt;
  auto file = cacheFile(dataCode);
  if (!file) return std::nullopt;
  auto stored = plat::readPlist(*file);
  if (!stored) return std::nullopt;
  if (keyword.empty()) {
    if (!stored->is_array()) return std::nullopt;
    return stored;
  }
  if (!stored->is_object()) return std::nullopt;
  auto it = stored->find(keyword);
  // A keyword whose value is not an array reads as nothing.
  if (it == stored->end() || !it->is_array()) return std::nullopt;
  return *it;
}
