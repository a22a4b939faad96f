#pragma once
// A self-contained month calendar: a title row with the month's name and two month buttons, the weekday names, and
// a grid of day buttons, Monday first, in which days of the neighbouring months fill the first and last rows. The
// user selects a day by tapping it and changes the month by swiping, by the buttons or (when allowed) by tapping a
// neighbouring month's day. The view is rebuilt from its properties at the next layout after a change, or at once
// when the month changes. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Date.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"

namespace plat {
class Button;
class Control;
class SwipeGestureRecognizer;
}  // namespace plat

// Asked only when a data source is set; without one every month may be shown and no day has data.
class CalendarDataSource {
 public:
  virtual ~CalendarDataSource() = default;
  // Whether the month of this 1st may be shown.
  virtual bool canSwipeToDate(plat::Date date) = 0;
  virtual bool isDataForDate(plat::Date date) = 0;
};

class CalendarDelegate {
 public:
  virtual ~CalendarDelegate() = default;
  // The selected day changed (also on every month change).
  virtual void dayChangedToDate(plat::Date selectedDate) = 0;
  virtual void setHeightNeeded(int /*heightNeeded*/) {}
  virtual void setMonthLabel(const std::string& /*monthLabel*/) {}
  virtual void setEnabledForPrevMonthButton(bool /*enablePrev*/, bool /*enableNext*/) {}
};

class CalendarView : public plat::View {
 public:
  CalendarView();  // 320 x 400 at the origin
  explicit CalendarView(const plat::Rect& frame);
  ~CalendarView() override;

  plat::Date calendarDate() const { return calendarDate_; }
  void setCalendarDate(plat::Date date);
  plat::Date selectedDate() const { return selectedDate_; }
  void setSelectedDate(plat::Date date);
  bool hideMonthLabel() const { return hideMonthLabel_; }
  void setHideMonthLabel(bool hide);
  bool allowsChangeMonthByButtons() const { return allowsChangeMonthByButtons_; }
  void setAllowsChangeMonthByButtons(bool allow);
  bool allowsChangeMonthBySwipe() const { return allowsChangeMonthBySwipe_; }
  void setAllowsChangeMonthBySwipe(bool allow);

  void showNextMonth();
  void showPreviousMonth();
  // The action of every day button.
  void tappedDate(plat::Control& sender);
  // The day's tag: its day of the month in the month shown, else ((year - shown year) * 12 + month - shown month)
  // * 40 + day, so the previous month's days are negative and the next month's above 40.
  int buttonTagForDate(plat::Date date) const;
  bool canSwipeToDate(plat::Date date);

  std::weak_ptr<CalendarDelegate> delegate;
  std::weak_ptr<CalendarDataSource> datasource;
  plat::Calendar gregorian;
  int dayWidth;
  int originX;
  int originY;
  int borderWidth = 4;
  plat::Color borderColor = kBrown;
  plat::Color monthAndDayTextColor = kBrown;
  plat::Color weekBgColor = plat::Color::clear();
  plat::Color dayBgColorWithoutData = plat::Color::whiteColor();
  plat::Color dayBgColorWithData = plat::Color::whiteColor();
  plat::Color dayBgColorSelected = kBrown;
  plat::Color dayTxtColorWithoutData = kBrown;
  plat::Color dayTxtColorWithData = kBrown;
  plat::Color dayTxtColorSelected = plat::Color::whiteColor();
  plat::Font defaultFont = plat::Font::system(15);
  plat::Font titleFont = plat::Font::bold(15);
  bool monthChangeBtnBg = false;
  std::string monthLeftNormarlImageName;
  std::string monthRightNormarlImageName;
  bool dayHaveBg = false;
  std::string dayBgImageNameNomarl;
  std::string dayBgImageNameHightlight;
  bool allowsChangeMonthByDayTap = false;
  bool keepSelDayWhenMonthChange = false;
  plat::AnimationOptions nextMonthAnimation = plat::kAnimationTransitionCrossDissolve;
  plat::AnimationOptions prevMonthAnimation = plat::kAnimationTransitionCrossDissolve;
  std::vector<std::string> weekDayNames;  // Monday to Sunday
  int shakes = 0;
  int shakeDirection = 0;
  std::shared_ptr<plat::SwipeGestureRecognizer> swipeleft;
  std::shared_ptr<plat::SwipeGestureRecognizer> swipeRight;
  std::shared_ptr<plat::View> daysView;  // kept for the owner

  // The platform's brown.
  static inline const plat::Color kBrown{0.6, 0.4, 0.2, 1.0};

  void layoutSubviews() override;
  void drawRect(plat::GraphicsContext& context, const plat::Rect& rect) override;

 private:
  struct Day {
    int year, month, day;
    bool operator==(const Day&) const = default;
  };
  Day dayOf(plat::Date date) const;
  plat::Date dateOf(int year, int month, int day) const;
  int daysInMonth(int year, int month) const;
  void setNeedsRebuild();
  void rebuild();
  void configureDayButton(plat::Button& button, plat::Date date);
  void addDayButton(plat::Date date, const plat::Rect& frame);
  // Shows the month now in calendarDate: tells the delegate of the selected day and rebuilds in a transition.
  void showMonthChange(plat::AnimationOptions animation);
  void shake();
  void shakeStep();

  plat::Date calendarDate_;
  plat::Date selectedDate_;
  bool hideMonthLabel_ = false;
  bool allowsChangeMonthByButtons_ = false;
  bool allowsChangeMonthBySwipe_ = true;
  bool needsRebuild_ = true;
  int neededHeight_ = 0;  // the grid's height at the last build
};
