/*
 * Tests the nearby map page ITnearbyMapController against the fake server. Each fixture instance
 * answers the vicinity count with 7 and accepts place reports, and open() pushes the page at a
 * fixed position. Entry pins are rebuilt for each getVicinity reply, next to a separate
 * own-position annotation. Location fixes become the page position and are reported through
 * changeUserPlace. One callout follows the selected pin, and a row opens a salon, an invitation or
 * a profile depending on its entry.
 */
#include <memory>
#include <string>
#include <vector>

#include "PlacesFixture.h"
#include "accounts/ITLoginViewController.h"
#include "accounts/ITUser.h"
#include "appointments/ITkeepanappointmentDetailsController.h"
#include "places/ITMapAnnotation.h"
#include "places/ITPointAnnotation.h"
#include "places/ITnearbyMapController.h"
#include "platform/graphics/Image.h"
#include "platform/standins/map/MapVendor.h"
#include "profiles/ITUserInfoViewController.h"
#include "salons/ITsalonDetailsViewController.h"
#include "salons/ITsalonNospeakerDetailsViewController.h"

namespace {

using namespace places_test;

// Builds a vicinity entry with publisher u-id, a seller id that may be empty, and the seller's
// coordinates as strings; inviteType and allowBidding decide which page a row opens.
json entry(const std::string& id, const std::string& sellerId, const std::string& lat, const std::string& lon,
           const std::string& inviteType = "", bool allowBidding = false) {
  return {{"id", id},
          {"userId", "u-" + id},
          {"sellerId", sellerId},
          {"inviteType", inviteType},
          {"allowBidding", allowBidding},
          {"distance", "1234"},
          {"user", {{"userId", "u-" + id}, {"userName", "发布人" + id}, {"portrait", "face" + id + ".jpg"}}},
          {"seller", {{"latitude", lat}, {"longitude", lon}, {"city", "深圳市"}}}};
}

class NearbyMapTest : public PlacesFixture {
 protected:
  // Each test starts with a header count of 7 and an empty success for place reports.
  NearbyMapTest() {
    reply("inviteService", "getVicinitySatoriCount", "7");
    reply("userService", "changeUserPlace", nullptr);
  }
  std::shared_ptr<ITnearbyMapController> open() {
    auto map = std::make_shared<ITnearbyMapController>();
    map->latitude = "22.54";
    map->longitude = "114.05";
    push(map);
    return map;
  }
  // The pins of entries, without the own position and the callout.
  static size_t entryPins(const ITnearbyMapController& map) {
    size_t n = 0;
    for (const auto& a : map.mapView->annotations()) n += dynamic_cast<ITPointAnnotation*>(a.get()) ? 1 : 0;
    return n;
  }
};

TEST_F(NearbyMapTest, PinsFollowTheListForEveryReplyAndKeepTheOwnPosition) {
  plat::MapVendor::shared().setLocationFix(plat::Coordinate{22.5, 113.9});
  // Entry 3 has no coordinates and entry 4 sits at 0,0, so only entries 1 and 2 get pins.
  reply("inviteService", "getVicinity",
        page({entry("1", "m-1", "22.53", "113.95"), entry("2", "", "22.52", "113.94"), entry("3", "m-3", "", ""),
              entry("4", "m-4", "0", "0")},
             1, 4));
  auto map = open();
  EXPECT_EQ(map->title(), "附近");
  EXPECT_EQ(entryPins(*map), 2u) << "an entry without coordinates or at 0,0 gets no pin";
  ASSERT_TRUE(map->ownPosition);
  // Entry 2 has no seller, so its pin describes the publisher (isUser "1" and the user's id),
  // while entry 1's pin carries the entry id.
  const auto& person = map->pins[1]->pointCalloutInfo;
  EXPECT_EQ(person.at("isUser"), "1");
  EXPECT_EQ(person.at("titleTooltipId"), "u-2");
  EXPECT_EQ(map->pins[0]->pointCalloutInfo.at("titleTooltipId"), "1");

  ASSERT_TRUE(h.driver.pullDown("tableView")) << h.driver.lastError();
  h.settle();
  EXPECT_EQ(entryPins(*map), 2u) << "a second reply rebuilds the pins instead of doubling them";

  reply("inviteService", "getVicinity", page({}, 1, 0));
  ASSERT_TRUE(h.driver.pullDown("tableView")) << h.driver.lastError();
  h.settle();
  EXPECT_EQ(entryPins(*map), 0u);
  // After an empty reply all entry pins go, only the own position remains, and the empty tip is
  // shown.
  EXPECT_EQ(map->mapView->annotations().size(), 1u) << "the own position stays";
  EXPECT_TRUE(toasted("tips_search_nearby_emtpy"));
}

TEST_F(NearbyMapTest, EveryFixBecomesThePositionAndIsReportedAsTheUsersPlace) {
  auto& vendor = plat::MapVendor::shared();
  vendor.setLocationFix(plat::Coordinate{22.5, 113.9});
  reply("inviteService", "getVicinity", page({entry("1", "m-1", "22.53", "113.95")}, 1, 1));
  auto map = open();
  // The header shows the vicinity count that the constructor answered.
  EXPECT_EQ(labelText("headNumberofpeople"), "7");
  auto reports = sent("userService", "changeUserPlace");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]["userId"], "u-1");
  // The fix is reported as the user's place with six decimals and also replaces the latitude that
  // open() set.
  EXPECT_EQ(reports[0]["latitude"], "22.500000");
  EXPECT_EQ(reports[0]["longitude"], "113.900000");
  EXPECT_EQ(map->latitude, "22.500000");

  auto firstOwn = map->ownPosition;
  // A new fix applies once the update button is tapped, and it creates a new own-position
  // annotation instead of moving the old one.
  vendor.setLocationFix(plat::Coordinate{22.6, 114.0});
  map->hover();
  h.settle();
  h.tap("updateMyLocationBtn");
  EXPECT_NE(map->ownPosition, firstOwn);
  EXPECT_EQ(map->mapView->annotations().size(), 2u) << "one entry pin and one own position";
  reports = sent("userService", "changeUserPlace");
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1]["latitude"], "22.600000");
  // The list asks around the page's position.
  ASSERT_TRUE(h.driver.pullDown("tableView")) << h.driver.lastError();
  h.settle();
  // The reload asks around the updated position and sends satori as 15.
  EXPECT_EQ(sent("inviteService", "getVicinity").back()["latitude"], "22.600000");
  EXPECT_EQ(sent("inviteService", "getVicinity").back()["satori"], "15");
}

