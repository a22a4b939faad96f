/*
 * Drives the certification list page over a test app whose server answers the list request from a
 * reply that the test can swap with answer. A mutex guards that reply because server threads read
 * it. Tests tap rows, then check the toast, the top page, the row labels and how many list
 * requests were made. They advance the driver's clock so toasts expire and pushes finish between
 * steps.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "accounts/CertificationFixture.h"
#include "accounts/ITCarCertViewController.h"
#include "accounts/ITCertificationViewController.h"
#include "accounts/ITRealNameViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace cert_test;

namespace {

// The constructor stores the reply before it registers the handler and pushes the page, so the
// first list request already sees the given records.
struct ListPage {
  explicit ListPage(nlohmann::json certifications) {
    answer(std::move(certifications));
    app.app.server.on("requirementService", "getAuthenticationAll", [this](const demo::ApiRequest&) {
      std::lock_guard lock(mutex);
      return demo::ApiReply::success(reply);
    });
    page = ITCertificationViewController::initWithUser(sampleUser());
    app.push(page);
  }
  void answer(nlohmann::json certifications) {
    std::lock_guard lock(mutex);
    reply = std::move(certifications);
  }
  // Counts the requests recorded so far, so a reload shows up as a rise from 1 to 2.
  size_t loads() { return app.app.server.requests("requirementService", "getAuthenticationAll").size(); }
  plat::Label* label(const std::string& id) { return dynamic_cast<plat::Label*>(app.app.driver.findAny(id)); }

  // Before the app: its server, whose threads read the reply, stops before the reply goes.
  std::mutex mutex;
  nlohmann::json reply;
  CertApp app;
  std::shared_ptr<ITCertificationViewController> page;
};

// Builds one list record: an id and its isAuditing state, such as audit, notPass or pass.
nlohmann::json record(const std::string& state) { return {{"id", "r-1"}, {"isAuditing", state}}; }

}  // namespace

TEST(CertificationList, AUserWithoutCertificationsOpensRealNameButIsAskedForItFirstElsewhere) {
  ListPage list(nlohmann::json::object());
  EXPECT_EQ(list.loads(), 1u);
  EXPECT_EQ(list.app.app.server.requests("requirementService", "getAuthenticationAll")[0].params()["userId"], "u-1");
  // With no real-name record, the car row shows a toast and pushes nothing.
  list.app.app.tap("carBtn");
  EXPECT_TRUE(list.app.toastSays("请先实名认证")) << list.app.toast();
  EXPECT_EQ(list.app.top(), list.page.get());
  // Waiting 3s lets the toast expire before the next tap; waiting 1s after a tap lets the push
  // finish before top() is read.
  list.app.app.driver.advance(3s);
  list.app.app.tap("nameBtn");
  list.app.app.driver.advance(1s);
  EXPECT_NE(dynamic_cast<ITRealNameViewController*>(list.app.top()), nullptr);
}

TEST(CertificationList, StatesShowOnTheRowsAndDecideWhatATapDoes) {
  ListPage list(nlohmann::json{{"realNameAuthentication", record("audit")},
                               {"realCarAuthentication", record("notPass")},
                               {"realEstateAuthentication", record("audit")},
                               {"realEducationAuthentication", record("pass")}});
  // Each row label shows its record's state; the passed education row hides its label and marks
  // its button selected instead.
  EXPECT_EQ(list.label("namLbl")->text(), "待审核");
  EXPECT_EQ(list.label("carLbl")->text(), "不通过");
  EXPECT_FALSE(list.label("carLbl")->isHidden());
  EXPECT_TRUE(list.label("educationLbl")->isHidden());
  EXPECT_TRUE(list.page->educationBtn->isSelected());

  list.app.app.tap("houseBtn");
  EXPECT_TRUE(list.app.toastSays("tips_Intheliteraturereview_warning")) << list.app.toast();
  list.app.app.driver.advance(3s);
  // A passed record does nothing on tap: it shows no toast and pushes no page.
  list.app.app.tap("educationBtn");
  EXPECT_EQ(list.app.toast(), "");
  EXPECT_EQ(list.app.top(), list.page.get());
  // A rejected car record opens even though the real-name record is still under review.
  list.app.app.tap("carBtn");
  list.app.app.driver.advance(1s);
  EXPECT_NE(dynamic_cast<ITCarCertViewController*>(list.app.top()), nullptr);
}

TEST(CertificationList, ASavedRecordMakesTheListReloadOnReturnAndAPlainReturnDoesNot) {
  ListPage list(nlohmann::json{{"realNameAuthentication", record("pass")}});
  list.app.app.server.reply("requirementService", "saveRealEstateAuthentication", R"({"code":"SUCCESS"})");
  list.app.app.tap("houseBtn");
  list.app.app.driver.advance(1s);
  // Leaving the house page without saving must not reload the list.
  ASSERT_TRUE(list.app.app.driver.back());
  list.app.app.driver.advance(1s);
  EXPECT_EQ(list.loads(), 1u);

  list.app.app.tap("houseBtn");
  list.app.app.driver.advance(1s);
  list.app.pickFromLibrary("item1ImageView", "a.png");
  list.app.type("item2Txt", "1234567");
  // Set before confirm so that the reload after the save sees the house record under review.
  list.answer({{"realNameAuthentication", record("pass")}, {"realEstateAuthentication", record("audit")}});
  list.app.app.tap("confirmBtn");
  ASSERT_EQ(list.app.app.server.requests("requirementService", "saveRealEstateAuthentication").size(), 1u);
  // The id the server gave the upload (its kept name less ".jpg").
  const std::string imageId =
      list.app.app.server.requests("requirementService", "saveRealEstateAuthentication")[0].params()["imageId"];
  // The file stored under imageId plus .jpg must hold the bytes posted to /uploadImage.do, which
  // ties the saved id to the picked picture.
  EXPECT_EQ(list.app.app.server.api().storedFile(imageId + ".jpg"),
            list.app.app.server.requestsTo("/uploadImage.do").at(0).parts.at(0).content);
  // runUntilIdle flushes the reload that follows the pop, so its labels and result can be read.
  list.app.app.driver.advance(3s);
  list.app.app.driver.runUntilIdle();
  EXPECT_EQ(list.app.top(), list.page.get());
  EXPECT_EQ(list.loads(), 2u);
  EXPECT_EQ(list.label("houseLbl")->text(), "待审核");
  EXPECT_FALSE(list.page->certificationResult->realEstateAuthentication.isEdit);
}
