// The profile pages that open an alert or a toast, send, or navigate when a reply comes, each left by the user right
// after it asked: the reply that comes afterwards changes nothing on screen, opens nothing, sends nothing and
// closes no page.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ProfilePagesFixture.h"
#include "platform/standins/share/ShareService.h"
#include "platform/ui/NavigationController.h"
#include "profiles/ITAddFansViewController.h"
#include "profiles/ITEdItintrodViewController.h"
#include "profiles/ITEditEduViewController.h"
#include "profiles/ITEditUserInofViewController.h"
#include "profiles/ITEditWorksViewController.h"
#include "profiles/ITMeViewController.h"
#include "profiles/ITUserInfoViewController.h"
#include "profiles/ITUserPhotosViewController.h"

namespace {

using nlohmann::json;
using profiles_test::kMe;

// A user who is offered the real-name certification after a save.
ITUser withoutRealName() {
  // A complete user with an empty realNameStatus, so that a save leads on to the real-name offer.
  ITUser u = profiles_test::completeUser();
  u.realNameStatus = "";
  return u;
}

struct LeftApp : profiles_test::ProfileApp {
  // A plain controller is pushed beneath the tested page, so popping that page leaves `under` on
  // top, which the test checks.
  LeftApp() {
    EXPECT_TRUE(h.logIn(kMe, "tok-1"));
    h.openPage();
    h.nav->pushViewController(under, false);
    h.settle();
  }
  // Counts every request the fake server has received, of any service.
  size_t requests() { return h.server.requests().size(); }
  std::shared_ptr<plat::ViewController> under = std::make_shared<plat::ViewController>();
  // Each case's page is opened for this same user.
  std::shared_ptr<ITUser> user = std::make_shared<ITUser>(withoutRealName());
};

struct LeftCase {
  const char* what;
  // Answers the calls and pushes the page; returns it.
  std::function<std::shared_ptr<plat::ViewController>(LeftApp&)> open;
  // What the user does that waits for a reply.
  std::function<void(LeftApp&, plat::ViewController&)> act;
};

}  // namespace

