#pragma once
// The page of one speaker salon: the salon, the round table with the speaker and the price, one main action on the
// join button, the speaker auction (countdown from the server's time, the bid area, the bids and their replies) and
// the organiser menu. While it is on screen and the application is active it polls the salon every 10 s and counts
// the auction down every second, both timers of the main loop; a reply that comes back after the page has gone is
// dropped. An attendee checks in at the venue and for full attendance by scanning the venue's code, then rates the
// speaker on a pop-up panel. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ITBaseViewController.h"
#include "core/ITMoreDropdownMenu.h"
#include "core/ITRateView.h"
#include "invitations/ITMyInviteInfo.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/AlertView.h"
#include "profiles/ITScanCodedelegate.h"
#include "salons/ITEditInviteTextDelegate.h"
#include "salons/ITRoundnessView.h"
#include "salons/ITsalonInvitationUserViewDelegate.h"
#include "salons/ITsalondropMenuTableViewDelegate.h"

namespace plat {
class Button;
class Label;
class ImageView;
class ScrollView;
struct Notification;
}  // namespace plat
class ITCountdownTimeView;
class ITDetailsEmptyView;
class ITPriceRoundView;
class ITSalonPasswordTools;

class ITsalonDetailsViewController : public ITBaseViewController,
                                     public ITRoundnessViewDelegate,
                                     public ITsalondropMenuTableViewDelegate,
                                     public ITsalonInvitationUserViewDelegate,
                                     public ITEditInviteTextDelegate,
                                     public ITMoreDropdownMenuDelegate,
                                     public ITScanCodedelegate,
                                     public ITRateViewDelegate,
                                     public plat::AlertViewDelegate,
                                     public plat::ActionSheetDelegate {
 public:
  static constexpr auto kPollInterval = std::chrono::seconds(10);
  static constexpr auto kCountdownInterval = std::chrono::seconds(1);
  static constexpr double kJoinButtonHeight = 50;
  static constexpr double kBidAreaHeight = 140;
  static constexpr double kCountdownRowHeight = 30;
  static constexpr double kRoundTableHeight = 380;
  static constexpr const char* kPushHome = "kpushHome";

  ITsalonDetailsViewController();
  ~ITsalonDetailsViewController() override;

  void setInviteId(std::string id) { inviteId = std::move(id); }
  void setPushType(std::string type) { pushType = std::move(type); }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  // The guarded record load every reload goes through.
  void loadappointmentList();
  void circulationLoadappointmentList();
  void refreshRoundnessView(const plat::Notification& notification);
  void joinOperate();
  void biddingOperate();
  // The countdown from a server time, and one tick of it.
  void timeCurrentWithtime(const std::string& serverTime);
  void countDownTick();

  // The join button's steps after joining: check-in at the venue ("accepted"), check-in for full attendance
  // ("endSign") and the evaluation ("evaluate"), each decided on a fresh server time.
  void signInAddress();
  void endsignInAddress();
  // The evaluation step: after the end, the seat holder rates the participants; anyone else rates the speaker.
  void valuation();
  // The rating panel of the speaker, as a pop-up.
  void attendeeEvaluation();

  // The scanner's reports: the venue's code is in addressCodeResult.
  void scanCodeOperateSucceed() override;
  void scanCodeEndSignOperateSucceed() override;
  bool hasScanCodeEndSignOperateSucceed() const override { return true; }
  void rateViewDidUpdateRating(ITRateView& rateView, float rating) override;
  // The rating panel's buttons.
  void confirmTheRatingSender();
  void cancelTheScoreSender();

  void itAppointmentUserClick(const std::optional<std::string>& userId) override;
  void salondropMenuSelect(const std::string& selection) override;
  void selectSuccess() override;
  void editSuccess(const std::string& text) override;
  using plat::ActionSheetDelegate::didDismissWithButtonIndex;
  using plat::AlertViewDelegate::clickedButtonAtIndex;
  void clickedButtonAtIndex(plat::ActionSheet& sheet, int index) override;
  void didDismissWithButtonIndex(plat::AlertView& alert, int index) override;

  // The entries the menu button opens, top to bottom.
  const std::vector<std::string>& menuEntries() const { return menuTitles_; }

  std::string inviteId;
  // kPushHome: back returns to the root page of the stack.
  std::string pushType;
  std::string userId;
  std::shared_ptr<ITMyInviteInfo> model;
  int64_t countdownStartTime = 0;
  std::unique_ptr<plat::Timer> tenSecondTimer, countDownTimer;
  bool isRefresh = false;
  bool isTimeRefresh = false;
  int dismissLoadingCount = 0;
  int errorCount = 0;
  bool showleftBar = false;
  std::string quitType;
  std::shared_ptr<ITMoreDropdownMenu> downMenu;

  std::shared_ptr<ITDetailsEmptyView> emptyView;
  std::shared_ptr<plat::ScrollView> scrollView;
  std::shared_ptr<plat::Label> themeLabel, attendanceLabel, startTimeLabel, endTimeLabel;
  std::shared_ptr<plat::View> sellerView;
  std::shared_ptr<plat::ImageView> sellerLogo;
  std::shared_ptr<plat::Label> sellerNameLabel, sellerAddressLabel, sellerPhoneLabel;
  std::shared_ptr<ITRoundnessView> roundnessView;
  std::shared_ptr<plat::View> counttotalView, countdownView;
  std::shared_ptr<ITCountdownTimeView> countdownTimeView;
  std::shared_ptr<plat::View> biddingButtonSuperView, biddingbuttonView, SectionchoicebuttonView, vesselpriceBarView;
  std::shared_ptr<plat::Button> speakerOperate;
  std::shared_ptr<ITPriceRoundView> priceBarView;
  std::shared_ptr<plat::Button> joinButton;
  // What the scanner read: a new empty text for each scan.
  std::shared_ptr<std::string> addressCodeResult;
  // The rating panel: the stars' place, the score label (also rateViewLabel) and the two buttons.
  std::shared_ptr<plat::View> commentTaView, commentVitasView;
  std::shared_ptr<plat::Label> commentScoresLabel, rateViewLabel;

  // The stars of the rating panel, five whole stars at the start.
  static constexpr float kFullRating = 100;
  static constexpr double kStarSize = 30;
  static constexpr double kStarsWidth = 250;

 private:
  enum class Viewer { Attendee, Speaker, Publisher };
  bool is(Viewer role) const;
  bool isInvolved() const;
  void applyRecord();
  void joinsetupButton();
  void setupButtonWithStatus();
  void setButtonUsable(bool usable);
  void setupspeakerButtonOperate();
  void setBidAreaExpanded(bool expanded);
  void setCountdownRowExpanded(bool expanded);
  void layoutContent();
  void setupMenu();
  void showMenu();
  void dismissMenu();
  void removeMenuButton();
  void resumeTimers();
  void stopTimers();
  void refreshCountdownTime();
  void startCountdownTimer();
  void realNameCheck();
  // Asks the server's time behind the loading indicator; a refusal shows its code's text, else `then` runs.
  void withServerTime(
      std::function<void(const std::shared_ptr<ITsalonDetailsViewController>&, const std::string& now)> then);
  void seatsAndStart();
  void join();
  // The record after a successful join, as the server now holds it.
  void joined();
  void cancelSalon();
  void leaveSalon();
  void bid(int increment, const std::string& currentPrice);
  // The record after a successful bid of `increment` yuan over `overPrice`: the viewer holds the seat at the sum.
  void leads(int increment, const std::string& overPrice);
  // The viewer holds the seat with a bid, as the round table shows him at its head with a price.
  bool holdsTheSeat() const;
  // Closes an open auction dialog that the record just applied contradicts.
  void closeContradictedDialogs();
  void bidTooLow(int increment, const std::string& highest);
  void openVenue();
  void backToRoot();
  void buildRatingPanel();
  // Opens the scanner for one scan; scan type 1 reports the full-attendance check-in.
  void openScanner(int scanType);
  // Checks the scanned venue code against the server's time and hands its merchant id to `block`; a blank scan
  // does nothing, a bad or expired code ends in its toast.
  void blockComputeTimeWithResult(const std::string& result, std::function<void(const std::string& sellerId)> block);
  void checkInWithSellerId(const std::string& sellerId);
  void endSignWithSellerId(const std::string& sellerId);

  // The page is on screen with the application active: the timers may run.
  bool live_ = false;
  bool bidAreaExpanded_ = false;
  bool countdownRowExpanded_ = false;
  std::shared_ptr<plat::AlertView> conditionsAlert_;
  // The salon's password, asked where the server refuses the join for it; the right answer joins.
  std::shared_ptr<ITSalonPasswordTools> passwordTools_;
  // The open auction dialogs: the seat holder's question, and the offer over the highest price (in fen) a refused
  // bid reported.
  std::shared_ptr<plat::AlertView> highestAlert_, tooLowAlert_;
  int64_t tooLowPrice_ = 0;
  std::vector<std::string> menuTitles_, menuImages_;
};
