/*
 * Drives the permission setting page and the permission question page through the CertApp fixture.
 * Each test scripts server replies by service and method, pushes a page, taps and types by view
 * identifier, and moves the fake clock. It then checks the requests the server recorded, the
 * stored user and the controls on screen. The question page gets the caller's choice as a shared
 * string, so a choice it makes reaches the setting page without any reply.
 */
#include <gtest/gtest.h>

#include "accounts/CertificationFixture.h"
#include "accounts/ITPermissionQuestionViewController.h"
#include "accounts/ITPermissionSettingViewController.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

using namespace cert_test;

namespace {

// A success with no result. When the question lookup is answered with it, no question is stored,
// so the owner tests type a new one.
constexpr const char* kPermissionOk = R"({"code":"SUCCESS"})";
// A stored question whose answer is Mimi. The visitor test matches typed answers against it.
constexpr const char* kQuestion =
    R"({"code":"SUCCESS","result":{"id":"q-7","userId":"u-2","question":"我的猫叫什么","answer":"Mimi"}})";

// Precondition: the identifier names a plat::Button, because the cast result is dereferenced
// directly.
bool selected(CertApp& app, const std::string& id) {
  return dynamic_cast<plat::Button*>(app.app.driver.findAny(id))->isSelected();
}

}  // namespace

TEST(PermissionSetting, AnEmptyStoredChoiceShowsAndConfirmsAllAndTheRowChangesAfterTheToast) {
  CertApp app;
  app.app.server.reply("userService", "updatePermission", kPermissionOk);
  app.push(ITPermissionSettingViewController::initWithUserId("u-1"));
  // An empty stored permissionType is shown as the all option.
  EXPECT_TRUE(selected(app, "allRadioBtn"));
  app.app.tap("applyView");
  // The options form one radio group, so choosing apply clears all.
  EXPECT_TRUE(selected(app, "applyRadioBtn"));
  EXPECT_FALSE(selected(app, "allRadioBtn"));
  app.app.tap("confirmBtn");
  const auto updates = app.app.server.requests("userService", "updatePermission");
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].params()["permissionType"], "apply");
  // The request has already gone out, but the stored user keeps its empty value until the
  // three-second toast has run out.
  EXPECT_EQ(app.storedUser()->permissionType, "");
  app.app.driver.advance(3s);
  EXPECT_EQ(app.storedUser()->permissionType, "apply");
}

TEST(PermissionSetting, TheOwnerSavesAQuestionThenThePermissionAndComesBackToTheQuestionChoice) {
  CertApp app;
  app.app.server.reply("userQuestionService", "get", kPermissionOk);
  app.app.server.reply("userQuestionService", "save", kPermissionOk);
  app.app.server.reply("userService", "updatePermission", kPermissionOk);
  auto settings = ITPermissionSettingViewController::initWithUserId("u-1");
  app.push(settings);
  app.app.tap("questionsView");
  // The question page appears only after a delay, so the clock moves one second before the top is
  // checked.
  app.app.driver.advance(1s);
  ASSERT_NE(dynamic_cast<ITPermissionQuestionViewController*>(app.top()), nullptr);
  app.type("askTxt", "最喜欢的城市");
  app.type("answerTxt", "杭州");
  app.app.tap("confirmBtn");
  const auto saves = app.app.server.requests("userQuestionService", "save");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].params()["userQuestion"]["question"], "最喜欢的城市");
  const auto updates = app.app.server.requests("userService", "updatePermission");
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].params()["permissionType"], "question");
  // The question page has already written the setting page's shared permissionType once the
  // request succeeds, before the toast ends and the page pops.
  EXPECT_EQ(*settings->permissionType, "question");
  app.app.driver.advance(3s);
  EXPECT_EQ(app.top(), settings.get());
  EXPECT_EQ(app.storedUser()->permissionType, "question");
  EXPECT_TRUE(selected(app, "questionBtn"));
}

