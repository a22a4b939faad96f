/*
 * Shows one invitation to its publisher and lets him manage it. viewDidLoad builds a scroll view
 * of stacked blocks (theme with pictures, time, place, requirements, head count, confirmed
 * attendees and messages), a bottom action bar and a hidden menu, then hands over to bindUI, which
 * starts loading. Each block's height lives in a member, and layoutBlocks stacks the blocks from
 * those heights, so every step that changes a height ends by calling it. loadDate fetches the
 * record, and setInviteDetailModel fills the blocks and picks the buttons by status.
 * loadInviteMessage and nviteapplyforService fill in the messages and the attendee strip
 * afterwards, and replies reach the page only through whileShown.
 */
#include "invitations/ITInviteDetailsController.h"

#include "appointments/ITevaluateEntranceViewController.h"
#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "core/ITTimeUtil.h"
#include "core/ITToolView.h"
#include "core/ITUIToastUtil.h"
#include "core/ITViewKit.h"
#include "core/KVPhotoPickerBrowserPhoto.h"
#include "core/STDImageBrowser.h"
#include "core/UIBarButtonItem+Extension.h"
#include "core/UIViewLinkmanTouch.h"
#include "invitations/ITConfirmVarudazViewController.h"
#include "invitations/ITIInvitationViewController.h"
#include "invitations/ITInviteMessageDetailsController.h"
#include "invitations/ITInviteMessageListViewController.h"
#include "invitations/ITInviteMessageService.h"
#include "invitations/ITInviteVocabulary.h"
#include "invitations/ITInviteleaveMessageController.h"
#include "invitations/ITMySignViewController.h"
#include "invitations/ITRequireAuthentication.h"
#include "invitations/ITinviteApplyforViewController.h"
#include "net/ITAsynTaskExcutor.h"
#include "net/ITHttpImage.h"
#include "net/ITUrlManager.h"
#include "places/ITMerchantDetailsViewController.h"
#include "platform/foundation/TextValue.h"
#include "platform/foundation/Url.h"
#include "platform/graphics/Image.h"
#include "platform/standins/share/ShareService.h"
#include "platform/standins/wechat/WeChatApi.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/Window.h"
#include "profiles/ITUserInfoViewController.h"

using plat::Rect;
namespace S = ITInviteStatus;

namespace {

// Share platform codes, compared with the type that the share callback reports.
constexpr int kQQZone = 6;
constexpr int kWeChatTimeline = 23;

// Changes only the height, keeping the view's origin and width.
void setHeight(plat::View& view, double height) {
  Rect frame = view.frame();
  frame.size.height = height;
  view.setFrame(frame);
}

}  // namespace

ITInviteDetailsController::ITInviteDetailsController() { setTitle("邀约详情"); }

