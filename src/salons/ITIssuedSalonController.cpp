/*
 * Lets the user pick a venue and a time slot on one of the next three days and publish a salon
 * there. viewDidLoad builds the day tabs, search bar, venue list and publish button, then fetches
 * the server's time. That date replaces the device's on the tabs and starts the first venue load
 * through the pager. Changing the tab, the city or the keyword clears the cells' shared selection
 * and reloads the list. Publishing needs a chosen venue and slot, asks for an optional password in
 * a popup, fetches the server time again to derive start and end, and sends once through the form
 * guard; on success it opens the new salon's details.
 */
#include "salons/ITIssuedSalonController.h"

#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/ITCommonUtil.h"
#include "core/ITSelectCityController.h"
#include "core/ITStringUtil.h"
#include "core/ITTimeUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/UIBarButtonItem+Extension.h"
#include "invitations/ITInvitationService.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Refresh.h"
#include "platform/ui/Switch.h"
#include "salons/ITPasswordView.h"
#include "salons/ITPlaceTimeSelectCell.h"
#include "salons/ITSalonModeCodeUtils.h"
#include "salons/ITSelectAppTypeUtils.h"
#include "salons/ITsalonDetailsViewController.h"
#include "store/ITCity.h"

using plat::Rect;

namespace {

namespace Mode = ITSelectAppTypeUtils;

// Layout from the top: the day tabs (44 high), the search strip (44), then the list down to the
// 50-high publish button at the bottom.
constexpr double kTabHeight = 44;
constexpr double kBarHeight = 44;
constexpr double kCreateHeight = 50;
constexpr auto kFade = std::chrono::milliseconds(350);
// Each tab title is the day's month-day put in place of %@, followed by the day word; the three
// arrays are indexed by tab.
constexpr const char* kTabTitles[] = {"%@ 明天", "%@ 后天", "%@ 大后天"};
constexpr const char* kTabIds[] = {"tomorrowBtn", "nextDay", "nextNextDay"};
constexpr const char* kLineIds[] = {"tomorrowSelectedLine", "nextDaySelectedLine", "nextnexDaySelectedLine"};
// A server time that cannot be read is a failed fetch, told as the network's failure.
constexpr const char* kUnreadableTime = "CUSTOM_SERVER_ERROR";

// Only the first %@ is replaced, and a pattern without one comes back unchanged; for example, "%@
// 明天" with "X" gives "X 明天".
std::string replaceMark(std::string pattern, const std::string& value) {
  const auto at = pattern.find("%@");
  return at == std::string::npos ? pattern : pattern.replace(at, 2, value);
}

// The wire time with its seconds written "00".
std::string onTheMinute(plat::Date time) {
  std::string text = ITTimeUtil::strToDate_v9(time);
  // The last two characters are taken as the seconds; text shorter than two passes unchanged.
  if (text.size() >= 2) text.replace(text.size() - 2, 2, "00");
  return text;
}

// A missing key gives 0. strtod also gives 0 for text with no leading number and reads leading
// digits otherwise, so "3600" gives 3600.
double offset(const std::map<std::string, std::string>& offsets, const char* key) {
  const auto it = offsets.find(key);
  return it == offsets.end() ? 0 : std::strtod(it->second.c_str(), nullptr);
}

}  // namespace

ITIssuedSalonController::ITIssuedSalonController() { setTitle("主讲人"); }

