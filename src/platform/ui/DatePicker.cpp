/*
 * Keeps a date within an optional earliest and latest date and lets a user move it with six step
 * buttons. Setting the date or a limit in code only clamps it. The user paths (turnWheel, pick and
 * the buttons' actions) all go through userSet, which clamps and sends the value-changed event
 * only when the date moved. The buttons are made on the first layout, and each reaches the picker
 * through a weak pointer.
 */
#include "platform/ui/DatePicker.h"

#include <cstdio>

#include "platform/foundation/Calendar.h"
#include "platform/ui/Button.h"

namespace plat {

namespace {

struct Stepper {
  const char* suffix;
  const char* title;
  CalendarUnit unit;
  int steps;
};

// Minus then plus for each unit, an order layoutSubviews relies on: index / 2 gives the column and
// index % 2 the row.
constexpr Stepper kSteppers[6] = {
    {".year-", "年-", CalendarUnit::Year, -1},   {".year+", "年+", CalendarUnit::Year, 1},
    {".month-", "月-", CalendarUnit::Month, -1}, {".month+", "月+", CalendarUnit::Month, 1},
    {".day-", "日-", CalendarUnit::Day, -1},     {".day+", "日+", CalendarUnit::Day, 1}};

}  // namespace

DatePicker::DatePicker() : date_(dateNow()) {}

DatePicker::DatePicker(const Rect& frame) : DatePicker() { setFrame(frame); }

void DatePicker::setDate(Date date, bool animated) {
  (void)animated;
  date_ = clamped(date);
}

void DatePicker::setMinimumDate(std::optional<Date> date) {
  minimumDate_ = date;
  date_ = clamped(date_);
}

void DatePicker::setMaximumDate(std::optional<Date> date) {
  maximumDate_ = date;
  date_ = clamped(date_);
}

// The maximum is applied before the minimum, so when the minimum lies after the maximum the
// minimum wins: with limits 10 and 5, a date of 7 becomes 5 and then 10.
Date DatePicker::clamped(Date date) const {
  if (maximumDate_ && date > *maximumDate_) date = *maximumDate_;
  if (minimumDate_ && date < *minimumDate_) date = *minimumDate_;
  return date;
}

void DatePicker::turnWheel(CalendarUnit unit, int steps) { userSet(Calendar().adding(date_, unit, steps)); }

void DatePicker::pick(Date date) { userSet(date); }

// Compared after clamping, so a step past a limit that leaves the date where it was sends nothing.
void DatePicker::userSet(Date date) {
  Date next = clamped(date);
  if (next == date_) return;
  date_ = next;
  sendActionsForControlEvents(kControlEventValueChanged);
}

void DatePicker::build() {
  if (steppers_[0]) return;
  auto self = std::static_pointer_cast<DatePicker>(shared_from_this());
  for (int i = 0; i < 6; ++i) {
    const Stepper& s = kSteppers[i];
    auto button = makeView<Button>(identifier() + s.suffix);
    button->setTitle(std::string(s.title));
    button->setTitleColor(Color::black());
    // Weak, because the picker holds the button and the button holds this action; a strong capture
    // would keep both alive.
    std::weak_ptr<DatePicker> weak = self;
    button->addTarget(
        [weak, unit = s.unit, steps = s.steps](Control&) {
          if (auto picker = weak.lock()) picker->turnWheel(unit, steps);
        },
        kControlEventTouchUpInside);
    addSubview(button);
    steppers_[i] = std::move(button);
  }
}

void DatePicker::layoutSubviews() {
  build();
  Control::layoutSubviews();
  const double w = bounds().width() / 3;
  for (int i = 0; i < 6; ++i) {
    // Three columns a third of the width wide, minus buttons on the top edge and plus buttons on
    // the bottom; with bounds 300 by 200, month+ (i = 3) gets x 100, y 156, 100 by 44.
    steppers_[i]->setFrame(Rect(w * (i / 2), i % 2 == 0 ? 0 : bounds().height() - 44, w, 44));
  }
}

std::string DatePicker::describeDetails() const {
  DateComponents c = Calendar().components(date_);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", c.year, c.month, c.day);
  std::string s = text;
  std::string st = stateText();
  return st.empty() ? s : s + " " + st;
}

}  // namespace plat
