// The me and find pages as a logged-in user meets them from the hub against the fake server: every row leads to
// its page, the two rows the server decides show and hide on each visit without growing the page twice, the web
// office opens with the user name alone, the register link carries the right referrer, the share sheet closes when
// the page is left; the find page's two entries and the hidden ones.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "accounts/ITAboutViewsController.h"
#include "accounts/ITAdviceFeedbackViewController.h"
#include "accounts/ITCertificationViewController.h"
#include "accounts/ITPermissionSettingViewController.h"
#include "accounts/ITSetViewController.h"
#include "appointments/ITMyAppointmentViewController.h"
#include "appointments/ITkeepanappointmentController.h"
#include "core/ITCommonUtil.h"
#include "home/ITFindViewController.h"
#include "home/ITHomeController.h"
#include "invitations/ITMyVarudazViewController.h"
#include "invitations/ITVarudazStarVIewController.h"
#include "net/ITUrlManager.h"
#include "platform/foundation/Log.h"
#include "platform/standins/share/ShareService.h"
#include "platform/standins/wechat/WeChatApi.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/Window.h"
#include "profiles/ITMeViewController.h"
#include "profiles/ITMyCodeViewController.h"
#include "profiles/ITUserInfoViewController.h"
#include "salons/ITMySalonViewController.h"
#include "store/ITBaseDBManager.h"
#include "store/ITLocation.h"
#include "store/ITLocationDBManager.h"
#include "support/AppHarness.h"
#include "support/PageTest.h"
#include "wallet/ITMyWalletViewController.h"

namespace {

using nlohmann::json;
using testing_support::answer;
using testing_support::sent;

// Replies for the me page's three server checks, in order: validateNetSeller,
// validateInvitedToRegister and checkReferrerUser. They fill by position, so MeApp({"true"}) sets
// only the seller reply and leaves the other two "false".
struct MeOptions {
  std::string seller = "false";
  std::string invite = "false";
  std::string referrer = "false";
};

// The launched client with user u-1 at home, the hub's own calls answered and the me page's checks as given.
struct MeApp {
  // Answers the hub's own calls before logging in and launching. The cellphone and referrer hold a
  // space, a plus and an ampersand so that URL encoding shows in the links. The password is set so
  // the log test can look for it.
  explicit MeApp(const MeOptions& o = {}) {
    answer(h.server, "messageService", "getMessageListCount", "0");
    answer(h.server, "inviteService", "getRealNameAuthentication", {{"isAuditing", "audit"}});
    answer(h.server, "userService", "saveUserCityCode", nullptr);
    answer(h.server, "userService", "changeUserPlace", nullptr);
    ITUser user = testing_support::testUser("u-1", "tok-1");
    user.userName = "林晓";
    user.cellphone = "138 0000+1&a";
    user.referrer = "139 1111&b";
    user.password = "secret-pw";
    EXPECT_TRUE(h.logIn(user));
    EXPECT_TRUE(h.launch());
    h.driver.settle();
    checks(o);
  }
  // The me page makes these checks on every visit. Calling this again before a visit changes what
  // that visit sees, which the visit test relies on.
  void checks(const MeOptions& o) {
    answer(h.server, "inviteService", "validateNetSeller", o.seller);
    answer(h.server, "userService", "validateInvitedToRegister", o.invite);
    answer(h.server, "userService", "checkReferrerUser", o.referrer);
  }
  // Null when the key window's root is not a navigation controller.
  plat::NavigationController* nav() {
    return dynamic_cast<plat::NavigationController*>(
        plat::UiApplication::shared().keyWindow()->rootViewController().get());
  }
  plat::ViewController* top() { return nav()->topViewController(); }
  // Null whenever the top page is not the me page, so callers use it to assert where they are.
  ITMeViewController* me() { return dynamic_cast<ITMeViewController*>(top()); }
  // ASSERT_TRUE here only leaves this helper, not the calling test. The driver's error and a
  // screen dump go with the failure.
  void back() {
    ASSERT_TRUE(h.driver.back()) << h.driver.lastError() << "\n" << h.screen();
    h.driver.settle();
  }
  testing_support::AppHarness h;
};

// Plain function template, so it can be stored in a Row's std::function for any page type.
template <class Page>
bool onTop(MeApp& a) {
  return dynamic_cast<Page*>(a.top()) != nullptr;
}

// The first row is reached through its label element's name rather than its text.
TEST(MePage, EveryRowOpensItsPageAndComesBack) {
  MeApp a;
  a.h.tap("我");
  ASSERT_NE(a.me(), nullptr);
  EXPECT_NE(a.h.screen().find("林晓"), std::string::npos) << a.h.screen();
  struct Row {
    const char* text;
    std::function<bool(MeApp&)> opened;
  };
  const std::vector<Row> rows = {
      {"userNameLbl", onTop<ITUserInfoViewController>},
      {"我的沙龙", onTop<ITMySalonViewController>},
      {"我的钱包", onTop<ITMyWalletViewController>},
      {"我的二维码", onTop<ITMyCodeViewController>},
      {"我的邀约", onTop<ITMyVarudazViewController>},
      {"我的赴约", onTop<ITMyAppointmentViewController>},
      {"隐私权限", onTop<ITPermissionSettingViewController>},
      {"资质认证", onTop<ITCertificationViewController>},
      {"设置", onTop<ITSetViewController>},
      {"关于我们", onTop<ITAboutViewsController>},
      {"意见反馈", onTop<ITAdviceFeedbackViewController>},
  };
  // Each row is opened and then left, and the me page must be on top again before the next tap.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    a.h.tap(row.text);
    EXPECT_TRUE(row.opened(a)) << a.h.screen();
    a.back();
    ASSERT_NE(a.me(), nullptr);
  }
}

