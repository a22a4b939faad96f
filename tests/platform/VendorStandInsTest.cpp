#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/standins/map/GeoCodeSearch.h"
#include "platform/standins/map/LocationService.h"
#include "platform/standins/map/MapManager.h"
#include "platform/standins/map/MapVendor.h"
#include "platform/standins/push/PushClient.h"
#include "support/platform/TestContext.h"

using testing_support::TestContext;

TEST(PushClientStandIn, RecordsEveryCallInOrder) {
  TestContext t;
  auto& push = plat::PushClient::shared();
  push.registerForRemoteNotificationTypes(plat::kPushNotificationTypeBadge | plat::kPushNotificationTypeSound |
                                          plat::kPushNotificationTypeAlert);
  push.setupWithOption(nlohmann::json::object());
  push.registerDeviceToken("a1b2");
  push.handleRemoteNotification({{"toId", "u1"}});
  push.setAlias("u_1");

  std::vector<std::string> operations;
  // calls() without a name lists every recorded call in order; with a name it keeps only those
  // calls.
  for (const auto& call : push.calls()) operations.push_back(call.operation);
  EXPECT_EQ(operations, (std::vector<std::string>{"registerForRemoteNotificationTypes", "setupWithOption",
                                                  "registerDeviceToken", "handleRemoteNotification", "setAlias"}));
  // registeredTypes gives back the combined flags that were passed in.
  EXPECT_EQ(push.registeredTypes(), 7);
  EXPECT_EQ(push.deviceToken(), "a1b2");
  // A call's argument is recorded as JSON text.
  EXPECT_EQ(push.calls("handleRemoteNotification")[0].argument, R"({"toId":"u1"})");
  EXPECT_EQ(push.alias(), "u_1");
}

TEST(PushClientStandIn, AliasCallbackComesLaterWithTheSetResult) {
  TestContext t;
  auto& push = plat::PushClient::shared();
  push.setAlias("first");
  // The result code set here is the one reported to the next callback; the first alias, set before
  // it, took effect.
  push.setAliasResultCode(6002);
  int code = -1;
  std::string reported;
  push.setAlias("second", [&](int resultCode, const std::set<std::string>&, const std::string& alias) {
    code = resultCode;
    reported = alias;
  });
  // The callback does not run within setAlias; it waits for the loop.
  EXPECT_EQ(code, -1);
  t.runUntilIdle();
  EXPECT_EQ(code, 6002);
  EXPECT_EQ(reported, "second");
  EXPECT_EQ(push.alias(), "first");  // a refused change keeps the alias the service had
}

namespace {

struct LocationRecorder : plat::LocationServiceDelegate {
  std::vector<plat::Coordinate> fixes;
  std::vector<int> failures;
  int starts = 0, stops = 0;
  void willStartLocatingUser() override { ++starts; }
  void didStopLocatingUser() override { ++stops; }
  void didUpdateUserLocation(const plat::UserLocation& location) override { fixes.push_back(location.location); }
  void didFailToLocateUserWithError(const plat::LocationError& error) override { failures.push_back(error.code); }
};

struct GeoCodeRecorder : plat::GeoCodeSearchDelegate {
  std::vector<std::pair<std::string, int>> answers;
  void onGetReverseGeoCodeResult(plat::GeoCodeSearch*, const plat::ReverseGeoCodeResult& result, int error) override {
    answers.emplace_back(result.addressDetail.city, error);
  }
};

}  // namespace

TEST(MapStandIn, ManagerStartAnswersWhatTheTestSet) {
  TestContext t;
  plat::MapManager manager;
  // Start succeeds by default, fails once setStartSucceeds(false) is set, and both calls are
  // recorded either way.
  EXPECT_TRUE(manager.start("key-1"));
  plat::MapVendor::shared().setStartSucceeds(false);
  EXPECT_FALSE(manager.start("key-1"));
  EXPECT_EQ(plat::MapVendor::shared().calls("start").size(), 2u);
}

