// The salon password entry and the unlock store.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/foundation/Strings.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Window.h"
#include "salons/ITPasswordView.h"
#include "salons/ITSelectSalonManager.h"
#include "salons/ITsalonTableViewCell.h"
#include "store/ITSandboxOperation.h"
#include "support/TestApp.h"

namespace salons_test {
namespace {

// The entry is put in a key, visible window before each test so taps and the keyboard (first
// responder) work on it.
class PasswordEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    window->addSubview(entry);
    window->makeKeyAndVisible();
    driver.runUntilIdle();
  }
  // Joins the four boxes, with "_" for each empty one. The boxes show "0" rather than the digit,
  // so two typed digits read "00__".
  std::string boxes() const {
    std::string all;
    for (auto* box : {&entry->firstTxt, &entry->secondTxt, &entry->thirdTxt, &entry->fourTxt}) {
      all += (*box)->text().empty() ? "_" : (*box)->text();
    }
    return all;
  }
  bool toastShows(const char* text) { return driver.findText(text) != nullptr; }

  testing_support::TestApp app;
  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  // The id "passwordView" is how the driver finds the entry to tap it.
  std::shared_ptr<ITPasswordView> entry = plat::makeView<ITPasswordView>("passwordView", plat::Rect(20, 80, 220, 50));
  plat::Driver driver;
};

TEST_F(PasswordEntry, ATapBringsUpTheKeyboardAndTheBoxesCountTheDigitsUpToFour) {
  EXPECT_TRUE(entry->enable());
  ASSERT_TRUE(driver.tap("passwordView"));
  EXPECT_TRUE(entry->passwordTxt->isFirstResponder());
  ASSERT_TRUE(driver.type("passwordTxt", "12"));
  EXPECT_EQ(boxes(), "00__");
  // After "12", only 3 and 4 fit; the 5 is refused.
  ASSERT_TRUE(driver.type("passwordTxt", "345"));  // the fifth digit is refused
  EXPECT_EQ(entry->password(), "1234");
  EXPECT_EQ(boxes(), "0000");
  ASSERT_TRUE(driver.deleteBackward("passwordTxt"));
  EXPECT_EQ(boxes(), "000_");
  // After deleting one digit, "123" remains, and typing a return adds nothing to it.
  ASSERT_TRUE(driver.type("passwordTxt", "\n"));
  EXPECT_EQ(entry->password(), "123");
  EXPECT_EQ(entry->firstTxt->text(), "0") << "the digits themselves are never shown";
}

TEST_F(PasswordEntry, VerifyTakesExactlyFourAsciiDigits) {
  struct Case {
    const char* typed;
    const char* toast;  // null: accepted
  } cases[] = {{"", "请输入密码"},
               {"   ", "请输入密码"},
               {"123", "请输入4位数字密码"},
               {"12 3", "密码只能是数字"},
               {"+123", "密码只能是数字"},
               {"-123", "密码只能是数字"},
               {"１２３４", "密码只能是数字"},
               {"12a4", "密码只能是数字"},
               {"0042", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // reset() clears the previous case's input and any disabled state.
    entry->reset();
    entry->passwordTxt->setText(c.typed);
    EXPECT_EQ(entry->verify(), c.toast == nullptr);
    if (c.toast) {
      EXPECT_TRUE(toastShows(c.toast));
    }
    // Lets the toast pass so the next case cannot match an old one.
    driver.advance(std::chrono::seconds(3));
  }
}

TEST_F(PasswordEntry, DisablingEmptiesItAndResetBringsItBack) {
  entry->becomeFirstResponder();
  ASSERT_TRUE(driver.type("passwordTxt", "98"));
  // Disabling drops the keyboard and empties the boxes. Taps do nothing until reset().
  entry->setEnable(false);
  EXPECT_FALSE(entry->passwordTxt->isFirstResponder());
  EXPECT_EQ(entry->password(), "");
  EXPECT_EQ(boxes(), "____");
  driver.tap("passwordView");
  EXPECT_FALSE(entry->passwordTxt->isFirstResponder()) << "a disabled entry takes no tap";
  entry->setHidden(true);
  // reset() also unhides the entry and enables it again.
  entry->reset();
  EXPECT_FALSE(entry->isHidden());
  EXPECT_TRUE(entry->enable());
  ASSERT_TRUE(driver.tap("passwordView"));
  EXPECT_TRUE(entry->passwordTxt->isFirstResponder());
}

class UnlockStore : public ::testing::Test {
 protected:
  // Entries record the logged-in user, so a log-in is needed before any entry is added.
  void SetUp() override { ASSERT_TRUE(app.logIn("u-1", "tok-1")); }
  testing_support::TestApp app;
};

// Adding an id again removes its earlier entry and appends a new one at the end.
TEST_F(UnlockStore, UnlockingTwiceKeepsOneEntryMovedToTheEnd) {
  ITSelectSalonManager::addUnlockedSalon("s-1");
  ITSelectSalonManager::addUnlockedSalon("s-2");
  ITSelectSalonManager::addUnlockedSalon("s-1");
  auto entries = ITSelectSalonManager::unlockedSalons();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].inviteId, "s-2");
  EXPECT_EQ(entries[1].inviteId, "s-1");
  EXPECT_EQ(entries[1].userId, "u-1");
  EXPECT_TRUE(ITSelectSalonManager::isUnlocked("s-1", "u-1"));
  EXPECT_FALSE(ITSelectSalonManager::isUnlocked("s-1", "u-2")) << "another user on this phone";
}

