/*
 * Runs the meeting-place picker page, with a city button and search bar on top, a paged merchant
 * list sharing its frame with a hidden map panel, and a confirm bar at the bottom. Merchants come
 * either from an opener's list or from the pager. The pager's requests read latitude, longitude
 * and city code from the device fix or the stored location table. Each reply rebuilds listModel
 * from the table's rows and redraws the map pins. Choosing a merchant marks it in listModel and
 * fills selectShopsArray with it and one neighbour, which the confirm bar routes to the message
 * delegate or the application editor.
 */
#include "places/ITNearByShopsViewController.h"

#include <cstdio>
#include <cstdlib>

#include "core/ITBaseButton.h"
#include "core/ITCommonUtil.h"
#include "core/ITSelectCityController.h"
#include "core/ITUIToastUtil.h"
#include "core/UIBarButtonItem+Extension.h"
#include "invitations/ITInvitationService.h"
#include "invitations/ITInviteleaveMessageController.h"
#include "net/ITAsynTaskExcutor.h"
#include "places/ITMapLocating.h"
#include "places/ITMapPanelView.h"
#include "places/ITMerchantDetailsViewController.h"
#include "places/ITmerchantAnnotationView.h"
#include "places/ITmerchantMapAnnotation.h"
#include "places/ITmerchantMaptitlTooltip.h"
#include "places/ITmerchantPointAnnotation.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Strings.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "store/ITCity.h"

using plat::Rect;

namespace {

// Height of the top strip holding the city button and search bar; the list and map start right
// below it.
constexpr double kBarHeight = 40;
// Height reserved at the bottom for the confirm bar, kept out of the list and map frames even
// while the bar is hidden.
constexpr double kConfirmHeight = 50;

// Empty text gives 0, and strtod also gives 0 for text that does not start with a number, so such
// merchants fall into the 0,0 skip in showLbsInfos.
double number(const std::string& text) { return text.empty() ? 0 : std::strtod(text.c_str(), nullptr); }

// The city's name as the city button shows it: without "市", "辖" and "区".
std::string shortCityName(std::string name) {
  // Each of these characters takes 3 bytes in UTF-8, hence erase(at, 3).
  for (const char* part : {"市", "辖", "区"}) {
    // The find restarts from the beginning after every erase, so every occurrence goes; a name
    // containing the last character twice loses both.
    for (size_t at = name.find(part); at != std::string::npos; at = name.find(part)) name.erase(at, 3);
  }
  return name;
}

}  // namespace

ITNearByShopsViewController::ITNearByShopsViewController() { setTitle("见面地点"); }

// Wizard entry point: the two list pointers are moved in, so this page works on the wizard's own
// vectors, and isGoBack makes a choice pop the page at once.
std::shared_ptr<ITNearByShopsViewController> ITNearByShopsViewController::initWithCurrentSelectShopsArray(
    ITNearbyShopsList selection, ITNearbyShopsList merchants) {
  auto page = std::make_shared<ITNearByShopsViewController>();
  // An empty city code makes the first getterCityCode call read the stored location table.
  page->cityCode.clear();
  page->selectShopsArray = std::move(selection);
  page->dataSource = std::move(merchants);
  page->isGoBack = true;
  return page;
}

void ITNearByShopsViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  // Frames below are computed once from these sizes; the autoresizing masks set further down keep
  // heights in step when the root view is resized.
  const double W = root.bounds().width(), H = root.bounds().height();
  auto me = self<ITNearByShopsViewController>();

  locationBtn = plat::makeView<plat::Button>("locationBtn", Rect(0, 0, 80, kBarHeight));
  locationBtn->setTitleColor(plat::Color::black());
  locationBtn->setTitle(std::string("城市"));
  locationBtn->addTarget(me, &ITNearByShopsViewController::selectCity, plat::kControlEventTouchUpInside);
  searchBar = plat::makeView<ITSearchBar>("searchBar", Rect(85, 5, W - 95, 30));
  // The search bar holds the page only weakly, as both its search delegate and its text-field
  // delegate.
  searchBar->searchDelegate = plat::WeakRef<ITSearchBarDeletage>(std::weak_ptr<ITNearByShopsViewController>(me));
  searchBar->setDelegate(plat::WeakRef<plat::TextFieldDelegate>(std::weak_ptr<ITNearByShopsViewController>(me)));
  // The merchant list's keyword is matched against a merchant's name and address, never a number.
  searchBar->setPlaceholder(plat::localized("view_search_shop"));
  // The list and the map container get the same frame, between the top strip and the confirm bar;
  // hover only toggles the map's visibility over the list.
  tableView = plat::makeView<ITBaseMJTableView>("tableView", Rect(0, kBarHeight, W, H - kBarHeight - kConfirmHeight));
  tableView->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
  tableView->setSeparatorStyle(plat::TableViewCellSeparatorStyle::None);

  mapContainer = plat::makeView<plat::View>("mapContainer", Rect(0, kBarHeight, W, H - kBarHeight - kConfirmHeight));
  mapView = plat::makeView<plat::MapView>("mapView", Rect(0, 0, W, mapContainer->bounds().height()));
  updateMyLocationBtn = plat::makeView<plat::Button>("updateMyLocationBtn", Rect(10, 10, 60, 30));
  updateMyLocationBtn->setTitle(std::string("定位"));
  updateMyLocationBtn->setTitleColor(plat::Color::black());
  updateMyLocationBtn->addTarget(me, &ITNearByShopsViewController::updateMyLocationSender,
                                 plat::kControlEventTouchUpInside);
  // Placed at x = W - 30 with width 150, so only the first 30 points, the width of
  // mapTooltipButton, fall inside the screen.
  mapTooltip = plat::makeView<plat::View>("mapTooltip", Rect(W - 30, 60, 150, 40));
  mapTooltipButton = plat::makeView<plat::Button>("mapTooltipButton", Rect(0, 0, 30, 40));
  mapTooltipButton->setTitle(std::string("<"));
  mapTooltipButton->setTitleColor(plat::Color::black());
  mapTooltipButton->addTarget(me, &ITNearByShopsViewController::buttonClose, plat::kControlEventTouchUpInside);
  mapTooltip->addSubview(mapTooltipButton);
  mapContainer->addSubview(mapView);
  mapContainer->addSubview(updateMyLocationBtn);
  mapContainer->addSubview(mapTooltip);

  confirmBar = plat::makeView<plat::View>("confirmBar", Rect(0, H - kConfirmHeight, W, kConfirmHeight));
  confrimBtn = plat::makeView<plat::Button>("confrimBtn", Rect(10, 5, W - 20, 40));
  confrimBtn->setTitle(std::string("确定"));
  confrimBtn->setTitleColor(plat::Color::black());
  confrimBtn->addTarget(me, &ITNearByShopsViewController::confrimBtnSender, plat::kControlEventTouchUpInside);
  confirmBar->addSubview(confrimBtn);
  // Hidden unless the page completes a proposal; the detailModel branch at the end of this method
  // shows it.
  confirmBar->setHidden(true);
  // The page's view takes the height the navigation leaves it: the bar stays at the bottom, the list and map fill.
  confirmBar->setAutoresizingMask(plat::kAutoresizingFlexibleTopMargin);
  tableView->setAutoresizingMask(plat::kAutoresizingFlexibleHeight);
  mapContainer->setAutoresizingMask(plat::kAutoresizingFlexibleHeight);
  mapView->setAutoresizingMask(plat::kAutoresizingFlexibleHeight);

  root.addSubview(locationBtn);
  root.addSubview(searchBar);
  root.addSubview(tableView);
  root.addSubview(mapContainer);
  root.addSubview(confirmBar);

  // The map and the own position.
  mapView->setZoomLevel(10);
  mapView->setIsSelectedAnnotationViewFront(true);
  plat::LocationViewDisplayParam param;
  param.isAccuracyCircleShow = false;
  param.isRotateAngleValid = true;
  mapView->updateLocationViewWithParam(param);
  // The three services exist from here on, but receive the page as delegate only in
  // viewWillAppear.
  geocodesearch_ = std::make_unique<plat::GeoCodeSearch>();
  poisearch_ = std::make_unique<plat::PoiSearch>();
  locationService_ = std::make_unique<plat::LocationService>();
  annotationArray.clear();
  startLocating();

  navigationItem().setLeftBarButtonItem(UIBarButtonItemExtension::itemWithTarget(
      me, &ITNearByShopsViewController::back, "icon_goback_normal", "icon_goback_highlight"));
  auto hoverItem = UIBarButtonItemExtension::itemWithTarget(me, &ITNearByShopsViewController::hover,
                                                            "Navigation_image_normal", "Navigation_image_highlight");
  if (hoverItem->customView()) hoverItem->customView()->setIdentifier("hoverBtn");
  navigationItem().setRightBarButtonItem(hoverItem);

  emptyView = ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_shop"), "tips_shop_search_emtpy");
  emptyView->setFrame(Rect(0, 0, tableView->bounds().width(), tableView->bounds().height()));
  tableView->addSubview(emptyView);
  // The pager is bound to this table and empty view; the three hooks set below are how it builds
  // requests, hands back pages and retries a search.
  pager = core::ListPager<ITNearbyShopsResp>::make(self(), tableView, emptyView);
  // The coordinates, city code and keyword are evaluated when the request is built and captured by
  // value, so the returned task calls the service without touching the page.
  pager->request = [this](int page) {
    // The getters read the location table on the main thread, latitude first.
    return
        [lat = getterLatitude(), lon = getterLongitude(), code = getterCityCode(), page, keyword = searchBar->text()] {
          return ITInvitationService::getSellerListWithLatitude(lat, lon, kPageSize, page, keyword, code);
        };
  };
  pager->onPage = [this](const ITNearbyShopsResp& reply, core::PageLoad load) { followReply(reply, load); };
  // A retry goes through searchLoadData(true), so an empty keyword still only shows the toast.
  pager->onSearchRetry = [this] {
    showLoading();
    searchLoadData(true);
  };

  // With merchants from the wizard, listModel points at the wizard's vector and no request is
  // made; otherwise the first page is pulled.
  if (dataSource && !dataSource->empty()) {
    listModel = dataSource;
    tableView->addAll(*listModel);
    showLbsInfos();
  } else {
    pager->pullDown(0);
  }
  // The list shows first; the right bar button brings the map up.
  mapContainer->setHidden(true);
  // Apply flow: the confirm bar appears, a choice no longer pops the page, and the selection
  // starts as a fresh vector rather than any list handed in.
  if (detailModel) {
    confirmBar->setHidden(false);
    isGoBack = false;
    selectShopsArray = std::make_shared<std::vector<ITNearbyShops>>();
  }
  // From here on selectShopsArray is never null, which choose and confrimBtnSender rely on.
  if (!selectShopsArray) selectShopsArray = std::make_shared<std::vector<ITNearbyShops>>();
}

