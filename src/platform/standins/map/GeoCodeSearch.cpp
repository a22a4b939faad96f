/*
 * Reverse geocoding through the MapVendor: the answer is worked out when asked, then handed to the
 * delegate later on the main loop. The post reaches the searcher only through a shared State whose
 * owner pointer the destructor clears.
 */
#include "platform/standins/map/GeoCodeSearch.h"

#include <cstdio>

#include "platform/foundation/Application.h"
#include "platform/foundation/MainLoop.h"
#include "platform/standins/map/MapVendor.h"

namespace plat {

GeoCodeSearch::GeoCodeSearch() : state_(std::make_shared<State>()) { state_->owner = this; }

// An answer still queued then finds no owner and is dropped.
GeoCodeSearch::~GeoCodeSearch() { state_->owner = nullptr; }

void GeoCodeSearch::setDelegate(std::weak_ptr<GeoCodeSearchDelegate> delegate) {
  state_->delegate = std::move(delegate);
}

bool GeoCodeSearch::reverseGeoCode(const Coordinate& point) {
  auto& vendor = MapVendor::shared();
  char text[64];
  std::snprintf(text, sizeof text, "%f,%f", point.latitude, point.longitude);
  vendor.record("reverseGeoCode", text);
  // Computed now, so a vendor setting changed before the post runs does not alter this answer.
  auto answer = vendor.reverseGeoCode(point);
  Application::current().mainLoop().post([weak = std::weak_ptr(state_), answer = std::move(answer)] {
    auto state = weak.lock();
    if (!state || !state->owner) return;
    if (auto delegate = state->delegate.lock())
      delegate->onGetReverseGeoCodeResult(state->owner, answer.first, answer.second);
  });
  return true;
}

}  // namespace plat
