/*
 * Shows one invitation to someone who may attend. It loads the detail reply, builds a header from
 * it, lists the latest messages under it, and sets a bottom action button from the reply's isOK
 * flag and status. detailModel is the shared state: record() hands out an aliasing pointer into
 * it, and the sign-in, evaluation, shop, time and editor pages receive it, so their changes show
 * here when viewWillAppear rereads isOK. When the page is opened with initWithInviteInfo, _invite
 * is the opener's record, and status, isEvaluate and a withdrawal are written back into it. A
 * right bar menu offers sharing and withdrawing, and the share view and the cover work together.
 * Every async reply is wrapped in whileShown and receives the page as self.
 */
#include "appointments/ITkeepanappointmentDetailsController.h"

#include <chrono>

#include "accounts/ITCertificationService.h"
#include "accounts/ITRealNameViewController.h"
#include "appointments/ITevaluateEntranceViewController.h"
#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "core/ITToolView.h"
#include "core/ITUIToastUtil.h"
#include "core/STDImage.h"
#include "core/STDImageBrowser.h"
#include "core/UIBarButtonItem+Extension.h"
#include "invitations/ITConfirmVarudazViewController.h"
#include "invitations/ITInviteMessageDetailsController.h"
#include "invitations/ITInviteMessageListViewController.h"
#include "invitations/ITInviteMessageService.h"
#include "invitations/ITInviteVocabulary.h"
#include "invitations/ITInviteleaveMessageController.h"
#include "invitations/ITMeetingTimeViewController.h"
#include "invitations/ITMySignViewController.h"
#include "net/ITAsynTaskExcutor.h"
#include "net/ITHttpImage.h"
#include "net/ITUrlManager.h"
#include "places/ITMerchantDetailsViewController.h"
#include "places/ITNearByShopsViewController.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/Url.h"
#include "platform/graphics/Image.h"
#include "platform/standins/wechat/WeChatApi.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "profiles/ITUserInfoViewController.h"

using plat::Rect;
using namespace std::chrono_literals;

namespace {

// Title of the alerts built by alert(), which keeps them apart from the real-name alert in
// didDismissWithButtonIndex.
constexpr const char* kShareTitle = "提示";

// The status rows of the attendee button: the words it draws and whether the look takes taps. A word outside the
// table leaves the button as it is.
bool buttonLook(const std::string& status, ITkeepanappointmentDetailsController::ButtonStyle& style) {
  namespace S = ITInviteStatus;
  using Style = ITkeepanappointmentDetailsController::ButtonStyle;
  // These two statuses give a usable look because meKeepanClick opens sign-in or evaluation for
  // them.
  if (status == S::kAccepted || status == S::kEvaluate) {
    style = Style::Usable;
    return true;
  }
  // Each of the eleven statuses listed here gives the disabled look.
  for (std::string_view word : {S::kReleased, S::kSpecial, S::kAudit, S::kAchieve, S::kFails, S::kYouFails, S::kFailure,
                                S::kOverdue, S::kReject, S::kInvalid, S::kCancel}) {
    if (status == word) {
      style = Style::Disabled;
      return true;
    }
  }
  return false;
}

}  // namespace

const std::string& ITkeepanappointmentDetailsController::applicationTitle() {
  // Built once on first use and returned by reference; it is the editor's title in
  // foranAppointment.
  static const std::string title = std::string("赴约") + '\b' + "留言";
  return title;
}

// The only place the title is set; initWithInviteInfo also goes through it.
std::shared_ptr<ITkeepanappointmentDetailsController> ITkeepanappointmentDetailsController::init() {
  auto page = std::make_shared<ITkeepanappointmentDetailsController>();
  page->setTitle("赴约详情");
  return page;
}

std::shared_ptr<ITkeepanappointmentDetailsController> ITkeepanappointmentDetailsController::initWithInviteInfo(
    ITMyInviteInfoRef info) {
  auto page = init();
  // A null info leaves both inviteId and _invite empty.
  if (info) page->inviteId = info->inviteID;
  page->_invite = std::move(info);
  return page;
}

ITMyInviteInfoRef ITkeepanappointmentDetailsController::record() const {
  // Null until a detail reply has been stored.
  if (!detailModel) return nullptr;
  // Shares the reply's ownership: the pages opened from here change the very record this page shows.
  return ITMyInviteInfoRef(detailModel, &detailModel->result);
}

