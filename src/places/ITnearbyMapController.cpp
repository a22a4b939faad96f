/*
 * Runs the nearby page: a header with the signed-in person and the count of nearby entries, a
 * paged list of nearby invitations, salons and people, and a map that toggles over the list with
 * one pin per listed entry. A location fix sets the page's latitude and longitude, which the list
 * and count requests read; both are first sent from viewDidLoad with whatever those hold then.
 * Selecting a pin adds a separate callout annotation at its coordinate. The callout's button or a
 * list row opens the details of a salon, an invitation or a person.
 */
#include "places/ITnearbyMapController.h"

#include <cstdio>

#include "appointments/ITkeepanappointmentCell.h"
#include "appointments/ITkeepanappointmentDetailsController.h"
#include "core/ITBaseButton.h"
#include "core/ITCommonUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/UIBarButtonItem+Extension.h"
#include "home/ITHomeSearchService.h"
#include "invitations/ITNearbyService.h"
#include "net/ITAsynTaskExcutor.h"
#include "net/ITHttpImage.h"
#include "places/ITAnnotationView.h"
#include "places/ITMapAnnotation.h"
#include "places/ITMapLocating.h"
#include "places/ITMapPanelView.h"
#include "places/ITMaptitleTooltip.h"
#include "places/ITNearbyCell.h"
#include "places/ITScoreStarsView.h"
#include "platform/foundation/TextValue.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "profiles/ITUserInfoViewController.h"
#include "salons/ITsalonDetailsViewController.h"
#include "salons/ITsalonNospeakerDetailsViewController.h"

using plat::Rect;

namespace {

constexpr double kHeadHeight = 70;

// Blank text counts as 0, and text strtod cannot read also gives 0.
double mapNumber(const std::string& text) { return text.empty() ? 0 : std::strtod(text.c_str(), nullptr); }

std::string coordinateText(double value) {
  char text[32];
  // %f keeps six decimals, so 31.2304 becomes "31.230400"; 32 bytes hold any latitude or
  // longitude.
  std::snprintf(text, sizeof text, "%f", value);
  return text;
}

}  // namespace

ITnearbyMapController::ITnearbyMapController() { setTitle("附近"); }

