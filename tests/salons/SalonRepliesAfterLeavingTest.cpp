// Replies that come back after the user left a salon page: each page that opens an alert, sends or navigates on a
// reply is left right after the action, the reply arrives, and the screen the user went back to stays as it was:
// no alert or sheet, no page opened or closed, nothing further sent.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "SalonPagesFixture.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "salons/ITsalonEvaluateMultiController.h"
#include "salons/ITsalonNospeakerDetailsViewController.h"

namespace salons_test {
namespace {

using std::chrono_literals::operator""ms;

// One page left right after an action.
using Step = std::function<void()>;
struct LeftPageCase {
  const char* name;
  bool realName;
  // Opens the pages under the one the user leaves (none: the plain root page); the screen to come back to is
  // taken once it is done.
  Step under;
  // Sets the replies and opens the page the user leaves, up to the action.
  Step prepare;
  // The action whose one call is in flight when the user leaves.
  Step act;
  std::set<std::string> ownCalls = {};
};
class SalonRepliesAfterLeaving : public SalonPages, public ::testing::WithParamInterface<size_t> {
 protected:
  // A page pushed over the plain root page and settled with its record.
  void push(std::shared_ptr<plat::ViewController> next) {
    h.nav->pushViewController(std::move(next), false);
    h.runUntilIdle();
  }
  std::shared_ptr<ITsalonDetailsViewController> speakerPage() {
    auto p = std::make_shared<ITsalonDetailsViewController>();
    p->setInviteId("s-1");
    page = p;
    return p;
  }
  std::shared_ptr<ITsalonNospeakerDetailsViewController> nospeakerPage() {
    auto p = ITsalonNospeakerDetailsViewController::init();
    p->setInviteId("s-1");
    nospeaker = p;
    return p;
  }
  // The salon's menu opened and its entry chosen, the page it opens on screen.
  void choose(const std::string& entry) {
    h.tap("menuBtn");
    ASSERT_TRUE(h.driver.tap(h.driver.findText("  " + entry))) << h.driver.lastError() << "\n" << h.screen();
    h.runUntilIdle();
    advance(500ms);
  }
  // The calls made since `from`, less those of the methods the screen gone back to makes of itself on its return.
  size_t callsSince(size_t from, const std::set<std::string>& own) {
    const auto all = h.server.requests();
    size_t n = 0;
    for (size_t i = from; i < all.size(); ++i) n += own.count(all[i].method) ? 0 : 1;
    return n;
  }

  std::vector<LeftPageCase> cases();

