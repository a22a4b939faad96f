/*
 * Builds and runs the time step. Three rows (start, end and auction end) each open one shared date
 * picker. The picker slides up from the bottom over a dimming shade, and openWheel sets its bounds
 * for each row. Every change to a row goes through setRow, which keeps the string the owner reads
 * and the label text in step. evaluateType picks the mode: nonzero lets start and end be chosen
 * freely, while zero, set by disableEndTime, ties the end to one hour after the start and the
 * auction end to the start. initCustomView has to come first, because build creates every subview
 * the other methods touch.
 */
#include "invitations/ITITimeView.h"

#include <algorithm>
#include <cmath>

#include "core/ITTimeUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/ITViewKit.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/Button.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

using plat::Rect;

constexpr double kPanelHeight = 180;
constexpr double kHour = 3600;
constexpr double kDay = 86400;
constexpr auto kSlide = std::chrono::milliseconds(300);

// Drops the fraction of the current second, so every time built from it with whole-second offsets
// is itself a whole second.
plat::Date wholeSecondsNow() { return plat::dateFromSeconds(std::floor(plat::secondsSince1970(plat::dateNow()))); }
plat::Date after(plat::Date date, double seconds) {
  return plat::dateFromSeconds(plat::secondsSince1970(date) + seconds);
}

std::string shown(plat::Date date) { return plat::DateFormatter("yyyy年MM月dd日  HH:mm").format(date); }

}  // namespace

// The frame is set before build because build lays everything out from bounds(): full screen
// width, and screen height less 64.
std::shared_ptr<ITITimeView> ITITimeView::initCustomView() {
  auto view = plat::makeView<ITITimeView>("timeView");
  const Rect screen = plat::Screen::current().bounds();
  view->setFrame(Rect(0, 0, screen.width(), screen.height() - 64));
  view->build();
  return view;
}

