#pragma once
// The home search service as far as the nearby map and the invitation search need it: the report of the user's
// place and the search of invitations and salons. Stateless; each operation blocks for one exchange, so it runs only
// inside an executor task. A text argument that is nothing leaves its key out.

#include <cstdint>

#include "core/ITText.h"
#include "net/ITBaseResponse.h"
#include "salons/ITSalonResponse.h"

class ITHomeSearchService {
 public:
  static ITBaseResponse changeUserPlaceWithuserId(const Text& userId, const Text& latitude, const Text& longitude);
  // Invitations and salons found by keyword, nearest the given place first.
  static ITSalonResponse inviteListWithkeyword(const Text& keyword, int32_t pageSize, int32_t pageNo,
                                               const Text& latitude, const Text& longitude);
};
