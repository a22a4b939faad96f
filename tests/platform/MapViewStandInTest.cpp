#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/standins/map/MapCommands.h"
#include "platform/standins/map/MapVendor.h"
#include "platform/standins/map/MapView.h"
#include "platform/standins/map/PoiSearch.h"
#include "platform/ui/CommandShell.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "support/platform/TestContext.h"

using testing_support::TestContext;

namespace {

// Records what the map told it and gives every annotation a pin of the reuse identifier "pin".
struct MapRecorder : plat::MapViewDelegate {
  std::vector<std::string> heard;
  std::shared_ptr<plat::AnnotationView> viewForAnnotation(plat::MapView& map,
                                                          const std::shared_ptr<plat::Annotation>& a) override {
    // A queued view is asked for before a new one is made, so a view freed by a removed annotation
    // is given to the next annotation; the last check of the first test depends on this path.
    auto view = map.dequeueReusableAnnotationView("pin");
    if (!view) view = std::make_shared<plat::AnnotationView>(a, "pin");
    // Logged after the view is chosen, whether it was reused or new; the first test expects these
    // entries as soon as annotations are added, before any selection.
    heard.push_back("view " + a->title());
    return view;
  }
  void didSelectAnnotationView(plat::MapView&, plat::AnnotationView& v) override {
    heard.push_back("select " + v.annotation()->title());
  }
  void didDeselectAnnotationView(plat::MapView&, plat::AnnotationView& v) override {
    heard.push_back("deselect " + v.annotation()->title());
  }
};

std::shared_ptr<plat::PointAnnotation> point(const std::string& title, double lat, double lon) {
  auto a = std::make_shared<plat::PointAnnotation>();
  a->setTitle(title);
  a->setCoordinate({lat, lon});
  return a;
}

struct PoiRecorder : plat::PoiSearchDelegate {
  std::vector<plat::PoiInfo> places;
  // -1 stands for "not answered yet", so the search test resets it after each case and can tell a
  // missing callback from a real code.
  int error = -1;
  void onGetPoiResult(plat::PoiSearch*, const plat::PoiResult& result, int code) override {
    // Overwritten on every answer, so a not-found answer leaves the list empty, as the check after
    // the loop expects.
    places = result.poiInfoList;
    error = code;
  }
};

}  // namespace

TEST(MapViewStandIn, OneSelectionAtATimeAndTheDelegateHearsBothEnds) {
  TestContext t;
  plat::MapView map(plat::Rect(0, 0, 300, 300));
  auto recorder = std::make_shared<MapRecorder>();
  map.setDelegate(recorder);
  auto a = point("a", 22.53, 113.95), b = point("b", 22.54, 113.96);
  map.addAnnotations({a, b});
  // Adding a again is a duplicate: the count stays at 2 and the delegate hears no third "view".
  map.addAnnotation(a);
  EXPECT_EQ(map.annotations().size(), 2u) << "an annotation is on the map once";
  map.selectAnnotation(a, true);
  // Reselecting the selected annotation is silent, which is why the expected log holds a single
  // "select a".
  map.selectAnnotation(a, true);
  // Only one annotation can be selected, so choosing b first deselects a: "deselect a" comes
  // before "select b".
  map.selectAnnotation(b, true);
  EXPECT_EQ(recorder->heard, (std::vector<std::string>{"view a", "view b", "select a", "deselect a", "select b"}));
  EXPECT_EQ(map.selectedAnnotation(), b);
  // Removing the selected annotation clears the selection and takes its view off the map, as the
  // next two checks show.
  map.removeAnnotation(b);
  EXPECT_EQ(map.selectedAnnotation(), nullptr);
  EXPECT_EQ(map.viewForAnnotation(*b), nullptr);
  // The removed view is handed out again for the same reuse identifier.
  auto c = point("c", 22.55, 113.97);
  map.addAnnotation(c);
  // a's view plus the freed view now serving c make two subviews; b's view is not left behind as a
  // third.
  EXPECT_EQ(map.subviews().size(), 2u);
}

TEST(MapViewStandIn, ViewsStandAtTheirCoordinatesAndOnlyThoseOnTheMapCanBeSeen) {
  TestContext t;
  plat::MapView map(plat::Rect(0, 0, 300, 300));
  // The zoom level is set before centring, since both decide where a coordinate falls on the 300
  // by 300 frame.
  map.setZoomLevel(14);
  map.setCenterCoordinate({22.53, 113.95}, true);
  EXPECT_TRUE(map.lastCentringAnimated());
  auto centre = point("centre", 22.53, 113.95), east = point("east", 22.53, 113.952), far = point("far", 23.5, 113.95);
  map.addAnnotations({centre, east, far});
  // The centre coordinate projects to the middle of the frame: half of 300 on each axis gives
  // (150, 150).
  EXPECT_EQ(map.viewForAnnotation(*centre)->center(), (plat::Point{150, 150}));
  // A larger longitude lies to the right; a shift of 0.002 degrees at zoom 14 is still inside the
  // frame, so the pin stays visible.
  EXPECT_GT(map.viewForAnnotation(*east)->center().x, 150);
  EXPECT_FALSE(map.viewForAnnotation(*east)->isHidden());
  // Almost a degree north of the centre is off the frame at this zoom; the view stays on the map
  // but is hidden.
  EXPECT_TRUE(map.viewForAnnotation(*far)->isHidden());
  map.setUserTrackingMode(plat::UserTrackingMode::Follow);
  // In follow mode a location update recentres the map on the fix, which is far's coordinate here,
  // and that brings far into view.
  map.updateLocationData({{23.5, 113.95}, 0});
  EXPECT_FALSE(map.viewForAnnotation(*far)->isHidden()) << "following the user brings the fix to the centre";
}

