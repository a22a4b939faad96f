/*
 * Shows one salon record and carries out the viewer's steps on it: joining, the two check-in
 * scans, rating, bidding for the speaker seat, and the menu's invite, edit, cancel and leave.
 * viewDidLoad builds the views and starts loadappointmentList; its reply stores the record in
 * model and runs applyRecord, which fills the labels, computes the auction countdown, rebuilds the
 * menu and sets the join button from the status. While the page is shown, a poll timer reloads the
 * record and a countdown timer counts countdownStartTime down, collapsing the auction rows at
 * zero. Steps that send something go through beginForm and sendForm, and time windows are judged
 * on the server's clock fetched by withServerTime.
 */
#include "salons/ITsalonDetailsViewController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>

#include "accounts/ITCertificationService.h"
#include "accounts/ITRealNameViewController.h"
#include "accounts/ITReviewState.h"
#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/AmountRule.h"
#include "core/ITCommonUtil.h"
#include "core/ITDetailsEmptyView.h"
#include "core/ITPopupView.h"
#include "core/ITTimeUtil.h"
#include "core/ITToolView.h"
#include "core/ITUIToastUtil.h"
#include "core/ITViewKit.h"
#include "core/ScannedCode.h"
#include "core/UIBarButtonItem+Extension.h"
#include "invitations/ITInviteMessageService.h"
#include "invitations/ITInviteVocabulary.h"
#include "messages/MessageEvents.h"
#include "net/ITAsynTaskExcutor.h"
#include "net/ITHttpImage.h"
#include "places/ITMerchantDetailsViewController.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/TextValue.h"
#include "platform/foundation/Utf.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiApplication.h"
#include "profiles/ITScanCodeViewController.h"
#include "profiles/ITUserInfoViewController.h"
#include "salons/ITCountdownTimeView.h"
#include "salons/ITPriceRoundView.h"
#include "salons/ITSalonPasswordTools.h"
#include "salons/ITSelectAppTypeUtils.h"
#include "salons/ITeditSalonDetailsViewController.h"
#include "salons/ITsalonEvaluateMultiController.h"
#include "salons/ITsalonInvitationUserViewController.h"
#include "salons/SalonMenuController.h"
#include "wallet/ITTopUpViewController.h"

using plat::Rect;
namespace S = ITInviteStatus;

namespace {

// Also the key by which didDismissWithButtonIndex tells the real-name alert from the conditions
// alert: it compares the dismissed alert's title with this text.
constexpr const char* kRealNameTitle = "实名认证";
constexpr const char* kBalanceText = "余额不足";
// Shown by biddingOperate when the viewer already holds the seat; that dialog is kept in
// highestAlert_ so closeContradictedDialogs can take it down.
constexpr const char* kHighestText = "您的出价已经是最高了，继续加价吗？";
// What every salon step says when a time it is judged on cannot be read.
constexpr const char* kSalonTimeUnreadable = "SYS_ERROR";
// The seats from which the speaker seat is auctioned, and the most attendees that may still cancel or leave.
constexpr int kAuctionSeats = 6;
// Above this attendance the auction rows may open and a bid is allowed. At or below it the menu
// offers cancel and leave, and cancelSalon and leaveSalon check it again before sending.
constexpr int kMostToLeave = 5;

// The comparison is exact and case-sensitive, so every caller passes a status already run through
// trimmed; a status with a stray space or line end would match no word.
bool oneOf(std::string_view status, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), status) != words.end();
}

// Strips only space, tab, line feed and carriage return from both ends; other whitespace stays.
// For example, " 12" followed by CR LF gives "12", and an all-blank text gives an empty string.
std::string trimmed(const std::string& text) {
  const auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  size_t from = 0, to = text.size();
  while (from < to && blank(static_cast<unsigned char>(text[from]))) ++from;
  while (to > from && blank(static_cast<unsigned char>(text[to - 1]))) --to;
  return text.substr(from, to - from);
}

// Whenever textWholeNumber yields no value the count reads as 0, so a record without a readable
// count behaves as an empty salon in every threshold below; "12" gives 12.
int count(const std::string& decimal) { return plat::textWholeNumber<int>(decimal).value_or(0); }

// Pads to at least two digits for the countdown view: 5 gives 05, 0 gives 00 and 123 stays 123.
// The 32-byte buffer holds any 64-bit value with its sign.
std::string twoDigits(int64_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
  return text;
}

// The scanner's scan types: check-in at the venue, check-in for full attendance.
constexpr int kCheckInScan = 0;
// Passed to the scanner through setScanType: signInAddress opens it with the check-in kind,
// endsignInAddress with this one.
constexpr int kEndSignScan = 1;
// These are the refusals of endsignInAddress. The first is used while the end is still ahead, the
// second once the end lies more than getSalonEndSigninStartTime seconds back.
constexpr const char* kNotEndedText = "还没到结束时间，不能全程参与签到！";
constexpr const char* kTooLateText = "时间已过，不能全程参与签到！";

// The venue's check-in code: its merchant id and two whole numbers t and v, joined by "_"; it holds while t + v
// (seconds since 1970 on the server's clock) has not passed.
struct VenueCode {
  std::string sellerId;
  int64_t t = 0, v = 0;
};

// Nothing for fewer than three fields or an empty merchant id; fields after the third are ignored.
std::optional<VenueCode> readVenueCode(const std::string& text) {
  // Splits at every underscore and keeps empty fields. S1_1700000000_600 gives three fields;
  // S1__600 gives S1, an empty field and 600; a trailing underscore adds an empty last field.
  std::vector<std::string> fields;
  for (size_t from = 0;;) {
    const size_t cut = text.find('_', from);
    fields.push_back(text.substr(from, cut == std::string::npos ? std::string::npos : cut - from));
    if (cut == std::string::npos) break;
    from = cut + 1;
  }
  // An empty merchant id is refused here because the id is what the check-in request sends on.
  if (fields.size() < 3 || fields[0].empty()) return std::nullopt;
  // t and v are their fields' leading whole numbers ("600x" is 600, no digits 0), clamped to 64 bits.
  return VenueCode{fields[0], plat::textLongLongValue(fields[1]), plat::textLongLongValue(fields[2])};
}

// Floors before converting, so 12.9 gives 12 and -0.5 gives -1; a value that wholeNumber cannot
// take yields 0.
int64_t wholeSeconds(double seconds) { return plat::wholeNumber<int64_t>(std::floor(seconds)).value_or(0); }

// Valid while t + v is at least the moment of the scan on the server's clock, less at least a second: the server's
// time less the device's seconds since the scan. Any t and v may come from a printed code: the sum saturates.
bool isFresh(const VenueCode& code, int64_t serverSeconds, int64_t elapsed) {
  int64_t until = 0;
  // On overflow the sum is pinned to the far end on t's side: a positive t makes the code pass
  // every check, a negative one makes it fail every check.
  if (__builtin_add_overflow(code.t, code.v, &until)) {
    until = code.t > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  }
  // Zero or negative elapsed time, as when the device clock was set back, counts as one second.
  // Example: t 1000 and v 600 hold until 1600. With the server at 1620 and 30 seconds since the
  // scan, the bound is 1590 and the code is fresh; with no time elapsed, the bound is 1619 and it
  // is stale.
  return until >= serverSeconds - std::max<int64_t>(elapsed, 1);
}

// The minutes late of a check-in reply: a whole number above 0, nothing otherwise.
std::optional<int> minutesLate(const std::string& result) {
  // Only a plain run of at most six digits counts after trimming, which keeps the value well
  // inside int. 12 gives 12, while 0, -5, 5.0 and 1234567 give nothing, and the message then says
  // no lateness.
  const std::string text = trimmed(result);
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return {};
  const auto minutes = plat::textWholeNumber<int>(text);
  return minutes && *minutes > 0 ? minutes : std::nullopt;
}

}  // namespace

ITsalonDetailsViewController::ITsalonDetailsViewController() { setTitle("活动详情"); }

ITsalonDetailsViewController::~ITsalonDetailsViewController() {
  // Takes off the three observers that viewDidLoad added under this page's address; their closures
  // hold the page only weakly, so none of them keeps it alive until this point.
  plat::Application::current().notificationCenter().removeObserver(this);
}

// --- Opening and layout ---

void ITsalonDetailsViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  // The user id is read once: every role check, load and bid uses this copy, except
  // checkInWithSellerId, which reads it anew.
  userId = ITCommonUtil::getUserId();
  auto me = self<ITsalonDetailsViewController>();
  auto weak = weakSelf<ITsalonDetailsViewController>();
  // Made before anything can call join, which uses passwordTools_ without a check. The tools call
  // back into join through a weak reference, so they do not keep the page alive and do nothing
  // once it is gone.
  passwordTools_ = std::make_shared<ITSalonPasswordTools>(weakSelf<ITBaseViewController>(), [weak] {
    if (auto page = weak.lock()) page->join();
  });
  auto& center = plat::Application::current().notificationCenter();
  // Reacts only to auction events; refreshRoundnessView further narrows them to this salon's id.
  center.addObserver(this, messages::kAuctionEvent, [weak](const plat::Notification& n) {
    // A page the user left, still held somewhere, asks nothing more of the server.
    if (auto page = weak.lock(); page && page->belongsToWindow()) page->refreshRoundnessView(n);
  });
  // Going to the background stops both timers and zeroes the countdown, so on return the countdown
  // is rebuilt from a fresh server time rather than resumed.
  center.addObserver(this, plat::kApplicationDidEnterBackgroundNotification, [weak](const plat::Notification&) {
    if (auto page = weak.lock()) page->stopTimers();
  });
  center.addObserver(this, plat::kApplicationDidBecomeActiveNotification, [weak](const plat::Notification&) {
    // A page under another one stays stopped until it is shown again.
    if (auto page = weak.lock(); page && page->isOnScreen()) page->resumeTimers();
  });

  auto& root = *view();
  root.setBackgroundColor(plat::Color::rgb(244, 241, 238));
  const double W = root.bounds().width(), H = root.bounds().height();
  // The scroll view ends where the join button begins, kJoinButtonHeight above the bottom, so the
  // button covers no content.
  scrollView = plat::makeView<plat::ScrollView>("scrollView", Rect(0, 0, W, H - kJoinButtonHeight));
  scrollView->setAutoresizingMask(plat::kAutoresizingFlexibleWidth | plat::kAutoresizingFlexibleHeight);
  root.addSubview(scrollView);

  // The theme gets W-90 so that it ends before the attendance label at W-80; applyRecord later
  // narrows it to the text's width within that bound.
  themeLabel = core::makeLabel("themeLabel", Rect(10, 10, W - 90, 24), scrollView.get(), 17);
  attendanceLabel = core::makeLabel("attendanceLabel", Rect(W - 80, 10, 70, 24), scrollView.get(), 14);
  attendanceLabel->setTextAlignment(plat::TextAlignment::Right);
  startTimeLabel = core::makeLabel("startTimeLabel", Rect(10, 40, W - 20, 20), scrollView.get(), 14);
  endTimeLabel = core::makeLabel("endTimeLabel", Rect(10, 62, W - 20, 20), scrollView.get(), 14);

  // The venue box sits at y 90, below the four header rows; layoutContent stacks everything else
  // from its bottom edge.
  sellerView = core::makeBox("sellerView", Rect(0, 90, W, 80), scrollView.get());
  sellerView->setBackgroundColor(plat::Color::whiteColor());
  sellerLogo = plat::makeView<plat::ImageView>("sellerLogo", Rect(10, 10, 60, 60));
  sellerView->addSubview(sellerLogo);
  sellerNameLabel = core::makeLabel("sellerNameLabel", Rect(80, 8, W - 90, 20), sellerView.get(), 15);
  sellerAddressLabel = core::makeLabel("sellerAddressLabel", Rect(80, 30, W - 90, 20), sellerView.get(), 13);
  sellerPhoneLabel = core::makeLabel("sellerPhoneLabel", Rect(80, 52, W - 90, 20), sellerView.get(), 13);
  // The whole venue box and the address label each get their own tap recognizer, both leading to
  // openVenue; user interaction is switched on for each before its recognizer is added.
  for (plat::View* tappable :
       {static_cast<plat::View*>(sellerView.get()), static_cast<plat::View*>(sellerAddressLabel.get())}) {
    tappable->setUserInteractionEnabled(true);
    auto tap = std::make_shared<plat::TapGestureRecognizer>();
    tap->addTarget(me, &ITsalonDetailsViewController::openVenue);
    tappable->addGestureRecognizer(tap);
  }

  // The round table reports back to this page as its delegate; its frame is set only by
  // layoutContent.
  roundnessView = ITRoundnessView::roundnessView();
  roundnessView->delegate = me;
  scrollView->addSubview(roundnessView);

  // Starts at zero height with clipping, so the countdown row's contents stay out of sight until
  // layoutContent gives it kCountdownRowHeight.
  counttotalView = core::makeBox("counttotalView", Rect(0, 0, W, 0), scrollView.get());
  counttotalView->setClipsToBounds(true);
  core::makeLabel("countdownTitle", Rect(10, 5, 90, 20), counttotalView.get(), 13)->setText("竞拍倒计时");
  countdownView = core::makeBox("countdownView", Rect(100, 0, W - 110, kCountdownRowHeight), counttotalView.get());
  countdownTimeView = ITCountdownTimeView::countdownTime();
  countdownView->addSubview(countdownTimeView);

  // The bid area follows the same pattern: zero height and clipping until it is expanded. Inside
  // it, the speaker button row is 40 high and the price choice sits from y 40 in a 100-high box.
  biddingButtonSuperView = core::makeBox("biddingButtonSuperView", Rect(0, 0, W, 0), scrollView.get());
  biddingButtonSuperView->setClipsToBounds(true);
  biddingbuttonView = core::makeBox("biddingbuttonView", Rect(0, 0, W, 40), biddingButtonSuperView.get());
  speakerOperate = core::makeButton("speakerOperate", "我要主讲", Rect(W / 2 - 60, 4, 120, 32), biddingbuttonView.get(),
                                    me, &ITsalonDetailsViewController::biddingOperate, plat::Color::whiteColor());
  // Disabled until setupspeakerButtonOperate finds the auction open; bid and the too-low dialog
  // switch it off and on around each bid.
  speakerOperate->setEnabled(false);
  SectionchoicebuttonView = core::makeBox("SectionchoicebuttonView", Rect(0, 40, W, 100), biddingButtonSuperView.get());
  vesselpriceBarView = core::makeBox("vesselpriceBarView", Rect(0, 0, W, 100), SectionchoicebuttonView.get());
  priceBarView = ITPriceRoundView::priceRoundView();
  priceBarView->setFrame(Rect(10, 2, W - 20, ITPriceRoundView::kHeight));
  vesselpriceBarView->addSubview(priceBarView);

  joinButton = core::makeButton("joinButton", "", Rect(0, H - kJoinButtonHeight, W, kJoinButtonHeight), &root, me,
                                &ITsalonDetailsViewController::joinOperate);
  joinButton->setAutoresizingMask(plat::kAutoresizingFlexibleWidth | plat::kAutoresizingFlexibleTopMargin);
  // setButtonUsable also unhides the button, which is why the hide comes after it.
  setButtonUsable(false);
  // Shown once a state gives it its title: a state the table does not know leaves the button as it was, and one
  // that never had a title would be a blank control that does nothing.
  joinButton->setHidden(true);

  // When the page is opened as kPushHome, the back button returns to the root page in one step
  // instead of popping only this page.
  if (pushType == kPushHome) {
    auto back = UIBarButtonItemExtension::itemWithTarget(me, &ITsalonDetailsViewController::backToRoot,
                                                         "icon_goback_normal", "icon_goback_normal");
    back->barView()->setIdentifier("backBtn");
    navigationItem().setLeftBarButtonItem(back);
  }
  // The rating panel is built once here and only popped up later by attendeeEvaluation, so its
  // score label exists before any rating callback writes to it.
  buildRatingPanel();

  // Covers the whole page with an empty state until the first usable record hides it; a successful
  // reply with no salon id switches it to the empty-search picture.
  emptyView = ITDetailsEmptyView::initWithEmptyImage(nullptr, "");
  emptyView->setFrame(root.bounds());
  emptyView->setAutoresizingMask(plat::kAutoresizingFlexibleWidth | plat::kAutoresizingFlexibleHeight);
  root.addSubview(emptyView);
  emptyView->showEmptyView();
  // The first layout uses the auction rows' flags as they stand before any record;
  // timeCurrentWithtime and the button setup change them later.
  layoutContent();
  // This loading indicator is dismissed only by the first load reply; later loads, including every
  // poll, run without one.
  showLoading();
  loadappointmentList();
}

// Stacks the auction rows and the round table below the venue box. Example: a venue bottom at 170
// puts the countdown row at 180. With both rows collapsed the round table also starts at 180, and
// the content ends 10 below it.
void ITsalonDetailsViewController::layoutContent() {
  const double W = view()->bounds().width();
  // The auction's rows come first, under the venue, so that the bid is at hand without scrolling.
  double y = sellerView->frame().maxY() + 10;
  const double row = countdownRowExpanded_ ? kCountdownRowHeight : 0;
  counttotalView->setFrame(Rect(0, y, W, row));
  // A collapsed row is hidden as well as given zero height.
  counttotalView->setHidden(!countdownRowExpanded_);
  y += row;
  const double area = bidAreaExpanded_ ? kBidAreaHeight : 0;
  biddingButtonSuperView->setFrame(Rect(0, y, W, area));
  biddingButtonSuperView->setHidden(!bidAreaExpanded_);
  y += area;
  // Tall enough that the speaker's place at the head of the table lies inside it, where touches reach it.
  roundnessView->setFrame(Rect(0, y, W, kRoundTableHeight));
  y = roundnessView->frame().maxY();
  scrollView->setContentSize(plat::Size{W, y + 10});
}

// Each setter stores its flag and lays out again at once, so callers may change the two rows in
// any order.
void ITsalonDetailsViewController::setBidAreaExpanded(bool expanded) {
  bidAreaExpanded_ = expanded;
  layoutContent();
}

void ITsalonDetailsViewController::setCountdownRowExpanded(bool expanded) {
  countdownRowExpanded_ = expanded;
  layoutContent();
}

