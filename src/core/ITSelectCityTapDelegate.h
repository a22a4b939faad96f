#pragma once
// What the city picker tells the page that opened it: the city chosen. Main thread only.

#include "store/ITCity.h"

class ITSelectCityTapDelegate {
 public:
  virtual ~ITSelectCityTapDelegate() = default;
  virtual void selectCityTapClick(const ITCity& /*city*/) {}
};
