#pragma once
// The logged-in user's cache of server lists: one plist per data code in Documents/<user id>/cache, holding either
// a list or, with a keyword, a dictionary of lists. A user id or data code that is not one plain path component
// stores, reads and removes nothing. Class operations; main thread. An empty keyword means none.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

class ITCacheDataManager {
 public:
  // Puts the entries in front of the cached list, keeping the newest 20. True for an empty list (nothing written).
  static bool insertCacheData(const nlohmann::json& list, const std::string& dataCode, const std::string& keyword = "");
  // Appends the entries to the cached list, nothing cut off.
  static bool insertAllCacheData(const nlohmann::json& list, const std::string& dataCode,
                                 const std::string& keyword = "");
  // Replaces the cached list by the given one; false when nothing could be stored.
  static bool updataCacheData(const nlohmann::json& list, const std::string& dataCode, const std::string& keyword = "");
  static bool removeCacheDataByDataCode(const std::string& dataCode, const std::string& keyword = "");
  static std::optional<nlohmann::json> getCacheDataByDataCode(const std::string& dataCode,
                                                              const std::string& keyword = "");
};