void ITsalonDetailsViewController::backToRoot() {
  if (auto* nav = navigationController()) nav->popToRootViewController(true);
}

// Does nothing before a record arrives, since the merchant id comes from it; the venue page opens
// with the salon evaluation kind.
void ITsalonDetailsViewController::openVenue() {
  if (!model) return;
  auto page = std::make_shared<ITMerchantDetailsViewController>();
  page->sellerId = model->sellerId;
  page->setTitle("场地详情");
  page->evaluateType = ITMerchantDetailsViewController::kEvaluateTypeSalon;
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

// --- Roles ---

bool ITsalonDetailsViewController::is(Viewer role) const {
  // No role is granted before a record exists, or without a signed-in user id: an empty id would
  // otherwise equal any list entry whose id is also empty.
  if (!model || userId.empty()) return false;
  switch (role) {
    // Attendee means listed in appointmentUserList, Speaker means the current bidUser, and
    // Publisher means the record's user; one viewer can hold several roles at once.
    case Viewer::Attendee:
      return std::any_of(model->appointmentUserList.begin(), model->appointmentUserList.end(),
                         [this](const ITUser& u) { return u.userId == userId; });
    case Viewer::Speaker:
      return model->bidUser.userId == userId;
    case Viewer::Publisher:
      return model->user.userId == userId;
  }
  return false;
}

// Any one of the three roles counts; polling and timeCurrentWithtime use this to decide whether
// the viewer takes part.
bool ITsalonDetailsViewController::isInvolved() const {
  return is(Viewer::Attendee) || is(Viewer::Speaker) || is(Viewer::Publisher);
}

// --- Loading ---

void ITsalonDetailsViewController::loadappointmentList() {
  // One load runs at a time: a poll or an action that asks while a load is running is dropped, not
  // queued. The reply clears the flag.
  if (isRefresh) return;
  isRefresh = true;
  ITAsynTaskExcutor::executeAsynTask(
      [inviteId = inviteId, userId = userId] {
        return ITkeepanappointmentDetailsService::getSalonInviteInfoWithinviteId(inviteId, userId);
      },
      whileShown<ITsalonDetailsViewController>(
          [](const std::shared_ptr<ITsalonDetailsViewController>& self, ITSalonDetailResponse reply) {
            // Only the first reply dismisses the indicator that viewDidLoad showed; later replies
            // leave alone any indicator belonging to a running action.
            if (self->dismissLoadingCount == 0) self->dismissLoading();
            ++self->dismissLoadingCount;
            self->isRefresh = false;
            // A success whose record has no inviteID is taken to mean there is no such salon: the
            // empty view is shown, and any record already held stays in model.
            if (reply.isSuccessed() && !reply.result.inviteID.empty()) {
              self->emptyView->hiddenAllView();
              self->model = std::make_shared<ITMyInviteInfo>(std::move(reply.result));
              self->applyRecord();
            } else if (reply.isSuccessed()) {
              self->emptyView->showEmptyViewWithImage(nullptr, "tips_search_emtpy");
            } else if (reply.code.empty() || reply.code == "CUSTOM_SERVER_ERROR") {
              // A flaky network would otherwise toast on every poll.
              if (self->errorCount++ % 3 == 0) {
                // The toast is shown on the first, fourth and seventh such failure and so on,
                // because errorCount is tested before it is incremented.
                ITUIToastUtil::showRemindToastRes("CUSTOM_SERVER_ERROR", self->view().get());
              }
            } else {
              // Any other failure shows the server's own code and message every time.
              ITUIToastUtil::showRemindToastForReply(reply.code, reply.msg, self->view().get());
            }
          }));
}

// Requires model to be set; it runs after each successful load and after an edit. The countdown is
// computed before joinsetupButton, which reads countdownStartTime.
void ITsalonDetailsViewController::applyRecord() {
  const ITMyInviteInfo& r = *model;
  // Only a versionType of exactly demo selects the meeting model; any other value, including an
  // empty one, selects the normal model.
  ITSelectAppTypeUtils::selectAppModel(r.versionType == "demo" ? ITSelectAppTypeUtils::kMeetingModel
                                                               : ITSelectAppTypeUtils::kNormalModel);
  roundnessView->setupWithinviteinfo(r);
  themeLabel->setText(r.inviteTitie);
  const double maxWidth = view()->bounds().width() - 90;
  // The label fits its text plus one point but never grows past W-90, where the attendance label
  // begins.
  const double width = std::min(themeLabel->intrinsicContentSize().width + 1, maxWidth);
  themeLabel->setFrame(Rect(themeLabel->frame().x(), themeLabel->frame().y(), width, themeLabel->frame().height()));
  // An empty KAACount is shown as 0. Example: KAACount 12 and inviteCount 20 give 12人/20人, with
  // the first run covering 12人 (3 UTF-16 units) in orange and the second the remaining 4 units in
  // grey.
  const std::string attendees = (r.KAACount.empty() ? "0" : r.KAACount) + "人";
  const std::string seats = "/" + r.inviteCount + "人";
  plat::AttributedString attendance;
  attendance.text = attendees + seats;
  // Run ranges count UTF-16 units, not bytes: the Chinese character takes three bytes in UTF-8 but
  // one unit here.
  const size_t split = plat::utf16Length(attendees);
  attendance.runs.push_back({plat::TextRange{0, split}, plat::Color::rgb(253, 121, 75), plat::Font::system(14)});
  attendance.runs.push_back(
      {plat::TextRange{split, plat::utf16Length(seats)}, plat::Color::rgb(50, 50, 50), plat::Font::system(14)});
  attendanceLabel->setAttributedText(attendance);
  startTimeLabel->setText(ITTimeUtil::strToDate_v4(r.startTime));
  endTimeLabel->setText(ITTimeUtil::strToDate_v4(r.endTime));
  sellerNameLabel->setText(r.seller.sellerName);
  sellerAddressLabel->setText(r.seller.sellerAddress);
  sellerPhoneLabel->setText(r.seller.landlineNumber);
  // The logo loads from the record's image list, with the named shop icon as its placeholder.
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageSellersizeFilearray(r.seller.logoImages),
                                plat::Image::named("keepan_icon_shop"), sellerLogo);
  // The countdown is first computed from the server time the record carries, so a countdown exists
  // even before refreshCountdownTime's own fetch returns.
  timeCurrentWithtime(r.systemTime);
  // The menu follows the countdown of this record, so that editing is never offered while the auction runs.
  setupMenu();
  joinsetupButton();
  // Runs last, once the record, button and menu are in place, so each open dialog is judged on the
  // new record.
  closeContradictedDialogs();
}

// Holding the seat needs both conditions: the viewer is the bidUser, and the shown price reads
// above 0. A bidUser with a price of 0 counts as nobody having bid.
bool ITsalonDetailsViewController::holdsTheSeat() const {
  return model && is(Viewer::Speaker) && plat::textDoubleValue(model->bidPrice) > 0;
}

void ITsalonDetailsViewController::closeContradictedDialogs() {
  // A dialog never says other than the round table under it: the question for the seat holder goes once the seat
  // is another's, the offer over a highest price once a higher one is shown.
  if (highestAlert_ && highestAlert_->isVisible() && !holdsTheSeat()) {
    // Dismissed without animation through its cancel index, the same as if the user had declined.
    highestAlert_->dismissWithClickedButtonIndex(highestAlert_->cancelButtonIndex(), false);
  }
  // This is the shown highest price in fen. Example: the too-low dialog was opened over 50.00; a
  // reload showing 60.00 exceeds tooLowPrice_, which closes the dialog and enables the speaker
  // button again.
  const auto shown = core::amount::plainValue(trimmed(model->bidPrice));
  if (tooLowAlert_ && tooLowAlert_->isVisible() && shown && *shown > tooLowPrice_) {
    tooLowAlert_->dismissWithClickedButtonIndex(tooLowAlert_->cancelButtonIndex(), false);
    speakerOperate->setEnabled(true);
  }
}

// Called by the poll timer. With no record it retries the first load. With a record, it reloads
// only in the listed statuses, and only for a viewer who takes part or while the auction countdown
// is still 1 or more.
void ITsalonDetailsViewController::circulationLoadappointmentList() {
  if (!model) return loadappointmentList();
  const std::string status = trimmed(model->status);
  if (!oneOf(status,
             {S::kReleased, S::kAudit, S::kAccepted, S::kEndSign, S::kEvaluate, S::kHaveAccepted, S::kAchieve})) {
    return;
  }
  if (isInvolved() || countdownStartTime >= 1) loadappointmentList();
}

// Ignores events for other salons and reloads only while the record is in audit or accepted
// status; the observer has already skipped pages that are no longer in a window.
void ITsalonDetailsViewController::refreshRoundnessView(const plat::Notification& notification) {
  if (!model || messages::inviteIdOf(notification.info()) != inviteId) return;
  if (oneOf(trimmed(model->status), {S::kAudit, S::kAccepted})) loadappointmentList();
}

// --- Timers ---

void ITsalonDetailsViewController::viewDidAppear(bool animated) {
  ITBaseViewController::viewDidAppear(animated);
  // Timers run only while the page is on screen: appearing starts them and disappearing stops
  // them.
  resumeTimers();
}

