#pragma once
// The home hub, the bottom page of the navigation stack once a user is logged in: the round picture with the
// user's portrait, four buttons on an arc (speaker salons, messages, find, me), the search field and the city
// button. At load it runs once per login the real-name prompt, the location flow (the first fix, geocoded onto the
// city table and reported to the server), the push alias and the unread count, whose badge it keeps in step with
// the push router's events while it lives. It is its navigation controller's delegate: the bar is hidden on the
// hub only, and the swipe back works on every page above it. Main thread only.

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"
#include "core/ITSearchBar.h"
#include "core/ITSelectCityTapDelegate.h"
#include "platform/standins/map/GeoCodeSearch.h"
#include "platform/standins/map/LocationService.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "store/ITCity.h"

namespace plat {
class Button;
class ImageView;
struct Notification;
}  // namespace plat

class ITFindViewController;
class ITMeViewController;
class ITMessageViewController;
struct ITCertificationResult;

class ITHomeController : public ITBaseViewController,
                         public plat::TextFieldDelegate,
                         public ITSearchBarDeletage,
                         public plat::LocationServiceDelegate,
                         public plat::GeoCodeSearchDelegate,
                         public ITSelectCityTapDelegate,
                         public plat::AlertViewDelegate,
                         public plat::NavigationControllerDelegate {
 public:
  ITHomeController();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;
  void didReceiveMemoryWarning() override;

  // setupUI, the real-name prompt, the location flow, the push alias and the unread badge, in this order.
  void setup();
  void setupUI();
  void addButtonWithTitle(const std::string& title, double fontSize, const std::string& normalImage,
                          const std::string& hightlightImage, int index, void (ITHomeController::*clickSelector)());
  // Reads the logged-in user again and shows its portrait.
  void setupHeaderImage();
  void setAliasForPush();
  void aliasCallback(int resultCode, const std::set<std::string>& tags, const std::string& alias);

  // The search field only opens the search page; it is never searched in place.
  void didBeginEditing(plat::TextField& field) override;
  bool shouldReturn(plat::TextField& field) override;
  void searchButtonClicked(ITSearchBar& searchBar) override;
  void presenViewHomeSearch();
  void selectCity();

  void meetOfflineBtnClick();
  void messagebtnClick();
  void foundbtnClick();
  void meViewRecognizer();
  void issuedInvitationBtnClick();
  void keepanappointmentBtnClick();

  // The unread badge: observers of the three badge events, the stored count shown, the server's count asked.
  void setupMessage();
  void setupNotifications();
  void messageInfoIsnotRead();
  void readserviceMessageCountWith(const std::string& count);
  void updateTabBarItembadgeValue(const plat::Notification& notification);
  void deleteTabBarItembadgeValue(const plat::Notification& notification);
  void resetTabBarItembadgeValue(const plat::Notification& notification);
  void tabBarItemBadgeValue();

  void willShowViewController(plat::NavigationController& nav, plat::ViewController& vc, bool animated) override;
  void didShowViewController(plat::NavigationController& nav, plat::ViewController& vc, bool animated) override;

  // --- the location flow
  void setupLocation();
  // Stores the level-0 city (Shenzhen), so that location-dependent calls carry a city from the first start.
  static void setDefaultLocation();
  void willStartLocatingUser() override;
  void didStopLocatingUser() override;
  void didUpdateUserLocation(const plat::UserLocation& location) override;
  void didFailToLocateUserWithError(const plat::LocationError& error) override;
  void onGetReverseGeoCodeResult(plat::GeoCodeSearch* searcher, const plat::ReverseGeoCodeResult& result,
                                 int errorCode) override;
  void selectCityTapClick(const ITCity& city) override;
  // The current location's city code, "440300" when it has none.
  std::string code() const;
  void saveUserCityCode(const std::optional<std::string>& code);
  void changeUserPlaceWithlatitude(const std::optional<std::string>& latitude,
                                   const std::optional<std::string>& longitude);

  // --- the real-name prompt
  void nameTheAuthentication();
  void getRealNameAuthenticationdBlock(std::function<void(const std::string& isAuditing)> block);
  void clickedButtonAtIndex(plat::AlertView& alert, int index) override;
  void reanName();
  void getRealNameAuthenticationByServiceBlock(std::function<void(const ITCertificationResult& cert)> block);

  std::optional<ITUser> userInfo;
  std::shared_ptr<ITFindViewController> foundViewCtrl;
  std::shared_ptr<ITMeViewController> meViewCtrl;
  std::shared_ptr<ITMessageViewController> messageViewCtrl;
  std::shared_ptr<ITSearchBar> searchBar;
  std::shared_ptr<plat::Button> LeftLocation;
  std::shared_ptr<plat::ImageView> bgRoundImageView;
  std::shared_ptr<plat::ImageView> userImageView;
  std::shared_ptr<plat::ImageView> badgeView;
  std::optional<std::string> latitude, longitude;
  std::shared_ptr<plat::AlertView> tips_goto_RealNameAlertView;

 private:
  // The logged-in user, read when it is not held yet.
  const ITUser* heldUser();
  void push(std::shared_ptr<plat::ViewController> page);

  std::unique_ptr<plat::LocationService> locService_;
  std::unique_ptr<plat::GeoCodeSearch> geoCodeSearch_;
  bool located_ = false;
};