void ITNearByShopsViewController::viewWillAppear(bool animated) {
  ITBaseViewController::viewWillAppear(animated);
  auto me = self<ITNearByShopsViewController>();
  // Delegates are attached on every appearance and cleared in viewWillDisappear, so the page gets
  // no map, location or search callbacks while another page covers it.
  places::attach(*mapView, *locationService_, me);
  geocodesearch_->setDelegate(me);
  poisearch_->setDelegate(me);
}

void ITNearByShopsViewController::viewWillDisappear(bool animated) {
  ITBaseViewController::viewWillDisappear(animated);
  places::detach(*mapView, *locationService_);
  geocodesearch_->setDelegate({});
  poisearch_->setDelegate({});
}

// --- position and city

void ITNearByShopsViewController::startLocating() { places::startFollowing(*mapView, *locationService_); }

void ITNearByShopsViewController::updateMyLocationSender() { startLocating(); }

void ITNearByShopsViewController::didUpdateUserLocation(const plat::UserLocation& location) {
  mapView->updateLocationData(location);
  // One fix is enough, so the service is stopped; the locate button restarts it through
  // startLocating.
  locationService_->stopUserLocationService();
  mapView->setCenterCoordinate(location.location, true);
  char text[32];
  // Stored as text with six decimals; the float cast keeps about 7 significant digits, e.g.
  // 31.2304 becomes "31.230400". Once set, the getters no longer consult the table for it.
  std::snprintf(text, sizeof text, "%f", static_cast<float>(location.location.latitude));
  latitude = text;
  std::snprintf(text, sizeof text, "%f", static_cast<float>(location.location.longitude));
  longitude = text;
  // The reverse geocode's answer only retitles the city button.
  geocodesearch_->reverseGeoCode(location.location);
}

