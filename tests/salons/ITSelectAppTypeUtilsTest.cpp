#include <gtest/gtest.h>

#include "platform/foundation/UserDefaults.h"
#include "salons/ITSelectAppTypeUtils.h"
#include "support/TestApp.h"

TEST(SelectAppType, DefaultsToNormalModeButKeepsAStoredMode) {
  struct Case {
    const char* stored;  // null: nothing stored
    const char* expected;
  } cases[] = {
      {nullptr, "kShowNormalAppModel"}, {"", "kShowNormalAppModel"}, {"kShowMettingAppType", "kShowMettingAppType"}};
  for (const auto& c : cases) {
    testing_support::TestApp t;
    auto& d = t.app().userDefaults();
    if (c.stored) d.setString("kKeyShowAppModel", c.stored);
    ITSelectAppTypeUtils::selectDefaultAppModel();
    EXPECT_EQ(d.stringForKey("kKeyShowAppModel"), c.expected);
  }
}