TEST_F(UnlockStore, AtTheLimitTheOldestEntryGoes) {
  nlohmann::json full = nlohmann::json::array();
  for (int i = 0; i < ITSelectSalonManager::kLimit; ++i) {
    full.push_back({{"inviteId", "s-" + std::to_string(i)}, {"userId", "u-1"}});
  }
  // The store as a long-used phone holds it, written once.
  ITSandboxOperation::locationCityOperationWithDictionary(full.back(), ITSelectSalonManager::kFile, 1);
  for (int i = 0; i + 1 < ITSelectSalonManager::kLimit; ++i) {
    ITSandboxOperation::locationCityOperationWithDictionary(full[static_cast<size_t>(i)], ITSelectSalonManager::kFile,
                                                            ITSelectSalonManager::kLimit);
  }
  ASSERT_EQ(ITSelectSalonManager::unlockedSalons().size(), 999u);
  const std::string oldest = ITSelectSalonManager::unlockedSalons().front().inviteId;
  // Adding one more at the limit drops the oldest entry from the front and appends the new one at
  // the end, so the size stays 999.
  ITSelectSalonManager::addUnlockedSalon("s-new");
  auto entries = ITSelectSalonManager::unlockedSalons();
  ASSERT_EQ(entries.size(), 999u);
  EXPECT_NE(entries.front().inviteId, oldest);
  EXPECT_EQ(entries.back().inviteId, "s-new");
}

// A password salon is covered only for a user who is not its publisher, its seat holder or an
// attendee and has not unlocked it. A salon without a password is never covered.
TEST_F(UnlockStore, TheCoverFollowsTheLockRule) {
  ITMyInviteInfo r;
  r.inviteID = "s-7";
  r.isPassword = true;
  r.user.userId = "u-8";
  r.bidUser.userId = "u-9";
  EXPECT_TRUE(ITsalonTableViewCell::isCovered(r, "u-1"));
  EXPECT_FALSE(ITsalonTableViewCell::isCovered(r, "u-9")) << "the seat holder";
  EXPECT_FALSE(ITsalonTableViewCell::isCovered(r, "u-8")) << "the publisher, whose seat another holds";
  r.appointmentUserList.emplace_back().userId = "u-3";
  EXPECT_FALSE(ITsalonTableViewCell::isCovered(r, "u-3")) << "an attendee";
  ITSelectSalonManager::addUnlockedSalon("s-7");
  EXPECT_FALSE(ITsalonTableViewCell::isCovered(r, "u-1"));
  r.isPassword = false;
  EXPECT_FALSE(ITsalonTableViewCell::isCovered(r, "u-5"));
}

}  // namespace
}  // namespace salons_test
