#pragma once
// Which picture sources the device offers, as the photo pages ask before opening a picker. Class operations only;
// main thread.

#include "net/ITBaseModel.h"

class ITDeviceavailableUtil : public ITBaseModel {
 public:
  static bool isCameraAvailable();
  static bool isPhotoLibraryAvailable();
  static bool isFrontCameraAvailable();
  static bool isRearCameraAvailable();
};
