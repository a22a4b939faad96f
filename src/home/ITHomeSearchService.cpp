#include "home/ITHomeSearchService.h"

#include "core/ITServiceCall.h"

ITBaseResponse ITHomeSearchService::changeUserPlaceWithuserId(const Text& userId, const Text& latitude,
                                                              const Text& longitude) {
  return ITServiceCall::call<ITBaseResponse>("userService", "changeUserPlace",
                                             {{"userId", userId}, {"latitude", latitude}, {"longitude", longitude}});
}