TEST(LeftPages, AReplyAfterThePageWasLeftChangesNothingOpensNothingAndSendsNothing) {
  const LeftCase cases[] = {
      {"basic information: the save, then the real-name offer",
       [](LeftApp& app) {
         testing_support::answer(app.h.server, "userService", "updateEssentialInformation", nullptr);
         // The certification check is answered with an empty isAuditing, and the profession list
         // with an empty page.
         testing_support::answer(app.h.server, "inviteService", "getRealNameAuthentication", json{{"isAuditing", ""}});
         testing_support::answer(app.h.server, "userService", "getProfessionList", testing_support::listPage({}, 1, 0));
         return app.push(ITEditUserInofViewController::initWithUser(app.user))->shared_from_this();
       },
       [](LeftApp&, plat::ViewController& page) {
         dynamic_cast<ITEditUserInofViewController&>(page).confirmationSender();
       }},
      {"introduction: the save, then the close",
       [](LeftApp& app) {
         testing_support::answer(app.h.server, "userService", "updateUserIntroduce", nullptr);
         auto* page = app.push(ITEdItintrodViewController::initWithUser(app.user));
         page->introdTxtView->setText("跑步十年，也做投资的人");
         return page->shared_from_this();
       },
       [](LeftApp&, plat::ViewController& page) {
         dynamic_cast<ITEdItintrodViewController&>(page).confirmationBtnSender();
       }},
      {"education: the save, then the close",
       [](LeftApp& app) {
         testing_support::answer(app.h.server, "userService", "saveUserEducation", "ed-9");
         auto* page = app.push(ITEditEduViewController::initWithUser(app.user));
         page->schoolNameTxt->setText("浙江大学");
         page->starAndEndTimeRecognizer();
         return page->shared_from_this();
       },
       [](LeftApp&, plat::ViewController& page) {
         dynamic_cast<ITEditEduViewController&>(page).confirmationBtnSender();
       }},
      {"work: the save, then the close",
       [](LeftApp& app) {
         testing_support::answer(app.h.server, "userService", "saveUserWordExperience", "we-9");
         auto* page = app.push(ITEditWorksViewController::initWithUser(app.user));
         page->companyNameTxt->setText("北京云图科技");
         page->occupationNameTxt->setText("产品经理");
         return page->shared_from_this();
       },
       [](LeftApp&, plat::ViewController& page) {
         dynamic_cast<ITEditWorksViewController&>(page).confirmationBtnSender();
       }},
      {"a profile: following, then its toast",
       [](LeftApp& app) {
         const json other = {{"userId", "u-2"}, {"userName", "王嘉"}, {"permissionType", "all"}};
         testing_support::answer(app.h.server, "userService", "getUserHomepage", {{"user", other}, {"isPass", true}});
         testing_support::answer(app.h.server, "imageInfoService", "getUserPhotos",
                                 testing_support::listPage({}, 1, 0));
         testing_support::answer(app.h.server, "requirementService", "getAuthenticationAll", json::object());
         testing_support::answer(app.h.server, "focusService", "focus", nullptr);
         return app.push(ITUserInfoViewController::initWithUserId("u-2"))->shared_from_this();
       },
       [](LeftApp&, plat::ViewController& page) {
         dynamic_cast<ITUserInfoViewController&>(page).focusViewTapGesture();
       }},
      {"finding people: the search, then its list or toast",
       [](LeftApp& app) {
         testing_support::answer(app.h.server, "focusService", "getSearchHotWords",
                                 testing_support::listPage({}, 1, 0));
         // The search is answered with an error code and message, so its reply would end in a
         // toast.
         testing_support::answer(app.h.server, "focusService", "searchFocus", nullptr, "SYSTEM_ERROR", "出错了");
         return app.push(std::make_shared<ITAddFansViewController>())->shared_from_this();
       },
       [](LeftApp&, plat::ViewController& page) {
         auto& fans = dynamic_cast<ITAddFansViewController&>(page);
         fans.searchBars->setText("林");
         fans.searchLoadData(*fans.searchBars);
       }},
      {"the me page: the referrer check, then the share",
       [](LeftApp& app) {
         testing_support::answer(app.h.server, "inviteService", "validateNetSeller", "false");
         testing_support::answer(app.h.server, "userService", "validateInvitedToRegister", "true");
         testing_support::answer(app.h.server, "userService", "checkReferrerUser", "false");
         return app.push(std::make_shared<ITMeViewController>())->shared_from_this();
       },
       [](LeftApp&, plat::ViewController& page) { dynamic_cast<ITMeViewController&>(page).ShareViewTapClick(22); }},
  };
  // Each case gets a fresh app, so requests and screens do not carry over between cases.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LeftApp app;
    auto page = c.open(app);
    ASSERT_EQ(app.top(), page.get()) << app.h.screen();
    // The share count is taken before the act, so a share started by the late reply would show in
    // the count.
    const size_t shares = plat::ShareService::shared().sharedContents().size();
    const size_t before = app.requests();
    c.act(app, *page);
    // The page is popped right after the act and without settling, so the reply comes after the
    // page is gone.
    app.h.nav->popViewController(false);
    // Two toast ends are let run, so that a second step chained to the first, such as a close or
    // an offer after a save, would also have happened.
    app.afterToast();
    app.afterToast();
    const std::string screen = app.h.screen();
    EXPECT_EQ(app.top(), app.under.get()) << screen;
    EXPECT_EQ(screen.find("alert:"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("toast:"), std::string::npos) << screen;
    // The act sends exactly one request; any request sent after its reply would make the count
    // larger.
    EXPECT_EQ(app.requests(), before + 1) << "the one request, and nothing sent after its reply";
    EXPECT_EQ(plat::ShareService::shared().sharedContents().size(), shares);
  }
}
