/*
 * Shows one salon without speaker to its viewer. It loads the salon record, lays it out in a
 * scroll view and drives a bottom button whose title and action follow the record's status and
 * whether the viewer published it. loadSalon fetches the record into model. showRecord fills the
 * labels and calls setMenuItem and setJoinButton, which later local status changes call again: an
 * application saved, a check-in, a call-off. While the page shows, a repeating timer and an
 * auction notification re-read the record, and isRefresh keeps only one re-read out at a time.
 * Joining passes a real-name check, a server-time check and the message editor; checking in passes
 * a server-time check and the code scanner; the publisher's menu invites users or calls the salon
 * off.
 */
#include "salons/ITsalonNospeakerDetailsViewController.h"

#include <nlohmann/json.hpp>

#include "accounts/ITCertificationService.h"
#include "accounts/ITRealNameViewController.h"
#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/ITCommonUtil.h"
#include "core/ITDetailsEmptyView.h"
#include "core/ITStringUtil.h"
#include "core/ITTimeUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/ScannedCode.h"
#include "core/UIBarButtonItem+Extension.h"
#include "invitations/ITInviteVocabulary.h"
#include "invitations/ITInviteleaveMessageController.h"
#include "invitations/ITRequireAuthentication.h"
#include "messages/MessageEvents.h"
#include "net/ITAsynTaskExcutor.h"
#include "net/ITHttpImage.h"
#include "places/ITMerchantDetailsViewController.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Strings.h"
#include "platform/graphics/Image.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/Window.h"
#include "profiles/ITScanCodeViewController.h"
#include "profiles/ITUserInfoViewController.h"
#include "salons/ITSelectAppTypeUtils.h"
#include "salons/ITsalonInvitationUserViewController.h"
#include "salons/SalonMenuController.h"

using plat::Rect;

namespace {

// Only when pushType equals this does the page get a back item that pops to the navigation root.
constexpr const char* kPushHome = "kpushHome";

plat::NotificationCenter& center() { return plat::Application::current().notificationCenter(); }

// Exact string comparison; an empty list matches nothing.
bool isOneOf(const std::string& value, std::initializer_list<const char*> values) {
  for (const char* v : values) {
    if (value == v) return true;
  }
  return false;
}

// The button's title and whether it is usable, by status; nothing leaves the button as it is.
std::optional<std::pair<const char*, bool>> buttonForStatus(const std::string& status) {
  struct Row {
    const char* status;
    const char* title;
    bool usable;
  };
  // Searched in order until the first row whose status matches. "accepted" (签到) and "evaluate"
  // (评价) are the only usable rows. For example, "fails" gives ("爽约", false), and an unknown status
  // gives nullopt.
  static constexpr Row kRows[] = {
      {"released", "我已申请", false}, {"special", "我已申请", false},    {"audit", "我已申请", false},
      {"accepted", "签到", true},      {"evaluate", "评价", true},        {"achieve", "已完成", false},
      {"fails", "爽约", false},        {"youFails", "对方爽约", false},   {"failure", "邀约失败", false},
      {"overdue", "已过期", false},    {"reject", "被拒绝", false},       {"invalid", "已失效", false},
      {"cancel", "已取消", false},     {"haveAccepted", "已签到", false},
  };
  for (const auto& row : kRows) {
    if (status == row.status) return std::pair{row.title, row.usable};
  }
  return std::nullopt;
}

std::string shownTime(const std::string& wireTime) {
  // An empty wire time stays empty instead of going through the converter.
  return wireTime.empty() ? std::string() : ITTimeUtil::strToDate_v4(wireTime);
}

}  // namespace

ITsalonNospeakerDetailsViewController::ITsalonNospeakerDetailsViewController() { setTitle("活动详情"); }

ITsalonNospeakerDetailsViewController::~ITsalonNospeakerDetailsViewController() {
  // Removes the same four names that viewWillAppear adds, in case the page goes away without
  // viewWillDisappear. With no current application there is nothing to remove from.
  if (auto* app = plat::Application::currentOrNull()) {
    for (const char* name :
         {messages::kAuctionEvent, plat::kApplicationDidBecomeActiveNotification,
          plat::kApplicationWillEnterForegroundNotification, plat::kApplicationWillResignActiveNotification}) {
      app->notificationCenter().removeObserver(this, name);
    }
  }
}

