#pragma once
// The map library's reverse geocoder stand-in: a request for a point is answered later on the main loop with what
// the MapVendor was told (a set answer, an error, or the nearest city of its table). A searcher released before its
// answer gets none. Main thread only.

#include <memory>

#include "platform/standins/map/MapTypes.h"

namespace plat {

class GeoCodeSearch;

class GeoCodeSearchDelegate {
 public:
  virtual ~GeoCodeSearchDelegate() = default;
  virtual void onGetReverseGeoCodeResult(GeoCodeSearch* /*searcher*/, const ReverseGeoCodeResult& /*result*/,
                                         int /*errorCode*/) {}
};

class GeoCodeSearch {
 public:
  GeoCodeSearch();
  ~GeoCodeSearch();
  GeoCodeSearch(const GeoCodeSearch&) = delete;
  GeoCodeSearch& operator=(const GeoCodeSearch&) = delete;

  void setDelegate(std::weak_ptr<GeoCodeSearchDelegate> delegate);
  // True when the request was sent; the answer comes later.
  bool reverseGeoCode(const Coordinate& point);

 private:
  struct State {
    GeoCodeSearch* owner = nullptr;
    std::weak_ptr<GeoCodeSearchDelegate> delegate;
  };
  std::shared_ptr<State> state_;
};

}  // namespace plat
