#include "platform/standins/photos/PhotoLibrary.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/Settings.h"
#include "platform/standins/photos/PhotoAsset.h"

namespace plat {

PhotoLibrary::PhotoLibrary() : folder_(Application::current().settings().string("photos.folder")) {}

PhotoLibrary& PhotoLibrary::shared() { return *Application::current().single<PhotoLibrary>(); }

void PhotoLibrary::setFolder(std::filesystem::path folder) {
  folder_ = std::move(folder);
  known_.clear();
}

std::vector<std::shared_ptr<PhotoAsset>> PhotoLibrary::assets() {
  std::vector<std::shared_ptr<PhotoAsset>> out;
  std::map<std::filesystem::path, std::shared_ptr<PhotoAsset>> still;
  for (const auto& file : pictureFilesIn(folder_)) {
    auto it = known_.find(file);
    auto asset = it != known_.end() ? it->second : std::make_shared<PhotoAsset>(file);
    still.emplace(file, asset);
    out.push_back(std::move(asset));
  }
  known_ = std::move(still);
  return out;
}

}  // namespace plat
