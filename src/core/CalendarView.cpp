/*
 * Lays out the month in calendarDate_ as a grid of square cells dayWidth wide, and builds every
 * subview afresh from the properties instead of updating them. The one exception is a tap inside
 * the shown month, which restyles just the two affected day buttons. Setters set needsRebuild_ so
 * that layoutSubviews does a single rebuild for a batch of changes. Month changes clear the
 * subviews and call rebuild inside a transition. Each day button's tag, from buttonTagForDate, is
 * what tappedDate decodes back into a day and month; a data source's refusal of a month runs the
 * shake animation instead.
 */
#include "core/CalendarView.h"

#include <chrono>

#include "platform/foundation/DateFormatter.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"

using plat::Date;
using plat::Rect;

namespace {

constexpr auto kMonthTransition = std::chrono::milliseconds(500);
constexpr auto kShakeStep = std::chrono::milliseconds(50);
// Title colour of every day outside the shown month; it is applied after, and so overrides, the
// selected and data colours.
const plat::Color kOtherMonthText = plat::Color::rgb(151, 146, 155);

}  // namespace

CalendarView::CalendarView() : CalendarView(Rect(0, 0, 320, 400)) {}

CalendarView::CalendarView(const Rect& frame) : View(frame) {
  // Seven whole-number columns, with the leftover width split on both sides by originX: a 320-wide
  // frame gives dayWidth 45 and originX 2 (5 spare points, halved and truncated).
  dayWidth = static_cast<int>(frame.width() / 7);
  originX = static_cast<int>((frame.width() - 7 * dayWidth) / 2);
  // The title row above the weekday names is one cell tall.
  originY = dayWidth;
  setBackgroundColor(plat::Color::clear());
  auto today = gregorian.components(plat::dateNow());
  calendarDate_ = plat::dateNow();
  // The selection is today rebuilt from year, month and day, while calendarDate_ keeps the current
  // instant, of which only the year and month are used.
  selectedDate_ = dateOf(today.year, today.month, today.day);

  // Monday first: the platform lists the names from Sunday.
  auto names = plat::DateFormatter::shortWeekdaySymbols(plat::deviceLocale());
  // Starting at index 1 and wrapping with % rotates the list one place, taking indices 1..6 and
  // then 0, so the first platform name moves to the end.
  for (size_t i = 1; i <= names.size(); ++i) weekDayNames.push_back(names[i % names.size()]);

  // The recognisers belong to this view and act only while attached to it.
  swipeleft = std::make_shared<plat::SwipeGestureRecognizer>([this](plat::GestureRecognizer&) { showNextMonth(); });
  // A leftward swipe moves forward a month and a rightward one moves back;
  // setAllowsChangeMonthBySwipe enables or disables both.
  swipeleft->setDirection(plat::kSwipeLeft);
  addGestureRecognizer(swipeleft);
  swipeRight =
      std::make_shared<plat::SwipeGestureRecognizer>([this](plat::GestureRecognizer&) { showPreviousMonth(); });
  swipeRight->setDirection(plat::kSwipeRight);
  addGestureRecognizer(swipeRight);
}

CalendarView::~CalendarView() = default;

CalendarView::Day CalendarView::dayOf(Date date) const {
  auto c = gregorian.components(date);
  return {c.year, c.month, c.day};
}

Date CalendarView::dateOf(int year, int month, int day) const {
  // A year, month and day the calendar cannot form give the default Date{} instead of failing.
  return gregorian.date(year, month, day).value_or(Date{});
}

int CalendarView::daysInMonth(int year, int month) const {
  Date first = dateOf(year, month, 1);
  // Counts the days from the 1st to the 1st of the following month, e.g. 29 for February of a leap
  // year.
  return static_cast<int>(
      gregorian.difference(first, gregorian.adding(first, plat::CalendarUnit::Month, 1), plat::CalendarUnit::Day));
}

void CalendarView::setCalendarDate(Date date) {
  calendarDate_ = date;
  setNeedsRebuild();
}

void CalendarView::setSelectedDate(Date date) {
  selectedDate_ = date;
  setNeedsRebuild();
}

void CalendarView::setHideMonthLabel(bool hide) {
  hideMonthLabel_ = hide;
  setNeedsRebuild();
}

void CalendarView::setAllowsChangeMonthByButtons(bool allow) {
  allowsChangeMonthByButtons_ = allow;
  setNeedsRebuild();
}

void CalendarView::setAllowsChangeMonthBySwipe(bool allow) {
  allowsChangeMonthBySwipe_ = allow;
  // Only the recognisers change and rebuild never reads this flag, so no rebuild is requested.
  swipeleft->setEnabled(allow);
  swipeRight->setEnabled(allow);
}

