#pragma once
// The saved-photos album stand-in: every picture saved to it is recorded, in order, for the test or the simulator
// to look at. Saving is refused while the photo library's access is refused (PhotoLibrary::setAccessRefused: one
// permission for the library and its album, as on the phone). One per application context; main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {

class Image;

class PhotoAlbum {
 public:
  static PhotoAlbum& shared();

  // Saves the picture unless access is refused; then, on the main loop, the completion hears of the error's
  // description (nothing on success), as the platform's save reports to its target.
  void save(std::shared_ptr<const Image> image,
            std::function<void(const std::optional<std::string>& error)> completion = nullptr);

  const std::vector<std::shared_ptr<const Image>>& savedImages() const { return saved_; }

 private:
  std::vector<std::shared_ptr<const Image>> saved_;
};

}  // namespace plat
