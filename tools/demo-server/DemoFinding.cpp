#include "DemoFinding.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DemoInvitationWorld.h"
#include "DemoPart.h"
#include "DemoPeople.h"
#include "DemoSalons.h"

namespace demo {

using Json = nlohmann::json;

namespace {

// What a searcher may see of an invitation: never its password, only whether it has one; its publisher as the searcher
// may see him.
Json searchRow(Json r, const WorldStore& world, const std::string& readerId) {
  r["isPassword"] = !r.value("invitePassword", "").empty();
  for (const char* key : {"invitePassword", "toId", "createdOrder"}) r.erase(key);
  r["systemTime"] = now();
  Json user = world.find("users", "userId", r.value("userId", ""));
  if (user.is_object()) r["user"] = personRowFor(world, user, readerId);
  return r;
}

class Finding : public InvitationWorld {
 public:
  using InvitationWorld::InvitationWorld;

  void addRoutes(ApiServer& api) override {
    route(api, "userService", "searchInviteStar", &Finding::stars, kLoggedIn);
    route(api, "inviteService", "searchInvite", &Finding::invitations, kLoggedIn);
  }

 private:
  ApiReply stars(const Json& p, const ApiRequest& request) {
    const std::string me = callerId(request);
    std::vector<Json> stars;
    for (auto& user : world_.records("users")) {
      if (number(user, "inviteCount", 0) < 1 || !findable(user)) continue;
      const Json view = personFor(world_, user, me);
      if (personFound(user, view, text(p, "keyword"), {"userName"})) stars.push_back(rowOf(view));
    }
    std::stable_sort(stars.begin(), stars.end(), [](const Json& a, const Json& b) {
      return number(a, "inviteCount", 0) > number(b, "inviteCount", 0);
    });
    return ApiReply::success(page(stars, number(p, "pageSize", 20), number(p, "pageNo", 1)));
  }
  // A salon is found as its lists show it, so that its row has its venue, speaker, attendees and auction state. A
  // direct invitation is found by its two sides alone.
  ApiReply invitations(const Json& p, const ApiRequest& request) {
    const std::string me = callerId(request);
    std::vector<Json> found;
    for (auto& r : readableInvites(world_)) {
      if (!contains(r.value("inviteTitie", ""), text(p, "keyword")) || !seenBy(r, me)) continue;
      if (r.value("inviteType", "") == "salon") {
        found.push_back(salonRow(world_, r, me, text(p, "latitude"), text(p, "longitude")));
      } else {
        // The venue, its distance, the message count and the photos, as the invitation's list rows carry them, and its
        // state as the searcher sees it.
        Json row = searchRow(r, world_, me);
        const Json seen = view(r, me, text(p, "latitude"), text(p, "longitude"));
        for (const char* key : {"seller", "distance", "inviteMessageCount", "status", "isOK", "inviteImages"}) {
          if (seen.contains(key)) {
            row[key] = seen[key];
          } else {
            row.erase(key);
          }
        }
        found.push_back(row);
      }
    }
    return ApiReply::success(page(found, number(p, "pageSize", 20), number(p, "pageNo", 1)));
  }
};

}  // namespace

void addFindingHandlers(ApiServer& api, WorldStore& world) { addPart<Finding>(api, world); }

}  // namespace demo