std::shared_ptr<ITsalonNospeakerDetailsViewController> ITsalonNospeakerDetailsViewController::init() {
  return std::make_shared<ITsalonNospeakerDetailsViewController>();
}

void ITsalonNospeakerDetailsViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  const double W = root.bounds().width(), H = root.bounds().height();
  auto me = self<ITsalonNospeakerDetailsViewController>();
  if (pushType == kPushHome) {
    auto backItem = UIBarButtonItemExtension::itemWithTarget(me, &ITsalonNospeakerDetailsViewController::back,
                                                             "icon_goback_normal", "icon_goback_normal");
    backItem->barView()->setIdentifier("backBtn");
    navigationItem().setLeftBarButtonItem(backItem);
  }

  // The scroll view stops 50 points short of the bottom, leaving room for the join bar.
  scrollView = plat::makeView<plat::ScrollView>("scrollView", Rect(0, 0, W, H - 50));
  root.addSubview(scrollView);
  roundnessView = ITRoundTableView::roundTableView();
  roundnessView->setDelegate(me);
  scrollView->addSubview(roundnessView);
  double y = roundnessView->frame().height();
  // Stacks full-width labels down the scroll view. Each label is placed at y, and y grows by its
  // height. For example, with a 200-high round table, the theme spans 200 to 240, then number,
  // start and end follow at 240, 264 and 288, leaving y at 312.
  auto label = [&](const char* id, double height = 24) {
    auto l = plat::makeView<plat::Label>(id, Rect(15, y, W - 30, height));
    scrollView->addSubview(l);
    y += height;
    return l;
  };
  themeLbl = label("themeLbl", 40);
  numberLbl = label("numberLbl");
  startTimeLbl = label("startTimeLbl");
  endTimeLbl = label("endTimeLbl");
  // The merchant block sits 10 points below the last label. The later y += 100 covers that gap,
  // its 80 points and 10 more.
  merchantView = plat::makeView<plat::View>("merchantView", Rect(0, y + 10, W, 80));
  sellerLogoImageView = plat::makeView<plat::ImageView>("sellerLogoImageView", Rect(15, 10, 60, 60));
  sellerNameLbl = plat::makeView<plat::Label>("sellerNameLbl", Rect(85, 5, W - 100, 24));
  sellerAddressLbl = plat::makeView<plat::Label>("sellerAddressLbl", Rect(85, 29, W - 100, 24));
  landlineNumberLbl = plat::makeView<plat::Label>("landlineNumberLbl", Rect(85, 53, W - 100, 24));
  for (const auto& v : std::initializer_list<std::shared_ptr<plat::View>>{sellerLogoImageView, sellerNameLbl,
                                                                          sellerAddressLbl, landlineNumberLbl}) {
    merchantView->addSubview(v);
  }
  std::weak_ptr<ITsalonNospeakerDetailsViewController> weak = me;
  // The tap holds the page weakly, so the gesture does not keep the page alive.
  merchantView->addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
    if (auto page = weak.lock()) page->merchantDetailsViewGestureRecognizer();
  }));
  scrollView->addSubview(merchantView);
  y += 100;
  sexLbl = label("sexLbl");
  ageLbl = label("ageLbl");
  educationLbl = label("educationLbl");
  propertyLbl = label("propertyLbl");
  // Content height is the last label's bottom plus 20. Following the example above, the content
  // height is 412 + 96 + 20 = 528.
  scrollView->setContentSize({W, y + 20});

  joinView = plat::makeView<plat::View>("joinView", Rect(0, H - 50, W, 50));
  joinBtn = plat::makeView<plat::Button>("joinBtn", Rect(0, 0, W, 50));
  joinBtn->addTarget(me, &ITsalonNospeakerDetailsViewController::joinOperate, plat::kControlEventTouchUpInside);
  joinView->addSubview(joinBtn);
  root.addSubview(joinView);

  // The empty view covers the whole page until a record arrives, and is hidden once one does.
  emptyView = ITDetailsEmptyView::initWithEmptyImage(nullptr, "");
  emptyView->setFrame(root.bounds());
  root.addSubview(emptyView);
  showLoading();
  // The first load is not a re-read, so isRefresh neither blocks it nor is set by it.
  loadSalon(false);
}

