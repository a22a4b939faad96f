#pragma once
// The date wheel in date-and-time mode: the date wheel's year, month and day steps and bounds, plus one step button
// down and one up for the hour and for the minute. A user's step that moves the date sends the value-changed event
// and is kept within the earliest and latest date; setting the date in code sends nothing. Main thread only.

#include <memory>
#include <string>

#include "platform/ui/DatePicker.h"

namespace plat {

class Button;

class DateTimePicker : public DatePicker {
 public:
  using DatePicker::DatePicker;

  void layoutSubviews() override;
  // The date and the time to the minute, "yyyy-MM-dd HH:mm".
  std::string describeDetails() const override;

 private:
  void buildTimeSteppers();

  std::shared_ptr<Button> timeSteppers_[4];
};

}  // namespace plat