TEST(MapStandIn, StartedServiceReportsTheSetFixOnTheMainLoop) {
  TestContext t;
  auto& vendor = plat::MapVendor::shared();
  vendor.setLocationFix(plat::Coordinate{22.5, 114.0});
  auto recorder = std::make_shared<LocationRecorder>();
  plat::LocationService service;
  service.setDelegate(recorder);
  service.startUserLocationService();
  // willStartLocatingUser is heard at once; the fix waits for the drain.
  EXPECT_EQ(recorder->starts, 1);
  EXPECT_TRUE(recorder->fixes.empty());
  t.runUntilIdle();
  ASSERT_EQ(recorder->fixes.size(), 1u);
  EXPECT_EQ(recorder->fixes[0], (plat::Coordinate{22.5, 114.0}));

  // A delivered location reaches the running service without a drain.
  vendor.deliverLocation(plat::Coordinate{39.9, 116.4});
  EXPECT_EQ(recorder->fixes.size(), 2u);
  service.stopUserLocationService();
  // After the stop the service ignores deliveries, and the delegate hears exactly one stop.
  vendor.deliverLocation(plat::Coordinate{1, 1});
  EXPECT_EQ(recorder->fixes.size(), 2u);
  EXPECT_EQ(recorder->stops, 1);
}

TEST(MapStandIn, FixIsLostWhenTheServiceStopsOrTheDelegateGoesFirst) {
  TestContext t;
  plat::MapVendor::shared().setLocationFix(plat::Coordinate{22.5, 114.0});
  auto recorder = std::make_shared<LocationRecorder>();
  plat::LocationService stopped;
  stopped.setDelegate(recorder);
  stopped.startUserLocationService();
  // Stopped before the queued fix is delivered, so the fix never arrives.
  stopped.stopUserLocationService();
  plat::LocationService detached;
  detached.setDelegate(recorder);
  detached.startUserLocationService();
  // The delegate is cleared while the service keeps running; the queued fix finds no one to tell.
  detached.setDelegate({});
  t.runUntilIdle();
  EXPECT_TRUE(recorder->fixes.empty());
}

TEST(MapStandIn, StartedServiceReportsTheSetFailure) {
  TestContext t;
  plat::MapVendor::shared().setLocationFailure(plat::LocationError{1, "denied"});
  auto recorder = std::make_shared<LocationRecorder>();
  plat::LocationService service;
  service.setDelegate(recorder);
  service.startUserLocationService();
  t.runUntilIdle();
  // The set failure reaches the delegate as code 1, with no fix.
  EXPECT_EQ(recorder->failures, std::vector<int>{1});
  EXPECT_TRUE(recorder->fixes.empty());
}

TEST(MapStandIn, GeocoderAnswersTheErrorTheAnswerOrTheNearestCity) {
  TestContext t;
  auto& vendor = plat::MapVendor::shared();
  auto recorder = std::make_shared<GeoCodeRecorder>();
  plat::GeoCodeSearch search;
  search.setDelegate(recorder);

  // With no cities configured the call is still accepted, but the answer is not found, with an
  // empty city.
  EXPECT_TRUE(search.reverseGeoCode({22.54, 114.05}));
  vendor.setGeoCodeCities({{"广东省", "深圳市", {22.549637, 114.12144}}, {"北京市", "北京市", {39.90, 116.40}}});
  // The answer is the nearest configured city: this point lies close to the first city's centre,
  // and the next one lies by the second.
  search.reverseGeoCode({22.54, 114.05});
  search.reverseGeoCode({40.1, 116.2});
  plat::ReverseGeoCodeResult set;
  set.addressDetail.city = "厦门市";
  // A set answer wins over the nearest city; an error set after it wins over both and comes with
  // an empty city.
  vendor.setReverseGeoCodeAnswer(set);
  search.reverseGeoCode({0, 0});
  vendor.setReverseGeoCodeError(4);
  search.reverseGeoCode({0, 0});
  // All five answers arrive in call order after one drain.
  t.runUntilIdle();

  EXPECT_EQ(recorder->answers,
            (std::vector<std::pair<std::string, int>>{
                {"", plat::kGeoCodeResultNotFound}, {"深圳市", 0}, {"北京市", 0}, {"厦门市", 0}, {"", 4}}));
  // The coordinate is recorded as latitude then longitude, with six decimals each.
  EXPECT_EQ(vendor.calls("reverseGeoCode")[0].argument, "22.540000,114.050000");
}

TEST(MapStandIn, ReleasedGeocoderGetsNoAnswer) {
  TestContext t;
  // An answer is set so that any delivery would show up in the recorder.
  plat::MapVendor::shared().setReverseGeoCodeAnswer(plat::ReverseGeoCodeResult{});
  auto recorder = std::make_shared<GeoCodeRecorder>();
  {
    plat::GeoCodeSearch search;
    search.setDelegate(recorder);
    // The searcher is destroyed before the drain, so its queued answer is dropped.
    search.reverseGeoCode({1, 1});
  }
  t.runUntilIdle();
  EXPECT_TRUE(recorder->answers.empty());
}
