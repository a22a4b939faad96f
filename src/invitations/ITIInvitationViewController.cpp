/*
 * Runs the publish wizard: initData picks the steps for the mode, initMenuView and initInfoView
 * build the tab strip and the side-by-side pages, and setCurrentPager moves both scroll views
 * while isScrolling blocks further moves until the page scroll's animation ends. The place step's
 * merchants load on the first arrival at that step, and again only on the place page's retry. On
 * publishing, saveInvite reads every page, picks the service operation from the mode and, after a
 * success toast, pushes the details page of the returned invitation. The step pages hold the
 * wizard through weak references.
 */
#include "invitations/ITIInvitationViewController.h"

#include <algorithm>

#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "core/ITTimeUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/UIBarButtonItem+Extension.h"
#include "invitations/ITIRequirementView.h"
#include "invitations/ITITimeView.h"
#include "invitations/ITInvitationService.h"
#include "invitations/ITInviteDetailsController.h"
#include "invitations/ITInviteVocabulary.h"
#include "net/ITAsynTaskExcutor.h"
#include "places/ITMerchantDetailsViewController.h"
#include "places/ITNearByShopsViewController.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/MainLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "salons/ITsalonDetailsViewController.h"
#include "salons/ITsalonNospeakerDetailsViewController.h"

namespace {

using plat::Rect;

// Both the length of the tab highlight and the delay before the merchant load, so the load starts
// once the highlight has moved.
constexpr auto kStepAnimation = std::chrono::milliseconds(250);
constexpr auto kPageScroll = std::chrono::milliseconds(300);
constexpr double kDefaultTabWidth = 80;
// The text form used in menuArray, whose entries initMenuView parses with std::stoi into the tabs'
// tags.
constexpr const char* kThemeTag = "20151";
// The theme tab's tag; each later tab's tag is one more than the previous one, and a tab's step is
// its tag less firstTag().
constexpr int kFirstTag = 20151;

// Drops the seconds of a wire time ("2016-05-04 13:45:27" -> "2016-05-04 13:45:00"); any text that is not a valid
// 19-character wire time stays as it is.
std::string withoutSeconds(const std::string& wireTime) {
  if (wireTime.size() != 19 || !ITTimeUtil::strToDateWithstr(wireTime)) return wireTime;
  // Keeps the first 17 characters, the date, hour and minute with the colon after them, and sets
  // the seconds to zero.
  return wireTime.substr(0, 17) + "00";
}

// Returns the wire time 3600 seconds after the given one, formatted by strToDate_v9, or an empty
// string when the input does not parse; saveInvite uses it as the default end.
std::string anHourAfter(const std::string& wireTime) {
  std::optional<plat::Date> start = ITTimeUtil::strToDateWithstr(wireTime);
  if (!start) return "";
  return ITTimeUtil::strToDate_v9(plat::dateFromSeconds(plat::secondsSince1970(*start) + 3600));
}

}  // namespace

// A plainly made wizard keeps inviteType 2, the new-invitation mode, with this title; the static
// initialisers set their own.
ITIInvitationViewController::ITIInvitationViewController() { setTitle("发布邀约"); }

// When this is false, the requirement step is left out, the theme page hides its invite part and
// the place page gets setAboutTA(true).
bool ITIInvitationViewController::judgeAboutTA() const { return ITStringUtil::stringIsEmpty(TAuserId); }

// Salon mode removes the theme tab, so its first tab carries kFirstTag + 1, and subtracting
// firstTag still gives step 0.
int ITIInvitationViewController::firstTag() const { return isSalon() ? kFirstTag + 1 : kFirstTag; }