void ITnearbyMapController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  const double W = root.bounds().width(), H = root.bounds().height();
  auto me = self<ITnearbyMapController>();

  headView = plat::makeView<plat::View>("headView", Rect(0, 0, W, kHeadHeight));
  headImageView = plat::makeView<plat::ImageView>("headImageView", Rect(10, 10, 50, 50));
  genderView = plat::makeView<plat::Button>("genderView", Rect(66, 12, 16, 16));
  headUserName = plat::makeView<plat::Label>("headUserName", Rect(86, 10, 150, 20));
  headUserAddress = plat::makeView<plat::Label>("headUserAddress", Rect(66, 36, 170, 20));
  // The stars are right-aligned in this 120-point box, because setupHeader passes alignRight.
  headUserAuthentication = plat::makeView<plat::View>("headUserAuthentication", Rect(W - 130, 40, 120, 14));
  headNumberofpeople = plat::makeView<plat::Label>("headNumberofpeople", Rect(W - 130, 10, 120, 20));
  headNumberofpeople->setTextAlignment(plat::TextAlignment::Right);
  headNumberofpeople->setText("0");
  for (const auto& v : std::vector<std::shared_ptr<plat::View>>{
           headImageView, genderView, headUserName, headUserAddress, headUserAuthentication, headNumberofpeople}) {
    headView->addSubview(v);
  }
  // The list and the map container share the same frame below the header, and hover shows one or
  // the other by hiding the container.
  tableView = plat::makeView<ITBaseMJTableView>("tableView", Rect(0, kHeadHeight, W, H - kHeadHeight));
  mapContainer = plat::makeView<plat::View>("mapContainer", Rect(0, kHeadHeight, W, H - kHeadHeight));
  mapView = plat::makeView<plat::MapView>("mapView", Rect(0, 0, W, H - kHeadHeight));
  updateMyLocationBtn = plat::makeView<plat::Button>("updateMyLocationBtn", Rect(10, 10, 60, 30));
  updateMyLocationBtn->setTitle(std::string("定位"));
  updateMyLocationBtn->setTitleColor(plat::Color::black());
  updateMyLocationBtn->addTarget(me, &ITnearbyMapController::updateMyLocationSender, plat::kControlEventTouchUpInside);
  // The tooltip starts with only 30 of its 150 points inside the width, so only its "<" button
  // shows.
  mapTooltip = plat::makeView<plat::View>("mapTooltip", Rect(W - 30, 60, 150, 40));
  mapTooltipButton = plat::makeView<plat::Button>("mapTooltipButton", Rect(0, 0, 30, 40));
  mapTooltipButton->setTitle(std::string("<"));
  mapTooltipButton->setTitleColor(plat::Color::black());
  mapTooltipButton->addTarget(me, &ITnearbyMapController::buttonClose, plat::kControlEventTouchUpInside);
  mapTooltip->addSubview(mapTooltipButton);
  mapContainer->addSubview(mapView);
  mapContainer->addSubview(updateMyLocationBtn);
  mapContainer->addSubview(mapTooltip);
  mapContainer->setHidden(true);
  tableView->setAutoresizingMask(plat::kAutoresizingFlexibleHeight);
  mapContainer->setAutoresizingMask(plat::kAutoresizingFlexibleHeight);
  mapView->setAutoresizingMask(plat::kAutoresizingFlexibleHeight);
  root.addSubview(headView);
  root.addSubview(tableView);
  root.addSubview(mapContainer);

  // 1. Map and location.
  locationService_ = std::make_unique<plat::LocationService>();
  locationService_->setDelegate(me);
  // The fix arrives later in didUpdateUserLocation, which stops the service after the first one.
  startLocating();
  mapView->setDelegate(me);
  mapView->setZoomLevel(13);
  mapView->setIsSelectedAnnotationViewFront(true);
  plat::LocationViewDisplayParam param;
  param.locationViewImageName = "map_foottooltip_me";
  param.isRotateAngleValid = true;
  param.isAccuracyCircleShow = false;
  mapView->updateLocationViewWithParam(param);
  // 2. The list.
  tableView->baseTableViewDelete = plat::WeakRef<ITBaseTableViewDelegate>(me);
  tableView->setTableFooterView(std::make_shared<plat::View>());
  // 3. and 4.
  auto hoverItem = UIBarButtonItemExtension::itemWithTarget(me, &ITnearbyMapController::hover,
                                                            "Navigation_image_normal", "Navigation_image_highlight");
  if (hoverItem->customView()) hoverItem->customView()->setIdentifier("hoverBtn");
  navigationItem().setRightBarButtonItem(hoverItem);
  auto tap = std::make_shared<plat::TapGestureRecognizer>();
  tap->addTarget(me, &ITnearbyMapController::userInfoTapClick);
  headView->addGestureRecognizer(tap);
  // 5. to 8.
  loadCount();
  setupHeader();
  emptyView =
      ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_round_tooltip"), "tips_search_nearby_emtpy");
  emptyView->setFrame(Rect(0, 0, tableView->bounds().width(), tableView->bounds().height()));
  tableView->addSubview(emptyView);
  pager = core::ListPager<ITSalonResponse>::make(self(), tableView, emptyView);
  pager->hideOnRetry = true;
  // Each request captures latitude, longitude and the location code at the moment it is made, so a
  // later fix changes only later requests.
  pager->request = [this](int) {
    return [lat = latitude, lon = longitude, code = ITCommonUtil::getLocationCode()] {
      return ITNearbyService::nearbyListWithLatitude(lat, lon, kSatori, code);
    };
  };
  // Pins follow the list: rebuilt on every reload, none left of an emptied list.
  pager->onPage = [this](const ITSalonResponse& reply, core::PageLoad load) {
    // A failed reply keeps the pins as they are; a first page always rebuilds them, even when
    // empty, while an empty later page leaves them alone.
    if (reply.isSuccessed() && (load == core::PageLoad::First || !reply.result.list.empty())) placePins();
  };
  pager->reload();
}

