#pragma once
// The date wheel in date mode: the date shown, the earliest and latest date it allows, and for the user one step
// button down and one up per wheel (year, month, day; the headless stand-in for turning a wheel). A user's step that
// moves the date sends the value-changed event; setting the date in code sends nothing. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/ui/Control.h"

namespace plat {

class Button;
enum class CalendarUnit;

class DatePicker : public Control {
 public:
  DatePicker();
  explicit DatePicker(const Rect& frame);

  Date date() const { return date_; }
  // In code: kept within the minimum and maximum; no event.
  void setDate(Date date, bool animated = false);
  const std::optional<Date>& minimumDate() const { return minimumDate_; }
  void setMinimumDate(std::optional<Date> date);
  const std::optional<Date>& maximumDate() const { return maximumDate_; }
  void setMaximumDate(std::optional<Date> date);

  // What the user does: turns one wheel by `steps` (negative: back), or sets the date as a whole; the date is kept
  // within the limits, and the value-changed event goes out when it moved.
  void turnWheel(CalendarUnit unit, int steps);
  void pick(Date date);

  void layoutSubviews() override;
  std::string describeDetails() const override;

 private:
  void build();
  Date clamped(Date date) const;
  void userSet(Date date);

  Date date_;
  std::optional<Date> minimumDate_;
  std::optional<Date> maximumDate_;
  std::shared_ptr<Button> steppers_[6];
};

}  // namespace plat