void ITInviteDetailsController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  // Read once per load; the message editor and the publisher check on the message button use this
  // id, while setupButton reads the logged-in user again each time.
  userID = ITCommonUtil::getUserId();
  // Messages start empty, so the message table shows no rows until the first reply fills them.
  messageInfo.clear();
  // The shared self is the target of buttons and menu items, and the message table's data source
  // and delegate.
  auto me = self<ITInviteDetailsController>();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  const double W = root.bounds().width(), H = root.bounds().height();

  // The scroll view leaves kBottomBar for the action bar; layoutBlocks resizes both once
  // bottomHeight_ is final.
  scrollView = plat::makeView<plat::ScrollView>("scrollView", Rect(0, 0, W, H - kBottomBar));
  root.addSubview(scrollView);
  themeView = plat::makeView<plat::View>("themeView", Rect(0, 0, W, kThemeBase));
  // The title label is 0 high until setInviteDetailModel measures the record's title.
  themeLabel = core::makeLabel("themeLabel", Rect(8, 10, W - 13, 0), nullptr, 16);
  imagesView = plat::makeView<plat::View>("imagesView", Rect(0, 10, W, 0));
  themeView->addSubview(themeLabel);
  themeView->addSubview(imagesView);

  // The time block holds two alternatives, a prompt for an open time and the two dates;
  // setInviteDetailModel hides one of them.
  timeView = plat::makeView<plat::View>("timeView", Rect(0, 0, W, kTimeWithPrompt));
  datePromptView = plat::makeView<plat::View>("datePromptView", Rect(0, 0, W, kTimeWithPrompt));
  auto datePrompt = core::makeLabel("datePrompt", Rect(15, 0, W - 30, kTimeWithPrompt), nullptr, 14);
  datePrompt->setText("时间待定，等待对方提议");
  datePromptView->addSubview(datePrompt);
  dateInfoView = plat::makeView<plat::View>("dateInfoView", Rect(0, 0, W, kTimeWithDates));
  dateone = core::makeLabel("dateone", Rect(15, 15, W - 30, 30), nullptr, 14);
  datetwo = core::makeLabel("datetwo", Rect(15, 50, W - 30, 30), nullptr, 14);
  dateInfoView->addSubview(dateone);
  dateInfoView->addSubview(datetwo);
  timeView->addSubview(datePromptView);
  timeView->addSubview(dateInfoView);

  // The place block holds the same kind of pair: a prompt for an open place and the merchant card.
  placeView = plat::makeView<plat::View>("placeView", Rect(0, 0, W, kPlaceWithPrompt));
  sellerPromptView = plat::makeView<plat::View>("sellerPromptView", Rect(0, 0, W, kPlaceWithPrompt));
  auto sellerPrompt = core::makeLabel("sellerPrompt", Rect(15, 0, W - 30, kPlaceWithPrompt), nullptr, 14);
  sellerPrompt->setText("地点待定，等待对方提议");
  sellerPromptView->addSubview(sellerPrompt);
  merchantView = plat::makeView<plat::View>("merchantView", Rect(0, 0, W, kPlaceWithMerchant));
  sellerImage = plat::makeView<plat::ImageView>("sellerImage", Rect(15, 15, 60, 60));
  sellerName = core::makeLabel("sellerName", Rect(85, 15, W - 100, 22), nullptr, 15);
  sellerAddress = core::makeLabel("sellerAddress", Rect(85, 40, W - 100, 20), nullptr, 12);
  sellerphone = core::makeLabel("sellerphone", Rect(85, 62, W - 100, 20), nullptr, 12);
  consumptionType = core::makeLabel("consumptionType", Rect(15, 95, W - 30, 30), nullptr, 14);
  for (const auto& v : std::initializer_list<std::shared_ptr<plat::View>>{sellerImage, sellerName, sellerAddress,
                                                                          sellerphone, consumptionType}) {
    merchantView->addSubview(v);
  }
  placeView->addSubview(sellerPromptView);
  placeView->addSubview(merchantView);

  requireVIew = plat::makeView<plat::View>("requireVIew", Rect(0, 0, W, kRequirements));
  requireSex = core::makeLabel("requireSex", Rect(15, 5, W - 30, 28), nullptr, 14);
  requireAge = core::makeLabel("requireAge", Rect(15, 35, W - 30, 28), nullptr, 14);
  requireControl = core::makeLabel("requireControl", Rect(15, 65, W - 30, 28), nullptr, 14);
  propertyControl = core::makeLabel("propertyControl", Rect(15, 95, W - 30, 28), nullptr, 14);
  for (const auto& v : {requireSex, requireAge, requireControl, propertyControl}) requireVIew->addSubview(v);

  peopleView = plat::makeView<plat::View>("peopleView", Rect(0, 0, W, kPeople));
  inviteCountLbl = core::makeLabel("inviteCountLbl", Rect(15, 10, W - 30, 30), nullptr, 14);
  peopleView->addSubview(inviteCountLbl);

  // The confirmed block starts hidden and 0 high; setConfirmInvite gives it a height only when
  // attendees exist.
  confirmInviteView = plat::makeView<plat::View>("confirmInviteView", Rect(0, 0, W, 0));
  confirmInviteMaxView = plat::makeView<UIViewLinkmanTouch>("confirmInviteMaxView", Rect(0, 0, W, 0));
  auto confirmCaption = core::makeLabel("confirmCaption", Rect(15, 10, W - 30, 25), nullptr, 14);
  confirmCaption->setText("已确定赴约");
  confirmInviteContentVIew = plat::makeView<plat::View>("confirmInviteContentVIew", Rect(0, 41, W, 0));
  confirmInviteMaxView->addSubview(confirmCaption);
  confirmInviteMaxView->addSubview(confirmInviteContentVIew);
  confirmInviteView->addSubview(confirmInviteMaxView);
  confirmInviteView->setHidden(true);

  // messageHeight_ starts as a default; loadInviteMessage replaces it from its reply.
  messageView = plat::makeView<plat::View>("messageView", Rect(0, 0, W, messageHeight_));
  auto messageCaption = core::makeLabel("messageCaption", Rect(15, 10, 120, 25), nullptr, 14);
  messageCaption->setText("留言");
  messageBtn = plat::makeView<plat::Button>("messageBtn", Rect(W - 90, 8, 80, 28));
  messageBtn->setTitle(std::string("我要留言"));
  messageBtn->setTitleColor(plat::Color::rgb(253, 121, 75));
  messageBtn->addTarget(me, &ITInviteDetailsController::leaveamessage, plat::kControlEventTouchUpInside);
  // The table sits under the 44-point header row. Its own scrolling is off, because the outer
  // scroll view moves the whole page.
  messageTableView = plat::makeView<plat::TableView>("messageTableView", Rect(0, 44, W, messageHeight_ - 44));
  messageTableView->setDataSource(plat::WeakRef<plat::TableViewDataSource>(me));
  messageTableView->setDelegate(plat::WeakRef<plat::TableViewDelegate>(me));
  messageTableView->setScrollEnabled(false);
  // Overlay on the table area: it shows a spinner while loading and the no-messages label
  // otherwise, as messagesActivity switches them.
  toloadView = plat::makeView<plat::View>("toloadView", Rect(0, 44, W, 60));
  tableviewtoload = plat::makeView<plat::View>("tableviewtoload", Rect(W / 2 - 10, 20, 20, 20));
  labeltoLoad = core::makeLabel("labeltoLoad", Rect(0, 0, W, 60), nullptr, 14);
  labeltoLoad->setText("还没有人留言");
  labeltoLoad->setTextAlignment(plat::TextAlignment::Center);
  toloadView->addSubview(tableviewtoload);
  toloadView->addSubview(labeltoLoad);
  for (const auto& v :
       std::initializer_list<std::shared_ptr<plat::View>>{messageCaption, messageBtn, messageTableView, toloadView}) {
    messageView->addSubview(v);
  }
  // Blocks are added in display order, but their positions come only from layoutBlocks.
  for (const auto& v : {themeView, timeView, placeView, requireVIew, peopleView, confirmInviteView, messageView}) {
    scrollView->addSubview(v);
  }

  bottomBar = plat::makeView<plat::View>("bottomBar", Rect(0, H - kBottomBar, W, kBottomBar));
  // The applications button is hidden until showOrhideButtonView runs; until then meKeepan covers
  // the full width of the bar.
  applyforBtn = plat::makeView<plat::Button>("applyforBtn", Rect(0, 0, W * 2 / 3, kBottomBar));
  applyforBtn->setTitleColor(plat::Color::rgb(50, 50, 50));
  applyforBtn->setHidden(true);
  applyforBtn->addTarget(me, &ITInviteDetailsController::applyforClick, plat::kControlEventTouchUpInside);
  meKeepan = plat::makeView<plat::Button>("meKeepan", Rect(0, 0, W, kBottomBar));
  meKeepan->addTarget(me, &ITInviteDetailsController::meKeepanClick, plat::kControlEventTouchUpInside);
  bottomBar->addSubview(applyforBtn);
  bottomBar->addSubview(meKeepan);
  root.addSubview(bottomBar);

  // A dimming cover for the share panel. It stays transparent and untouchable at rest, and
  // coverAlpha fades it.
  cover = plat::makeView<plat::View>("cover", Rect(0, 0, W, H));
  cover->setAccessibilityValue("关闭");
  cover->setBackgroundColor(plat::Color::black());
  cover->setAlpha(0);
  cover->setUserInteractionEnabled(false);
  root.addSubview(cover);
  // The menu hangs at the right edge. Its three 40-point items at y=0, 41 and 82 leave 1-point
  // gaps and end at 122 of its 123 points.
  menuView = plat::makeView<plat::View>("menuView", Rect(W - 130, 0, 120, 123));
  menuView->setBackgroundColor(plat::Color::whiteColor());
  auto menuItem = [&](const char* identifier, const char* title, double y,
                      void (ITInviteDetailsController::*action)()) {
    return core::makeButton(identifier, title, Rect(0, y, 120, 40), menuView.get(), me, action,
                            plat::Color::rgb(50, 50, 50));
  };
  editButton = menuItem("editButton", "编辑", 0, &ITInviteDetailsController::editOperate);
  cancelButton = menuItem("cancelButton", "取消邀约", 41, &ITInviteDetailsController::cancelButtonClick);
  shareItem = menuItem("shareItem", "分享", 82, &ITInviteDetailsController::shareButton);
  menuView->setHidden(true);
  root.addSubview(menuView);
  bindUI();
}

