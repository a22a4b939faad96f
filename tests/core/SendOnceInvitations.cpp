#include <memory>
#include <string>

#include "core/SendOnce.h"
#include "invitations/ITIInvitationViewController.h"
#include "invitations/PublishFixture.h"
#include "profiles/ITUserInfoViewController.h"
#include "support/PageTest.h"

namespace send_once_invitations_test {

using nlohmann::json;
using publish_test::operator""s;

// The publish wizard filled to its last step, its send the button that publishes.
class WizardSession : public send_once_test::Session {
 public:
  WizardSession(std::string method, std::string sendButton) : method_(std::move(method)), send_(std::move(sendButton)) {
    app_.app.server.reply("inviteService", "publishInvite", R"({"code":"SUCCESS","result":"i-77"})");
    app_.app.server.reply("inviteService", "directInvite", R"({"code":"SUCCESS","result":"i-78"})");
  }
  testing_support::AppHarness& harness() override { return app_.app; }
  void send() override { app_.app.driver.tap(send_); }
  std::size_t sent() override { return app_.app.server.requests("inviteService", method_).size(); }

  publish_test::PublishApp& app() { return app_; }
  // The theme step filled and left by its button.
  void theme() {
    app_.type("themeTxtView", "周末喝茶聊项目");
    app_.app.driver.dismissKeyboard();
    app_.app.tap("nextPagerBtn");
  }

 private:
  publish_test::PublishApp app_;
  std::string method_, send_;
};

// A new invitation: every step walked, the requirement step's confirm publishes.
std::unique_ptr<send_once_test::Session> newInvitation() {
  auto s = std::make_unique<WizardSession>("publishInvite", "sendRequirementBtn");
  s->app().push(ITIInvitationViewController::init());
  s->theme();
  auto& h = s->harness();
  h.tap("timeNextBtn");
  h.letPass(1s);  // the merchants are asked for a moment after the place step shows
  h.tap("selectShopBtn[0]");
  h.tap("nextBtn");
  h.tap("男");
  return s;
}

// 约TA on another user's profile: the wizard of a direct invitation, whose place step publishes.
std::unique_ptr<send_once_test::Session> directInvitation() {
  auto s = std::make_unique<WizardSession>("directInvite", "nextBtn");
  auto& h = s->harness();
  testing_support::answer(
      h.server, "userService", "getUserHomepage",
      {{"user", {{"userId", "u-9"}, {"userName", "周毅"}, {"isRealName", true}}}, {"isPass", true}});
  testing_support::answer(h.server, "imageInfoService", "getUserPhotos", testing_support::listPage({}, 1, 0, 3));
  testing_support::answer(h.server, "requirementService", "getAuthenticationAll", json::object());
  s->app().push(ITUserInfoViewController::initWithUserId("u-9"));
  h.tap("varudazTABtn");
  s->theme();
  h.tap("timeByTABtn");
  h.letPass(1s);
  h.tap("selectShopBtn[0]");
  return s;
}

// An edit of a published invitation, saved by the bar's item, which no loading overlay covers.
std::unique_ptr<send_once_test::Session> edit() {
  auto s = std::make_unique<WizardSession>("editInviteInfo", "editSaveItem");
  s->harness().server.reply("inviteService", "editInviteInfo", R"({"code":"SUCCESS","result":"SUCCESS"})");
  auto record = std::make_shared<ITkeepanappointmentDetailsResult>();
  record->inviteID = "i-5";
  record->type = "MakeFriends";
  record->inviteTitie = "旧主题";
  record->inviteCount = "1";
  s->app().push(ITIInvitationViewController::initWithEditInviteModel(record));
  return s;
}

}  // namespace send_once_invitations_test

std::vector<send_once_test::Case> send_once_test::invitationCases() {
  return {{"the publish wizard's 发布", send_once_invitations_test::newInvitation},
          {"约TA's publish from a profile", send_once_invitations_test::directInvitation},
          {"the wizard's edit saved by its bar item", send_once_invitations_test::edit}};
}
