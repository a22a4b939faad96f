/*
 * Keeps the unlocks as an array of objects with string inviteId and userId fields in a sandbox
 * file. Reading skips anything of another shape, adding goes through ITSandboxOperation with kFile
 * and kLimit, and isUnlocked scans a fresh read.
 */
#include "salons/ITSelectSalonManager.h"

#include <nlohmann/json.hpp>

#include "core/ITCommonUtil.h"
#include "store/ITSandboxOperation.h"

std::vector<ITSelectSalonModel> ITSelectSalonManager::unlockedSalons() {
  std::vector<ITSelectSalonModel> out;
  const auto stored = ITSandboxOperation::getarrayWithContentsOfFile(kFile);
  // A missing file or content that is not an array gives an empty list, so nothing counts as
  // unlocked.
  if (!stored || !stored->is_array()) return out;
  for (const auto& entry : *stored) {
    if (!entry.is_object()) continue;
    const auto id = entry.find("inviteId");
    const auto user = entry.find("userId");
    // Entries that lack a field, or whose field is not a string, are skipped rather than read as
    // empty.
    if (id == entry.end() || user == entry.end() || !id->is_string() || !user->is_string()) continue;
    auto& model = out.emplace_back();
    model.inviteId = id->get<std::string>();
    model.userId = user->get<std::string>();
  }
  return out;
}

void ITSelectSalonManager::addUnlockedSalon(const std::string& inviteId) {
  // The user id is read at the time of the call, so an unlock is stored under whoever is logged in
  // then.
  ITSandboxOperation::locationCityOperationWithDictionary(
      {{"inviteId", inviteId}, {"userId", ITCommonUtil::getUserId()}}, kFile, kLimit);
}

bool ITSelectSalonManager::isUnlocked(const std::string& inviteId, const std::string& userId) {
  // Each call rereads and parses the whole file. The pair must match exactly, so another user's
  // unlock of the same salon does not count.
  for (const auto& entry : unlockedSalons()) {
    if (entry.inviteId == inviteId && entry.userId == userId) return true;
  }
  return false;
}