void ITInviteDetailsController::bindUI() {
  auto me = self<ITInviteDetailsController>();
  // The empty view covers the page until a record arrives; loadDate then hides it or turns it into
  // the empty or the error state.
  emptyView = ITDetailsEmptyView::initWithEmptyImage(nullptr, "");
  emptyView->setFrame(view()->bounds());
  view()->addSubview(emptyView);
  emptyView->showEmptyView();
  auto menu = UIBarButtonItemExtension::itemWithTarget(me, &ITInviteDetailsController::shareTap,
                                                       "icon_nav_right_normal", "icon_nav_right_normal");
  menu->customView()->setIdentifier("menuItem");
  navigationItem().setRightBarButtonItem(menu);
  // Gesture handlers capture this weak reference, so a recognizer holding the lambda does not hold
  // the page.
  std::weak_ptr<ITInviteDetailsController> weak = me;
  auto merchantTap = std::make_shared<plat::TapGestureRecognizer>();
  merchantTap->addTarget(
      [weak](plat::GestureRecognizer&) {
        if (auto page = weak.lock()) page->tapClick();
      },
      this);
  merchantView->addGestureRecognizer(merchantTap);
  auto messageMoreView = ITToolView::toolTableViewFootermoreWithTargets(
      [weak](plat::GestureRecognizer&) {
        if (auto page = weak.lock()) page->InviteMessageMore();
      },
      "");
  messageMoreView->setIdentifier("messageMoreView");
  // The table's footer opens the full message list through InviteMessageMore.
  messageTableView->setTableFooterView(messageMoreView);
  // Starts the record request; messages are requested when it answers.
  loadDate();
  // When the page was opened with push type kPushHome, its back button pops to the navigation root
  // instead of the previous page.
  if (!pushType.empty() && pushType == kPushHome) {
    navigationItem().setLeftBarButtonItem(UIBarButtonItemExtension::itemWithTarget(
        me, &ITInviteDetailsController::back, "icon_goback_normal", "icon_goback_highlight"));
  }
  auto confirmTap = std::make_shared<plat::TapGestureRecognizer>();
  confirmTap->addTarget(
      [weak](plat::GestureRecognizer&) {
        if (auto page = weak.lock()) page->linkConfirmInvite();
      },
      this);
  confirmInviteMaxView->addGestureRecognizer(confirmTap);
  // First layout, from the default block heights, before any record exists.
  layoutBlocks();
}

void ITInviteDetailsController::viewWillAppear(bool animated) {
  ITBaseViewController::viewWillAppear(animated);
  // Re-fills the page from the kept record on every appearance, so changes that pages opened from
  // here made to the same shared record show on return.
  if (model) setInviteDetailModel(model);
}

