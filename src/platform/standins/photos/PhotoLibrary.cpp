/*
 * Builds albums from folders on each request: the folder's own files make the camera roll, and
 * each subfolder of a kind folder makes one album. known_ caches assets by path, so repeated reads
 * return the same PhotoAsset with its decoded pictures; setFolder empties that cache.
 * enumerateGroups reads every album first, then posts them one per task, then null.
 */
#include "platform/standins/photos/PhotoLibrary.h"

#include <set>

#include "platform/foundation/Application.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/standins/photos/PhotoAsset.h"

namespace plat {

PhotoLibrary::PhotoLibrary() : folder_(Application::current().settings().string("photos.folder")) {}

PhotoLibrary& PhotoLibrary::shared() { return *Application::current().single<PhotoLibrary>(); }

void PhotoLibrary::setFolder(std::filesystem::path folder) {
  folder_ = std::move(folder);
  // The cache owns its assets, so clearing it lets the old folder's assets and their pictures go
  // once nothing else holds them.
  known_.clear();
}

std::shared_ptr<PhotoAsset> PhotoLibrary::assetFor(const std::filesystem::path& file, AssetType type,
                                                   const std::filesystem::path& poster) {
  auto it = known_.find(file);
  // An asset is reused only for the same path and type; the poster given here counts only when a
  // new asset is made, which replaces the old entry.
  if (it != known_.end() && it->second->type() == type) return it->second;
  auto asset = std::make_shared<PhotoAsset>(file, type, poster);
  known_[file] = asset;
  return asset;
}

std::vector<std::shared_ptr<PhotoAsset>> PhotoLibrary::assets() {
  std::vector<std::shared_ptr<PhotoAsset>> out;
  for (const auto& asset : albumAssets(folder_)) {
    // Videos are left out; poster pictures never reach here, since albumAssets already drops them.
    if (!asset->isVideo()) out.push_back(asset);
  }
  return out;
}

std::vector<std::shared_ptr<PhotoAsset>> PhotoLibrary::albumAssets(const std::filesystem::path& albumFolder) {
  auto files = folderEntries(albumFolder, false);
  std::map<std::string, std::filesystem::path> videoByStem;
  for (const auto& f : files) {
    if (isVideoFile(f)) videoByStem.emplace(f.stem().string(), f);
  }
  std::map<std::filesystem::path, std::filesystem::path> posterOf;
  std::set<std::filesystem::path> posters;
  // Each video takes the first picture, in name order, that shares its stem. With a.jpg, a.mov,
  // a.png and b.png, a.jpg becomes a.mov's poster, and the result is a.mov, then a.png and b.png
  // as photos. Of several videos sharing a stem, emplace keeps the first, so only that one gets a
  // poster.
  for (const auto& f : files) {
    if (!isPictureFile(f)) continue;
    auto video = videoByStem.find(f.stem().string());
    if (video != videoByStem.end() && !posterOf.count(video->second)) {
      posterOf[video->second] = f;
      posters.insert(f);
    }
  }
  std::vector<std::shared_ptr<PhotoAsset>> out;
  for (const auto& f : files) {
    if (isVideoFile(f)) {
      auto poster = posterOf.find(f);
      out.push_back(assetFor(f, AssetType::Video, poster == posterOf.end() ? std::filesystem::path{} : poster->second));
    } else if (isPictureFile(f) && !posters.count(f)) {
      out.push_back(assetFor(f, AssetType::Photo));
    }
  }
  return out;
}

const char* PhotoLibrary::kindFolder(AssetsGroupType type) {
  switch (type) {
    case AssetsGroupType::SavedPhotos:
      // The camera roll is the folder itself, so there is no subfolder name.
      return "";
    case AssetsGroupType::PhotoStream:
      return "photostream";
    case AssetsGroupType::Album:
      return "albums";
    case AssetsGroupType::Event:
      return "events";
    case AssetsGroupType::Faces:
      return "faces";
    case AssetsGroupType::Library:
      return "library";
  }
  return "";
}

void PhotoLibrary::enumerateGroups(AssetsGroupType type, GroupFound found, EnumerationFailed failed) {
  auto& loop = Application::current().mainLoop();
  if (refused_) {
    // The failure is posted rather than reported during the call, and found is not called.
    loop.post([failed = std::move(failed)] {
      if (failed) failed(kAccessRefusedError);
    });
    return;
  }
  std::vector<std::shared_ptr<AssetsGroup>> groups;
  if (type == AssetsGroupType::SavedPhotos) {
    if (!folder_.empty()) groups.push_back(std::make_shared<AssetsGroup>(kCameraRollName, type, albumAssets(folder_)));
  } else if (!folder_.empty()) {
    for (const auto& album : folderEntries(folder_ / kindFolder(type), true)) {
      groups.push_back(std::make_shared<AssetsGroup>(album.filename().string(), type, albumAssets(album)));
    }
  }
  // One report per turn of the loop, as albums arrive one by one while a list shows them; null ends them.
  groups.push_back(nullptr);
  // One shared callback serves every posted task instead of a copy per group.
  auto report = std::make_shared<GroupFound>(std::move(found));
  for (auto& group : groups) {
    loop.post([report, group = std::move(group)] {
      if (*report) (*report)(group);
    });
  }
}

}  // namespace plat
