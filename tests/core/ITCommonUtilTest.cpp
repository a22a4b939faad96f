/*
 * Tests ITCommonUtil's static helpers against the shared database and the test app's user
 * defaults: user, token and alias lookups, the token-invalid check, the choice among saved
 * location levels, logout cleanup, the device id and two flags. SetUp opens the shared database
 * before any body runs, and the fixture's TestApp supplies the defaults and log the helpers touch.
 * Logout cleanup is checked through hooks the test installs, which record the order of the badge
 * reset and the authorisation cancel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ITCommonUtil.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/standins/push/PushClient.h"
#include "store/ITBaseDBManager.h"
#include "store/ITLocationDBManager.h"
#include "store/ITUserDBManager.h"
#include "support/TestApp.h"

namespace {

// Builds a user row marked as the current login, with token "tok-" plus the id; for "u1" that is
// "tok-u1", which the logout test checks never reaches the log.
ITUser loggedIn(const std::string& id) {
  ITUser u;
  u.userId = id;
  u.userName = "name";
  u.token = "tok-" + id;
  u.thirdPartyType = "WEIXIN";
  u.currentLogged = "CURRENTLOGGEDER";
  return u;
}

class CommonUtilTest : public ::testing::Test {
 protected:
  // The ASSERT stops a test whose database failed to open, so no body runs against a closed store.
  void SetUp() override { ASSERT_TRUE(ITBaseDBManager::shareInstance()->open()); }
  std::shared_ptr<ITUserDBManager> users() { return ITBaseDBManager::shareInstance()->getUserDBManager(); }
  plat::UserDefaults& defaults() { return app.app().userDefaults(); }
  testing_support::TestApp app;
};

TEST_F(CommonUtilTest, NobodyLoggedInGivesEmptyAnswers) {
  EXPECT_FALSE(ITCommonUtil::getUser());
  EXPECT_EQ(ITCommonUtil::getTokenId(), "");
  EXPECT_EQ(ITCommonUtil::getUserId(), "");
  EXPECT_EQ(ITCommonUtil::getAliasUserId(), "");
  EXPECT_FALSE(ITCommonUtil::getCurrentLogged());
}

TEST_F(CommonUtilTest, LoggedInUserGivesItsIdTokenAndAlias) {
  ASSERT_TRUE(users()->adduser(loggedIn("ab-cd-ef")));
  EXPECT_EQ(ITCommonUtil::getUserId(), "ab-cd-ef");
  EXPECT_EQ(ITCommonUtil::getTokenId(), "tok-ab-cd-ef");
  // The alias swaps hyphens for underscores: "ab-cd-ef" becomes "ab_cd_ef".
  EXPECT_EQ(ITCommonUtil::getAliasUserId(), "ab_cd_ef");
  EXPECT_TRUE(ITCommonUtil::getCurrentLogged());

  // Nothing is cached: the next call sees the change.
  ASSERT_TRUE(users()->adduser(loggedIn("plain")));
  // Adding a second logged-in user makes it the current one, and "plain" has no hyphen, so its
  // alias equals its id.
  EXPECT_EQ(ITCommonUtil::getAliasUserId(), "plain");
  EXPECT_EQ(ITCommonUtil::getTokenId(), "tok-plain");
}

TEST_F(CommonUtilTest, OnlyTheExactCodeIsTokenInvalid) {
  EXPECT_TRUE(ITCommonUtil::isTokenInvalid("TOKEN_INVALID"));
  // Lowercase, empty, a leading space and another code all fail, so only an exact, case-sensitive
  // match counts.
  for (const char* code : {"token_invalid", "", " TOKEN_INVALID", "SUCCESS"}) {
    EXPECT_FALSE(ITCommonUtil::isTokenInvalid(code)) << code;
  }
}

TEST_F(CommonUtilTest, LocationChoiceOrders) {
  auto table = ITBaseDBManager::shareInstance()->getLocationDBMnager();
  auto codeOf = [](const std::optional<ITLocation>& l) { return l ? l->code : std::string("none"); };
  // Each location's code is "L" plus its level, so level 2 reads back as "L2".
  auto save = [&](int level) {
    table->saveLocation(ITLocation(level, "L" + std::to_string(level), "c", "1", "2", "c", "a"));
  };

  EXPECT_EQ(codeOf(ITCommonUtil::getLocation()), "none");
  EXPECT_EQ(ITCommonUtil::getLocationCode(), "");

  save(0);
  EXPECT_EQ(codeOf(ITCommonUtil::getLocation()), "L0");
  EXPECT_EQ(codeOf(ITCommonUtil::getLocationSDK()), "L0");
  EXPECT_EQ(codeOf(ITCommonUtil::getLocationDefault()), "L0");
  // With only level 0 saved, the select lookup finds nothing while the other three return it.
  EXPECT_EQ(codeOf(ITCommonUtil::getLocationSelect()), "none");

  save(2);
  EXPECT_EQ(codeOf(ITCommonUtil::getLocation()), "L2");
  EXPECT_EQ(codeOf(ITCommonUtil::getLocationSDK()), "L2");

  save(1);  // a picked city wins for the pages, the located one for the find page
  EXPECT_EQ(codeOf(ITCommonUtil::getLocation()), "L1");
  EXPECT_EQ(ITCommonUtil::getLocationCode(), "L1");
  // The SDK lookup stays on level 2 even after level 1 is saved.
  EXPECT_EQ(codeOf(ITCommonUtil::getLocationSDK()), "L2");
  EXPECT_EQ(codeOf(ITCommonUtil::getLocationSelect()), "L1");
}

TEST_F(CommonUtilTest, LogoutCleanUpClearsLoginStateFlagsAndOutsideAuthorisation) {
  ASSERT_TRUE(users()->adduser(loggedIn("u1")));
  plat::PushClient::shared().setAlias("u1");
  defaults().setString("it_salon_loaded", "YES");
  defaults().setInteger("MessageNumber", 5);
  ITCommonUtil::setGotoHomeReadNameValue(false);
  ITCommonUtil::setLineReannameValue(true);
  std::vector<std::string> steps;
  ITCommonUtil::logoutHooks().resetIconBadge = [&] { steps.push_back("badge"); };
  ITCommonUtil::logoutHooks().authSwitchCancel = [&](const std::string& type) { steps.push_back("cancel " + type); };

  // The type comes from the current login row, "WEIXIN" here, read before cleanup clears that
  // state.
  ITCommonUtil::removeNSUserDefaultsWithPartyType(users()->getCurrentLogged()->thirdPartyType);

  EXPECT_EQ(steps, (std::vector<std::string>{"badge", "cancel WEIXIN"}));
  EXPECT_EQ(plat::PushClient::shared().alias(), "");
  // The empty alias must come from an actual setAlias call with an empty argument.
  EXPECT_EQ(plat::PushClient::shared().calls("setAlias").back().argument, "");
  EXPECT_FALSE(defaults().hasKey("it_salon_loaded"));
  EXPECT_FALSE(defaults().hasKey("MessageNumber"));
  // Cleanup flips both flags: go-home, set false above, now reads true, and the line flag, set
  // true, reads false.
  EXPECT_TRUE(ITCommonUtil::getGotoHomeReadNameValue());
  EXPECT_FALSE(ITCommonUtil::getLineReannameValue());
  EXPECT_FALSE(ITCommonUtil::getCurrentLogged());
  // The row is kept after logout; only its token is emptied.
  auto row = users()->getUserById("u1");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->token, "");
  EXPECT_NE(app.logText().find("退出登录"), std::string::npos);
  EXPECT_EQ(app.logText().find("tok-u1"), std::string::npos);
}

TEST_F(CommonUtilTest, DeviceIdIsMadeOnceAndKept) {
  std::string first = ITCommonUtil::getUUID();
  // 36 characters is the length of a hyphenated UUID in text form.
  EXPECT_EQ(first.size(), 36u);
  EXPECT_EQ(ITCommonUtil::getUUID(), first);
  // The id is kept under "UUID" in defaults, so the second call returns the same value.
  EXPECT_EQ(defaults().stringForKey("UUID"), first);
}

TEST_F(CommonUtilTest, OneShotFlagsReadFalseUntilWritten) {
  EXPECT_FALSE(ITCommonUtil::getGotoHomeReadNameValue());
  EXPECT_FALSE(ITCommonUtil::getLineReannameValue());
  ITCommonUtil::setGotoHomeReadNameValue(true);
  ITCommonUtil::setLineReannameValue(true);
  EXPECT_TRUE(ITCommonUtil::getGotoHomeReadNameValue());
  EXPECT_TRUE(ITCommonUtil::getLineReannameValue());
}

}  // namespace
