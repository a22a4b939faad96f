#pragma once
// The invitations and salons around a position, as a list and as pins with callouts on a map, under a header with
// the logged-in user and the count of entries near. A row or a callout opens the invitation, the salon or the
// publisher's profile. Every location fix becomes the page's position and is reported as the user's place. The
// opener sets the position. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/ITListPager.h"
#include "invitations/ITMyInviteInfo.h"
#include "platform/standins/map/LocationService.h"
#include "platform/standins/map/MapView.h"
#include "salons/ITSalonResponse.h"

class ITMapAnnotation;
class ITPointAnnotation;

namespace plat {
class Button;
class ImageView;
class Label;
}  // namespace plat

class ITnearbyMapController : public ITBaseViewController,
                              public ITBaseTableViewDelegate,
                              public plat::MapViewDelegate,
                              public plat::LocationServiceDelegate {
 public:
  static constexpr int kSatori = 15;

  ITnearbyMapController();
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  void didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool hasHeightForRowAtIndexPath() const override { return true; }

  std::shared_ptr<plat::AnnotationView> viewForAnnotation(plat::MapView& map,
                                                          const std::shared_ptr<plat::Annotation>& annotation) override;
  void didSelectAnnotationView(plat::MapView& map, plat::AnnotationView& view) override;
  void didDeselectAnnotationView(plat::MapView& map, plat::AnnotationView& view) override;
  void didUpdateUserLocation(const plat::UserLocation& location) override;
  void didUpdateUserHeading(const plat::UserLocation& location) override;

  void hover();
  void userInfoTapClick();
  void updateMyLocationSender();
  void buttonClose();
  void understandMerchantTap(const std::string& btnID, bool isUser, const std::string& type, bool allowBidding);
  void linkDetailsView(const std::string& inviteType, const std::string& inviteId, bool allowBidding);
  void userinfoDetailView(const std::string& userId);
  // Reports the position as the user's place; nothing when either value is missing.
  void changeUserPlaceWithlatitude(const std::string& lat, const std::string& lon);

  std::string latitude, longitude;
  std::shared_ptr<plat::View> headView;
  std::shared_ptr<plat::ImageView> headImageView;
  std::shared_ptr<plat::Label> headUserName, headUserAddress;
  std::shared_ptr<plat::View> headUserAuthentication;
  std::shared_ptr<plat::Button> genderView;
  std::shared_ptr<plat::Label> headNumberofpeople;
  int countint = 0;
  std::shared_ptr<ITBaseMJTableView> tableView;
  std::shared_ptr<core::ListPager<ITSalonResponse>> pager;
  std::shared_ptr<plat::View> mapContainer;
  std::shared_ptr<plat::MapView> mapView;
  std::shared_ptr<plat::View> mapTooltip;
  std::shared_ptr<plat::Button> mapTooltipButton;
  std::shared_ptr<plat::Button> updateMyLocationBtn;
  std::shared_ptr<ITEmptyAndErrorView> emptyView;
  // The pins of the entries now listed, the own position and the callout of the selected pin.
  std::vector<std::shared_ptr<ITPointAnnotation>> pins;
  std::shared_ptr<plat::PointAnnotation> ownPosition;
  std::shared_ptr<ITMapAnnotation> callout;

 private:
  void startLocating();
  void loadCount();
  void setupHeader();
  void placePins();
  void removeCallout();
  std::unique_ptr<plat::LocationService> locationService_;
};
