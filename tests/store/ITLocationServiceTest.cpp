/*
 * Drives ITLocationService against plat::MapVendor, whose location fix, geocoding cities and
 * reverse-geocoding answer or error each test sets. Starting the service takes the fix and
 * reverse-geocodes it. It then tells the delegate the address to show, with a centre-animation
 * flag, and stores the result as the level-2 located city that getLocationSDK returns. A geocoding
 * error ends the chain before anything is stored.
 */
#include <gtest/gtest.h>

#include "platform/standins/map/MapVendor.h"
#include "store/ITBaseDBManager.h"
#include "store/ITLocation.h"
#include "store/ITLocationDBManager.h"
#include "store/ITLocationService.h"
#include "support/TestApp.h"

namespace {

// Records, in order, each update the service reports.
struct Listener : ITLocationServiceDelegate {
  std::vector<std::pair<std::string, bool>> heard;  // showAddress, centre-animation flag
  void didUpdateLocation(const ITLocationServiceModel& model, bool isCenterAnimation) override {
    heard.emplace_back(model.showAddress, isCenterAnimation);
  }
  // Tells the service this delegate takes location updates.
  bool hasDidUpdateLocation() const override { return true; }
};

class LocationServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ITBaseDBManager::shareInstance()->open()); }
  std::optional<ITLocation> located() {
    return ITBaseDBManager::shareInstance()->getLocationDBMnager()->getLocationSDK();
  }
  testing_support::TestApp app;
  plat::MapVendor& vendor = plat::MapVendor::shared();
};

}  // namespace

TEST_F(LocationServiceTest, FixIsGeocodedAndStoredAsTheLocatedCity) {
  vendor.setLocationFix(plat::Coordinate{22.54, 114.05});
  vendor.setGeoCodeCities({{"广东省", "深圳市", {22.549637, 114.12144}}});
  auto listener = std::make_shared<Listener>();
  auto service = ITLocationService::initWithDelegate(listener);
  service->startLocationService();
  app.runUntilIdle();

  EXPECT_EQ(listener->heard, (std::vector<std::pair<std::string, bool>>{{"广东省深圳市", true}}));
  // The fix is stored as text with six decimals, longitude before latitude. The code 440300 comes
  // from the city database by the city's name, and the shown address joins province and city.
  EXPECT_EQ(located(), ITLocation(2, "440300", "深圳市", "114.050000", "22.540000", "深圳市", "广东省深圳市"));
}

TEST_F(LocationServiceTest, AddressShowsTheFirstPointOfInterest) {
  plat::ReverseGeoCodeResult answer;
  answer.address = "福田区深南大道";
  answer.addressDetail.city = "不在库中";
  answer.poiList = {{"市民中心", "", {}}, {"图书馆", "", {}}};
  vendor.setReverseGeoCodeAnswer(answer);
  auto listener = std::make_shared<Listener>();
  auto service = ITLocationService::initWithDelegate(listener);
  // A direct reverse geocode passes its own animation flag through to the delegate.
  service->reverseGeoCodeWithCoordinate({22.5, 114.0}, false);
  app.runUntilIdle();

  // The first point of interest's name is shown, with the geocoded address in parentheses.
  EXPECT_EQ(listener->heard, (std::vector<std::pair<std::string, bool>>{{"市民中心(福田区深南大道)", false}}));
  ASSERT_TRUE(located());
  EXPECT_EQ(located()->code, "");  // a city the database does not know is stored without a code
}

TEST_F(LocationServiceTest, GeocodingErrorStoresNothing) {
  vendor.setLocationFix(plat::Coordinate{22.54, 114.05});
  // Error 4 from reverse geocoding is logged with its code, and no located city is stored.
  vendor.setReverseGeoCodeError(4);
  auto service = ITLocationService::init();
  service->startLocationService();
  app.runUntilIdle();
  EXPECT_EQ(located(), std::nullopt);
  EXPECT_NE(app.logText().find("地理位置反解析失败，4"), std::string::npos);
}
