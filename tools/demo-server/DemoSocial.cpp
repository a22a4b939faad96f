#include "DemoSocial.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "DemoInvitationWorld.h"
#include "DemoPart.h"
#include "DemoPeople.h"
#include "DemoPictures.h"
#include "DemoSchema.h"

namespace demo {

using Json = nlohmann::json;

namespace {

// Follows among the four demo users: 林晓 (u-1001) has three fans, two of whom she follows back; 陈冉 (u-1003) has
// none, so a walk can follow her. `meetings` are how often two of them met before the world began.
constexpr const char* kSocialSeed = R"({
  "follows": [
    {"fromId": "u-1001", "toId": "u-1002"},
    {"fromId": "u-1001", "toId": "u-1004"},
    {"fromId": "u-1002", "toId": "u-1001"},
    {"fromId": "u-1003", "toId": "u-1001"},
    {"fromId": "u-1003", "toId": "u-1004"},
    {"fromId": "u-1004", "toId": "u-1001"}
  ],
  "meetings": [
    {"pair": "u-1001&u-1002", "times": 3},
    {"pair": "u-1001&u-1004", "times": 1}
  ],
  "hotWords": [
    {"id": "hw-1", "name": "创业", "num": "128", "tagNum": 1},
    {"id": "hw-2", "name": "摄影", "num": "96", "tagNum": 2},
    {"id": "hw-3", "name": "投资", "num": "88", "tagNum": 3},
    {"id": "hw-4", "name": "咖啡", "num": "75", "tagNum": 4},
    {"id": "hw-5", "name": "跑步", "num": "64", "tagNum": 5},
    {"id": "hw-6", "name": "读书会", "num": "51", "tagNum": 6},
    {"id": "hw-7", "name": "产品经理", "num": "40", "tagNum": 7},
    {"id": "hw-8", "name": "金融", "num": "33", "tagNum": 8}
  ]
})";

// 林晓's album is long enough for the album's paging (40 a page): her three photos and 42 more.
constexpr int kExtraAlbumPhotos = 42;

std::string pairOf(const std::string& fromId, const std::string& toId) { return fromId + ">" + toId; }
// The two who met, in one order whoever names them first.
std::string metPair(const std::string& oneId, const std::string& otherId) {
  return oneId < otherId ? oneId + "&" + otherId : otherId + "&" + oneId;
}

constexpr const char* kSocialLookRequest = "RequestLookInformation";

// Whether the visitor's request to see the owner's profile is in the message centre with that status.
bool lookRequestIn(const WorldStore& world, const std::string& visitorId, const std::string& ownerId,
                   const char* status) {
  for (const auto& m : world.records("messages")) {
    if (m.value("type", "") == kSocialLookRequest && m.value("fromId", "") == visitorId &&
        m.value("toId", "") == ownerId && m.value("status", "") == status) {
      return true;
    }
  }
  return false;
}

bool follows(const WorldStore& world, const std::string& fromId, const std::string& toId) {
  return !fromId.empty() && world.find("follows", "pair", pairOf(fromId, toId)).is_object();
}

std::vector<Json> albumOf(const WorldStore& world, const std::string& userId) {
  std::vector<Json> album;
  // Looked at in place: every profile read shows the album, and the kind holds everyone's photos.
  world.any("userPhotos", [&](const Json& photo) {
    if (!textIs(photo, "userId", userId)) return false;
    Json shown = photo;
    shown.erase("userId");
    album.push_back(std::move(shown));
    return false;
  });
  return album;
}

class Social : public DemoPart {
 public:
  using DemoPart::DemoPart;

  void seed() override;
  void addRoutes(ApiServer& api) override;

 private:
  Json user(const std::string& userId) { return world_.find("users", "userId", userId); }