void ITkeepanappointmentDetailsController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  // The user id is read once per load and used by every request and by the status text.
  _userID = ITCommonUtil::getUserId();
  messageInfo.clear();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  const double W = root.bounds().width(), H = root.bounds().height();
  auto me = self<ITkeepanappointmentDetailsController>();

  // The table leaves meKeepanLayoutContraint at the bottom for the action button; loadDate sets it
  // to 0 for special invitations.
  messageTableView = plat::makeView<plat::TableView>("messageTableView", Rect(0, 0, W, H - meKeepanLayoutContraint));
  messageTableView->setDataSource(plat::WeakRef<plat::TableViewDataSource>(me));
  messageTableView->setDelegate(plat::WeakRef<plat::TableViewDelegate>(me));
  messageTableView->setTableFooterView(std::make_shared<plat::View>());
  // The page's view takes its final height below the bar only after loading: the parts follow it.
  messageTableView->setAutoresizingMask(plat::kAutoresizingFlexibleWidth | plat::kAutoresizingFlexibleHeight);
  root.addSubview(messageTableView);

  // Loading footer: a 40-high label with a 20 by 20 indicator centred at x W/2 - 10.
  toloadView = plat::makeView<plat::View>("toloadView", Rect(0, 0, W, 40));
  toloadLabel = plat::makeView<plat::Label>("toloadLabel", Rect(0, 0, W, 40));
  toloadLabel->setTextAlignment(plat::TextAlignment::Center);
  toloadView->addSubview(toloadLabel);
  tableviewtoload = plat::makeView<plat::View>("tableviewtoload", Rect(W / 2 - 10, 10, 20, 20));
  toloadView->addSubview(tableviewtoload);

  // Stays hidden until setButton first shows it. The flexible top margin keeps it on the bottom
  // edge as the view resizes.
  meKeepan = plat::makeView<plat::Button>("meKeepan", Rect(0, H - meKeepanLayoutContraint, W, meKeepanLayoutContraint));
  meKeepan->setAutoresizingMask(plat::kAutoresizingFlexibleWidth | plat::kAutoresizingFlexibleTopMargin);
  meKeepan->setHidden(true);
  meKeepan->addTarget(me, &ITkeepanappointmentDetailsController::meKeepanClick, plat::kControlEventTouchUpInside);
  root.addSubview(meKeepan);

  // The cover lies over the table and the button but under the menu, the empty view and the share
  // view, which are added later.
  cover = plat::makeView<plat::View>("cover", Rect(0, 0, plat::Screen::current().size().width, H));
  cover->setAccessibilityValue("关闭");
  cover->setBackgroundColor(plat::Color::black());
  cover->setAlpha(0);
  cover->setAutoresizingMask(plat::kAutoresizingFlexibleHeight);
  root.addSubview(cover);

  // The menu is 120 wide, ends 10 from the right edge (W - 130 + 120), and holds two 44-high rows,
  // giving 88.
  menuView = plat::makeView<plat::View>("menuView", Rect(W - 130, 0, 120, 88));
  menuView->setBackgroundColor(plat::Color::whiteColor());
  menuView->setHidden(true);
  shareItem = plat::makeView<plat::Button>("shareItem", Rect(0, 0, 120, 44));
  shareItem->setTitle(std::string("分享"));
  shareItem->setTitleColor(plat::Color::black());
  shareItem->addTarget(me, &ITkeepanappointmentDetailsController::shareButton, plat::kControlEventTouchUpInside);
  menuView->addSubview(shareItem);
  cancelButton = plat::makeView<plat::Button>("cancelButton", Rect(0, 44, 120, 44));
  cancelButton->setTitle(std::string("取消申请"));
  cancelButton->setTitleColor(plat::Color::black());
  cancelButton->addTarget(me, &ITkeepanappointmentDetailsController::cancelButtonClick,
                          plat::kControlEventTouchUpInside);
  menuView->addSubview(cancelButton);
  root.addSubview(menuView);

  auto menuItem = UIBarButtonItemExtension::itemWithTarget(me, &ITkeepanappointmentDetailsController::shareTap,
                                                           "icon_nav_right_normal", "icon_nav_right_normal");
  menuItem->barView()->setIdentifier("menuBtn");
  navigationItem().setRightBarButtonItem(menuItem);

  // The placeholder starts on top of everything; only a reply that carries an invitation hides it.
  _emptyView = ITDetailsEmptyView::initWithEmptyImage(nullptr, "");
  _emptyView->setFrame(root.bounds());
  _emptyView->setAutoresizingMask(plat::kAutoresizingFlexibleWidth | plat::kAutoresizingFlexibleHeight);
  root.addSubview(_emptyView);
  _emptyView->showEmptyView();
  loadDate();
}

