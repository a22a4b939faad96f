/*
 * Wraps a platform location service and a reverse geocoder that both report back to this object.
 * Each location fix is reverse geocoded with the centre-animation flag set. Each geocode result
 * becomes an ITLocationServiceModel, goes to the delegate, and is saved as the level 2 location
 * row. The flag is state shared between reverseGeoCodeWithCoordinate and the result callback.
 * Objects must be made through init or initWithDelegate, because initData calls weak_from_this,
 * which is empty until a shared_ptr owns the object.
 */
#include "store/ITLocationService.h"

#include <cstdio>

#include "platform/foundation/Log.h"
#include "store/ITBaseDBManager.h"
#include "store/ITLocation.h"
#include "store/ITLocationDBManager.h"
#include "store/ITSelectCityDBManager.h"

namespace {

// Uses "%f", so there are always six digits after the point: 113.9 gives "113.900000". snprintf
// cuts at the 64-byte buffer rather than writing past it.
std::string decimal(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", value);
  return text;
}

}  // namespace

// initData runs only after make_shared, so the weak self handed to both platform objects is live.
std::shared_ptr<ITLocationService> ITLocationService::init() {
  auto service = std::make_shared<ITLocationService>();
  service->initData();
  return service;
}

// The delegate is held weakly; once it is gone, the callbacks simply skip it.
std::shared_ptr<ITLocationService> ITLocationService::initWithDelegate(
    std::weak_ptr<ITLocationServiceDelegate> delegate) {
  auto service = std::make_shared<ITLocationService>();
  service->delegate_ = std::move(delegate);
  service->initData();
  return service;
}

// Both platform objects get a weak reference back to this service, which receives their fixes,
// errors and geocode results.
void ITLocationService::initData() {
  geocodesearch_ = std::make_unique<plat::GeoCodeSearch>();
  geocodesearch_->setDelegate(weak_from_this());
  locationService_ = std::make_unique<plat::LocationService>();
  locationService_->setDesiredAccuracy(plat::LocationService::kAccuracyBest);
  locationService_->setDistanceFilter(plat::LocationService::kDistanceFilterNone);
  locationService_->setDelegate(weak_from_this());
}

void ITLocationService::startLocationService() { locationService_->startUserLocationService(); }

void ITLocationService::stopLocationService() { locationService_->stopUserLocationService(); }

// Only the geocoder is dropped. startLocationService still works afterwards, but fixes then reach
// no geocoder, because reverseGeoCodeWithCoordinate checks for null.
void ITLocationService::destoryLocationService() {
  stopLocationService();
  geocodesearch_.reset();
}

void ITLocationService::reverseGeoCodeWithCoordinate(const plat::Coordinate& coordinate, bool isCenterAnimation) {
  // The flag is stored before the request and read by whichever geocode result arrives next, so a
  // second request made before a reply overwrites it.
  isCenterAnimation_ = isCenterAnimation;
  if (geocodesearch_) geocodesearch_->reverseGeoCode(coordinate);
}

void ITLocationService::searchCityName(const std::string&, const std::string&) {}

void ITLocationService::didUpdateUserLocation(const plat::UserLocation& location) {
  reverseGeoCodeWithCoordinate(location.location, true);
}

void ITLocationService::didUpdateUserHeading(const plat::UserLocation& location) {
  IT_LOG("heading is " + decimal(location.heading));
}

void ITLocationService::didFailToLocateUserWithError(const plat::LocationError& error) {
  IT_LOG("location error " + std::to_string(error.code) + " " + error.message);
  if (auto delegate = delegate_.lock()) delegate->didFailToLocateUserWithError(error);
}

void ITLocationService::onGetReverseGeoCodeResult(plat::GeoCodeSearch*, const plat::ReverseGeoCodeResult& result,
                                                  int errorCode) {
  // On failure nothing is delivered or saved, and the centre-animation flag stays set for the next
  // result.
  if (errorCode != plat::kGeoCodeNoError) {
    IT_LOG("地理位置反解析失败，" + std::to_string(errorCode));
    return;
  }
  ITLocationServiceModel model;
  model.location = result.location;
  model.address = result.address;
  model.province = result.addressDetail.province;
  model.city = result.addressDetail.city;
  model.district = result.addressDetail.district;
  model.streetName = result.addressDetail.streetName;
  model.streetNumber = result.addressDetail.streetNumber;
  model.poiList = result.poiList;
  // With a first POI named "Park" and the address "Road 1", this gives "Park(Road 1)"; with no
  // POIs it is just the address.
  model.showAddress = model.poiList.empty() ? model.address : model.poiList.front().name + "(" + model.address + ")";

  // The flag is cleared only when a delegate answers hasDidUpdateLocation, so without one every
  // result keeps the earlier value.
  if (auto delegate = delegate_.lock(); delegate && delegate->hasDidUpdateLocation()) {
    delegate->didUpdateLocation(model, isCenterAnimation_);
    isCenterAnimation_ = false;
  }

  // An unmatched city gives an empty code, and the row is saved anyway. The coordinates are stored
  // as decimal text, and level 2 replaces the previously located city.
  std::string code = ITSelectCityDBManager::qureyCodeWithCityName(model.city);
  ITBaseDBManager::shareInstance()->getLocationDBMnager()->saveLocation(
      ITLocation(2, code, model.city, decimal(model.location.longitude), decimal(model.location.latitude), model.city,
                 model.address));
}