void ITITimeView::build() {
  auto me = self<ITITimeView>();
  // The tap closures stored in subviews capture only this weak pointer, so a recognizer never
  // keeps alive the view that owns it; buttons get the strong pointer as their target.
  std::weak_ptr<ITITimeView> weak = me;
  const double w = bounds().width();
  // Each row is 50 high, with the title at x 15 and the value label from x 110 to 15 short of the
  // right edge. A tap opens the wheel for the row's constant. The value label comes back through
  // the reference parameter, and the row and its title come back as the pair.
  auto makeRow = [&](const char* identifier, const char* title, double y, std::shared_ptr<plat::Label>& value,
                     const char* valueId, int row) {
    auto rowView = plat::makeView<plat::View>(identifier, Rect(0, y, w, 50));
    auto titleLabel = plat::makeView<plat::Label>(std::string(identifier) + "Title", Rect(15, 0, 90, 50));
    titleLabel->setText(title);
    rowView->addSubview(titleLabel);
    value = plat::makeView<plat::Label>(valueId, Rect(110, 0, w - 125, 50));
    rowView->addSubview(value);
    rowView->addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>([weak, row](plat::GestureRecognizer&) {
      if (auto view = weak.lock()) view->openWheel(row);
    }));
    addSubview(rowView);
    return std::make_pair(rowView, titleLabel);
  };
  startTimeView = makeRow("startTimeView", "开始时间", 20, startTimeLbl, "startTimeLbl", kStartRow).first;
  auto [endRow, endTitle] = makeRow("endTimeView", "结束时间", 80, endTimeLbl, "endTimeLbl", kEndRow);
  endTimeView = endRow;
  endTimeTitleLabel = endTitle;
  auctionView =
      makeRow("auctionView", "竞拍截止", 140, auctionEndTimeLabel, "auctionEndTimeLabel", kAuctionEndRow).first;
  // The auction row starts hidden; disableEndTime decides whether it shows, and openWheel ignores
  // it while it is hidden.
  auctionView->setHidden(true);

  // The three button bars share y 220 and start with only this one visible. With w = 375, each
  // button of the pair is (375 − 45) / 2 = 165 wide, at x 15 and x 195.
  btnView = plat::makeView<plat::View>("btnView", Rect(0, 220, w, 44));
  timeByTABtn = core::makeButton("timeByTABtn", "由TA定", Rect(15, 0, (w - 45) / 2, 44));
  timeByTABtn->addTarget(me, &ITITimeView::timeByTABtnSender, plat::kControlEventTouchUpInside);
  btnView->addSubview(timeByTABtn);
  timeNextBtn = core::makeButton("timeNextBtn", "下一步", Rect(30 + (w - 45) / 2, 0, (w - 45) / 2, 44));
  timeNextBtn->addTarget(me, &ITITimeView::timeNextBtnSender, plat::kControlEventTouchUpInside);
  btnView->addSubview(timeNextBtn);
  addSubview(btnView);
  btn2View = plat::makeView<plat::View>("btn2View", Rect(0, 220, w, 44));
  timeNext2Btn = core::makeButton("timeNext2Btn", "下一步", Rect(15, 0, w - 30, 44));
  timeNext2Btn->addTarget(me, &ITITimeView::timeNextBtnSender, plat::kControlEventTouchUpInside);
  btn2View->addSubview(timeNext2Btn);
  btn2View->setHidden(true);
  addSubview(btn2View);
  cofirtBtnView = plat::makeView<plat::View>("cofirtBtnView", Rect(0, 220, w, 44));
  cofiromBtn = core::makeButton("cofiromBtn", "确定", Rect(15, 0, w - 30, 44));
  cofiromBtn->addTarget(me, &ITITimeView::confirmSender, plat::kControlEventTouchUpInside);
  cofirtBtnView->addSubview(cofiromBtn);
  cofirtBtnView->setHidden(true);
  addSubview(cofirtBtnView);

  // The shade covers everything above the 180-high panel and dims it with black at 30 percent.
  hidePickerView = plat::makeView<plat::View>("hidePickerView", Rect(0, 0, w, bounds().height() - kPanelHeight));
  // A tap on the shade puts the time panel away: the screen reads it as that.
  hidePickerView->setAccessibilityValue("收起");
  hidePickerView->setBackgroundColor(plat::Color::black());
  hidePickerView->setAlpha(0.3);
  hidePickerView->setHidden(true);
  hidePickerView->addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
    if (auto view = weak.lock()) view->hidePickerRecognizer();
  }));
  addSubview(hidePickerView);
  // The panel starts just below the bottom edge, at y = bounds height. openWheel slides it up to
  // height − 180, and hidePickerRecognizer slides it back.
  timePickView = plat::makeView<plat::View>("timePickView", Rect(0, bounds().height(), w, kPanelHeight));
  timePickView->setBackgroundColor(plat::Color::whiteColor());
  timePickView->setHidden(true);
  timeDatePicker = plat::makeView<plat::DateTimePicker>("timeDatePicker", Rect(0, 0, w, kPanelHeight));
  timeDatePicker->addTarget(me, &ITITimeView::dateChanged, plat::kControlEventValueChanged);
  timePickView->addSubview(timeDatePicker);
  addSubview(timePickView);
}

// Stores the wire form for the getters and shows the display form. A row value other than the
// three constants changes nothing.
void ITITimeView::setRow(int row, plat::Date date) {
  const std::string wire = ITTimeUtil::strToDate_v9(date);
  switch (row) {
    case kStartRow:
      timeStarString_ = wire;
      startTimeLbl->setText(shown(date));
      break;
    case kEndRow:
      timeEndString_ = wire;
      endTimeLbl->setText(shown(date));
      break;
    case kAuctionEndRow:
      auctionEndTime_ = wire;
      auctionEndTimeLabel->setText(shown(date));
      break;
    default:
      break;
  }
}

