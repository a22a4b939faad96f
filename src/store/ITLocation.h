#pragma once
// One remembered city of the TABLE_LOCATION table: level "0" the default city, "1" the picked one, "2" the located
// one. All values are text as stored.

#include <string>

#include "net/ITBaseModel.h"

struct ITLocation : ITBaseModel {
  std::string level;
  std::string code;
  std::string cityName;
  std::string longitude;
  std::string latitude;
  std::string currentCityName;
  std::string address;

  ITLocation() = default;
  // The level is kept as its decimal text.
  ITLocation(int levelNumber, std::string cityCode, std::string city, std::string lng, std::string lat,
             std::string currentCity, std::string addressText)
      : level(std::to_string(levelNumber)),
        code(std::move(cityCode)),
        cityName(std::move(city)),
        longitude(std::move(lng)),
        latitude(std::move(lat)),
        currentCityName(std::move(currentCity)),
        address(std::move(addressText)) {}

  bool operator==(const ITLocation& o) const {
    return level == o.level && code == o.code && cityName == o.cityName && longitude == o.longitude &&
           latitude == o.latitude && currentCityName == o.currentCityName && address == o.address;
  }

  static const ITModelTable& table();
};
