#pragma once
// Publishing a speaker salon ("主讲人"): one of the next three days after the server's date, a city and a keyword
// choose the venues; one free time slot of one venue is chosen (the venue rows' shared selection); the publish
// button offers an optional four-digit password and then publishes into that slot, from the server's time plus
// the mode's offsets, in the mode the page publishes in. On success the new salon's details page opens, whose back
// button returns to the root. Without a position no venue is asked for and the list shows its empty look. Main
// thread only.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/ITListPager.h"
#include "core/ITPopupView.h"
#include "core/ITSearchBar.h"
#include "core/ITSelectCityTapDelegate.h"
#include "platform/foundation/Date.h"
#include "platform/ui/TextField.h"
#include "salons/ITPlaceWithTimeValidResp.h"
#include "salons/ITSalonRefreshTools.h"
#include "store/ITCity.h"
#include "store/ITLocation.h"

class ITPasswordView;

namespace plat {
class Button;
class ImageView;
class Switch;
}  // namespace plat

class ITIssuedSalonController : public ITBaseViewController,
                                public ITBaseTableViewDelegate,
                                public ITSearchBarDeletage,
                                public ITSelectCityTapDelegate,
                                public plat::TextFieldDelegate,
                                public ITEmptyAndErrorViewDelegate,
                                public ITPopupViewDelegate {
 public:
  static constexpr int kPageSize = 20;

  ITIssuedSalonController();
  void setSelectLocation(const ITLocation& location) { selectLocation = location; }
  void viewDidLoad() override;

  // --- days and city
  void tomorrowBtnClick();
  void nextDayBtnClick();
  void nextnextDayBtnClick();
  void selectCity();
  void selectCityTapClick(const ITCity& city) override;

  // --- venues
  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool hasHeightForRowAtIndexPath() const override { return true; }
  void searchButtonClicked(ITSearchBar& searchBar) override;
  bool shouldReturn(plat::TextField& field) override;
  void didBeginEditing(plat::TextField& field) override;
  void didEndEditing(plat::TextField& field) override;
  void backViewTapRecognizers();
  void retry() override;
  bool hasRetry() const override { return true; }

  // --- publishing
  void createBtnClick();
  void switchValueChange();
  void popViewOK();
  void popViewCancle();
  void popupViewDidShow() override;

  // The server's time, "yyyy-MM-dd HH:mm:ss"; a failed or unreadable reply shows the close toast and calls `failed`.
  void getSysdateTimeWithSuccessBlock(std::function<void(const std::string&)> succeeded, std::function<void()> failed);

  ITLocation selectLocation;
  std::string latitude, longitude, code, cityName;
  std::string searchKey;
  std::array<std::string, 3> dateArray;
  int dateSelIndex = 0;
  bool isLoadDate = false;
  std::string releaseType;

  std::array<std::shared_ptr<plat::Button>, 3> dayButtons;
  std::array<std::shared_ptr<plat::ImageView>, 3> dayLines;
  std::shared_ptr<ITSearchBar> searchBar;
  std::shared_ptr<plat::View> backView;
  std::shared_ptr<ITBaseMJTableView> tableView;
  std::shared_ptr<plat::Button> createBtn;
  std::shared_ptr<plat::View> alertView;
  std::shared_ptr<plat::Switch> passwordSwitch;
  std::shared_ptr<plat::View> passwordContainView;
  std::shared_ptr<ITPasswordView> passwordView;
  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView;
  std::shared_ptr<core::ListPager<ITPlaceWithTimeValidResp>> pager;

 private:
  void getServerDate();
  void updateDatePanelData(plat::Date base);
  void updateDateButton(int index);
  void fireDateBtnClick(int index);
  void refreshVenues();
  void resetSelection();
  void applyModeCode(int32_t mode);
  void publish(const std::string& password, const std::string& serverTime);
  ITSalonRefreshTools refresher_;
};