void ITsalonNospeakerDetailsViewController::viewWillAppear(bool animated) {
  ITBaseViewController::viewWillAppear(animated);
  std::weak_ptr<ITsalonNospeakerDetailsViewController> weak = self<ITsalonNospeakerDetailsViewController>();
  // Observers are added on every appearance and removed in viewWillDisappear, so they act only
  // while the page shows. The auction event re-reads only for this inviteId, and only while the
  // status is "audit" or "accepted".
  center().addObserver(this, messages::kAuctionEvent, [weak](const plat::Notification& note) {
    auto page = weak.lock();
    if (!page || !page->model || !note.userInfo) return;
    if (messages::inviteIdOf(*note.userInfo) != page->inviteId) return;
    if (isOneOf(page->model->status, {"audit", "accepted"})) page->loadSalon(true);
  });
  for (const char* name :
       {plat::kApplicationDidBecomeActiveNotification, plat::kApplicationWillEnterForegroundNotification}) {
    // Coming back to the foreground restarts the timer, and resigning stops it.
    center().addObserver(this, name, [weak](const plat::Notification&) {
      if (auto page = weak.lock()) page->startTimer();
    });
  }
  center().addObserver(this, plat::kApplicationWillResignActiveNotification, [weak](const plat::Notification&) {
    if (auto page = weak.lock()) page->stopTimer();
  });
  startTimer();
}

void ITsalonNospeakerDetailsViewController::viewWillDisappear(bool animated) {
  ITBaseViewController::viewWillDisappear(animated);
  for (const char* name :
       {messages::kAuctionEvent, plat::kApplicationDidBecomeActiveNotification,
        plat::kApplicationWillEnterForegroundNotification, plat::kApplicationWillResignActiveNotification}) {
    center().removeObserver(this, name);
  }
  stopTimer();
}

void ITsalonNospeakerDetailsViewController::startTimer() {
  // The held timer is dropped first, so starting again never leaves two timers held.
  stopTimer();
  tenSecondTimer =
      plat::Timer::scheduled(kRereadInterval, true, [weak = weakSelf<ITsalonNospeakerDetailsViewController>()] {
        auto page = weak.lock();
        if (!page || !page->model) return;
        // Only statuses that can still change are re-read. "achieve", "cancel" and the failure
        // statuses stop the polling in effect.
        if (isOneOf(page->model->status, {"released", "audit", "accepted", "evaluate", "haveAccepted"})) {
          page->loadSalon(true);
        }
      });
}

void ITsalonNospeakerDetailsViewController::stopTimer() { tenSecondTimer.reset(); }

void ITsalonNospeakerDetailsViewController::back() {
  if (auto* nav = navigationController()) nav->popToRootViewController(true);
}

void ITsalonNospeakerDetailsViewController::loadSalon(bool reread) {
  if (reread) {
    // A re-read already out makes later re-reads return at once. The flag is cleared only when its
    // reply comes back.
    if (isRefresh) return;
    isRefresh = true;
  }
  ITAsynTaskExcutor::executeAsynTask(
      [inviteId = inviteId, userId = ITCommonUtil::getUserId()] {
        return ITkeepanappointmentDetailsService::getSalonInviteInfoWithinviteId(inviteId, userId);
      },
      whileShown<ITsalonNospeakerDetailsViewController>(
          [reread](const std::shared_ptr<ITsalonNospeakerDetailsViewController>& self, ITSalonDetailResponse reply) {
            // Loading ends on every reply, including re-reads, which never showed it.
            self->dismissLoading();
            if (reread) self->isRefresh = false;
            if (reply.isSuccessed()) {
              // A success reply with neither id nor status counts as no salon. The empty view
              // shows, and any earlier model stays as it was.
              if (reply.result.inviteID.empty() && reply.result.status.empty()) {
                self->emptyView->showEmptyViewWithImage(nullptr, "tips_search_emtpy");
                return;
              }
              self->emptyView->setHidden(true);
              // A new model replaces the old one, and showRecord redraws everything from it.
              self->model = std::make_shared<ITMyInviteInfo>(reply.result);
              return self->showRecord();
            }
            if (reply.code == "CUSTOM_SERVER_ERROR") {
              // Network failures are toasted only now and then: the first, third, fifth... of the page's life.
              if (self->errorCount == 0 || self->errorCount > 1) {
                if (self->errorCount > 1) self->errorCount = 0;
                ITUIToastUtil::showCloseToastForReply(reply.code, reply.msg, self->view().get());
              }
              ++self->errorCount;
              return;
            }
            // Any other failure is always toasted.
            ITUIToastUtil::showCloseToastForReply(reply.code, reply.msg, self->view().get());
          }));
}