// Tabs per mode: new and edit get four, tags 20151 to 20154; direct gets three, 20151 to 20153;
// salon drops the theme tab and keeps the other three, 20152 to 20154. stepCount() is this list's
// size, so it bounds every step index.
void ITIInvitationViewController::initData() {
  menuArray = {{"主题", kThemeTag}, {"时间", "20152"}, {"地点", "20153"}};
  if (judgeAboutTA()) menuArray.emplace_back("要求", "20154");
  if (isSalon()) menuArray.erase(menuArray.begin());
  inviteTypeStatus = isSalon() ? "salon" : "";
  selectLoadShopsInfo = false;
  // Only edit mode gets the save item in the navigation bar; it calls saveInvite, just as the last
  // step's publish does.
  if (inviteType == 3) {
    auto saveItem = UIBarButtonItemExtension::itemWithTarget(self<ITIInvitationViewController>(),
                                                             &ITIInvitationViewController::editSave,
                                                             "issued_affirm_normal", "issued_affirm_highlight");
    saveItem->customView()->setIdentifier("editSaveItem");
    navigationItem().setRightBarButtonItem(saveItem);
  }
}

// initData must run before both builders, since they read menuArray and the mode; the shop lists
// exist before the first viewDidAppear, which dereferences them.
void ITIInvitationViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  initData();
  initMenuView();
  initInfoView();
  currentSelectShopsArray = std::make_shared<std::vector<ITNearbyShops>>();
  currentShopsArray = std::make_shared<std::vector<ITNearbyShops>>();
  showArrows(0);
  built_ = true;
}

void ITIInvitationViewController::initMenuView() {
  auto page = self<ITIInvitationViewController>();
  auto tabImage = plat::Image::named("issued_itembtn_normal");
  // The tab image's width sets the tab size; without the image each tab is 80 points square.
  itemWidths = tabImage ? tabImage->size().width : kDefaultTabWidth;
  const double w = itemWidths;
  const double screenWidth = view()->bounds().width();
  // The strip shows three tab slots centred on screen. Tabs start at slot 1 and the content has an
  // empty slot at each end, so an offset of itemWidths * currentIndex centres the current tab: at
  // step 1 the offset is one width, showing slots 1 to 3, which hold tabs 0, 1 and 2.
  menuScrollView = plat::makeView<plat::ScrollView>("menuScrollView", Rect((screenWidth - 3 * w) / 2, 0, 3 * w, w));
  menuScrollView->setPagingEnabled(true);
  // Scrolling by hand is off; only setCurrentPager and viewDidAppear move the strip.
  menuScrollView->setScrollEnabled(false);
  menuScrollView->setBounces(false);
  menuScrollView->setShowsHorizontalScrollIndicator(false);
  menuScrollView->setClipsToBounds(true);
  menuScrollView->setContentSize({w * static_cast<double>(menuArray.size() + 2), w});
  for (size_t i = 0; i < menuArray.size(); ++i) {
    auto tab =
        plat::makeView<plat::Button>("itemBtn" + std::to_string(i), Rect(w * static_cast<double>(i + 1), 0, w, w));
    tab->setTitle(menuArray[i].first);
    tab->setTitleColor(plat::Color::black());
    // The tag is parsed from menuArray, so taps and tabForStep find a tab's step by its tag, not
    // by its position.
    tab->setTag(std::stoi(menuArray[i].second));
    // The first tab starts highlighted, matching currentIndex 0.
    tab->setBackgroundImage(plat::Image::named(i == 0 ? "issued_itembtn_highlight" : "issued_itembtn_normal"));
    tab->setFont(plat::Font::system(i == 0 ? 16 : 14));
    // The handler holds the wizard weakly, so the wizard's own tabs do not keep it alive.
    tab->addTarget(
        [weak = std::weak_ptr(page)](plat::Control& sender) {
          if (auto wizard = weak.lock()) wizard->itemBtnEventTouchUpInside(static_cast<plat::Button&>(sender));
        },
        plat::kControlEventTouchUpInside);
    menuScrollView->addSubview(tab);
    tabs_.push_back(tab);
  }
  view()->addSubview(menuScrollView);
  // The arrows sit at the screen's edges, centred vertically on the tab row; showArrows hides them
  // at the ends.
  leftBtn = plat::makeView<plat::Button>("leftBtn", Rect(5, (w - 30) / 2, 30, 30));
  leftBtn->setTitle(std::string("<"));
  leftBtn->setTitleColor(plat::Color::black());
  leftBtn->addTarget(page, &ITIInvitationViewController::leftBtnSender, plat::kControlEventTouchUpInside);
  view()->addSubview(leftBtn);
  rightBtn = plat::makeView<plat::Button>("rightBtn", Rect(screenWidth - 35, (w - 30) / 2, 30, 30));
  rightBtn->setTitle(std::string(">"));
  rightBtn->setTitleColor(plat::Color::black());
  rightBtn->addTarget(page, &ITIInvitationViewController::rightBtnSender, plat::kControlEventTouchUpInside);
  view()->addSubview(rightBtn);
}

