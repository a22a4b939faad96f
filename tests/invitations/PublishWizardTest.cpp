/*
 * Drives the invitation-publishing wizard through the shared PublishApp fixture. Each test opens
 * the wizard page on the navigation stack, with the fake server already answering publish,
 * direct-invite and edit calls. It then taps through the steps by identifier or by shown title,
 * reads the single request the wizard sent, and checks the fields of its "str" object. The
 * variants covered are a new invitation, a direct invitation to one user, an edit of an earlier
 * record and a salon, along with refusals, the merchant picker, the head-count wheel, failed
 * publishes, a failed merchant list and photo uploads. Timing matters in two places: the merchant
 * list is requested about a second after the place step shows, and a success toast holds the
 * wizard until afterToast lets three seconds pass.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "invitations/ITIInvitationViewController.h"
#include "invitations/ITInviteDetailsController.h"
#include "invitations/ITThemeView.h"
#include "invitations/PublishFixture.h"
#include "places/ITIAddressView.h"
#include "places/ITMerchantDetailsViewController.h"
#include "places/ITNearByShopsViewController.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/ImageView.h"
#include "salons/ITsalonNospeakerDetailsViewController.h"

using namespace publish_test;

namespace {

// The identifiers the published demand must carry for the two requirement buttons the first test
// taps; their meaning is not interpreted here.
constexpr const char* kMan = "f076f3d1-bdda-4a2f-ab34-9256d6a7804b";
constexpr const char* kBachelor = "b53590c2-ab06-4d49-bade-5689f55f27ff";

// Adds to the fixture the wizard-specific steps: opening a page variant with the server replies in
// place, passing the theme step, and fetching the one request a method received.
struct Wizard : PublishApp {
  // The default argument is evaluated on each call, so every test gets its own new-invitation page
  // unless it passes an edit, direct or salon page. The page itself is returned so tests can read
  // its fields.
  std::shared_ptr<ITIInvitationViewController> open(
      std::shared_ptr<ITIInvitationViewController> page = ITIInvitationViewController::init()) {
    // The replies are registered before the push, so whichever of the three calls the variant ends
    // with is answered. The ids i-77 and i-78 are what the details pages are later expected to
    // show.
    app.server.reply("inviteService", "publishInvite", R"({"code":"SUCCESS","result":"i-77"})");
    app.server.reply("inviteService", "directInvite", R"({"code":"SUCCESS","result":"i-78"})");
    app.server.reply("inviteService", "editInviteInfo", R"({"code":"SUCCESS","result":"SUCCESS"})");
    push(page);
    return page;
  }
  // Types the theme, closes the keyboard and taps next. Every test that goes past the theme step
  // uses this, with a default title that passes the blank-theme check.
  void themeStep(const std::string& title = "周末喝茶聊项目") {
    type("themeTxtView", title);
    app.driver.dismissKeyboard();
    app.tap("nextPagerBtn");
  }
  // Records a failure unless exactly one call was made. It returns the first call's parameters, or
  // an empty value when there were none.
  nlohmann::json onlyCall(const std::string& method) {
    auto calls = app.server.requests("inviteService", method);
    EXPECT_EQ(calls.size(), 1u) << method;
    return calls.empty() ? nlohmann::json() : calls[0].params();
  }
};

}  // namespace

TEST(PublishWizard, ANewInvitationWalksEveryStepAndPublishesWhatWasChosen) {
  Wizard w;
  auto page = w.open();
  EXPECT_NE(w.app.screen().find("\"发布邀约\""), std::string::npos);
  // Chooses the type that the request later carries as FindFund.
  w.app.tap("findFundBtn");
  w.themeStep();
  w.app.tap("timeNextBtn");
  w.app.driver.advance(1s);  // the merchants are asked for a moment after the place step shows
  // Exactly one list request means the place step asks once, not again on each layout.
  ASSERT_EQ(w.app.server.requests("sellerService", "getSellerList").size(), 1u);
  const auto list = w.app.server.requests("sellerService", "getSellerList")[0].params();
  // The page parameters are 20 rows from page 1. The same code is sent again in the published
  // invitation.
  EXPECT_EQ(list["code"], "440300");
  EXPECT_EQ(list["pageSize"], "20");
  EXPECT_EQ(list["pageNo"], "1");
  // Distances are formatted from metres: 1234 becomes 1.2 km, while 850 stays in metres.
  EXPECT_NE(w.app.screen().find("距离1.2千米"), std::string::npos) << w.app.screen();
  EXPECT_NE(w.app.screen().find("距离850米"), std::string::npos);
  // Five merchants are served, but the place step shows only two rows; the rest are reached
  // through the picker.
  EXPECT_EQ(w.app.screen().find("三号书吧"), std::string::npos);  // only the first two rows
  // Index 1 is the second row, m-2, which is the sellerId expected in the request.
  w.app.tap("selectShopBtn[1]");
  w.app.tap("我请客");
  w.app.tap("nextBtn");
  w.app.tap("男");
  w.app.tap("本科");
  w.app.tap("sendRequirementBtn");

  const nlohmann::json params = w.onlyCall("publishInvite");
  const nlohmann::json& str = params["str"];
  EXPECT_EQ(str["userId"], "u-1");
  EXPECT_EQ(str["type"], "FindFund");
  EXPECT_EQ(str["inviteTitie"], "周末喝茶聊项目");
  EXPECT_EQ(str["status"], "released");
  EXPECT_EQ(str["pattern"], "MyTreat");
  EXPECT_EQ(str["sellerId"], "m-2");
  // The requirement ids are joined with ';', in the order the buttons were tapped: 男, then 本科.
  EXPECT_EQ(str["demand"], std::string(kMan) + ";" + kBachelor);
  EXPECT_EQ(str["code"], "440300");
  // With the head-count wheel untouched, one invitee is sent.
  EXPECT_EQ(str["inviteCount"], "1");
  EXPECT_EQ(str["imageId"], "");
  EXPECT_EQ(str["inviteType"], "");
  // A plain invitation sends no bidding keys at all, rather than empty values.
  EXPECT_FALSE(str.contains("allowBidding"));
  EXPECT_FALSE(str.contains("bidEndTime"));
  // The default times, seconds dropped: now + 1 h and now + 1 h 5 min.
  ASSERT_EQ(str["startTime"].get<std::string>().size(), 19u);
  // The format is "YYYY-MM-DD HH:MM:SS", 19 characters, so substr(17) is the two seconds digits.
  EXPECT_EQ(str["startTime"].get<std::string>().substr(17), "00");
  EXPECT_EQ(str["endTime"].get<std::string>().substr(17), "00");
  // The format has fixed width, so comparing the strings compares the times.
  EXPECT_LT(str["startTime"].get<std::string>(), str["endTime"].get<std::string>());

  EXPECT_TRUE(w.toastSays("tips_send_ok")) << w.app.screen();
  w.afterToast();
  // Once the toast ends, the top controller is the details of the published invitation, carrying
  // the id from the publish reply.
  auto* details = dynamic_cast<ITInviteDetailsController*>(w.top());
  ASSERT_NE(details, nullptr) << w.app.screen();
  EXPECT_EQ(details->inviteId, "i-77");
  EXPECT_EQ(details->pushType, "kpushHome");
}

TEST(PublishWizard, TheThemeStepRefusesAnEmptyOrBlankThemeByEveryWayOn) {
  Wizard w;
  w.open();
  // These are the three ways forward from the theme step: the next button, the arrow, and the 时间
  // menu title. Each must refuse when no theme has been typed.
  for (const char* way : {"nextPagerBtn", "rightBtn", "时间"}) {
    w.app.tap(way);
    EXPECT_TRUE(w.toastSays("tips_send_theme_empty")) << way << "\n" << w.app.screen();
    w.afterToast();
  }
  // A theme made only of spaces is refused like an empty one.
  w.type("themeTxtView", "   ");
  w.app.driver.dismissKeyboard();
  w.app.tap("nextPagerBtn");
  EXPECT_TRUE(w.toastSays("tips_send_theme_empty"));
  w.afterToast();
  // Both checks are needed: the theme step's button is still present, and the time step's button
  // never appeared.
  EXPECT_NE(w.app.driver.find("nextPagerBtn"), nullptr);  // still on the theme step
  EXPECT_EQ(w.app.driver.find("timeNextBtn"), nullptr);
}

TEST(PublishWizard, LeavingTheTimeByTheArrowSendsNoTimeAndStepChangesWhileScrollingAreIgnored) {
  Wizard w;
  auto page = w.open();
  w.themeStep();
  // The arrow moves on without completing the time step: the time is left to the invitee.
  ASSERT_TRUE(w.app.driver.tap("rightBtn")) << w.app.driver.lastError();
  // The page is still mid-animation right after the arrow's tap, because the driver has not
  // settled yet.
  EXPECT_TRUE(page->isScrolling);
  // Both calls arrive while isScrolling holds. The index stays at 2, the place step where the
  // arrow led, rather than moving back and forward.
  page->prePager();  // asked for while the pages still scroll
  page->nextPager();
  EXPECT_EQ(page->currentIndex, 2);
  w.app.driver.settle();
  EXPECT_FALSE(page->isScrolling);
  w.app.driver.advance(1s);
  // Leaves the place to the invitee, so no merchant and no payer are chosen: sellerId is empty and
  // pattern falls back to AA.
  w.app.tap("addressByTABtn");
  w.app.tap("sendRequirementBtn");
  const nlohmann::json str = w.onlyCall("publishInvite")["str"];
  // A skipped time sends an empty start and no end key at all.
  EXPECT_EQ(str["startTime"], "");
  EXPECT_FALSE(str.contains("endTime"));
  EXPECT_EQ(str["sellerId"], "");
  EXPECT_EQ(str["demand"], "");
  EXPECT_EQ(str["pattern"], "AA");
  w.afterToast();  // the success toast's completion holds the wizard until it ends
}

TEST(PublishWizard, ThePlaceChoiceCanBeUndoneAndOnlyOneMerchantIsMarked) {
  Wizard w;
  auto page = w.open();
  w.themeStep();
  w.app.tap("timeNextBtn");
  w.app.driver.advance(1s);
  w.app.tap("selectShopBtn[0]");
  // Tapping the chosen row's button a second time clears the choice.
  w.app.tap("selectShopBtn[0]");  // the chosen row again: undone
  w.app.tap("nextBtn");
  // An undone choice counts as no choice: the toast appears and the index stays on the place step.
  EXPECT_TRUE(w.toastSays("tips_send_address_empty")) << w.app.screen();
  w.afterToast();
  EXPECT_EQ(page->currentIndex, 2);
  w.app.tap("selectShopBtn[0]");
  w.app.tap("selectShopBtn[1]");
  // selectBools is a "1" flag on each row. Counting the flags proves that marking the second row
  // cleared the first.
  int marked = 0;
  for (const auto& m : *page->currentShopsArray) marked += m.selectBools == "1" ? 1 : 0;
  EXPECT_EQ(marked, 1);
  EXPECT_EQ(page->currentShopsArray->at(1).selectBools, "1");
  EXPECT_FALSE(w.selected("selectShopBtn[0]"));
  EXPECT_TRUE(w.selected("selectShopBtn[1]"));
  // The row opens the merchant's details.
  w.app.tap("二号咖啡");
  auto* details = dynamic_cast<ITMerchantDetailsViewController*>(w.top());
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->sellerId, "m-2");
}

TEST(PublishWizard, ComingBackFromThePickerShowsTheChosenMerchantAndTheFirstOther) {
  Wizard w;
  auto page = w.open();
  w.themeStep();
  w.app.tap("timeNextBtn");
  w.app.driver.advance(1s);
  // Opens the merchant picker from the place step.
  w.app.tap("otherShopInfoBtn");
  auto* picker = dynamic_cast<ITNearByShopsViewController*>(w.top());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->selectShopsArray, page->currentSelectShopsArray);  // the same lists, not copies
  EXPECT_EQ(picker->dataSource, page->currentShopsArray);
  // Row index 3 is m-4. Appending it to the shared selection list stands for the user picking it
  // in the picker.
  ITNearbyShops chosen = page->currentShopsArray->at(3);
  chosen.selectBools = "1";
  picker->selectShopsArray->push_back(chosen);
  // On return, the page rebuilds from the shared list: m-4 comes first, followed by m-1, the first
  // row that was not chosen.
  ASSERT_TRUE(w.app.driver.back());
  w.app.driver.settle();
  ASSERT_EQ(page->currentSelectShopsArray->size(), 2u);
  EXPECT_EQ(page->currentSelectShopsArray->at(0).sellerId, "m-4");
  EXPECT_EQ(page->currentSelectShopsArray->at(1).sellerId, "m-1");
  // Only m-4's row carries the flag; the rows shown before the picker opened have been unmarked.
  for (const auto& m : *page->currentShopsArray) EXPECT_EQ(m.selectBools == "1", m.sellerId == "m-4") << m.sellerId;
  EXPECT_NE(w.app.screen().find("四号餐厅"), std::string::npos);
  // The first shown row is now m-4, and its button is the marked one.
  EXPECT_TRUE(w.selected("selectShopBtn[0]"));
  w.app.tap("nextBtn");
  w.app.tap("sendRequirementBtn");
  EXPECT_EQ(w.onlyCall("publishInvite")["str"]["sellerId"], "m-4");
  w.afterToast();
}

TEST(PublishWizard, SeveralInviteesSwapTheButtonSetsAndResetThePayer) {
  Wizard w;
  auto page = w.open();
  w.app.tap("themeInviteView");
  w.app.tap("3人");  // in view beside "1人": the wheel turns to it
  w.app.tap("inviteConfirmBtn");
  // The count is returned as a string, "3" for the row labelled 3人.
  EXPECT_EQ(page->themeView->getinviteCount(), "3");
  w.themeStep();
  // With several invitees, the time step has no button that leaves the time to the invitee, and
  // its next button belongs to the second set.
  EXPECT_EQ(w.app.driver.find("timeByTABtn"), nullptr);
  w.app.tap("timeNext2Btn");
  w.app.driver.advance(1s);
  EXPECT_EQ(w.app.driver.findText("TA请客"), nullptr);
  w.app.tap("我请客");
  EXPECT_EQ(page->addressView->getterConsumptioType(), "MyTreat");
  // Row 200 is "200+". The delegate call that a real wheel change triggers is made by hand here.
  page->themeView->invitePickerView->rowTapped(200, 0);  // "200+"
  page->itIThemeViewDelegateChangeVarudazNumber();
  // "200+" is stored as "-1". Changing the count resets the payer from MyTreat to AA.
  EXPECT_EQ(page->themeView->getinviteCount(), "-1");
  EXPECT_EQ(page->addressView->getterConsumptioType(), "AA");
  // Row 0 means one invitee, since row n-1 holds n, which brings the TA请客 option back.
  page->themeView->invitePickerView->rowTapped(0, 0);
  EXPECT_NE(w.app.driver.findText("TA请客"), nullptr);
}

TEST(PublishWizard, ADirectInvitationHasNoRequirementStepAndPublishesFromThePlace) {
  Wizard w;
  auto page = w.open(ITIInvitationViewController::initWithUserId("u-9"));
  EXPECT_NE(w.app.screen().find("\"约TA\""), std::string::npos);
  // There are three steps and no requirement step, and no head-count control is offered.
  EXPECT_EQ(page->menuArray.size(), 3u);
  EXPECT_EQ(w.app.driver.find("themeInviteView"), nullptr);
  w.themeStep("聊聊创业");
  w.app.tap("timeByTABtn");
  w.app.driver.advance(1s);
  // Without the arrow, the place step cannot be skipped.
  EXPECT_TRUE(w.app.driver.find("rightBtn") == nullptr);
  w.app.tap("selectShopBtn[0]");
  // In a direct invitation, the place step's next button publishes.
  w.app.tap("nextBtn");
  const nlohmann::json params = w.onlyCall("directInvite");
  // The invitee goes at the top level of the parameters, beside str rather than inside it.
  EXPECT_EQ(params["toId"], "u-9");
  const nlohmann::json& str = params["str"];
  EXPECT_FALSE(str.contains("toId"));
  EXPECT_EQ(str["userId"], "u-1");
  EXPECT_EQ(str["status"], "special");
  EXPECT_EQ(str["inviteType"], "special");
  EXPECT_EQ(str["startTime"], "");
  EXPECT_EQ(str["endTime"], "");
  EXPECT_EQ(str["sellerId"], "m-1");
  // A direct invitation omits the demand, city code and head count keys entirely.
  EXPECT_FALSE(str.contains("demand"));
  EXPECT_FALSE(str.contains("code"));
  EXPECT_FALSE(str.contains("inviteCount"));
  w.afterToast();
  auto* details = dynamic_cast<ITInviteDetailsController*>(w.top());
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->inviteId, "i-78");
}

namespace {

// An invitation published earlier, as an edit opens it: its theme, its head count and its times.
std::shared_ptr<ITkeepanappointmentDetailsResult> oldInvitation(const std::string& inviteCount) {
  // The stored times carry seconds (27 and 59) so that the edit test can see them dropped.
  auto record = std::make_shared<ITkeepanappointmentDetailsResult>();
  record->inviteID = "i-5";
  record->type = "MakeFriends";
  record->inviteTitie = "旧主题";
  record->inviteCount = inviteCount;
  record->startTime = "2031-05-04 13:45:27";
  record->endTime = "2031-05-04 14:50:59";
  return record;
}

}  // namespace

TEST(PublishWizard, AnEditIsPrefilledAndItsSuccessOpensTheEditedInvitation) {
  Wizard w;
  auto record = oldInvitation("1");
  // The payer and merchant of the old record are expected to be prefilled into the edit.
  record->pattern = "He(She)Treat";
  // m-9 is not among the five merchants the fake server lists.
  record->seller.sellerId = "m-9";
  ITRequirements house;
  house.requirementId = "76d65178-739e-420b-8486-d9cf2cd0119e";
  house.requirementName = "有房";
  house.requirementType = "FIXEDASSETS";
  record->requirements = {house};
  auto page = w.open(ITIInvitationViewController::initWithEditInviteModel(record));
  // getThemeString returns the invitation's type, not its title.
  EXPECT_EQ(page->themeView->getThemeString(), "MakeFriends");
  EXPECT_EQ(page->addressView->getterConsumptioType(), "He(She)Treat");
  // The edit's save is called directly instead of tapped; settle lets its request and toast run.
  page->editSave();
  w.app.driver.settle();
  const nlohmann::json str = w.onlyCall("editInviteInfo")["str"];
  EXPECT_EQ(str["id"], "i-5");
  EXPECT_EQ(str["userId"], "u-1");
  EXPECT_EQ(str["type"], "MakeFriends");
  EXPECT_EQ(str["inviteTitie"], "旧主题");
  // Seconds are truncated rather than rounded: 13:45:27 becomes 13:45:00, and 14:50:59 becomes
  // 14:50:00, not 14:51.
  EXPECT_EQ(str["startTime"], "2031-05-04 13:45:00");
  EXPECT_EQ(str["endTime"], "2031-05-04 14:50:00");
  EXPECT_EQ(str["pattern"], "He(She)Treat");
  EXPECT_EQ(str["sellerId"], "m-9");  // its merchant counts as chosen though it is not among the rows
  // A single requirement is sent as its bare id, with no ';'.
  EXPECT_EQ(str["demand"], "76d65178-739e-420b-8486-d9cf2cd0119e");
  EXPECT_EQ(str["status"], "released");
  EXPECT_TRUE(w.toastSays("tips_edit_ok"));
  w.afterToast();
  auto* details = dynamic_cast<ITInviteDetailsController*>(w.top());
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->inviteId, "i-5");
  EXPECT_EQ(details->pushType, "kpushHome");
}

TEST(PublishWizard, ASalonHasNoThemeStepAndSendsItsFixedValues) {
  Wizard w;
  auto page = w.open(ITIInvitationViewController::initSaLonWithauctionTime(false));
  // A salon has three steps, beginning with 时间 and without a theme step.
  ASSERT_EQ(page->menuArray.size(), 3u);
  EXPECT_EQ(page->menuArray[0].first, "时间");
  EXPECT_NE(w.app.screen().find("\"发布活动\""), std::string::npos);
  w.app.tap("timeNext2Btn");
  w.app.driver.advance(1s);
  EXPECT_EQ(w.app.driver.find("aaBtn2"), nullptr);  // no payer choice
  w.app.tap("selectShopBtn[0]");
  // The salon uses the second button set; its place step leads to the requirement step.
  w.app.tap("nextBtn2");
  w.app.tap("sendRequirementBtn");
  const nlohmann::json str = w.onlyCall("publishInvite")["str"];
  // A salon sends a head count of ten and leaves type, title, pattern and images empty.
  EXPECT_EQ(str["inviteCount"], "10");
  EXPECT_EQ(str["type"], "");
  EXPECT_EQ(str["inviteTitie"], "");
  EXPECT_EQ(str["pattern"], "");
  EXPECT_EQ(str["imageId"], "");
  EXPECT_EQ(str["inviteType"], "salon");
  // The value passed to initSaLonWithauctionTime is sent as the string "false", not as a JSON
  // boolean.
  EXPECT_EQ(str["allowBidding"], "false");
  EXPECT_EQ(str["startTime"].get<std::string>().substr(17), "00");
  EXPECT_FALSE(str["endTime"].get<std::string>().empty());
  w.afterToast();
  // A salon's success opens the salon details page rather than the invitation details.
  auto* details = dynamic_cast<ITsalonNospeakerDetailsViewController*>(w.top());
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->inviteId, "i-77");
  EXPECT_EQ(details->pushType, "kpushHome");
}

// A refusal says what to change when the service's words tell it (a value outside what it takes), else the text of
// its code, else the general failure text; the wizard keeps its entries and may publish again.
TEST(PublishWizard, AFailedPublishSaysWhyAndKeepsTheWizardAndItsEntries) {
  struct Case {
    const char* reply;
    const char* words;  // the service's own words, else those of this strings key
    const char* key;
  };
  // The three cases cover the three sources of text. The first uses the service's message. The
  // second uses the code's localized text even though a message is present. The third uses the
  // general failure text.
  const Case cases[] = {
      {R"({"code":"PARAM_NOT_ALLOWED","msg":"主题最多30个字"})", "主题最多30个字", ""},
      {R"({"code":"NO_PERMISSION","msg":"没有权限"})", "", "NO_PERMISSION"},
      {R"({"code":"INVITE_LIMIT"})", "", "SYS_ERROR"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    // Each case uses a fresh app and server, so the request counts in the case begin at zero.
    Wizard w;
    auto page = w.open();
    w.app.server.reply("inviteService", "publishInvite", c.reply);
    w.themeStep();
    w.app.tap("timeNextBtn");
    w.app.driver.advance(1s);
    w.app.tap("addressByTABtn");
    w.app.tap("sendRequirementBtn");
    // An empty words field selects the strings key instead.
    const std::string toast = *c.words ? std::string(c.words) : plat::localized(c.key);
    EXPECT_NE(w.toast().find("\"" + toast + "\""), std::string::npos) << w.app.screen();
    w.afterToast();
    // The failure leaves the wizard on top, with its entries kept.
    EXPECT_EQ(w.top(), page.get());
    w.app.tap("sendRequirementBtn");
    // A second tap sends the publish again, which makes two requests in all.
    EXPECT_EQ(w.app.server.requests("inviteService", "publishInvite").size(), 2u);
  }
}

// The head-count wheel of an edit opens on the invitation's own count, so that one turn moves on from it.
TEST(PublishWizard, AnEditsHeadCountWheelOpensOnItsCount) {
  Wizard w;
  auto record = oldInvitation("100");
  auto page = w.open(ITIInvitationViewController::initWithEditInviteModel(record));
  auto& wheel = *page->themeView->invitePickerView;
  w.app.tap("themeInviteView");
  // The count 100 sits at row 99, since row n-1 holds n.
  EXPECT_EQ(wheel.selectedRowInComponent(0), 99) << w.app.screen();
  // One row on from 99 gives row 100, a count of 101.
  wheel.rowTapped(wheel.selectedRowInComponent(0) + 1, 0);
  EXPECT_EQ(page->themeView->getinviteCount(), "101");
}

TEST(PublishWizard, AFailedMerchantListShowsTheRetryAndTheRetryLoadsAgain) {
  Wizard w;
  // The first list request is answered with a failure, before the wizard even opens.
  w.app.server.reply("sellerService", "getSellerList", R"({"code":"SERVER_BUSY"})");
  w.open();
  w.themeStep();
  w.app.tap("timeNextBtn");
  w.app.driver.advance(1s);
  ASSERT_NE(w.app.driver.find("reloadBtn"), nullptr) << w.app.screen();
  w.app.server.reply("sellerService", "getSellerList", merchantsReply());
  // The retry makes a second request; on success the retry button goes away and the rows appear.
  w.app.tap("reloadBtn");
  EXPECT_EQ(w.app.server.requests("sellerService", "getSellerList").size(), 2u);
  EXPECT_EQ(w.app.driver.find("reloadBtn"), nullptr);
  EXPECT_NE(w.app.screen().find("一号茶馆"), std::string::npos);
}

TEST(PublishWizard, ThreeUploadedPhotosLessTheSecondAreSentInTheirOrder) {
  Wizard w;
  // Without this, uploads are not answered as successes.
  w.app.server.api().enableUploads();
  auto page = w.open();
  w.type("themeTxtView", "看看照片");
  w.app.driver.dismissKeyboard();
  ASSERT_TRUE(w.pickFromAlbum({"a.png", "b.png", "c.png"}));
  const auto& photos = page->themeView->photoSelectArray;
  ASSERT_EQ(photos.size(), 3u) << w.app.screen();
  // One upload request is made per picked photo.
  EXPECT_EQ(w.app.server.requestsTo("/uploadImage.do").size(), 3u);
  std::vector<std::string> ids;
  // std::get throws if an entry of the selection is not an upload reply.
  for (const auto& p : photos) ids.push_back(std::get<ITImageResp>(p).imageId);
  // The image ids are joined with ';' in the order the photos were picked.
  EXPECT_EQ(page->themeView->inviteViewImageids(), ids[0] + ";" + ids[1] + ";" + ids[2]);
  EXPECT_NE(w.app.driver.find("addImageViewthree"), nullptr);  // the fourth slot offers another photo

  // Taps the second photo's slot, then deletes that photo from the view it opens.
  w.app.tap("addImageViewone");
  w.app.driver.settle();
  w.app.tap("deleteBtn");
  w.app.driver.settle();
  // The first and third ids remain, in their order.
  EXPECT_EQ(page->themeView->inviteViewImageids(), ids[0] + ";" + ids[2]);
  EXPECT_EQ(page->themeView->photoImageURLArray.size(), 2u);
  // With two photos, slot 2 offers another picture and slot 3 stays hidden.
  EXPECT_TRUE(page->themeView->photoSlots[3]->isHidden());
  EXPECT_FALSE(page->themeView->photoSlots[2]->isHidden());
}

// The server's room for new pictures is full: the theme step says what that means, not only that the upload failed.
TEST(PublishWizard, PhotosTheServerCannotKeepNowSayWhy) {
  Wizard w;
  // Every upload is answered 507 with the UPLOADS_FULL code.
  w.app.server.onPath("/uploadImage.do", [](const demo::ApiRequest&) {
    return demo::ApiReply::json({{"code", "UPLOADS_FULL"}, {"msg", "full"}}, 507);
  });
  auto page = w.open();
  ASSERT_TRUE(w.pickFromAlbum({"a.png"}));
  EXPECT_TRUE(w.toastSays("UPLOADS_FULL")) << w.app.screen();
  // The code has its own entry in the strings table, so the toast explains the refusal instead of
  // naming it.
  EXPECT_NE(plat::localized("UPLOADS_FULL"), "UPLOADS_FULL");
  // No overlay remains, which means the upload indicator ended.
  EXPECT_EQ(w.app.screen().find("overlay:"), std::string::npos) << w.app.screen();
  EXPECT_TRUE(page->themeView->photoSelectArray.empty());
  // There is one request and no retry, and the refused photo is not kept.
  EXPECT_EQ(w.app.server.requestsTo("/uploadImage.do").size(), 1u);
}

TEST(PublishWizard, PhotosThatCannotBeWrittenEndTheIndicatorWithTheFailure) {
  Wizard w;
  w.app.server.api().enableUploads();
  auto page = w.open();
  // The photo folder's name is taken by a file, so no picked picture can be written.
  const auto documents = plat::Application::current().home().documents();
  std::filesystem::create_directories(documents);
  // A file takes the name where the photo folder would be created.
  std::ofstream(documents / "photo") << "x";
  ASSERT_TRUE(w.pickFromAlbum({"a.png"}));
  EXPECT_TRUE(w.toastSays("tips_base_upload_fail")) << w.app.screen();
  EXPECT_EQ(w.app.screen().find("overlay:"), std::string::npos) << w.app.screen();
  EXPECT_TRUE(page->themeView->photoSelectArray.empty());
  // The picture fails before any request is made, so the server sees no upload.
  EXPECT_TRUE(w.app.server.requestsTo("/uploadImage.do").empty());
}
