/*
 * Lists the speaker salons of one city. setupPage builds the city button, reads the stored
 * location, asks the server whether the user may publish and creates the password pop-up. Each
 * page request is a task that captures position, city, keyword, page and phone, and every load
 * except the next page inserts the picture row at index 1. Rows of kRankingType get their own
 * cell, height and tap, which pushes the ranking page; all other rows go to SalonListController. A
 * city pick changes the code and refreshes, and an unlock redraws the salon's row and opens it.
 */
#include "salons/ITsalonViewController.h"

#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/ITCommonUtil.h"
#include "core/ITSelectCityController.h"
#include "core/ITStringUtil.h"
#include "core/UIBarButtonItem+Extension.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "salons/ITIssuedSalonController.h"
#include "salons/ITPasswordPopupView.h"
#include "salons/ITsalonRankingsViewController.h"
#include "store/ITCity.h"

using plat::Rect;

// The keyword field lies right of the city button.
ITsalonViewController::ITsalonViewController() : salons::SalonListController("主讲人", 85, 10) {}

void ITsalonViewController::setupPage() {
  auto me = self<ITsalonViewController>();
  selectCity = plat::makeView<plat::Button>("selectCity", Rect(0, 0, 80, kBarHeight));
  selectCity->setTitleColor(plat::Color::black());
  selectCity->addTarget(me, &ITsalonViewController::selectCityTouchUpInside, plat::kControlEventTouchUpInside);
  view()->insertSubviewBelow(selectCity, searchBarText.get());

  // The position and the city of the stored location; the position stays for the page's life.
  if (auto location = ITCommonUtil::getLocation()) {
    latitude = location->latitude;
    longitude = location->longitude;
    code = location->code;
    selectLocation = *location;
  }
  // Without a stored location the title is the default ITLocation's city name, and latitude,
  // longitude and code stay empty.
  selectCity->setTitle(selectLocation.cityName);

  // The publish button appears only after a successful reply; a failed reply leaves the bar
  // without one.
  getvalidatePublishSalonInviteWithcellphoneBlock([](const std::shared_ptr<ITsalonViewController>& page, bool allowed) {
    page->navigationItem().setRightBarButtonItem(
        allowed ? UIBarButtonItemExtension::itemRightWithTarget(page, "发布活动", &ITsalonViewController::releaseSalon)
                : nullptr);
  });

  // The pop-up holds the page only weakly, and its unlock callback does nothing once the page is
  // gone.
  passWordView = std::make_shared<ITPasswordPopupView>(std::weak_ptr<ITBaseViewController>(me),
                                                       [weak = std::weak_ptr(me)](const std::string& inviteId) {
                                                         if (auto page = weak.lock()) page->unlocked(inviteId);
                                                       });
  // The server counts salons only; the list also holds the picture row once it holds a salon.
  pager->rowTotal = [](int total) { return total + 1; };
}

core::ListPager<ITSalonResponse>::Task ITsalonViewController::pageRequest(const std::string& keyword, int page) {
  const auto user = ITCommonUtil::getUser();
  Text cellphone;
  if (user && !user->cellphone.empty()) cellphone = ITStringUtil::stringCleanBlank(user->cellphone);
  // On the first page a missing phone stays unset; from the second page on it is sent as an empty
  // string.
  if (page > 1 && !cellphone) cellphone = std::string();
  // Values are copied into the task, so a city change while a request runs does not alter that
  // request.
  return [lat = latitude, lon = longitude, city = code, keyword, page, cellphone] {
    return ITkeepanappointmentDetailsService::getSalonNewestPublishWithlatitude(lat, lon, city, keyword, kPageSize,
                                                                                page, cellphone, "true");
  };
}

void ITsalonViewController::followReply(const ITSalonResponse&, core::PageLoad load) {
  // A next page is left out so that appending does not insert a second picture row.
  if (load != core::PageLoad::Next) addPictureRow();
}

void ITsalonViewController::addPictureRow() {
  const auto* rows = tableView->rows<ITMyInviteInfo>();
  if (!rows || rows->empty()) return;
  ITMyInviteInfo picture;
  picture.type = kRankingType;
  // With a single salon, index 1 is the end of the list.
  tableView->add(size_t{1}, std::move(picture));
}

// --- list