  std::shared_ptr<ITsalonNospeakerDetailsViewController> nospeaker;
};

constexpr size_t kLeftPageCases = 15;

json nospeakerSalon(const std::string& status, bool isOK) {
  json r = salon(status, 3, !isOK, isOK);
  r["allowBidding"] = false;
  r["isAreEligible"] = "true";
  return r;
}

json seatHeldByAnother() {
  json r = salon("accepted", 6, true);
  r["bidUser"] = person("u-101");
  r["bidPrice"] = "300.50";
  return r;
}

std::vector<LeftPageCase> SalonRepliesAfterLeaving::cases() {
  const Step tapJoin = [this] { ASSERT_TRUE(h.driver.tap("joinButton")); };
  const Step tapBid = [this] { ASSERT_TRUE(h.driver.tap("speakerOperate")); };
  const Step confirmSheet = [this] { ASSERT_TRUE(h.driver.answerAlert("确定")); };
  const auto speaker = [this](json record) {
    return [this, record] {
      reply("getSalonInviteInfo", record);
      push(speakerPage());
    };
  };
  const auto bidRefused = [this, speaker](const char* code, const char* msg) {
    return [=, this] {
      reply("salonBidding", nullptr, code, msg);
      speaker(seatHeldByAnother())();
    };
  };
  return {
      {"speaker salon: the time step of a join, before its conditions",
       true,
       {},
       speaker(salon("released", 3, false, true)),
       tapJoin},
      {"speaker salon: the join itself",
       true,
       {},
       [=, this] {
         reply("participants", nullptr);
         speaker(salon("released", 3, false, true))();
         h.tap("joinButton");
       },
       [this] { ASSERT_TRUE(h.driver.answerAlert("确认")); }},
      {"speaker salon: a bid accepted",
       true,
       {},
       [=, this] {
         reply("salonBidding", "350.50");
         speaker(seatHeldByAnother())();
       },
       tapBid},
      {"speaker salon: a bid too low", true, {}, bidRefused("BID_TOO_LOW", "400.50"), tapBid},
      {"speaker salon: a bid over the balance", true, {}, bidRefused("TOO_LITTLE_BALANCE", "余额不足"), tapBid},
      {"speaker salon: the real-name certification",
       false,
       {},
       [=, this] {
         testing_support::answer(h.server, "requirementService", "getAuthenticationAll",
                                 json{{"realNameAuthentication", {{"isAuditing", "unAudit"}}}});
         speaker(salon("released", 3, false, true))();
         h.tap("joinButton");
       },
       [this] { ASSERT_TRUE(h.driver.answerAlert("确定")); }},
      {"speaker salon: the check-in's time step",
       true,
       {},
       [=] { speaker(salon("accepted", 3, true))(); },
       [this] {
         reply("getSysdateTime", "2030-06-02 09:30:00");
         ASSERT_TRUE(h.driver.tap("joinButton"));
       }},
      {"speaker salon: the evaluation's time step",
       true,
       {},
       [=] { speaker(salon("evaluate", 3, true))(); },
       [this] {
         reply("getSysdateTime", "2030-06-02 12:30:00");
         ASSERT_TRUE(h.driver.tap("joinButton"));
       }},
      {"speaker salon: leaving the salon",
       true,
       {},
       [=, this] {
         reply("bowOutSalon", nullptr);
         speaker(salon("accepted", 5, true))();
         choose("退出");
       },
       confirmSheet},
      {"speaker salon: calling it off",
       true,
       {},
       [=, this] {
         reply("cancelSalonInvite", nullptr);
         json r = salon("accepted", 5, true);
         r["userId"] = kMe;
         r["user"] = person(kMe);
         r["bidUser"] = person(kMe);
         speaker(r)();
         choose("取消");
       },
       confirmSheet},
      {"no-speaker salon: the time step of a join, before the message editor",
       true,
       {},
       [this] {
         reply("getSalonInviteInfo", nospeakerSalon("released", true));
         push(nospeakerPage());
       },
       [this] { ASSERT_TRUE(h.driver.tap("joinBtn")); }},
      {"no-speaker salon: the check-in's time step, before the scanner",
       true,
       {},
       [this] {
         reply("getSalonInviteInfo", nospeakerSalon("accepted", false));
         push(nospeakerPage());
       },
       [this] {
         reply("getSysdateTime", "2030-06-02 09:30:00");
         ASSERT_TRUE(h.driver.tap("joinBtn"));
       }},
      {"no-speaker salon: calling it off",
       true,
       {},
       [this] {
         json r = nospeakerSalon("accepted", false);
         r["userId"] = kMe;
         reply("getSalonInviteInfo", r);
         reply("cancelSalonInvite", nullptr, "SUCCESS", "活动已取消");
         push(nospeakerPage());
         choose("退出");
       },
       confirmSheet},
      {"the theme editor: saved",
       true,
       [=, this] {
         // After the auction's close, on the server's clock as well as in the record.
         json r = salon("accepted", 6, true);
         r["bidUser"] = person(kMe);
         r["bidPrice"] = "300";
         r["systemTime"] = "2030-06-02 08:00:00";
         reply("getSysdateTime", "2030-06-02 08:00:00");
         speaker(r)();
       },
       [this] {
         reply("editInviteInfo", "SUCCESS");
         choose("编辑");
       },
       [this] { ASSERT_TRUE(h.driver.tap("submitBtn")); },
       {"getSysdateTime"}},
      {"inviting a user: sent",
       true,
       speaker(salon("accepted", 5, true)),
       [this] {
         testing_support::answer(h.server, "userService", "searchUser",
                                 testing_support::listPage({person("u-301", "张301")}, 1, 1));
         reply("invitation", nullptr);
         choose("邀请");
         h.tap("searchImage");
         advance(1s);
         ASSERT_TRUE(h.driver.selectRow("tableView", 0));
         h.runUntilIdle();
       },
       [this] { ASSERT_TRUE(h.driver.answerAlert("确定")); },
       {"getSysdateTime"}},
  };
}

TEST_P(SalonRepliesAfterLeaving, AReplyToAPageTheUserLeftOpensNothingAndSendsNothing) {
  const auto all = cases();
  ASSERT_EQ(all.size(), kLeftPageCases);
  const LeftPageCase& c = all[GetParam()];
  SCOPED_TRACE(c.name);
  logInAs(c.realName);
  reply("getSysdateTime", kServerNow);
  h.openPage();
  h.runUntilIdle();
  if (c.under) c.under();
  // The page the user goes back to, as it showed before he opened the one he leaves.
  auto* under = h.driver.visibleController();
  const std::string backTo = h.screen();
  c.prepare();
  ASSERT_NE(h.driver.visibleController(), under);
  const size_t before = h.server.requests().size();
  c.act();
  ASSERT_TRUE(h.driver.back()) << h.driver.lastError();
  h.runUntilIdle();
  advance(3s);  // the toasts and what would follow them
  EXPECT_EQ(h.driver.visibleController(), under) << h.screen();
  EXPECT_EQ(h.screen(), backTo);
  EXPECT_EQ(callsSince(before, c.ownCalls), 1u);
  // Nor does a push for the salon make the page it left ask for it again.
  if (under == h.root.get()) {
    plat::Application::current().notificationCenter().post("Auction", json{{"inviteId", "s-1"}, {"type", "Auction"}});
    h.runUntilIdle();
    EXPECT_EQ(callsSince(before, c.ownCalls), 1u);
  }
  page.reset();
  nospeaker.reset();
}

INSTANTIATE_TEST_SUITE_P(EveryLeftPage, SalonRepliesAfterLeaving, ::testing::Range<size_t>(0, kLeftPageCases));

}  // namespace
}  // namespace salons_test
