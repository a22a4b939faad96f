#pragma once
// Locating and reverse geocoding in one object: a fix is geocoded, the delegate hears of the address, and the
// located city is stored as the level 2 row of the location table. Main thread; made with init or initWithDelegate.

#include <memory>
#include <string>
#include <vector>

#include "platform/standins/map/GeoCodeSearch.h"
#include "platform/standins/map/LocationService.h"

struct ITLocationServiceModel {
  plat::Coordinate location;
  std::string address;
  std::string province;
  std::string city;
  std::string district;
  std::string streetName;
  std::string streetNumber;
  std::vector<plat::PoiInfo> poiList;
  std::string showAddress;
};

class ITLocationServiceDelegate {
 public:
  virtual ~ITLocationServiceDelegate() = default;
  virtual void didUpdateLocation(const ITLocationServiceModel& /*model*/, bool /*isCenterAnimation*/) {}
  // The centre-animation flag is cleared only after a delegate that answers didUpdateLocation heard of it.
  virtual bool hasDidUpdateLocation() const { return false; }
  virtual void didFailToLocateUserWithError(const plat::LocationError& /*error*/) {}
};

class ITLocationService : public plat::LocationServiceDelegate,
                          public plat::GeoCodeSearchDelegate,
                          public std::enable_shared_from_this<ITLocationService> {
 public:
  static std::shared_ptr<ITLocationService> init();
  static std::shared_ptr<ITLocationService> initWithDelegate(std::weak_ptr<ITLocationServiceDelegate> delegate);

  void initData();
  void startLocationService();
  void stopLocationService();
  void destoryLocationService();
  void reverseGeoCodeWithCoordinate(const plat::Coordinate& coordinate, bool isCenterAnimation);
  void searchCityName(const std::string& cityName, const std::string& keyWord);

  void didUpdateUserLocation(const plat::UserLocation& location) override;
  void didUpdateUserHeading(const plat::UserLocation& location) override;
  void didFailToLocateUserWithError(const plat::LocationError& error) override;
  void onGetReverseGeoCodeResult(plat::GeoCodeSearch* searcher, const plat::ReverseGeoCodeResult& result,
                                 int errorCode) override;

 private:
  std::weak_ptr<ITLocationServiceDelegate> delegate_;
  std::unique_ptr<plat::LocationService> locationService_;
  std::unique_ptr<plat::GeoCodeSearch> geocodesearch_;
  bool isCenterAnimation_ = false;
};