TEST(PermissionSetting, AFailedPermissionUpdateLeavesTheCallersChoiceAndASecondTryUpdatesTheQuestion) {
  CertApp app;
  app.app.server.reply("userQuestionService", "get", kPermissionOk);
  app.app.server.reply("userQuestionService", "save", kPermissionOk);
  app.app.server.reply("userQuestionService", "update", kPermissionOk);
  // NOPE carries no msg, so the page must fall back to the localized SYS_ERROR text.
  app.app.server.reply("userService", "updatePermission", R"({"code":"NOPE"})");
  auto choice = std::make_shared<std::string>("apply");
  app.push(ITPermissionQuestionViewController::initWithUserId("u-1", choice));
  app.type("askTxt", "问题");
  app.type("answerTxt", "答案");
  app.app.tap("confirmBtn");
  EXPECT_TRUE(app.toastSays(plat::localized("SYS_ERROR")))
      << "a code without a text is never shown bare: " << app.toast();
  // A failed update leaves the caller's shared choice untouched.
  EXPECT_EQ(*choice, "apply");
  app.app.driver.advance(3s);
  // The retry finds the question already saved, so it goes out as update and save stays at one
  // call.
  app.app.tap("confirmBtn");
  EXPECT_EQ(app.app.server.requests("userQuestionService", "save").size(), 1u);
  EXPECT_EQ(app.app.server.requests("userQuestionService", "update").size(), 1u);
}

TEST(PermissionQuestion, LongTextsCannotBeTypedAndEmptyOnesAreRefusedInOrder) {
  CertApp app;
  app.app.server.reply("userQuestionService", "get", kPermissionOk);
  app.push(ITPermissionQuestionViewController::initWithUserId("u-1", std::make_shared<std::string>()));
  app.type("askTxt", std::string(31, 'q'));
  EXPECT_EQ(app.app.driver.findAs<plat::TextField>("askTxt")->text(), std::string(30, 'q'));
  app.app.tap("confirmBtn");
  // The question is filled and the answer is empty, so the answer check fires first. The question
  // check fires only after the question is cleared.
  EXPECT_TRUE(app.toastSays("tips_permission_answer_empty")) << app.toast();
  app.app.driver.advance(3s);
  ASSERT_TRUE(app.app.driver.clear("askTxt")) << app.app.driver.lastError();
  app.app.tap("confirmBtn");
  EXPECT_TRUE(app.toastSays("tips_permission_question_empty")) << app.toast();
}

TEST(PermissionQuestion, AVisitorMustMatchTheAnswerExactlyAndNeverSeesOrLogsIt) {
  CertApp app;
  app.app.server.reply("userQuestionService", "get", kQuestion);
  app.app.server.reply("userPermissionQuestionService", "save", kPermissionOk);
  auto outcome = std::make_shared<std::string>("FAIL");
  auto page = ITPermissionQuestionViewController::initWithUserId("u-2", outcome);
  page->verification = "VERIFICATION";
  app.push(page);
  // The visitor sees the stored question in a disabled field, while the page's model holds no
  // answer.
  EXPECT_EQ(app.app.driver.findAs<plat::TextField>("askTxt")->text(), "我的猫叫什么");
  EXPECT_FALSE(app.app.driver.findAs<plat::TextField>("askTxt")->isEnabled());
  EXPECT_EQ(page->userProblem->answer, "");
  // A case change and a trailing space both fail, so the match is exact. No wrong answer sends a
  // save or changes the outcome.
  for (const char* wrong : {"mimi", "Mimi "}) {
    ASSERT_TRUE(app.app.driver.clear("answerTxt")) << app.app.driver.lastError();
    app.type("answerTxt", wrong);
    app.app.tap("confirmBtn");
    EXPECT_TRUE(app.toastSays("tips_permission_answer_question_fail")) << app.toast();
    app.app.driver.advance(3s);
  }
  EXPECT_TRUE(app.app.server.requests("userPermissionQuestionService", "save").empty());
  EXPECT_EQ(*outcome, "FAIL");

  ASSERT_TRUE(app.app.driver.clear("answerTxt")) << app.app.driver.lastError();
  app.type("answerTxt", "Mimi");
  app.app.tap("confirmBtn");
  const auto saves = app.app.server.requests("userPermissionQuestionService", "save");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].params()["userPermissionQuestion"]["questionId"], "q-7");
  EXPECT_EQ(saves[0].params()["userPermissionQuestion"]["userId"], "u-2");
  EXPECT_EQ(*outcome, "SUCCESS");
  EXPECT_EQ(page->userProblem->answer, "");
  // Searching for the answer followed by a quote catches it as a serialized JSON string in the
  // log.
  EXPECT_EQ(app.app.test.logText().find("Mimi\""), std::string::npos);
  app.app.driver.advance(3s);
  EXPECT_NE(app.top(), page.get());
}