void ITkeepanappointmentDetailsController::viewWillAppear(bool animated) {
  ITBaseViewController::viewWillAppear(animated);
  // Picks up what the sign-in page, the evaluation entrance and the editor changed in the shared record.
  if (isLeaveword && detailModel) meKeepanBtnshowHideWithBools(detailModel->result.isOK);
}

void ITkeepanappointmentDetailsController::loadDate() {
  // Paired with dismissLoading at the end of the reply handler.
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [inviteId = inviteId, userId = _userID] {
        return ITkeepanappointmentDetailsService::keepanappointmentDetailsWithinviteId(inviteId, userId);
      },
      whileShown<ITkeepanappointmentDetailsController>([](const auto& self, ITkeepanappointmentDetailsResp reply) {
        // The wire "id" fills inviteID: a reply without it carried no invitation.
        const bool hasResult = !reply.result.inviteID.empty();
        // Only a success that carries an invitation replaces detailModel; in every other branch
        // the previous model stays.
        if (reply.isSuccessed() && hasResult) {
          self->_emptyView->hiddenAllView();
          self->setDetailModel(std::make_shared<ITkeepanappointmentDetailsResp>(std::move(reply)));
        } else if (reply.isSuccessed() || reply.code == ITkeepanappointmentDetailsService::kInviteNotExist) {
          // An invitation the server does not know is gone, not a failed exchange: no retry, no network toast.
          self->_emptyView->showEmptyViewWithImage(nullptr, "tips_search_emtpy");
        } else {
          // The error view calls back through its delegate, which leads to retry().
          self->_emptyView->showErrorView(plat::WeakRef<ITDetailsEmptyViewDelegate>(self));
          // A refusal keeps its own code; only a reply that came without one reads as the failed exchange.
          if (reply.code.empty()) reply.code = "CUSTOM_SERVER_ERROR";
          ITUIToastUtil::showCloseToastForCode(reply.code, self->view().get());
        }
        // This tests detailModel, which can come from an earlier load when this reply failed. A
        // special invitation hides the button and gives the table the full height; otherwise
        // messages and attendees load even after a failed reply.
        if (self->detailModel && self->detailModel->result.inviteType == ITInviteKind::kSpecial) {
          self->meKeepan->setHidden(true);
          self->meKeepanLayoutContraint = 0;
          const auto bounds = self->view()->bounds();
          self->messageTableView->setFrame(Rect(0, 0, bounds.width(), bounds.height()));
        } else {
          self->loadInviteMessage();
          self->setupInviteCount();
        }
        self->dismissLoading();
      }));
}

void ITkeepanappointmentDetailsController::retry() {
  showLoading();
  loadDate();
}

void ITkeepanappointmentDetailsController::setDetailModel(std::shared_ptr<ITkeepanappointmentDetailsResp> reply) {
  // A null reply is ignored and the page keeps its current model.
  if (!reply) return;
  detailModel = std::move(reply);
  const auto& result = detailModel->result;
  // Keeps the opener's row status in step with the reply.
  if (_invite) _invite->status = result.status;
  // The header and its targets are made once; later replies only refresh its model, so no target
  // is added twice.
  if (!headView) {
    headView = ITKeepanappointTableViewHead::headView();
    auto weak = weakSelf<ITkeepanappointmentDetailsController>();
    // Wraps a page maker so that it runs only while this page is alive, inside a navigation
    // controller and with a model. The capture is weak, so the header does not keep the page
    // alive.
    auto push = [weak](auto make) {
      return [weak, make] {
        auto page = weak.lock();
        auto* nav = page ? page->navigationController() : nullptr;
        if (nav && page->detailModel) nav->pushViewController(make(*page), true);
      };
    };
    // The publisher's profile, by the reply's userId.
    headView->adduserInfoViewTargets(push([](ITkeepanappointmentDetailsController& page) {
      return ITUserInfoViewController::initWithUserId(page.detailModel->result.userId);
    }));
    headView->adduserInfoTwoViewTargets(push([](ITkeepanappointmentDetailsController& page) {
      auto next = std::make_shared<ITConfirmVarudazViewController>();
      next->inviteId = page.inviteId;
      return next;
    }));
    // The merchant page, by the reply's sellerId.
    headView->addmerchantViewTargets(push([](ITkeepanappointmentDetailsController& page) {
      auto next = std::make_shared<ITMerchantDetailsViewController>();
      next->sellerId = page.detailModel->result.sellerId;
      return next;
    }));
    headView->addleaveamessageBtnTargets([weak] {
      if (auto page = weak.lock()) page->leaveamessage();
    });
    headView->addsetupGestureRecognizerWithTarget([weak](plat::GestureRecognizer& tap) {
      if (auto page = weak.lock()) page->showImageMax(tap);
    });
  }
  headView->setDetailModel(detailModel);
  messageTableView->setTableHeaderView(headView);
  meKeepanBtnshowHideWithBools(result.isOK);
}

