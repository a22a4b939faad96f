/*
 * A location service keeps its delegate and running flag in a shared state that the MapVendor
 * holds weakly, so deliverLocation can reach running services. Accuracy and distance filter are
 * only recorded. Starting marks it running and tells the delegate at once, then posts the vendor's
 * set failure or fix. Stopping tells the delegate only when the service was running.
 */
#include "platform/standins/map/LocationService.h"

#include <string>

#include "platform/foundation/Application.h"
#include "platform/foundation/MainLoop.h"
#include "platform/standins/map/MapVendor.h"

namespace plat {

LocationService::LocationService() : state_(std::make_shared<detail::LocationServiceState>()) {
  MapVendor::shared().addService(state_);
}

// A delivery in progress may still hold the state; clearing running makes
// MapVendor::deliverLocation skip it.
LocationService::~LocationService() { state_->running = false; }

void LocationService::setDelegate(std::weak_ptr<LocationServiceDelegate> delegate) {
  state_->delegate = std::move(delegate);
}

void LocationService::setDesiredAccuracy(double metres) {
  MapVendor::shared().record("setDesiredAccuracy", std::to_string(metres));
}

void LocationService::setDistanceFilter(double metres) {
  MapVendor::shared().record("setDistanceFilter", std::to_string(metres));
}

void LocationService::startUserLocationService() {
  auto& vendor = MapVendor::shared();
  vendor.record("startUserLocationService");
  state_->running = true;
  if (auto delegate = state_->delegate.lock()) delegate->willStartLocatingUser();
  auto fix = vendor.locationFix();
  auto failure = vendor.locationFailure();
  if (!fix && !failure) return;
  // The fix comes later, on the main loop, to whoever is the delegate then.
  Application::current().mainLoop().post([weak = std::weak_ptr(state_), fix, failure] {
    auto state = weak.lock();
    if (!state || !state->running) return;
    auto delegate = state->delegate.lock();
    if (!delegate) return;
    // A set failure wins over a set fix.
    if (failure) {
      delegate->didFailToLocateUserWithError(*failure);
    } else {
      delegate->didUpdateUserLocation(UserLocation{*fix, 0});
    }
  });
}

void LocationService::stopUserLocationService() {
  MapVendor::shared().record("stopUserLocationService");
  bool wasRunning = state_->running;
  state_->running = false;
  if (!wasRunning) return;
  if (auto delegate = state_->delegate.lock()) delegate->didStopLocatingUser();
}

}  // namespace plat
