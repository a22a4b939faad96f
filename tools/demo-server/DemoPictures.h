#pragma once
// The pictures the records of the demo world name, and the one rule of every route that links a picture to a user's
// records (a portrait, a visiting card, an album's photos, a certification's pictures, an invitation's photos): a user
// links only a picture of his own. That is an upload the server keeps that nobody else linked first (the uploader
// alone was told its name, so its first link makes it his; the client uploads without a token), or a picture his own
// records already name (a save that keeps what it had, and the seeded world's pictures, which are their seeded
// owners'). What his records name of the kept uploads is his share of their room, bounded so that no user's pictures
// keep another's out; the uploads' caps never drop a picture a record names (keepNamedPictures). The routes call these
// under the world's call lock.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ApiServer.h"

namespace demo {

class WorldStore;

// A picture's file name as records keep it and the uploads name it: an upload's id and ".jpg"; a name already whole,
// an outside address ("http://", "https://") or "" as it is.
std::string pictureName(const std::string& idOrName);
// Whether the text is an outside address, such as the picture an outside account's login hands over.
bool isOutsideAddress(const std::string& text);

// Every picture the records of the world name, by its whole name (pictureName).
std::set<std::string> namedPictures(const WorldStore& world);
// Every picture the records of the user name: his profile, album, certifications and invitations.
std::set<std::string> picturesOf(const WorldStore& world, const std::string& userId);

// The refusal of a link that would take the user past his share of the kept uploads (kMostOwnedUploads, KeptUploads.h).
inline constexpr const char* kOwnPicturesFull = "PICTURES_TOO_MANY";

// The refusal of linking the pictures (ids or names; "" links none) to the user's records, or none when each is his
// own and the new ones keep him within his share, in which case every kept upload among them that nobody linked yet
// becomes his (KeptUploads::claim).
std::optional<ApiReply> refuseForeignPictures(const WorldStore& world, KeptUploads& kept, const std::string& userId,
                                              const std::vector<std::string>& pictures);

// Tells the uploads which pictures the world's records name, asked under the world's call lock, so that the caps
// drop none of them.
void keepNamedPictures(KeptUploads& kept, WorldStore& world);

}  // namespace demo
