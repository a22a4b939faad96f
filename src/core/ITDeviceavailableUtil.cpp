/*
 * Answers the photo pages' availability checks by asking the platform. The camera and photo
 * library are checked as picker sources, and the front and rear cameras as devices of the shared
 * camera.
 */
#include "core/ITDeviceavailableUtil.h"

#include "platform/standins/photos/Camera.h"
#include "platform/standins/photos/ImagePickerMedia.h"

bool ITDeviceavailableUtil::isCameraAvailable() {
  return plat::isImagePickerSourceAvailable(plat::ImagePickerSource::Camera);
}

bool ITDeviceavailableUtil::isPhotoLibraryAvailable() {
  return plat::isImagePickerSourceAvailable(plat::ImagePickerSource::PhotoLibrary);
}

bool ITDeviceavailableUtil::isFrontCameraAvailable() {
  return plat::Camera::shared().isDeviceAvailable(plat::CameraDevice::Front);
}

bool ITDeviceavailableUtil::isRearCameraAvailable() {
  return plat::Camera::shared().isDeviceAvailable(plat::CameraDevice::Rear);
}