void ITsalonDetailsViewController::viewDidDisappear(bool animated) {
  ITBaseViewController::viewDidDisappear(animated);
  stopTimers();
}

// live_ is set first so that the time reply and startCountdownTimer, which both check it, may
// start the countdown. Assigning tenSecondTimer replaces any earlier poll timer held there.
void ITsalonDetailsViewController::resumeTimers() {
  live_ = true;
  auto weak = weakSelf<ITsalonDetailsViewController>();
  tenSecondTimer = plat::Timer::scheduled(kPollInterval, true, [weak] {
    if (auto page = weak.lock()) page->circulationLoadappointmentList();
  });
  refreshCountdownTime();
}

void ITsalonDetailsViewController::stopTimers() {
  // Zeroing the countdown makes circulationLoadappointmentList treat the auction as over until a
  // fresh server time recomputes it. Clearing live_ keeps a late time reply from restarting the
  // countdown.
  live_ = false;
  countdownStartTime = 0;
  tenSecondTimer.reset();
  countDownTimer.reset();
}

void ITsalonDetailsViewController::refreshCountdownTime() {
  // One time fetch runs at a time, and none runs before a record exists, since timeCurrentWithtime
  // needs the record's start time.
  if (isTimeRefresh || !model) return;
  isTimeRefresh = true;
  // The in-flight mark is cleared whatever the screen, so that coming back fetches the time again.
  ITAsynTaskExcutor::executeAsynTask([] { return ITkeepanappointmentDetailsService::getSysdateTime(); },
                                     [weak = weakSelf<ITsalonDetailsViewController>()](ITBaseResultResp reply) {
                                       auto self = weak.lock();
                                       if (!self) return;
                                       self->isTimeRefresh = false;
                                       if (!self->belongsToWindow()) return;
                                       if (!reply.isSuccessed()) {
                                         return ITUIToastUtil::showRemindToastForReply(reply.code, reply.msg,
                                                                                       self->view().get());
                                       }
                                       // Stopped meanwhile: the next return fetches the time again.
                                       if (self->live_) self->timeCurrentWithtime(reply.result);
                                     });
}

// The auction countdown is the number of seconds until the start less getSalonAuctionEndTime,
// truncated toward zero. Example: 7200.6 seconds to the start and a lead of 3600 give 3600. A
// start that has already passed gives a negative count, which the first tick collapses.
void ITsalonDetailsViewController::timeCurrentWithtime(const std::string& serverTime) {
  if (!model) return;
  // The running countdown timer is dropped before the count is replaced, so the old timer does not
  // tick the new count.
  countDownTimer.reset();
  // An unreadable time leaves no auction running rather than a made-up one.
  const auto untilStart = ITSelectAppTypeUtils::getSalonEndTime(model->startTime, serverTime);
  countdownStartTime =
      untilStart ? plat::wholeNumber<int64_t>(std::trunc(*untilStart - ITSelectAppTypeUtils::getSalonAuctionEndTime()))
                       .value_or(0)
                 : 0;
  startCountdownTimer();
  // Only viewers who take part get the bid controls refreshed here; joinsetupButton refreshes them
  // on its own path.
  if (isInvolved()) setupspeakerButtonOperate();
  if (!model->isOK) {
    // Example: 6 attendees and a countdown of 100 open both rows, while 5 attendees or a countdown
    // of 0 close them.
    const bool open = count(model->KAACount) > kMostToLeave && countdownStartTime > 0;
    setBidAreaExpanded(open);
    setCountdownRowExpanded(open);
  }
}

void ITsalonDetailsViewController::startCountdownTimer() {
  // Nothing starts while the page is stopped; resumeTimers later recomputes the countdown through
  // a fresh time fetch.
  if (!live_) return;
  auto weak = weakSelf<ITsalonDetailsViewController>();
  countDownTimer = plat::Timer::scheduled(kCountdownInterval, true, [weak] {
    if (auto page = weak.lock()) page->countDownTick();
  });
}

// Decrements first, then shows the new value as days, hours, minutes and seconds. Example: n 90061
// shows s 90060 as 01, 01, 01, 00. At n 1 it shows all zeros; at the next tick, with n at 0, the
// timer stops and both auction rows collapse.
void ITsalonDetailsViewController::countDownTick() {
  const int64_t n = countdownStartTime;
  countdownStartTime = n - 1;
  if (n <= 0) {
    countDownTimer.reset();
    setCountdownRowExpanded(false);
    setBidAreaExpanded(false);
    return;
  }
  const int64_t s = n - 1;
  countdownTimeView->showTimeDateWithdayfirst(twoDigits(s / 86400), twoDigits((s / 3600) % 24),
                                              twoDigits((s / 60) % 60), twoDigits(s % 60));
}

// --- The join button ---

void ITsalonDetailsViewController::setButtonUsable(bool usable) {
  // Every call shows the button. A button that is not usable also takes no touches, so taps reach
  // joinOperate only in the usable states.
  joinButton->setHidden(false);
  if (usable) {
    joinButton->setBackgroundColor(plat::Color::rgb(82, 142, 243));
    joinButton->setTitleColor(plat::Color::whiteColor());
  } else {
    joinButton->setBackgroundColor(plat::Color::rgb(244, 241, 238));
    joinButton->setTitleColor(plat::Color::rgb(50, 50, 50));
  }
  joinButton->setUserInteractionEnabled(usable);
}

// Requires model. A record with isOK set and one of the listed statuses gets the join title and a
// closed bid area; any other record takes its look from setupButtonWithStatus, and with isOK unset
// the bid controls are refreshed as well.
void ITsalonDetailsViewController::joinsetupButton() {
  const std::string status = trimmed(model->status);
  if (model->isOK && oneOf(status, {S::kReleased, S::kAccepted, S::kEvaluate, S::kAchieve, S::kFails})) {
    joinButton->setTitle(std::string("我要参会"));
    setButtonUsable(true);
    setBidAreaExpanded(false);
  } else {
    setupButtonWithStatus();
    if (!model->isOK) setupspeakerButtonOperate();
  }
  if (countdownStartTime >= 0) setupspeakerButtonOperate();
}

// Looks up the trimmed status in the table. The first match sets the title and usability, and
// entries marked collapses also close both auction rows; a status that is not in the table changes
// nothing.
void ITsalonDetailsViewController::setupButtonWithStatus() {
  struct Look {
    std::string_view status;
    const char* title;
    bool usable;
    bool collapses;
  };
  // Only the accepted, end-sign and evaluate entries are usable, which are exactly the statuses
  // joinOperate dispatches when isOK is unset.
  static constexpr Look kLooks[] = {
      {S::kReleased, "我已申请", false, false},   {S::kSpecial, "我已申请", false, false},
      {S::kAudit, "我已申请", false, false},      {S::kAccepted, "会前签到", true, false},
      {S::kEndSign, "全程参与签到", true, false}, {S::kEvaluate, "评价", true, false},
      {S::kAchieve, "已完成", false, false},      {S::kFails, "爽约", false, false},
      {S::kYouFails, "对方爽约", false, false},   {S::kFailure, "邀约失败", false, false},
      {S::kOverdue, "已过期", false, true},       {S::kReject, "被拒绝", false, false},
      {S::kInvalid, "已失效", false, true},       {S::kCancel, "已取消", false, true},
      {S::kLeaveEarly, "早退", false, true},
  };
  const std::string status = trimmed(model->status);
  for (const Look& look : kLooks) {
    if (look.status != status) continue;
    joinButton->setTitle(std::string(look.title));
    setButtonUsable(look.usable);
    if (look.collapses) {
      setBidAreaExpanded(false);
      setCountdownRowExpanded(false);
    }
    return;
  }
}

void ITsalonDetailsViewController::joinOperate() {
  // Ignored while a form is out. With isOK set, the viewer goes down the joining path whatever the
  // status. Otherwise the status picks check-in, end-of-salon check-in or evaluation, and any
  // other status only shows a toast.
  if (!model || formOut()) return;
  if (model->isOK) return realNameCheck();
  const std::string status = trimmed(model->status);
  if (status == S::kAccepted) return signInAddress();
  if (status == S::kEndSign) return endsignInAddress();
  if (status == S::kEvaluate) return valuation();
  ITUIToastUtil::showRemindToastRes("SYS_ERROR", view().get());
}

void ITsalonDetailsViewController::realNameCheck() {
  auto user = ITCommonUtil::getUser();
  // Either side's certification is enough, as the server checks it.
  if ((user && user->isRealName) || model->isRealName) return seatsAndStart();
  // This page is the alert's delegate; its confirming answer, index 1, is handled in
  // didDismissWithButtonIndex.
  auto alert =
      std::make_shared<plat::AlertView>(kRealNameTitle, plat::localized("tips_autonym_authentication_warning"),
                                        plat::WeakRef<plat::AlertViewDelegate>(self<ITsalonDetailsViewController>()),
                                        "取消", std::vector<std::string>{"确定"});
  alert->show();
}

