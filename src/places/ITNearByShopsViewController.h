#pragma once
// The meeting-place picker: the merchants near the user (or in a chosen city) as a paged, searchable list and as
// pins with callouts on a map; one merchant is chosen. Opened by the wizard with its own selection list and loaded
// merchants (the same list objects, so a choice made here is seen there, and a choice returns at once); by the apply
// flow with the proposal it completes (the confirm bar writes the place and opens the application editor); or in
// message mode, where the choice goes to the message centre. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appointments/ITkeepanappointmentDetailsResp.h"
#include "core/ITListPager.h"
#include "core/ITSearchBar.h"
#include "core/ITSelectCityTapDelegate.h"
#include "places/ITNearByShopsCell.h"
#include "places/ITNearByShopsmessageinfoDelete.h"
#include "places/ITNearbyShops.h"
#include "places/ITNearbyShopsResp.h"
#include "platform/standins/map/GeoCodeSearch.h"
#include "platform/standins/map/LocationService.h"
#include "platform/standins/map/MapView.h"
#include "platform/standins/map/PoiSearch.h"
#include "store/ITCity.h"

class ITmerchantMapAnnotation;
class ITmerchantPointAnnotation;
struct ITBaseResponse;

namespace plat {
class Button;
}

class ITNearByShopsViewController : public ITBaseViewController,
                                    public ITBaseTableViewDelegate,
                                    public ITSearchBarDeletage,
                                    public ITSelectCityTapDelegate,
                                    public ITNearByShopsCellDelegate,
                                    public plat::TextFieldDelegate,
                                    public plat::MapViewDelegate,
                                    public plat::LocationServiceDelegate,
                                    public plat::GeoCodeSearchDelegate,
                                    public plat::PoiSearchDelegate {
 public:
  static constexpr int kPageSize = 20;
  static constexpr int kSelectTagBase = 8000;

  ITNearByShopsViewController();
  static std::shared_ptr<ITNearByShopsViewController> initWithCurrentSelectShopsArray(ITNearbyShopsList selection,
                                                                                      ITNearbyShopsList merchants);
  void setCellOldSelectBtn(std::shared_ptr<plat::Button> button) { cellOldSelectBtn = std::move(button); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // --- position and city
  std::string getterLatitude();
  std::string getterLongitude();
  std::string getterCityCode();
  void selectCity();
  void selectCityTapClick(const ITCity& city) override;
  void updateMyLocationSender();

  // --- loading
  void searchLoadData(bool check);
  void searchButtonClicked(ITSearchBar& searchBar) override;
  void searchBarTextChangeAction(ITSearchBar& searchBar) override;
  bool shouldReturn(plat::TextField& field) override;

  // --- map
  void showLbsInfos();
  void hover();
  void buttonClose();
  void understandMerchantTap(const std::string& sellerId, bool isUser);
  std::shared_ptr<plat::AnnotationView> viewForAnnotation(plat::MapView& map,
                                                          const std::shared_ptr<plat::Annotation>& annotation) override;
  void didSelectAnnotationView(plat::MapView& map, plat::AnnotationView& view) override;
  void didDeselectAnnotationView(plat::MapView& map, plat::AnnotationView& view) override;
  void didUpdateUserLocation(const plat::UserLocation& location) override;
  void didUpdateUserHeading(const plat::UserLocation& location) override;
  void onGetReverseGeoCodeResult(plat::GeoCodeSearch* searcher, const plat::ReverseGeoCodeResult& result,
                                 int errorCode) override;
  void onGetPoiResult(plat::PoiSearch* searcher, const plat::PoiResult& result, int errorCode) override;

  // --- choosing
  // A merchant id (from a callout) or a row index (from the list).
  void setShoops(const std::string& sellerId);
  void setShoops(size_t index);
  void confrimBtnSender();
  void back();
  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool hasHeightForRowAtIndexPath() const override { return true; }
  // A tap on a row opens the merchant's details.
  void itnearByShopsCellDelegateSelectIndex(int tag) override;
  void itnearByShopsCellDelegateCheckShops(const ITNearbyShops& shop) override;

  // Set by the openers.
  ITNearbyShopsList selectShopsArray, dataSource;
  std::shared_ptr<plat::Button> cellOldSelectBtn;
  std::shared_ptr<ITkeepanappointmentDetailsResp> detailModel;
  std::string inviteId, startTime, stopTime;
  bool isMessageType = false;
  bool clearShop = false;
  bool isGoBack = false;
  std::weak_ptr<ITNearByShopsmessageinfoDelete> nearByshopDelegate;

  // The merchants shown: the wizard's own list when it handed one in.
  ITNearbyShopsList listModel = std::make_shared<std::vector<ITNearbyShops>>();
  std::string latitude, longitude, cityCode;

  std::shared_ptr<ITSearchBar> searchBar;
  std::shared_ptr<plat::Button> locationBtn;
  std::shared_ptr<ITBaseMJTableView> tableView;
  std::shared_ptr<core::ListPager<ITNearbyShopsResp>> pager;
  std::shared_ptr<ITEmptyAndErrorView> emptyView;
  std::shared_ptr<plat::View> mapContainer;
  std::shared_ptr<plat::MapView> mapView;
  std::shared_ptr<plat::View> mapTooltip;
  std::shared_ptr<plat::Button> mapTooltipButton;
  std::shared_ptr<plat::Button> updateMyLocationBtn;
  std::shared_ptr<plat::View> confirmBar;
  std::shared_ptr<plat::Button> confrimBtn;
  std::vector<std::shared_ptr<ITmerchantPointAnnotation>> annotationArray;
  std::shared_ptr<ITmerchantMapAnnotation> calloutMapAnnotation;

 private:
  void startLocating();
  // All three fields from the location table: used while any of them is empty.
  void readLocationTable();
  void followReply(const ITNearbyShopsResp& reply, core::PageLoad load);
  void choose(std::function<bool(size_t index, const ITNearbyShops& shop)> isChosen);
  void goBack();
  void removeCallout();
  std::unique_ptr<plat::LocationService> locationService_;
  std::unique_ptr<plat::GeoCodeSearch> geocodesearch_;
  std::unique_ptr<plat::PoiSearch> poisearch_;
};
