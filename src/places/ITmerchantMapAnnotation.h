#pragma once
// The callout of the meeting-place picker's selected pin, as an annotation of its own at the pin's coordinate,
// carrying the pin's texts. Main thread only.

#include "places/ITMapAnnotation.h"

class ITmerchantMapAnnotation : public ITMapAnnotation {
 public:
  using ITMapAnnotation::ITMapAnnotation;
  static std::shared_ptr<ITmerchantMapAnnotation> initWithLatitude(double lat, double lon) {
    return std::make_shared<ITmerchantMapAnnotation>(lat, lon);
  }
};