void ITkeepanappointmentDetailsController::meKeepanBtnshowHideWithBools(bool canApply) {
  if (!detailModel) return;
  // Copied, because the branches below may write the status back into the opener's row.
  const std::string status = detailModel->result.status;
  // When isOK is set, the button always offers the application; otherwise its text and look come
  // from the status.
  if (canApply) {
    setButton("我要赴约", ButtonStyle::Usable);
  } else {
    buttonConditionOperateWithStatus(status);
  }
  // The withdraw entry exists only while the status is accepted. Once removed it is never rebuilt
  // on this page, because cancelButton is reset.
  if (status != ITInviteStatus::kAccepted && cancelButton) {
    cancelButton->removeFromSuperview();
    cancelButton.reset();
  }
}

void ITkeepanappointmentDetailsController::buttonConditionOperateWithStatus(const std::string& status) {
  // Writes the status and evaluation flag back to the opener's row before the look is chosen.
  if (_invite && detailModel) {
    _invite->status = status;
    _invite->isEvaluate = detailModel->result.isEvaluate;
  }
  ButtonStyle style = ButtonStyle::Disabled;
  // With no model, or a status outside the table, the button keeps its last look and stays hidden
  // if it was never shown.
  if (!detailModel || !buttonLook(status, style)) return;
  // statusText may give no text; then the button is also left unchanged.
  auto text = statusText(ITStatusView::AttendeePage, detailModel->result, _userID);
  if (text) setButton(*text, style);
}

void ITkeepanappointmentDetailsController::setButton(const std::string& title, ButtonStyle style) {
  if (style == ButtonStyle::Usable) {
    // A usable look takes taps again, whatever an earlier look said.
    _setNOUserInteractionEnabled = false;
    meKeepan->setUserInteractionEnabled(true);
    meKeepan->setTitleColor(plat::Color::whiteColor());
    meKeepan->setBackgroundColor(usableBackground());
  } else {
    // The disabled look does not turn off touch on the view. Taps still arrive, and meKeepanClick
    // returns early because of this flag.
    _setNOUserInteractionEnabled = true;
    meKeepan->setBackgroundColor(disabledBackground());
    meKeepan->setTitleColor(plat::Color::rgb(50, 50, 50));
  }
  meKeepan->setTitle(title);
  meKeepan->setHidden(false);
}

void ITkeepanappointmentDetailsController::meKeepanClick() {
  if (_setNOUserInteractionEnabled) return;
  // Marks that the action button started the flow, so viewWillAppear and callback refresh the
  // button when the user comes back.
  isLeaveword = true;
  if (!detailModel) return;
  const auto& result = detailModel->result;
  auto* nav = navigationController();
  if (result.isOK) {
    // Only what the stored user says, to choose what to show: the server decides the application itself.
    auto user = ITCommonUtil::getUser();
    // Either the stored user's flag or the reply's isRealName skips the alert; otherwise the
    // alert's answer is handled in didDismissWithButtonIndex.
    if ((user && user->isRealName) || result.isRealName) return foranAppointment();
    auto alert = std::make_shared<plat::AlertView>(
        "实名认证", plat::localized("tips_autonym_authentication_warning"),
        plat::WeakRef<plat::AlertViewDelegate>(self<ITkeepanappointmentDetailsController>()), "取消",
        std::vector<std::string>{"确定"});
    alert->show();
    return;
  }
  if (!nav) return;
  // Accepted opens sign-in and evaluate opens the evaluation entrance (type 1), both with the
  // shared record. Any other status does nothing.
  if (result.status == ITInviteStatus::kAccepted) {
    nav->pushViewController(ITMySignViewController::initWithInviteInfo(record()), true);
  } else if (result.status == ITInviteStatus::kEvaluate) {
    auto page = ITevaluateEntranceViewController::initWithInviteInfo(record());
    page->evaluateType = 1;
    nav->pushViewController(page, true);
  }
}