std::shared_ptr<plat::TableViewCell> ITsalonViewController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                  plat::IndexPath path) {
  const auto* record = table.index<ITMyInviteInfo>(path);
  if (record && record->type == kRankingType) return ITAdvertisingTableViewCell::cellWithTableView(table, path);
  auto cell = ITsalonTableViewCell::cellWithsetmodel(table, path);
  // The delegate is set on every use, so a cover tap on a reused row reaches
  // enterThepasswordWithinviteId.
  cell->delegate = weakSelf<ITsalonViewController>();
  if (record) cell->setModels(*record);
  return cell;
}

double ITsalonViewController::heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  const auto* record = table.index<ITMyInviteInfo>(path);
  if (!record || record->type != kRankingType) return SalonListController::heightForRowAtIndexPath(table, path);
  // A throwaway cell gives the height, which depends on screen width: half of 375 plus 8 is 195.5.
  ITAdvertisingTableViewCell picture;
  picture.setModels(*record);
  return picture.height();
}

void ITsalonViewController::didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  const auto* record = table.index<ITMyInviteInfo>(path);
  if (!record || record->type != kRankingType) return SalonListController::didSelectRowAtIndexPath(table, path);
  auto ranking = std::make_shared<ITsalonRankingsViewController>();
  // The ranking uses the list's current city code.
  ranking->setCode(code);
  if (auto* nav = navigationController()) nav->pushViewController(ranking, true);
}

// --- city

void ITsalonViewController::selectCityTouchUpInside() {
  auto picker = std::make_shared<ITSelectCityController>();
  picker->cityName = selectCity->currentTitle();
  picker->selectCityTapDelegate = self<ITsalonViewController>();
  if (auto* nav = navigationController()) nav->pushViewController(picker, true);
}

void ITsalonViewController::selectCityTapClick(const ITCity& city) {
  selectCity->setTitle(city.cityName);
  // Latitude and longitude keep the stored position, so requests pair the new city with the old
  // position.
  code = std::to_string(city.code);
  selectLocation.code = code;
  selectLocation.cityName = city.cityName;
  // pageRequest reads code when it builds each task, so the refresh asks for the new city.
  refresh();
}

// --- publishing

void ITsalonViewController::getvalidatePublishSalonInviteWithcellphoneBlock(
    std::function<void(const std::shared_ptr<ITsalonViewController>& page, bool allowed)> then) {
  showLoading();
  const auto user = ITCommonUtil::getUser();
  ITAsynTaskExcutor::executeAsynTask(
      [cellphone = user ? user->cellphone : std::string()] {
        return ITkeepanappointmentDetailsService::validatePublishSalonInviteWithcellphone(cellphone);
      },
      whileShown<ITsalonViewController>(
          [then = std::move(then)](const std::shared_ptr<ITsalonViewController>& page, ITBaseResultResp reply) {
            page->dismissLoading();
            // Publishing counts as allowed only when the result is exactly "true".
            if (reply.isSuccessed()) then(page, reply.result == "true");
          }));
}

void ITsalonViewController::releaseSalon() {
  // Each tap asks the server again instead of reusing the answer given in setupPage.
  getvalidatePublishSalonInviteWithcellphoneBlock([](const std::shared_ptr<ITsalonViewController>& page, bool allowed) {
    if (allowed) {
      auto issue = std::make_shared<ITIssuedSalonController>();
      issue->setSelectLocation(page->selectLocation);
      if (auto* nav = page->navigationController()) nav->pushViewController(issue, true);
      return;
    }
    // The page holds the alert, so it outlives this callback.
    page->alert = std::make_shared<plat::AlertView>(
        "网商认证", plat::localized("tips_my_varudaz_autonym_networkbusinessman_warning"), nullptr, std::string("取消"),
        std::vector<std::string>{"确定"});
    page->alert->show();
  });
}

// --- unlocking

void ITsalonViewController::enterThepasswordWithinviteId(const std::string& inviteId, plat::IndexPath) {
  // The path is ignored; the pop-up works from the id alone.
  passWordView->enterThepasswordWithinviteId(inviteId);
}

void ITsalonViewController::unlocked(const std::string& inviteId) {
  // A refresh during the pop-up may have moved the salon or replaced it: it is found by its id.
  const auto record = ITsalonTableViewCell::reloadSalon(*tableView, inviteId);
  // Nothing opens when the salon has left the table or is not of type "salon".
  if (record && record->inviteType == "salon") open(*record);
}
