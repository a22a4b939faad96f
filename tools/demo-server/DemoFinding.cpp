#include "DemoFinding.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ApiServer.h"
#include "DemoWire.h"
#include "WorldStore.h"

namespace demo {

using Json = nlohmann::json;

namespace {

// What a searcher may see of an invitation: never its password, only whether it has one.
Json searchRow(Json r, const WorldStore& world) {
  r["isPassword"] = !r.value("invitePassword", "").empty();
  for (const char* key : {"invitePassword", "toId", "createdOrder"}) r.erase(key);
  r["systemTime"] = now();
  Json user = world.find("users", "userId", r.value("userId", ""));
  if (user.is_object()) r["user"] = publicUser(user);
  return r;
}

}  // namespace

void addFindingHandlers(ApiServer& api, WorldStore& world) {
  api.on("userService", "searchInviteStar", [&world](const ApiRequest& request) {
    const Json& p = request.params();
    std::vector<Json> stars;
    for (auto& user : world.records("users")) {
      if (number(user, "inviteCount", 0) < 1) continue;
      if (!contains(user.value("userName", ""), text(p, "keyword"))) continue;
      stars.push_back(publicUser(user));
    }
    std::stable_sort(stars.begin(), stars.end(), [](const Json& a, const Json& b) {
      return number(a, "inviteCount", 0) > number(b, "inviteCount", 0);
    });
    return ApiReply::success(page(stars, number(p, "pageSize", 20), number(p, "pageNo", 1)));
  });
  api.on("inviteService", "searchInvite", [&world](const ApiRequest& request) {
    const Json& p = request.params();
    std::vector<Json> found;
    for (auto& r : world.records("invites")) {
      if (!contains(r.value("inviteTitie", ""), text(p, "keyword"))) continue;
      found.push_back(searchRow(r, world));
    }
    return ApiReply::success(page(found, number(p, "pageSize", 20), number(p, "pageNo", 1)));
  });
}

}  // namespace demo
