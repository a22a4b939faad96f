#pragma once
// The device's main screen: its size in points, its scale, and the device's user-interface idiom. One per
// application context, a 375 x 667 point phone at scale 2 unless a test or the simulator sets otherwise. Safe to
// read from any thread.

#include <mutex>

#include "platform/ui/Geometry.h"

namespace plat {

enum class UserInterfaceIdiom { Phone, Pad };

class Screen {
 public:
  static Screen& current();

  Size size() const;
  double scale() const;
  UserInterfaceIdiom idiom() const;
  void setSize(Size size);
  void setScale(double scale);
  void setIdiom(UserInterfaceIdiom idiom);

 private:
  mutable std::mutex mutex_;
  Size size_{375, 667};
  double scale_ = 2;
  UserInterfaceIdiom idiom_ = UserInterfaceIdiom::Phone;
};

}  // namespace plat