// Handles both alerts of the join path: the real-name alert is recognised by its title, the
// conditions alert by its address. Only index 1 acts; any other answer does nothing.
void ITsalonDetailsViewController::didDismissWithButtonIndex(plat::AlertView& alert, int index) {
  // An answer that comes after the page was left sends nothing.
  if (!belongsToWindow()) return;
  if (alert.title() == kRealNameTitle && index == 1) {
    ITAsynTaskExcutor::executeAsynTask(
        [userId = userId] { return ITCertificationService::getAuthenticationAllWithUserId(userId); },
        whileShown<ITsalonDetailsViewController>([](const std::shared_ptr<ITsalonDetailsViewController>& self,
                                                    ITCertificationResp reply) {
          // A failed certification lookup ends silently, and an application still under review
          // only shows a toast; otherwise the real-name page opens with the result just fetched.
          if (!reply.isSuccessed()) return;
          if (reply.result.realNameAuthentication.isAuditing == kITReviewAudit) {
            return ITUIToastUtil::showRemindToastRes("tips_realName_Authentication_audit_warning", self->view().get());
          }
          if (auto* nav = self->navigationController()) {
            nav->pushViewController(
                ITRealNameViewController::initWithCert(std::make_shared<ITCertificationResult>(reply.result)), true);
          }
        }));
    return;
  }
  // Confirming the participation conditions sends the join.
  if (&alert == conditionsAlert_.get() && index == 1) join();
}

// The loading indicator stays up until the time arrives. The callback runs only while the page is
// shown, and only with a time that dateToStr_v10 can read; it receives the raw server text, which
// each step reads again with its own helper.
void ITsalonDetailsViewController::withServerTime(
    std::function<void(const std::shared_ptr<ITsalonDetailsViewController>&, const std::string& now)> then) {
  // Every window of a salon is judged on the server's clock, never the phone's.
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [] { return ITkeepanappointmentDetailsService::getSysdateTime(); },
      whileShown<ITsalonDetailsViewController>(
          [then = std::move(then)](const std::shared_ptr<ITsalonDetailsViewController>& self, ITBaseResultResp reply) {
            self->dismissLoading();
            if (!reply.isSuccessed()) {
              return ITUIToastUtil::showRemindToastForReply(reply.code, reply.msg, self->view().get());
            }
            // A time that cannot be read opens no window: it is neither early nor late, for every step alike.
            if (!ITTimeUtil::dateToStr_v10(reply.result)) {
              return ITUIToastUtil::showRemindToastRes(kSalonTimeUnreadable, self->view().get());
            }
            then(self, reply.result);
          }));
}

void ITsalonDetailsViewController::seatsAndStart() {
  // Read as whole numbers: a salon without a stated head count is full.
  if (count(model->KAACount) >= count(model->inviteCount)) {
    return ITUIToastUtil::showRemindToastRes("沙龙火爆人数已满，已不可参与", view().get());
  }
  // The start is judged on the server's time: a start at or before that time refuses the join, and
  // only a start still ahead opens the conditions alert.
  withServerTime([](const std::shared_ptr<ITsalonDetailsViewController>& self, const std::string& now) {
    const auto untilStart = ITSelectAppTypeUtils::getSalonEndTime(self->model->startTime, now);
    if (!untilStart) return ITUIToastUtil::showRemindToastRes(kSalonTimeUnreadable, self->view().get());
    if (*untilStart <= 0) return ITUIToastUtil::showRemindToastRes("沙龙已经开始", self->view().get());
    // The conditions alert is made once and reused, because didDismissWithButtonIndex recognises
    // it by its address.
    if (!self->conditionsAlert_) {
      self->conditionsAlert_ = std::make_shared<plat::AlertView>(
          "提示", plat::localized("tips_participants_condition_warning"),
          plat::WeakRef<plat::AlertViewDelegate>(std::weak_ptr<ITsalonDetailsViewController>(self)), "取消",
          std::vector<std::string>{"确认"});
    }
    self->conditionsAlert_->show();
  });
}

void ITsalonDetailsViewController::join() {
  // A join the server would refuse for the password is not sent again until the password was heard right.
  if (passwordTools_->asksFirst(inviteId)) return;
  // One join per intent: the form stays out until the success toast has ended and the record says the viewer joined.
  if (!beginForm()) return;
  showLoading();
  sendForm<ITsalonDetailsViewController>(
      [inviteId = inviteId, userId = userId] {
        return ITkeepanappointmentDetailsService::participantsWithinviteId(inviteId, userId);
      },
      [](const std::shared_ptr<ITsalonDetailsViewController>& self, const ITBaseResponse& reply) {
        self->dismissLoading();
        // Opened without its list's cover (the map, a message, a push, a salon this phone unlocked in a run the
        // server has forgotten), a password salon is unlocked here, where the join asks for it.
        if (self->passwordTools_->refused(reply.code, self->inviteId)) return;
        if (!reply.isSuccessed()) {
          return ITUIToastUtil::showCloseToastForReply(reply.code, reply.msg, self->view().get());
        }
        // After the toast ends, the record is marked as joined, the form is released and a reload
        // brings in the server's view; a page left in the meantime skips all three steps.
        ITUIToastUtil::showCompleteToastRes("tips_attenda_meeting_success", self->view().get(),
                                            self->whileShown<ITsalonDetailsViewController>(
                                                [](const std::shared_ptr<ITsalonDetailsViewController>& page) {
                                                  page->joined();
                                                  page->endForm();
                                                  page->loadappointmentList();
                                                }));
      });
}

// Setting the status to accepted and clearing isOK makes joinsetupButton take the check-in look
// from the table.
void ITsalonDetailsViewController::joined() {
  if (!model) return;
  // Until the reload confirms it, the record itself says the viewer is in: a tap meanwhile checks in, never joins
  // again.
  model->status = std::string(S::kAccepted);
  model->isOK = false;
  joinsetupButton();
}

// --- Check-in and evaluation ---

void ITsalonDetailsViewController::signInAddress() {
  // Inside the check-in window the venue scanner opens at once; outside it, the step is refused
  // with a reason read from the same server time.
  withServerTime([](const std::shared_ptr<ITsalonDetailsViewController>& self, const std::string& now) {
    const ITMyInviteInfo& r = *self->model;
    if (ITSelectAppTypeUtils::isSalonCheckInTime(r.startTime, r.endTime, now)) {
      return self->openScanner(kCheckInScan);
    }
    // An unreadable time opens no window: it is neither early nor late.
    const auto untilEnd = ITSelectAppTypeUtils::getSalonEndTime(r.endTime, now);
    if (!untilEnd || !ITSelectAppTypeUtils::getSalonEndTime(r.startTime, now)) {
      return ITUIToastUtil::showRemindToastRes(kSalonTimeUnreadable, self->view().get());
    }
    // Outside the window with the end already passed, the check-in is too late; with the end still
    // ahead, it is too early.
    ITUIToastUtil::showRemindToastRes(*untilEnd <= 0 ? "TIMEOUT_SIGN" : "PREMATURE_SIGN_IN", self->view().get());
  });
}

// The end-of-salon check-in is open from the end time until getSalonEndSigninStartTime seconds
// after it. Example with 1800: 10 seconds before the end is refused as not ended, 0 to 1800
// seconds after it opens the scanner, and 1801 seconds after it is too late.
void ITsalonDetailsViewController::endsignInAddress() {
  withServerTime([](const std::shared_ptr<ITsalonDetailsViewController>& self, const std::string& now) {
    const auto untilEnd = ITSelectAppTypeUtils::getSalonEndTime(self->model->endTime, now);
    const char* refusal = nullptr;
    if (!untilEnd) {
      refusal = kSalonTimeUnreadable;
    } else if (*untilEnd > 0) {
      refusal = kNotEndedText;
    } else if (*untilEnd < -ITSelectAppTypeUtils::getSalonEndSigninStartTime()) {
      refusal = kTooLateText;
    }
    if (refusal) return ITUIToastUtil::showRemindToastRes(refusal, self->view().get());
    self->openScanner(kEndSignScan);
  });
}

void ITsalonDetailsViewController::openScanner(int scanType) {
  // A new result string is made for each scan and shared with the scanner, which writes the code
  // into it, so a code from an earlier scan is not read again.
  addressCodeResult = std::make_shared<std::string>();
  auto scanner = ITScanCodeViewController::initWithResult(addressCodeResult);
  scanner->setDelegate(self<ITsalonDetailsViewController>());
  scanner->setGoBack(true);
  scanner->setScanType(scanType);
  if (auto* nav = navigationController()) nav->pushViewController(scanner, true);
}

// Both scan callbacks read the same shared result and differ only in what follows a fresh code:
// the venue check-in here, the end-of-salon check-in in the next method.
void ITsalonDetailsViewController::scanCodeOperateSucceed() {
  if (!addressCodeResult) return;
  blockComputeTimeWithResult(*addressCodeResult,
                             [weak = weakSelf<ITsalonDetailsViewController>()](const std::string& sellerId) {
                               if (auto page = weak.lock()) page->checkInWithSellerId(sellerId);
                             });
}

void ITsalonDetailsViewController::scanCodeEndSignOperateSucceed() {
  if (!addressCodeResult) return;
  blockComputeTimeWithResult(*addressCodeResult,
                             [weak = weakSelf<ITsalonDetailsViewController>()](const std::string& sellerId) {
                               if (auto page = weak.lock()) page->endSignWithSellerId(sellerId);
                             });
}

