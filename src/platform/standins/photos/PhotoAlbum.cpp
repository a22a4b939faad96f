#include "platform/standins/photos/PhotoAlbum.h"

#include "platform/foundation/Application.h"

namespace plat {

PhotoAlbum& PhotoAlbum::shared() { return *Application::current().single<PhotoAlbum>(); }

void PhotoAlbum::save(std::shared_ptr<const Image> image) {
  if (image) saved_.push_back(std::move(image));
}

}  // namespace plat