void ITIssuedSalonController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto me = self<ITIssuedSalonController>();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  const double W = root.bounds().width(), H = root.bounds().height();

  // releaseType starts as normal and is set again from the stored app mode at the end of
  // viewDidLoad.
  releaseType = Mode::kShowNormalAppModel;
  // The starting position, city code and city name come from selectLocation, which must be set
  // before the view loads; the city name titles the bar button that opens the city picker.
  latitude = selectLocation.latitude;
  longitude = selectLocation.longitude;
  code = selectLocation.code;
  cityName = selectLocation.cityName;
  navigationItem().setRightBarButtonItem(
      UIBarButtonItemExtension::itemRightWithTarget(me, cityName, &ITIssuedSalonController::selectCity));

  // The day tabs, first from the device's clock until the server's date arrives.
  const double tabWidth = W / 3;
  // Tab k calls its own action, which passes k on to fireDateBtnClick.
  void (ITIssuedSalonController::*actions[])() = {&ITIssuedSalonController::tomorrowBtnClick,
                                                  &ITIssuedSalonController::nextDayBtnClick,
                                                  &ITIssuedSalonController::nextnextDayBtnClick};
  for (int k = 0; k < 3; ++k) {
    auto tab = plat::makeView<plat::Button>(kTabIds[k], Rect(tabWidth * k, 0, tabWidth, kTabHeight));
    tab->setFont(plat::Font::system(14));
    tab->setTitleColor(plat::Color::gray(), plat::kControlStateNormal);
    tab->setTitleColor(plat::Color::rgb(19, 121, 242), plat::kControlStateSelected);
    tab->addTarget(me, actions[k], plat::kControlEventTouchUpInside);
    auto line = plat::makeView<plat::ImageView>(kLineIds[k], Rect(tabWidth * k, kTabHeight - 2, tabWidth, 2));
    line->setBackgroundColor(plat::Color::rgb(19, 121, 242));
    root.addSubview(tab);
    root.addSubview(line);
    dayButtons[static_cast<size_t>(k)] = tab;
    dayLines[static_cast<size_t>(k)] = line;
  }
  // isLoadDate stays false until the server date arrives; retry uses it to choose between fetching
  // the date again and only reloading the list.
  isLoadDate = false;
  // Dates from the device's clock fill dateArray so the titles and any early request already have
  // a day.
  updateDatePanelData(ITTimeUtil::getCurrentTimeDate());
  dateSelIndex = 0;
  for (int k = 0; k < 3; ++k) {
    dayButtons[static_cast<size_t>(k)]->setSelected(k == 0);
    dayLines[static_cast<size_t>(k)]->setHidden(k != 0);
  }

  // The search bar reports its search and text-field events back here: searchButtonClicked,
  // shouldReturn, didBeginEditing and didEndEditing.
  searchBar = plat::makeView<ITSearchBar>("searchBar", Rect(8, kTabHeight + 7, W - 16, kBarHeight - 14));
  searchBar->setPlaceholder("搜索");
  searchBar->setReturnKeyType(plat::ReturnKeyType::Search);
  searchBar->searchDelegate = plat::WeakRef<ITSearchBarDeletage>(std::weak_ptr<ITIssuedSalonController>(me));
  searchBar->setDelegate(plat::WeakRef<plat::TextFieldDelegate>(std::weak_ptr<ITIssuedSalonController>(me)));
  const double listTop = kTabHeight + kBarHeight;
  tableView = plat::makeView<ITBaseMJTableView>("tableView", Rect(0, listTop, W, H - listTop - kCreateHeight));
  tableView->setAutoresizingMask(plat::kAutoresizingFlexibleHeight);
  tableView->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
  tableView->setTableFooterView(std::make_shared<plat::View>());
  // backView covers the list and the publish button while the search bar is being edited; it
  // starts hidden at alpha 0, and a tap on it ends editing.
  backView = plat::makeView<plat::View>("backView", Rect(0, listTop, W, H - listTop));
  backView->setAutoresizingMask(plat::kAutoresizingFlexibleHeight);
  backView->setAccessibilityValue("关闭");
  backView->setBackgroundColor(plat::Color::black());
  backView->setAlpha(0);
  backView->setHidden(true);
  auto backTap = std::make_shared<plat::TapGestureRecognizer>();
  backTap->addTarget([this](plat::GestureRecognizer&) { backViewTapRecognizers(); }, this);
  backView->addGestureRecognizer(backTap);
  createBtn = plat::makeView<plat::Button>("createBtn", Rect(0, H - kCreateHeight, W, kCreateHeight));
  createBtn->setAutoresizingMask(plat::kAutoresizingFlexibleTopMargin);
  createBtn->setTitle(std::string("发布"));
  createBtn->setTitleColor(plat::Color::whiteColor());
  createBtn->setBackgroundColor(plat::Color::rgb(19, 121, 242));
  createBtn->addTarget(me, &ITIssuedSalonController::createBtnClick, plat::kControlEventTouchUpInside);
  root.addSubview(searchBar);
  root.addSubview(tableView);
  root.addSubview(createBtn);
  // backView is added last so it sits above the list and the publish button.
  root.addSubview(backView);

  // The cells' selection is static and shared, so a choice left from an earlier page would
  // otherwise carry over.
  resetSelection();
  emptyAndErrorView =
      ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_shop"), "tips_shop_search_emtpy");
  emptyAndErrorView->setFrame(tableView->bounds());
  tableView->addSubview(emptyAndErrorView);
  pager = core::ListPager<ITPlaceWithTimeValidResp>::make(self(), tableView, emptyAndErrorView);
  pager->toast = core::PageToast::Message;
  // A request for the first page clears the selection. The task it returns captures position,
  // keyword, city and day by value, so later changes do not alter a request that is already out.
  pager->request = [this](int page) {
    if (page <= 1) resetSelection();
    return [lat = latitude, lon = longitude, key = searchKey, city = code,
            day = dateArray[static_cast<size_t>(dateSelIndex)], page]() -> ITPlaceWithTimeValidResp {
      // Without a position nothing is asked: the list is empty.
      if (lat.empty() || lon.empty()) {
        // A success with an empty list shows "no venues" rather than an error.
        ITPlaceWithTimeValidResp none;
        none.code = "SUCCESS";
        return none;
      }
      return ITInvitationService::getConferenceRoomListWithLatitude(lat, lon, kPageSize, page, key, city, day);
    };
  };
  pager->onPage = [this](const ITPlaceWithTimeValidResp& reply, core::PageLoad load) {
    // On a first or refreshed page that has venues, the first row opens expanded; a next page
    // keeps the row that is already open.
    if (load != core::PageLoad::Next && reply.isSuccessed() && !reply.result.list.empty()) {
      ITPlaceTimeSelectCell::setExpandRow(0);
      tableView->reloadData();
    }
    // Every reply, successful or not, tells refresher_ that the load has finished.
    refresher_.replied(*tableView);
  };
  // Pull-to-refresh stays hidden until the server date has loaded.
  if (auto* header = tableView->refreshHeader()) header->setHidden(true);

  getServerDate();
  // The stored app mode decides whether a publication is sent as "formally" or "demo"; see
  // versionType in publish.
  releaseType =
      Mode::getCurrentAppModelType() == Mode::kNormalModel ? Mode::kShowNormalAppModel : Mode::kShowMettingAppType;
}

