#pragma once
// The home search service as far as the nearby map needs it: the report of the user's place. Stateless; each
// operation blocks for one exchange, so it runs only inside an executor task. A text argument that is nothing leaves
// its key out.

#include "core/ITText.h"
#include "net/ITBaseResponse.h"

class ITHomeSearchService {
 public:
  static ITBaseResponse changeUserPlaceWithuserId(const Text& userId, const Text& latitude, const Text& longitude);
};