bool ITsalonNospeakerDetailsViewController::isPublisher() const {
  // A record with an empty owner id never counts as the viewer's, even when the viewer's id is
  // empty too.
  return model && !model->userId.empty() && model->userId == ITCommonUtil::getUserId();
}

void ITsalonNospeakerDetailsViewController::showRecord() {
  const ITMyInviteInfo& record = *model;
  setMenuItem();
  roundnessView->setupWithinviteinfo(record);
  themeLbl->setText(record.inviteTitie);
  // An empty count reads as "0". For example, counts "3" and "10" give "3人/10人", with "3人" passed
  // as the part to colour grey.
  const std::string attendees = (record.KAACount.empty() ? std::string("0") : record.KAACount) + "人";
  const std::string seats = "/" + record.inviteCount + "人";
  // Both parts hold text, so the count always comes back coloured.
  numberLbl->setAttributedText(
      *ITStringUtil::attributeStringWith(attendees + seats, attendees, plat::Color::rgb(191, 191, 191)));
  startTimeLbl->setText(shownTime(record.startTime));
  endTimeLbl->setText(shownTime(record.endTime));
  sellerNameLbl->setText(record.seller.sellerName);
  sellerAddressLbl->setText(record.seller.sellerAddress);
  landlineNumberLbl->setText(record.seller.landlineNumber);
  // The shop icon stands in for the logo until the download replaces it.
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageSellersizeFilearray(record.seller.logoImages),
                                plat::Image::named("keepan_icon_shop"), sellerLogoImageView);
  sexLbl->setText(ITRequireAuthentication::sexRequireAuthenticationWithArray(record.requirements));
  ageLbl->setText(ITRequireAuthentication::ageRequireAuthenticationWithArray(record.requirements));
  educationLbl->setText(ITRequireAuthentication::educationRequireAuthenticationWithArray(record.requirements));
  propertyLbl->setText(ITRequireAuthentication::propertyRequireAuthenticationWithArray(record.requirements));
  setJoinButton();
}

void ITsalonNospeakerDetailsViewController::setButton(const std::string& title, bool usable) {
  joinBtn->setTitle(title);
  // A usable button is white on blue and takes taps; an unusable one is dark on beige and takes
  // none.
  joinBtn->setTitleColor(usable ? plat::Color::whiteColor() : plat::Color::rgb(50, 50, 50));
  joinBtn->setBackgroundColor(usable ? plat::Color::rgb(82, 142, 243) : plat::Color::rgb(244, 241, 238));
  joinBtn->setUserInteractionEnabled(usable);
}

void ITsalonNospeakerDetailsViewController::setJoinButton() {
  const double W = view()->bounds().width(), H = view()->bounds().height();
  // A viewer who did not publish the salon and whose record says isOK gets "我要参会"; everyone else
  // gets the title for the status.
  const bool joins = !isPublisher() && model->isOK;
  const auto look = joins ? std::nullopt : buttonForStatus(model->status);
  // A state the table does not know leaves the button as it was; one that never had a title would be a blank
  // control that does nothing, so its row stays collapsed.
  const bool untitled = !joins && !look && joinBtn->currentTitle().empty();
  // The publisher of a salon still "released" gets no button; the bar is hidden and collapsed to
  // zero height at the page's bottom.
  if ((isPublisher() && model->status == "released") || untitled) {
    joinView->setHidden(true);
    joinView->setFrame(Rect(0, H, W, 0));
    return;
  }
  joinView->setHidden(false);
  joinView->setFrame(Rect(0, H - 50, W, 50));
  if (joins) return setButton("我要参会", true);
  // For example, a non-publisher with isOK false and status "accepted" gets a usable "签到". A
  // status missing from the table on an already titled button leaves it untouched.
  if (look) setButton(look->first, look->second);
}

