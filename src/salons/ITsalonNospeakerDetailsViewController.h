#pragma once
// The details page of a salon without a speaker: the salon, its participants around a round table, and one action
// button that follows the viewer's role and the salon's status (apply through the message editor, check in by
// scanning the venue's code). The publisher's menu invites users or calls the salon off. While on screen the page
// re-reads the salon every 10 s and on the auction event for it (messages::kAuctionEvent). Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "core/ITBaseViewController.h"
#include "core/ITMoreDropdownMenu.h"
#include "invitations/ITMyInviteInfo.h"
#include "invitations/InviteleaveMessageDelete.h"
#include "platform/ui/AlertView.h"
#include "profiles/ITScanCodedelegate.h"
#include "salons/ITRoundTableView.h"
#include "salons/ITsalonInvitationUserViewDelegate.h"
#include "salons/ITsalondropMenuTableViewDelegate.h"

class ITDetailsEmptyView;

namespace plat {
class Button;
class ImageView;
class Label;
class ScrollView;
class Timer;
}  // namespace plat

class ITsalonNospeakerDetailsViewController : public ITBaseViewController,
                                              public ITScanCodedelegate,
                                              public ITRoundTableViewDelegate,
                                              public InviteleaveMessageDelete,
                                              public ITsalondropMenuTableViewDelegate,
                                              public ITsalonInvitationUserViewDelegate,
                                              public ITMoreDropdownMenuDelegate,
                                              public plat::ActionSheetDelegate {
 public:
  ITsalonNospeakerDetailsViewController();
  ~ITsalonNospeakerDetailsViewController() override;
  static std::shared_ptr<ITsalonNospeakerDetailsViewController> init();
  void setInviteId(std::string value) { inviteId = std::move(value); }
  void setPushType(std::string value) { pushType = std::move(value); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void joinOperate();
  void merchantDetailsViewGestureRecognizer();
  void back();
  void scanCodeOperateSucceed() override;
  void itAppointmentUserClick(const std::string& userId) override;
  void inviteleaveMessageSaveSucceed() override;
  // The publisher's menu under the right bar item: invite users, or call the salon off.
  void more();
  void salondropMenuSelect(const std::string& selection) override;
  void selectSuccess() override;
  void clickedButtonAtIndex(plat::ActionSheet& sheet, int index) override;

  std::string inviteId;
  // "kpushHome": back returns to the root page of the stack.
  std::string pushType;
  ITMyInviteInfoRef model;
  bool isRefresh = false;
  int errorCount = 0;
  std::unique_ptr<plat::Timer> tenSecondTimer;
  std::shared_ptr<std::string> addressCodeResult;
  std::shared_ptr<plat::AlertView> tips_Invite;
  std::shared_ptr<ITMoreDropdownMenu> downMenu;

  std::shared_ptr<ITRoundTableView> roundnessView;
  std::shared_ptr<plat::ScrollView> scrollView;
  std::shared_ptr<ITDetailsEmptyView> emptyView;
  std::shared_ptr<plat::Label> themeLbl, numberLbl, startTimeLbl, endTimeLbl, sellerNameLbl, sellerAddressLbl,
      landlineNumberLbl, sexLbl, ageLbl, educationLbl, propertyLbl;
  std::shared_ptr<plat::ImageView> sellerLogoImageView;
  std::shared_ptr<plat::View> merchantView, joinView;
  std::shared_ptr<plat::Button> joinBtn;

  static constexpr auto kRereadInterval = std::chrono::seconds(10);
  // Check-in opens this long before the start, in either app mode.
  static constexpr double kCheckInLead = 3600;

 private:
  void loadSalon(bool reread);
  void showRecord();
  void setJoinButton();
  void setMenuItem();
  void cancelSalon();
  void setButton(const std::string& title, bool usable);
  bool isPublisher() const;
  void join();
  void checkIn();
  // Asks the server's time, then runs `then` with the start minus it in seconds; a failure toasts and stops.
  void withSecondsToStart(
      std::function<void(const std::shared_ptr<ITsalonNospeakerDetailsViewController>&, double)> then);
  void startTimer();
  void stopTimer();
};
