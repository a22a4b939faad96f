/*
 * Produces shots by decoding the pictures of a folder in turn, and a live back-camera view from a
 * picture held until a clock deadline. takePicture and liveFrame both check authorization. The
 * folder index next_ is the only state carried between shots. holdBefore, holdCode and
 * holdPictureFile all end in the same held picture and deadline.
 */
#include "platform/standins/photos/Camera.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/Settings.h"
#include "platform/standins/photos/PhotoAsset.h"
#include "platform/standins/qr/QRCode.h"

namespace plat {

Camera::Camera() : folder_(Application::current().settings().string("photos.folder")) {}

Camera& Camera::shared() { return *Application::current().single<Camera>(); }

void Camera::setFolder(std::filesystem::path folder) {
  folder_ = std::move(folder);
  // The cycle restarts at the new folder's first file.
  next_ = 0;
}

void Camera::setDeviceAvailable(CameraDevice device, bool available) {
  (device == CameraDevice::Rear ? rear_ : front_) = available;
}

bool Camera::isDeviceAvailable(CameraDevice device) const { return device == CameraDevice::Rear ? rear_ : front_; }

std::shared_ptr<const Image> Camera::takePicture() {
  if (!isAvailable() || !isAuthorized()) return nullptr;
  auto files = pictureFilesIn(folder_);
  if (files.empty()) return nullptr;
  // The index wraps, so the folder is cycled; with 3 files and next_ at 4, the second file is
  // taken. The file list is reread on every shot, so files added or removed in between shift where
  // the index lands.
  const auto& file = files[next_ % files.size()];
  // Advanced before decoding, so the next shot skips an unreadable file instead of retrying it.
  ++next_;
  std::shared_ptr<const Image> shot = decodePictureFile(file);
  if (!shot) return nullptr;
  // The sensor stores its pixels unturned: keep what is shown, and say how to turn it back.
  if (orientation_ != ImageOrientation::Up) shot = shot->storedAs(orientation_);
  // Counts only shots that were decoded and returned.
  ++shots_;
  return shot;
}

void Camera::holdBefore(std::shared_ptr<const Image> picture, Duration hold) {
  held_ = std::move(picture);
  heldUntil_ = Application::current().clock().now() + hold;
}

bool Camera::holdCode(const std::string& text, Duration hold) {
  auto code = writeQRCode(text, kHeldCodePixels);
  if (!code) return false;
  holdBefore(std::move(code), hold);
  return true;
}

bool Camera::holdPictureFile(const std::filesystem::path& file, Duration hold) {
  std::error_code ec;
  // If file_size fails it returns its error value, which exceeds the limit, and it also sets ec;
  // either way the file is refused before it is read.
  if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) > kMaxHeldFileBytes || ec) {
    return false;
  }
  auto picture = decodePictureFile(file);
  if (!picture) return false;
  holdBefore(std::move(picture), hold);
  return true;
}

std::shared_ptr<const Image> Camera::liveFrame() const {
  if (!held_ || !rear_ || !isAuthorized()) return nullptr;
  // The hold ends exactly at heldUntil_; held_ keeps the picture afterwards, but it is no longer
  // shown.
  if (Application::current().clock().now() >= heldUntil_) return nullptr;
  return held_;
}

}  // namespace plat