void ITsalonNospeakerDetailsViewController::joinOperate() {
  if (!model) return;
  if (model->isOK && !isPublisher()) {
    auto user = ITCommonUtil::getUser();
    // Either the viewer's own account or the record's flag is enough to skip the real-name prompt.
    if ((user && user->isRealName) || model->isRealName) return join();
    tips_Invite = std::make_shared<plat::AlertView>("实名认证", plat::localized("tips_autonym_authentication_warning"));
    tips_Invite->addCancelButtonWithTitle("取消", nullptr);
    tips_Invite->addButtonWithTitle(
        "确定", whileShown<ITsalonNospeakerDetailsViewController>(
                    [](const std::shared_ptr<ITsalonNospeakerDetailsViewController>& self) {
                      // Confirming the prompt fetches the viewer's certifications and opens the
                      // real-name page with them. A failed fetch ends silently.
                      ITAsynTaskExcutor::executeAsynTask(
                          [userId = ITCommonUtil::getUserId()] {
                            return ITCertificationService::getAuthenticationAllWithUserId(userId);
                          },
                          self->whileShown<ITsalonNospeakerDetailsViewController>(
                              [](const std::shared_ptr<ITsalonNospeakerDetailsViewController>& page,
                                 ITCertificationResp reply) {
                                if (!reply.isSuccessed()) return;
                                if (auto* nav = page->navigationController()) {
                                  nav->pushViewController(ITRealNameViewController::initWithCert(
                                                              std::make_shared<ITCertificationResult>(reply.result)),
                                                          true);
                                }
                              }));
                    }));
    tips_Invite->show();
    return;
  }
  // Checking in is the only other action. Most other statuses leave the button untouchable, so
  // only the usable "评价" reaches the toast below.
  if (model->status == "accepted") return checkIn();
  // "评价" lands here too: a salon without speaker has no evaluation of its own.
  ITUIToastUtil::showRemindToastRes("SYS_ERROR", view().get());
}

void ITsalonNospeakerDetailsViewController::withSecondsToStart(
    std::function<void(const std::shared_ptr<ITsalonNospeakerDetailsViewController>&, double)> then) {
  // Reads the server's clock, not the device's, and converts the salon's start time into seconds
  // left before the start. If that conversion fails, a SYS_ERROR toast is shown and then is never
  // called. It dereferences model, which its callers reach only with a record loaded.
  ITAsynTaskExcutor::executeAsynTask(
      [] { return ITkeepanappointmentDetailsService::getSysdateTime(); },
      whileShown<ITsalonNospeakerDetailsViewController>(
          [then = std::move(then)](const std::shared_ptr<ITsalonNospeakerDetailsViewController>& self,
                                   ITBaseResultResp reply) {
            if (!reply.isSuccessed()) {
              return ITUIToastUtil::showCloseToastForReply(reply.code, reply.msg, self->view().get());
            }
            auto seconds = ITSelectAppTypeUtils::getSalonEndTime(self->model->startTime, reply.result);
            if (!seconds) return ITUIToastUtil::showCloseToastRes("SYS_ERROR", self->view().get());
            then(self, *seconds);
          }));
}

void ITsalonNospeakerDetailsViewController::join() {
  withSecondsToStart([](const std::shared_ptr<ITsalonNospeakerDetailsViewController>& self, double toStart) {
    // Zero or fewer seconds left means the salon has begun, and applications close.
    if (toStart <= 0) return ITUIToastUtil::showRemindToastRes("INVITE_ALREADY_STARTED", self->view().get());
    // Read as every page reads the flag: "true", "1", "yes" alike.
    if (!isEligible(*self->model)) {
      return ITUIToastUtil::showRemindToastRes("tips_inconformity_require_warning", self->view().get());
    }
    auto editor = std::make_shared<ITInviteleaveMessageController>();
    // The editor reports back through inviteleaveMessageSaveSucceed. leaveWordType 2 is passed to
    // it as given.
    editor->inviteleaveMessageDelete = self;
    editor->inviteId = self->inviteId;
    editor->userId = ITCommonUtil::getUserId();
    editor->leaveWordType = 2;
    editor->setTitle("沙龙留言");
    if (auto* nav = self->navigationController()) nav->pushViewController(editor, true);
  });
}