// Resets every chosen value and returns to free mode. With now at 10:00:00, the start reads 11:00,
// the end 11:05, and the wheel allows 10:30 up to 90 days ahead.
void ITITimeView::initCalenderView() {
  selectDate.reset();
  timeStarString_.clear();
  timeEndString_.clear();
  auctionEndTime_.clear();
  selectTimeByUser_ = false;
  evaluateType = 1;
  const plat::Date now = wholeSecondsNow();
  setRow(kStartRow, after(now, kHour));
  setRow(kEndRow, after(now, kHour + 300));
  timeDatePicker->setMinimumDate(after(now, 1800));
  timeDatePicker->setMaximumDate(after(now, 90 * kDay));
}

// Salon mode greys the end row and blocks its taps, and removes the wheel's maximum. With now at
// 10:00, the start, the auction end and selectDate become 22:00, and the end becomes 23:00. The
// auction row shows only when allowBidding_ is exactly "true".
void ITITimeView::disableEndTime() {
  evaluateType = 0;
  endTimeTitleLabel->setTextColor(plat::Color::gray());
  endTimeLbl->setTextColor(plat::Color::gray());
  endTimeView->setUserInteractionEnabled(false);
  const plat::Date start = after(wholeSecondsNow(), 12 * kHour);
  timeDatePicker->setMaximumDate(std::nullopt);
  timeDatePicker->setMinimumDate(start);
  timeDatePicker->setDate(start);
  selectDate = start;
  setRow(kStartRow, start);
  setRow(kEndRow, after(start, kHour));
  setRow(kAuctionEndRow, start);
  auctionView->setHidden(allowBidding_ != "true");
}

void ITITimeView::showNextBtnView(bool several) {
  btnView->setHidden(several);
  btn2View->setHidden(!several);
}

// The pointer stays valid only while this view holds cofiromBtn.
plat::Button* ITITimeView::hideBtnView() {
  btnView->setHidden(true);
  btn2View->setHidden(true);
  cofirtBtnView->setHidden(false);
  return cofiromBtn.get();
}

// Taps on a disabled end row or a hidden auction row do nothing. Otherwise the row is recorded for
// dateChanged, and the wheel is re-bounded even when the panel is already up, so tapping another
// row just retargets it.
void ITITimeView::openWheel(int row) {
  if (row == kEndRow && evaluateType == 0) return;
  if (row == kAuctionEndRow && auctionView->isHidden()) return;
  seletType = row;
  const plat::Date now = wholeSecondsNow();
  std::optional<plat::Date> start = ITTimeUtil::strToDateWithstr(timeStarString_);
  std::optional<plat::Date> earliest, latest, value;
  switch (row) {
    case kStartRow:
      // Start bounds: at least 12 h ahead with no upper limit in salon mode, otherwise 30 minutes
      // to 90 days ahead.
      earliest = after(now, evaluateType == 0 ? 12 * kHour : 1800);
      if (evaluateType != 0) latest = after(now, 90 * kDay);
      value = start;
      break;
    case kEndRow:
      // From one minute after the start, or after now when the start string does not parse. For
      // example, a start of now + 90 days − 10 min gives latest = start + 1 h, which is later than
      // now + 90 days.
      earliest = after(start.value_or(now), 60);
      // A start near the wheel's last minute still leaves an hour of ends to turn to: the end's bounds never cross,
      // so that every start the wheel offers can be published.
      latest = std::max(after(now, 90 * kDay), after(start.value_or(now), kHour));
      value = ITTimeUtil::strToDateWithstr(timeEndString_);
      break;
    // Auction end lies between now and the start. The wheel shows the last picked value, if there
    // is one.
    default:
      earliest = now;
      latest = start;
      value = selectDate;
      break;
  }
  // The bounds first opened wide, so that the new ones never clamp against the old.
  timeDatePicker->setMinimumDate(std::nullopt);
  timeDatePicker->setMaximumDate(std::nullopt);
  if (value) timeDatePicker->setDate(*value);
  timeDatePicker->setMinimumDate(earliest);
  timeDatePicker->setMaximumDate(latest);
  // The shade and the slide run once per opening; later taps only change the bounds.
  if (panelOpen_) return;
  panelOpen_ = true;
  hidePickerView->setHidden(false);
  // The shade comes forward first and the panel after it, so the panel sits above the shade and
  // both sit above the rows and buttons.
  bringSubviewToFront(hidePickerView.get());
  bringSubviewToFront(timePickView.get());
  timePickView->setHidden(false);
  const Rect f = timePickView->frame();
  plat::View::animate(kSlide, [this, f] {
    timePickView->setFrame(Rect(f.x(), bounds().height() - kPanelHeight, f.width(), f.height()));
  });
}