// Checks a scanned text and calls block with its merchant id only if the code is still fresh on
// the server's clock. Unparseable or stale codes show a toast instead, and a failed time fetch
// shows the server's reply.
void ITsalonDetailsViewController::blockComputeTimeWithResult(const std::string& result,
                                                              std::function<void(const std::string& sellerId)> block) {
  // Blank: the scanner closed without a code.
  if (result.find_first_not_of(" \t\r\n") == std::string::npos) return;
  // The code is a picture anyone can print: only a sane text is read, and its merchant id goes on as a JSON value.
  const auto checked = core::scannedCode(result);
  const auto code = checked ? readVenueCode(*checked) : std::nullopt;
  if (!code) return ITUIToastUtil::showRemindToastRes("tips_Qrcode_invalid", view().get());
  // The scan moment is taken on the device clock before the fetch. Only the device's own
  // difference is used, so an offset in the device clock does not shift the check.
  const int64_t scannedAt = wholeSeconds(ITTimeUtil::timeIntervalSince1970());
  // Only an early word for the user: the server decides whether the check-in counts.
  ITAsynTaskExcutor::executeAsynTask(
      [] { return ITkeepanappointmentDetailsService::getSysdateTime(); },
      whileShown<ITsalonDetailsViewController>(
          [code = *code, scannedAt, block = std::move(block)](const std::shared_ptr<ITsalonDetailsViewController>& self,
                                                              ITBaseResultResp reply) {
            if (!reply.isSuccessed()) {
              return ITUIToastUtil::showRemindToastForReply(reply.code, reply.msg, self->view().get());
            }
            const auto server = ITTimeUtil::dateToStr_v10(reply.result);
            if (!server) return ITUIToastUtil::showRemindToastRes(kSalonTimeUnreadable, self->view().get());
            const int64_t serverSeconds = wholeSeconds(plat::secondsSince1970(*server));
            // Example: a scan at device second 5000 with the reply handled at 5004 gives 4 seconds
            // elapsed, which is taken off the server's time before comparing.
            const int64_t elapsed = wholeSeconds(ITTimeUtil::timeIntervalSince1970()) - scannedAt;
            if (!isFresh(code, serverSeconds, elapsed)) {
              return ITUIToastUtil::showRemindToastRes("tips_Qrcode_overdue", self->view().get());
            }
            block(code.sellerId);
          }));
}

// Reads the user id anew for this request rather than using the copy taken at load.
void ITsalonDetailsViewController::checkInWithSellerId(const std::string& sellerId) {
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [inviteId = inviteId, sellerId, userId = ITCommonUtil::getUserId()] {
        return ITkeepanappointmentDetailsService::salonInviteSellerSignWithInviteId(inviteId, sellerId, userId);
      },
      whileShown<ITsalonDetailsViewController>(
          [](const std::shared_ptr<ITsalonDetailsViewController>& self, ITBaseResultResp reply) {
            self->dismissLoading();
            if (!reply.isSuccessed()) {
              return ITUIToastUtil::showCloseToastForReply(reply.code, reply.msg, self->view().get());
            }
            std::string message = plat::localized("tips_sign_ok");
            // The reply may carry the minutes late. Example: a result of 12 appends the lateness
            // note with 12, while 0, a blank or any non-digit text leaves the plain message.
            if (const auto late = minutesLate(reply.result)) message += ",您已迟到" + std::to_string(*late) + "分钟";
            ITUIToastUtil::showCustomToastWithString(message, plat::Image::named("icon_complete"), self->view().get(),
                                                     self->whileShown<ITsalonDetailsViewController>(
                                                         [](const std::shared_ptr<ITsalonDetailsViewController>& page) {
                                                           // After the toast the record moves to end-sign
                                                           // locally, so the button switches to the
                                                           // end-of-salon check-in without waiting for a
                                                           // reload.
                                                           page->model->status = std::string(S::kEndSign);
                                                           page->joinsetupButton();
                                                         }));
          }));
}

void ITsalonDetailsViewController::endSignWithSellerId(const std::string& sellerId) {
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [inviteId = inviteId, sellerId] {
        return ITkeepanappointmentDetailsService::salonInviteEndSignWithsellerId(sellerId, inviteId);
      },
      whileShown<ITsalonDetailsViewController>(
          [](const std::shared_ptr<ITsalonDetailsViewController>& self, ITBaseResponse reply) {
            self->dismissLoading();
            if (!reply.isSuccessed()) {
              return ITUIToastUtil::showCloseToastForReply(reply.code, reply.msg, self->view().get());
            }
            ITUIToastUtil::showCompleteToastRes("tips_sign_ok", self->view().get(),
                                                self->whileShown<ITsalonDetailsViewController>(
                                                    [](const std::shared_ptr<ITsalonDetailsViewController>& page) {
                                                      // Likewise for the end-of-salon check-in: the record
                                                      // moves to evaluate locally, and the button becomes
                                                      // the rating entry.
                                                      page->model->status = std::string(S::kEvaluate);
                                                      page->joinsetupButton();
                                                    }));
          }));
}

// Rating opens only once the end has passed on the server's clock. The speaker rates on the
// multi-rating page, and every other viewer rates the speaker in the popup panel.
void ITsalonDetailsViewController::valuation() {
  withServerTime([](const std::shared_ptr<ITsalonDetailsViewController>& self, const std::string& now) {
    const auto untilEnd = ITSelectAppTypeUtils::getSalonEndTime(self->model->endTime, now);
    if (!untilEnd) return ITUIToastUtil::showRemindToastRes(kSalonTimeUnreadable, self->view().get());
    if (*untilEnd > 0) return ITUIToastUtil::showRemindToastRes("COMMENT_TIME_ERROR", self->view().get());
    if (!self->is(Viewer::Speaker)) return self->attendeeEvaluation();
    auto page = std::make_shared<ITsalonEvaluateMultiController>();
    page->setInviteId(self->inviteId);
    page->setTitle("评价TA");
    if (auto* nav = self->navigationController()) nav->pushViewController(page, true);
  });
}

// Builds the 300 by 160 popup: the stars row at y 20, the score label below it, and the two
// buttons sharing the bottom 50 points.
void ITsalonDetailsViewController::buildRatingPanel() {
  auto me = self<ITsalonDetailsViewController>();
  commentTaView = core::makeBox("commentTaView", Rect(0, 0, 300, 160));
  commentTaView->setBackgroundColor(plat::Color::whiteColor());
  commentTaView->layer().setCornerRadius(6);
  commentVitasView = core::makeBox("commentVitasView", Rect(0, 20, 300, 40), commentTaView.get());
  commentScoresLabel = core::makeLabel("commentScoresLabel", Rect(0, 65, 300, 30), commentTaView.get(), 20);
  commentScoresLabel->setTextAlignment(plat::TextAlignment::Center);
  commentScoresLabel->setText(ITsalonEvaluateMultiController::scoreText(kFullRating / 20));
  // The score label is reached through rateViewLabel: the star callback writes into it, and
  // confirmTheRatingSender sends its text as the score.
  rateViewLabel = commentScoresLabel;
  core::makeButton("cancelTheScore", "取消", Rect(0, 110, 150, 50), commentTaView.get(), me,
                   &ITsalonDetailsViewController::cancelTheScoreSender, plat::Color::rgb(50, 50, 50));
  core::makeButton("confirmTheRating", "确定", Rect(150, 110, 150, 50), commentTaView.get(), me,
                   &ITsalonDetailsViewController::confirmTheRatingSender, plat::Color::rgb(253, 121, 75));
  auto stars =
      ITToolView::addRateViewWithrating(kFullRating, true, kStarSize, weakSelf<ITsalonDetailsViewController>());
  stars->setIdentifier("rateView");
  // The control keeps its own width, five stars; its place is the panel's middle.
  stars->setFrame(Rect(0, 0, kStarsWidth, kStarSize));
  // Example: a 300-wide row and stars 150 wide would put the stars at x 75, centred vertically in
  // the 40-high row.
  const auto area = commentVitasView->bounds();
  stars->setFrame(
      Rect((area.width() - stars->frame().width()) / 2, (area.height() - kStarSize) / 2, kStarsWidth, kStarSize));
  commentVitasView->addSubview(stars);
}

void ITsalonDetailsViewController::attendeeEvaluation() { ITPopupView::popupView(commentTaView); }

void ITsalonDetailsViewController::rateViewDidUpdateRating(ITRateView& /*rateView*/, float rating) {
  rateViewLabel->setText(ITsalonEvaluateMultiController::scoreText(rating));
}

void ITsalonDetailsViewController::cancelTheScoreSender() { ITPopupView::dismissForView(commentTaView.get()); }