TEST(MapViewStandIn, ATapOnAPinSelectsIt) {
  TestContext t;
  plat::Driver driver;
  auto page = std::make_shared<plat::ViewController>();
  auto window = std::make_shared<plat::Window>();
  window->setRootViewController(std::make_shared<plat::NavigationController>(page));
  window->makeKeyAndVisible();
  // The driver is drained so the window and page are in place before the map joins the page.
  driver.runUntilIdle();
  auto map = plat::makeView<plat::MapView>("map", plat::Rect(0, 0, 300, 300));
  auto recorder = std::make_shared<MapRecorder>();
  map->setDelegate(recorder);
  page->view()->addSubview(map);
  // Layout gives the map its frame, which the pin positions are computed from.
  map->layoutIfNeeded();
  auto a = point("海岸会议中心", 22.53, 113.95);
  // Centring without animation on the pin's own coordinate puts the pin at the middle of the map,
  // where the tap will land.
  map->setCenterCoordinate(a->coordinate(), false);
  map->addAnnotation(a);
  driver.runUntilIdle();
  // tap returns false when the view cannot be hit; the driver's error and screen text are printed
  // to show why.
  ASSERT_TRUE(driver.tap(map->viewForAnnotation(*a))) << driver.lastError() << driver.screenText();
  EXPECT_EQ(map->selectedAnnotation(), a);
  // The screen text quotes the pin's title and marks it "(selected)" once the tap has selected it.
  EXPECT_NE(driver.screenText().find("\"海岸会议中心\" (selected)"), std::string::npos) << driver.screenText();
  // The window the test made visible is emptied and hidden again at the end.
  window->setRootViewController(nullptr);
  window->setHidden(true);
}

TEST(MapViewStandIn, PointSearchAnswersTheCityCentreTheSetAnswerOrTheError) {
  TestContext t;
  auto& vendor = plat::MapVendor::shared();
  // A single city is configured with its centre: a search in it answers one place, while a search
  // in any other city answers not found.
  vendor.setGeoCodeCities({{"广东省", "深圳市", {22.54, 114.05}}});
  auto recorder = std::make_shared<PoiRecorder>();
  plat::PoiSearch search;
  search.setDelegate(recorder);
  struct Case {
    std::string city;
    int error;
    size_t places;
  };
  for (const Case& c : {Case{"深圳市", plat::kSearchNoError, 1}, Case{"汕头市", plat::kSearchResultNotFound, 0}}) {
    // The request carries page index 0, page capacity 10, the city, and a keyword made from the
    // city name; true means it was accepted, not answered.
    ASSERT_TRUE(search.poiSearchInCity({0, 10, c.city, c.city + "政府"}));
    EXPECT_EQ(recorder->error, -1) << "the answer comes later";
    // Draining the context delivers the queued answer to the delegate.
    t.runUntilIdle();
    EXPECT_EQ(recorder->error, c.error) << c.city;
    ASSERT_EQ(recorder->places.size(), c.places) << c.city;
    // Reset so the next case can show whether its own answer arrived.
    recorder->error = -1;
  }
  EXPECT_EQ(recorder->places.size(), 0u);
  // A set search error wins even for the configured city.
  vendor.setPoiSearchError(plat::kSearchAmbiguousKeyword);
  search.poiSearchInCity({0, 10, "深圳市", "深圳市政府"});
  t.runUntilIdle();
  EXPECT_EQ(recorder->error, plat::kSearchAmbiguousKeyword);
  // Three searches so far, the two cases and the error case; the first argument is recorded as
  // JSON with its keys in alphabetical order.
  ASSERT_EQ(vendor.calls("poiSearchInCity").size(), 3u);
  EXPECT_EQ(vendor.calls("poiSearchInCity")[0].argument,
            R"({"city":"深圳市","keyword":"深圳市政府","pageCapacity":10,"pageIndex":0})");
  {
    // The searcher is destroyed at the closing brace, before the loop runs, so its queued answer
    // must be dropped and the recorder keeps -1.
    plat::PoiSearch gone;
    gone.setDelegate(recorder);
    recorder->error = -1;
    gone.poiSearchInCity({0, 10, "深圳市", "深圳市政府"});
  }
  t.runUntilIdle();
  EXPECT_EQ(recorder->error, -1) << "a searcher released before its answer gets none";
}

TEST(MapViewStandIn, TheLocateCommandSetsTheFixAndRefusesNonsense) {
  TestContext t;
  plat::Driver driver;
  plat::CommandShell shell(driver);
  plat::addMapCommands(shell);
  // A latitude of 91 lies outside -90 to 90, so the command refuses it.
  EXPECT_FALSE(shell.execute("locate 91 10").ok);
  // A longitude that is not a number is refused as well.
  EXPECT_FALSE(shell.execute("locate 22.5 east").ok);
  EXPECT_TRUE(shell.execute("locate 22.5 113.9").ok);
  // An accepted locate stores its fix on the shared vendor, which is where the check reads it
  // back.
  ASSERT_TRUE(plat::MapVendor::shared().locationFix());
  EXPECT_EQ(*plat::MapVendor::shared().locationFix(), (plat::Coordinate{22.5, 113.9}));
}