void ITITimeView::hidePickerRecognizer() {
  if (!panelOpen_) return;
  panelOpen_ = false;
  hidePickerView->setHidden(true);
  const Rect f = timePickView->frame();
  auto weak = weakSelf<ITITimeView>();
  plat::View::animate(
      kSlide, [this, f] { timePickView->setFrame(Rect(f.x(), bounds().height(), f.width(), f.height())); },
      [weak](bool) {
        // Hides the panel only once the slide has finished and only if no openWheel reopened it in
        // the meantime; otherwise a quick reopen would find an invisible panel.
        if (auto view = weak.lock(); view && !view->panelOpen_) view->timePickView->setHidden(true);
      });
}

// In free mode the picked date goes to whichever row is open. In salon mode a start change moves
// the end to one hour later, and any change sets the auction end. For example, picking 20:00 on
// the start gives end 21:00 and auction end 20:00.
void ITITimeView::dateChanged() {
  const plat::Date date = timeDatePicker->date();
  selectDate = date;
  if (evaluateType != 0) return setRow(seletType, date);
  if (seletType == kStartRow) {
    setRow(kStartRow, date);
    setRow(kEndRow, after(date, kHour));
  }
  setRow(kAuctionEndRow, date);
}

// The rules run in order, so only the first one that fails shows its toast. The toast goes on the
// superview when there is one, otherwise on this view.
bool ITITimeView::examineStartimeAndEndTime() {
  const char* refusal = nullptr;
  if (!ITTimeUtil::strToDate_v6(timeStarString_, "")) {
    refusal = "tips_send_startTime_error";
  } else if (timeEndString_.empty()) {
    refusal = "tips_send_endTime_empty";
  } else if (!ITTimeUtil::strToDate_v6(timeEndString_, timeStarString_)) {
    refusal = "tips_send_endTime_error";
  }
  if (!refusal) return true;
  ITUIToastUtil::showRemindToastRes(refusal, superview() ? superview() : this);
  return false;
}

// The time counts as chosen by the user even when the model is null or its times do not parse. In
// that case the rows fall back to now + 1 h and now + 1 h 5 min, and the wheel's bounds are left
// as they were.
void ITITimeView::setEditTimeViewWithModel(const ITkeepanappointmentBaseModel* model) {
  selectTimeByUser_ = true;
  std::optional<plat::Date> start, end;
  if (model) {
    start = ITTimeUtil::strToDateWithstr(model->startTime);
    end = ITTimeUtil::strToDateWithstr(model->endTime);
  }
  if (start && end) {
    setRow(kStartRow, *start);
    setRow(kEndRow, *end);
    return;
  }
  const plat::Date now = wholeSecondsNow();
  setRow(kStartRow, after(now, kHour));
  setRow(kEndRow, after(now, kHour + 300));
}

// Leaves the time to the other party: clears the user-chosen flag and moves on without any check.
void ITITimeView::timeByTABtnSender() {
  selectTimeByUser_ = false;
  if (auto owner = invitaionDelegate.lock()) owner->nextPager();
}

// In salon mode (evaluateType 0) it moves on without validation and without setting the
// user-chosen flag.
void ITITimeView::timeNextBtnSender() {
  if (evaluateType != 0) {
    if (!examineStartimeAndEndTime()) return;
    selectTimeByUser_ = true;
  }
  if (auto owner = invitaionDelegate.lock()) owner->nextPager();
}

// The confirm button reports to the separate delegate, not to invitaionDelegate, which the
// wizard's buttons use.
void ITITimeView::confirmSender() {
  if (auto owner = delegate.lock()) owner->itITimeViewDelegateConfirmBtn(*cofiromBtn);
}
