#pragma once
// The step on which a meeting time is chosen: a start and an end (for a salon the end follows one hour after the
// start, and a salon with a speaker auction also has the auction's end), each a row that opens one shared
// date-and-time wheel with that row's bounds. The rows show "yyyy年MM月dd日  HH:mm"; the owner reads the wire form.
// Serves the publish wizard (its pair of buttons, or one next button for several people and salons) and the
// meeting-time step (one confirm button). Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "invitations/ITIInvitationDelegate.h"
#include "invitations/ITkeepanappointmentBaseModel.h"
#include "platform/foundation/Date.h"
#include "platform/ui/View.h"

namespace plat {
class Button;
class DateTimePicker;
class Label;
}  // namespace plat

class ITITimeViewDelegate {
 public:
  virtual ~ITITimeViewDelegate() = default;
  virtual void itITimeViewDelegateConfirmBtn(plat::Button& /*button*/) {}
};

class ITITimeView : public plat::View {
 public:
  static constexpr int kStartRow = 16;
  static constexpr int kEndRow = 17;
  static constexpr int kAuctionEndRow = 18;

  static std::shared_ptr<ITITimeView> initCustomView();
  // The set-up every owner runs once: default times (now + 1 h, now + 1 h 5 min) and the wheel's bounds.
  void initCalenderView();
  // The salon mode: the start at least 12 h ahead, the end one hour after it and fixed, the auction end shown when
  // allowBidding is "true".
  void disableEndTime();
  void setAllowBidding(std::string value) { allowBidding_ = std::move(value); }
  const std::string& allowBidding() const { return allowBidding_; }
  // YES: the single next button instead of the pair.
  void showNextBtnView(bool several);
  // The meeting-time step's confirm button instead of the wizard's.
  plat::Button* hideBtnView();
  // Start valid and not in a minute before now, end present and not in a minute before the start; else a remind
  // toast and NO.
  bool examineStartimeAndEndTime();
  void setEditTimeViewWithModel(const ITkeepanappointmentBaseModel* model);

  const std::string& getterTimeStarString() const { return timeStarString_; }
  const std::string& getterTimeEndString() const { return timeEndString_; }
  const std::string& getterauctionEndTimeString() const { return auctionEndTime_; }
  bool getterSelectTimeByUser() const { return selectTimeByUser_; }

  // Actions.
  void timeByTABtnSender();
  void timeNextBtnSender();
  void confirmSender();
  void openWheel(int row);
  void hidePickerRecognizer();
  void dateChanged();

  bool isPanelOpen() const { return panelOpen_; }
  int seletType = kStartRow;
  int evaluateType = 1;
  std::optional<plat::Date> selectDate;

  std::weak_ptr<ITIInvitationDelegate> invitaionDelegate;
  std::weak_ptr<ITITimeViewDelegate> delegate;

  std::shared_ptr<plat::DateTimePicker> timeDatePicker;
  std::shared_ptr<plat::View> timePickView, hidePickerView;
  std::shared_ptr<plat::Label> startTimeLbl, endTimeLbl, auctionEndTimeLabel, endTimeTitleLabel;
  std::shared_ptr<plat::View> startTimeView, endTimeView, auctionView;
  std::shared_ptr<plat::View> btnView, btn2View, cofirtBtnView;
  std::shared_ptr<plat::Button> timeByTABtn, timeNextBtn, timeNext2Btn, cofiromBtn;

 private:
  void build();
  void setRow(int row, plat::Date date);

  std::string timeStarString_, timeEndString_, auctionEndTime_;
  std::string allowBidding_;
  bool selectTimeByUser_ = false;
  bool panelOpen_ = false;
};
