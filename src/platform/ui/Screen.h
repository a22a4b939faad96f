#pragma once
// The device's main screen (its size in points, its scale, the device's user-interface idiom) and the device
// itself. One of each per application context: a 375 x 667 point phone at scale 2 unless a test or the simulator
// sets otherwise. Safe to read from any thread.

#include <mutex>
#include <string>

#include "platform/ui/Geometry.h"

namespace plat {

enum class UserInterfaceIdiom { Phone, Pad };

class Screen {
 public:
  static Screen& current();

  Size size() const;
  Rect bounds() const;
  // Pixels per point; 1 when the screen reports no scale factor.
  double scale() const;
  // Whether the screen reports a scale factor at all (the oldest phones did not).
  bool hasScale() const;
  UserInterfaceIdiom idiom() const;
  void setSize(Size size);
  void setScale(double scale);
  void removeScale();
  void setIdiom(UserInterfaceIdiom idiom);

 private:
  mutable std::mutex mutex_;
  Size size_{375, 667};
  double scale_ = 2;
  bool hasScale_ = true;
  UserInterfaceIdiom idiom_ = UserInterfaceIdiom::Phone;
};

class Device {
 public:
  static Device& current();

  // The idiom of the current screen.
  UserInterfaceIdiom userInterfaceIdiom() const { return Screen::current().idiom(); }
  std::string systemName() const { return "iPhone OS"; }
  std::string systemVersion() const;
  void setSystemVersion(std::string version);
  std::string model() const;

 private:
  mutable std::mutex mutex_;
  std::string systemVersion_ = "8.0";
};

// Sets the screen for a test: size in points, scale (0: no scale factor), idiom.
void configureScreen(Size size, double scale, UserInterfaceIdiom idiom = UserInterfaceIdiom::Phone);

}  // namespace plat