void ITInviteDetailsController::loadDate() {
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [inviteId = inviteId] { return ITkeepanappointmentDetailsService::InviteDetailsWithinviteId(inviteId); },
      whileShown<ITInviteDetailsController>([](const auto& self, ITkeepanappointmentDetailsResp reply) {
        // A reply counts as a record only if it carries one of the two ids; a success without
        // either is treated like a missing invitation.
        const bool hasRecord = !reply.result.inviteID.empty() || !reply.result.detailsResultid.empty();
        if (reply.isSuccessed() && hasRecord) {
          self->emptyView->hiddenAllView();
          // The result moves into a fresh shared record, which is later handed to pages opened
          // from here.
          self->setInviteDetailModel(std::make_shared<ITkeepanappointmentDetailsResult>(std::move(reply.result)));
        } else if (reply.isSuccessed() || reply.code == ITkeepanappointmentDetailsService::kInviteNotExist) {
          // An invitation the server does not know is gone: nothing to retry.
          self->emptyView->showEmptyViewWithImage(nullptr, "tips_search_emtpy");
        } else {
          self->emptyView->showErrorView(
              plat::WeakRef<ITDetailsEmptyViewDelegate>(std::weak_ptr<ITInviteDetailsController>(self)));
          ITUIToastUtil::showCloseToastForCode(reply.code, self->view().get());
        }
        // Messages load whatever the record's outcome was. Loading is dismissed here, and
        // loadInviteMessage dismisses it again on its own reply.
        self->loadInviteMessage();
        self->dismissLoading();
      }));
}

void ITInviteDetailsController::retry() {
  showLoading();
  loadDate();
}

// Also runs on each appearance, so every step sets both its shown and its hidden branch rather
// than only one.
void ITInviteDetailsController::setInviteDetailModel(const std::shared_ptr<ITkeepanappointmentDetailsResult>& record) {
  if (!record) return;
  model = record;
  const double W = core::screenWidth();
  themeLabel->setNumberOfLines(0);
  themeLabel->setLineBreakMode(plat::LineBreakMode::TruncateTail);
  themeLabel->setText(model->inviteTitie);
  // The title is measured at the label width W - 13. An empty title takes no height, which leaves
  // the block at kThemeBase before pictures are added.
  const double themeText =
      model->inviteTitie.empty() ? 0 : plat::textSize(model->inviteTitie, themeLabel->font(), W - 13).height;
  setHeight(*themeLabel, themeText);
  themeHeight_ = kThemeBase + themeText;

  // The time counts as open unless both ends are set; a single missing end shows the prompt.
  const bool timeOpen = model->startTime.empty() || model->endTime.empty();
  datePromptView->setHidden(!timeOpen);
  dateInfoView->setHidden(timeOpen);
  timeHeight_ = timeOpen ? kTimeWithPrompt : kTimeWithDates;
  if (!timeOpen) {
    dateone->setText(ITTimeUtil::strToDate_v4(model->startTime));
    datetwo->setText(ITTimeUtil::strToDate_v4(model->endTime));
  }

  // A count of "-1" shows as "200+"; any other text is shown as it stands, with the people suffix.
  inviteCountLbl->setText((model->inviteCount == "-1" ? std::string("200+") : model->inviteCount) + "人");

  // Only a seller name makes the place count as chosen. Address, phone and logo are set either way
  // and are simply hidden with the merchant view.
  const bool noMerchant = model->seller.sellerName.empty();
  sellerPromptView->setHidden(!noMerchant);
  merchantView->setHidden(noMerchant);
  placeHeight_ = noMerchant ? kPlaceWithPrompt : kPlaceWithMerchant;
  if (!noMerchant) sellerName->setText(model->seller.sellerName);
  sellerAddress->setText(model->seller.sellerAddress);
  sellerphone->setText(model->seller.landlineNumber);
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageSellersizeFilearray(model->seller.logoImages),
                                plat::Image::named("keepan_icon_shop"), sellerImage);
  consumptionType->setText(ITStringUtil::patternstr(model->pattern));

  // Must follow the title step: the picture row is placed under the measured label and adds its
  // height to themeHeight_.
  setupImageView();
  setupButton();
  // The special kind hides requirements, head count, messages and the status button. Its bar
  // height of 0 lets the scroll view take the whole page.
  if (model->inviteType == ITInviteKind::kSpecial) {
    requireVIew->setHidden(true);
    messageView->setHidden(true);
    meKeepan->setHidden(true);
    bottomHeight_ = 0;
    peopleHeight_ = 0;
    peopleView->setHidden(true);
    setConfirmInvite({});
  } else {
    // Presentation only: the publisher does not leave messages on his own invitation.
    messageBtn->setHidden(model->userId == userID);
    requireSex->setText("性别：" + ITRequireAuthentication::sexRequireAuthenticationWithArray(model->requirements));
    requireAge->setText("年龄：" + ITRequireAuthentication::ageRequireAuthenticationWithArray(model->requirements));
    requireControl->setText("学历：" +
                            ITRequireAuthentication::educationRequireAuthenticationWithArray(model->requirements));
    propertyControl->setText("资产：" +
                             ITRequireAuthentication::propertyRequireAuthenticationWithArray(model->requirements));
    // Only this branch asks the server for confirmed attendees.
    setupInviteCount();
  }
  layoutBlocks();
}

void ITInviteDetailsController::setupImageView() {
  // Old thumbnails are removed first, so repeated calls do not stack rows.
  imagesView->removeAllSubviews();
  if (model->inviteImages.empty()) {
    imagesView->setHidden(true);
    setHeight(*imagesView, 0);
    return;
  }
  auto weak = weakSelf<ITInviteDetailsController>();
  // Four pictures per row with spacing 16. Each thumbnail's tag is its index into inviteImages,
  // which the tap passes to showImageMax.
  auto row = ITToolView::setupInviteImageView(model->inviteImages, 4, 16, true, [weak](plat::GestureRecognizer& tap) {
    auto page = weak.lock();
    if (page && tap.view()) page->showImageMax(tap.view()->tag());
  });
  imagesView->setHidden(false);
  imagesView->addSubview(row);
  Rect frame = imagesView->frame();
  frame.origin.y = themeLabel->frame().maxY() + 10;
  frame.size.height = row->frame().height();
  imagesView->setFrame(frame);
  // Adds to the value just reset in setInviteDetailModel, so this must run after that assignment.
  themeHeight_ += row->frame().height();
}