void ITkeepanappointmentDetailsController::didDismissWithButtonIndex(plat::AlertView& alert, int index) {
  // The share alerts share this delegate, so only the real-name alert's index 1 goes on; index 0
  // is its cancel button.
  if (alert.title() != "实名认证" || index != 1) return;
  ITAsynTaskExcutor::executeAsynTask(
      [userId = ITCommonUtil::getUserId()] { return ITCertificationService::getAuthenticationAllWithUserId(userId); },
      whileShown<ITkeepanappointmentDetailsController>([](const auto& self, ITCertificationResp reply) {
        // A failed lookup is dropped without a message.
        if (!reply.isSuccessed()) return;
        auto* nav = self->navigationController();
        if (nav) {
          nav->pushViewController(
              ITRealNameViewController::initWithCert(std::make_shared<ITCertificationResult>(reply.result)), true);
        }
      }));
}

void ITkeepanappointmentDetailsController::foranAppointment() {
  // Needs detailModel; the only caller, meKeepanClick, checks it first.
  const auto& result = detailModel->result;
  if (!isEligible(result)) {
    return ITUIToastUtil::showRemindToastRes("tips_inconformity_require_warning", view().get());
  }
  auto* nav = navigationController();
  if (!nav) return;
  // Routing: both times set but no seller goes to the shop picker, and either time missing goes to
  // the meeting-time page. Times and seller all set go to the application editor. Example: a start
  // time with an empty end time always goes to the time page, even when a seller is set.
  const bool noStart = ITStringUtil::stringIsEmpty(result.startTime);
  const bool noEnd = ITStringUtil::stringIsEmpty(result.endTime);
  if (!noStart && !noEnd && ITStringUtil::stringIsEmpty(result.sellerId)) {
    auto picker = std::make_shared<ITNearByShopsViewController>();
    picker->detailModel = detailModel;
    picker->inviteId = inviteId;
    nav->pushViewController(picker, true);
  } else if (noStart || noEnd) {
    auto step = std::make_shared<ITMeetingTimeViewController>();
    step->detailModel = detailModel;
    step->inviteId = inviteId;
    nav->pushViewController(step, true);
  } else {
    auto editor = std::make_shared<ITInviteleaveMessageController>();
    editor->inviteleaveMessageDelete = self<ITkeepanappointmentDetailsController>();
    editor->inviteId = inviteId;
    editor->userId = _userID;
    editor->detailModel = detailModel;
    editor->leaveWordType = 1;
    editor->setTitle(applicationTitle());
    nav->pushViewController(editor, true);
  }
}

void ITkeepanappointmentDetailsController::leaveamessage() {
  // Cleared so that coming back from a plain message does not recompute the button.
  isLeaveword = false;
  auto editor = std::make_shared<ITInviteleaveMessageController>();
  editor->inviteleaveMessageDelete = self<ITkeepanappointmentDetailsController>();
  editor->inviteId = inviteId;
  editor->userId = _userID;
  editor->detailModel = detailModel;
  editor->setTitle("留言");
  if (auto* nav = navigationController()) nav->pushViewController(editor, true);
}

void ITkeepanappointmentDetailsController::callback() {
  // After the application editor, the button is rebuilt from the status alone. Messages reload in
  // either case.
  if (isLeaveword) meKeepanBtnshowHideWithBools(false);
  loadInviteMessage();
}