void ITNearByShopsViewController::didUpdateUserHeading(const plat::UserLocation& location) {
  mapView->updateLocationData(location);
}

void ITNearByShopsViewController::onGetReverseGeoCodeResult(plat::GeoCodeSearch*,
                                                            const plat::ReverseGeoCodeResult& result, int errorCode) {
  // On any error the button keeps its current title.
  if (errorCode != plat::kGeoCodeNoError) return;
  locationBtn->setTitle(shortCityName(result.addressDetail.city));
}

void ITNearByShopsViewController::readLocationTable() {
  auto location = ITCommonUtil::getLocation();
  // Without a stored location, all three fields stay as they were.
  if (!location) return;
  // All three are overwritten even if only one was empty. After a GPS fix with no city code,
  // getterCityCode replaces the fixed coordinates with the stored ones.
  latitude = location->latitude;
  longitude = location->longitude;
  cityCode = location->code;
}

std::string ITNearByShopsViewController::getterLatitude() {
  if (latitude.empty()) readLocationTable();
  return latitude;
}

std::string ITNearByShopsViewController::getterLongitude() {
  if (longitude.empty()) readLocationTable();
  return longitude;
}

std::string ITNearByShopsViewController::getterCityCode() {
  if (cityCode.empty()) readLocationTable();
  return cityCode;
}

void ITNearByShopsViewController::selectCity() {
  auto picker = std::make_shared<ITSelectCityController>();
  // The picker receives the current button title, which may be the shortened city name or the
  // placeholder text.
  picker->cityName = locationBtn->currentTitle();
  picker->selectCityTapDelegate = self<ITNearByShopsViewController>();
  if (auto* nav = navigationController()) nav->pushViewController(picker, true);
}

void ITNearByShopsViewController::selectCityTapClick(const ITCity& city) {
  locationBtn->setTitle(city.cityName);
  // searchLoadData(false) skips the keyword check, so the current keyword, even an empty one,
  // reloads the first page for the new city.
  cityCode = std::to_string(city.code);
  searchLoadData(false);
  plat::CitySearchOption option;
  option.pageIndex = 0;
  option.pageCapacity = 10;
  option.city = city.cityName;
  // The keyword is the city name plus a fixed suffix; onGetPoiResult centres the map on the first
  // hit.
  option.keyword = city.cityName + "政府";
  poisearch_->poiSearchInCity(option);
}

void ITNearByShopsViewController::onGetPoiResult(plat::PoiSearch*, const plat::PoiResult& result, int errorCode) {
  if (errorCode == plat::kSearchNoError) {
    // Without hits the map stays where it is.
    if (!result.poiInfoList.empty()) mapView->setCenterCoordinate(result.poiInfoList.front().location, false);
  } else if (errorCode == plat::kSearchAmbiguousKeyword) {
    // An ambiguous keyword is only logged; any other error is ignored.
    plat::log("onGetPoiResult", "起始点有歧义");
  }
}

// --- loading

void ITNearByShopsViewController::followReply(const ITNearbyShopsResp& reply, core::PageLoad load) {
  // True only for a successful reply that carries at least one merchant.
  const bool rows = reply.isSuccessed() && !reply.result.list.empty();
  // Only a failed or empty next page, or a failed search, leaves the list and pins untouched; a
  // pull-down and a successful search always go on, even with no rows.
  if ((load == core::PageLoad::Next && !rows) || (load == core::PageLoad::Search && !reply.isSuccessed())) return;
  // From the first reply on, the list holds its own merchants, never the wizard's; the list may refuse a page that
  // overruns the total, so the merchants shown are the list's rows.
  const auto* shown = tableView->rows<ITNearbyShops>();
  listModel = std::make_shared<std::vector<ITNearbyShops>>(shown ? *shown : std::vector<ITNearbyShops>());
  // The toast is shown only while the map panel is visible.
  if (load == core::PageLoad::Search && !rows && !mapContainer->isHidden()) {
    ITUIToastUtil::showRemindToastRes("tips_shop_search_emtpy", view().get());
  }
  // An empty reload leaves no pin of the list it replaced.
  showLbsInfos();
}

