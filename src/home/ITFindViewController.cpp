#include "home/ITFindViewController.h"

#include "appointments/ITkeepanappointmentController.h"
#include "core/ITCommonUtil.h"
#include "core/ITViewKit.h"
#include "invitations/ITVarudazStarVIewController.h"
#include "places/ITnearbyMapController.h"  // its entry here is hidden
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "profiles/ITSeePeopleViewController.h"  // its entry here is hidden

namespace {

using plat::Rect;
constexpr double kRowHeight = 50;

}  // namespace

ITFindViewController::ITFindViewController() { setTitle("发现"); }

void ITFindViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  buildEntries();
  setupGestureRecognizer();
  setup();
}

void ITFindViewController::buildEntries() {
  auto& root = *view();
  const double w = root.bounds().width();
  auto entry = [&](const char* identifier, const char* text, double y) {
    auto row = plat::makeView<UIViewLinkmanTouch>(identifier, Rect(0, y, w, kRowHeight));
    row->setBackgroundColor(plat::Color::whiteColor());
    core::makeLabel(std::string(identifier) + "Label", Rect(15, 0, w - 30, kRowHeight), row.get())->setText(text);
    root.addSubview(row);
    return row;
  };
  friendView = entry("friendView", "好友圈", 15);
  celebrityView = entry("celebrityView", "邀约明星", friendView->frame().maxY() + 15);
  WouldliketoseepeopleLine =
      core::makeBox("WouldliketoseepeopleLine", Rect(15, celebrityView->frame().maxY(), w - 15, 1), &root);
  imagineVIew = entry("imagineVIew", "可能想见的人", WouldliketoseepeopleLine->frame().maxY());
  nearbyView = entry("nearbyView", "附近的邀约", imagineVIew->frame().maxY() + 15);
}

void ITFindViewController::setup() {
  nearbyView->setHidden(true);
  imagineVIew->setHidden(true);
  WouldliketoseepeopleLine->setHidden(true);
  layoutWouldliketoseepeopleConstraint = 0;
}

void ITFindViewController::setupGestureRecognizer() {
  auto page = self<ITFindViewController>();
  auto attach = [&](UIViewLinkmanTouch& row, void (ITFindViewController::*action)()) {
    auto tap = std::make_shared<plat::TapGestureRecognizer>();
    tap->addTarget(page, action);
    row.addGestureRecognizer(tap);
  };
  attach(*friendView, &ITFindViewController::friendGestureRecognizer);
  attach(*celebrityView, &ITFindViewController::celebrityViewGestureRecognizer);
  attach(*imagineVIew, &ITFindViewController::imagineViewGestureRecognizer);
  attach(*nearbyView, &ITFindViewController::nearbyViewGestureRecognizer);
}

// The coordinates follow where the phone is, the city follows the user's choice.
void ITFindViewController::friendGestureRecognizer() {
  auto page = std::make_shared<ITkeepanappointmentController>();
  if (auto here = ITCommonUtil::getLocationSDK()) {
    page->latitude = here->latitude;
    page->longitude = here->longitude;
  }
  page->code = ITCommonUtil::getLocationCode();
  page->userId = ITCommonUtil::getUserId();
  page->setTitle("好友圈");
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void ITFindViewController::celebrityViewGestureRecognizer() {
  if (auto* nav = navigationController())
    nav->pushViewController(std::make_shared<ITVarudazStarVIewController>(), true);
}

// The find page offers the friend circle and the star publishers only: setup hides the see-people entry (and the
// nearby one), so no user taps it. Its handler still opens the list, so that showing the entry is all it takes to
// offer the list on this page; meanwhile the simulator reaches it with `goto see-people`.
void ITFindViewController::imagineViewGestureRecognizer() {
  if (auto* nav = navigationController()) nav->pushViewController(std::make_shared<ITSeePeopleViewController>(), true);
}

void ITFindViewController::nearbyViewGestureRecognizer() {
  auto page = std::make_shared<ITnearbyMapController>();
  if (auto here = ITCommonUtil::getLocationSDK()) {
    page->latitude = here->latitude;
    page->longitude = here->longitude;
  }
  if (auto* nav = navigationController()) nav->pushViewController(page, true);
}
