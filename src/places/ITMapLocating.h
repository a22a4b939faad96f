#pragma once
// How both map pages hold their map and location service: attached while the page is on screen (a hidden page
// hears nothing), and locating with best accuracy, no distance filter, the own position shown and followed. Main
// thread only.

#include <memory>

#include "platform/standins/map/LocationService.h"
#include "platform/standins/map/MapView.h"

namespace places {

template <class Page>
void attach(plat::MapView& map, plat::LocationService& location, const std::shared_ptr<Page>& page) {
  map.viewWillAppear();
  map.setDelegate(page);
  location.setDelegate(page);
}

inline void detach(plat::MapView& map, plat::LocationService& location) {
  map.viewWillDisappear();
  map.setDelegate({});
  location.setDelegate({});
}

inline void startFollowing(plat::MapView& map, plat::LocationService& location) {
  location.setDesiredAccuracy(plat::LocationService::kAccuracyBest);
  location.setDistanceFilter(plat::LocationService::kDistanceFilterNone);
  map.setShowsUserLocation(false);
  map.setUserTrackingMode(plat::UserTrackingMode::Follow);
  map.setShowsUserLocation(true);
  location.startUserLocationService();
}

}  // namespace places
