#pragma once
// Values of the map library's stand-in: coordinates, location fixes, geocoding answers.

#include <string>
#include <vector>

namespace plat {

struct Coordinate {
  double latitude = 0;
  double longitude = 0;
  bool operator==(const Coordinate&) const = default;
};

struct UserLocation {
  Coordinate location;
  double heading = 0;  // degrees from north
};

struct LocationError {
  int code = 0;
  std::string message;
};

struct AddressComponent {
  std::string province;
  std::string city;
  std::string district;
  std::string streetName;
  std::string streetNumber;
};

struct PoiInfo {
  std::string name;
  std::string address;
  Coordinate location;
};

struct ReverseGeoCodeResult {
  Coordinate location;
  std::string address;
  AddressComponent addressDetail;
  std::vector<PoiInfo> poiList;
};

// Error codes of a reverse-geocoding answer.
inline constexpr int kGeoCodeNoError = 0;
inline constexpr int kGeoCodeResultNotFound = 1;

// A city the stand-in geocoder may answer with: the nearest one to the asked point.
struct GeoCodeCity {
  std::string province;
  std::string city;
  Coordinate centre;
};

// A point-of-interest search in one city, and its answer.
struct CitySearchOption {
  int pageIndex = 0;
  int pageCapacity = 10;
  std::string city;
  std::string keyword;
};

struct PoiResult {
  std::vector<PoiInfo> poiInfoList;
};

// Error codes of a point-of-interest answer.
inline constexpr int kSearchNoError = 0;
inline constexpr int kSearchResultNotFound = 1;
inline constexpr int kSearchAmbiguousKeyword = 2;

}  // namespace plat