// Pages go into infoScrollView in step order, each one view-width wide, so step k is shown at
// offset k times the width; the page list must follow menuArray's order for the tab and the page
// to agree.
void ITIInvitationViewController::initInfoView() {
  auto page = self<ITIInvitationViewController>();
  const double s = view()->bounds().width();
  const double top = itemWidths;
  // Below the navigation bar the page shows the screen less the bars' 64 points, whatever its view's height is yet.
  const double h = std::min(view()->bounds().height(), plat::Screen::current().bounds().height() - 64) - top;
  infoScrollView = plat::makeView<plat::ScrollView>("infoScrollView", Rect(0, top, s, h));
  infoScrollView->setPagingEnabled(true);
  // Scrolling by hand is off, so only setCurrentPager changes pages and only its animated scroll
  // ends isScrolling.
  infoScrollView->setScrollEnabled(false);
  infoScrollView->setClipsToBounds(true);
  infoScrollView->setDelegate(
      plat::WeakRef<plat::ScrollViewDelegate>(std::weak_ptr<ITIInvitationViewController>(page)));
  std::vector<std::shared_ptr<plat::View>> pages;
  if (!isSalon()) {
    themeView = ITThemeView::initCustomView();
    themeView->invitaionDelegate = std::weak_ptr<ITIInvitationDelegate>(page);
    themeView->delegate = std::weak_ptr<ITThemeViewDelegate>(page);
    if (!judgeAboutTA()) themeView->inviteViewHide();
    pages.push_back(themeView);
  }
  timeView = ITITimeView::initCustomView();
  timeView->invitaionDelegate = std::weak_ptr<ITIInvitationDelegate>(page);
  timeView->initCalenderView();
  pages.push_back(timeView);
  addressView = ITIAddressView::initCustomView();
  addressView->invitaionDelegate = std::weak_ptr<ITIInvitationDelegate>(page);
  addressView->delegate = std::weak_ptr<ITIAddressViewDelegate>(page);
  pages.push_back(addressView);
  // requeirView stays null in direct mode, which saveInvite and inviteEditassignment check before
  // using it.
  if (judgeAboutTA()) {
    requeirView = ITIRequirementView::initCustomView();
    requeirView->invitaionDelegate = std::weak_ptr<ITIInvitationDelegate>(page);
    pages.push_back(requeirView);
  } else {
    addressView->setAboutTA(true);
  }
  // A salon takes its bidding setting from auctionTime, disables the end time, and shows the next
  // buttons on the time and place pages.
  if (isSalon()) {
    addressView->hideconsumptionType();
    timeView->setAllowBidding(ITStringUtil::boolConvertString(auctionTime));
    timeView->disableEndTime();
    timeView->showNextBtnView(true);
    addressView->showNextBtnView(true);
  }
  for (size_t i = 0; i < pages.size(); ++i) {
    pages[i]->setFrame(Rect(s * static_cast<double>(i), 0, s, h));
    infoScrollView->addSubview(pages[i]);
  }
  infoScrollView->setContentSize({s * static_cast<double>(pages.size()), h});
  view()->addSubview(infoScrollView);
}

