/*
 * Drives the meeting-place picker ITNearByShopsViewController as a user would, in each of its
 * modes. In one mode it picks from a wizard's list and returns; in another it applies and confirms
 * to open the message editor; in the third it hands the choice to a message centre. Each test
 * answers the fake server before pushing a page, then checks the requests the server received, the
 * selection vectors and the map annotations. A choice is stored first with a second merchant after
 * it, and map pins are rebuilt from each reply. A reply that arrives after a page was popped must
 * change neither the screen nor the server traffic.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlacesFixture.h"
#include "appointments/ITkeepanappointmentDetailsController.h"
#include "invitations/ITInviteleaveMessageController.h"
#include "places/ITMerchantDetailsViewController.h"
#include "places/ITNearByShopsCell.h"
#include "places/ITNearByShopsViewController.h"
#include "places/ITmerchantMapAnnotation.h"
#include "places/ITmerchantPointAnnotation.h"
#include "platform/standins/map/MapVendor.h"
#include "platform/ui/TableView.h"

namespace {

using namespace places_test;

// Builds merchant m-n at fixed coordinates; with logo false, logoImages stays empty, and such a
// merchant gets no map pin, as the pin count in the wizard test expects.
ITNearbyShops shop(int n, bool logo = true) {
  ITNearbyShops s;
  s.sellerId = "m-" + std::to_string(n);
  s.sellerName = "商家" + std::to_string(n);
  s.latitude = "22.53";
  s.longitude = "113.95";
  if (logo) s.logoImages.push_back(ITImage{});
  return s;
}

// Reduces a list to its seller ids in order, so selections can be compared as plain string
// vectors.
std::vector<std::string> ids(const std::vector<ITNearbyShops>& list) {
  std::vector<std::string> out;
  for (const auto& s : list) out.push_back(s.sellerId);
  return out;
}

// The message centre as the picker sees it: answers what it is told to, records what it was handed.
struct MessageCentre : ITNearByShopsmessageinfoDelete {
  // These flags are what the two has-queries report, and so they decide which hand-over the picker
  // is allowed to call.
  bool answersSelection = false, answersCompletion = false;
  std::vector<std::string> chosen;
  // Holds the completion from the second hand-over so a test can answer it later, even after the
  // picker was left.
  Completion kept;
  void sendMessageInfo(const std::vector<ITNearbyShops>& selection) override { chosen = ids(selection); }
  bool hasSendMessageInfo() const override { return answersSelection; }
  using ITNearByShopsmessageinfoDelete::sendMessageInfo;
  void sendMessageInfoFromNearyByViewController(const std::vector<ITNearbyShops>& selection, const std::string&,
                                                const std::string&, Completion complete) override {
    chosen = ids(selection);
    kept = std::move(complete);
  }
  bool hasSendMessageInfoFromNearyByViewController() const override { return answersCompletion; }
};

// Adds picker helpers on top of the places fixture: row selection by tapping, and opening the
// picker in apply mode.
class PickerTest : public PlacesFixture {
 protected:
  // Taps the select button of the row, scrolled into view first, as a finger would.
  void chooseRow(ITNearByShopsViewController& picker, int row) {
    // Only cells on screen exist to be searched, so the row is scrolled into view and the table is
    // settled before the loop.
    picker.tableView->scrollToRow(plat::IndexPath{0, row}, plat::TableViewScrollPosition::Middle, false);
    h.settle();
    for (auto* cell : picker.tableView->visibleCells()) {
      auto* shopCell = dynamic_cast<ITNearByShopsCell*>(cell);
      if (!shopCell) continue;
      auto& button = shopCell->shopsInfoView->selectShopBtn;
      // Each select button's tag is kSelectTagBase plus its row, which finds the right cell among
      // reused ones; the helper returns as soon as it taps.
      if (button->tag() == ITNearByShopsViewController::kSelectTagBase + row) return h.tap(button.get());
    }
    // Reached only when no visible cell carries the row's tag; the screen dump goes into the
    // failure message.
    FAIL() << "row " << row << " is not on screen\n" << h.screen();
  }
  // Apply mode means a detail model and an invite id but no wizard arrays, so the picker loads
  // merchants from the server, starting at page 0.
  std::shared_ptr<ITNearByShopsViewController> openForApplying() {
    auto picker = std::make_shared<ITNearByShopsViewController>();
    picker->detailModel = std::make_shared<ITkeepanappointmentDetailsResp>();
    picker->inviteId = "i-9";
    push(picker);
    return picker;
  }
};

TEST_F(PickerTest, ChooseAndReturnModeFillsTheWizardsListWithTheChoiceAndItsCompanion) {
  struct Case {
    int merchants, row;
    std::vector<std::string> expected;
  };
  // Each case gives the merchant count, the tapped row and the expected selection: the tapped
  // merchant first, then row 1 for row 0, row 18 for row 19, and m-0 for row 7; a single merchant
  // yields only itself.
  for (const Case& c : std::vector<Case>{
           {20, 0, {"m-0", "m-1"}}, {20, 19, {"m-19", "m-18"}}, {20, 7, {"m-7", "m-0"}}, {1, 0, {"m-0"}}}) {
    SCOPED_TRACE("row " + std::to_string(c.row) + " of " + std::to_string(c.merchants));
    auto selection = std::make_shared<std::vector<ITNearbyShops>>();
    auto merchants = std::make_shared<std::vector<ITNearbyShops>>();
    // Merchant 3 has no logo, so with more than three merchants one fewer pin is expected; 20
    // merchants give 19 pins.
    for (int i = 0; i < c.merchants; ++i) merchants->push_back(shop(i, i != 3));
    // The wizard's shared vectors are passed in, so the picker writes its choice into the same
    // vector the test holds.
    auto picker = ITNearByShopsViewController::initWithCurrentSelectShopsArray(selection, merchants);
    push(picker);
    EXPECT_EQ(picker->title(), "见面地点");
    // Every merchant with a logo has a pin; the wizard's merchants are shown without a request.
    EXPECT_EQ(picker->annotationArray.size(), static_cast<size_t>(c.merchants > 3 ? c.merchants - 1 : c.merchants));
    chooseRow(*picker, c.row);
    EXPECT_EQ(ids(*selection), c.expected);
    // The chosen merchant's selectBools is set to "1" in the wizard's own merchant list.
    EXPECT_EQ((*merchants)[c.row].selectBools, "1");
    EXPECT_EQ(top(), h.root.get()) << "a choice returns to the opener at once";
  }
  // Across all cases no merchant list was requested, because the wizard supplied the merchants.
  EXPECT_TRUE(sent("sellerService", "getSellerList").empty());
}

// The row's own tap opens the merchant; its select button only chooses, and neither does the other's work.
TEST_F(PickerTest, RowTapOpensTheMerchantAndTheSelectButtonOnlyChooses) {
  reply("sellerService", "getSellerList", page({merchant(1), merchant(2)}, 0, 2));
  auto picker = openForApplying();
  chooseRow(*picker, 1);
  // In apply mode a choice keeps the picker on top instead of returning.
  EXPECT_EQ(top(), picker.get());
  EXPECT_EQ(ids(*picker->selectShopsArray), (std::vector<std::string>{"m-2", "m-1"}));
  ITNearByShopsCell* second = nullptr;
  for (auto* cell : picker->tableView->visibleCells()) {
    auto* shopCell = dynamic_cast<ITNearByShopsCell*>(cell);
    if (shopCell && shopCell->model.sellerId == "m-2") second = shopCell;
  }
  ASSERT_NE(second, nullptr) << h.screen();
  // The chosen cell's select button shows as selected after the choice.
  EXPECT_TRUE(second->shopsInfoView->selectShopBtn->isSelected());
  // Tapping the shop name, not the select button, opens the merchant's details page.
  h.tap(second->shopsInfoView->shopName.get());
  auto* details = dynamic_cast<ITMerchantDetailsViewController*>(top());
  ASSERT_NE(details, nullptr) << h.screen();
  EXPECT_EQ(details->sellerId, "m-2");
  // Opening the details leaves the earlier selection untouched.
  EXPECT_EQ(ids(*picker->selectShopsArray), (std::vector<std::string>{"m-2", "m-1"}));
}

TEST_F(PickerTest, ApplyModeKeepsThePageUntilConfirmThenOpensTheApplicationWithThePlace) {
  reply("sellerService", "getSellerList", page({merchant(1), merchant(2), merchant(3)}, 0, 3));
  auto picker = openForApplying();
  ASSERT_EQ(sent("sellerService", "getSellerList").size(), 1u);
  // The first load asks the server for page 0.
  EXPECT_EQ(sent("sellerService", "getSellerList")[0]["pageNo"], "0");

  // Confirming with nothing chosen only shows the empty-address tip and stays on the page.
  h.tap("confrimBtn");
  EXPECT_TRUE(toasted("tips_send_address_empty"));
  // Three seconds let the tip go before the next taps.
  h.driver.advance(3s);

  chooseRow(*picker, 1);
  EXPECT_EQ(top(), picker.get()) << "the apply flow chooses repeatedly";
  chooseRow(*picker, 2);
  // The later choice comes first: choosing row 2 after row 1 gives m-3, then m-2.
  EXPECT_EQ(ids(*picker->selectShopsArray), (std::vector<std::string>{"m-3", "m-2"}));
  h.tap("confrimBtn");
  // Confirm then pushes the message editor set up to leave a word of type 1, with a place chosen,
  // for the logged-in user.
  auto* editor = dynamic_cast<ITInviteleaveMessageController*>(top());
  ASSERT_NE(editor, nullptr) << h.screen();
  EXPECT_EQ(editor->title(), std::string("赴约\b留言"));
  EXPECT_EQ(editor->leaveWordType, 1);
  EXPECT_TRUE(editor->selectTimeOrAddress);
  EXPECT_EQ(editor->userId, "u-1");
  // The chosen merchant's id and name are written into the detail model's result.
  EXPECT_EQ(picker->detailModel->result.sellerId, "m-3");
  EXPECT_EQ(picker->detailModel->result.seller.sellerName, "商家3");
}

TEST_F(PickerTest, MessageModeHandsTheChoiceToTheMessageCentre) {
  reply("sellerService", "getSellerList", page({merchant(1), merchant(2)}, 1, 2));
  struct Case {
    bool withTimes, answersCompletion;
  };
  // The first case (no times, no completion answer) hands over and pops one level. The second
  // (both times set, completion answered) waits for the centre's reply.
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.withTimes ? "with both times" : "without times");
    auto centre = std::make_shared<MessageCentre>();
    centre->answersSelection = true;
    centre->answersCompletion = c.answersCompletion;
    // A middle page between the root and the picker lets "back one step" be told apart from "back
    // to the root".
    auto middle = std::make_shared<ITBaseViewController>();
    push(middle);
    auto picker = std::make_shared<ITNearByShopsViewController>();
    picker->detailModel = std::make_shared<ITkeepanappointmentDetailsResp>();
    picker->isMessageType = true;
    picker->nearByshopDelegate = centre;
    if (c.withTimes) {
      picker->startTime = "2030-06-01 10:00:00";
      picker->stopTime = "2030-06-01 12:00:00";
    }
    push(picker);
    chooseRow(*picker, 1);
    h.tap("confrimBtn");
    EXPECT_EQ(centre->chosen, (std::vector<std::string>{"m-2", "m-1"}));
    if (!c.withTimes) {
      EXPECT_EQ(top(), middle.get()) << "goes back one step";
      // Clears the stack to the root so the next case can push its own middle page.
      h.nav->popToRootViewController(false);
      h.settle();
      continue;
    }
    EXPECT_EQ(top(), picker.get()) << "waits for the message centre's reply";
    ASSERT_TRUE(centre->kept);
    ITBaseResponse answer;
    answer.code = "SUCCESS";
    answer.msg = "已接受";
    // Answering the kept completion with SUCCESS shows its message; three seconds later the picker
    // returns to the root.
    centre->kept(answer);
    h.settle();
    EXPECT_TRUE(shows("已接受"));
    h.driver.advance(3s);
    h.settle();
    EXPECT_EQ(top(), h.root.get()) << "then returns to the root";
  }
}

// The user leaves a page right after it asked; what comes back later shows nothing, goes nowhere and sends nothing.
TEST_F(PickerTest, AReplyAfterThePageWasLeftChangesNothingAndSendsNothing) {
  reply("sellerService", "getSellerList", page({merchant(1), merchant(2)}, 1, 2));
  reply("sellerService", "getSeller", json{{"sellerId", "m-1"}, {"sellerName", "商家1"}});
  reply("commentService", "getComment", page({}, 1, 0));
  auto middle = std::make_shared<ITBaseViewController>();
  push(middle);
  auto centre = std::make_shared<MessageCentre>();
  // answersSelection stays false, so confirm must take the completion hand-over; the second case's
  // reply step relies on this when it asserts kept.
  centre->answersCompletion = true;
  struct Case {
    const char* what;
    std::function<void()> act;    // up to the request, the page still shown
    std::function<void()> reply;  // after the page was left
    // The service methods this page is expected to have sent by itself.
    std::vector<std::string> methods;
  };
  const Case cases[] = {
      {"a merchant's page, left before its details came",
       [&] {
         // Pushed without settling, the merchant page has asked getSeller and is left before the
         // answer is handled; the empty reply step leaves that answer to the settle after the pop.
         auto details = std::make_shared<ITMerchantDetailsViewController>();
         details->sellerId = "m-1";
         h.nav->pushViewController(details, false);
       },
       [] {},
       {"getSeller"}},
      {"the picker, left before the message centre's acceptance came",
       [&] {
         auto picker = std::make_shared<ITNearByShopsViewController>();
         picker->detailModel = std::make_shared<ITkeepanappointmentDetailsResp>();
         picker->isMessageType = true;
         picker->nearByshopDelegate = centre;
         picker->startTime = "2030-06-01 10:00:00";
         picker->stopTime = "2030-06-01 12:00:00";
         push(picker);
         chooseRow(*picker, 1);
         // Taps through the driver rather than h.tap, so a failure reports the driver's last
         // error.
         ASSERT_TRUE(h.driver.tap("confrimBtn")) << h.driver.lastError();
       },
       [&] {
         ASSERT_TRUE(centre->kept);
         ITBaseResponse accepted;
         accepted.code = "SUCCESS";
         accepted.msg = "已接受";
         centre->kept(accepted);
       },
       {"getSellerList"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Counting requests from this point keeps each case's traffic apart from earlier cases.
    const size_t before = h.server.requests().size();
    c.act();
    // Popping without settling leaves the page's request outstanding while the page is gone.
    h.nav->popViewController(false);
    // The screen as it was right after leaving, compared once the late reply was handled.
    const std::string left = h.screen();
    c.reply();
    h.settle();
    // Three seconds cover any toast or delayed return that a late reply might start.
    h.driver.advance(3s);
    h.settle();
    EXPECT_EQ(h.screen(), left);
    EXPECT_EQ(h.screen().find("alert:"), std::string::npos);
    EXPECT_EQ(top(), middle.get()) << "nothing went back to the root";
    std::vector<std::string> after;
    const auto calls = h.server.requests();
    for (size_t i = before; i < calls.size(); ++i) {
      if (!calls[i].method.empty()) after.push_back(calls[i].method);  // service calls, not pictures
    }
    EXPECT_EQ(after, c.methods) << "only what the page itself asked";
  }
}

TEST_F(PickerTest, PullUpAsksForTheRepliesPageAfterAFirstLoadOfPageZero) {
  // The reply claims page 1 of 40 although page 0 was asked for.
  reply("sellerService", "getSellerList", page({merchant(1), merchant(2)}, 1, 40));
  auto picker = openForApplying();
  ASSERT_TRUE(h.driver.pullUp("tableView")) << h.driver.lastError();
  h.settle();
  auto calls = sent("sellerService", "getSellerList");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0]["pageNo"], "0");
  // The pull-up asks for the page after the reply's own page number, so 1 becomes 2, in pages of
  // 20.
  EXPECT_EQ(calls[1]["pageNo"], "2");
  EXPECT_EQ(calls[1]["pageSize"], "20");
}

TEST_F(PickerTest, PinsAreRebuiltPerReplyAndNoneStayAfterAnEmptyReload) {
  reply("sellerService", "getSellerList",
        page({merchant(1), merchant(2, "", ""), merchant(3, "0", "0"), merchant(4, "22.5", "113.9", false)}, 1, 4));
  auto picker = openForApplying();
  ASSERT_EQ(picker->annotationArray.size(), 1u) << "no coordinates, 0,0 or no logo: no pin";
  // pullDown(1) reloads through the pager and receives the same reply a second time.
  picker->pager->pullDown(1);
  h.settle();
  EXPECT_EQ(picker->annotationArray.size(), 1u) << "a second reply does not double the pins";
  EXPECT_EQ(picker->mapView->annotations().size(), 1u);
  // An empty page must clear every pin from both the array and the map.
  reply("sellerService", "getSellerList", page({}, 1, 0));
  picker->pager->pullDown(1);
  h.settle();
  EXPECT_TRUE(picker->annotationArray.empty());
  EXPECT_TRUE(picker->mapView->annotations().empty());
}

TEST_F(PickerTest, SelectingAPinShowsOneCalloutThatChoosesTheMerchant) {
  reply("sellerService", "getSellerList", page({merchant(1, "22.53", "113.95"), merchant(2, "22.54", "113.96")}, 1, 2));
  auto picker = openForApplying();
  picker->hover();
  h.settle();
  ASSERT_EQ(picker->annotationArray.size(), 2u);
  auto first = picker->annotationArray[0], second = picker->annotationArray[1];
  picker->mapView->selectAnnotation(first, true);
  h.settle();
  // Selecting a pin creates one callout at the pin's coordinate and centres the map there; the
  // callout's info carries the merchant id under titleTooltipId.
  ASSERT_TRUE(picker->calloutMapAnnotation);
  auto callout = picker->calloutMapAnnotation;
  EXPECT_EQ(callout->coordinate(), first->coordinate());
  EXPECT_EQ(picker->mapView->centerCoordinate(), first->coordinate());
  EXPECT_EQ(callout->locationInfo.at("titleTooltipId"), "m-1");
  picker->mapView->selectAnnotation(second, true);
  h.settle();
  // Selecting the second pin replaces the callout, so the map holds the two pins plus a single
  // callout.
  EXPECT_NE(picker->calloutMapAnnotation, callout) << "the callout moves to the other pin";
  EXPECT_EQ(picker->mapView->annotations().size(), 3u) << "two pins and one callout";
  // The callout's button chooses that merchant, which puts m-2 first and m-1 after it.
  h.tap("titleTooltipmerchantButton");
  EXPECT_EQ(ids(*picker->selectShopsArray), (std::vector<std::string>{"m-2", "m-1"}));
}

TEST_F(PickerTest, AFixIsGeocodedIntoTheCityButtonAndBecomesThePositionOfRequests) {
  auto& vendor = plat::MapVendor::shared();
  // The map vendor is given two cities to geocode against and a fix near the first of them.
  vendor.setGeoCodeCities({{"广东省", "深圳市", {22.54, 114.05}}, {"北京市", "北京市", {39.9, 116.4}}});
  vendor.setLocationFix(plat::Coordinate{22.5, 113.9});
  reply("sellerService", "getSellerList", page({merchant(1)}, 1, 1));
  auto picker = openForApplying();
  auto* city = dynamic_cast<plat::Button*>(h.driver.findAny("locationBtn"));
  ASSERT_NE(city, nullptr);
  // The city button shows the geocoded city name without its last character.
  EXPECT_EQ(city->currentTitle(), "深圳");
  // The fix becomes the request position with six decimals. The longitude 113.9 reads 113.900002,
  // the value a single-precision float holds, while 22.5 is exact.
  EXPECT_EQ(picker->getterLatitude(), "22.500000");
  EXPECT_EQ(picker->getterLongitude(), "113.900002");
}

TEST_F(PickerTest, GoingBackFromTheTimeStepsPickerClearsTheProposedMerchantOnly) {
  reply("sellerService", "getSellerList", page({merchant(1)}, 1, 1));
  auto picker = std::make_shared<ITNearByShopsViewController>();
  picker->detailModel = std::make_shared<ITkeepanappointmentDetailsResp>();
  picker->detailModel->result.sellerId = "m-1";
  picker->detailModel->result.seller.sellerName = "旧地点";
  // With clearShop set, going back clears the proposed merchant's name but keeps its sellerId.
  picker->clearShop = true;
  push(picker);
  ASSERT_TRUE(h.driver.back());
  h.settle();
  EXPECT_EQ(picker->detailModel->result.seller.sellerName, "");
  EXPECT_EQ(picker->detailModel->result.sellerId, "m-1");
}

}  // namespace
