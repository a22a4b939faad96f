#pragma once
// The unlock store: which user unlocked which password salon on this phone, oldest first, at most 999 entries, in
// the Documents file "selectSalon.plist". It only hides a list's cover; whether one may see or join a salon stays
// the server's. Never cleared: an unlock outlives restarts and logouts and belongs to the user who made it. Main
// thread.

#include <string>
#include <vector>

#include "salons/ITSelectSalonModel.h"

class ITSelectSalonManager {
 public:
  static constexpr const char* kFile = "selectSalon.plist";
  static constexpr int kLimit = 999;

  // Every entry, oldest first; none when the file is absent or holds no list. Entries of another shape are skipped.
  static std::vector<ITSelectSalonModel> unlockedSalons();
  // Adds the pair of the salon and the logged-in user at the end (moved there when it was stored already), dropping
  // the oldest entry at the limit.
  static void addUnlockedSalon(const std::string& inviteId);
  static bool isUnlocked(const std::string& inviteId, const std::string& userId);
};