void ITkeepanappointmentDetailsController::loadInviteMessage() {
  // The footer shows the loading text and indicator until the reply arrives.
  toloadView->setHidden(false);
  toloadLabel->setText("正在加载留言");
  tableviewtoload->setHidden(false);
  messageTableView->setTableFooterView(toloadView);
  ITAsynTaskExcutor::executeAsynTask(
      [inviteId = inviteId] { return ITInviteMessageService::CommentWithparentId(inviteId, "INVITE", 5, 1, "desc"); },
      whileShown<ITkeepanappointmentDetailsController>([](const auto& self, ITCommentResp reply) {
        auto& table = *self->messageTableView;
        // A non-empty list replaces every row, and the footer becomes the "more" view that opens
        // the full list.
        if (reply.isSuccessed() && !reply.result.list.empty()) {
          self->messageInfo = reply.result.list;
          table.reloadData();
          self->toloadView->setHidden(true);
          std::weak_ptr<ITkeepanappointmentDetailsController> weak = self;
          auto messageMoreView = ITToolView::toolTableViewFootermoreWithTargets(
              [weak](plat::GestureRecognizer&) {
                if (auto page = weak.lock()) page->inviteMessageMore();
              },
              "");
          messageMoreView->setIdentifier("messageMoreView");
          table.setTableFooterView(messageMoreView);
        } else {
          // An empty or failed reply changes the label. Only a success gets the empty footer;
          // after a failure the loading footer stays with the new text.
          self->toloadLabel->setText("暂无留言");
          self->tableviewtoload->setHidden(true);
          if (reply.isSuccessed()) {
            auto messageEmptyView = ITToolView::toolTableViewemptymoreWithTargets(nullptr, "");
            messageEmptyView->setIdentifier("messageEmptyView");
            table.setTableFooterView(messageEmptyView);
          }
        }
        self->dismissLoading();
      }));
}

int ITkeepanappointmentDetailsController::numberOfRows(plat::TableView&, int) {
  // Zero until the first non-empty message reply.
  return static_cast<int>(messageInfo.size());
}

std::shared_ptr<plat::TableViewCell> ITkeepanappointmentDetailsController::cellForRow(plat::TableView& table,
                                                                                      plat::IndexPath path) {
  return ITInviteMessageListViewController::previewCell(table, path, messageInfo,
                                                        self<ITkeepanappointmentDetailsController>());
}

double ITkeepanappointmentDetailsController::heightForRow(plat::TableView&, plat::IndexPath) {
  return ITInviteMessageCell::kHeight;
}