void ITNearByShopsViewController::searchLoadData(bool check) {
  if (check) {
    // An empty keyword only shows a toast and sends no request; otherwise the keyboard is
    // dismissed first.
    if (searchBar->text().empty()) return ITUIToastUtil::showCloseToastRes("tips_please_input_keywords", view().get());
    view()->endEditing(true);
  }
  pager->search(0, false);
}

void ITNearByShopsViewController::searchButtonClicked(ITSearchBar&) { searchLoadData(true); }

bool ITNearByShopsViewController::shouldReturn(plat::TextField&) {
  searchLoadData(true);
  // Returning true lets the field handle Return after the search has started.
  return true;
}

void ITNearByShopsViewController::searchBarTextChangeAction(ITSearchBar& bar) {
  // Only clearing the text reloads: the unfiltered first page is pulled again and the empty view's
  // contents hidden.
  if (!bar.text().empty()) return;
  view()->endEditing(true);
  pager->pullDown(0);
  emptyView->hiddenAllView();
}

// --- map

void ITNearByShopsViewController::showLbsInfos() {
  // The open callout and every previous pin go first, so a reload leaves no stale marker.
  removeCallout();
  for (const auto& pin : annotationArray) mapView->removeAnnotation(pin);
  annotationArray.clear();
  for (const auto& shop : *listModel) {
    // Merchants without a logo are skipped, because the callout info needs the first logo image.
    if (shop.logoImages.empty()) continue;
    const double lat = number(shop.latitude), lon = number(shop.longitude);
    // No coordinates, or none but 0,0: the merchant cannot be placed.
    if (lat == 0 && lon == 0) continue;
    auto pin = std::make_shared<ITmerchantPointAnnotation>();
    pin->setCoordinate(plat::Coordinate{lat, lon});
    pin->setTitle(shop.sellerName);
    auto& info = pin->pointCalloutInfo;
    info["titleTooltipName"] = shop.sellerName;
    info["titleTooltipdistance"] = shop.distance;
    // The id is stored only when present; an entry without one is flagged as a person, and
    // understandMerchantTap ignores taps on it.
    if (!shop.sellerId.empty()) info["titleTooltipId"] = shop.sellerId;
    info["titleTooltipImage"] = shop.logoImages.front().imageName;
    info["isUser"] = shop.sellerId.empty() ? "1" : "0";
    info["sellerScore"] = shop.sellerScore;
    // The mark is copied when the pin is built; choose does not rebuild pins, so a callout shows
    // the marks as of the last showLbsInfos.
    info["selectBools"] = shop.selectBools;
    annotationArray.push_back(pin);
    mapView->addAnnotation(pin);
  }
}

void ITNearByShopsViewController::removeCallout() {
  if (!calloutMapAnnotation) return;
  mapView->removeAnnotation(calloutMapAnnotation);
  calloutMapAnnotation.reset();
}

std::shared_ptr<plat::AnnotationView> ITNearByShopsViewController::viewForAnnotation(
    plat::MapView& map, const std::shared_ptr<plat::Annotation>& annotation) {
  // Callout annotations get a reusable tooltip view; every other annotation gets a plain dropping
  // pin.
  if (auto callout = std::dynamic_pointer_cast<ITmerchantMapAnnotation>(annotation)) {
    auto view = std::dynamic_pointer_cast<ITmerchantAnnotationView>(map.dequeueReusableAnnotationView("calloutview"));
    // The tooltip is created only for a new view; a dequeued view keeps its tooltip and is just
    // refilled below.
    if (!view) {
      view = std::make_shared<ITmerchantAnnotationView>(annotation, "calloutview");
      auto content = ITmerchantMaptitlTooltip::titleTooltip();
      view->contentView->addSubview(content);
      view->busInfoView = content;
    }
    auto tooltip = std::static_pointer_cast<ITmerchantMaptitlTooltip>(view->busInfoView);
    tooltip->maptitleToolitipWithDict(callout->locationInfo);
    // The closure holds the page weakly, so a tooltip button never keeps the page alive and a tap
    // after the page is gone does nothing.
    tooltip->addTargets(
        [weak = weakSelf<ITNearByShopsViewController>()](plat::Control& sender) {
          auto page = weak.lock();
          auto* button = dynamic_cast<ITBaseButton*>(&sender);
          if (!page || !button) return;
          // Only merchant buttons show as selected; a person button passes isUser true and is
          // ignored.
          if (button->indicate != "1") button->setSelected(true);
          page->understandMerchantTap(button->btnID, button->indicate == "1");
        },
        this);
    return view;
  }
  // Pin views are not dequeued; a new one is built each time.
  auto pin = std::make_shared<plat::AnnotationView>(annotation, "customAnnotation");
  pin->setImageName("map_himpin_normal");
  pin->setAnimatesDrop(true);
  pin->setCanShowCallout(false);
  return pin;
}

