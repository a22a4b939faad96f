#pragma once
// The demo server's social world: who follows whom ("focusService"), the users' albums ("imageInfoService"), the
// hot words of the people search and the count of the followed people's invitations (the request to see a hidden
// profile is a message: DemoMessages). The follows decide what a user record shows a viewer: whether the viewer follows
// the user, and the counts.

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace demo {

class ApiServer;
class WorldStore;

void addSocialService(ApiServer& api, WorldStore& world);

// Whether the owner agreed to the visitor's request to see his hidden profile: the request's message in the message
// centre has the status "accepted".
bool lookRequestAccepted(const WorldStore& world, const std::string& visitorId, const std::string& ownerId);

// The user record as `viewerId` sees it on a profile (the view personFor made for him): "isFocus" and "isFocusMe"
// between the two, "attentionCount" and "fansCount" counted from the follows, and "photos" from the album. Read under
// the world's call lock.
nlohmann::json withSocialGraph(const WorldStore& world, nlohmann::json user, const std::string& viewerId);

// How often the two users met, whichever of them asks: the meetings at which they met (each signed in at its place and
// with the other) counted by countMeeting, on top of the seeded ones. A record of the kind "meetings" per pair that
// met, apart from the follows, so that following, unfollowing and following again keep it.
long long timesMet(const WorldStore& world, const std::string& oneId, const std::string& otherId);
// One more meeting of the two. Under the world's call lock, inside the call at which they met.
void countMeeting(WorldStore& world, const std::string& oneId, const std::string& otherId);

}  // namespace demo
