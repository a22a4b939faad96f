#include "platform/standins/photos/Camera.h"

#include <fstream>
#include <sstream>

#include "platform/foundation/Application.h"
#include "platform/foundation/Settings.h"
#include "platform/standins/photos/PhotoAsset.h"

namespace plat {

Camera::Camera() : folder_(Application::current().settings().string("photos.folder")) {}

Camera& Camera::shared() { return *Application::current().single<Camera>(); }

void Camera::setFolder(std::filesystem::path folder) {
  folder_ = std::move(folder);
  next_ = 0;
}

void Camera::setDeviceAvailable(CameraDevice device, bool available) {
  (device == CameraDevice::Rear ? rear_ : front_) = available;
}

bool Camera::isDeviceAvailable(CameraDevice device) const { return device == CameraDevice::Rear ? rear_ : front_; }

std::shared_ptr<const Image> Camera::takePicture() {
  if (!isAvailable()) return nullptr;
  auto files = pictureFilesIn(folder_);
  if (files.empty()) return nullptr;
  const auto& file = files[next_ % files.size()];
  ++next_;
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  auto shot = Image::decode(bytes.str(), 1.0);
  if (!shot) return nullptr;
  // The sensor stores its pixels unturned: keep what is shown, and say how to turn it back.
  if (orientation_ != ImageOrientation::Up) shot = shot->storedAs(orientation_);
  ++shots_;
  return shot;
}

}  // namespace plat
