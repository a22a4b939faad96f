#pragma once
// The home search service as far as the nearby map, the invitation search and the salon invitation page need it: the
// report of the user's place, the search of invitations and salons, and the search of users. Stateless; each operation
// blocks for one exchange, so it runs only inside an executor task. A text argument that is nothing leaves its key out.

#include <cstdint>

#include "accounts/ITUser.h"
#include "core/ITText.h"
#include "net/ITBaseResponse.h"
#include "net/ITPagedResult.h"
#include "net/ITResultReply.h"
#include "salons/ITSalonResponse.h"

using ITUserListResult = ITPagedResult<ITUser>;
using ITHomeSerachResponse = ITResultReply<ITUserListResult>;

class ITHomeSearchService {
 public:
  static ITBaseResponse changeUserPlaceWithuserId(const Text& userId, const Text& latitude, const Text& longitude);
  // Invitations and salons found by keyword, nearest the given place first.
  static ITSalonResponse inviteListWithkeyword(const Text& keyword, int32_t pageSize, int32_t pageNo,
                                               const Text& latitude, const Text& longitude);
  // Users found by name, phone number or keyword.
  static ITHomeSerachResponse userListWithkeyword(const Text& keyword, int32_t pageSize, int32_t pageNo);
};
