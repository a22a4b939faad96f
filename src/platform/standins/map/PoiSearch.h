#pragma once
// The map library's point-of-interest search stand-in: a search in a city is answered later on the main loop with
// what the MapVendor was told. A searcher released before its answer gets none. Main thread only.

#include <memory>

#include "platform/standins/map/MapTypes.h"

namespace plat {

class PoiSearch;

class PoiSearchDelegate {
 public:
  virtual ~PoiSearchDelegate() = default;
  virtual void onGetPoiResult(PoiSearch* /*searcher*/, const PoiResult& /*result*/, int /*errorCode*/) {}
};

class PoiSearch {
 public:
  PoiSearch();
  ~PoiSearch();
  PoiSearch(const PoiSearch&) = delete;
  PoiSearch& operator=(const PoiSearch&) = delete;

  void setDelegate(std::weak_ptr<PoiSearchDelegate> delegate);
  // True when the request was sent; the answer comes later.
  bool poiSearchInCity(const CitySearchOption& option);

 private:
  struct State {
    PoiSearch* owner = nullptr;
    std::weak_ptr<PoiSearchDelegate> delegate;
  };
  std::shared_ptr<State> state_;
};

}  // namespace plat