// The panel closes before the send. The score sent is the label's text and the rated user is the
// current bidUser; the other fields go as fixed values.
void ITsalonDetailsViewController::confirmTheRatingSender() {
  ITPopupView::dismissForView(commentTaView.get());
  if (!model) return;
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [inviteId = inviteId, score = rateViewLabel->text(), speaker = model->bidUser.userId] {
        return ITInviteMessageService::saveUserCommentWithinviteId(inviteId, "", "", "0", "0", "0", score, speaker,
                                                                   "false");
      },
      whileShown<ITsalonDetailsViewController>([](const std::shared_ptr<ITsalonDetailsViewController>& self,
                                                  ITBaseResultResp reply) {
        self->dismissLoading();
        if (!reply.isSuccessed()) {
          return ITUIToastUtil::showCloseToastForReply(reply.code, reply.msg, self->view().get());
        }
        // The same after-toast step serves both toasts: the record becomes achieved and the button
        // shows completion.
        auto rated = self->whileShown<ITsalonDetailsViewController>(
            [](const std::shared_ptr<ITsalonDetailsViewController>& page) {
              page->model->status = std::string(S::kAchieve);
              page->joinsetupButton();
            });
        // A salon nobody bid for has no packet: the rating's success is said without one.
        const auto packet = core::amount::check(trimmed(reply.result)).fen;
        if (!packet) {
          return ITUIToastUtil::showCompleteToastRes("tips_comment_success", self->view().get(), std::move(rated));
        }
        ITUIToastUtil::showCustomToastWithString("评价成功,您已获得听众红包" + core::amount::twoPlaces(*packet) + "元",
                                                 plat::Image::named("icon_complete"), self->view().get(),
                                                 std::move(rated));
      }));
}

// --- The auction ---

void ITsalonDetailsViewController::setupspeakerButtonOperate() {
  // Shows the bid controls, and opens the auction only when all three conditions hold: at least
  // kAuctionSeats attendees, a countdown of 1 or more, and an accepted or evaluate record. This
  // method only opens; closing is left to the countdown tick and the status looks.
  if (!model) return;
  speakerOperate->setHidden(false);
  priceBarView->setHidden(false);
  if (count(model->KAACount) >= kAuctionSeats && countdownStartTime >= 1 &&
      oneOf(trimmed(model->status), {S::kAccepted, S::kEvaluate})) {
    setBidAreaExpanded(true);
    speakerOperate->setEnabled(true);
    speakerOperate->setBackgroundImage(plat::Image::named("salon_bidding_available"));
    priceBarView->setEnable(true);
    setCountdownRowExpanded(true);
  }
}

void ITsalonDetailsViewController::biddingOperate() {
  if (!model || formOut()) return;
  // Five or fewer attendees may not bid; six or more, the same bound as kAuctionSeats, may.
  if (count(model->KAACount) <= kMostToLeave) {
    return ITUIToastUtil::showRemindToastRes("tips_salon_bidding_prompt", view().get());
  }
  // The increment is whole yuan taken from the price bar; leads and bidTooLow turn it into fen by
  // multiplying by 100.
  const int increment = priceBarView->selectedPrice();
  // The price shown now is the one the bid is sent over; a later reload does not change what this
  // tap sends.
  const std::string current = model->bidPrice;
  // A viewer who already leads is asked first; the dialog is kept in highestAlert_ so that a
  // reload showing another holder can take it down.
  if (holdsTheSeat()) {
    highestAlert_ = std::make_shared<plat::AlertView>("提示", kHighestText);
    highestAlert_->addCancelButtonWithTitle("取消", [] {});
    highestAlert_->addButtonWithTitle(
        "确认", whileShown<ITsalonDetailsViewController>(
                    [increment, current](const std::shared_ptr<ITsalonDetailsViewController>& self) {
                      self->bid(increment, current);
                    }));
    highestAlert_->show();
    return;
  }
  bid(increment, current);
}

void ITsalonDetailsViewController::bid(int increment, const std::string& currentPrice) {
  // Both amounts are checked before anything is sent: the increment as a user's amount, the known highest price as
  // a plain decimal of at most two places (0 while nobody has bid).
  const std::string incrementText = std::to_string(increment);
  // A refused increment shows the refusal text from core::amount::check and sends nothing.
  if (const auto checked = core::amount::check(incrementText); !checked.fen) {
    return ITUIToastUtil::showRemindToastRes(checked.refusal, view().get());
  }
  // A known price that is unreadable or finer than fen is not bid on; the reload fetches a price
  // to bid over.
  if (!core::amount::plainValue(currentPrice) || core::amount::hasMoreThanTwoPlaces(currentPrice)) {
    ITUIToastUtil::showRemindToastRes("SYS_ERROR", view().get());
    return loadappointmentList();
  }
  // One bid per intent: the form stays out until the success toast has ended; by then the record says who leads.
  if (!beginForm()) return;
  // The button stays disabled while the bid is out and is enabled again on any reply.
  speakerOperate->setEnabled(false);
  showLoading(std::string("竞拍中..."));
  sendForm<ITsalonDetailsViewController>(
      [userId = userId, inviteId = inviteId, incrementText, currentPrice] {
        return ITkeepanappointmentDetailsService::salonBiddingWithuserId(userId, inviteId, incrementText, currentPrice);
      },
      [increment, currentPrice](const std::shared_ptr<ITsalonDetailsViewController>& self,
                                const ITBaseResultResp& reply) {
        self->dismissLoading();
        self->speakerOperate->setEnabled(true);
        if (reply.isSuccessed()) {
          // The local record names the viewer as holder before the toast, so a tap during the
          // toast asks to raise his own bid; the form is released only after the toast.
          self->leads(increment, currentPrice);
          return ITUIToastUtil::showCompleteToastRes("tips_bidding_operate_salon_success", self->view().get(),
                                                     self->whileShown<ITsalonDetailsViewController>(
                                                         [](const std::shared_ptr<ITsalonDetailsViewController>& page) {
                                                           page->endForm();
                                                           page->loadappointmentList();
                                                         }));
        }
        // The server reports the bid as too low and gives its highest price in msg; bidTooLow
        // offers to bid over that price.
        if (reply.code == "BID_TOO_LOW") return self->bidTooLow(increment, reply.msg);
        if (reply.code == "TOO_LITTLE_BALANCE") {
          // With too little balance, the alert offers the top-up page, which is pushed only if
          // this page is still shown.
          auto alert = std::make_shared<plat::AlertView>("提示", kBalanceText);
          alert->addCancelButtonWithTitle("取消", [] {});
          alert->addButtonWithTitle("充值", self->whileShown<ITsalonDetailsViewController>(
                                                [](const std::shared_ptr<ITsalonDetailsViewController>& page) {
                                                  if (auto* nav = page->navigationController()) {
                                                    nav->pushViewController(std::make_shared<ITTopUpViewController>(),
                                                                            true);
                                                  }
                                                }));
          alert->show();
          return;
        }
        ITUIToastUtil::showCloseToastForReply(reply.code, reply.msg, self->view().get());
      });
}

void ITsalonDetailsViewController::leads(int increment, const std::string& overPrice) {
  if (!model) return;
  // The seat is the viewer's at the price he bid until the reload says more: a tap meanwhile asks whether to raise
  // his own bid, never offers to outbid him.
  const auto over = core::amount::plainValue(overPrice);
  // An unreadable price leaves the record as it was.
  if (!over) return;
  const auto& people = model->appointmentUserList;
  const auto me = std::find_if(people.begin(), people.end(), [this](const ITUser& u) { return u.userId == userId; });
  if (me != people.end()) {
    model->bidUser = *me;
  } else {
    model->bidUser = ITUser();
    model->bidUser.userId = userId;
  }
  // Example: an over price of 50.50, read as 5050 fen, and an increment of 10 yuan give 6050 fen,
  // which twoPlaces writes back to bidPrice. The holder is the viewer's own list entry when he is
  // listed; otherwise it is a blank user carrying only his id.
  model->bidPrice = core::amount::twoPlaces(*over + core::amount::Fen{increment} * 100);
}

void ITsalonDetailsViewController::bidTooLow(int increment, const std::string& highest) {
  // The server's highest price is outside input: one that is no price is not offered to bid on.
  const auto fen = core::amount::plainValue(highest);
  if (!fen || core::amount::hasMoreThanTwoPlaces(highest)) {
    ITUIToastUtil::showCloseToastRes("BID_TOO_LOW", view().get());
    return loadappointmentList();
  }
  // Both amounts to the fen: the price the bid goes over is the one "提交" sends, and the total the one it reaches.
  const core::amount::Fen total = *fen + core::amount::Fen{increment} * 100;
  auto content = plat::makeView<plat::View>("biddingAlertView", Rect(0, 0, 270, 100));
  auto first = core::makeLabel("maxPriceLabel", Rect(10, 10, 250, 40), content.get(), 14);
  // Example: a highest price of 5050 fen and an increment of 10 show that price here and a total
  // of 6050 fen below, both formatted by shownYuan.
  first->setText("当前最高价" + core::amount::shownYuan(*fen) + "元，是否继续+" + std::to_string(increment) + "元？");
  first->setTextAlignment(plat::TextAlignment::Center);
  first->setNumberOfLines(0);
  first->setTextColor(plat::Color::rgb(128, 128, 128));
  auto second = core::makeLabel("totalPriceLabel", Rect(10, 55, 250, 30), content.get(), 15);
  second->setText("总价格：" + core::amount::shownYuan(total) + "元");
  second->setTextAlignment(plat::TextAlignment::Center);
  second->setTextColor(plat::Color::rgb(230, 50, 40));
  tooLowAlert_ = std::make_shared<plat::AlertView>("提示", "");
  tooLowAlert_->setContentView(content);
  // Remembered so that closeContradictedDialogs closes this dialog once a reload shows a higher
  // price.
  tooLowPrice_ = *fen;
  // Declining enables the speaker button and reloads to get the current highest price.
  tooLowAlert_->addCancelButtonWithTitle(
      "取消", whileShown<ITsalonDetailsViewController>([](const std::shared_ptr<ITsalonDetailsViewController>& self) {
        self->speakerOperate->setEnabled(true);
        self->loadappointmentList();
      }));
  // Submitting bids again over the server's highest price with the same increment, going through
  // every check in bid.
  tooLowAlert_->addButtonWithTitle("提交",
                                   whileShown<ITsalonDetailsViewController>(
                                       [increment, highest](const std::shared_ptr<ITsalonDetailsViewController>& self) {
                                         self->bid(increment, highest);
                                       }));
  tooLowAlert_->show();
}