void ITnearbyMapController::viewWillAppear(bool animated) {
  ITBaseViewController::viewWillAppear(animated);
  auto me = self<ITnearbyMapController>();
  // The map and the location service are attached each time the page shows and detached in
  // viewWillDisappear, so the two calls stay paired.
  places::attach(*mapView, *locationService_, me);
}

void ITnearbyMapController::viewWillDisappear(bool animated) {
  ITBaseViewController::viewWillDisappear(animated);
  places::detach(*mapView, *locationService_);
}

void ITnearbyMapController::startLocating() { places::startFollowing(*mapView, *locationService_); }

// This restarts locating after didUpdateUserLocation has stopped it.
void ITnearbyMapController::updateMyLocationSender() { startLocating(); }

void ITnearbyMapController::loadCount() {
  // Fetches the nearby count in the background and hands the reply to the page through whileShown;
  // a failed reply leaves the header as it was.
  ITAsynTaskExcutor::executeAsynTask(
      [lat = latitude, lon = longitude, code = ITCommonUtil::getLocationCode()] {
        return ITNearbyService::nearbyoneDataListWithLatitude(lat, lon, kSatori, code);
      },
      whileShown<ITnearbyMapController>([](const auto& me, ITNearbyInviteCountResponse reply) {
        if (!reply.isSuccessed()) return;
        // A result that is not a whole number shows 0.
        me->countint = plat::textWholeNumber<int>(reply.result).value_or(0);
        me->headNumberofpeople->setText(std::to_string(me->countint));
      }));
}

void ITnearbyMapController::setupHeader() {
  auto user = ITCommonUtil::getUser();
  // With no signed-in person, the header keeps its empty texts and shows the count alone.
  if (!user) return;
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(user->portrait, 1),
                                plat::Image::named("icon_user_man"), headImageView);
  headUserName->setText(user->userName);
  headUserAddress->setText(user->address);
  // A blank score shows no stars here, right-aligned in the header's 120-point box.
  ITScoreStarsView::fill(*headUserAuthentication, user->userScore, false, true);
  // A person without a known sex shows none, not the icon an earlier person left.
  genderView->setImage(ITkeepanappointmentCell::sexIcon(*user));
}

void ITnearbyMapController::placePins() {
  // The callout belongs to a pin that is about to go, so it is removed first.
  removeCallout();
  for (const auto& pin : pins) mapView->removeAnnotation(pin);
  pins.clear();
  const auto* rows = tableView->rows<ITMyInviteInfo>();
  // With no rows yet, the map keeps no pins.
  if (!rows) return;
  for (const auto& entry : *rows) {
    const double lat = mapNumber(entry.seller.latitude), lon = mapNumber(entry.seller.longitude);
    // An entry whose place has no readable coordinate gets no pin; latitude "" and longitude "abc"
    // both read as 0.
    if (lat == 0 && lon == 0) continue;
    // An entry with no sellerId is a person, so its callout id is the userId and isUser is "1";
    // otherwise the id is the inviteID.
    const bool person = entry.sellerId.empty();
    auto pin = std::make_shared<ITPointAnnotation>();
    pin->setCoordinate(plat::Coordinate{lat, lon});
    pin->setTitle(entry.user.userName);
    auto& info = pin->pointCalloutInfo;
    info["titleTooltipImage"] = entry.user.portrait;
    info["titleTooltipName"] = entry.user.userName;
    info["titleTooltipId"] = person ? entry.userId : entry.inviteID;
    info["inviteType"] = entry.inviteType;
    // Flags travel as "1" or "0" text in the callout map.
    info["allowBidding"] = entry.allowBidding ? "1" : "0";
    info["isUser"] = person ? "1" : "0";
    info["titleTooltipStatus"] = "等待加入";
    pins.push_back(pin);
    mapView->addAnnotation(pin);
  }
}