// Runs on every appearance, including the return from the shop picker, so the place page's list is
// refreshed each time.
void ITIInvitationViewController::viewDidAppear(bool animated) {
  ITBaseViewController::viewDidAppear(animated);
  // isNooperation, set by inviteEditassignment, keeps the edit model from being applied again on
  // later appearances.
  if (inviteType == 3 && !isNooperation) inviteEditassignment();
  // A non-empty selection wins over the loaded list. With exactly one chosen shop, the loaded list
  // is walked: the match gets selectBools "1", every other shop is cleared, and the first of those
  // is appended, so the list shown holds the choice and one more shop. With two or more chosen
  // shops, the list is passed on unchanged.
  if (addressView && !currentSelectShopsArray->empty()) {
    const ITNearbyShops first = currentSelectShopsArray->front();
    if (currentSelectShopsArray->size() == 1) {
      for (auto& m : *currentShopsArray) {
        if (m.sellerId == first.sellerId) {
          m.selectBools = "1";
        } else {
          m.selectBools.clear();
          if (currentSelectShopsArray->size() == 1) currentSelectShopsArray->push_back(m);
        }
      }
    }
    addressView->setModels(currentSelectShopsArray);
  } else if (addressView && !currentShopsArray->empty()) {
    addressView->setModels(currentShopsArray);
  }
  // Re-centres the current tab without animation, using the slot layout from initMenuView.
  menuScrollView->setContentOffset({itemWidths * currentIndex, 0}, false);
}

// Only the theme step is checked, and only when a theme page exists; on any other step moving on
// is allowed.
bool ITIInvitationViewController::examineTheme() {
  if (currentIndex != 0 || !themeView) return true;
  return themeView->examineTheme();
}

// The checks come before the move: a failed theme check or a running scroll leaves the step
// unchanged. oldIndex keeps the step being left, which setCurrentPager uses to unhighlight its tab
// and to choose the scroll direction; on the last step nothing moves.
void ITIInvitationViewController::nextPager() {
  if (!isSalon() && !examineTheme()) return;
  if (isScrolling) return;
  oldIndex = currentIndex;
  if (currentIndex < stepCount() - 1) setCurrentPager(++currentIndex);
}

// Going back needs no theme check; at step 0 only oldIndex is updated.
void ITIInvitationViewController::prePager() {
  if (isScrolling) return;
  oldIndex = currentIndex;
  if (currentIndex > 0) setCurrentPager(--currentIndex);
}

void ITIInvitationViewController::leftBtnSender() { prePager(); }

void ITIInvitationViewController::rightBtnSender() { nextPager(); }

void ITIInvitationViewController::itemBtnEventTouchUpInside(plat::Button& tab) {
  // Example: in salon mode the place tab carries 20153, and 20153 - 20152 gives step 1. Taps on
  // the current tab, outside the steps or during a scroll are ignored, and leaving the theme step
  // still needs a valid theme.
  const int index = tab.tag() - firstTag();
  if (index < 0 || index >= stepCount() || index == currentIndex || isScrolling) return;
  if (!isSalon() && !examineTheme()) return;
  oldIndex = currentIndex;
  currentIndex = index;
  setCurrentPager(index);
}

// Returns null for a step with no tab; the highlight animation in setCurrentPager checks for that.
plat::Button* ITIInvitationViewController::tabForStep(int step) const {
  const int tag = step + firstTag();
  for (const auto& tab : tabs_) {
    if (tab->tag() == tag) return tab.get();
  }
  return nullptr;
}

