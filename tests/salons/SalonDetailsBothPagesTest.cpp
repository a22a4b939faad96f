// What the two salon details pages share, run over both: the placeholder of a salon the server no longer has, the
// back button of a page opened right after publishing, and the venue's page on a tap on the venue.

#include <gtest/gtest.h>

#include <functional>

#include "SalonPagesFixture.h"
#include "places/ITMerchantDetailsViewController.h"
#include "salons/ITsalonNospeakerDetailsViewController.h"

namespace salons_test {
namespace {

using std::chrono_literals::operator""ms;

struct SalonPageKind {
  const char* name;
  bool allowBidding;
  const char* venue;
  std::function<std::shared_ptr<ITBaseViewController>(const std::string& pushType)> make;
};

const SalonPageKind kBothPages[] = {
    {"speaker salon", true, "sellerView",
     [](const std::string& pushType) {
       auto p = std::make_shared<ITsalonDetailsViewController>();
       p->setInviteId("s-1");
       p->setPushType(pushType);
       return std::shared_ptr<ITBaseViewController>(p);
     }},
    {"no-speaker salon", false, "merchantView",
     [](const std::string& pushType) {
       auto p = ITsalonNospeakerDetailsViewController::init();
       p->setInviteId("s-1");
       p->setPushType(pushType);
       return std::shared_ptr<ITBaseViewController>(p);
     }},
};

class SalonDetailsBothPages : public SalonPages {
 protected:
  json record(const SalonPageKind& kind) {
    json r = salon("accepted", 3, true);
    r["allowBidding"] = kind.allowBidding;
    r["isAreEligible"] = "true";
    return r;
  }
  // The screen's line of the view with this identifier, or "".
  std::string lineOf(const std::string& id) {
    const std::string screen = h.screen();
    const size_t at = screen.find(id + " ");
    const size_t at2 = at == std::string::npos ? screen.find(id + "\n") : at;
    if (at2 == std::string::npos) return "";
    return screen.substr(at2, screen.find('\n', at2) - at2);
  }
  std::shared_ptr<ITBaseViewController> show(const SalonPageKind& kind, const std::string& pushType = "") {
    reply("getSysdateTime", kServerNow);
    h.openPage();
    auto p = kind.make(pushType);
    h.nav->pushViewController(p, false);
    h.runUntilIdle();
    return p;
  }
};

TEST_F(SalonDetailsBothPages, ASalonTheServerNoLongerHasShowsThePlaceholderText) {
  for (const auto& kind : kBothPages) {
    SCOPED_TRACE(kind.name);
    reply("getSalonInviteInfo", json::object());
    auto p = show(kind);
    // The text is seen, over the page it covers: nothing of the salon can be tapped.
    const std::string text = lineOf("#emptyLabel");
    EXPECT_NE(text.find(plat::localized("tips_search_emtpy")), std::string::npos) << h.screen();
    EXPECT_EQ(text.find("(covered)"), std::string::npos) << h.screen();
    const std::string button = lineOf(kind.allowBidding ? "#joinButton" : "#joinBtn");
    EXPECT_TRUE(button.empty() || button.find("(covered)") != std::string::npos) << h.screen();
    h.nav->popViewController(false);
    h.runUntilIdle();
  }
}

TEST_F(SalonDetailsBothPages, OpenedRightAfterPublishingItsBackButtonReturnsToTheRoot) {
  for (const auto& kind : kBothPages) {
    SCOPED_TRACE(kind.name);
    reply("getSalonInviteInfo", record(kind));
    reply("getSysdateTime", kServerNow);
    h.openPage();
    h.nav->pushViewController(std::make_shared<plat::ViewController>(), false);  // the publishing page
    h.nav->pushViewController(kind.make("kpushHome"), false);
    h.runUntilIdle();
    ASSERT_NE(h.screen().find("bar: [back] |"), std::string::npos) << h.screen();
    ASSERT_TRUE(h.driver.back()) << h.driver.lastError();
    advance(500ms);
    EXPECT_EQ(h.nav->viewControllers().size(), 1u);
    EXPECT_EQ(h.driver.visibleController(), h.root.get());
  }
  // Opened any other way, back goes to the page before.
  reply("getSalonInviteInfo", record(kBothPages[0]));
  h.openPage();
  h.nav->pushViewController(std::make_shared<plat::ViewController>(), false);
  h.nav->pushViewController(kBothPages[0].make(""), false);
  h.runUntilIdle();
  EXPECT_EQ(h.screen().find("bar: [back] |"), std::string::npos) << h.screen();
  ASSERT_TRUE(h.driver.back());
  advance(500ms);
  EXPECT_EQ(h.nav->viewControllers().size(), 2u);
}

TEST_F(SalonDetailsBothPages, ATapOnTheVenueOpensItsPage) {
  for (const auto& kind : kBothPages) {
    SCOPED_TRACE(kind.name);
    reply("getSalonInviteInfo", record(kind));
    show(kind);
    h.tap(kind.venue);
    advance(500ms);
    auto* venue = dynamic_cast<ITMerchantDetailsViewController*>(h.driver.visibleController());
    ASSERT_NE(venue, nullptr) << h.screen();
    EXPECT_EQ(venue->sellerId, "m-1");
    EXPECT_EQ(venue->title(), "场地详情");
    EXPECT_EQ(venue->evaluateType, ITMerchantDetailsViewController::kEvaluateTypeSalon);
  }
}

// A stranger to a finished salon is sent no state word: no blank button that does nothing; a state the table knows
// still titles it.
TEST_F(SalonDetailsBothPages, AStrangerWithoutAStateWordGetsNoBlankButton) {
  struct Case {
    const char* status;
    const char* shown;  // the button's title, "" for no button
  } const kCases[] = {{"", ""}, {"achieve", "已完成"}};
  for (const auto& kind : kBothPages) {
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::string(kind.name) + " status \"" + c.status + "\"");
      json r = salon(c.status, 3, false);
      r["allowBidding"] = kind.allowBidding;
      r["startTime"] = "2030-05-01 10:00:00";
      r["endTime"] = "2030-05-01 12:00:00";
      if (!*c.status) r.erase("status");
      reply("getSalonInviteInfo", r);
      show(kind);
      const std::string button = lineOf(kind.allowBidding ? "#joinButton" : "#joinBtn");
      if (*c.shown) {
        EXPECT_NE(button.find(std::string("\"") + c.shown + "\""), std::string::npos) << h.screen();
      } else {
        EXPECT_EQ(button, "") << h.screen();
        EXPECT_EQ(h.screen().find("(no label)"), std::string::npos) << h.screen();
      }
      h.nav->popViewController(false);
      h.runUntilIdle();
    }
  }
}

}  // namespace
}  // namespace salons_test