void ITsalonNospeakerDetailsViewController::inviteleaveMessageSaveSucceed() {
  if (!model) return;
  // Marks the record locally until the next load brings the server's word. With isOK false,
  // "audit" maps to the unusable "我已申请".
  model->status = "audit";
  // The application is sent: the viewer may not apply again, so the button reads "我已申请" until the next load.
  model->isOK = false;
  setJoinButton();
}

void ITsalonNospeakerDetailsViewController::checkIn() {
  withSecondsToStart([](const std::shared_ptr<ITsalonNospeakerDetailsViewController>& self, double toStart) {
    // Check-in opens only within kCheckInLead seconds of the start, and stays open once the start
    // has passed.
    if (toStart > kCheckInLead) return ITUIToastUtil::showRemindToastRes("PREMATURE_SIGN_IN", self->view().get());
    // A fresh result string for each scan, so the scanner never hands back a code from an earlier
    // scan.
    self->addressCodeResult = std::make_shared<std::string>();
    auto scanner = ITScanCodeViewController::initWithResult(self->addressCodeResult);
    scanner->setDelegate(self);
    scanner->setGoBack(true);
    if (auto* nav = self->navigationController()) nav->pushViewController(scanner, true);
  });
}

void ITsalonNospeakerDetailsViewController::scanCodeOperateSucceed() {
  // Without a result, or with a code scannedCode does not accept, nothing is sent.
  auto code = addressCodeResult ? core::scannedCode(*addressCodeResult) : std::nullopt;
  if (!code) return ITUIToastUtil::showRemindToastRes("tips_scan_code_invalid", view().get());
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [inviteId = inviteId, sellerId = *code, userId = ITCommonUtil::getUserId()] {
        return ITkeepanappointmentDetailsService::salonInviteSellerSignWithInviteId(inviteId, sellerId, userId);
      },
      whileShown<ITsalonNospeakerDetailsViewController>(
          [](const std::shared_ptr<ITsalonNospeakerDetailsViewController>& self, ITBaseResultResp reply) {
            self->dismissLoading();
            if (!reply.isSuccessed()) {
              return ITUIToastUtil::showCloseToastForReply(reply.code, reply.msg, self->view().get());
            }
            ITUIToastUtil::showCompleteToastRes(
                "tips_sign_ok", self->view().get(),
                self->whileShown<ITsalonNospeakerDetailsViewController>(
                    [](const std::shared_ptr<ITsalonNospeakerDetailsViewController>& page) {
                      if (!page->model) return;
                      // Set locally after the success toast; with the viewer unable to join, the
                      // table shows it as the unusable "已签到".
                      page->model->status = "haveAccepted";
                      page->setJoinButton();
                    }));
          }));
}

void ITsalonNospeakerDetailsViewController::itAppointmentUserClick(const std::string& userId) {
  // An empty user id opens nothing.
  if (userId.empty()) return;
  if (auto* nav = navigationController())
    nav->pushViewController(ITUserInfoViewController::initWithUserId(userId), true);
}

void ITsalonNospeakerDetailsViewController::merchantDetailsViewGestureRecognizer() {
  if (!model) return;
  auto venue = std::make_shared<ITMerchantDetailsViewController>();
  venue->sellerId = model->sellerId;
  venue->setTitle("场地详情");
  venue->evaluateType = ITMerchantDetailsViewController::kEvaluateTypeSalon;
  if (auto* nav = navigationController()) nav->pushViewController(venue, true);
}

// --- The publisher's menu

void ITsalonNospeakerDetailsViewController::setMenuItem() {
  // The menu shows only for the publisher, and only while the salon can still be acted on. Every
  // other case removes any menu already in the bar.
  if (!isPublisher() || !isOneOf(model->status, {"released", "audit", "accepted", "evaluate"})) {
    return navigationItem().setRightBarButtonItem(nullptr);
  }
  auto item = UIBarButtonItemExtension::itemWithTarget(self<ITsalonNospeakerDetailsViewController>(),
                                                       &ITsalonNospeakerDetailsViewController::more,
                                                       "icon_nav_right_normal", "icon_nav_right_normal");
  item->barView()->setIdentifier("menuBtn");
  // A record that comes while the call-off is out brings no menu to act on meanwhile.
  if (formOut()) item->setEnabled(false);
  navigationItem().setRightBarButtonItem(item);
}