void ITIInvitationViewController::showArrows(int step) {
  // kind counts steps as in the full four-step list, so salon step 0 is kind 1. Left is hidden on
  // the first step of either list; right is hidden on kind 3, the last of four, or on kind 2 in
  // direct mode, whose place step is last. Salon steps 0, 1, 2 give kinds 1, 2, 3: left is hidden
  // at step 0, right at step 2.
  const int kind = step + (isSalon() ? 1 : 0);
  leftBtn->setHidden(kind == 0 || (kind == 1 && isSalon()));
  rightBtn->setHidden(kind == 3 || (kind == 2 && !judgeAboutTA()));
}

void ITIInvitationViewController::setCurrentPager(int index) {
  // Callers set currentIndex and oldIndex first; an out-of-range index changes nothing and leaves
  // isScrolling as it was.
  if (index < 0 || index >= stepCount()) return;
  isScrolling = true;
  plat::Button* shown = tabForStep(index);
  plat::Button* left = tabForStep(oldIndex);
  plat::View::animate(kStepAnimation, [shown, left] {
    if (left) {
      left->setFont(plat::Font::system(14));
      left->setBackgroundImage(plat::Image::named("issued_itembtn_normal"));
    }
    if (shown) {
      shown->setFont(plat::Font::system(16));
      shown->setBackgroundImage(plat::Image::named("issued_itembtn_highlight"));
    }
  });
  showArrows(index);
  // This is the place step in either list. The merchant load is scheduled only until one has
  // started, since loadAddress sets selectLoadShopsInfo. A newer schedule cancels a pending one,
  // so quick back-and-forth moves send one request.
  if (index + (isSalon() ? 1 : 0) == 2 && !selectLoadShopsInfo) {
    auto& loop = plat::Application::current().mainLoop();
    if (pendingLoad_) loop.cancel(pendingLoad_);
    pendingLoad_ = loop.postAfter(kStepAnimation, whileShown<ITIInvitationViewController>([](const auto& wizard) {
                                    wizard->pendingLoad_ = 0;
                                    wizard->loadAddress();
                                  }));
  }
  // Each offset moves by one tab width or one page width from where it is, forward when the new
  // step is after the old one and backward otherwise.
  const double direction = oldIndex < index ? 1 : -1;
  const plat::Point menu = menuScrollView->contentOffset();
  const plat::Point pages = infoScrollView->contentOffset();
  // Inside an animation of the scrolls' own length, so that whoever waits for the screen to settle waits for them.
  plat::View::animate(kPageScroll, [&] {
    menuScrollView->setContentOffset({menu.x + direction * itemWidths, 0}, true);
    infoScrollView->setContentOffset({pages.x + direction * infoScrollView->bounds().width(), 0}, true);
  });
}

void ITIInvitationViewController::scrollViewDidEndScrollingAnimation(plat::ScrollView& sv) {
  // Both scrolls start together in setCurrentPager, but only the page scroll's end clears the
  // flag.
  if (&sv == infoScrollView.get()) isScrolling = false;
}

// selectLoadShopsInfo is set before the request, so setCurrentPager schedules no other load even
// if this one fails; after a failure, only the place page's retry loads again. With no location,
// or with an empty latitude or longitude, the failure state shows at once and nothing is sent.
void ITIInvitationViewController::loadAddress() {
  addressView->reloadFai(false);
  std::optional<ITLocation> location = ITCommonUtil::getLocation();
  selectLoadShopsInfo = true;
  addressView->startLoadShops();
  if (!location || location->latitude.empty() || location->longitude.empty()) {
    addressView->reloadFai(true);
    addressView->stopLoadShops();
    return;
  }
  ITAsynTaskExcutor::executeAsynTask(
      [lat = location->latitude, lng = location->longitude, code = location->code] {
        return ITInvitationService::getSellerListWithLatitude(lat, lng, 20, 1, Text(), code);
      },
      whileShown<ITIInvitationViewController>([](const auto& page, ITNearbyShopsResp reply) {
        page->addressView->stopLoadShops();
        if (!reply.isSuccessed()) return page->addressView->reloadFai(true);
        // On success the reply's list replaces the contents of currentShopsArray in place, so the
        // place page and the picker keep the same list object.
        page->currentShopsArray->assign(reply.result.list.begin(), reply.result.list.end());
        page->addressView->setModels(page->currentShopsArray);
      }));
}