void ITInviteDetailsController::enabledLook(const std::string& title) {
  meKeepan->setBackgroundColor(plat::Color::rgb(253, 121, 75));
  meKeepan->setTitleColor(plat::Color::whiteColor());
  meKeepan->setTitle(title);
  meKeepan->setUserInteractionEnabled(true);
  meKeepan->setHidden(false);
}

void ITInviteDetailsController::disabledLook(const std::string& title) {
  // Colours only: the button still takes taps (which then do nothing in these states).
  meKeepan->setBackgroundColor(plat::Color::rgb(244, 241, 238));
  meKeepan->setTitleColor(plat::Color::rgb(50, 50, 50));
  meKeepan->setTitle(title);
  meKeepan->setHidden(false);
}

void ITInviteDetailsController::setupButton() {
  // The status is copied, because the shared-rule step below can change the record's status.
  const std::string status = model->status;
  applyforBtn->setTitle(ITStringUtil::replacestr(model->count) + "人申请");
  // switches marks a many-person invitation that its publisher may still evaluate; it is handled
  // like the evaluate state.
  const bool switches = publisherMayStillEvaluate(*model, ITCommonUtil::getUserId());
  // Wording for the publisher's page. The branches that dereference it depend on statusText having
  // wording for those states.
  const auto text = statusText(ITStatusView::PublisherPage, *model, ITCommonUtil::getUserId());
  if (status == S::kReleased || status == S::kSpecial) {
    // A released invitation with no applicants has nothing to review, so its button looks
    // disabled. With one or more, for example a count of "3", it opens the applications and
    // editing is removed. A count that is not a whole number counts as 0.
    if (plat::textWholeNumber<int>(model->count).value_or(0) < 1) {
      disabledLook(*text);
    } else {
      enabledLook(*text);
      editButtonRemove();
    }
  } else if (status == S::kAccepted) {
    enabledLook(*text);
    // Once the invitation is accepted, the applications button appears beside the status button.
    showOrhideButtonView();
    editButtonRemove();
  } else if (status == S::kEvaluate || switches) {
    enabledLook(text.value_or("评价"));
    showOrhideButtonView();
    editButtonRemove();
    cancelButtonRemove();
  } else if (status == S::kAchieve) {
    disabledLook(text.value_or("已完成"));
    showOrhideButtonView();
    editButtonRemove();
    cancelButtonRemove();
  } else if (status == S::kFails || status == S::kYouFails || status == S::kFailure || status == S::kOverdue ||
             status == S::kReject || status == S::kCancel) {
    disabledLook(*text);
    editButtonRemove();
    cancelButtonRemove();
  } else if (text) {
    // The states after sign-in began: shown, nothing to tap; the menu stays as for any other state.
    disabledLook(*text);
  }
  // The one shared rule: the many-person invitation its publisher may still evaluate turns "evaluate" on this page,
  // and the caller's row keeps what it had.
  if (inviteInfo) {
    copyIntoPublisherRow(*inviteInfo, *model, ITCommonUtil::getUserId());
  } else if (switches) {
    model->status = S::kEvaluate;
  }
  // A many-person invitation loses the cancel item whatever its status.
  if (isMultiPerson(model->inviteCount)) cancelButtonRemove();
}

// Splits the bar into applications on the left two thirds and the status button on the right
// third: 250 and 125 points on a 375-point screen.
void ITInviteDetailsController::showOrhideButtonView() {
  const double W = core::screenWidth();
  applyforBtn->setHidden(false);
  applyforBtn->setFrame(Rect(0, 0, W * 2 / 3, kBottomBar));
  meKeepan->setFrame(Rect(W * 2 / 3, 0, W / 3, kBottomBar));
}

void ITInviteDetailsController::editButtonRemove() {
  // The flag makes the removal happen once. Cancel then moves up to y=1 to take the empty top
  // slot.
  if (editRemoved_) return;
  editRemoved_ = true;
  editButton->removeFromSuperview();
  Rect frame = cancelButton->frame();
  frame.origin.y = 1;
  cancelButton->setFrame(frame);
}

void ITInviteDetailsController::cancelButtonRemove() {
  if (cancelRemoved_) return;
  cancelRemoved_ = true;
  cancelButton->removeFromSuperview();
}

void ITInviteDetailsController::setupInviteCount() {
  const std::string& status = model->status;
  // Only states past acceptance have confirmed attendees; all others clear the strip.
  if (status == S::kAccepted || status == S::kEvaluate || status == S::kAchieve) {
    nviteapplyforService();
  } else {
    setConfirmInvite({});
  }
}

// Asks for the first page of kStripCount applications in the confirmed states and turns each
// applicant into a portrait entry, with the user name stored in imageId. A failed or empty reply
// leaves the strip as it was.
void ITInviteDetailsController::nviteapplyforService() {
  ITAsynTaskExcutor::executeAsynTask(
      [inviteId = inviteId] {
        return ITkeepanappointmentDetailsService::inviteapplyforWithinviteId(
            inviteId, kStripCount, 1, ITConfirmVarudazViewController::kConfirmedStates);
      },
      whileShown<ITInviteDetailsController>([](const auto& self, ITinviteApplyforResponse reply) {
        if (!reply.isSuccessed() || reply.result.list.empty()) return;
        std::vector<ITImage> portraits;
        for (const auto& application : reply.result.list) {
          ITImage image;
          image.imageName = application.applicantUser.portrait;
          image.imageId = application.applicantUser.userName;
          portraits.push_back(std::move(image));
        }
        self->setConfirmInvite(portraits);
      }));
}

