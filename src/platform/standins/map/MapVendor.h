#pragma once
// The map library's stand-in as the test or the simulator sees it: whether the manager starts, which location fix or
// failure a started location service reports, what the reverse geocoder answers (a set answer, an error, or the
// nearest city of a table given to it), and the record of every call the application made. One per application
// context; main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/standins/CallRecorder.h"
#include "platform/standins/map/MapTypes.h"

namespace plat {

namespace detail {
struct LocationServiceState;
}

class MapVendor : public CallRecorder {
 public:
  static MapVendor& shared();

  void setStartSucceeds(bool succeeds) { startSucceeds_ = succeeds; }
  // What every start of a location service reports, on the main loop: a fix, a failure, or (both unset) nothing.
  void setLocationFix(std::optional<Coordinate> fix) { fix_ = fix; }
  void setLocationFailure(std::optional<LocationError> failure) { failure_ = std::move(failure); }
  // One more update, now, to every running location service.
  void deliverLocation(const Coordinate& location);
  // The reverse geocoder answers the error when it is non-zero, else the set answer, else the nearest city of the
  // table, else kGeoCodeResultNotFound.
  void setReverseGeoCodeError(int code) { geoCodeError_ = code; }
  void setReverseGeoCodeAnswer(std::optional<ReverseGeoCodeResult> answer) { geoCodeAnswer_ = std::move(answer); }
  void setGeoCodeCities(std::vector<GeoCodeCity> cities) { geoCodeCities_ = std::move(cities); }
  // The point-of-interest search answers the error when it is non-zero, else the set answer, else one place at the
  // centre of the table's city that the option names (its name, or the keyword starting with it), else
  // kSearchResultNotFound.
  void setPoiSearchError(int code) { poiError_ = code; }
  void setPoiSearchAnswer(std::optional<PoiResult> answer) { poiAnswer_ = std::move(answer); }

  // For the stand-in's own classes.
  using CallRecorder::record;
  bool startSucceeds() const { return startSucceeds_; }
  const std::optional<Coordinate>& locationFix() const { return fix_; }
  const std::optional<LocationError>& locationFailure() const { return failure_; }
  void addService(const std::shared_ptr<detail::LocationServiceState>& state);
  // The answer to a reverse-geocoding request of the point, and its error code.
  std::pair<ReverseGeoCodeResult, int> reverseGeoCode(const Coordinate& point) const;
  std::pair<PoiResult, int> poiSearchInCity(const CitySearchOption& option) const;

 private:
  bool startSucceeds_ = true;
  std::optional<Coordinate> fix_;
  std::optional<LocationError> failure_;
  int geoCodeError_ = kGeoCodeNoError;
  std::optional<ReverseGeoCodeResult> geoCodeAnswer_;
  std::vector<GeoCodeCity> geoCodeCities_;
  int poiError_ = kSearchNoError;
  std::optional<PoiResult> poiAnswer_;
  std::vector<std::weak_ptr<detail::LocationServiceState>> services_;
};

}  // namespace plat