void CalendarView::setNeedsRebuild() {
  needsRebuild_ = true;
  // The rebuild waits for layoutSubviews, so several setters called in a row cost one rebuild.
  setNeedsLayout();
  setNeedsDisplay();
}

void CalendarView::layoutSubviews() {
  if (needsRebuild_) rebuild();
}

bool CalendarView::canSwipeToDate(Date date) {
  auto source = datasource.lock();
  // Without a data source, or once it has gone, every month is allowed.
  return source ? source->canSwipeToDate(date) : true;
}

int CalendarView::buttonTagForDate(Date date) const {
  Day d = dayOf(date), shown = dayOf(calendarDate_);
  if (d.year == shown.year && d.month == shown.month) return d.day;
  // With March shown, 28 February gives (0*12 + 2 - 3)*40 + 28 = -12 and 2 April gives 42; for the
  // December before a shown January the offset is (-12 + 11) = -1. Previous-month tags therefore
  // lie in -39..-9 and next-month tags from 41 up, leaving 1..31 for the shown month.
  return ((d.year - shown.year) * 12 + d.month - shown.month) * 40 + d.day;
}

void CalendarView::rebuild() {
  // Cleared first so that a rebuild called directly from a month change also satisfies a pending
  // one.
  needsRebuild_ = false;
  removeAllSubviews();
  setNeedsDisplay();
  const int W = static_cast<int>(frame().width());
  const int d = dayWidth, x0 = originX, y0 = originY;
  const Day shown = dayOf(calendarDate_);

  const Date first = dateOf(shown.year, shown.month, 1);
  const int wd = gregorian.components(first).weekday;
  // Leading cells before the 1st: weekday 2 gets none, weekdays 3..7 get 1..5, and weekday 1 gets
  // 6, so weekday 2 always lands in the first column.
  const int leading = wd == 1 ? wd + 5 : wd - 2;
  const int n = daysInMonth(shown.year, shown.month);
  const int cells = leading + n, full = cells / 7, rest = cells % 7;
  // Title row, weekday row, the full week rows, and one more for a partial week. Four leading
  // cells and 31 days give 35 cells, full 5 and rest 0, so with d = 45 the height is 45 + 45*6 =
  // 315.
  neededHeight_ = y0 + d * (1 + full) + (rest != 0 ? d : 0);
  auto listener = delegate.lock();
  if (listener) listener->setHeightNeeded(neededHeight_);

  // Month buttons.
  const Date prevFirst = dateOf(shown.year, shown.month - 1, 1);
  const Date nextFirst = dateOf(shown.year, shown.month + 1, 1);
  const bool canPrev = canSwipeToDate(prevFirst), canNext = canSwipeToDate(nextFirst);
  // A shared reference to this view is the target of both month buttons.
  auto me = self<CalendarView>();
  auto monthButton = [&](const Rect& frame, const std::string& image, const char* title, bool enabled,
                         void (CalendarView::*action)()) {
    auto button = std::make_shared<plat::Button>(frame);
    if (monthChangeBtnBg) {
      button->setImage(plat::Image::named(image));
    } else {
      button->setTitle(std::string(title));
      button->setTitleColor(monthAndDayTextColor);
      button->setFont(defaultFont);
    }
    button->addTarget(me, action, plat::kControlEventTouchUpInside);
    if (!enabled) {
      button->setAlpha(0.5);
      button->setEnabled(false);
    }
    // Hidden buttons are still built and configured, so toggling the property only needs the
    // rebuild it triggers.
    button->setHidden(!allowsChangeMonthByButtons_);
    addSubview(button);
  };
  monthButton(Rect(x0, 0, d, d), monthLeftNormarlImageName, "<", canPrev, &CalendarView::showPreviousMonth);
  monthButton(Rect(W - d - x0, 0, d, d), monthRightNormarlImageName, ">", canNext, &CalendarView::showNextMonth);
  if (listener) listener->setEnabledForPrevMonthButton(canPrev, canNext);

  // Month title.
  const std::string monthTitle = plat::DateFormatter::uppercased(
      plat::DateFormatter("MMMM yyyy", plat::deviceLocale()).format(calendarDate_), plat::deviceLocale());
  if (!hideMonthLabel_) {
    auto title = std::make_shared<plat::Label>(Rect(0, 0, W, y0));
    title->setTextAlignment(plat::TextAlignment::Center);
    title->setFont(titleFont);
    title->setTextColor(monthAndDayTextColor);
    title->setText(monthTitle);
    addSubview(title);
  }
  // The delegate receives the title even when the label is hidden.
  if (listener) listener->setMonthLabel(monthTitle);

  // Weekday names.
  for (size_t i = 0; i < weekDayNames.size(); ++i) {
    auto name = std::make_shared<plat::Label>(Rect(x0 + static_cast<int>(i) * d, y0, d, d));
    name->setText(weekDayNames[i]);
    name->setTextColor(monthAndDayTextColor);
    name->setFont(defaultFont);
    name->setBackgroundColor(weekBgColor);
    name->setTextAlignment(plat::TextAlignment::Center);
    addSubview(name);
  }

  // Days: the month's own, then the previous month's last days before them, then the next month's first days.
  for (int k = 1; k <= n; ++k) {
    // Cell p counts from the first grid cell: column p % 7, row p / 7 + 1, where row 0 holds the
    // weekday names. With 4 leading cells, day 1 sits in column 4 of the first day row.
    const int p = leading + k - 1;
    addDayButton(dateOf(shown.year, shown.month, k), Rect(x0 + d * (p % 7), y0 + d * (p / 7 + 1), d, d));
  }
  const Day prev = dayOf(prevFirst);
  const int prevDays = daysInMonth(prev.year, prev.month);
  for (int i = 0; i < leading; ++i) {
    // The last `leading` days of the previous month fill the first row's opening columns: 4
    // leading cells after a 29-day month show 26..29.
    addDayButton(dateOf(prev.year, prev.month, prevDays - leading + 1 + i), Rect(x0 + d * i, y0 + d, d, d));
  }
  // Only a partial last row is completed, with 7 - rest days of the next month starting at column
  // rest; rest 3 gives days 1..4 in columns 3..6.
  if (rest != 0) {
    const Day next = dayOf(nextFirst);
    for (int j = 1; j <= 7 - rest; ++j) {
      addDayButton(dateOf(next.year, next.month, j), Rect(x0 + d * ((j - 1 + rest) % 7), y0 + d * (full + 1), d, d));
    }
  }
}