// --- Menu ---

void ITsalonDetailsViewController::removeMenuButton() { navigationItem().setRightBarButtonItem(nullptr); }

// Rebuilds the right bar item from the record. The menu appears only for a viewer who takes part,
// only in one of the listed statuses, and only until showleftBar is set; after that, every call
// removes it.
void ITsalonDetailsViewController::setupMenu() {
  const ITMyInviteInfo& r = *model;
  const std::string status = trimmed(r.status);
  const bool publisher = !userId.empty() && r.userId == userId;
  const bool involved = is(Viewer::Attendee) || publisher || is(Viewer::Speaker);
  if (showleftBar || !oneOf(status, {S::kReleased, S::kAudit, S::kAccepted, S::kEndSign, S::kEvaluate}) || !involved) {
    return removeMenuButton();
  }
  std::vector<std::string> titles, images;
  // The start is judged on the record's own server time. Before the start the invite entry is
  // offered; editing is added only when the countdown is below 1 and the viewer is the speaker
  // with a price above 0.
  const auto beforeStart = ITSelectAppTypeUtils::getSalonEndTime(r.startTime, r.systemTime);
  if (beforeStart && *beforeStart > 0) {
    titles.push_back("邀请");
    images.push_back("salon_invite");
    if (countdownStartTime < 1 && is(Viewer::Speaker) && plat::textDoubleValue(r.bidPrice) > 0) {
      titles.push_back("编辑");
      images.push_back("icon_down_edit");
    }
  }
  // Cancel and leave exist only at kMostToLeave attendees or fewer. The publisher may cancel, and
  // leaving is offered to everyone else and to a publisher whose record has isOK unset.
  if (count(r.KAACount) <= kMostToLeave) {
    if (publisher) {
      titles.push_back("取消");
      images.push_back("icon_cancel_button_normal");
    }
    if (!publisher || !r.isOK) {
      titles.push_back("退出");
      images.push_back("icon_quit_button_normal");
    }
  }
  if (titles.empty()) {
    // A record that yields no entries sets showleftBar, and every later call for this page then
    // removes the menu.
    showleftBar = true;
    return removeMenuButton();
  }
  auto item = UIBarButtonItemExtension::itemWithTarget(self<ITsalonDetailsViewController>(),
                                                       &ITsalonDetailsViewController::showMenu, "icon_nav_right_normal",
                                                       "icon_nav_right_normal");
  item->barView()->setIdentifier("menuBtn");
  // A record that comes while a form is out brings no menu to act on meanwhile.
  if (formOut()) item->setEnabled(false);
  navigationItem().setRightBarButtonItem(item);
  // Titles and images are kept in step index by index; showMenu passes both to the drop menu.
  menuTitles_ = std::move(titles);
  menuImages_ = std::move(images);
}

void ITsalonDetailsViewController::showMenu() {
  auto item = navigationItem().rightBarButtonItem();
  if (!item || !item->barView()) return;
  auto me = self<ITsalonDetailsViewController>();
  // The menu is anchored to the bar item's view and kept in downMenu so that dismissMenu can close
  // it.
  downMenu = salons::showSalonMenu(*item->barView(), {menuTitles_, menuImages_, true}, me, me);
}

void ITsalonDetailsViewController::dismissMenu() {
  // Moving it out of downMenu first means a second call finds nothing to dismiss.
  if (auto menu = std::move(downMenu)) menu->dismiss();
}

void ITsalonDetailsViewController::salondropMenuSelect(const std::string& selection) {
  // Entries are told apart by a substring of their title, so each title must contain its word.
  const auto has = [&selection](const char* word) { return selection.find(word) != std::string::npos; };
  // The menu goes first, so that the page it opens finds the screen as it will stay.
  dismissMenu();
  auto* nav = navigationController();
  if (has("邀请") && model && nav) {
    auto page = std::make_shared<ITsalonInvitationUserViewController>();
    page->delegate = self<ITsalonDetailsViewController>();
    page->inviteId = inviteId;
    page->inviteTitie = model->inviteTitie;
    page->invitationType = true;
    page->appointmentUserList = model->appointmentUserList;
    page->appointmentUserList.push_back(model->bidUser);
    nav->pushViewController(page, true);
  } else if (has("编辑") && model && nav) {
    auto page = std::make_shared<ITeditSalonDetailsViewController>();
    page->setModel(*model);
    page->setDelegate(self<ITsalonDetailsViewController>());
    nav->pushViewController(page, true);
  } else if (has("退出") || has("取消")) {
    // quitType carries the choice through to the sheet's answer; the sheet itself only asks for
    // confirmation.
    quitType = has("退出") ? "退出" : "取消";
    auto sheet = std::make_shared<plat::ActionSheet>(
        "", plat::WeakRef<plat::ActionSheetDelegate>(self<ITsalonDetailsViewController>()), "放弃", std::nullopt,
        std::vector<std::string>{"确定"});
    sheet->showInView(view().get());
  }
}

void ITsalonDetailsViewController::clickedButtonAtIndex(plat::ActionSheet& sheet, int index) {
  if (!belongsToWindow()) return;
  // Only the confirming button acts; cancel, or a button with any other title, does nothing.
  if (index == sheet.cancelButtonIndex() || sheet.buttonTitleAtIndex(index) != "确定") return;
  if (quitType == "取消") return cancelSalon();
  leaveSalon();
}

void ITsalonDetailsViewController::cancelSalon() {
  if (!model) return;
  // Checked again here even though the menu was built with this bound, because attendance may have
  // risen since the menu was built.
  if (count(model->KAACount) > kMostToLeave) {
    return ITUIToastUtil::showRemindToastRes("tips_salon_invite_cancel", view().get());
  }
  // A salon called off is over for this page: the form stays out for good.
  if (!beginForm()) return;
  showLoading();
  sendForm<ITsalonDetailsViewController>(
      [inviteId = inviteId] { return ITkeepanappointmentDetailsService::cancelSalonInviteWithinviteId(inviteId); },
      [](const std::shared_ptr<ITsalonDetailsViewController>& self, const ITBaseResponse& reply) {
        self->dismissLoading();
        if (!reply.isSuccessed()) {
          return ITUIToastUtil::showCloseToastForReply(reply.code, reply.msg, self->view().get());
        }
        ITUIToastUtil::showCompleteToastRes("tips_salon_cancel_success", self->view().get());
        // The record turns cancelled locally, so the table shows the button as unusable and
        // collapses the auction rows, and the menu is removed.
        self->model->status = std::string(S::kCancel);
        self->joinsetupButton();
        self->removeMenuButton();
      });
}

void ITsalonDetailsViewController::leaveSalon() {
  if (!model) return;
  // The same attendance check as in cancelSalon, since the count may have changed since the menu
  // was built.
  if (count(model->KAACount) > kMostToLeave) {
    return ITUIToastUtil::showRemindToastRes("tips_salon_invite_quit", view().get());
  }
  // The menu stays in the bar during the success toast: the form keeps it from leaving twice till the toast ends.
  if (!beginForm()) return;
  showLoading();
  sendForm<ITsalonDetailsViewController>(
      [inviteId = inviteId] { return ITkeepanappointmentDetailsService::bowOutSalonInviteWithinviteId(inviteId); },
      [](const std::shared_ptr<ITsalonDetailsViewController>& self, const ITBaseResponse& reply) {
        self->dismissLoading();
        if (!reply.isSuccessed()) {
          return ITUIToastUtil::showCloseToastForReply(reply.code, reply.msg, self->view().get());
        }
        ITUIToastUtil::showCompleteToastRes("tips_salon_quit_success", self->view().get(),
                                            self->whileShown<ITsalonDetailsViewController>(
                                                [](const std::shared_ptr<ITsalonDetailsViewController>& page) {
                                                  page->removeMenuButton();
                                                  page->endForm();
                                                  page->loadappointmentList();
                                                }));
      });
}

// Reloads the whole record; nothing from the caller is used.
void ITsalonDetailsViewController::selectSuccess() { loadappointmentList(); }

// The edited theme goes into the local record and applyRecord runs in full, so the label width,
// menu and button follow without a reload.
void ITsalonDetailsViewController::editSuccess(const std::string& text) {
  if (!model) return;
  model->inviteTitie = text;
  applyRecord();
}

void ITsalonDetailsViewController::itAppointmentUserClick(const std::optional<std::string>& user) {
  // A missing or empty user id opens nothing.
  if (!user || user->empty()) return;
  if (auto* nav = navigationController())
    nav->pushViewController(ITUserInfoViewController::initWithUserId(*user), true);
}