void ITIInvitationViewController::itIThemeViewDelegateChangeVarudazNumber() {
  // The time and place pages show their next buttons when isMultiPerson accepts the theme page's
  // count.
  const std::string count = themeView->getinviteCount();
  const bool several = isMultiPerson(count);
  timeView->showNextBtnView(several);
  addressView->showNextBtnView(several);
}

void ITIInvitationViewController::showLoadingView() { showLoading(); }

void ITIInvitationViewController::dismissLoadingView() { dismissLoading(); }

void ITIInvitationViewController::itIAddressViewDelegateOtherShopInfo() {
  // The picker gets both shared shop lists and the place page's selected button; viewDidAppear
  // reads the lists again when the wizard reappears.
  auto picker =
      ITNearByShopsViewController::initWithCurrentSelectShopsArray(currentSelectShopsArray, currentShopsArray);
  if (auto button = addressView->getSelectBtn()) picker->setCellOldSelectBtn(button);
  if (auto* nav = navigationController()) nav->pushViewController(picker, true);
}

void ITIInvitationViewController::itIAddressViewDelegateReloadShopInfoWhereFail() { loadAddress(); }

void ITIInvitationViewController::itIAddressViewDelegatecheckShop(const ITNearbyShops& merchant) {
  auto details = std::make_shared<ITMerchantDetailsViewController>();
  details->sellerId = merchant.sellerId;
  if (auto* nav = navigationController()) nav->pushViewController(details, true);
}

void ITIInvitationViewController::addToastToView(const std::string& key) {
  ITUIToastUtil::showCloseToastRes(key, view().get());
}

void ITIInvitationViewController::publishInvitaion() { saveInvite(); }

void ITIInvitationViewController::editSave() { saveInvite(); }