void CalendarView::addDayButton(Date date, const Rect& frame) {
  auto button = std::make_shared<plat::Button>(frame);
  button->setFont(defaultFont);
  button->layer().setBorderColor(borderColor);
  // Every day button, including the neighbouring months' days, reports to tappedDate, which tells
  // them apart by tag.
  button->addTarget(self<CalendarView>(), &CalendarView::tappedDate, plat::kControlEventTouchUpInside);
  configureDayButton(*button, date);
  addSubview(button);
}

void CalendarView::configureDayButton(plat::Button& button, Date date) {
  const Day day = dayOf(date);
  button.setTitle(std::to_string(day.day));
  button.setTag(buttonTagForDate(date));
  if (dayHaveBg) {
    // The normal image is set only when it is named; the highlight image serves both the
    // highlighted and the selected state.
    if (!dayBgImageNameNomarl.empty()) button.setBackgroundImage(plat::Image::named(dayBgImageNameNomarl));
    auto highlight = plat::Image::named(dayBgImageNameHightlight);
    button.setBackgroundImage(highlight, plat::kControlStateHighlighted);
    button.setBackgroundImage(highlight, plat::kControlStateSelected);
  }
  // Compared by year, month and day, so the time of day in either date does not matter.
  if (day == dayOf(selectedDate_)) {
    button.layer().setBorderWidth(0);
    button.setTitleColor(dayTxtColorSelected);
    button.setBackgroundColor(dayBgColorSelected);
    button.setSelected(true);
  } else {
    // Unselected cells get a border of half borderWidth, while the selected cell gets none.
    button.layer().setBorderWidth(borderWidth / 2);
    button.setTitleColor(dayTxtColorWithoutData);
    button.setBackgroundColor(dayBgColorWithoutData);
    button.setSelected(false);
    auto source = datasource.lock();
    if (source && source->isDataForDate(date)) {
      button.setTitleColor(dayTxtColorWithData);
      button.setBackgroundColor(dayBgColorWithData);
    }
  }
  const Day shown = dayOf(calendarDate_);
  // Applied last, so a neighbouring month's day keeps the grey title even when it is selected or
  // has data.
  if (day.year != shown.year || day.month != shown.month) button.setTitleColor(kOtherMonthText);
}

void CalendarView::drawRect(plat::GraphicsContext& context, const Rect&) {
  // Draws only the grid's outer frame, from the top of the first day row down to neededHeight_
  // from the last rebuild. Each line is b thick and centred on its edge, hence the b / 2 offsets
  // and the extra b in the horizontal lengths.
  const int d = dayWidth, x0 = originX, b = borderWidth, top = originY + dayWidth, H = neededHeight_;
  context.setFillColor(borderColor);
  context.fillRect(Rect(x0 - b / 2, top - b / 2, 7 * d + b, b));
  context.fillRect(Rect(x0 - b / 2, H - b / 2, 7 * d + b, b));
  context.fillRect(Rect(x0 - b / 2, top - b / 2, b, H - top));
  context.fillRect(Rect(x0 + 7 * d - b / 2, top - b / 2, b, H - top));
}

