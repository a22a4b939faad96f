#pragma once
// The map library's location service stand-in: accuracy and distance filter, start and stop, and the delegate that
// hears of fixes, headings and failures on the main loop. What a start reports is set on the MapVendor. Main thread
// only.

#include <memory>

#include "platform/standins/map/MapTypes.h"

namespace plat {

class LocationServiceDelegate {
 public:
  virtual ~LocationServiceDelegate() = default;
  virtual void willStartLocatingUser() {}
  virtual void didStopLocatingUser() {}
  virtual void didUpdateUserLocation(const UserLocation& /*location*/) {}
  virtual void didUpdateUserHeading(const UserLocation& /*location*/) {}
  virtual void didFailToLocateUserWithError(const LocationError& /*error*/) {}
};

namespace detail {
struct LocationServiceState {
  std::weak_ptr<LocationServiceDelegate> delegate;
  bool running = false;
};
}  // namespace detail

class LocationService {
 public:
  static constexpr double kAccuracyBest = -1;
  static constexpr double kDistanceFilterNone = -1;

  LocationService();
  ~LocationService();
  LocationService(const LocationService&) = delete;
  LocationService& operator=(const LocationService&) = delete;

  void setDelegate(std::weak_ptr<LocationServiceDelegate> delegate);
  void setDesiredAccuracy(double metres);
  void setDistanceFilter(double metres);
  void startUserLocationService();
  void stopUserLocationService();
  bool isRunning() const { return state_->running; }

 private:
  std::shared_ptr<detail::LocationServiceState> state_;
};

}  // namespace plat
