#pragma once
// The callout of the nearby map's selected pin, as an annotation of its own at the pin's coordinate, carrying the
// pin's texts. Main thread only.

#include "places/ITPointAnnotation.h"

class ITMapAnnotation : public plat::Annotation {
 public:
  ITMapAnnotation(double lat, double lon) : latitude(lat), longitude(lon) {}
  static std::shared_ptr<ITMapAnnotation> initWithLatitude(double lat, double lon) {
    return std::make_shared<ITMapAnnotation>(lat, lon);
  }
  plat::Coordinate coordinate() const override { return plat::Coordinate{latitude, longitude}; }

  double latitude = 0;
  double longitude = 0;
  ITCalloutInfo locationInfo;
};
