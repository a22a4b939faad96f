#pragma once
// The main screen and the device of the current context. Tests set them per test (size, scale, phone or tablet);
// the default is a phone of 375 x 667 points at scale 2. Main thread only.

#include <string>

#include "platform/ui/Geometry.h"

namespace plat {

class Screen {
 public:
  static Screen& main();  // the current context's screen

  Rect bounds() const { return {0, 0, size_.width, size_.height}; }
  Size size() const { return size_; }
  // Pixels per point; 1 when the screen reports no scale factor.
  double scale() const { return hasScale_ ? scale_ : 1.0; }
  // Whether the screen reports a scale factor at all (the oldest phones did not).
  bool hasScale() const { return hasScale_; }

  void setSize(Size size) { size_ = size; }
  void setScale(double scale) {
    scale_ = scale;
    hasScale_ = true;
  }
  void removeScale() { hasScale_ = false; }

 private:
  Size size_{375, 667};
  double scale_ = 2.0;
  bool hasScale_ = true;
};

enum class DeviceIdiom { Phone, Pad };

class Device {
 public:
  static Device& current();  // the current context's device

  DeviceIdiom idiom() const { return idiom_; }
  void setIdiom(DeviceIdiom idiom) { idiom_ = idiom; }
  const std::string& systemName() const { return systemName_; }
  const std::string& systemVersion() const { return systemVersion_; }
  void setSystemVersion(std::string version) { systemVersion_ = std::move(version); }
  const std::string& model() const { return model_; }
  void setModel(std::string model) { model_ = std::move(model); }

 private:
  DeviceIdiom idiom_ = DeviceIdiom::Phone;
  std::string systemName_ = "iPhone OS";
  std::string systemVersion_ = "8.0";
  std::string model_ = "iPhone";
};

// Sets both at once for a test: screen size in points, scale, idiom.
void configureDevice(Size screenSize, double scale, DeviceIdiom idiom = DeviceIdiom::Phone);

}  // namespace plat
