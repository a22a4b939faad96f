/*
 * Exercises the real-name certification page: RealName pushes a page over an empty certification
 * result for a given user, with the save method answered by success. Tests fill fields, pick
 * pictures, tap confirm, then read the toast, the server's recorded requests and the result the
 * page shares with them. Confirm runs its checks in a fixed order and reports only the first
 * failure. Once every check passes, new pictures upload first, then one save carries the names the
 * server returned. The sex and birth-date rows are driven through the page's pickers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <set>

#include "accounts/CertificationFixture.h"
#include "accounts/ITBirthSexPicker.h"
#include "accounts/ITCertificationResult.h"
#include "accounts/ITRealNameViewController.h"
#include "core/ITTimeUtil.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Calendar.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/PickerPanel.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TextField.h"

using namespace cert_test;

namespace {

// The save answer lets a submission complete so the page can pop.
constexpr const char* kSaveOk = R"({"code":"SUCCESS"})";
// A resident identity number with a good date and check character.
constexpr const char* kIdNumber = "110101200001200025";

// result is handed to the page, so after a save the test reads what the page wrote into it. A
// fresh RealName gives each case its own page and app.
struct RealName {
  explicit RealName(const ITUser& user = sampleUser()) : app(user) {
    app.app.server.reply("userAuthenticationService", "saveRealNameAuthentication", kSaveOk);
    page = ITRealNameViewController::initWithCert(result);
    app.push(page);
  }
  std::vector<demo::ApiRequest> saves() {
    return app.app.server.requests("userAuthenticationService", "saveRealNameAuthentication");
  }
  std::string field(const std::string& id) { return app.app.driver.findAs<plat::TextField>(id)->text(); }

  CertApp app;
  std::shared_ptr<ITCertificationResult> result = std::make_shared<ITCertificationResult>();
  std::shared_ptr<ITRealNameViewController> page;
};

// sampleUser fails the portrait check, which confirm runs first, so most cases start from this
// copy with a portrait set.
ITUser withPortrait() {
  ITUser user = sampleUser();
  user.portrait = "portrait_1.jpg";
  return user;
}

}  // namespace

TEST(RealNamePage, ChecksRunInOrderAndOnlyTheFirstFailureIsShown) {
  struct Case {
    const char* name;
    ITUser user;
    std::function<void(RealName&)> fill;
    const char* key;
  };
  // SECRET counts as no sex and an empty birthday as no birthday. Both checks are reached only
  // after the identity number is valid, which is why those cases type kIdNumber.
  ITUser noSex = withPortrait();
  noSex.sex = "SECRET";
  ITUser noBirthday = withPortrait();
  noBirthday.birthday = "";
  // The checks run portrait, name, card present, card valid, sex, birthday, then photos. Each case
  // breaks one step while later steps would also fail, so the expected key shows that earlier
  // steps passed and later ones went unreported. For example, "no name" also has an empty card
  // number, yet reports the name.
  const Case cases[] = {
      {"no portrait", sampleUser(), [](RealName&) {}, "tips_certification_userphoto_empty"},
      {"no card number", withPortrait(), [](RealName&) {}, "tips_certification_card_empty"},
      {"no name", withPortrait(), [](RealName& r) { r.app.app.driver.clear("nameTextView"); },
       "tips_certification_username_empty"},
      {"not an identity number", withPortrait(), [](RealName& r) { r.app.type("idcardnumberText", "x"); },
       "tips_certification_card_fail"},
      {"a wrong check character", withPortrait(),
       [](RealName& r) { r.app.type("idcardnumberText", "110101200001200022"); }, "tips_certification_card_fail"},
      {"no sex", noSex, [](RealName& r) { r.app.type("idcardnumberText", kIdNumber); }, "tips_input_userSex_err"},
      {"no birthday", noBirthday, [](RealName& r) { r.app.type("idcardnumberText", kIdNumber); },
       "tips_input_userAge_err"},
      {"a valid number goes on to the photos", withPortrait(),
       [](RealName& r) { r.app.type("idcardnumberText", kIdNumber); }, "tips_certification_photo_empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RealName r(c.user);
    c.fill(r);
    r.app.app.tap("confirmBtn");
    EXPECT_TRUE(r.app.toastSays(c.key)) << r.app.toast();
    // No failing check may reach the save.
    EXPECT_TRUE(r.saves().empty());
  }
}

// All three photos are present and the number differs from kIdNumber only in its last character,
// so only the number check can stop it. It must do so before any card upload starts.
TEST(RealNamePage, AWrongIdentityNumberIsRefusedBeforeAnyUpload) {
  RealName r(withPortrait());
  r.app.pickFromLibrary("positiveImageView", "a.png");
  r.app.pickFromLibrary("ontheBackImageView", "b.png");
  r.app.pickFromLibrary("holdingaPositiveImageView", "c.png");
  r.app.type("idcardnumberText", "11010120000120002X");
  r.app.app.tap("confirmBtn");
  // This failure is matched as a substring of the shown text rather than by key.
  EXPECT_NE(r.app.toast().find("身份证号码有误，请输入18位身份证号码"), std::string::npos) << r.app.toast();
  EXPECT_TRUE(r.app.app.server.requestsTo("/uploadIdcardImage.do").empty());
  EXPECT_TRUE(r.saves().empty());
}

TEST(RealNamePage, NewPortraitAndCardsUploadInTurnThenOneSaveKeepsWireForms) {
  // The default user has no portrait, so a new one is picked and must upload.
  RealName r;
  r.app.pickFromLibrary("userImage", "a.png");
  r.app.pickFromLibrary("positiveImageView", "a.png");
  r.app.pickFromLibrary("ontheBackImageView", "b.png");
  r.app.pickFromLibrary("holdingaPositiveImageView", "c.png");
  r.app.pickFromLibrary("positiveImageView", "b.png");  // a second pick replaces the front, never another slot
  r.app.type("idcardnumberText", kIdNumber);
  r.app.app.tap("confirmBtn");

  const auto portraits = r.app.app.server.requestsTo("/uploadImage.do");
  const auto cards = r.app.app.server.requestsTo("/uploadIdcardImage.do");
  ASSERT_EQ(portraits.size(), 1u);
  // Four card picks give three card uploads, because the second front pick replaced the first.
  ASSERT_EQ(cards.size(), 3u);
  ASSERT_EQ(r.saves().size(), 1u);
  const auto& p = r.saves()[0].params();
  EXPECT_EQ(p["userId"], "u-1");
  EXPECT_EQ(p["userName"], "陈冉");
  EXPECT_EQ(p["idCard"], kIdNumber);
  // The portrait goes by the name the server gave its upload; the card names go without their ".jpg", each slot the
  // name of one card upload.
  const auto& api = r.app.app.server.api();
  const std::string portrait = p["portrait"];
  EXPECT_EQ(api.storedFile(portrait), portraits[0].parts.at(0).content);
  // Front and back were both picked from b.png, so contents repeat; multisets keep both and ignore
  // upload order.
  std::multiset<std::string> uploadedCards, savedCards;
  for (const auto& card : cards) uploadedCards.insert(card.parts.at(0).content);
  for (const char* slot : {"photoFront", "photoNegative", "holdIdcard"}) {
    const std::string name = p[slot];
    bool found = false;
    // Card names are saved without .jpg, so it is added back to find the stored file.
    savedCards.insert(api.storedFile(name + ".jpg", &found));
    EXPECT_TRUE(found) << slot << " " << name;
  }
  EXPECT_EQ(savedCards, uploadedCards);
  // Sex and birthday go out in wire form, not as the rows show them.
  EXPECT_EQ(p["sex"], "FEMALE");
  EXPECT_EQ(p["birthday"], "2000-01-20 00:00:00");
  // Nothing was typed for the referee, so it comes with the user.
  EXPECT_EQ(p["referee"], "13800138001");
  EXPECT_TRUE(r.app.toastSays("tips_certification_save_success")) << r.app.toast();

  // After 3s the page has popped, and the shared result holds the saved record, marked audit and
  // edited.
  r.app.app.driver.advance(3s);
  EXPECT_NE(r.app.top(), r.page.get());
  const ITCertification& record = r.result->realNameAuthentication;
  EXPECT_EQ(record.isAuditing, "audit");
  EXPECT_TRUE(record.isEdit);
  EXPECT_EQ(record.sex, "FEMALE");
  EXPECT_EQ(record.birthday, "2000-01-20 00:00:00");
  // The stored user takes the portrait name the server gave the upload.
  EXPECT_EQ(r.app.storedUser()->portrait, portrait);
  // The uploaded pictures are gone from the device.
  const auto photoFolder = plat::Application::current().home().documents() / "photo";
  EXPECT_TRUE(!std::filesystem::exists(photoFolder) || std::filesystem::is_empty(photoFolder));
}

TEST(RealNamePage, ASubmittedRecordWithoutNewPicturesSavesItsNamesLessOnlyATrailingJpg) {
  CertApp app(withPortrait());
  app.app.server.reply("userAuthenticationService", "saveRealNameAuthentication", kSaveOk);
  auto result = std::make_shared<ITCertificationResult>();
  ITCertification& rec = result->realNameAuthentication;
  rec.certificationId = "rn-9";
  rec.userName = "陈冉";
  rec.idCard = kIdNumber;
  rec.sex = "FEMALE";
  rec.birthday = "2000-01-20 00:00:00";
  // These three spellings test the suffix rule: an upper-case .JPG at the end is cut, a .jpg not
  // at the end stays, and a leading jpg without a dot stays.
  rec.photoFront = "front.JPG";
  rec.photoNegative = "back.jpg.png";
  rec.holdIdcard = "jpgheld";
  rec.isAuditing = "notPass";
  app.push(ITRealNameViewController::initWithCert(result));
  // With a record loaded, the name cannot be edited.
  EXPECT_FALSE(app.app.driver.findAs<plat::TextField>("nameTextView")->isEnabled());
  app.app.tap("confirmBtn");
  ASSERT_EQ(app.app.server.requests("userAuthenticationService", "saveRealNameAuthentication").size(), 1u);
  const auto p = app.app.server.requests("userAuthenticationService", "saveRealNameAuthentication")[0].params();
  EXPECT_EQ(p["photoFront"], "front");
  EXPECT_EQ(p["photoNegative"], "back.jpg.png");
  EXPECT_EQ(p["holdIdcard"], "jpgheld");
  EXPECT_EQ(p["portrait"], "portrait_1.jpg");
  // With no new pictures there is no card upload, and the stored names are reused.
  EXPECT_TRUE(app.app.server.requestsTo("/uploadIdcardImage.do").empty());
  // Lets the success toast and the pop run out before the test ends.
  app.app.driver.advance(3s);
}

TEST(RealNamePage, TheSexRowKeepsTheShownSexAndPreselectsItsRow) {
  RealName r;
  // The row shows the user's sex in display form.
  ASSERT_EQ(r.field("sexText"), "女");
  r.app.app.tap("sexText");
  EXPECT_EQ(r.field("sexText"), "女");
  // Opening the picker keeps the text and preselects row 1, the shown sex; row 0 holds the other
  // sex, as the next tap shows.
  EXPECT_EQ(r.page->pickers->sexPickerView->selectedRowInComponent(0), 1);
  r.app.app.driver.advance(1s);
  r.app.app.tap("sexPickerView.row0");
  EXPECT_EQ(r.field("sexText"), "男");
  // Tapping the cover dismisses the panel; after 1s its animation has stopped and it is hidden.
  r.app.app.tap("cover");
  r.app.app.driver.advance(1s);
  EXPECT_TRUE(r.page->pickers->basePickerView->isAtRest());
  EXPECT_TRUE(r.page->pickers->basePickerView->isHidden());
}

TEST(RealNamePage, AnEmptyBirthDateStartsAtTheFirstOfJanuary1980) {
  ITUser user = withPortrait();
  user.birthday = "";
  user.sex = "";
  RealName r(user);
  r.app.app.tap("sexText");
  // With no sex, opening the picker fills in row 0's value.
  EXPECT_EQ(r.field("sexText"), "男");
  r.app.app.tap("cover");
  r.app.app.driver.advance(1s);
  r.app.app.tap("dateOfBirthText");
  // With no birthday, the wheel starts at 1980-01-01 and writes both the shown date and
  // birthdayString.
  EXPECT_EQ(r.field("dateOfBirthText"), "1980年01月01日");
  EXPECT_EQ(r.page->pickers->birthdayString, "1980-01-01 00:00:00");
  r.app.app.driver.advance(1s);
  // One year step moves both forms together, to 1981.
  r.app.app.tap("brithdayPickerView.year+");
  EXPECT_EQ(r.field("dateOfBirthText"), "1981年01月01日");
  EXPECT_EQ(r.page->pickers->birthdayString, "1981-01-01 00:00:00");
}

// The birth-date wheel holds one living person's day, as the service does: from the first of 1900 to today.
TEST(RealNamePage, TheBirthDateWheelReachesFrom1900ToToday) {
  ITUser user = withPortrait();
  user.birthday = "";
  RealName r(user);
  r.app.app.tap("dateOfBirthText");
  auto& wheel = *r.page->pickers->brithdayPickerView;
  // Turning far past either end clamps: -200 years stops at 1900-01-01 and +300 stops at today.
  wheel.turnWheel(plat::CalendarUnit::Year, -200);
  EXPECT_EQ(r.field("dateOfBirthText"), "1900年01月01日");
  EXPECT_EQ(r.page->pickers->birthdayString, "1900-01-01 00:00:00");
  wheel.turnWheel(plat::CalendarUnit::Year, 300);
  const std::string today = ITTimeUtil::dateToStr_v8(ITTimeUtil::getCurrentTimeDate());
  EXPECT_EQ(r.field("dateOfBirthText"), today);
  // At the top end only the first 10 characters, the date, are compared.
  EXPECT_EQ(r.page->pickers->birthdayString.substr(0, 10), ITTimeUtil::dateToStr_v12(ITTimeUtil::getCurrentTimeDate()));
}

TEST(RealNamePage, AFailedUploadHidesTheIndicatorKeepsTheFlagsAndTheNextSubmissionUploadsAgain) {
  RealName r(withPortrait());
  std::atomic<int> attempts{0};
  // The first card upload fails with a 500; every later one succeeds and echoes the posted file
  // name as oldName.
  r.app.app.server.onPath("/uploadIdcardImage.do", [&attempts](const demo::ApiRequest& request) {
    if (attempts++ == 0) return demo::ApiReply::json({{"code", "BROKEN"}}, 500);
    return demo::ApiReply::json({{"id", "9"}, {"newName", "n9.jpg"}, {"oldName", request.parts.at(0).fileName}});
  });
  r.app.pickFromLibrary("positiveImageView", "a.png");
  r.app.pickFromLibrary("ontheBackImageView", "b.png");
  r.app.pickFromLibrary("holdingaPositiveImageView", "c.png");
  r.app.type("idcardnumberText", kIdNumber);
  r.app.app.tap("confirmBtn");
  // The failed upload aborts the whole submission: a toast shows, no overlay stays on screen and
  // no save is sent.
  EXPECT_TRUE(r.app.toastSays("tips_base_upload_fail")) << r.app.toast();
  EXPECT_EQ(r.app.app.screen().find("overlay: "), std::string::npos) << r.app.app.screen();
  EXPECT_TRUE(r.saves().empty());
  // The change flag stays set, so the next confirm still treats the pictures as new.
  EXPECT_TRUE(r.page->isCertificationChaged);

  r.app.app.driver.advance(3s);
  r.app.app.tap("confirmBtn");
  EXPECT_EQ(r.saves().size(), 1u);
  // Four upload calls across both submissions, the first of them the failing one; the single save
  // shows that the second confirm uploaded again.
  EXPECT_EQ(attempts.load(), 4);
  r.app.app.driver.advance(3s);
}