void ITkeepanappointmentDetailsController::didSelectRow(plat::TableView& table, plat::IndexPath path) {
  table.deselectRow(path, true);
  auto page = ITInviteMessageListViewController::previewMessagePage(messageInfo, path, inviteId,
                                                                    self<ITkeepanappointmentDetailsController>());
  // previewMessagePage may return nothing, and then the tap only clears the selection.
  if (!page) return;
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void ITkeepanappointmentDetailsController::inviteMessageMore() {
  if (auto* nav = navigationController())
    nav->pushViewController(ITInviteMessageListViewController::initWithInviteId(inviteId, _userID), true);
}

void ITkeepanappointmentDetailsController::messageTapdelegate(const std::string& userId) {
  if (auto* nav = navigationController())
    nav->pushViewController(ITUserInfoViewController::initWithUserId(userId), true);
}

void ITkeepanappointmentDetailsController::setupInviteCount() {
  namespace S = ITInviteStatus;
  const std::string status = detailModel ? detailModel->result.status : std::string();
  // Only these three statuses show attendees. For any other status, the strip is emptied and the
  // header set on the table again.
  if (status != S::kAccepted && status != S::kEvaluate && status != S::kAchieve) {
    if (headView) {
      headView->setConfirmInvite({});
      messageTableView->setTableHeaderView(headView);
    }
    return;
  }
  ITAsynTaskExcutor::executeAsynTask(
      [inviteId = inviteId] {
        // Asks only for applications in the accepted, evaluate and achieve states.
        return ITkeepanappointmentDetailsService::inviteapplyforWithinviteId(inviteId, 6, 1,
                                                                             "accepted;evaluate;achieve");
      },
      whileShown<ITkeepanappointmentDetailsController>([](const auto& self, ITinviteApplyforResponse reply) {
        // A failed or empty reply leaves the strip as it was.
        if (!reply.isSuccessed() || reply.result.list.empty() || !self->headView) return;
        std::vector<ITImage> attendees;
        for (const auto& application : reply.result.list) {
          ITImage image;
          // Each attendee is shown by portrait, with the user name as the image id.
          image.imageName = application.applicantUser.portrait;
          image.imageId = application.applicantUser.userName;
          attendees.push_back(image);
        }
        self->headView->setConfirmInvite(attendees);
        self->messageTableView->setTableHeaderView(self->headView);
      }));
}

// --- the menu, sharing and the photo browser

void ITkeepanappointmentDetailsController::shareTap() { showMenuView(); }

// Toggles the menu: hidden becomes shown and shown becomes hidden.
void ITkeepanappointmentDetailsController::showMenuView() { hiddenMenuView(!menuView->isHidden()); }

void ITkeepanappointmentDetailsController::hiddenMenuView(bool hidden) {
  // The change is animated over one second.
  plat::View::animate(1s, [menu = menuView, hidden] { menu->setHidden(hidden); });
}

void ITkeepanappointmentDetailsController::touchesBegan(const plat::Touches& touches) {
  // Any touch on the page closes an open menu and is then passed on to the base class.
  if (!menuView->isHidden()) hiddenMenuView(true);
  ITBaseViewController::touchesBegan(touches);
}

void ITkeepanappointmentDetailsController::shareButton() {
  auto& root = *view();
  // The share view is made on the first tap and only shown again on later taps. It sits on the
  // bottom edge, spans the screen width and keeps its own height.
  plat::View::animate(500ms, [&] {
    if (_shareView) {
      _shareView->setHidden(false);
      return;
    }
    _shareView = ITShareView::init();
    const double height = _shareView->frame().height();
    _shareView->setFrame(Rect(0, root.bounds().height() - height, plat::Screen::current().size().width, height));
    _shareView->setShareViewDelegate(plat::WeakRef<ITShareViewDelegate>(self<ITkeepanappointmentDetailsController>()));
    root.addSubview(_shareView);
  });
  // The share entry is reached from the open menu, so this toggle closes it.
  showMenuView();
  coverAlphaChangeShow();
}

void ITkeepanappointmentDetailsController::cancelTapClick() {
  // Closes the share view and the cover together; the view is kept for reuse.
  if (_shareView) _shareView->setHidden(true);
  coverAlphaChangeHide();
}

void ITkeepanappointmentDetailsController::coverAlphaChangeShow() {
  plat::View::animate(500ms, [cover = cover] { cover->setAlpha(0.7); });
}

void ITkeepanappointmentDetailsController::coverAlphaChangeHide() {
  plat::View::animate(500ms, [cover = cover] { cover->setAlpha(0); });
}

plat::ShareContent ITkeepanappointmentDetailsController::shareContent() const {
  plat::ShareContent content;
  if (detailModel) {
    const auto& result = detailModel->result;
    // The invitation's title fills all three text fields. The image and text stay unset when no
    // reply has loaded.
    content.content = content.defaultContent = content.description = result.inviteTitie;
    content.imageUrl = ITHttpImage::getImageUrlByFileName(result.user.portrait, 1);
  }
  auto user = ITCommonUtil::getUser();
  // The title starts with the stored user's name, or with nothing when there is no user.
  content.title = (user ? user->userName : std::string()) + "分享了一条赴约";
  // inviteId is percent-encoded so its characters cannot break the query string.
  content.url = ITUrlManager::shareHostURL() + "/invite_detail.do?inviteId=" + plat::percentEncode(inviteId);
  content.mediaType = 0;
  return content;
}

void ITkeepanappointmentDetailsController::ShareViewTapClick(int platform) {
  plat::ShareService::shared().shareContent(
      shareContent(), platform, true,
      whileShown<ITkeepanappointmentDetailsController>(
          [](const auto& page, int target, plat::ShareState state, int) { page->shareResult(target, state); }));
}

void ITkeepanappointmentDetailsController::shareOperate(plat::View&) {
  // The action sheet offers only these two targets.
  plat::ShareService::shared().showShareActionSheet(
      {plat::kShareTargetWeChatTimeline, plat::kShareTargetQZone}, shareContent(),
      whileShown<ITkeepanappointmentDetailsController>(
          [](const auto& page, int target, plat::ShareState state, int) { page->shareResult(target, state); }));
}

void ITkeepanappointmentDetailsController::shareResult(int platform, plat::ShareState state) {
  // A success always alerts, and states other than success and fail stay silent. For a failure,
  // one target always alerts; the other two alert only when their app is not installed.
  if (state == plat::ShareState::Success) return alert("分享成功");
  if (state != plat::ShareState::Fail) return;
  if (platform == plat::kShareTargetSinaWeibo) return alert("分享失败");
  if (platform == plat::kShareTargetQZone && !plat::ShareService::shared().isQQInstalled()) {
    return alert("没有安装QQ");
  }
  if (platform == plat::kShareTargetWeChatTimeline && !plat::WeChatApi::shared().isWXAppInstalled()) {
    alert("没有安装微信");
  }
}

void ITkeepanappointmentDetailsController::alert(const std::string& message) {
  auto box = std::make_shared<plat::AlertView>(
      kShareTitle, message, plat::WeakRef<plat::AlertViewDelegate>(self<ITkeepanappointmentDetailsController>()), "OK");
  box->show();
}

void ITkeepanappointmentDetailsController::showImageMax(plat::GestureRecognizer& tap) {
  if (!detailModel || !headView || !tap.view()) return;
  // The tapped view's tag is the index of the photo the browser opens.
  const int index = tap.view()->tag();
  const auto& images = detailModel->result.inviteImages;
  const auto& strips = headView->imagesView->subviews();
  // Image views come from the first strip in imagesView. Photos past its cell count get a URL but
  // no view.
  const auto cells = strips.empty() ? std::vector<std::shared_ptr<plat::View>>() : strips.front()->subviews();
  std::vector<std::shared_ptr<STDImage>> photos;
  for (size_t i = 0; i < images.size(); ++i) {
    auto photo = std::make_shared<STDImage>();
    photo->imageUrl = ITHttpImage::getImageUrlByFileName(images[i].imageName, 5);
    if (i < cells.size()) photo->imageView = std::dynamic_pointer_cast<plat::ImageView>(cells[i]);
    photos.push_back(photo);
  }
  // A tag outside the photo list opens nothing.
  if (index < 0 || index >= static_cast<int>(photos.size())) return;
  auto browser = std::make_shared<STDImageBrowser>(std::move(photos), index, false);
  browser->show();
}

// --- cancelling an accepted application

void ITkeepanappointmentDetailsController::cancelButtonClick() {
  // Closes the menu the entry was tapped from.
  showMenuView();
  auto sheet =
      std::make_shared<plat::ActionSheet>("", nullptr, "放弃", std::nullopt, std::vector<std::string>{"确定取消"});
  sheet->setClickHandler(whileShown<ITkeepanappointmentDetailsController>([](const auto& page, int index) {
    // Index 0 is the one confirm button; the give-up action does nothing.
    if (index == 0) page->cancelApplication();
  }));
  sheet->showInView(view().get());
}

void ITkeepanappointmentDetailsController::cancelApplication() {
  // Withdrawn once: the menu keeps its other entries, and a withdrawal the server took is not sent again.
  if (!beginForm(FormBar::Keep)) return;
  // The first closure sends the withdrawal. The second writes it into the opener's row whatever
  // the screen, and the third updates this page.
  sendForm<ITkeepanappointmentDetailsController>(
      [inviteId = inviteId] {
        return ITkeepanappointmentDetailsService::cancellationOfApplicationWithinviteId(inviteId);
      },
      // The opener's row reads the withdrawal whatever the screen.
      [row = _invite](const ITBaseResponse& reply) {
        if (reply.isSuccessed() && row) applyWriteBack(*row, ITInviteWriteBack::ApplicationWithdrawn);
      },
      [](const auto& self, const ITBaseResponse& reply) {
        // A refusal shows the server's message and leaves the page as it was.
        if (!reply.isSuccessed()) return ITUIToastUtil::showCloseToastRes(reply.msg, self->view().get());
        ITUIToastUtil::showCompleteToastRes("tips_inviteMorethan_cancel_save_success", self->view().get());
        // The page shows the record as it now stands: no sign-in at once, and no seat among those who come once the
        // server has been read again.
        if (auto mine = self->record()) applyWriteBack(*mine, ITInviteWriteBack::ApplicationWithdrawn);
        // Rebuilds the button from the status with the application not on offer, then reloads to
        // read the server again.
        self->meKeepanBtnshowHideWithBools(false);
        self->loadDate();
      });
}
