#pragma once
// The publisher's page of his invitation: what he published, who was accepted, the five newest messages, and the
// state button to the next step of its life (the applications, sign-in, evaluation); behind the right bar item a
// menu to edit, cancel or share it. Opened from his list with the row's record, the page writes the invitation's
// state back into that record. The "publisher" test hides controls only: the server decides on every request. A
// late reply still updates the page it belongs to. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "accounts/ITShareView.h"
#include "core/ITBaseViewController.h"
#include "core/ITDetailsEmptyView.h"
#include "invitations/ITCommentModel.h"
#include "invitations/ITInviteMessageCell.h"
#include "invitations/ITMyInviteInfo.h"
#include "invitations/ITkeepanappointmentDetailsResult.h"
#include "invitations/InviteleaveMessageDelete.h"
#include "invitations/commentMessageDelete.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"

namespace plat {
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace plat
class KVPhotoPickerBrowserPhoto;

class ITInviteDetailsController : public ITBaseViewController,
                                  public InviteleaveMessageDelete,
                                  public commentMessageDelete,
                                  public ITShareViewDelegate,
                                  public plat::ActionSheetDelegate,
                                  public ITMessageCellDelegate,
                                  public ITDetailsEmptyViewDelegate,
                                  public plat::TableViewDataSource,
                                  public plat::TableViewDelegate {
 public:
  static std::shared_ptr<ITInviteDetailsController> initWithInviteInfo(ITMyInviteInfoRef info) {
    auto page = std::make_shared<ITInviteDetailsController>();
    page->inviteId = info ? info->inviteID : std::string();
    page->inviteInfo = std::move(info);
    return page;
  }
  ITInviteDetailsController();

  // Heights of the blocks as the layout draws them.
  static constexpr double kThemeBase = 50, kTimeWithPrompt = 75, kTimeWithDates = 95, kPlaceWithPrompt = 75,
                          kPlaceWithMerchant = 140, kRequirements = 130, kPeople = 50, kBottomBar = 50;
  static constexpr int kPreviewCount = 5;
  static constexpr int kStripCount = 6;
  static constexpr const char* kPushHome = "kpushHome";

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void bindUI();
  void loadDate();
  void retry() override;
  bool hasRetry() const override { return true; }
  void setInviteDetailModel(const std::shared_ptr<ITkeepanappointmentDetailsResult>& record);
  void setupButton();
  void setupInviteCount();
  void nviteapplyforService();
  void setConfirmInvite(const std::vector<ITImage>& portraits);
  void meKeepanClick();
  void applyforClick();
  void inviteApplyforView();
  void tapClick();
  void linkConfirmInvite();
  void showImageMax(int index);
  void back();

  // The photo browser's data source.
  int numberOfSectionInPhotosInPickerBrowser() const { return 1; }
  int photoBrowserNumberOfItemsInSection(int section) const;
  std::shared_ptr<KVPhotoPickerBrowserPhoto> photoBrowserPhotoAtIndexPath(plat::IndexPath path) const;

  // Menu.
  void shareTap();
  void showMenuView();
  void hiddenMenuView(bool hidden);
  void touchesBegan(const plat::Touches& touches) override;
  void editOperate();
  void cancelButtonClick();
  void clickedButtonAtIndex(plat::ActionSheet& sheet, int index) override;
  void operationCancelInvite();
  void shareButton();
  void ShareViewTapClick(int platform) override;
  void cancelTapClick() override;
  // The invitation's shared link, its id escaped as a query value.
  std::string shareLink() const;

  // Messages.
  void loadInviteMessage();
  void InviteMessageMore();
  void leaveamessage();
  void messageTapdelegate(const std::string& userId) override;
  void inviteleaveMessageSaveSucceed() override;
  void commentMessageSaveSucceed() override;
  void callback();
  int numberOfRows(plat::TableView& table, int section) override;
  std::shared_ptr<plat::TableViewCell> cellForRow(plat::TableView& table, plat::IndexPath path) override;
  double heightForRow(plat::TableView& table, plat::IndexPath path) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath path) override;

  std::string inviteId;
  // The opener's wire word for how the page was reached (for example "kpushHome": back returns to the root).
  std::string pushType;
  ITMyInviteInfoRef inviteInfo;
  std::shared_ptr<ITkeepanappointmentDetailsResult> model;
  std::vector<ITCommentModel> messageInfo;
  std::string userID;
  double tableViewHeightCount = 0;
  std::shared_ptr<ITDetailsEmptyView> emptyView;
  std::shared_ptr<ITShareView> shareView;

  std::shared_ptr<plat::ScrollView> scrollView;
  std::shared_ptr<plat::View> themeView, imagesView, timeView, datePromptView, dateInfoView, placeView,
      sellerPromptView, merchantView, requireVIew, peopleView, confirmInviteView, confirmInviteContentVIew,
      confirmInviteMaxView, messageView, toloadView, tableviewtoload, bottomBar, menuView, cover;
  std::shared_ptr<plat::Label> themeLabel, dateone, datetwo, sellerName, sellerAddress, sellerphone, consumptionType,
      requireSex, requireAge, requireControl, propertyControl, inviteCountLbl, labeltoLoad;
  std::shared_ptr<plat::ImageView> sellerImage;
  std::shared_ptr<plat::TableView> messageTableView;
  std::shared_ptr<plat::Button> messageBtn, meKeepan, applyforBtn, editButton, cancelButton, shareItem;

 private:
  void enabledLook(const std::string& title);
  void disabledLook(const std::string& title);
  void editButtonRemove();
  void cancelButtonRemove();
  void showOrhideButtonView();
  void setupImageView();
  void layoutBlocks();
  void messagesActivity(bool spinning);
  void coverAlpha(double alpha);
  void push(std::shared_ptr<plat::ViewController> page);

  double themeHeight_ = kThemeBase, timeHeight_ = kTimeWithPrompt, placeHeight_ = kPlaceWithPrompt,
         requireHeight_ = kRequirements, peopleHeight_ = kPeople, confirmHeight_ = 0, confirmTop_ = 0,
         messageHeight_ = 160, bottomHeight_ = kBottomBar;
  bool editRemoved_ = false, cancelRemoved_ = false;
};
