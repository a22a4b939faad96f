// The invitation search: the keyword rules, the invitation and salon rows and where they lead, and unlocking a
// password salon, remembered on the phone for the user who unlocked it.

#include <gtest/gtest.h>

#include <fstream>

#include "appointments/AttendeePagesFixture.h"
#include "appointments/ITkeepanappointmentDetailsController.h"
#include "invitations/ITSearchinviteController.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/Application.h"
#include "salons/ITSelectSalonManager.h"
#include "salons/ITsalonNospeakerDetailsViewController.h"
#include "store/ITSandboxOperation.h"

namespace attendee_test {
namespace {

// Builds a search row. An empty `inviteType` makes an invitation row and "salon" makes a salon
// row, and `password` decides whether a salon row is covered.
json found(const std::string& id, const std::string& title, const std::string& type, bool password = false,
           const std::string& publisher = "u-9") {
  return {{"id", id},
          {"inviteTitie", title},
          {"inviteType", type},
          {"userId", publisher},
          {"isPassword", password},
          {"allowBidding", false},
          {"startTime", "2030-06-01 15:00:00"}};
}

class InvitationSearch : public AttendeePages {
 protected:
  // The search reply is queued and the keyword set before the page opens, so the first search the
  // page sends carries that keyword and gets that reply.
  ITSearchinviteController* open(const std::vector<json>& rows, const std::string& keyword = "") {
    reply("searchInvite", page(rows));
    auto p = std::make_shared<ITSearchinviteController>();
    p->setSearchstr(keyword);
    h.openPage(p);
    h.settle();
    return p.get();
  }
  bool covered() {
    auto* cover = h.driver.findAny("passwordCover");
    // `findAny` gives null when there is no cover at all, which counts as uncovered.
    return cover && !cover->isHidden();
  }
  // Tapping the cover opens the password entry; the digits are then typed and submitted.
  void enter(const std::string& digits) {
    h.tap("passwordCover");
    ASSERT_TRUE(h.driver.type("passwordTxt", digits)) << h.driver.lastError();
    h.tap("passwordSubmitBtn");
  }
};

TEST_F(InvitationSearch, TheOpenersKeywordGoesFirstAndABlankBarListsEverything) {
  open({found("i-1", "一起看展", "")}, "看展");
  EXPECT_EQ(sent("searchInvite").front()["keyword"], "看展");
  EXPECT_EQ(sent("searchInvite").front()["pageSize"], "20");
  // A bar holding only spaces searches with an empty keyword.
  ASSERT_TRUE(h.driver.type("searchBar", "  "));
  ASSERT_TRUE(h.driver.pressReturn("searchBar"));
  h.settle();
  EXPECT_EQ(sent("searchInvite").back()["keyword"], "");
}

TEST_F(InvitationSearch, AnInvitationRowOpensTheAppointmentDetailsEvenForOwnInvitations) {
  // The row's publisher is the logged-in user, yet the row still opens the appointment details
  // page.
  open({found("i-1", "一起看展", "", false, kMe)});
  EXPECT_TRUE(shows("一起看展"));
  reply("getKeepAnAppointmentInfo", invitation("released"));
  ASSERT_TRUE(h.driver.selectRow("tableView", 0)) << h.driver.lastError();
  h.settle();
  auto* details = visible<ITkeepanappointmentDetailsController>();
  ASSERT_NE(details, nullptr) << top();
  EXPECT_EQ(details->inviteId, "i-1");
}

TEST_F(InvitationSearch, APasswordSalonUnlocksOnlyWithTheServersYes) {
  open({found("s-1", "读书沙龙", "salon", true)});
  ASSERT_TRUE(covered());
  // Two digits are refused on the phone with a toast, and no check is sent to the server.
  enter("12");
  EXPECT_TRUE(toasted("tips_salon_password_notfour"));
  EXPECT_TRUE(sent("validateSalonPassword").empty());
  // Time is advanced past the toast before the field is cleared for the next try.
  h.driver.advance(3s);
  ASSERT_TRUE(h.driver.clear("passwordTxt"));
  // The server answers "false": the wrong-password message shows, the sent request carries the
  // salon id and the typed digits, and the cover stays.
  reply("validateSalonPassword", "false");
  ASSERT_TRUE(h.driver.type("passwordTxt", "1234"));
  h.tap("passwordSubmitBtn");
  EXPECT_TRUE(shows("密码错误!"));
  EXPECT_EQ(sent("validateSalonPassword").back(), json({{"inviteId", "s-1"}, {"invitePassword", "1234"}}));
  h.driver.advance(3s);
  h.settle();
  EXPECT_TRUE(covered()) << "a wrong password leaves the cover";
  reply("validateSalonPassword", "true");
  enter("4321");
  EXPECT_TRUE(shows("解锁成功！"));
  h.driver.advance(3s);
  h.settle();
  auto* salon = visible<ITsalonNospeakerDetailsViewController>();
  ASSERT_NE(salon, nullptr) << top();
  EXPECT_EQ(salon->inviteId, "s-1");
  // Unlocking stores the salon id together with the user who unlocked it.
  const auto stored = ITSandboxOperation::getarrayWithContentsOfFile(ITSelectSalonManager::kFile);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(*stored, json::array({{{"inviteId", "s-1"}, {"userId", kMe}}})) << "the password is never stored";
}

TEST_F(InvitationSearch, ARefusedCheckShowsTheServersWordsAndUnlocksNothing) {
  open({found("s-1", "读书沙龙", "salon", true)});
  // A refused check shows the server's message, leaves the cover, and writes no store file at all.
  reply("validateSalonPassword", nullptr, "PARAM_ERROR");
  enter("1234");
  EXPECT_TRUE(shows("失败了"));
  h.driver.advance(3s);
  h.settle();
  EXPECT_TRUE(covered());
  EXPECT_FALSE(ITSandboxOperation::getarrayWithContentsOfFile(ITSelectSalonManager::kFile).has_value());
  // After the failure the entry is empty, so submitting it gives the empty-password toast.
  enter("");  // the entry comes back empty
  EXPECT_TRUE(toasted("tips_salon_password_empty"));
}

TEST_F(InvitationSearch, TheCoverFollowsTheStoreForEachUserAndAMalformedStoreReadsEmpty) {
  ITMyInviteInfo salon;
  salon.inviteID = "s-1";
  salon.inviteType = "salon";
  salon.isPassword = true;
  EXPECT_TRUE(ITsalonTableViewCell::isCovered(salon, kMe));
  ITSelectSalonManager::addUnlockedSalon("s-1");
  EXPECT_FALSE(ITsalonTableViewCell::isCovered(salon, kMe));
  // The unlock was stored for the logged-in user, so the same salon stays covered for another user
  // on this phone.
  EXPECT_TRUE(ITsalonTableViewCell::isCovered(salon, "u-2")) << "another user on this phone";
  salon.appointmentUserList.emplace_back().userId = "u-2";
  // A user listed among the appointment's participants is never covered.
  EXPECT_FALSE(ITsalonTableViewCell::isCovered(salon, "u-2")) << "a participant needs no password";
  // The store file is overwritten with a single object instead of a list, which must read as no
  // unlocks.
  std::ofstream(plat::Application::current().home().documents() / ITSelectSalonManager::kFile)
      << "{\"inviteId\": \"s-1\", \"userId\": \"u-1\"}";
  EXPECT_TRUE(ITsalonTableViewCell::isCovered(salon, kMe)) << "a file that holds no list reads as empty";
  // A salon without a password is never covered, whatever the store holds.
  salon.isPassword = false;
  EXPECT_FALSE(ITsalonTableViewCell::isCovered(salon, kMe));
}

}  // namespace
}  // namespace attendee_test