// Hidden rows also have their height constraints at 0. Taps on their labels fail because nothing
// tappable carries that text.
TEST(MePage, TheFansAndRequirementsRowsStayHidden) {
  MeApp a;
  a.h.tap("我");
  auto* me = a.me();
  ASSERT_NE(me, nullptr);
  EXPECT_TRUE(me->InvitePpowderView->isHidden());
  EXPECT_TRUE(me->offerConditionsView->isHidden());
  EXPECT_TRUE(me->offerConditionsTopLineView->isHidden());
  EXPECT_EQ(me->layoutInvitePowderConstraint, 0);
  EXPECT_EQ(me->layoutofferConditionsConstraint, 0);
  EXPECT_FALSE(a.h.driver.tap("邀粉"));
  EXPECT_FALSE(a.h.driver.tap("邀约条件"));
}

// Each visit asks again; a row that is already open is not counted twice into the content.
TEST(MePage, TheServerDecidesTheTwoRowsOnEveryVisit) {
  // Each visit gives the seller reply, the invite reply, the rows expected to show and the
  // register row's top gap. "true" and " +0042" show the seller row, "0" and "false" do not. "1"
  // and "yes" show the register row, "no" and "false" do not. Visit 3 repeats visit 2 to catch the
  // content growing twice. "FAIL" is not a reply: it makes both checks answer with an error.
  MeApp a;
  struct Visit {
    std::string seller, invite;
    bool sellerRow, registerRow;
    double registerGap;
  };
  const std::vector<Visit> visits = {
      {"false", "false", false, false, 0}, {"true", "1", true, true, 8},     {"true", "1", true, true, 8},
      {"0", "yes", false, true, 8},        {" +0042", "no", true, false, 8}, {"FAIL", "FAIL", false, false, 0},
  };
  // Set on the first visit, where both rows are hidden, so it is the height without either row.
  double base = -1;
  for (size_t i = 0; i < visits.size(); ++i) {
    const auto& v = visits[i];
    SCOPED_TRACE(i);
    if (v.seller == "FAIL") {
      answer(a.h.server, "inviteService", "validateNetSeller", nullptr, "ERROR", "x");
      answer(a.h.server, "userService", "validateInvitedToRegister", nullptr, "ERROR", "x");
    } else {
      a.checks({v.seller, v.invite});
    }
    a.h.tap("我");
    auto* me = a.me();
    ASSERT_NE(me, nullptr);
    if (base < 0) base = me->layoutViewHeightConstraint;
    EXPECT_EQ(!me->EscapistOneView->isHidden(), v.sellerRow);
    EXPECT_EQ(!me->InvitationtoregisterView->isHidden(), v.registerRow);
    // With the register row closed and the other open, the gap depends on which reply came first.
    if (v.registerRow || !v.sellerRow) {
      EXPECT_EQ(me->layoutInvitationtoregisterTopConstraint, v.registerGap);
    }
    // Each shown row adds 50. Visits 2 and 3 both expect base + 100, which would fail if a
    // repeated visit added the rows again.
    EXPECT_EQ(me->layoutViewHeightConstraint, base + 50 * (v.sellerRow + v.registerRow));
    // The seller row's label is tappable exactly when that row shows.
    EXPECT_EQ(a.h.driver.tap("商家办公"), v.sellerRow);
    a.h.driver.settle();
    a.back();
  }
  // After all visits, the last requests still carry the user's raw cellphone and user id.
  EXPECT_EQ(sent(a.h.server, "inviteService", "validateNetSeller").back()["cellphone"], "138 0000+1&a");
  EXPECT_EQ(sent(a.h.server, "userService", "validateInvitedToRegister").back()["userId"], "u-1");
}

