// The me page's invitation to register as its user meets it: the share goes as news with the library's automatic
// authorisation, its result is told as the page says (a toast, or an alert when the app shared to is missing), and
// a result that comes after the page was left tells nothing.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "ProfilePagesFixture.h"
#include "platform/standins/share/ShareService.h"
#include "platform/standins/wechat/WeChatApi.h"
#include "platform/ui/NavigationController.h"
#include "profiles/ITMeViewController.h"

namespace {

using nlohmann::json;
using profiles_test::kMe;

struct MeShareApp : profiles_test::ProfileApp {
  MeShareApp() {
    EXPECT_TRUE(h.logIn(kMe, "tok-1"));
    testing_support::answer(h.server, "inviteService", "validateNetSeller", "false");
    testing_support::answer(h.server, "userService", "validateInvitedToRegister", "true");
    testing_support::answer(h.server, "userService", "checkReferrerUser", "false");
    h.openPage();
    page = std::make_shared<ITMeViewController>();
    push(page);
  }
  // The sheet opened from its row and a platform chosen on it.
  void share(int platform) {
    h.tap("Velomi邀请注册");
    page->ShareViewTapClick(platform);
  }
  std::shared_ptr<ITMeViewController> page;
};

TEST(MePageShare, TheRegisterShareGoesAsNewsAndItsResultIsToldAsThePageSays) {
  struct Case {
    const char* what;
    int platform;  // 24 QQ friend, 6 QQ zone, 22 WeChat friend, 23 WeChat moments
    plat::ShareState state;
    bool appsInstalled;
    const char* told;  // "toast", an alert's text, or "" for nothing
  };
  const Case cases[] = {
      {"shared", 22, plat::ShareState::Success, true, "toast"},
      {"QQ missing", 24, plat::ShareState::Fail, false, "没有安装QQ"},
      {"QQ zone, QQ missing", 6, plat::ShareState::Fail, false, "没有安装QQ"},
      {"WeChat missing", 23, plat::ShareState::Fail, false, "没有安装微信"},
      {"another failure", 22, plat::ShareState::Fail, true, ""},
      {"cancelled", 24, plat::ShareState::Cancel, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MeShareApp app;
    auto& service = plat::ShareService::shared();
    service.setState(c.platform, c.state);
    service.setQQInstalled(c.appsInstalled);
    plat::WeChatApi::shared().setInstalled(c.appsInstalled);
    app.share(c.platform);
    app.h.driver.runUntilIdle();
    const std::string screen = app.h.screen();
    const std::string told = c.told;
    if (told == "toast") {
      EXPECT_TRUE(profiles_test::shows(app.toast(), "tips_me_share_ok")) << screen;
    } else if (told.empty()) {
      EXPECT_EQ(screen.find("alert:"), std::string::npos) << screen;
      EXPECT_EQ(app.toast(), "") << screen;
    } else {
      EXPECT_NE(screen.find("alert: \"提示\""), std::string::npos) << screen;
      EXPECT_NE(screen.find("\"" + told + "\""), std::string::npos) << screen;
    }
    ASSERT_FALSE(service.sharedContents().empty());
    EXPECT_EQ(service.sharedContents().back().mediaType, plat::kShareMediaTypeNews);
    const auto sent = json::parse(service.calls("shareContent").back().argument);
    EXPECT_EQ(sent["platform"], c.platform);
    EXPECT_EQ(sent["autoAuth"], true);
    EXPECT_EQ(sent["authCallbacks"], true);
    EXPECT_EQ(sent["statusBarTips"], true);
  }
}

TEST(MePageShare, LeavingWhileTheShareIsUnderWayTellsNothing) {
  MeShareApp app;
  auto& service = plat::ShareService::shared();
  service.setState(24, plat::ShareState::Fail);
  service.setQQInstalled(false);
  app.share(24);
  // The user goes back before the sharing library answers.
  app.h.nav->popViewController(false);
  app.h.driver.runUntilIdle();
  const std::string screen = app.h.screen();
  EXPECT_EQ(screen.find("alert:"), std::string::npos) << screen;
  EXPECT_EQ(app.toast(), "") << screen;
}

}  // namespace
