// The salon pages against the demo server, as a user who may publish goes through them: the city's speaker salons
// page by page to the tail, the ranking from the picture row, publishing a password salon into a venue's free slot
// and landing on it, and finding it in my salons and in the city's list.

#include <gtest/gtest.h>

#include "DemoSalons.h"
#include "DemoServer.h"
#include "DemoUsers.h"
#include "accounts/ITLoginViewController.h"
#include "accounts/ITUserService.h"
#include "appointments/AttendeePagesFixture.h"
#include "core/ITBaseMJTableView.h"
#include "platform/foundation/Settings.h"
#include "salons/ITIssuedSalonController.h"
#include "salons/ITMySalonViewController.h"
#include "salons/ITPlaceTimeSelectCell.h"
#include "salons/ITsalonDetailsViewController.h"
#include "salons/ITsalonRankingsViewController.h"
#include "salons/ITsalonViewController.h"
#include "store/ITBaseDBManager.h"
#include "store/ITLocationDBManager.h"
#include "support/DemoServerTest.h"

namespace salons_test {
namespace {

using namespace std::chrono_literals;

class SalonDemoPages : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(demo.start());
    auto& settings = plat::Application::current().settings();
    settings.set("server.host", demo.host());
    settings.set("server.port", std::to_string(demo.port()));
    ASSERT_TRUE(ITBaseDBManager::shareInstance()->open());
    auto reply = ITUserService::loginWithAccoutNo("13800138001", "demo1234");
    ASSERT_EQ(reply.code, "SUCCESS") << reply.msg;
    ASSERT_TRUE(ITLoginViewController::storeLoggedInUser(reply.result));
    ITBaseDBManager::shareInstance()->getLocationDBMnager()->saveLocation(
        ITLocation(1, demo::kSalonCity, "北京", "116.4600", "39.9087", "北京", "建国路"));
  }
  std::vector<ITMyInviteInfo> salons() {
    auto* list = dynamic_cast<ITBaseTableView*>(h.driver.findAny("tableView"));
    auto* held = list ? list->rows<ITMyInviteInfo>() : nullptr;
    return held ? *held : std::vector<ITMyInviteInfo>();
  }
  static bool holds(const std::vector<ITMyInviteInfo>& rows, const std::string& id) {
    return std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r.inviteID == id; });
  }

  testing_support::AppHarness h;
  demo::DemoServer demo;
};

TEST_F(SalonDemoPages, TheCitysSalonsToTheTailPublishingIntoASlotAndMySalons) {
  auto list = std::make_shared<ITsalonViewController>();
  h.openPage(list);
  h.settle();
  ASSERT_EQ(salons().size(), 21u) << h.screen();
  for (int pull = 0; pull < 3; ++pull) {
    if (!h.driver.pullUp("tableView")) break;
    h.settle();
  }
  const auto all = salons();
  ASSERT_GT(all.size(), 41u) << "more than two pages of salons";
  EXPECT_TRUE(holds(all, demo::kSalonMeetingMode));

  ASSERT_TRUE(h.driver.selectRow("tableView", 1));
  h.settle();
  ASSERT_NE(dynamic_cast<ITsalonRankingsViewController*>(h.driver.visibleController()), nullptr);
  ASSERT_TRUE(h.driver.back());
  h.settle();

  ASSERT_TRUE(h.driver.tap("发布活动")) << h.screen();
  h.settle();
  auto* issued = dynamic_cast<ITIssuedSalonController*>(h.driver.visibleController());
  ASSERT_NE(issued, nullptr) << h.screen();
  const auto* venues = issued->tableView->rows<ITPlaceWithTimeValid>();
  ASSERT_TRUE(venues && !venues->empty()) << h.screen();
  auto* first =
      dynamic_cast<ITPlaceTimeSelectCell*>(static_cast<plat::TableView*>(issued->tableView.get())->cellForRow({0, 0}));
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(h.driver.tap(first->timeView->viewWithTag(ITPlaceTimeSelectCell::kFirstSlotTag)));
  h.settle();
  ASSERT_TRUE(h.driver.tap("createBtn"));
  h.settle();
  ASSERT_TRUE(h.driver.type("passwordTxt", "4826")) << h.driver.lastError();
  ASSERT_TRUE(h.driver.tap("popViewOK"));
  h.settle();
  h.driver.advance(3s);
  h.settle();
  auto* details = dynamic_cast<ITsalonDetailsViewController*>(h.driver.visibleController());
  ASSERT_NE(details, nullptr) << h.screen();
  const std::string created = details->inviteId;
  ASSERT_FALSE(created.empty());

  auto mine = std::make_shared<ITMySalonViewController>();
  h.openPage(mine);
  h.settle();
  for (int pull = 0; pull < 3 && !holds(salons(), created); ++pull) {
    if (!h.driver.pullUp("tableView")) break;
    h.settle();
  }
  EXPECT_TRUE(holds(salons(), created)) << salons().size() << h.screen();
  auto again = std::make_shared<ITsalonViewController>();
  h.openPage(again);
  h.settle();
  for (int pull = 0; pull < 3 && !holds(salons(), created); ++pull) {
    if (!h.driver.pullUp("tableView")) break;
    h.settle();
  }
  EXPECT_TRUE(holds(salons(), created)) << "the city's list holds the new salon";
}

