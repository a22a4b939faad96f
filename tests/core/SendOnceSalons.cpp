#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/SendOnce.h"
#include "platform/ui/TableView.h"
#include "salons/ITIssuedSalonController.h"
#include "salons/ITPlaceTimeSelectCell.h"
#include "salons/SalonPagesFixture.h"
#include "store/ITLocation.h"
#include "support/PageTest.h"

namespace send_once_salons_test {

using nlohmann::json;
using testing_support::AppHarness;

// One salon page with its send ready: `tapSend` is the user's one tap (with the confirmation it asks), `method` the
// inviteService call it sends.
class SalonSession : public send_once_test::Session {
 public:
  AppHarness& harness() override { return h; }
  void send() override { tapSend(h); }
  std::size_t sent() override { return testing_support::sent(h.server, "inviteService", method).size(); }

  AppHarness h;
  std::string method;
  std::function<void(AppHarness&)> tapSend;
};

void answerSalon(AppHarness& h, const std::string& method, const json& result) {
  testing_support::answer(h.server, salons_test::kInviteService, method, result);
}

// The speaker salon's page open on `record`, the server answering `method` with success.
std::unique_ptr<SalonSession> detailsOn(const json& record, const std::string& method, const json& result) {
  auto s = std::make_unique<SalonSession>();
  AppHarness& h = s->h;
  ITUser me;
  me.userId = salons_test::kMe;
  me.token = "tok-1";
  me.isRealName = true;
  EXPECT_TRUE(h.logIn(me));
  answerSalon(h, "getSalonInviteInfo", record);
  answerSalon(h, "getSysdateTime", salons_test::kServerNow);
  answerSalon(h, method, result);
  h.openPage();
  auto page = std::make_shared<ITsalonDetailsViewController>();
  page->setInviteId("s-1");
  h.nav->pushViewController(page, false);
  h.settle();
  s->method = method;
  return s;
}

// Confirms the open question with `button`, or taps `target` when none is open.
std::function<void(AppHarness&)> confirmOrTap(const std::string& button, const std::string& target) {
  return [button, target](AppHarness& h) {
    if (!h.driver.answerAlert(button)) h.driver.tap(target);
  };
}

std::unique_ptr<send_once_test::Session> joining() {
  auto s = detailsOn(salons_test::salon("released", 3, false, true), "participants", nullptr);
  // The first tap asks the server's time and then the conditions, which the send confirms.
  s->h.tap("joinButton");
  s->tapSend = confirmOrTap("确认", "joinButton");
  return s;
}

std::unique_ptr<send_once_test::Session> bidding() {
  json record = salons_test::salon("accepted", 6, true);
  record["bidUser"] = salons_test::person("u-101");
  record["bidPrice"] = "200";
  auto s = detailsOn(record, "salonBidding", "250");
  // Once the viewer leads, a tap asks before raising his own bid: that question is a new intent, never confirmed here.
  s->tapSend = [](AppHarness& h) {
    if (h.screen().find("alert:") == std::string::npos) h.driver.tap("speakerOperate");
  };
  return s;
}

std::unique_ptr<send_once_test::Session> leaving() {
  auto s = detailsOn(salons_test::salon("accepted", 5, true), "bowOutSalon", nullptr);
  // The menu is in the bar, beside the toast rather than under it.
  s->tapSend = [](AppHarness& h) {
    if (h.driver.answerAlert("确定")) return;
    if (!h.driver.tap("menuBtn")) return;
    if (auto* row = h.driver.findText("  退出"); row && h.driver.tap(row)) h.driver.answerAlert("确定");
  };
  return s;
}

json venueWithSlots() {
  json times = json::array();
  for (int k = 0; k < 2; ++k) {
    times.push_back({{"id", "m-1-t" + std::to_string(k)}, {"timeStr", "14:00-16:00"}, {"isCanBeUsed", true}});
  }
  return {{"sellerId", "m-1"}, {"sellerName", "会场m-1"}, {"sellerAddress", "朝阳区"}, {"conferenceTimes", times}};
}

std::unique_ptr<send_once_test::Session> publishing() {
  auto s = std::make_unique<SalonSession>();
  AppHarness& h = s->h;
  EXPECT_TRUE(h.logIn(salons_test::kMe, "tok-1"));
  answerSalon(h, "getSysdateTime", "2030-06-01 10:00:00");
  testing_support::answer(h.server, "sellerService", "getConferenceRoomList",
                          testing_support::listPage({venueWithSlots()}, 1, 1, std::nullopt));
  answerSalon(h, "publishSalonInvite", "s-77");
  answerSalon(h, "getSalonInviteInfo", salons_test::salon("released", 0, false));
  auto page = std::make_shared<ITIssuedSalonController>();
  page->setSelectLocation(ITLocation(1, "110100", "北京", "116.4600", "39.9087", "北京", ""));
  h.openPage(page);
  h.settle();
  auto* list = dynamic_cast<plat::TableView*>(h.driver.findAny("tableView"));
  auto* cell = list ? dynamic_cast<ITPlaceTimeSelectCell*>(list->cellForRow({0, 0})) : nullptr;
  EXPECT_NE(cell, nullptr) << h.screen();
  if (cell) h.tap(cell->timeView->viewWithTag(ITPlaceTimeSelectCell::kFirstSlotTag + 1));
  // The publish button opens the popup of the password, which the send confirms; a tap on the publish button once
  // the popup is gone would open it again.
  h.tap("createBtn");
  EXPECT_TRUE(h.driver.type("passwordTxt", "1357")) << h.driver.lastError();
  s->method = "publishSalonInvite";
  s->tapSend = [](AppHarness& app) { app.driver.tap(app.driver.find("popViewOK") ? "popViewOK" : "createBtn"); };
  return s;
}

}  // namespace send_once_salons_test

std::vector<send_once_test::Case> send_once_test::salonCases() {
  return {{"joining a speaker salon", send_once_salons_test::joining},
          {"bidding for the speaker's seat", send_once_salons_test::bidding},
          {"leaving a speaker salon", send_once_salons_test::leaving},
          {"publishing a speaker salon", send_once_salons_test::publishing}};
}