  ApiReply photos(const Json& p) {
    if (!user(text(p, "userId")).is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    return ApiReply::success(
        page(albumOf(world_, text(p, "userId")), number(p, "pageSize", 20), number(p, "pageNo", 1)));
  }
  ApiReply deletePhotos(const Json& p) {
    const std::string userId = text(p, "userId");
    std::vector<std::string> ids = split(text(p, "id"), ';');
    if (ids.empty()) return refuse("PARAM_ERROR", "参数错误");
    // All or nothing: a photo of someone else's album in the list deletes none.
    for (const auto& id : ids) {
      Json photo = world_.find("userPhotos", "id", id);
      if (!photo.is_object() || photo.value("userId", "") != userId) return refuse("RECORD_NOT_EXIST", "照片不存在");
    }
    for (const auto& id : ids) world_.remove("userPhotos", "id", id);
    return ok("删除成功");
  }
  // Links pictures the user uploaded to his album, newest first; one that is not his own (DemoPictures.h) links none.
  ApiReply linkPhotos(const Json& p) {
    const std::string userId = text(p, "userId");
    std::vector<std::string> ids = split(text(p, "imageId"), ';');
    if (ids.empty()) return refuse("PARAM_ERROR", "参数错误");
    if (auto refused = refuseForeignPictures(world_, *kept_, userId, ids)) return *refused;
    std::vector<std::string> names;
    for (const auto& id : ids) names.push_back(pictureName(id));
    // His own photos go after the new ones; read in place, not as a copy of everyone's.
    std::vector<Json> album;
    world_.any("userPhotos", [&](const Json& photo) {
      if (textIs(photo, "userId", userId)) album.push_back(photo);
      return false;
    });
    world_.remove("userPhotos", "userId", userId);
    for (const auto& name : names) world_.put("userPhotos", "id", newPhoto(userId, name));
    for (const auto& photo : album) world_.put("userPhotos", "id", photo);
    return ok("保存成功");
  }
  Json newPhoto(const std::string& userId, const std::string& image) {
    return {{"id", newId("ph")}, {"userId", userId}, {"image", image}, {"type", "USER"}};
  }

  ApiReply focus(const Json& p) {
    const std::string me = text(p, "visitorId"), other = text(p, "userId");
    if (!user(other).is_object()) return refuse("USER_NOT_EXIST", "用户不存在");
    if (other == me) return refuse("PARAM_ERROR", "参数错误");
    if (text(p, "isFocus") == "1") {
      if (!follows(world_, me, other)) {
        world_.put("follows", "pair", {{"pair", pairOf(me, other)}, {"fromId", me}, {"toId", other}});
      }
      return ok("关注成功");
    }
    world_.remove("follows", "pair", pairOf(me, other));
    return ok("已取消关注");
  }
  // The caller's whole list: whom he follows ("focus") or who follow him ("fans"), oldest first. The lists search
  // their people by number too, on the phone: a row carries a person's number only when the call's "keyword" (the
  // list's search text) is that number whole, which the reader then knows already; a part of a number finds nobody.
  ApiReply allList(const Json& p) {
    const std::string me = text(p, "userId"), type = text(p, "type"), keyword = text(p, "keyword");
    if (type != "focus" && type != "fans") return refuse("PARAM_ERROR", "参数错误");
    const bool following = type == "focus";
    std::vector<Json> mine;
    world_.any("follows", [&](const Json& f) {
      if (textIs(f, following ? "fromId" : "toId", me)) mine.push_back(f);
      return false;
    });
    // Whom he follows is bounded by the schema; who follow him is anyone's doing: the list shows his newest fans.
    const size_t shown = std::min(mine.size(), static_cast<size_t>(kMostFollows));
    // Whom he met, looked at once in place rather than for each row.
    std::map<std::string, long long> met;
    world_.any("meetings", [&](const Json& m) {
      const std::string pair = text(m, "pair");
      const auto sign = pair.find('&');
      if (sign == std::string::npos) return false;
      const std::string one = pair.substr(0, sign), other = pair.substr(sign + 1);
      if (one == me || other == me) met[one == me ? other : one] = m.value("times", 0LL);
      return false;
    });
    Json list = Json::array();
    for (auto f = mine.end() - static_cast<std::ptrdiff_t>(shown); f != mine.end(); ++f) {
      const std::string otherId = f->value(following ? "toId" : "fromId", "");
      const Json stored = user(otherId);
      if (!stored.is_object()) continue;
      Json other = personRowFor(world_, stored, me);
      if (isWholeNumberOf(stored, keyword)) other["cellphone"] = keyword;
      other["isFocusMe"] = following ? follows(world_, otherId, me) : follows(world_, me, otherId);
      other["isCancelFocusMe"] = false;
      const auto times = met.find(otherId);
      other["meetingTimes"] = times == met.end() ? 0 : times->second;
      list.push_back(std::move(other));
    }
    return ApiReply::success(list);
  }
  ApiReply searchPeople(const Json& p, const ApiRequest& request) {
    const std::string me = callerId(request), keyword = text(p, "keyword");
    std::vector<Json> found;
    for (const auto& u : world_.records("users")) {
      const std::string id = u.value("userId", "");
      if (id == me || !findable(u)) continue;
      // A hot word names an interest or a trade rather than a person: the occupation and the introduction count, where
      // the searcher may read them.
      const Json view = personFor(world_, u, me);
      if (!personFound(u, view, keyword, {"userName", "nickName", "occupation", "introduce"})) continue;
      Json shown = rowOf(view);
      shown["isFocus"] = follows(world_, me, id);
      // The search sends no position: the distance is from where the caller's phone last reported him.
      shown["distance"] = distanceFor(world_, u, me);
      found.push_back(std::move(shown));
    }
    return ApiReply::success(page(found, number(p, "pageSize", 20), number(p, "pageNo", 1)));
  }
  // The client asks for page 0: the first page.
  ApiReply hotWords(const Json& p) {
    return ApiReply::success(page(world_.records("hotWords"), number(p, "pageSize", 20), number(p, "pageNo", 0)));
  }
  // The invitations the followed people published that the caller may know of: another's direct invitation is not
  // counted.
  ApiReply concernedInviteCount(const Json& p) {
    const std::string me = text(p, "userId");
    int count = 0;
    for (const auto& invitation : readableInvites(world_)) {
      if (follows(world_, me, invitation.value("userId", "")) && seenBy(invitation, me)) {
        ++count;
      }
    }
    return ApiReply::success(std::to_string(count));
  }

  KeptUploads* kept_ = nullptr;
};

void Social::seed() {
  const Json seed = Json::parse(kSocialSeed);
  for (Json f : seed["follows"]) {
    f["pair"] = pairOf(f["fromId"].get<std::string>(), f["toId"].get<std::string>());
    world_.put("follows", "pair", f);
  }
  for (const auto& met : seed["meetings"]) world_.put("meetings", "pair", met);
  for (const auto& word : seed["hotWords"]) world_.put("hotWords", "id", word);
  for (const auto& u : world_.records("users")) {
    const std::string userId = u.value("userId", "");
    for (Json photo : u.value("photos", Json::array())) {
      photo["userId"] = userId;
      world_.put("userPhotos", "id", photo);
    }
  }
  for (int i = 1; i <= kExtraAlbumPhotos; ++i) {
    world_.put("userPhotos", "id",
               {{"id", "ph-1001-" + std::to_string(i)},
                {"userId", "u-1001"},
                {"image", "photo_1001_album_" + std::to_string(i) + ".jpg"},
                {"type", "USER"}});
  }
}

void Social::addRoutes(ApiServer& api) {
  kept_ = &api.uploads();
  route(api, "imageInfoService", "getUserPhotos", &Social::photos, kLoggedIn);
  route(api, "imageInfoService", "deleteUserPhotos", &Social::deletePhotos, actsAs("userId"));
  route(api, "imageInfoService", "saveImageCorrelation", &Social::linkPhotos, actsAs("userId"));
  route(api, "focusService", "focus", &Social::focus, actsAs("visitorId"));
  route(api, "focusService", "getAllList", &Social::allList, actsAs("userId"));
  route(api, "focusService", "searchFocus", &Social::searchPeople, kLoggedIn);
  route(api, "focusService", "getSearchHotWords", &Social::hotWords, kLoggedIn);
  route(api, "inviteService", "getConcernedInviteCount", &Social::concernedInviteCount, actsAs("userId"));
}

}  // namespace