void ITnearbyMapController::removeCallout() {
  if (!callout) return;
  mapView->removeAnnotation(callout);
  callout.reset();
}

std::shared_ptr<plat::AnnotationView> ITnearbyMapController::viewForAnnotation(
    plat::MapView& map, const std::shared_ptr<plat::Annotation>& annotation) {
  // The callout annotation gets a reusable callout view and any other point annotation gets a pin;
  // for anything else this returns nullptr.
  if (auto calloutAnnotation = std::dynamic_pointer_cast<ITMapAnnotation>(annotation)) {
    auto view = std::dynamic_pointer_cast<ITAnnotationView>(map.dequeueReusableAnnotationView("calloutview"));
    // A new callout view gets its tooltip once; a reused one already holds it in busInfoView,
    // which the static cast below relies on.
    if (!view) {
      view = ITAnnotationView::initWithAnnotation(annotation, "calloutview");
      auto content = ITMaptitleTooltip::titleTooltip();
      view->contentView->addSubview(content);
      view->busInfoView = content;
    }
    auto tooltip = std::static_pointer_cast<ITMaptitleTooltip>(view->busInfoView);
    tooltip->maptitleToolitipWithDict(calloutAnnotation->locationInfo);
    tooltip->addTargets(
        [weak = weakSelf<ITnearbyMapController>()](plat::Control& sender) {
          auto page = weak.lock();
          auto* button = dynamic_cast<ITBaseButton*>(&sender);
          if (page && button) {
            page->understandMerchantTap(button->btnID, button->indicate == "1", button->type, button->isContentRect);
          }
        },
        this);
    return view;
  }
  if (!std::dynamic_pointer_cast<plat::PointAnnotation>(annotation)) return nullptr;
  auto pin = std::make_shared<plat::AnnotationView>(annotation, "customAnnotation");
  // Nearby entries get the other-person pin image; the own-position pin, a plain point annotation,
  // gets the own image.
  pin->setImageName(std::dynamic_pointer_cast<ITPointAnnotation>(annotation) ? "map_himpin_normal"
                                                                             : "map_mepin_normal");
  pin->setAnimatesDrop(true);
  // The built-in callout is off; didSelectAnnotationView adds the custom callout annotation
  // instead.
  pin->setCanShowCallout(false);
  return pin;
}

void ITnearbyMapController::didSelectAnnotationView(plat::MapView&, plat::AnnotationView& view) {
  auto pin = std::dynamic_pointer_cast<ITPointAnnotation>(view.annotation());
  // Only nearby entries' pins open a callout; the own-position pin is a plain point annotation.
  if (!pin) return;
  const auto at = pin->coordinate();
  // The callout is matched by coordinate, so reselecting its pin leaves it in place, and two
  // entries at the same spot share the first one's callout.
  if (callout && callout->coordinate() == at) return;
  removeCallout();
  callout = ITMapAnnotation::initWithLatitude(at.latitude, at.longitude);
  callout->locationInfo = pin->pointCalloutInfo;
  mapView->addAnnotation(callout);
  mapView->setCenterCoordinate(at, true);
}

void ITnearbyMapController::didDeselectAnnotationView(plat::MapView&, plat::AnnotationView& view) {
  // A deselect of the callout's own view keeps the callout; only the deselect of a view at the
  // callout's coordinate removes it.
  if (!callout || dynamic_cast<ITAnnotationView*>(&view) || !view.annotation()) return;
  if (view.annotation()->coordinate() == callout->coordinate()) removeCallout();
}