void ITsalonNospeakerDetailsViewController::more() {
  auto item = navigationItem().rightBarButtonItem();
  if (!item || !item->barView()) return;
  auto me = self<ITsalonNospeakerDetailsViewController>();
  // Anchored to the bar item's own view. The two entries are "邀请" and "退出", and
  // salondropMenuSelect handles the selections "0" and "1".
  downMenu = salons::showSalonMenu(*item->barView(),
                                   {{"邀请", "退出"}, {"salon_invite", "icon_quit_button_normal"}, false}, me, me);
}

void ITsalonNospeakerDetailsViewController::salondropMenuSelect(const std::string& selection) {
  // The menu goes first, so that the page or the sheet it opens finds the screen as it will stay.
  if (auto menu = std::move(downMenu)) menu->dismiss();
  if (!model) return;
  if (selection == "0") {
    auto page = std::make_shared<ITsalonInvitationUserViewController>();
    page->delegate = self<ITsalonNospeakerDetailsViewController>();
    page->inviteId = inviteId;
    page->inviteTitie = model->inviteTitie;
    page->invitationType = false;
    // The invitation page is given everyone already in the salon, and the bid user too when there
    // is one, so it refuses them before any call.
    page->appointmentUserList = model->appointmentUserList;
    if (!model->bidUser.userId.empty()) page->appointmentUserList.push_back(model->bidUser);
    if (auto* nav = navigationController()) nav->pushViewController(page, true);
  } else if (selection == "1") {
    // A sheet with "放弃" as its cancel title and "确定" as its only other button.
    auto sheet = std::make_shared<plat::ActionSheet>(
        "", plat::WeakRef<plat::ActionSheetDelegate>(self<ITsalonNospeakerDetailsViewController>()),
        std::string("放弃"), std::nullopt, std::vector<std::string>{"确定"});
    sheet->showInView(plat::UiApplication::shared().keyWindow());
  }
}

void ITsalonNospeakerDetailsViewController::clickedButtonAtIndex(plat::ActionSheet& sheet, int index) {
  // An answer that comes after the page was left sends nothing.
  if (!belongsToWindow()) return;
  // Only the button titled "确定" calls the salon off; the cancel index and anything else do
  // nothing.
  if (index == sheet.cancelButtonIndex() || sheet.buttonTitleAtIndex(index) != "确定") return;
  cancelSalon();
}

void ITsalonNospeakerDetailsViewController::cancelSalon() {
  // Called off once: the menu stays in the bar while the call is out, and a salon called off is over for the page.
  if (!beginForm()) return;
  // The call-off reply always leads to a toast, whether it failed or succeeded.
  sendForm<ITsalonNospeakerDetailsViewController>(
      [inviteId = inviteId] { return ITkeepanappointmentDetailsService::cancelSalonInviteWithinviteId(inviteId); },
      [](const std::shared_ptr<ITsalonNospeakerDetailsViewController>& self, const ITBaseResponse& reply) {
        // The server's own words; a reply without any still says what happened, never as a bare code.
        if (!reply.isSuccessed()) {
          return ITUIToastUtil::showCloseToastForReply(reply.code, reply.msg, self->view().get());
        }
        // On success the server's message is shown when there is one, and the resource tip
        // otherwise.
        ITUIToastUtil::showCompleteToastRes(reply.msg.empty() ? "tips_salon_cancel_success" : reply.msg,
                                            self->view().get());
        if (!self->model) return;
        // Set locally to "cancel", which maps to the unusable "已取消". The menu is removed too,
        // since setMenuItem only runs again on the next record.
        self->model->status = "cancel";
        self->setJoinButton();
        self->navigationItem().setRightBarButtonItem(nullptr);
      });
}

// A re-read, so it is dropped while another re-read is still out.
void ITsalonNospeakerDetailsViewController::selectSuccess() { loadSalon(true); }