TEST(MePage, TheWebOfficeOpensWithTheEncodedUserNameAndNoPassword) {
  std::vector<std::string> lines;
  // Collects every log line, including those logged while the app in the block below is torn down.
  plat::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
  {
    // Only the seller check answers "true", so the 商家办公 row shows.
    MeApp a({"true"});
    a.h.tap("我");
    a.h.tap("商家办公");
    const auto& opened = plat::UiApplication::shared().openedURLs();
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), ITMeViewController::escapistOneURL("138 0000+1&a"));
    // The cellphone is percent-encoded: "138 0000+1&a" becomes "138%200000%2B1%26a" (space %20,
    // plus %2B, ampersand %26).
    EXPECT_EQ(opened.back(), ITUrlManager::webHostURL() + "/loginValidate.do?username=138%200000%2B1%26a");
    EXPECT_EQ(opened.back().find("password"), std::string::npos);
  }
  // Removes the sink before the checks, so the lambda no longer refers to lines after the test.
  plat::setLogSink(nullptr);
  for (const auto& line : lines) EXPECT_EQ(line.find("secret-pw"), std::string::npos) << line;
}

// The referrer is the own number when the server knows it as a referrer, the stored referrer otherwise (and when
// the check fails).
TEST(MePage, TheRegisterLinkCarriesTheRightReferrer) {
  // The checkReferrerUser reply, whether that call fails, and the encoded referrer the link must
  // carry.
  struct Case {
    std::string reply;
    bool fails;
    std::string referrer;
  };
  const std::vector<Case> cases = {
      {"true", false, "138%200000%2B1%26a"}, {"false", false, "139%201111%26b"}, {"true", true, "139%201111%26b"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply + (c.fails ? " failed" : ""));
    // Only the invite check is "true", so the register row shows. The referrer check answers with
    // the case's reply.
    MeApp a({"false", "true", c.reply});
    // Replaces the reply the constructor installed with an error.
    if (c.fails) answer(a.h.server, "userService", "checkReferrerUser", nullptr, "ERROR", "x");
    a.h.tap("我");
    a.h.tap("Velomi邀请注册");
    auto* me = a.me();
    ASSERT_NE(me, nullptr);
    ASSERT_TRUE(me->shareView);
    EXPECT_FALSE(me->shareView->isHidden());
    EXPECT_FALSE(me->cover->isHidden());
    auto& share = plat::ShareService::shared();
    const size_t before = share.sharedContents().size();
    // Picking a target must close both the sheet and the cover and share exactly one content.
    me->ShareViewTapClick(22);
    a.h.driver.settle();
    EXPECT_TRUE(me->shareView->isHidden());
    EXPECT_TRUE(me->cover->isHidden());
    ASSERT_EQ(share.sharedContents().size(), before + 1);
    const auto& content = share.sharedContents().back();
    EXPECT_EQ(content.url,
              ITMeViewController::registerShareURL(c.fails || c.reply == "false" ? "139 1111&b" : "138 0000+1&a"));
    EXPECT_NE(content.url.find("/registeredNavigation.do?referrer=" + c.referrer), std::string::npos) << content.url;
    EXPECT_EQ(content.title, "要人脉、要听众、要有趣，我还要红包，参加主讲人统统都有");
    EXPECT_EQ(content.description, "Velomi邀请注册");
    // The check always sends the user's own cellphone as mobile, whichever referrer the link ends
    // up with.
    EXPECT_EQ(sent(a.h.server, "userService", "checkReferrerUser").back()["mobile"], "138 0000+1&a");
  }
}