void addSocialService(ApiServer& api, WorldStore& world) { addPart<Social>(api, world); }

bool lookRequestAccepted(const WorldStore& world, const std::string& visitorId, const std::string& ownerId) {
  return !visitorId.empty() && lookRequestIn(world, visitorId, ownerId, "accepted");
}

long long timesMet(const WorldStore& world, const std::string& oneId, const std::string& otherId) {
  const Json met = world.find("meetings", "pair", metPair(oneId, otherId));
  return met.is_object() ? met.value("times", 0LL) : 0;
}

void countMeeting(WorldStore& world, const std::string& oneId, const std::string& otherId) {
  if (oneId.empty() || otherId.empty() || oneId == otherId) return;
  world.put("meetings", "pair", {{"pair", metPair(oneId, otherId)}, {"times", timesMet(world, oneId, otherId) + 1}});
}

Json withSocialGraph(const WorldStore& world, Json user, const std::string& viewerId) {
  const std::string userId = user.value("userId", "");
  int attention = 0, fans = 0;
  for (const auto& f : world.records("follows")) {
    if (f.value("fromId", "") == userId) ++attention;
    if (f.value("toId", "") == userId) ++fans;
  }
  user["attentionCount"] = std::to_string(attention);
  user["fansCount"] = std::to_string(fans);
  user["isFocus"] = viewerId != userId && follows(world, viewerId, userId);
  user["isFocusMe"] = viewerId != userId && follows(world, userId, viewerId);
  Json album = Json::array();
  for (auto& photo : albumOf(world, userId)) album.push_back(std::move(photo));
  user["photos"] = std::move(album);
  return user;
}

}  // namespace demo
