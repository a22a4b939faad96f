/*
 * Tests of the car, house, education and real-name certification form pages, driven through
 * CertApp as a logged-in user. Each case pushes a page built on a shared ITCertificationResult,
 * types and taps through the driver, then checks the toast, the fake server's recorded requests
 * and the fields the page wrote back into that result. The checks cover the order in which input
 * is refused, field length limits, saving stored or newly uploaded pictures by id, a failed save,
 * and filling sex and birth date from a card number.
 */
#include <gtest/gtest.h>

#include <set>

#include "accounts/CertificationFixture.h"
#include "accounts/ITBaseCertificationView.h"
#include "accounts/ITCarCertViewController.h"
#include "accounts/ITEduCertViewController.h"
#include "accounts/ITHouseCertViewController.h"
#include "accounts/ITNameCertViewController.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/TextField.h"

using namespace cert_test;

namespace {

// The id must name a text field on the current screen, since the found field is used directly.
std::string text(CertApp& app, const std::string& id) { return app.app.driver.findAs<plat::TextField>(id)->text(); }

}  // namespace

TEST(CertificationForm, EachKindChecksItsFieldsInOrder) {
  struct Case {
    const char* kind;
    const char* item1;
    const char* item2;
    const char* key;
  };
  // Each row makes exactly one check fail, the first in the page's order: for a car, "京A1234"
  // passes the empty check but fails the plate check, and a full plate with an empty second field
  // reaches the id check. The last row of each kind has both fields valid and fails only on the
  // missing photo, so photos are checked after the text fields.
  const Case cases[] = {
      {"car", "", "LSVAB4187E2123456", "tips_certification_carno_empty"},
      {"car", "京A1234", "LSVAB4187E2123456", "tips_certification_carno_wrong"},
      {"car", "京A12345", "", "tips_certification_carid_long"},
      {"car", "京A12345", "LSVAB4187E2123456", "tips_certification_photo_empty"},
      {"house", "陈", "1234567", "tips_base_name_wrong"},
      {"house", "陈冉", "12345", "tips_certification_houseNo_wrong"},
      {"house", "陈冉", "1234567890", "tips_certification_photo_empty"},
      {"edu", "", "12345678901234567", "tips_certification_education_empty"},
      {"edu", "本科", "1234567890123456", "tips_certification_eduNo_wrong"},
      {"edu", "本科", "123456789012345678", "tips_certification_photo_empty"},
      {"name", "陈冉", "", "tips_certification_card_empty"},
      {"name", "陈冉", "1101", "tips_certification_card_fail"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.item1 + " / " + c.item2);
    // A fresh app per case, so no earlier case's toast or recorded requests carry into this one.
    CertApp app;
    auto result = std::make_shared<ITCertificationResult>();
    const std::string kind = c.kind;
    if (kind == "car") app.push(ITCarCertViewController::initWithCert(result));
    if (kind == "house") app.push(ITHouseCertViewController::initWithCert(result));
    if (kind == "edu") app.push(ITEduCertViewController::initWithCert(result));
    if (kind == "name") app.push(ITNameCertViewController::initWithCert(result));
    // A page may prefill the first field (the house page shows the user's name), so it is cleared
    // before typing the case's value.
    app.app.driver.clear("item1Txt");
    app.type("item1Txt", c.item1);
    app.type("item2Txt", c.item2);
    app.app.tap("confirmBtn");
    EXPECT_TRUE(app.toastSays(c.key)) << app.toast();
    // A refusal must stop before any save call or upload reaches the server.
    for (const auto& request : app.app.server.requests()) {
      EXPECT_EQ(request.method.find("save"), std::string::npos) << request.method;
      EXPECT_EQ(request.path.find("upload"), std::string::npos) << request.path;
    }
  }
}

TEST(CertificationForm, FieldsStopAtTheKindsLimit) {
  CertApp app;
  app.push(ITHouseCertViewController::initWithCert(std::make_shared<ITCertificationResult>()));
  EXPECT_EQ(text(app, "item1Txt"), "陈冉");  // a house page without record shows the user's own name
  app.app.driver.clear("item1Txt");
  app.type("item1Txt", "一二三四五六七");
  // The house name field keeps at most six characters, so the seventh typed is dropped.
  EXPECT_EQ(text(app, "item1Txt"), "一二三四五六");
}

