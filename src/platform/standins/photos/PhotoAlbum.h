#pragma once
// The saved-photos album stand-in: every picture saved to it is recorded, in order, for the test or the simulator
// to look at. One per application context; main thread.

#include <memory>
#include <vector>

namespace plat {

class Image;

class PhotoAlbum {
 public:
  static PhotoAlbum& shared();

  void save(std::shared_ptr<const Image> image);
  const std::vector<std::shared_ptr<const Image>>& savedImages() const { return saved_; }

 private:
  std::vector<std::shared_ptr<const Image>> saved_;
};

}  // namespace plat
