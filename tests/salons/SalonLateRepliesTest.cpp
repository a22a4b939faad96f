// Replies that reach a salon list, publishing, search or unlock page after the user left it: the fake server takes
// the page off its stack before it answers, and what arrives then shows nothing, opens nothing and sends nothing.
// Work that holds whatever the screen (a confirmed unlock) is still done.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "appointments/AttendeePagesFixture.h"
#include "invitations/ITSearchinviteController.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/NavigationController.h"
#include "salons/ITIssuedSalonController.h"
#include "salons/ITPlaceTimeSelectCell.h"
#include "salons/ITSelectSalonManager.h"
#include "salons/ITsalonInvitationUserViewController.h"
#include "salons/ITsalonViewController.h"
#include "store/ITBaseDBManager.h"
#include "store/ITLocationDBManager.h"

namespace attendee_test {
namespace {

// Salon record with isPassword set, so its row carries the password cover that the unlock cases
// tap. The publisher and the bid user are both u-9, and the bid price is "0".
json lockedSalon(const std::string& id) {
  return {{"id", id},
          {"inviteTitie", "沙龙" + id},
          {"inviteType", "salon"},
          {"userId", "u-9"},
          {"user", {{"userId", "u-9"}}},
          {"bidUser", {{"userId", "u-9"}}},
          {"bidPrice", "0"},
          {"allowBidding", true},
          {"isPassword", true},
          {"KAACount", "0"},
          {"inviteCount", "10"},
          {"startTime", "2030-06-01 15:00:00"},
          {"endTime", "2030-06-01 17:00:00"}};
}

// Each case pushes one page over the plain root opened in SetUp. Each case ends back on that root,
// so the cases run one after another on the same stack.
class SalonLateReplies : public AttendeePages {
 protected:
  void SetUp() override {
    AttendeePages::SetUp();
    // Stores a location with city code 110100 before any page reads it.
    ITBaseDBManager::shareInstance()->getLocationDBMnager()->saveLocation(
        ITLocation(1, "110100", "北京", "116.4600", "39.9087", "北京", "建国路"));
    // With no page given, this opens the plain root that the final checks compare against.
    h.openPage();
  }
  // The page over a plain root, as the user reached it.
  void enter(const std::shared_ptr<plat::ViewController>& page) {
    // Pushed without animation, so `settle` finds the page already on top.
    h.nav->pushViewController(page, false);
    h.settle();
  }
  // `method` answers only once the user went back from the page: the server asks the main loop to pop it first, so
  // its reply comes after.
  void answerAfterLeaving(const std::string& method, const json& result, const std::string& service = kInviteService) {
    // The loop is captured by reference. The navigation controller is held weakly, so a reply that
    // comes once the stack is gone pops nothing.
    plat::MainLoop& loop = plat::Application::current().mainLoop();
    std::weak_ptr<plat::NavigationController> nav = h.nav;
    h.server.on(service, method, [&loop, nav, result](const demo::ApiRequest&) {
      loop.post([nav] {
        if (auto stack = nav.lock()) stack->popViewController(false);
      });
      // The reply is still a success. The test is about where it lands, not about the reply
      // failing.
      return demo::ApiReply::success(result);
    });
  }
  void typePassword(const std::string& digits) {
    ASSERT_TRUE(h.driver.type("passwordTxt", digits)) << h.driver.lastError();
  }
};

// Each case records a baseline, acts, and then lets three seconds of timers run. It expects the
// root on top with no alert and no toast, and it expects none of the texts the reply would have
// shown. An optional check then covers work that must or must not happen anyway.
TEST_F(SalonLateReplies, NothingShowsOpensOrIsSentForAPageTheUserLeft) {
  struct Case {
    const char* what;
    std::function<void()> act;
    // Texts the reply would have shown on the page.
    std::vector<std::string> unseen;
    // Receives the count of publishSalonInvite requests taken before the case, because `sent`
    // keeps adding up across cases.
    std::function<void(size_t publishedBefore)> check;
  };
  // Enters the list with the publish check allowed, so "发布活动" is offered. The late answer then
  // covers only the check made by the tap.
  const auto salonList = [this](bool mayPublish) {
    reply("validatePublishSalonInvite", "true");
    reply("getSalonNewestPublish", page({lockedSalon("s-7")}));
    enter(std::make_shared<ITsalonViewController>());
    answerAfterLeaving("validatePublishSalonInvite", mayPublish ? "true" : "false");
    h.tap("发布活动");
  };
  const auto publishing = [this] {
    // Answers the time request made when the publishing page opens. The time case replaces this
    // answer once the page is entered.
    reply("getSysdateTime", "2030-06-01 10:00:00");
    // A free slot, so "timeBtn0" has something to select.
    const json slot = {{"id", "m-1-t0"}, {"timeStr", "14:00-16:00"}, {"isCanBeUsed", true}};
    reply("getConferenceRoomList",
          page({{{"sellerId", "m-1"}, {"sellerName", "会场"}, {"conferenceTimes", json::array({slot})}}}), "SUCCESS",
          "sellerService");
    auto issued = std::make_shared<ITIssuedSalonController>();
    issued->setSelectLocation(ITLocation(1, "110100", "北京", "116.4600", "39.9087", "北京", ""));
    enter(issued);
    h.tap("timeBtn0");
    h.tap("createBtn");
    typePassword("1357");
  };
  const Case cases[] = {
      {"the publish check refused on 发布活动", [&] { salonList(false); }, {"网商认证"}, {}},
      {"the publish check allowed on 发布活动",
       [&] { salonList(true); },
       {},
       [this](size_t) { EXPECT_EQ(visible<ITIssuedSalonController>(), nullptr); }},
      {"the list's unlock confirmed",
       [this] {
         reply("validatePublishSalonInvite", "false");
         reply("getSalonNewestPublish", page({lockedSalon("s-7")}));
         enter(std::make_shared<ITsalonViewController>());
         // The password check is answered late, so "口令正确！" is never shown.
         answerAfterLeaving("validateSalonPassword", "true");
         h.tap("passwordCover");
         typePassword("2580");
         h.tap("passwordSubmitBtn");
       },
       {"口令正确！"},
       [](size_t) { EXPECT_TRUE(ITSelectSalonManager::isUnlocked("s-7", kMe)) << "the unlock holds"; }},
      {"the invitation search's unlock refused",
       [this] {
         reply("searchInvite", page({lockedSalon("s-8")}));
         auto search = std::make_shared<ITSearchinviteController>();
         search->setSearchstr("沙龙");
         enter(search);
         answerAfterLeaving("validateSalonPassword", "false");
         h.tap("passwordCover");
         typePassword("2580");
         h.tap("passwordSubmitBtn");
       },
       {"密码错误!"},
       [](size_t) { EXPECT_FALSE(ITSelectSalonManager::isUnlocked("s-8", kMe)); }},
      {"the server time before publishing",
       [&] {
         publishing();
         // Registered after the page is entered, so only the time fetched on "popViewOK" arrives
         // after leaving. No publish request follows it.
         answerAfterLeaving("getSysdateTime", "2030-06-01 10:00:00");
         h.tap("popViewOK");
       },
       {},
       [this](size_t before) { EXPECT_EQ(sent("publishSalonInvite").size(), before) << "nothing is published"; }},
      {"the publication",
       [&] {
         publishing();
         // The publish request is sent before the user leaves, and only its reply is late. That is
         // why the count rises by exactly one.
         answerAfterLeaving("publishSalonInvite", "s-77");
         h.tap("popViewOK");
       },
       {plat::localized("tips_send_ok")},
       [this](size_t before) { EXPECT_EQ(sent("publishSalonInvite").size(), before + 1); }},
      {"inviting a user into the salon",
       [this] {
         auto inviting = std::make_shared<ITsalonInvitationUserViewController>();
         inviting->inviteId = "s-9";
         inviting->inviteTitie = "沙龙s-9";
         testing_support::answer(h.server, "userService", "searchUser",
                                 testing_support::listPage({{{"userId", "u-5"}, {"userName", "陈冉"}}}, 1, 1));
         enter(inviting);
         // The invite reply carries no data.
         answerAfterLeaving("invitationSalon", nullptr);
         h.tap("searchImage");
         ASSERT_TRUE(h.driver.selectRow("tableView", 0)) << h.driver.lastError() << h.screen();
         h.settle();
         ASSERT_TRUE(h.driver.answerAlert("确定")) << h.driver.lastError();
         h.settle();
       },
       {plat::localized("tips_salon_invite_userList_select_succeed")},
       {}},
  };
  for (const auto& c : cases) {
    // Labels each failure with the case that caused it.
    SCOPED_TRACE(c.what);
    const size_t published = sent("publishSalonInvite").size();
    c.act();
    // Lets timed follow-ups fire, such as the salon opening three seconds after an unlock. A stray
    // open would then show up in the next check.
    h.driver.advance(3s);
    h.settle();
    // The page was popped before its reply, so anything other than the root on top means the reply
    // opened a page.
    EXPECT_EQ(h.driver.visibleController(), h.root.get()) << "nothing opens: " << h.screen();
    const std::string screen = h.screen();
    EXPECT_EQ(screen.find("alert: "), std::string::npos) << screen;
    EXPECT_EQ(screen.find("toast: "), std::string::npos) << screen;
    for (const auto& text : c.unseen) EXPECT_EQ(screen.find(text), std::string::npos) << text;
    // Cases with an empty check have nothing beyond the shared assertions.
    if (c.check) c.check(published);
  }
}

}  // namespace
}  // namespace attendee_test
