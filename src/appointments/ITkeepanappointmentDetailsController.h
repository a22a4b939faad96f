#pragma once
// The attendee's page of one invitation ("赴约详情"): the header, the five newest invitation messages, and one
// button whose title and action follow the attendee's state: apply ("我要赴约"), wait, sign in, evaluate or a
// closed state. Applying runs through the meeting-time step and the meeting-place picker to the application editor
// where the invitation leaves time or place open. The bar's menu shares the invitation and cancels an accepted
// application; the header's pictures open the photo browser. Opened with an id (setInviteId) or with a list's
// record (initWithInviteInfo), into which it writes the status back. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "accounts/ITShareView.h"
#include "appointments/ITKeepanappointTableViewHead.h"
#include "appointments/ITkeepanappointmentDetailsResp.h"
#include "core/ITBaseViewController.h"
#include "core/ITDetailsEmptyView.h"
#include "invitations/ITCommentModel.h"
#include "invitations/ITInviteMessageCell.h"
#include "invitations/ITMyInviteInfo.h"
#include "invitations/InviteleaveMessageDelete.h"
#include "invitations/commentMessageDelete.h"
#include "platform/standins/share/ShareService.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"

namespace plat {

class Button;
class Label;
}  // namespace plat

class ITkeepanappointmentDetailsController : public ITBaseViewController,
                                             public InviteleaveMessageDelete,
                                             public commentMessageDelete,
                                             public ITMessageCellDelegate,
                                             public ITDetailsEmptyViewDelegate,
                                             public ITShareViewDelegate,
                                             public plat::TableViewDataSource,
                                             public plat::TableViewDelegate,
                                             public plat::AlertViewDelegate {
 public:
  // How the attendee button looks; the disabled look also makes the page ignore its taps from then on.
  enum class ButtonStyle { Usable, Disabled };
  // The state colours of the attendee button.
  static plat::Color usableBackground() { return plat::Color::rgb(253, 121, 75); }
  static plat::Color disabledBackground() { return plat::Color::rgb(244, 241, 238); }
  // The title of an application in the editor: "赴约", a backspace, "留言".
  static const std::string& applicationTitle();

  static std::shared_ptr<ITkeepanappointmentDetailsController> init();
  static std::shared_ptr<ITkeepanappointmentDetailsController> initWithInviteInfo(ITMyInviteInfoRef info);
  void setInviteId(const std::string& value) { inviteId = value; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void touchesBegan(const plat::Touches& touches) override;

  void loadDate();
  void setDetailModel(std::shared_ptr<ITkeepanappointmentDetailsResp> reply);
  void meKeepanBtnshowHideWithBools(bool canApply);
  void buttonConditionOperateWithStatus(const std::string& status);
  void meKeepanClick();
  void foranAppointment();
  void leaveamessage();
  // After a message or an application was saved.
  void callback();
  void inviteleaveMessageSaveSucceed() override { callback(); }
  void commentMessageSaveSucceed() override { callback(); }
  void loadInviteMessage();
  // The more-messages footer.
  void inviteMessageMore();
  // A tap on a message's portrait: that user's profile.
  void messageTapdelegate(const std::string& userId) override;
  void setupInviteCount();
  void retry() override;
  bool hasRetry() const override { return true; }

  // The menu, sharing and the photo browser.
  void shareTap();
  void showMenuView();
  void hiddenMenuView(bool hidden);
  void shareButton();
  void cancelButtonClick();
  void ShareViewTapClick(int platform) override;
  void cancelTapClick() override;
  void shareOperate(plat::View& sender);
  void coverAlphaChangeShow();
  void coverAlphaChangeHide();
  void showImageMax(plat::GestureRecognizer& tap);
  plat::ShareContent shareContent() const;

  // The message table.
  int numberOfRows(plat::TableView& table, int section) override;
  std::shared_ptr<plat::TableViewCell> cellForRow(plat::TableView& table, plat::IndexPath path) override;
  double heightForRow(plat::TableView& table, plat::IndexPath path) override;
  void didSelectRow(plat::TableView& table, plat::IndexPath path) override;
  void didDismissWithButtonIndex(plat::AlertView& alert, int index) override;
  // The cancel sheet's first button ("确定取消").
  void cancelApplication();

  std::string inviteId;
  std::shared_ptr<ITkeepanappointmentDetailsResp> detailModel;
  ITMyInviteInfoRef _invite;
  std::string _userID;
  std::vector<ITCommentModel> messageInfo;
  std::shared_ptr<ITKeepanappointTableViewHead> headView;
  bool isLeaveword = false;
  bool _setNOUserInteractionEnabled = false;

  std::shared_ptr<plat::TableView> messageTableView;
  std::shared_ptr<plat::View> toloadView;
  std::shared_ptr<plat::Label> toloadLabel;
  std::shared_ptr<plat::View> tableviewtoload;  // the spinner
  std::shared_ptr<plat::Button> meKeepan;
  double meKeepanLayoutContraint = 50;
  std::shared_ptr<plat::View> menuView;
  std::shared_ptr<plat::Button> shareItem, cancelButton;
  std::shared_ptr<plat::View> cover;
  std::shared_ptr<ITShareView> _shareView;
  std::shared_ptr<ITDetailsEmptyView> _emptyView;

 private:
  void setButton(const std::string& title, ButtonStyle style);
  // The record shared with the pages opened from here, or null before the first load.
  ITMyInviteInfoRef record() const;
  void shareResult(int platform, plat::ShareState state);
  void alert(const std::string& message);
};
