/*
 * Tests ITMessageNotificationManager, the shared instance that turns push payloads into app
 * notifications and keeps the unread count in user defaults under "MessageNumber". PushRouting
 * observes the five names the manager may post and starts its handling in SetUp. It records every
 * post with its userInfo, so a case compares the exact sequence and payloads. The UnreadCount
 * tests build a fresh TestApp per case, seed the stored count, apply one badge operation and read
 * the result. They also check which badge values messages::badgeOf accepts from a payload.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "messages/ITMessageNotificationManager.h"
#include "messages/MessageEvents.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "store/ITBaseDBManager.h"
#include "support/TestApp.h"

using nlohmann::json;

namespace {

// One observed notification; the defaulted == lets a whole sequence be compared with EXPECT_EQ.
struct Posted {
  std::string name;
  json userInfo;  // null when posted without
  bool operator==(const Posted&) const = default;
};

class PushRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& center = app.app().notificationCenter();
    // All five names are registered with this fixture as observer, so the single
    // removeObserver(this) in TearDown drops every one of them.
    for (const char* name : {"tTNotificationAddbadgeValue", "tTNotificationDeletebadgeValue",
                             "tTNotificationResetbadgeValue", "MessageInfoLoad", "Auction"}) {
      center.addObserver(this, name, [this](const plat::Notification& n) {
        // A post without userInfo is stored as JSON null, which is what the expectations use for
        // the events that carry nothing.
        posted.push_back({n.name, n.userInfo ? *n.userInfo : json()});
      });
    }
    // Started after the observers exist, once per test, so the routing tests see everything the
    // manager posts.
    ITMessageNotificationManager::shareInstance()->handlerMessageNofification();
  }
  void TearDown() override { app.app().notificationCenter().removeObserver(this); }

  // An ASSERT inside a helper ends only the helper: a failed login is reported, but the calling
  // test goes on.
  void logIn(const std::string& id) { ASSERT_TRUE(app.logIn(id, "")); }

  testing_support::TestApp app;
  std::vector<Posted> posted;
};

// Every payload carries aps.badge 3 and inviteId "s-9". A null status or type pointer, or a null
// toId, leaves that key out entirely, which is how cases test missing fields.
json payload(const char* status, const json& toId, const char* type) {
  json p = {{"aps", {{"badge", 3}}}, {"inviteId", "s-9"}};
  if (status) p["aps"]["status"] = status;
  if (!toId.is_null()) p["toId"] = toId;
  if (type) p["type"] = type;
  return p;
}

}  // namespace

TEST_F(PushRouting, StatusAddresseeAndTypeDecideWhatIsPosted) {
  logIn("me-1");
  const char* push = "IT_PUSHMESSAGE_STATUS_PUSH";
  struct Case {
    const char* status;
    json toId;
    const char* type;
    std::vector<std::string> names;  // each PUSH and ADD notification carries the payload, the others nothing
  };
  // Traced rules: a PUSH addressed to the logged-in "me-1" posts the add-badge event, then
  // MessageInfoLoad. InvitationSalon, Auction and CancelSalon also post Auction, while Invitation
  // or no type does not. A PUSH for someone else, or without toId, posts nothing. ADD, DELETE and
  // RESET post only their own badge event, whoever the addressee. An unknown or missing status
  // posts nothing.
  const Case cases[] = {
      {push, "me-1", "Invitation", {"tTNotificationAddbadgeValue", "MessageInfoLoad"}},
      {push, "me-1", "InvitationSalon", {"tTNotificationAddbadgeValue", "MessageInfoLoad", "Auction"}},
      {push, "me-1", "Auction", {"tTNotificationAddbadgeValue", "MessageInfoLoad", "Auction"}},
      {push, "me-1", "CancelSalon", {"tTNotificationAddbadgeValue", "MessageInfoLoad", "Auction"}},
      {push, "me-1", nullptr, {"tTNotificationAddbadgeValue", "MessageInfoLoad"}},
      {push, "other", "Auction", {}},
      {push, nullptr, "Auction", {}},
      {"IT_PUSHMESSAGE_STATUS_ADD", nullptr, nullptr, {"tTNotificationAddbadgeValue"}},
      {"IT_PUSHMESSAGE_STATUS_DELETE", nullptr, nullptr, {"tTNotificationDeletebadgeValue"}},
      {"IT_PUSHMESSAGE_STATUS_RESET", nullptr, nullptr, {"tTNotificationResetbadgeValue"}},
      {"SOMETHING_ELSE", "me-1", "Auction", {}},
      {nullptr, "me-1", "Auction", {}},
  };
  for (const auto& c : cases) {
    // Cleared per case, so each comparison sees only the posts of that one payload.
    posted.clear();
    json p = payload(c.status, c.toId, c.type);
    ITMessageNotificationManager::shareInstance()->postMessageNotification(p);
    std::vector<Posted> expected;
    for (const auto& name : c.names) {
      // Delete and Reset are expected with null userInfo; every other name must carry the whole
      // payload unchanged.
      bool carries = name != "tTNotificationDeletebadgeValue" && name != "tTNotificationResetbadgeValue";
      expected.push_back({name, carries ? p : json()});
    }
    EXPECT_EQ(posted, expected) << p.dump();
  }
}

// No logIn here, so no user is logged in for either push.
TEST_F(PushRouting, PushIsDroppedWhileNobodyIsLoggedIn) {
  ASSERT_TRUE(ITBaseDBManager::shareInstance()->open());
  // An empty toId must not match the empty id of nobody logged in, and a real id must not match
  // either.
  ITMessageNotificationManager::shareInstance()->postMessageNotification(
      payload("IT_PUSHMESSAGE_STATUS_PUSH", "", "Auction"));
  ITMessageNotificationManager::shareInstance()->postMessageNotification(
      payload("IT_PUSHMESSAGE_STATUS_PUSH", "me-1", "Auction"));
  EXPECT_TRUE(posted.empty());
}

// toId arrives as the JSON number 42 yet matches the logged-in "42". Two posts follow, add-badge
// and MessageInfoLoad, because the payload has no type.
TEST_F(PushRouting, NumericAddresseeIsComparedAsText) {
  logIn("42");
  ITMessageNotificationManager::shareInstance()->postMessageNotification(
      payload("IT_PUSHMESSAGE_STATUS_PUSH", 42, nullptr));
  EXPECT_EQ(posted.size(), 2u);
}

TEST(UnreadCount, StoredCountFollowsTheBadgeOperationsAndNeverGoesBelowZero) {
  struct Case {
    const char* what;
    std::optional<int64_t> stored;
    std::function<void(ITMessageNotificationManager&)> operation;
    int64_t expected;
  };
  // Traced: "add" stores the given number instead of adding it, so 9 then add 5 reads 5. Deleting
  // 5 from 3 and adding -3 both clamp to 0. A missing key, or a stored -4, reads as 0, and
  // deleting from -4 stays 0.
  const Case cases[] = {
      {"add replaces", 9, [](auto& m) { m.messageNumberAddWithNumber(5); }, 5},
      {"delete from 1", 1, [](auto& m) { m.messageNumberDeleteWithNumber(1); }, 0},
      {"delete from 0", 0, [](auto& m) { m.messageNumberDeleteWithNumber(1); }, 0},
      {"delete more than stored", 3, [](auto& m) { m.messageNumberDeleteWithNumber(5); }, 0},
      {"negative add", 4, [](auto& m) { m.messageNumberAddWithNumber(-3); }, 0},
      {"reset", 7, [](auto& m) { m.messageNumberReset(); }, 0},
      {"missing reads 0", std::nullopt, [](auto&) {}, 0},
      {"negative stored reads 0", -4, [](auto&) {}, 0},
      {"delete from negative stored", -4, [](auto& m) { m.messageNumberDeleteWithNumber(1); }, 0},
  };
  for (const auto& c : cases) {
    // A fresh TestApp per case gives each case its own user defaults, while shareInstance still
    // hands back the one manager.
    testing_support::TestApp t;
    auto& defaults = t.app().userDefaults();
    // std::nullopt leaves the key unset, the "missing reads 0" case.
    if (c.stored) defaults.setInteger("MessageNumber", *c.stored);
    auto manager = ITMessageNotificationManager::shareInstance();
    c.operation(*manager);
    EXPECT_EQ(manager->getMessageNumber(), c.expected) << c.what;
    // For a negative seed only the value read is checked, not what remains stored.
    if (c.stored && *c.stored >= 0) {
      EXPECT_GE(defaults.integerForKey("MessageNumber"), 0) << c.what;
    }
  }
}

// The badge is a number from outside: only a count the icon can show is taken, anything else is no count.
TEST(UnreadCount, TheBadgeOfAPushIsACountOrNone) {
  // Accepted: integers, numeric text with surrounding spaces, a whole double, 0 and 2147483647.
  // Everything else reads 0: one past that (2147483648), values beyond the 64-bit ranges, huge
  // doubles, fractions, partly numeric text, NaN and infinity spellings, empty text, negatives,
  // booleans, objects and null.
  const std::pair<json, int64_t> cases[] = {
      {3, 3},
      {"7", 7},
      {" 4 ", 4},
      {2.0, 2},
      {0, 0},
      {2147483647, 2147483647},
      {1e30, 0},
      {-1e30, 0},
      {json::parse("9223372036854775808"), 0},
      {json::parse("18446744073709551615"), 0},
      {2147483648LL, 0},
      {1.5, 0},
      {"12abc", 0},
      {"NaN", 0},
      {"nan", 0},
      {"-inf", 0},
      {"", 0},
      {"123456789012345678901234567890", 0},
      {-3, 0},
      {"-3", 0},
      {true, 0},
      {json::object(), 0},
      {nullptr, 0},
  };
  for (const auto& [badge, expected] : cases) {
    // Each badge sits in an aps that also has an alert, inside a payload with a toId, so only the
    // badge varies between cases.
    EXPECT_EQ(messages::badgeOf({{"aps", {{"alert", "x"}, {"badge", badge}}}, {"toId", "u-1001"}}), expected)
        << badge.dump();
  }
  // A payload whose aps has no badge key also reads 0.
  EXPECT_EQ(messages::badgeOf({{"aps", {{"alert", "x"}}}}), 0);
}

// Two calls within one run must return the same pointer.
TEST(UnreadCount, ManagerIsOneInstancePerRun) {
  testing_support::TestApp t;
  EXPECT_EQ(ITMessageNotificationManager::shareInstance(), ITMessageNotificationManager::shareInstance());
}