// The values are read from the pages and copied into the request lambda, so what is sent is what
// the pages held at the tap. A failed theme or time check returns before anything is sent and
// before any loading is shown.
void ITIInvitationViewController::saveInvite() {
  std::string type, title, count, imageIds;
  if (!isSalon()) {
    type = themeView->getThemeString();
    if (!themeView->examineTheme()) return;
    title = themeView->getThemeTxtViewContent();
    count = themeView->getinviteCount();
    imageIds = themeView->inviteViewImageids();
  }
  std::string start = withoutSeconds(timeView->getterTimeStarString());
  std::string end = withoutSeconds(timeView->getterTimeEndString());
  const std::string auctionEnd = withoutSeconds(timeView->getterauctionEndTimeString());
  const std::string bidding = timeView->allowBidding();
  // Outside salon mode, times the user never picked are dropped, so no start or end is sent; a
  // salon keeps the time page's values.
  if (timeView->getterSelectTimeByUser()) {
    if (!timeView->examineStartimeAndEndTime()) return;
  } else if (!isSalon()) {
    start.clear();
    end.clear();
  }
  std::string pattern = addressView->getterConsumptioType();
  // A salon sends no type and no consumption pattern.
  if (isSalon()) type.clear(), pattern.clear();
  // The shop id is sent only when the place page reports a selection and has its info; otherwise
  // it is empty.
  const std::string sellerId = addressView->getterSelectShops() && addressView->getterShopsInfo()
                                   ? addressView->getterShopsInfo()->sellerId
                                   : "";
  std::optional<ITLocation> location = ITCommonUtil::getLocation();
  const std::string code = location ? location->code : "";
  const Text demand = requeirView ? Text(requeirView->getRequirement()) : Text();
  // mode picks the service call: 4 when a user is targeted, 3 with an edit model, otherwise
  // inviteType, which is 2 for a new invitation and 0 for a salon.
  const int mode = !judgeAboutTA() ? 4 : (inviteEditModel ? 3 : inviteType);
  // A new invitation or a salon without an end lasts an hour; without a start, no end is sent.
  Text endSent = end;
  // Modes 3 and 4 send end as it was read, even when it is empty.
  if ((mode == 2 || mode == 0) && end.empty()) endSent = start.empty() ? Text() : Text(anHourAfter(start));
  const std::string editId = inviteEditModel ? inviteEditModel->inviteID : "";
  const std::string toId = TAuserId;
  const std::string typeStatus = inviteTypeStatus;
  // One invitation per publishing: a second tap, during the call or after its success, sends nothing.
  if (!beginForm()) return;
  showLoading();
  sendForm<ITIInvitationViewController>(
      [=]() -> ITBaseResultResp {
        switch (mode) {
          case 4:
            return ITInvitationService::directInviteWithUserId(type, title, start, end, "special", pattern, sellerId,
                                                               Text(), toId, "special", imageIds);
          case 3:
            return ITInvitationService::editInviteInfoWithId(editId, type, title, start, end, "released", pattern,
                                                             sellerId, demand, code, count, imageIds, typeStatus);
          case 0:
            return ITInvitationService::publishInviteWithUserId("", "", start, endSent, "released", "", sellerId,
                                                                demand, code, "10", "", typeStatus, bidding,
                                                                auctionEnd);
          default:
            return ITInvitationService::publishInviteWithUserId(type, title, start, endSent, "released", pattern,
                                                                sellerId, demand, code, count, imageIds, typeStatus,
                                                                Text(), Text());
        }
      },
      [mode, bidding, editId](const std::shared_ptr<ITIInvitationViewController>& page, const ITBaseResultResp& reply) {
        page->dismissLoading();
        if (!reply.isSuccessed()) {
          return ITUIToastUtil::showCloseToastForCode(reply.code, reply.msg, page->view().get());
        }
        const std::string result = reply.result;
        // The details page is pushed from the toast's completion, through whileShown, not directly
        // after the reply.
        ITUIToastUtil::showCompleteToastRes(
            mode == 3 ? "tips_edit_ok" : "tips_send_ok", page->view().get(),
            page->template whileShown<ITIInvitationViewController>([mode, bidding, editId, result](const auto& shown) {
              std::shared_ptr<plat::ViewController> details;
              // A salon opens a salon details page, the bidding one when the time page's bidding
              // value was "true"; every other mode opens the invitation details.
              if (mode == 0) {
                if (bidding == "true") {
                  auto salon = std::make_shared<ITsalonDetailsViewController>();
                  salon->inviteId = result;
                  salon->pushType = "kpushHome";
                  details = salon;
                } else {
                  auto salon = std::make_shared<ITsalonNospeakerDetailsViewController>();
                  salon->inviteId = result;
                  salon->pushType = "kpushHome";
                  details = salon;
                }
              } else {
                auto invite = std::make_shared<ITInviteDetailsController>();
                // An edit's reply may be SUCCESS instead of an id; in that case the edited
                // invitation's own id is used.
                invite->inviteId = result == "SUCCESS" ? editId : result;
                invite->pushType = "kpushHome";
                details = invite;
              }
              if (auto* nav = shown->navigationController()) {
                nav->pushViewController(details, true);
              }
            }));
      });
}

// Fills every page from the edit model; requeirView may be null, and themeView is null in salon
// mode. With no theme page the loading view is dismissed here; otherwise it stays until
// dismissLoadingView is called.
void ITIInvitationViewController::inviteEditassignment() {
  showLoading();
  isNooperation = true;
  if (themeView) themeView->setEditThemeViewWithModel(inviteEditModel.get());
  timeView->setEditTimeViewWithModel(inviteEditModel.get());
  addressView->setEditAddressViewWithModel(inviteEditModel.get());
  if (requeirView) requeirView->setEditRequirementViewWithModel(inviteEditModel.get());
  if (!themeView) dismissLoading();
}