// --- server time and days

void ITIssuedSalonController::getSysdateTimeWithSuccessBlock(std::function<void(const std::string&)> succeeded,
                                                             std::function<void()> failed) {
  ITAsynTaskExcutor::executeAsynTask(
      [] { return ITkeepanappointmentDetailsService::getSysdateTime(); },
      whileShown<ITIssuedSalonController>(
          [succeeded = std::move(succeeded), failed = std::move(failed)](
              const std::shared_ptr<ITIssuedSalonController>& page, ITBaseResultResp reply) {
            // A success whose time cannot be parsed counts as a failure: it gets the generic
            // server-error toast and then failed().
            const bool readable = reply.isSuccessed() && ITTimeUtil::strToDateWithstr(reply.result).has_value();
            // succeeded receives the raw text, and callers parse it again; that parse succeeds
            // because it was just checked.
            if (readable) return succeeded(reply.result);
            if (reply.isSuccessed()) {
              // An error reply shows its own code and message instead.
              ITUIToastUtil::showCloseToastRes(kUnreadableTime, page->view().get());
            } else {
              ITUIToastUtil::showCloseToastForReply(reply.code, reply.msg, page->view().get());
            }
            failed();
          }));
}

void ITIssuedSalonController::getServerDate() {
  showLoading();
  getSysdateTimeWithSuccessBlock(
      [this](const std::string& serverTime) {
        dismissLoading();
        isLoadDate = true;
        if (auto* header = tableView->refreshHeader()) header->setHidden(false);
        // The dereference holds because succeeded is only called with text that parsed.
        updateDatePanelData(*ITTimeUtil::strToDateWithstr(serverTime));
        // The list is loaded only now, so venues are always asked for with days taken from the
        // server.
        refreshVenues();
      },
      [this] {
        isLoadDate = false;
        // The error view is given this page as its delegate; while isLoadDate is false, retry
        // fetches the date again.
        emptyAndErrorView->showErrorView(
            plat::WeakRef<ITEmptyAndErrorViewDelegate>(weakSelf<ITIssuedSalonController>()));
        if (auto* header = tableView->refreshHeader()) header->setHidden(true);
        dismissLoading();
      });
}

void ITIssuedSalonController::retry() {
  // Without the server date the days may still come from the device, so the date is fetched first
  // and the list reloads after it.
  if (!isLoadDate) return getServerDate();
  refreshVenues();
}

