#pragma once
// The camera stand-in: each shot is the next picture of a folder that the test or the simulator sets (at first the
// setting "photos.folder", like the library), cycling through it in file-name order, carrying the orientation the
// sensor would report (a phone held upright gives Right). Which cameras exist, and whether the user let the app use
// them, is settable.
//
// What the back camera sees for a live capture (the code reader's) is what the test or the simulator holds before
// it: a picture (the QR picture of a text, or a picture file) for a while on the clock, then nothing. One per
// application context; main thread.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/graphics/Image.h"

namespace plat {

enum class CameraDevice { Rear, Front };

// Whether the app may use the camera: as the user or the device's restrictions decided.
enum class CameraAuthorization { Authorized, Denied, Restricted };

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

  void setAuthorization(CameraAuthorization status) { authorization_ = status; }
  CameraAuthorization authorization() const { return authorization_; }
  bool isAuthorized() const { return authorization_ == CameraAuthorization::Authorized; }

  // The next shot; null when no camera exists, the app may not use it, or the folder holds no readable picture.
  std::shared_ptr<const Image> takePicture();
  int shotsTaken() const { return shots_; }

  // --- before the back camera
  // Holds the picture before the back camera until `hold` has passed on the clock (replacing what was held).
  void holdBefore(std::shared_ptr<const Image> picture, Duration hold);
  // The QR picture of the text (UTF-8, as the toolkit's writer makes it); false when the text makes no code.
  bool holdCode(const std::string& text, Duration hold);
  // The picture of a file (PNG or JPEG, at most kMaxHeldFileBytes); false when it cannot be read as one.
  bool holdPictureFile(const std::filesystem::path& file, Duration hold);
  void takeAway() { held_.reset(); }
  // What a live capture of the back camera sees now: the held picture while its hold lasts; null when nothing is
  // held, the back camera does not exist or the app may not use it.
  std::shared_ptr<const Image> liveFrame() const;
  // Codes read from live frames and handed to a reader's delegate, in all; a capture counts each it hands on.
  int codesRead() const { return codesRead_; }
  void countCodeRead() { ++codesRead_; }

  static constexpr size_t kMaxHeldFileBytes = 20 * 1024 * 1024;
  // The side of the QR pictures held by holdCode, in pixels.
  static constexpr int kHeldCodePixels = 240;

 private:
  std::filesystem::path folder_;
  bool rear_ = true;
  bool front_ = true;
  ImageOrientation orientation_ = ImageOrientation::Up;
  CameraAuthorization authorization_ = CameraAuthorization::Authorized;
  size_t next_ = 0;
  int shots_ = 0;
  std::shared_ptr<const Image> held_;
  TimePoint heldUntil_{};
  int codesRead_ = 0;
};

}  // namespace plat
