#pragma once
// The camera stand-in: each shot is the next picture of a folder that the test or the simulator sets (at first the
// setting "photos.folder", like the library), cycling through it in file-name order, carrying the orientation the
// sensor would report (a phone held upright gives Right). Which cameras exist is settable. One per application
// context; main thread.

#include <filesystem>
#include <memory>

#include "platform/graphics/Image.h"

namespace plat {

enum class CameraDevice { Rear, Front };

class Camera {
 public:
  Camera();
  static Camera& shared();

  void setFolder(std::filesystem::path folder);
  const std::filesystem::path& folder() const { return folder_; }
  void setDeviceAvailable(CameraDevice device, bool available);
  bool isDeviceAvailable(CameraDevice device) const;
  // The image picker offers the camera when either camera exists.
  bool isAvailable() const { return rear_ || front_; }
  void setShotOrientation(ImageOrientation orientation) { orientation_ = orientation; }

  // The next shot; null when no camera exists or the folder holds no readable picture.
  std::shared_ptr<const Image> takePicture();
  int shotsTaken() const { return shots_; }

 private:
  std::filesystem::path folder_;
  bool rear_ = true;
  bool front_ = true;
  ImageOrientation orientation_ = ImageOrientation::Up;
  size_t next_ = 0;
  int shots_ = 0;
};

}  // namespace plat