void ITIssuedSalonController::updateDatePanelData(plat::Date base) {
  for (int k = 0; k < 3; ++k) {
    // The tabs show the three days after base: base + 24 h, + 48 h and + 72 h, written as wire day
    // text.
    dateArray[static_cast<size_t>(k)] = ITTimeUtil::dateToStr_v12(base + std::chrono::hours(24 * (k + 1)));
    updateDateButton(k);
  }
}

void ITIssuedSalonController::updateDateButton(int index) {
  const std::string& day = dateArray[static_cast<size_t>(index)];
  // For a "YYYY-MM-DD" text, characters 5–9 give "MM-DD"; text shorter than 10 is shown whole.
  const std::string monthDay = day.size() >= 10 ? day.substr(5, 5) : day;
  dayButtons[static_cast<size_t>(index)]->setTitle(replaceMark(kTabTitles[index], monthDay));
}

void ITIssuedSalonController::fireDateBtnClick(int index) {
  // Tapping the tab that is already selected does nothing, so the list is not reloaded.
  if (index == dateSelIndex) return;
  dateSelIndex = index;
  for (int k = 0; k < 3; ++k) {
    dayButtons[static_cast<size_t>(k)]->setSelected(k == index);
    dayLines[static_cast<size_t>(k)]->setHidden(k != index);
  }
  // The old day's rows are removed before the reload, so the slots of one day never show under
  // another.
  tableView->clear();
  refreshVenues();
}

void ITIssuedSalonController::tomorrowBtnClick() { fireDateBtnClick(0); }
void ITIssuedSalonController::nextDayBtnClick() { fireDateBtnClick(1); }
void ITIssuedSalonController::nextnextDayBtnClick() { fireDateBtnClick(2); }

void ITIssuedSalonController::refreshVenues() {
  // The selection goes at once, not only when the reply comes: a slot of the old list is never published.
  resetSelection();
  refresher_.refresh(*tableView);
}

void ITIssuedSalonController::resetSelection() {
  // This state is static and shared by every ITPlaceTimeSelectCell: -1 means no expanded row and
  // no chosen venue, and an empty timeID means no chosen slot.
  ITPlaceTimeSelectCell::setExpandRow(-1);
  ITPlaceTimeSelectCell::setSelectIndex(-1);
  ITPlaceTimeSelectCell::setTimeID("");
}

// --- city and keyword

void ITIssuedSalonController::selectCity() {
  auto picker = std::make_shared<ITSelectCityController>();
  picker->cityName = cityName;
  // The picker reports the chosen city back through selectCityTapClick.
  picker->selectCityTapDelegate = self<ITIssuedSalonController>();
  if (auto* nav = navigationController()) nav->pushViewController(picker, true);
}

void ITIssuedSalonController::selectCityTapClick(const ITCity& city) {
  cityName = city.cityName;
  // The numeric city code is kept as text because the venue request takes it as text.
  code = std::to_string(city.code);
  // The bar button is rebuilt so its title shows the new city.
  navigationItem().setRightBarButtonItem(UIBarButtonItemExtension::itemRightWithTarget(
      self<ITIssuedSalonController>(), cityName, &ITIssuedSalonController::selectCity));
  tableView->clear();
  refreshVenues();
}

void ITIssuedSalonController::didBeginEditing(plat::TextField&) {
  backView->setHidden(false);
  // Dims the area below the search bar to half-black while the user types.
  plat::View::animate(kFade, [v = backView] { v->setAlpha(0.5); });
}

void ITIssuedSalonController::didEndEditing(plat::TextField&) {
  plat::View::animate(kFade, [v = backView] {
    v->setAlpha(0);
    v->setHidden(true);
  });
}

void ITIssuedSalonController::backViewTapRecognizers() { view()->endEditing(true); }

void ITIssuedSalonController::searchButtonClicked(ITSearchBar&) {
  view()->endEditing(true);
  searchKey = ITStringUtil::stringToIsEmpty3(searchBar->text());
  // A keyword that names a mode switches the app mode instead of searching, and the list is not
  // reloaded in that case.
  if (auto mode = ITSalonModeCodeUtils::modeForKeyword(searchKey)) return applyModeCode(*mode);
  refreshVenues();
}

bool ITIssuedSalonController::shouldReturn(plat::TextField&) {
  // The Return key searches just as the search button does.
  searchButtonClicked(*searchBar);
  return true;
}