void CalendarView::showNextMonth() {
  const Day shown = dayOf(calendarDate_);
  const Date target = dateOf(shown.year, shown.month + 1, 1);
  // A refused month leaves the view as it is and shakes it.
  if (!canSwipeToDate(target)) return shake();
  // The old subviews are removed before the transition, which builds the grid for the new month.
  removeAllSubviews();
  calendarDate_ = target;
  // With keepSelDayWhenMonthChange set, the previous selection is kept as it was; otherwise the
  // new month's 1st is selected.
  if (!keepSelDayWhenMonthChange) selectedDate_ = target;
  showMonthChange(nextMonthAnimation);
}

void CalendarView::showPreviousMonth() {
  const Day shown = dayOf(calendarDate_);
  const Date target = dateOf(shown.year, shown.month - 1, 1);
  if (!canSwipeToDate(target)) return shake();
  removeAllSubviews();
  calendarDate_ = target;
  if (!keepSelDayWhenMonthChange) selectedDate_ = target;
  showMonthChange(prevMonthAnimation);
}

void CalendarView::showMonthChange(plat::AnimationOptions animation) {
  const Day selected = dayOf(selectedDate_);
  // The delegate is told on every month change, with the selected day rebuilt from its year, month
  // and day, even when the selection did not move.
  if (auto listener = delegate.lock()) listener->dayChangedToDate(dateOf(selected.year, selected.month, selected.day));
  // rebuild runs inside the transition's block, so the new grid replaces the cleared view with the
  // chosen animation.
  plat::View::transition(*this, kMonthTransition, animation, [this] { rebuild(); });
}

void CalendarView::tappedDate(plat::Control& sender) {
  const int t = sender.tag();
  const Day shown = dayOf(calendarDate_);
  // Tags 0..39 are days of the shown month.
  if (t >= 0 && t < 40) {
    const Date old = selectedDate_;
    // Tapping the day already selected changes nothing and notifies no one.
    if (dayOf(old) == Day{shown.year, shown.month, t}) return;
    selectedDate_ = dateOf(shown.year, shown.month, t);
    if (auto* button = dynamic_cast<plat::Button*>(&sender)) configureDayButton(*button, selectedDate_);
    // Only the new and old buttons are restyled, without a rebuild. The old day's tag is computed
    // against the shown month, so an old selection in a neighbouring month is found only when its
    // cell is in the grid.
    if (auto* previous = dynamic_cast<plat::Button*>(viewWithTag(buttonTagForDate(old)))) {
      configureDayButton(*previous, old);
    }
    if (auto listener = delegate.lock()) listener->dayChangedToDate(selectedDate_);
    return;
  }
  // Taps on a neighbouring month's day do nothing unless allowsChangeMonthByDayTap is set.
  if (!allowsChangeMonthByDayTap) return;
  const bool previousMonth = t < 0;
  const Date target = dateOf(shown.year, shown.month + (previousMonth ? -1 : 1), 1);
  if (!canSwipeToDate(target)) return shake();
  removeAllSubviews();
  calendarDate_ = target;
  const Day month = dayOf(target);
  // Undoes the tag's month offset: tag -12 selects the 28th of the previous month and 42 the 2nd
  // of the next. The tapped day is selected whatever keepSelDayWhenMonthChange says.
  selectedDate_ = dateOf(month.year, month.month, previousMonth ? t + 40 : t - 40);
  showMonthChange(previousMonth ? prevMonthAnimation : nextMonthAnimation);
}

void CalendarView::shake() {
  // Resets the count and direction so that each shake starts afresh.
  shakeDirection = 1;
  shakes = 0;
  shakeStep();
}

void CalendarView::shakeStep() {
  auto me = self<CalendarView>();
  // The completion holds a shared reference, which keeps the view alive until the shake ends.
  plat::View::animate(
      kShakeStep, [this] { setTransform(plat::Transform::translation(5 * shakeDirection, 0)); },
      [me](bool) {
        // Five steps of kShakeStep alternate +5 and -5 points, starting rightwards, while shakes
        // goes 0..4; after the fifth step the transform snaps back to identity without animation.
        if (me->shakes >= 4) {
          me->setTransform(plat::Transform::identity());
          return;
        }
        me->shakes++;
        me->shakeDirection = -me->shakeDirection;
        me->shakeStep();
      });
}