TEST(MePage, LeavingThePageClosesTheShareSheet) {
  MeApp a({"false", "true"});
  a.h.tap("我");
  a.h.tap("Velomi邀请注册");
  // Holding a shared_ptr keeps the page alive after it is popped, so its sheet and cover can still
  // be inspected.
  auto me = a.nav()->viewControllers().back();
  auto* page = dynamic_cast<ITMeViewController*>(me.get());
  ASSERT_NE(page, nullptr);
  ASSERT_FALSE(page->shareView->isHidden());
  a.back();
  EXPECT_TRUE(page->shareView->isHidden());
  EXPECT_TRUE(page->cover->isHidden());
}

TEST(FindPage, TheTwoEntriesOpenTheFriendCircleWhereThePhoneIsAndTheStarPublishers) {
  MeApp a;
  a.h.tap("发现");
  auto* find = dynamic_cast<ITFindViewController*>(a.top());
  ASSERT_NE(find, nullptr);
  EXPECT_EQ(find->title(), "发现");
  // The find page's hidden entries, like the me page's, have a zero constraint and cannot be
  // tapped.
  EXPECT_TRUE(find->imagineVIew->isHidden());
  EXPECT_TRUE(find->nearbyView->isHidden());
  EXPECT_TRUE(find->WouldliketoseepeopleLine->isHidden());
  EXPECT_EQ(find->layoutWouldliketoseepeopleConstraint, 0);
  EXPECT_FALSE(a.h.driver.tap("可能想见的人"));
  EXPECT_FALSE(a.h.driver.tap("附近的邀约"));

  a.h.tap("好友圈");
  auto* circle = dynamic_cast<ITkeepanappointmentController*>(a.top());
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->title(), "好友圈");
  // Nothing located and nothing picked: the default place.
  EXPECT_EQ(circle->latitude, "22.549637");
  EXPECT_EQ(circle->longitude, "114.12144");
  EXPECT_EQ(circle->code, "440300");
  EXPECT_EQ(circle->userId, "u-1");
  a.back();
  a.h.tap("邀约明星");
  EXPECT_TRUE(onTop<ITVarudazStarVIewController>(a));
  a.back();

  // Located in Shenzhen, Beijing picked: the phone's coordinates, the picked city's code.
  auto rows = ITBaseDBManager::shareInstance()->getLocationDBMnager();
  // Two stored rows. Per the expectations below, the circle takes its latitude and longitude from
  // the 深圳市 row and its code from the 北京市 row.
  rows->saveLocation(ITLocation(2, "440300", "深圳市", "113.95", "22.54", "深圳市", ""));
  rows->saveLocation(ITLocation(1, "110000", "北京市", "116.40", "39.90", "北京市", ""));
  a.h.tap("好友圈");
  circle = dynamic_cast<ITkeepanappointmentController*>(a.top());
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->latitude, "22.54");
  EXPECT_EQ(circle->longitude, "113.95");
  EXPECT_EQ(circle->code, "110000");
}

}  // namespace