void ITIssuedSalonController::applyModeCode(int32_t mode) {
  Mode::selectAppModel(mode);
  const bool meeting = mode == Mode::kMeetingModel;
  ITUIToastUtil::showCompleteToastRes(
      meeting ? "您已进入会场模式" : "您已进入标准模式", view().get(),
      whileShown<ITIssuedSalonController>([meeting](const std::shared_ptr<ITIssuedSalonController>& page) {
        // After the toast, releaseType follows the new mode, and the keyword is cleared from both
        // the bar and the next request so the mode code is not searched later.
        page->releaseType = meeting ? Mode::kShowMettingAppType : Mode::kShowNormalAppModel;
        page->searchBar->setText("");
        page->searchKey.clear();
      }));
}

// --- venues

std::shared_ptr<plat::TableViewCell> ITIssuedSalonController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                    plat::IndexPath path) {
  // Cells receive the selected day so their slots refer to it.
  return ITPlaceTimeSelectCell::cellWithTableView(table, path, dateArray[static_cast<size_t>(dateSelIndex)]);
}

double ITIssuedSalonController::heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  // A row the table has no venue for gets a height of 0.
  const auto* venue = table.index<ITPlaceWithTimeValid>(path);
  return venue ? ITPlaceTimeSelectCell::caculateHeightWithIndexPath(path, *venue) : 0;
}

// --- publishing

void ITIssuedSalonController::createBtnClick() {
  // A publication is out, or done: the page offers no second one.
  if (formOut()) return;
  // Both a venue and a time slot must be chosen in the cells' shared state.
  if (ITPlaceTimeSelectCell::selectIndex() < 0 || ITPlaceTimeSelectCell::timeID().empty()) {
    return ITUIToastUtil::showRemindToastRes("tips_send_time_empty", view().get());
  }
  // The popup's content is built once and reused on later taps; passwordSwitch and
  // passwordContainView are kept for switchValueChange and popViewOK.
  if (!alertView) {
    auto me = self<ITIssuedSalonController>();
    alertView = plat::makeView<plat::View>("alertView", Rect(0, 0, 260, 180));
    alertView->setBackgroundColor(plat::Color::whiteColor());
    auto caption = plat::makeView<plat::Label>("passwordSwitchLbl", Rect(20, 15, 150, 30));
    caption->setText("设置口令");
    passwordSwitch = plat::makeView<plat::Switch>("passwordSwitch", Rect(190, 15, 50, 30));
    passwordSwitch->addTarget(me, &ITIssuedSalonController::switchValueChange, plat::kControlEventValueChanged);
    passwordContainView = plat::makeView<plat::View>("passwordContainView", Rect(20, 55, 220, 60));
    auto cancel = plat::makeView<plat::Button>("popViewCancle", Rect(20, 130, 100, 36));
    cancel->setTitle(std::string("取消"));
    cancel->setTitleColor(plat::Color::rgb(50, 50, 50));
    cancel->addTarget(me, &ITIssuedSalonController::popViewCancle, plat::kControlEventTouchUpInside);
    auto ok = plat::makeView<plat::Button>("popViewOK", Rect(140, 130, 100, 36));
    ok->setTitle(std::string("确定"));
    ok->setTitleColor(plat::Color::whiteColor());
    ok->setBackgroundColor(plat::Color::rgb(19, 121, 242));
    ok->addTarget(me, &ITIssuedSalonController::popViewOK, plat::kControlEventTouchUpInside);
    for (const auto& part : {std::static_pointer_cast<plat::View>(caption),
                             std::static_pointer_cast<plat::View>(passwordSwitch), passwordContainView,
                             std::static_pointer_cast<plat::View>(cancel), std::static_pointer_cast<plat::View>(ok)}) {
      alertView->addSubview(part);
    }
  }
  // Each opening starts with the password switch on and the field either newly made or reset.
  passwordSwitch->setOn(true);
  if (!passwordView) {
    passwordView = plat::makeView<ITPasswordView>("passwordView", Rect(0, 0, 220, 50));
    passwordContainView->addSubview(passwordView);
  } else {
    passwordView->reset();
  }
  passwordView->setHidden(false);
  auto popup = ITPopupView::popupView(alertView);
  // Through this delegate, popupViewDidShow gets called, and it focuses the field once the popup
  // is up.
  popup->delegate = plat::WeakRef<ITPopupViewDelegate>(weakSelf<ITIssuedSalonController>());
}

void ITIssuedSalonController::popupViewDidShow() {
  if (passwordView && passwordSwitch->isOn()) passwordView->becomeFirstResponder();
}

