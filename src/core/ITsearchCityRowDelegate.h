#pragma once
// What the city search's results tell the city picker: the city tapped. Main thread only.

class ITCityButton;

class ITsearchCityRowDelegate {
 public:
  virtual ~ITsearchCityRowDelegate() = default;
  virtual void searchcityRowTapClick(ITCityButton& /*button*/) {}
};