// The list says 硬件创业沙龙's auction runs, and so does its page: 周毅, who leads it, finds its six attendees, the
// countdown and his speaker button.
TEST_F(SalonDemoPages, TheLeaderOfASeededAuctionSeesItOnTheSalonsPage) {
  auto reply = ITUserService::loginWithAccoutNo("13800138002", "demo1234");
  ASSERT_EQ(reply.code, "SUCCESS") << reply.msg;
  ASSERT_TRUE(ITLoginViewController::storeLoggedInUser(reply.result));
  auto page = std::make_shared<ITsalonDetailsViewController>();
  page->setInviteId(demo::kSalonAuctionOpen);
  h.openPage(page);
  h.settle();
  const std::string screen = h.screen();
  EXPECT_NE(screen.find("#themeLabel \"硬件创业沙龙\""), std::string::npos) << screen;
  EXPECT_NE(screen.find("6人/10人"), std::string::npos) << screen;
  EXPECT_NE(screen.find("#countdownTimeView"), std::string::npos) << screen;
  EXPECT_NE(screen.find("#speakerOperate"), std::string::npos) << screen;
}

// The details page offers each viewer his own step: one who never joined a salon that has started or is over is
// offered nothing, neither another's check-in nor his evaluation; an attendee his step, and one who may still join
// the join.
TEST_F(SalonDemoPages, OneWhoNeverJoinedAFinishedSalonIsOfferedNoCheckInNorEvaluation) {
  const std::string newcomer = "13900139002";  // on no salon at all
  ASSERT_TRUE(ITUserService::sendVeriCodeWithAccoutNo(newcomer, "REGISTERVERICODE").isSuccessed());
  ASSERT_TRUE(ITUserService::registerWithAccountType("CELLPHONE", newcomer, "demo1234", "新来的",
                                                     demo.sms().lastCodeTo(newcomer), "13800138001")
                  .isSuccessed());
  struct Case {
    std::string phone;
    const char* salon;
    const char* offered;  // the join button's title; "" for a button that offers nothing
  } cases[] = {
      {newcomer, demo::kSalonFinished, ""},
      {newcomer, demo::kSalonMeetingUnderway, ""},
      {"13800138003", demo::kSalonFullAttendance, ""},
      {"13800138001", demo::kSalonFinished, "评价"},
      {"13800138001", demo::kSalonFullAttendance, "全程参与签到"},
      {newcomer, demo::kSalonCheckIn, "我要参会"},
  };
  // Starting in half an hour, as seeded, whatever the registration and the logins took.
  testing_support::holdTimes(demo, demo::kSalonCheckIn, 30 * 60, 2 * 3600);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.salon) + " " + c.phone);
    auto reply = ITUserService::loginWithAccoutNo(c.phone, "demo1234");
    ASSERT_EQ(reply.code, "SUCCESS") << reply.msg;
    ASSERT_TRUE(ITLoginViewController::storeLoggedInUser(reply.result));
    auto page = std::make_shared<ITsalonDetailsViewController>();
    page->setInviteId(c.salon);
    h.openPage(page);
    h.settle();
    const std::string screen = h.screen();
    ASSERT_NE(screen.find("#themeLabel"), std::string::npos) << screen;
    EXPECT_EQ(page->joinButton->titleForState(plat::kControlStateNormal).value_or(""), c.offered) << screen;
    EXPECT_EQ(page->joinButton->isUserInteractionEnabled(), *c.offered != 0) << screen;
    if (!*c.offered) {
      EXPECT_EQ(screen.find("签到"), std::string::npos) << screen;
      EXPECT_EQ(screen.find("评价"), std::string::npos) << screen;
    }
  }
}

// The Beijing password salon opened by its id, as the nearby map, a salon invitation or a push opens it, never
// unlocked on this phone nor told to the server: its join asks for the password on the page, joins nothing on a wrong
// answer and joins after the right one.
TEST_F(SalonDemoPages, APasswordSalonOpenedByItsIdIsJoinedWithItsPasswordOnItsPage) {
  auto page = std::make_shared<ITsalonDetailsViewController>();
  page->setInviteId(demo::kSalonPasswordBeijing);
  h.openPage(page);
  h.settle();
  ASSERT_EQ(page->joinButton->currentTitle(), "我要参会") << h.screen();
  const auto joinAndEnter = [&](const char* password) {
    h.tap("joinButton");
    ASSERT_TRUE(h.driver.answerAlert("确认")) << h.screen();
    h.settle();
    ASSERT_NE(h.driver.findAny("passWordView"), nullptr) << h.screen();
    ASSERT_TRUE(h.driver.type("passwordTxt", password)) << h.driver.lastError();
    h.tap("passwordSubmitBtn");
  };
  const auto mine = [&] {
    int found = 0;
    for (const auto& a : demo.world().records("applications")) {
      found += a.value("inviteId", "") == demo::kSalonPasswordBeijing && a.value("applicant", "") == "u-1001";
    }
    return found;
  };
  joinAndEnter("1111");
  EXPECT_NE(h.screen().find("口令错误!"), std::string::npos) << h.screen();
  h.driver.advance(3s);
  h.settle();
  EXPECT_EQ(mine(), 0);
  EXPECT_EQ(page->joinButton->currentTitle(), "我要参会");

  joinAndEnter(demo::kDemoBeijingSalonPassword);
  EXPECT_NE(h.screen().find("口令正确！"), std::string::npos) << h.screen();
  h.driver.advance(3s);
  h.settle();
  h.driver.advance(3s);
  h.settle();
  EXPECT_EQ(mine(), 1);
  EXPECT_EQ(page->joinButton->currentTitle(), "会前签到") << h.screen();
  EXPECT_NE(h.screen().find("6人/10人"), std::string::npos) << h.screen();
}

}  // namespace
}  // namespace salons_test