TEST_F(NearbyMapTest, OneCalloutFollowsTheSelectedPinAndItsButtonOpensTheEntry) {
  reply("inviteService", "getVicinity",
        page({entry("1", "m-1", "22.53", "113.95"), entry("2", "", "22.52", "113.94")}, 1, 2));
  auto map = open();
  map->hover();
  h.settle();
  map->mapView->selectAnnotation(map->pins[0], true);
  h.settle();
  auto callout = map->callout;
  ASSERT_TRUE(callout);
  EXPECT_EQ(callout->coordinate(), map->pins[0]->coordinate());
  // Deselecting is what removes the callout; the next selection makes a fresh one.
  map->mapView->deselectAnnotation(map->pins[0], false);
  h.settle();
  EXPECT_FALSE(map->callout) << "deselecting the pin removes its callout";
  map->mapView->selectAnnotation(map->pins[1], true);
  h.settle();
  ASSERT_TRUE(map->callout);
  // Selecting pin 2 centres the map on it. Because entry 2 has no seller, its callout button opens
  // the publisher's profile.
  EXPECT_EQ(map->mapView->centerCoordinate(), map->pins[1]->coordinate());
  h.tap("titleTooltipButton");
  auto* profile = dynamic_cast<ITUserInfoViewController*>(top());
  ASSERT_NE(profile, nullptr) << h.screen();
  EXPECT_EQ(profile->userId, "u-2");
}

TEST_F(NearbyMapTest, ARowOpensTheSalonTheInvitationOrThePublisher) {
  // Entry 1 is a salon with bidding, entry 2 a salon without bidding, entry 3 a plain invitation,
  // and entry 4 has no seller.
  reply("inviteService", "getVicinity",
        page({entry("1", "m-1", "22.53", "113.95", "salon", true), entry("2", "m-1", "22.53", "113.95", "salon"),
              entry("3", "m-1", "22.53", "113.95"), entry("4", "", "22.53", "113.95")},
             1, 4));
  open();
  struct Case {
    int row;
    const char* kind;
    std::string id;
  };
  for (const Case& c :
       {Case{0, "speaker salon", "1"}, Case{1, "salon", "2"}, Case{2, "details", "3"}, Case{3, "profile", "u-4"}}) {
    SCOPED_TRACE(c.kind);
    ASSERT_TRUE(h.driver.selectRow("tableView", c.row)) << h.driver.lastError();
    h.settle();
    std::string opened;
    // The opened page is identified by its type and the id it received; at most one of the casts
    // matches.
    if (auto* p = dynamic_cast<ITsalonDetailsViewController*>(top())) opened = "speaker salon " + p->inviteId;
    if (auto* p = dynamic_cast<ITsalonNospeakerDetailsViewController*>(top())) opened = "salon " + p->inviteId;
    if (auto* p = dynamic_cast<ITkeepanappointmentDetailsController*>(top())) opened = "details " + p->inviteId;
    if (auto* p = dynamic_cast<ITUserInfoViewController*>(top())) opened = "profile " + p->userId;
    EXPECT_EQ(opened, std::string(c.kind) + " " + c.id);
    h.nav->popViewController(false);
    h.settle();
  }
}

}  // namespace

TEST_F(NearbyMapTest, TheHeaderShowsTheUsersSexIconAndScoreAsStars) {
  struct Case {
    const char* sex;
    const char* icon;
  };
  // A sex of SECRET shows no image at all.
  for (const Case& c : {Case{"MALE", "icon_sex_male"}, Case{"FEMALE", "icon_sex_famale"}, Case{"SECRET", ""}}) {
    SCOPED_TRACE(c.sex);
    ITUser user = testing_support::testUser("u-1", "tok-1");
    user.sex = c.sex;
    user.userScore = "84";
    // Storing the logged-in user before opening lets the header read its sex and score.
    ASSERT_TRUE(ITLoginViewController::storeLoggedInUser(user));
    reply("inviteService", "getVicinity", page({}, 1, 0));
    auto map = open();
    auto image = map->genderView->imageForState(0);
    EXPECT_EQ(image ? image->name() : std::string(), c.icon);
    // A score of 84 is shown with one decimal and a suffix.
    EXPECT_EQ(labelText("headUserAuthenticationScore"), "84.0分");
    h.nav->popViewController(false);
    h.settle();
  }
}
