// Publishing a speaker salon as a user: the days after the server's date, the venue rows with their slot grid and
// the one chosen slot, the publish request as sent, the password switch, the mode codes from the settings, and the
// server time that fails or cannot be read.

#include <gtest/gtest.h>

#include "appointments/AttendeePagesFixture.h"
#include "core/ITBaseTableView.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Switch.h"
#include "salons/ITIssuedSalonController.h"
#include "salons/ITPlaceTimeSelectCell.h"
#include "salons/ITSalonModeCodeUtils.h"
#include "salons/ITSelectAppTypeUtils.h"
#include "salons/ITsalonDetailsViewController.h"

namespace attendee_test {
namespace {

namespace Mode = ITSelectAppTypeUtils;
// The venue-list replies and lookups pass this service name explicitly; the other calls in this
// file name no service.
constexpr const char* kSeller = "sellerService";

// Every slot shares the same time text and room, so slots differ only by id; free sets
// isCanBeUsed.
json slot(const std::string& id, bool free = true) {
  return {{"id", id}, {"timeStr", "14:00-16:00"}, {"isCanBeUsed", free}, {"roomId", "r-1"}};
}

// Slots are numbered from zero as "<id>-t<k>", so venue("m-1", 3) gives m-1-t0 to m-1-t2. The slot
// at index busy is marked not free; the default -1 matches no index, so all slots stay free.
json venue(const std::string& id, int slots, int busy = -1) {
  json times = json::array();
  for (int k = 0; k < slots; ++k) times.push_back(slot(id + "-t" + std::to_string(k), k != busy));
  return {{"sellerId", id}, {"sellerName", "会场" + id}, {"sellerAddress", "朝阳区"}, {"conferenceTimes", times}};
}

class SalonPublish : public AttendeePages {
 protected:
  // Opens the publish page with a chosen location whose code 110100 later goes out as "code" in
  // the venue request. The call passes lon before lat, and empty coordinates stand for a missing
  // position.
  ITIssuedSalonController* open(const std::string& lat = "39.9087", const std::string& lon = "116.4600") {
    auto page = std::make_shared<ITIssuedSalonController>();
    page->setSelectLocation(ITLocation(1, "110100", "北京", lon, lat, "北京", ""));
    h.openPage(page);
    h.settle();
    return page.get();
  }
  // Finds the k-th slot button of the venue at row (section 0) by its tag, offset from
  // kFirstSlotTag; returns null when the table gives no cell for that row.
  ITTimeValidButton* slotButton(int row, int k) {
    auto* cell = dynamic_cast<ITPlaceTimeSelectCell*>(static_cast<plat::TableView*>(list())->cellForRow({0, row}));
    if (!cell) return nullptr;
    return dynamic_cast<ITTimeValidButton*>(cell->timeView->viewWithTag(ITPlaceTimeSelectCell::kFirstSlotTag + k));
  }
  ITBaseTableView* list() { return dynamic_cast<ITBaseTableView*>(h.driver.findAny("tableView")); }
  void tapVenue(int row) {
    auto* cell = dynamic_cast<ITPlaceTimeSelectCell*>(static_cast<plat::TableView*>(list())->cellForRow({0, row}));
    ASSERT_NE(cell, nullptr);
    h.tap(cell->placeView.get());
  }
  // Each publish request carries its payload under "str"; this returns those payloads in the order
  // they were sent.
  std::vector<json> publishes() {
    std::vector<json> out;
    for (const auto& p : sent("publishSalonInvite")) out.push_back(p["str"]);
    return out;
  }
};

TEST_F(SalonPublish, TheDaysFollowTheServerAndThePublicationSendsTheServerTimePlusTheOffsets) {
  // Server date 2016-03-30 makes the offered days 03-31, 04-01 and 04-02, which crosses the month
  // end.
  reply("getSysdateTime", "2016-03-30 21:10:05");
  reply("getConferenceRoomList", page({venue("m-1", 3), venue("m-2", 2)}), "SUCCESS", kSeller);
  open();
  EXPECT_EQ(buttonTitle("tomorrowBtn"), "03-31 明天");
  EXPECT_EQ(buttonTitle("nextDay"), "04-01 后天");
  EXPECT_EQ(buttonTitle("nextNextDay"), "04-02 大后天");
  // The venue request asks for the first offered day, not the server's own date.
  const auto asked = sent("getConferenceRoomList", kSeller).back();
  EXPECT_EQ(asked["day"], "2016-03-31");
  EXPECT_EQ(asked["pageSize"], "20");
  EXPECT_EQ(asked["code"], "110100");

  // Publishing before a slot is chosen only shows a toast; 3s later the toast is gone and the
  // first venue row has opened its grid.
  h.tap("createBtn");
  EXPECT_TRUE(toasted("tips_send_time_empty")) << "no slot chosen yet";
  h.driver.advance(3s);
  ASSERT_NE(slotButton(0, 1), nullptr) << "the first venue opens";
  h.tap(slotButton(0, 1));
  h.tap("createBtn");
  ASSERT_TRUE(h.driver.type("passwordTxt", "1357")) << h.driver.lastError();
  reply("publishSalonInvite", "s-77");
  h.tap("popViewOK");
  ASSERT_EQ(publishes().size(), 1u);
  // The expected start, 21:17:00, is seven minutes after the server minute 21:10 with its seconds
  // dropped; the end is five minutes after the start. Both fall on the server's date, not on the
  // chosen day 03-31.
  EXPECT_EQ(publishes()[0], json({{"userId", kMe},
                                  {"sellerId", "m-1"},
                                  {"day", "2016-03-31"},
                                  {"conferenceTimeId", "m-1-t1"},
                                  {"invitePassword", "1357"},
                                  {"versionType", "formally"},
                                  {"startTime", "2016-03-30 21:17:00"},
                                  {"endTime", "2016-03-30 21:22:00"}}));
  EXPECT_TRUE(toasted("tips_send_ok"));
  h.driver.advance(3s);
  h.settle();
  // After the success toast's 3s, the details page opens with the returned id and kpushHome.
  auto* details = visible<ITsalonDetailsViewController>();
  ASSERT_NE(details, nullptr) << top();
  EXPECT_EQ(details->inviteId, "s-77");
  EXPECT_EQ(details->pushType, "kpushHome");
}

TEST_F(SalonPublish, ThePasswordIsOptionalAndThreeDigitsKeepThePopup) {
  reply("getSysdateTime", "2030-06-01 10:00:00");
  reply("getConferenceRoomList", page({venue("m-1", 2)}), "SUCCESS", kSeller);
  open();
  h.tap(slotButton(0, 0));
  h.tap("createBtn");
  // Three digits are refused with a toast and nothing is sent; the popup stays open for another
  // try.
  ASSERT_TRUE(h.driver.type("passwordTxt", "123"));
  h.tap("popViewOK");
  EXPECT_TRUE(toasted("tips_salon_password_notfour"));
  EXPECT_TRUE(publishes().empty());
  h.driver.advance(3s);
  // With the password switched off, the publish goes out with an empty invitePassword.
  h.tap("passwordSwitch");
  reply("publishSalonInvite", nullptr, "SLOT_TAKEN");
  h.tap("popViewOK");
  ASSERT_EQ(publishes().size(), 1u);
  EXPECT_EQ(publishes()[0]["invitePassword"], "");
  EXPECT_NE(visible<ITIssuedSalonController>(), nullptr) << "a refusal leaves the page as it was";
  // timeID is read from the cell class, not from one cell, and after the refusal it still holds
  // the chosen slot.
  EXPECT_EQ(ITPlaceTimeSelectCell::timeID(), "m-1-t0");
}

TEST_F(SalonPublish, TheSlotGridItsHeightsAndTheOneChosenSlot) {
  reply("getSysdateTime", "2030-06-01 10:00:00");
  reply("getConferenceRoomList", page({venue("m-1", 5, 3), venue("m-2", 2)}), "SUCCESS", kSeller);
  auto* issued = open();
  auto& table = *issued->tableView;
  const auto* a = table.index<ITPlaceWithTimeValid>({0, 0});
  ASSERT_NE(a, nullptr);
  // The expected heights fit 55 for a closed row, plus 20, plus 57 for each grid row of two slots:
  // five slots take three rows (55+20+171=246), two slots take one row (55+20+57=132).
  EXPECT_EQ(ITPlaceTimeSelectCell::caculateHeightWithIndexPath({0, 0}, *a), 246);
  EXPECT_EQ(ITPlaceTimeSelectCell::caculateHeightWithIndexPath({0, 1}, *a), 55);
  EXPECT_EQ(list()->rectForRow({0, 0}).height(), 246);
  ASSERT_NE(slotButton(0, 4), nullptr);
  EXPECT_EQ(slotButton(0, 4)->frame().x(), 35) << "the fifth alone at the left";
  // Slot k sits in column k%2 and grid row k/2, so slot 4 is in column 0 at x 35, y 20+2*57=134,
  // and slot 1 is in column 1 at x 181.
  EXPECT_EQ(slotButton(0, 4)->frame().y(), 20 + 2 * 57);
  EXPECT_EQ(slotButton(0, 1)->frame().x(), 181);
  EXPECT_FALSE(slotButton(0, 3)->isEnabled()) << "a slot that is not free";
  // A tap on the disabled slot 3 chooses nothing, so selectIndex stays -1.
  h.tap(slotButton(0, 3));
  EXPECT_EQ(ITPlaceTimeSelectCell::selectIndex(), -1);

  h.tap(slotButton(0, 2));
  EXPECT_TRUE(slotButton(0, 2)->isSelected());
  tapVenue(1);  // B opens, A closes
  EXPECT_EQ(ITPlaceTimeSelectCell::expandRow(), 1);
  EXPECT_EQ(list()->rectForRow({0, 0}).height(), 55);
  EXPECT_EQ(list()->rectForRow({0, 1}).height(), 132);
  tapVenue(0);
  EXPECT_TRUE(slotButton(0, 2)->isSelected()) << "the choice outlives closing the row";
  tapVenue(1);
  h.tap(slotButton(1, 1));
  // selectIndex is the slot's index within its venue, here 1; timeID is that slot's id. Like
  // expandRow, both are class-level, so one choice spans all rows.
  EXPECT_EQ(ITPlaceTimeSelectCell::selectIndex(), 1);
  EXPECT_EQ(ITPlaceTimeSelectCell::timeID(), "m-2-t1");
  tapVenue(1);
  EXPECT_EQ(ITPlaceTimeSelectCell::expandRow(), -1) << "tapping the open venue closes it";

  // Another day drops the choice.
  reply("getConferenceRoomList", page({venue("m-3", 2)}), "SUCCESS", kSeller);
  // From server day 2030-06-01, nextDay is 06-03, two days ahead; loading its list clears the
  // chosen slot.
  h.tap("nextDay");
  EXPECT_EQ(ITPlaceTimeSelectCell::timeID(), "");
  EXPECT_EQ(sent("getConferenceRoomList", kSeller).back()["day"], "2030-06-03");
  // A reused row that showed five slots shows exactly the new venue's two.
  auto* cell = dynamic_cast<ITPlaceTimeSelectCell*>(static_cast<plat::TableView*>(list())->cellForRow({0, 0}));
  ASSERT_NE(cell, nullptr);
  int shown = 0;
  // Buttons left hidden from the earlier five-slot venue must not count, so only visible ones are
  // counted.
  for (const auto& b : cell->timeView->subviews()) shown += b->isHidden() ? 0 : 1;
  EXPECT_EQ(shown, 2);
  h.tap("createBtn");
  // The choice was dropped with the day change, so publishing shows the empty-slot toast again.
  EXPECT_TRUE(toasted("tips_send_time_empty"));
}

TEST_F(SalonPublish, AnUnreadableOrFailedServerTimeIsAFailedFetchWithRetry) {
  // "gestern" is not a date-time, so the fetch counts as failed and no venue request goes out.
  reply("getSysdateTime", "gestern");
  open();
  EXPECT_TRUE(shows(plat::localized("CUSTOM_SERVER_ERROR")));
  EXPECT_TRUE(sent("getConferenceRoomList", kSeller).empty());
  h.driver.advance(3s);
  reply("getSysdateTime", "2030-06-01 10:00:00");
  reply("getConferenceRoomList", page({venue("m-1", 1)}), "SUCCESS", kSeller);
  // The retry control is accepted by its id or by its label; after the retry exactly one venue
  // request is sent.
  ASSERT_TRUE(h.driver.tap("retryBtn") || h.driver.tap("重新加载")) << h.screen();
  h.settle();
  EXPECT_EQ(sent("getConferenceRoomList", kSeller).size(), 1u);
  EXPECT_TRUE(shows("会场m-1"));
}

TEST_F(SalonPublish, WithoutAPositionNothingIsAskedAndTheListIsEmpty) {
  reply("getSysdateTime", "2030-06-01 10:00:00");
  // With empty coordinates, no venue request goes out; the page shows an empty-result toast and
  // the venue list's empty text.
  open("", "");
  EXPECT_TRUE(sent("getConferenceRoomList", kSeller).empty());
  EXPECT_TRUE(toasted("tips_shop_search_emtpy"));
  EXPECT_TRUE(shows("没有找到相关的结果")) << "a list of venues, not of people";
}

// The layer that dims the venues while the keyword is edited is read as what a tap on it does, as every such cover.
TEST_F(SalonPublish, TheDimmingLayerOfTheKeywordIsNamedAndATapOnItEndsTheEdit) {
  reply("getSysdateTime", "2030-06-01 10:00:00");
  reply("getConferenceRoomList", page({venue("m-1", 2)}), "SUCCESS", kSeller);
  open();
  // Focusing the search bar brings up the dimming layer, which must carry the accessible value 关闭
  // and leave no unlabelled element.
  ASSERT_TRUE(h.driver.tap("searchBar")) << h.driver.lastError();
  h.settle();
  EXPECT_TRUE(shows("#backView value=\"关闭\"")) << h.screen();
  EXPECT_FALSE(shows("(no label)")) << h.screen();
  // A tap on the layer ends the edit and removes the layer.
  ASSERT_TRUE(h.driver.tap("backView")) << h.driver.lastError() << "\n" << h.screen();
  h.settle();
  EXPECT_FALSE(shows("#backView")) << h.screen();
}

// The mode codes live in the settings only, as salted digests; with none configured a code is just a keyword.
class SalonModeCodes : public SalonPublish {};

TEST_F(SalonModeCodes, AConfiguredCodeSwitchesTheModeAndTheVersionWithoutSearching) {
  // The settings store only each code's digest with its salt, as made by digestEntry.
  plat::Application::current().settings().set(ITSalonModeCodeUtils::kMeetingModeSetting,
                                              ITSalonModeCodeUtils::digestEntry("pepper", "424242"));
  plat::Application::current().settings().set(ITSalonModeCodeUtils::kNormalModeSetting,
                                              ITSalonModeCodeUtils::digestEntry("salt", "535353"));
  reply("getSysdateTime", "2030-06-01 10:00:00");
  reply("getConferenceRoomList", page({venue("m-1", 2)}), "SUCCESS", kSeller);
  open();
  const size_t searches = sent("getConferenceRoomList", kSeller).size();
  // The spaces around the code do not stop the match, and a matched code sends no venue search.
  ASSERT_TRUE(h.driver.type("searchBar", " 424242 "));
  ASSERT_TRUE(h.driver.pressReturn("searchBar"));
  h.settle();
  EXPECT_TRUE(shows("您已进入会场模式"));
  EXPECT_EQ(sent("getConferenceRoomList", kSeller).size(), searches) << "no search for a code";
  h.driver.advance(3s);
  h.settle();
  // After 3s the mode is meeting and the search bar has been emptied.
  EXPECT_EQ(Mode::getCurrentAppModelType(), Mode::kMeetingModel);
  EXPECT_EQ(h.driver.findAs<plat::TextField>("searchBar")->text(), "");
  h.tap(slotButton(0, 0));
  h.tap("createBtn");
  h.tap("passwordSwitch");
  reply("publishSalonInvite", "s-1");
  h.tap("popViewOK");
  // In meeting mode the publish sends versionType demo, where normal mode sent formally.
  EXPECT_EQ(publishes().back()["versionType"], "demo");
  h.driver.advance(3s);
  h.settle();
  ASSERT_TRUE(h.driver.back());
  h.settle();
  // Back on the publish page, the second configured code switches the mode back to normal.
  ASSERT_TRUE(h.driver.type("searchBar", "535353"));
  ASSERT_TRUE(h.driver.pressReturn("searchBar"));
  h.settle();
  EXPECT_TRUE(shows("您已进入标准模式"));
  EXPECT_EQ(Mode::getCurrentAppModelType(), Mode::kNormalModel);
}

TEST_F(SalonModeCodes, WithNoCodeConfiguredTheDigitsAreOnlyAKeyword) {
  reply("getSysdateTime", "2030-06-01 10:00:00");
  reply("getConferenceRoomList", page({venue("m-1", 2)}), "SUCCESS", kSeller);
  open();
  // With no digests in the settings, each entry goes out as the venue keyword and the mode stays
  // normal.
  for (const char* typed : {"538796", "659083"}) {
    ASSERT_TRUE(h.driver.clear("searchBar"));
    ASSERT_TRUE(h.driver.type("searchBar", typed));
    ASSERT_TRUE(h.driver.pressReturn("searchBar"));
    h.settle();
    EXPECT_EQ(sent("getConferenceRoomList", kSeller).back()["keyword"], typed);
    EXPECT_EQ(Mode::getCurrentAppModelType(), Mode::kNormalModel);
  }
}

}  // namespace
}  // namespace attendee_test