TEST(CertificationForm, AStoredCarRecordSubmittedUnchangedSavesTheStoredIdsWithoutUploading) {
  CertApp app;
  app.app.server.reply("requirementService", "saveRealCarAuthentication", R"({"code":"SUCCESS"})");
  auto result = std::make_shared<ITCertificationResult>();
  result->realCarAuthentication.certificationId = "cc-1";
  result->realCarAuthentication.drivingLicense = "京A12345";
  result->realCarAuthentication.vehicleLicense = "LSVAB4187E2123456";
  result->realCarAuthentication.drivingImage = "driving_1.jpg";
  // Each stored name is sent up to its first dot, so "vehicle_1.v2.jpg" goes out as "vehicle_1",
  // not as the name less its last extension.
  result->realCarAuthentication.vehicleImage = "vehicle_1.v2.jpg";
  result->realCarAuthentication.isAuditing = "notPass";
  auto page = ITCarCertViewController::initWithCert(result);
  app.push(page);
  app.app.tap("confirmBtn");
  const auto saves = app.app.server.requests("requirementService", "saveRealCarAuthentication");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].params()["drivingImage"], "driving_1");
  EXPECT_EQ(saves[0].params()["vehicleImage"], "vehicle_1");
  EXPECT_EQ(saves[0].params()["userId"], "u-1");
  // Pictures already on the server are not uploaded again.
  EXPECT_TRUE(app.app.server.requestsTo("/uploadImage.do").empty());
  // A successful save marks the shared record as under review and edited.
  EXPECT_EQ(result->realCarAuthentication.isAuditing, "audit");
  EXPECT_TRUE(result->realCarAuthentication.isEdit);
  app.app.driver.advance(3s);
  // Three seconds on, the page has left the top of the stack.
  EXPECT_NE(app.top(), page.get());
}

TEST(CertificationForm, NewCarPicturesUploadExactlyTheSlotPicturesAndSaveTheirIds) {
  CertApp app;
  app.app.server.reply("requirementService", "saveRealCarAuthentication", R"({"code":"SUCCESS"})");
  auto result = std::make_shared<ITCertificationResult>();
  app.push(ITCarCertViewController::initWithCert(result));
  app.pickFromLibrary("item1ImageView", "a.png");
  // Picking again for the same slot replaces its picture, so only two uploads follow, one per
  // slot.
  app.pickFromLibrary("item1ImageView", "b.png");  // replaces the first slot's picture
  app.pickFromLibrary("item2ImageView", "c.png");
  app.type("item1Txt", "京A12345");
  app.type("item2Txt", "LSVAB4187E2123456");
  app.app.tap("confirmBtn");
  const auto uploads = app.app.server.requestsTo("/uploadImage.do");
  ASSERT_EQ(uploads.size(), 2u);
  const auto saves = app.app.server.requests("requirementService", "saveRealCarAuthentication");
  ASSERT_EQ(saves.size(), 1u);
  const auto& p = saves[0].params();
  // Each slot saves the id the server gave one of the two uploads (its kept name less ".jpg").
  const auto kept = [&app](const std::string& id) { return app.app.server.api().storedFile(id + ".jpg"); };
  // Compared as sets because the test does not fix which upload serves which slot.
  EXPECT_EQ(std::set<std::string>({kept(p["drivingImage"]), kept(p["vehicleImage"])}),
            (std::set<std::string>{uploads[0].parts.at(0).content, uploads[1].parts.at(0).content}));
  EXPECT_EQ(p["drivingLicense"], "京A12345");
  EXPECT_EQ(result->realCarAuthentication.drivingLicense, "京A12345");
  app.app.driver.advance(3s);
}

TEST(CertificationForm, AFailedSaveSaysSoAndMarksNothing) {
  CertApp app;
  // Any code other than SUCCESS makes the save a failure.
  app.app.server.reply("requirementService", "saveRealEducationAuthentication", R"({"code":"REFUSED"})");
  auto result = std::make_shared<ITCertificationResult>();
  result->realEducationAuthentication.certificationId = "ce-1";
  result->realEducationAuthentication.highestEducation = "本科";
  result->realEducationAuthentication.educationNumber = "123456789012345678";
  result->realEducationAuthentication.images.resize(1);
  result->realEducationAuthentication.images[0].imageName = "edu_1.jpg";
  result->realEducationAuthentication.isAuditing = "notPass";
  app.push(ITEduCertViewController::initWithCert(result));
  app.app.tap("confirmBtn");
  const auto saves = app.app.server.requests("requirementService", "saveRealEducationAuthentication");
  ASSERT_EQ(saves.size(), 1u);
  // The stored "edu_1.jpg" is sent as the id "edu_1".
  EXPECT_EQ(saves[0].params()["imageId"], "edu_1");
  // The toast shows the SYS_ERROR text rather than the server's raw "REFUSED".
  EXPECT_TRUE(app.toastSays(plat::localized("SYS_ERROR"))) << "no bare code: " << app.toast();
  EXPECT_FALSE(result->realEducationAuthentication.isEdit);
  // A failed save leaves the record unedited and its review state as it was.
  EXPECT_EQ(result->realEducationAuthentication.isAuditing, "notPass");
}

TEST(CertificationForm, ReturnOnTheCardNumberFillsSexAndBirthDate) {
  ITUser user = sampleUser();
  user.sex = "";
  // Sex and birthday are cleared, so whatever the page shows afterward comes from the card number.
  user.birthday = "";
  CertApp app(user);
  app.push(ITNameCertViewController::initWithCert(std::make_shared<ITCertificationResult>()));
  app.type("item2Txt", "1101");
  ASSERT_TRUE(app.app.driver.pressReturn("item2Txt"));
  // Runs the pending work so the return's fill is done before the fields are read.
  app.app.driver.runUntilIdle();
  EXPECT_EQ(text(app, "userSexText"), "男");
  // For "1101" the page fills 男 and 1980年01月01日.
  EXPECT_EQ(text(app, "userAgeText"), "1980年01月01日");
}