void ITInviteDetailsController::setConfirmInvite(const std::vector<ITImage>& portraits) {
  confirmInviteContentVIew->removeAllSubviews();
  if (portraits.empty()) {
    confirmInviteView->setHidden(true);
    confirmHeight_ = 0;
    confirmTop_ = 0;
  } else {
    auto strip = ITToolView::setupInviteImageView(portraits, kStripCount, 16, true);
    confirmInviteContentVIew->addSubview(strip);
    setHeight(*confirmInviteContentVIew, strip->frame().height());
    confirmInviteView->setHidden(false);
    // The block height is the strip plus 51: content starts at y=41 and 10 points remain below it.
    // layoutBlocks adds the 10-point gap above it from confirmTop_.
    confirmHeight_ = strip->frame().height() + 51;
    confirmTop_ = 10;
    setHeight(*confirmInviteMaxView, confirmHeight_);
  }
  layoutBlocks();
}

// Stacks the blocks top to bottom at full width from their stored heights, and a hidden
// requirements or message block takes 0. With a 60-point theme and a 50-point time block, the
// place block lands at y=110.
void ITInviteDetailsController::layoutBlocks() {
  const double W = core::screenWidth();
  double y = 0;
  auto place = [&](plat::View& block, double height, double top = 0) {
    y += top;
    block.setFrame(Rect(0, y, W, height));
    y += height;
  };
  place(*themeView, themeHeight_);
  place(*timeView, timeHeight_);
  place(*placeView, placeHeight_);
  place(*requireVIew, requireVIew->isHidden() ? 0 : requireHeight_);
  place(*peopleView, peopleHeight_);
  place(*confirmInviteView, confirmHeight_, confirmTop_);
  place(*messageView, messageView->isHidden() ? 0 : messageHeight_);
  // The content height is the sum of the blocks, so the scroll range follows them.
  scrollView->setContentSize(plat::Size{W, y});
  const double H = view()->bounds().height();
  // The bar hugs the bottom edge. With bottomHeight_ at 0 it has no height and the scroll view
  // reaches the bottom of the page.
  bottomBar->setFrame(Rect(0, H - bottomHeight_, W, bottomHeight_));
  scrollView->setFrame(Rect(0, 0, W, H - bottomHeight_));
}

void ITInviteDetailsController::push(std::shared_ptr<plat::ViewController> page) {
  // Does nothing outside a navigation stack.
  if (auto* nav = navigationController()) nav->pushViewController(std::move(page), true);
}

// Acts only in the released, accepted and evaluate states. Because setupButton writes kEvaluate
// into the record in the switches case, those invitations also reach evaluation.
void ITInviteDetailsController::meKeepanClick() {
  if (!model) return;
  const std::string& status = model->status;
  if (status == S::kReleased) return inviteApplyforView();
  if (status == S::kAccepted) return push(ITMySignViewController::initWithInviteInfo(model));
  if (status == S::kEvaluate) {
    auto entrance = ITevaluateEntranceViewController::initWithInviteInfo(model);
    entrance->evaluateType = 1;
    push(entrance);
  }
}

void ITInviteDetailsController::applyforClick() { inviteApplyforView(); }

// The invitation's times and seller id travel with its id and record; with no record yet they stay
// unset.
void ITInviteDetailsController::inviteApplyforView() {
  auto page = std::make_shared<ITinviteApplyforViewController>();
  page->inviteId = inviteId;
  if (model) {
    page->invitestartTime = model->startTime;
    page->inviteendTime = model->endTime;
    page->invitesellerId = model->sellerId;
  }
  page->detailModel = model;
  push(page);
}

void ITInviteDetailsController::tapClick() {
  // The merchant card opens a page only when the record has a seller id.
  if (!model || model->sellerId.empty()) return;
  auto page = std::make_shared<ITMerchantDetailsViewController>();
  page->sellerId = model->sellerId;
  push(page);
}

void ITInviteDetailsController::linkConfirmInvite() {
  auto page = std::make_shared<ITConfirmVarudazViewController>();
  page->inviteId = inviteId;
  push(page);
}

int ITInviteDetailsController::photoBrowserNumberOfItemsInSection(int) const {
  // The browser's count is the number of record pictures, and 0 before the record loads.
  return model ? static_cast<int>(model->inviteImages.size()) : 0;
}

std::shared_ptr<KVPhotoPickerBrowserPhoto> ITInviteDetailsController::photoBrowserPhotoAtIndexPath(
    plat::IndexPath path) const {
  // Rows out of range give null.
  if (!model || path.row < 0 || static_cast<size_t>(path.row) >= model->inviteImages.size()) return nullptr;
  const ITImage& image = model->inviteImages[static_cast<size_t>(path.row)];
  auto photo = KVPhotoPickerBrowserPhoto::photoAnyImageObjWith(image);
  // The thumbnail whose tag matches the row becomes the browser's origin view and lends its loaded
  // image as the thumbnail.
  auto row = imagesView->subviews().empty() ? nullptr : imagesView->subviews().front();
  for (const auto& view : row ? row->subviews() : std::vector<std::shared_ptr<plat::View>>{}) {
    auto thumbnail = std::dynamic_pointer_cast<plat::ImageView>(view);
    if (!thumbnail || thumbnail->tag() != path.row) continue;
    photo->toView = thumbnail;
    if (thumbnail->image()) photo->setThumbImage(thumbnail->image());
    break;
  }
  // Size kind 5 has no size folder: the full picture.
  photo->photoURL = ITHttpImage::getImageUrlByFileName(image.imageName, 5);
  return photo;
}