void ITNearByShopsViewController::didSelectAnnotationView(plat::MapView&, plat::AnnotationView& view) {
  // Only merchant pins open callouts; selecting the callout itself does nothing here.
  auto pin = std::dynamic_pointer_cast<ITmerchantPointAnnotation>(view.annotation());
  if (!pin) return;
  const auto at = pin->coordinate();
  // A second tap on the pin whose callout is open keeps that callout.
  if (calloutMapAnnotation && calloutMapAnnotation->coordinate() == at) return;
  removeCallout();
  // The callout is a separate annotation at the pin's coordinate, carrying a copy of the pin's
  // info.
  calloutMapAnnotation = ITmerchantMapAnnotation::initWithLatitude(at.latitude, at.longitude);
  calloutMapAnnotation->locationInfo = pin->pointCalloutInfo;
  mapView->addAnnotation(calloutMapAnnotation);
  mapView->setCenterCoordinate(at, true);
}

void ITNearByShopsViewController::didDeselectAnnotationView(plat::MapView&, plat::AnnotationView& view) {
  // Deselecting the callout's own view keeps it open; deselecting the pin at the callout's
  // coordinate closes it.
  if (!calloutMapAnnotation || dynamic_cast<ITmerchantAnnotationView*>(&view) || !view.annotation()) return;
  if (view.annotation()->coordinate() == calloutMapAnnotation->coordinate()) removeCallout();
}

void ITNearByShopsViewController::understandMerchantTap(const std::string& sellerId, bool isUser) {
  if (!isUser) setShoops(sellerId);
}

void ITNearByShopsViewController::hover() { mapContainer->setHidden(!mapContainer->isHidden()); }

void ITNearByShopsViewController::buttonClose() { ITMapPanelView::slide(mapTooltip, mapTooltipButton); }

// --- choosing

void ITNearByShopsViewController::choose(std::function<bool(size_t index, const ITNearbyShops& shop)> isChosen) {
  // Only the first match is marked, and every other entry is cleared, including later entries with
  // the same id.
  auto& list = *listModel;
  std::optional<size_t> chosen;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!chosen && isChosen(i, list[i])) {
      list[i].selectBools = "1";
      chosen = i;
    } else {
      list[i].selectBools.clear();
    }
  }
  // With two or more merchants a second entry is added. For 5 merchants: choosing 4 adds 3,
  // choosing 2 adds 0, choosing 0 adds 1. With no match only index 1 is selected.
  std::optional<size_t> companion;
  if (list.size() >= 2) {
    if (!chosen || *chosen == 0) {
      companion = 1;
    } else if (*chosen == list.size() - 1) {
      companion = *chosen - 1;
    } else {
      companion = 0;
    }
  }
  // The list's own copies follow the marks, so the rows redraw with them.
  if (auto* rows = tableView->rows<ITNearbyShops>()) {
    // Copies up to the shorter of the two lists, so a table holding fewer rows than listModel is
    // not extended.
    for (size_t i = 0; i < rows->size() && i < list.size(); ++i) (*rows)[i] = list[i];
  }
  tableView->reloadData();
  selectShopsArray->clear();
  if (chosen) selectShopsArray->push_back(list[*chosen]);
  if (companion) selectShopsArray->push_back(list[*companion]);
  // In wizard mode the choice returns at once; otherwise the confirm bar finishes it.
  if (isGoBack) goBack();
}

void ITNearByShopsViewController::setShoops(const std::string& sellerId) {
  // Capturing by reference is sound because choose runs the predicate before returning.
  choose([&](size_t, const ITNearbyShops& shop) { return shop.sellerId == sellerId; });
}

