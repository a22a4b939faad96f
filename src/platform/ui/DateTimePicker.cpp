/*
 * Adds hour and minute step buttons to the date picker. They are built on the first layout, like
 * the date buttons, and they call the inherited turnWheel, so the limits and the value-changed
 * rule hold for them too. Layout builds them, lets DatePicker place the date buttons, then places
 * these four.
 */
#include "platform/ui/DateTimePicker.h"

#include <cstdio>

#include "platform/foundation/Calendar.h"
#include "platform/ui/Button.h"

namespace plat {

namespace {

struct TimeStepper {
  const char* suffix;
  const char* title;
  CalendarUnit unit;
  int steps;
};

constexpr TimeStepper kTimeSteppers[4] = {{".hour-", "时-", CalendarUnit::Hour, -1},
                                          {".hour+", "时+", CalendarUnit::Hour, 1},
                                          {".minute-", "分-", CalendarUnit::Minute, -1},
                                          {".minute+", "分+", CalendarUnit::Minute, 1}};
constexpr double kStepHeight = 44;

}  // namespace

void DateTimePicker::buildTimeSteppers() {
  if (timeSteppers_[0]) return;
  // Weak, so the buttons the picker holds do not keep it alive through their actions.
  std::weak_ptr<DateTimePicker> weak = std::static_pointer_cast<DateTimePicker>(shared_from_this());
  for (int i = 0; i < 4; ++i) {
    const TimeStepper& s = kTimeSteppers[i];
    auto button = makeView<Button>(identifier() + s.suffix);
    button->setTitle(std::string(s.title));
    button->setTitleColor(Color::black());
    button->addTarget(
        [weak, unit = s.unit, steps = s.steps](Control&) {
          if (auto picker = weak.lock()) picker->turnWheel(unit, steps);
        },
        kControlEventTouchUpInside);
    addSubview(button);
    timeSteppers_[i] = std::move(button);
  }
}

void DateTimePicker::layoutSubviews() {
  buildTimeSteppers();
  DatePicker::layoutSubviews();
  // Between the date steps at the top and the bottom edge: the hour on the left, the minute on the right.
  const double w = bounds().width() / 2;
  for (int i = 0; i < 4; ++i) {
    // Two columns half the width wide, minus in the row at 44 and plus in the row at 88; with
    // width 320, minute+ (i = 3) lands at x 160, y 88.
    timeSteppers_[i]->setFrame(Rect(w * (i / 2), kStepHeight * (1 + i % 2), w, kStepHeight));
  }
}

std::string DateTimePicker::describeDetails() const {
  DateComponents c = Calendar().components(date());
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", c.year, c.month, c.day, c.hour, c.minute);
  std::string s = text;
  std::string st = stateText();
  return st.empty() ? s : s + " " + st;
}

}  // namespace plat