void ITInviteDetailsController::showImageMax(int index) {
  // A tag from a view is checked against the photos it claims to show.
  if (index < 0 || index >= photoBrowserNumberOfItemsInSection(0)) return;
  std::vector<std::shared_ptr<STDImage>> images;
  // Every picture goes into the browser so it can swipe through them. A null photo still adds an
  // empty entry, so positions stay aligned with index.
  for (int i = 0; i < photoBrowserNumberOfItemsInSection(0); ++i) {
    auto photo = photoBrowserPhotoAtIndexPath(plat::IndexPath{0, i});
    auto image = std::make_shared<STDImage>();
    if (photo) {
      image->imageUrl = photo->photoURL;
      image->imageView = std::dynamic_pointer_cast<plat::ImageView>(photo->toView.lock());
      image->defualtImage = photo->thumbImage();
    }
    images.push_back(image);
  }
  std::make_shared<STDImageBrowser>(std::move(images), index, false)->show();
}

void ITInviteDetailsController::back() {
  // Pops to the navigation root; nothing happens outside a navigation stack.
  if (auto* nav = navigationController()) nav->popToRootViewController(true);
}

// --- menu

void ITInviteDetailsController::shareTap() { showMenuView(); }

void ITInviteDetailsController::showMenuView() {
  // Toggles the menu: the target state is the opposite of the current one, applied inside a
  // one-second animation.
  const bool hidden = !menuView->isHidden();
  plat::View::animate(std::chrono::seconds(1), [this, hidden] { hiddenMenuView(hidden); });
}

void ITInviteDetailsController::hiddenMenuView(bool hidden) { menuView->setHidden(hidden); }

void ITInviteDetailsController::touchesBegan(const plat::Touches& touches) {
  ITBaseViewController::touchesBegan(touches);
  // Any touch on the page closes an open menu.
  if (!menuView->isHidden()) showMenuView();
}

void ITInviteDetailsController::editOperate() {
  // Each menu action first toggles the menu, which closes it, since it was open to be tapped.
  showMenuView();
  if (model) push(ITIInvitationViewController::initWithEditInviteModel(model));
}

void ITInviteDetailsController::cancelButtonClick() {
  showMenuView();
  // The sheet has one other button, the confirm action; the abandon title is passed separately.
  auto sheet = std::make_shared<plat::ActionSheet>(
      "", plat::WeakRef<plat::ActionSheetDelegate>(weakSelf<ITInviteDetailsController>()), std::string("放弃"),
      std::nullopt, std::vector<std::string>{"确定取消"});
  sheet->showInView(plat::UiApplication::shared().keyWindow());
}

void ITInviteDetailsController::clickedButtonAtIndex(plat::ActionSheet&, int index) {
  // Only index 0, the single listed button, cancels the invitation.
  if (index == 0) operationCancelInvite();
}

void ITInviteDetailsController::operationCancelInvite() {
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [inviteId = inviteId] {
        return ITkeepanappointmentDetailsService::cancellationOfApplicationWithinviteId(inviteId);
      },
      // The record the opener shares learns of the cancellation whatever the screen; the page only while shown.
      [record = model, shown = whileShown<ITInviteDetailsController>([](const auto& self, const ITBaseResponse& reply) {
                         if (reply.isSuccessed()) {
                           ITUIToastUtil::showCompleteToastRes("tips_cancel_invite_success", self->view().get());
                           // Rebuilds the buttons from the record, whose status the write-back has
                           // already changed before this callback ran.
                           if (self->model) self->setupButton();
                         } else {
                           ITUIToastUtil::showCloseToastRes(reply.msg, self->view().get());
                         }
                         self->dismissLoading();
                       })](ITBaseResponse reply) mutable {
        if (reply.isSuccessed() && record) applyWriteBack(*record, ITInviteWriteBack::InvitationCancelled);
        shown(reply);
      });
}

void ITInviteDetailsController::coverAlpha(double alpha) {
  plat::View::animate(std::chrono::milliseconds(500), [this, alpha] { cover->setAlpha(alpha); });
}

void ITInviteDetailsController::shareButton() {
  // Creates the share panel once and pins it to the bottom of the page; later calls only unhide it
  // and bring it to the front.
  plat::View::animate(std::chrono::milliseconds(500), [this] {
    if (!shareView) {
      shareView = ITShareView::init();
      const double height = shareView->frame().height();
      shareView->setFrame(Rect(0, view()->frame().height() - height, core::screenWidth(), height));
      shareView->setShareViewDelegate(plat::WeakRef<ITShareViewDelegate>(weakSelf<ITInviteDetailsController>()));
      view()->addSubview(shareView);
    } else {
      shareView->setHidden(false);
      view()->bringSubviewToFront(shareView.get());
    }
  });
  showMenuView();
  // Closes the menu and dims the page behind the panel to 0.7.
  coverAlpha(0.7);
}

// Fades the cover back to fully transparent.
void ITInviteDetailsController::cancelTapClick() { coverAlpha(0); }

std::string ITInviteDetailsController::shareLink() const {
  // The invitation id is percent-encoded before it enters the query.
  return ITUrlManager::shareHostURL() + "/invite_detail.do?inviteId=" + plat::percentEncode(inviteId);
}