void ITNearByShopsViewController::setShoops(size_t index) {
  choose([index](size_t i, const ITNearbyShops&) { return i == index; });
}

void ITNearByShopsViewController::confrimBtnSender() {
  // With nothing chosen only a toast appears.
  if (selectShopsArray->empty()) return ITUIToastUtil::showRemindToastRes("tips_send_address_empty", view().get());
  auto delegate = nearByshopDelegate.lock();
  // The timed path needs message mode, both times, a live delegate, and that delegate answering
  // this operation.
  if (isMessageType && !startTime.empty() && !stopTime.empty() && delegate &&
      delegate->hasSendMessageInfoFromNearyByViewController()) {
    delegate->sendMessageInfoFromNearyByViewController(
        *selectShopsArray, startTime, stopTime,
        whileShown<ITNearByShopsViewController>([](const auto& me, const ITBaseResponse& reply) {
          auto toRoot = me->template whileShown<ITNearByShopsViewController>([](const auto& shown) {
            if (auto* nav = shown->navigationController()) nav->popToRootViewController(true);
          });
          if (reply.isSuccessed()) {
            // The toast gets toRoot as its completion, so the stack pops to the root after either
            // result.
            ITUIToastUtil::showCompleteToastRes(reply.msg, me->view().get(), toRoot);
          } else {
            ITUIToastUtil::showCloseToastRes(reply.msg, me->view().get(), toRoot);
          }
        }));
    return;
  }
  // Message mode without this path: the plain send happens only if the delegate answers it, but
  // the page pops either way.
  if (isMessageType) {
    if (delegate && delegate->hasSendMessageInfo()) delegate->sendMessageInfo(*selectShopsArray);
    return goBack();
  }
  // Neither message mode nor a proposal: confirm does nothing.
  if (!detailModel) return;
  // This is the chosen merchant when there was a match; with no match it is the companion, e.g.
  // index 1.
  const auto& shop = selectShopsArray->front();
  // Written into the shared proposal, so the editor and the opener both see the place.
  detailModel->result.seller = shop;
  detailModel->result.sellerId = shop.sellerId;
  auto editor = std::make_shared<ITInviteleaveMessageController>();
  editor->detailModel = detailModel;
  editor->inviteId = inviteId;
  editor->selectTimeOrAddress = true;
  editor->leaveWordType = 1;
  editor->userId = ITCommonUtil::getUserId();
  editor->setTitle(ITInviteleaveMessageController::kApplicationTitle);
  if (auto* nav = navigationController()) nav->pushViewController(editor, true);
}

void ITNearByShopsViewController::back() {
  // With clearShop set, leaving by the back button empties the proposal's seller.
  if (clearShop && detailModel) detailModel->result.seller = ITNearbyShops{};
  goBack();
}

void ITNearByShopsViewController::goBack() {
  if (auto* nav = navigationController()) nav->popViewController(true);
}

std::shared_ptr<plat::TableViewCell> ITNearByShopsViewController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                        plat::IndexPath path) {
  // Rows past the end of listModel draw this empty merchant instead of reading out of range.
  static const ITNearbyShops none;
  const auto row = static_cast<size_t>(path.row);
  const auto& shop = row < listModel->size() ? (*listModel)[row] : none;
  // Row 3 gets tag 8003; itnearByShopsCellDelegateSelectIndex subtracts the base to get the index
  // back.
  auto cell = ITNearByShopsCell::cellWithTableView(table, path, shop, kSelectTagBase + path.row);
  cell->delegate = self<ITNearByShopsViewController>();
  return cell;
}

double ITNearByShopsViewController::heightForRowAtIndexPath(ITBaseTableView&, plat::IndexPath) {
  return ITNearByShopsCell::kHeight;
}

void ITNearByShopsViewController::itnearByShopsCellDelegateSelectIndex(int tag) {
  // Tags below the base are not row tags and are ignored.
  if (tag < kSelectTagBase) return;
  setShoops(static_cast<size_t>(tag - kSelectTagBase));
}

void ITNearByShopsViewController::itnearByShopsCellDelegateCheckShops(const ITNearbyShops& shop) {
  auto page = std::make_shared<ITMerchantDetailsViewController>();
  page->sellerId = shop.sellerId;
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}
