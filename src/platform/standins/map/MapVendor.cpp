/*
 * Carries out the vendor's set behaviour. It keeps weak references to location service states for
 * live deliveries. It answers reverse geocoding and point-of-interest searches from a set error, a
 * set answer or the city table, in that order.
 */
#include "platform/standins/map/MapVendor.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "platform/foundation/Application.h"
#include "platform/standins/map/LocationService.h"

namespace plat {

MapVendor& MapVendor::shared() { return *Application::current().single<MapVendor>(); }

void MapVendor::addService(const std::shared_ptr<detail::LocationServiceState>& state) {
  // Expired entries are pruned on each add, so the list keeps only services still alive.
  std::erase_if(services_, [](const auto& weak) { return weak.expired(); });
  services_.push_back(state);
}

void MapVendor::deliverLocation(const Coordinate& location) {
  // Copied first: a delegate may start or release services while it hears of the update.
  std::vector<std::shared_ptr<detail::LocationServiceState>> running;
  for (const auto& weak : services_) {
    if (auto state = weak.lock(); state && state->running) running.push_back(state);
  }
  for (const auto& state : running) {
    // Checked again: an earlier delegate in this loop may have stopped this service.
    if (!state->running) continue;
    if (auto delegate = state->delegate.lock()) delegate->didUpdateUserLocation(UserLocation{location, 0});
  }
}

std::pair<ReverseGeoCodeResult, int> MapVendor::reverseGeoCode(const Coordinate& point) const {
  if (geoCodeError_ != kGeoCodeNoError) return {ReverseGeoCodeResult{}, geoCodeError_};
  if (geoCodeAnswer_) return {*geoCodeAnswer_, kGeoCodeNoError};
  const GeoCodeCity* nearest = nullptr;
  double best = std::numeric_limits<double>::infinity();
  // A degree of longitude shrinks with the cosine of latitude; at 60 degrees it counts as half.
  // Squared distances suffice to pick the nearest.
  double scale = std::cos(point.latitude * std::numbers::pi / 180.0);
  for (const auto& city : geoCodeCities_) {
    double dLat = city.centre.latitude - point.latitude;
    double dLon = (city.centre.longitude - point.longitude) * scale;
    double distance = dLat * dLat + dLon * dLon;
    if (distance < best) {
      best = distance;
      nearest = &city;
    }
  }
  // An empty table leaves no nearest city.
  if (!nearest) return {ReverseGeoCodeResult{}, kGeoCodeResultNotFound};
  ReverseGeoCodeResult result;
  result.location = point;
  // When the province carries the same name as the city, the address is that name alone; otherwise
  // province and city are joined.
  result.address = nearest->province == nearest->city ? nearest->city : nearest->province + nearest->city;
  result.addressDetail.province = nearest->province;
  result.addressDetail.city = nearest->city;
  return {result, kGeoCodeNoError};
}

std::pair<PoiResult, int> MapVendor::poiSearchInCity(const CitySearchOption& option) const {
  if (poiError_ != kSearchNoError) return {PoiResult{}, poiError_};
  if (poiAnswer_) return {*poiAnswer_, kSearchNoError};
  for (const auto& city : geoCodeCities_) {
    if (city.city.empty()) continue;
    // A city matches when it is the option's city or the keyword begins with its name. The first
    // match wins, with the keyword as the place name.
    if (city.city != option.city && option.keyword.rfind(city.city, 0) != 0) continue;
    PoiResult result;
    result.poiInfoList.push_back(PoiInfo{option.keyword, city.province + city.city, city.centre});
    return {result, kSearchNoError};
  }
  return {PoiResult{}, kSearchResultNotFound};
}

}  // namespace plat
