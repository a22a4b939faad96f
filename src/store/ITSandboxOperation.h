#pragma once
// The bounded "recent" lists kept as plists in the Documents folder (cities used lately, the city last located, the
// unlocked password salons). Class operations only; main thread.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

class ITSandboxOperation {
 public:
  static std::string getdocumentPath();
  // Adds the entry at the end of the list in Documents/filePaht, at most existCount entries kept: an equal entry
  // already there moves to the end rather than appearing twice, and the oldest go when the list is full.
  static void locationCityOperationWithDictionary(const nlohmann::json& entry, const std::string& filePaht,
                                                  int existCount);
  // The list stored in Documents/fileName; nothing when the file is missing, unreadable or holds no list.
  static std::optional<nlohmann::json> getarrayWithContentsOfFile(const std::string& fileName);
};
