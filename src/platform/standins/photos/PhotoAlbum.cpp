/*
 * Records saved pictures in order and reports each save's outcome to its completion later, on the
 * main loop.
 */
#include "platform/standins/photos/PhotoAlbum.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/MainLoop.h"
#include "platform/standins/photos/PhotoLibrary.h"

namespace plat {

PhotoAlbum& PhotoAlbum::shared() { return *Application::current().single<PhotoAlbum>(); }

void PhotoAlbum::save(std::shared_ptr<const Image> image,
                      std::function<void(const std::optional<std::string>& error)> completion) {
  std::optional<std::string> error;
  if (PhotoLibrary::shared().isAccessRefused()) {
    error = PhotoLibrary::kAccessRefusedError;
  } else if (image) {
    saved_.push_back(std::move(image));
  }
  if (completion) {
    // The completion runs later even though the outcome is already known, so a caller never hears
    // back inside save itself.
    Application::current().mainLoop().post([completion = std::move(completion), error] { completion(error); });
  }
}

}  // namespace plat
