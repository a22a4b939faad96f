/*
 * Each operation forwards its arguments as named parameters to one remote method through
 * ITServiceCall::call, typed by the reply it expects, and whole numbers go as decimal text.
 * Nothing is kept between calls, so the operations can be called in any order.
 */
#include "home/ITHomeSearchService.h"

#include "core/ITServiceCall.h"

ITBaseResponse ITHomeSearchService::changeUserPlaceWithuserId(const Text& userId, const Text& latitude,
                                                              const Text& longitude) {
  // The coordinates stay text as given; nothing here parses or checks them before they are sent.
  return ITServiceCall::call<ITBaseResponse>("userService", "changeUserPlace",
                                             {{"userId", userId}, {"latitude", latitude}, {"longitude", longitude}});
}

ITSalonResponse ITHomeSearchService::inviteListWithkeyword(const Text& keyword, int32_t pageSize, int32_t pageNo,
                                                           const Text& latitude, const Text& longitude) {
  // The page size and number go as decimal text, so 2 and 1 are sent as "2" and "1".
  return ITServiceCall::call<ITSalonResponse>("inviteService", "searchInvite",
                                              {{"keyword", keyword},
                                               {"pageSize", ITServiceCall::decimal(pageSize)},
                                               {"pageNo", ITServiceCall::decimal(pageNo)},
                                               {"latitude", latitude},
                                               {"longitude", longitude}});
}

ITHomeSerachResponse ITHomeSearchService::userListWithkeyword(const Text& keyword, int32_t pageSize, int32_t pageNo) {
  // The user search takes no place, only the keyword and the paging.
  return ITServiceCall::call<ITHomeSerachResponse>("userService", "searchUser",
                                                   {{"keyword", keyword},
                                                    {"pageNo", ITServiceCall::decimal(pageNo)},
                                                    {"pageSize", ITServiceCall::decimal(pageSize)}});
}