void ITInviteDetailsController::ShareViewTapClick(int platform) {
  if (!model) return;
  plat::ShareContent content;
  content.content = model->inviteTitie;
  content.defaultContent = model->inviteTitie;
  // The shared picture is the publisher's portrait at size kind 1. The title uses the logged-in
  // user's name, or nothing when no one is logged in.
  content.imageUrl = ITHttpImage::getImageUrlByFileName(model->user.portrait, 1);
  auto me = ITCommonUtil::getUser();
  content.title = (me ? me->userName : std::string()) + "分享了一条邀约";
  content.url = shareLink();
  content.description = model->inviteTitie;
  content.mediaType = 0;
  plat::ShareService::shared().shareContent(
      content, platform, true,
      whileShown<ITInviteDetailsController>([](const auto&, int type, plat::ShareState state, int) {
        auto tell = [](const std::string& message) {
          std::make_shared<plat::AlertView>("提示", message, nullptr, std::string("OK"))->show();
        };
        // Success is announced. Among failures only the two platforms with a missing app get a
        // message; other failures and all other states stay silent.
        if (state == plat::ShareState::Success) return tell("分享成功");
        if (state != plat::ShareState::Fail) return;
        if (type == kQQZone && !plat::ShareService::shared().isQQInstalled()) tell("没有安装QQ");
        if (type == kWeChatTimeline && !plat::WeChatApi::shared().isWXAppInstalled()) tell("没有安装微信");
      }));
}

// --- messages

void ITInviteDetailsController::messagesActivity(bool spinning) {
  // The overlay shows either the spinner or the empty label, never both.
  toloadView->setHidden(false);
  labeltoLoad->setHidden(spinning);
  tableviewtoload->setHidden(!spinning);
}

void ITInviteDetailsController::loadInviteMessage() {
  messagesActivity(true);
  ITAsynTaskExcutor::executeAsynTask(
      [inviteId = inviteId] {
        // Asks for the newest kPreviewCount messages, page 1, in descending order.
        return ITInviteMessageService::CommentWithparentId(inviteId, ITCommentType::kInvite, kPreviewCount, 1, "desc");
      },
      whileShown<ITInviteDetailsController>([](const auto& self, ITCommentResp reply) {
        if (reply.isSuccessed() && !reply.result.list.empty()) {
          self->tableViewHeightCount = 0;
          self->messageInfo = reply.result.list;
          // heightForRow gives the fixed message-cell height, so the sum equals the count times
          // ITInviteMessageCell::kHeight.
          for (size_t i = 0; i < self->messageInfo.size(); ++i) {
            self->tableViewHeightCount += self->heightForRow(*self->messageTableView, plat::IndexPath{0, int(i)});
          }
          self->messageTableView->reloadData();
          // 60 points are added to the rows' sum, and 100 more when the invitation has pictures.
          // The block then adds 44 for its header, so three rows of height h make a block of 3h +
          // 104.
          double height = self->tableViewHeightCount + 60;
          if (self->model && !self->model->inviteImages.empty()) height += 100;
          setHeight(*self->messageTableView, height);
          self->toloadView->setHidden(true);
          self->messageTableView->setHidden(false);
          self->messageHeight_ = 44 + height;
        } else {
          // A failed reply keeps the previous heights. An empty success sets the table to 160 and
          // the block to 204.
          self->messagesActivity(false);
          if (reply.isSuccessed()) {
            setHeight(*self->messageTableView, 160);
            self->messageHeight_ = 44 + 160;
          }
        }
        self->layoutBlocks();
        self->dismissLoading();
      }));
}

int ITInviteDetailsController::numberOfRows(plat::TableView&, int) { return static_cast<int>(messageInfo.size()); }

std::shared_ptr<plat::TableViewCell> ITInviteDetailsController::cellForRow(plat::TableView& table,
                                                                           plat::IndexPath path) {
  return ITInviteMessageListViewController::previewCell(table, path, messageInfo, self<ITInviteDetailsController>());
}

double ITInviteDetailsController::heightForRow(plat::TableView&, plat::IndexPath) {
  return ITInviteMessageCell::kHeight;
}

void ITInviteDetailsController::didSelectRow(plat::TableView& table, plat::IndexPath path) {
  // Deselects the row, then opens whatever page the list controller picks for it, or nothing if it
  // picks none.
  table.deselectRow(path, true);
  if (auto page = ITInviteMessageListViewController::previewMessagePage(messageInfo, path, inviteId,
                                                                        self<ITInviteDetailsController>())) {
    push(page);
  }
}

void ITInviteDetailsController::InviteMessageMore() {
  push(ITInviteMessageListViewController::initWithInviteId(inviteId));
}

void ITInviteDetailsController::leaveamessage() {
  auto editor = std::make_shared<ITInviteleaveMessageController>();
  // This page is the editor's callback target, so a saved message reloads the preview through
  // inviteleaveMessageSaveSucceed.
  editor->inviteleaveMessageDelete = self<ITInviteDetailsController>();
  editor->inviteId = inviteId;
  editor->userId = userID;
  editor->leaveWordType = 0;
  editor->setTitle("留言");
  push(editor);
}

void ITInviteDetailsController::messageTapdelegate(const std::string& userId) {
  push(ITUserInfoViewController::initWithUserId(userId));
}

// Both save callbacks reload only the message preview, not the record.
void ITInviteDetailsController::inviteleaveMessageSaveSucceed() { callback(); }

void ITInviteDetailsController::commentMessageSaveSucceed() { callback(); }

void ITInviteDetailsController::callback() { loadInviteMessage(); }
