#include "DemoPictures.h"

#include <functional>
#include <nlohmann/json.hpp>

#include "DemoRules.h"
#include "DemoWire.h"
#include "KeptUploads.h"
#include "WorldStore.h"

namespace demo {

using Json = nlohmann::json;

namespace {

constexpr std::string_view kPictureSuffix = ".jpg";

// The members that name a picture, in every kind below: one picture each, ids joined by ";", and lists of entries
// that each name one.
constexpr const char* kPictureMembers[] = {"portrait",      "visitingCardId", "image",        "photoFront",
                                           "photoNegative", "holdIdcard",     "drivingImage", "vehicleImage"};
constexpr const char* kPictureIdLists[] = {"imageId", "imagesIds"};
constexpr std::pair<const char*, const char*> kPictureEntries[] = {{"photos", "image"}, {"images", "imageName"}};

// The kinds whose records name pictures, each record its member "userId"'s: his profile, his album, his
// certifications (one record holding each kind he saved, as members), his invitations.
struct PictureKind {
  const char* kind;
  bool nested;  // its records hold records of their own as members
};
constexpr PictureKind kPictureKinds[] = {
    {"users", false}, {"userPhotos", false}, {"certifications", true}, {"invites", false}};

using Seen = std::function<void(const std::string& name)>;

void picturesIn(const Json& record, const Seen& seen) {
  const auto one = [&](const Json& value) {
    if (value.is_string() && !value.get_ref<const std::string&>().empty()) seen(pictureName(value.get<std::string>()));
  };
  for (const char* key : kPictureMembers) {
    if (auto it = record.find(key); it != record.end()) one(*it);
  }
  for (const char* key : kPictureIdLists) {
    if (auto it = record.find(key); it != record.end() && it->is_string()) {
      for (const auto& id : split(it->get<std::string>(), ';')) seen(pictureName(id));
    }
  }
  for (const auto& [list, member] : kPictureEntries) {
    auto it = record.find(list);
    if (it == record.end() || !it->is_array()) continue;
    for (const auto& entry : *it) {
      if (entry.is_object()) {
        if (auto picture = entry.find(member); picture != entry.end()) one(*picture);
      }
    }
  }
}

// Calls `seen` with every picture the records of `owner` name, or of everyone when `owner` is empty.
void forEachNamed(const WorldStore& world, const std::string& owner, const Seen& seen) {
  for (const auto& [kind, nested] : kPictureKinds) {
    world.any(kind, [&, nested = nested](const Json& record) {
      if (!owner.empty() && !textIs(record, "userId", owner)) return false;
      picturesIn(record, seen);
      if (nested) {
        for (const auto& [key, member] : record.items()) {
          if (member.is_object()) picturesIn(member, seen);
        }
      }
      return false;
    });
  }
}

}  // namespace

bool isOutsideAddress(const std::string& text) { return text.starts_with("http://") || text.starts_with("https://"); }

std::string pictureName(const std::string& idOrName) {
  if (idOrName.empty() || idOrName.ends_with(kPictureSuffix) || isOutsideAddress(idOrName)) return idOrName;
  return idOrName + std::string(kPictureSuffix);
}

std::set<std::string> namedPictures(const WorldStore& world) {
  std::set<std::string> names;
  forEachNamed(world, "", [&](const std::string& name) { names.insert(name); });
  return names;
}

std::set<std::string> picturesOf(const WorldStore& world, const std::string& userId) {
  std::set<std::string> names;
  if (!userId.empty()) forEachNamed(world, userId, [&](const std::string& name) { names.insert(name); });
  return names;
}

std::optional<ApiReply> refuseForeignPictures(const WorldStore& world, KeptUploads& kept, const std::string& userId,
                                              const std::vector<std::string>& pictures) {
  if (userId.empty()) return refuse("NO_PERMISSION", "无权操作");
  if (!rules::on(rules::Rule::OwnPictures)) return std::nullopt;
  std::optional<std::set<std::string>> own;
  std::vector<std::string> uploads;
  for (const auto& picture : pictures) {
    const std::string name = pictureName(picture);
    if (name.empty()) continue;
    if (!own) {
      own.emplace();
      forEachNamed(world, userId, [&](const std::string& mine) { own->insert(mine); });
    }
    if (own->count(name)) continue;
    if (kept.linkable(name, userId)) {
      uploads.push_back(name);
    } else if (kept.holds(name)) {
      return refuse("NO_PERMISSION", "这张图片不是您上传的");
    } else {
      return refuse("RECORD_NOT_EXIST", "图片不存在");
    }
  }
  if (!uploads.empty()) {
    // His share of the room: what his records name of the kept uploads, with these. A save that keeps what it had
    // links nothing new, so that one at his share still goes through.
    std::set<std::string> his(own->begin(), own->end());
    his.insert(uploads.begin(), uploads.end());
    const KeptUploads::Held held = kept.measure(his);
    if (held.files > kMostOwnedUploads || held.bytes > kMostOwnedUploadBytes) {
      return refuse(kOwnPicturesFull,
                    "保存的图片已达上限（" + std::to_string(kMostOwnedUploads) + "张），请先删除不用的照片");
    }
  }
  // Claimed only once all passed: a refused picture makes none of the others his.
  for (const auto& name : uploads) kept.claim(name, userId);
  return std::nullopt;
}

void keepNamedPictures(KeptUploads& kept, WorldStore& world) {
  kept.keepNamed(world.callMutex(), [&world] { return namedPictures(world); });
}

}  // namespace demo