void ITIssuedSalonController::switchValueChange() {
  // Turning the switch off hides the field and drops the keyboard; turning it on shows the field
  // and focuses it.
  if (!passwordSwitch->isOn()) {
    passwordView->setHidden(true);
    view()->endEditing(true);
    passwordView->resignFirstResponder();
    return;
  }
  passwordView->setHidden(false);
  passwordView->becomeFirstResponder();
}

void ITIssuedSalonController::popViewCancle() { ITPopupView::dismissForView(alertView.get()); }

void ITIssuedSalonController::popViewOK() {
  const bool protect = passwordSwitch->isOn();
  // With the switch on, a password the view rejects keeps the popup open.
  if (protect && !passwordView->verify()) return;
  const std::string password = protect ? passwordView->password() : std::string();
  ITPopupView::dismissForView(alertView.get());
  // The chosen index is checked again against the current rows: a reload since the tap may have
  // set it to -1 or shrunk the list.
  const auto* rows = tableView->rows<ITPlaceWithTimeValid>();
  const int chosen = ITPlaceTimeSelectCell::selectIndex();
  if (!rows || chosen < 0 || static_cast<size_t>(chosen) >= rows->size()) return;
  // One salon per intent: from the confirmation until the reply, and for good after a success.
  if (!beginForm()) return;
  showLoading();
  // The server time is fetched again just before sending, because the salon's start and end are
  // counted from it.
  getSysdateTimeWithSuccessBlock(
      [weak = weakSelf<ITIssuedSalonController>(), password](const std::string& serverTime) {
        // The loading indicator stays up on success; publish dismisses it.
        if (auto page = weak.lock()) page->publish(password, serverTime);
      },
      [weak = weakSelf<ITIssuedSalonController>()] {
        // A failed time fetch releases the form guard so the button can publish again.
        if (auto page = weak.lock()) {
          page->dismissLoading();
          page->endForm();
        }
      });
}

void ITIssuedSalonController::publish(const std::string& password, const std::string& serverTime) {
  const auto* rows = tableView->rows<ITPlaceWithTimeValid>();
  const int chosen = ITPlaceTimeSelectCell::selectIndex();
  const auto now = ITTimeUtil::strToDateWithstr(serverTime);
  // Rows, selection and time are checked again, since the table or the cells may have changed
  // while the time was being fetched; any gap ends the form.
  if (!rows || chosen < 0 || static_cast<size_t>(chosen) >= rows->size() || !now) {
    dismissLoading();
    return endForm();
  }
  // The mode's meeting offsets are in seconds from now. For example, startTime "0" and endTime
  // "3600" give a salon from now until an hour later, both with seconds set to 00.
  const auto offsets = Mode::getMettingTime();
  const auto start = *now + std::chrono::duration<double>(offset(offsets, "startTime"));
  const auto end = *now + std::chrono::duration<double>(offset(offsets, "endTime"));
  // Every value is captured by value, so the request is sent with what was chosen at this moment.
  sendForm<ITIssuedSalonController>(
      [timeId = ITPlaceTimeSelectCell::timeID(), sellerId = (*rows)[static_cast<size_t>(chosen)].sellerId,
       day = dateArray[static_cast<size_t>(dateSelIndex)], startTime = onTheMinute(start), endTime = onTheMinute(end),
       versionType = std::string(releaseType == Mode::kShowNormalAppModel ? "formally" : "demo"), password] {
        return ITInvitationService::publishSalonInviteWithTimeID(timeId, sellerId, day, startTime, endTime, versionType,
                                                                 password);
      },
      [](const std::shared_ptr<ITIssuedSalonController>& page, const ITBaseResultResp& reply) {
        page->dismissLoading();
        // A failed publish shows the server's code and message.
        if (!reply.isSuccessed()) {
          return ITUIToastUtil::showCloseToastForReply(reply.code, reply.msg, page->view().get());
        }
        // On success the toast is shown first, and then the details page for the returned invite
        // id is pushed, if the page still has a navigation controller.
        ITUIToastUtil::showCompleteToastRes(
            "tips_send_ok", page->view().get(),
            page->whileShown<ITIssuedSalonController>(
                [inviteId = reply.result](const std::shared_ptr<ITIssuedSalonController>& issued) {
                  auto* nav = issued->navigationController();
                  if (!nav) return;
                  auto details = std::make_shared<ITsalonDetailsViewController>();
                  details->pushType = "kpushHome";
                  details->inviteId = inviteId;
                  nav->pushViewController(details, true);
                }));
      });
}