void ITnearbyMapController::didUpdateUserLocation(const plat::UserLocation& location) {
  mapView->updateLocationData(location);
  // Each fix replaces the own-position pin, so at most one exists.
  if (ownPosition) mapView->removeAnnotation(ownPosition);
  ownPosition = std::make_shared<plat::PointAnnotation>();
  ownPosition->setCoordinate(location.location);
  mapView->addAnnotation(ownPosition);
  // Locating stops after the first fix, and the 定位 button starts it again.
  locationService_->stopUserLocationService();
  mapView->setCenterCoordinate(location.location, true);
  // The fix is the page's position from now on, and the place reported.
  latitude = coordinateText(location.location.latitude);
  longitude = coordinateText(location.location.longitude);
  changeUserPlaceWithlatitude(latitude, longitude);
}

void ITnearbyMapController::didUpdateUserHeading(const plat::UserLocation& location) {
  mapView->updateLocationData(location);
}

void ITnearbyMapController::changeUserPlaceWithlatitude(const std::string& lat, const std::string& lon) {
  // Without a position nothing is reported; the reply is ignored.
  if (lat.empty() || lon.empty()) return;
  ITAsynTaskExcutor::executeAsynTask([userId = ITCommonUtil::getUserId(), lat,
                                      lon] { return ITHomeSearchService::changeUserPlaceWithuserId(userId, lat, lon); },
                                     [](ITBaseResponse) {});
}

std::shared_ptr<plat::TableViewCell> ITnearbyMapController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                  plat::IndexPath path) {
  return ITNearbyCell::cellWithTableView(table, path);
}

double ITnearbyMapController::heightForRowAtIndexPath(ITBaseTableView&, plat::IndexPath) {
  return ITNearbyCell::kHeight;
}

void ITnearbyMapController::didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) {
  const auto* entry = table.index<ITMyInviteInfo>(path);
  if (!entry) return;
  // Rows with no sellerId are people and open the person's page; the rest open invitation or salon
  // details.
  if (entry->sellerId.empty()) return userinfoDetailView(entry->user.userId);
  linkDetailsView(entry->inviteType, entry->inviteID, entry->allowBidding);
}

void ITnearbyMapController::understandMerchantTap(const std::string& btnID, bool isUser, const std::string& type,
                                                  bool allowBidding) {
  // From the callout, the person flag rather than sellerId decides, and btnID is the userId or
  // inviteID set in placePins.
  if (isUser) return userinfoDetailView(btnID);
  linkDetailsView(type, btnID, allowBidding);
}

void ITnearbyMapController::linkDetailsView(const std::string& inviteType, const std::string& inviteId,
                                            bool allowBidding) {
  std::shared_ptr<plat::ViewController> page;
  // A salon with bidding allowed opens ITsalonDetailsViewController, a salon without it opens
  // ITsalonNospeakerDetailsViewController, and every other type opens the invitation details.
  if (inviteType == "salon" && allowBidding) {
    auto salon = std::make_shared<ITsalonDetailsViewController>();
    salon->inviteId = inviteId;
    page = salon;
  } else if (inviteType == "salon") {
    auto salon = std::make_shared<ITsalonNospeakerDetailsViewController>();
    salon->inviteId = inviteId;
    page = salon;
  } else {
    auto details = ITkeepanappointmentDetailsController::init();
    details->inviteId = inviteId;
    page = details;
  }
  // Without a navigation controller nothing is opened.
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void ITnearbyMapController::userinfoDetailView(const std::string& userId) {
  if (auto* nav = navigationController())
    nav->pushViewController(ITUserInfoViewController::initWithUserId(userId), true);
}

// Tapping the header opens the signed-in person's own page.
void ITnearbyMapController::userInfoTapClick() { userinfoDetailView(ITCommonUtil::getUserId()); }

// The map container covers the list, so hiding it shows the list.
void ITnearbyMapController::hover() { mapContainer->setHidden(!mapContainer->isHidden()); }

void ITnearbyMapController::buttonClose() { ITMapPanelView::slide(mapTooltip, mapTooltipButton); }
