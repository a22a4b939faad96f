#pragma once
// A city choice of the city picker: the title is the city's name and `indicate`
// its code in decimal. Black title in the system font of 15, centred, truncated
// at the tail, on a bordered background that darkens while highlighted. Main
// thread only.

#include <memory>
#include <string>

#include "core/ITBaseButton.h"

class ITCityButton : public ITBaseButton {
 public:
  explicit ITCityButton(const plat::Rect &frame = plat::Rect());
  static std::shared_ptr<ITCityButton> cityButton(const std::string &name, const std::string &code);
};
