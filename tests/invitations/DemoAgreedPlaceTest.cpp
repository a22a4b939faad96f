// A meeting for several that left its place to the invitees meets where the first acceptance agreed: the server turns
// down what proposed elsewhere and tells a later application so, and every page, the publisher's own included, reads
// the agreed place. The publisher's row counts only the applications that still wait.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "DemoServer.h"
#include "DemoWire.h"
#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/ITBaseButton.h"
#include "invitations/ITInvitationService.h"
#include "invitations/ITInviteApplyForCell.h"
#include "invitations/ITInviteDetailsController.h"
#include "invitations/ITInviteMessageService.h"
#include "invitations/ITInviteVocabulary.h"
#include "invitations/ITInviteleaveMessageController.h"
#include "invitations/ITMyVarudazViewController.h"
#include "invitations/ITinviteApplyforViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "support/AppHarness.h"
#include "support/DemoServerTest.h"

namespace {

using Details = ITkeepanappointmentDetailsService;

constexpr const char* kHerPhone = "13800138001";
constexpr const char* kZhouYiPhone = "13800138002";
constexpr const char* kChenRanPhone = "13800138003";
constexpr const char* kWangJiaPhone = "13800138004";
constexpr const char* kCoast = "m-2003";  // 海岸会议中心, 深圳市南山区科苑路8号
constexpr const char* kBay = "m-2005";    // 湾畔茶室
constexpr const char* kCoastDecided = "见面地点已定为海岸会议中心";

// 林晓's meeting for three, its place left to the invitees; its id.
std::string publishForThree() {
  testing_support::logInToDemo(kHerPhone, "demo1234");
  const auto published = ITInvitationService::publishInviteWithUserId("MakeFriends", "周末聊聊", "2030-08-01 14:00:00",
                                                                      "2030-08-01 17:00:00", "released", "AA", "", "",
                                                                      "440300", "3", "", "", "false", "");
  EXPECT_TRUE(published.isSuccessed()) << published.msg;
  return published.result;
}

// The applicant applies from his page, proposing the place.
ITBaseResponse applyProposing(const std::string& phone, const std::string& inviteId, const std::string& place) {
  testing_support::logInToDemo(phone, "demo1234");
  return ITInviteMessageService::saveMessageWithinviteId(inviteId, "想参加", "", "", place);
}

// The application of the applicant to the invitation, as its publisher reads it.
std::optional<ITinviteApplyfor> applicationOf(const std::string& inviteId, const std::string& applicantName) {
  for (const auto& a : Details::inviteapplyforWithinviteId(inviteId, 20, 1, "").result.list) {
    if (a.applicantUser.userName == applicantName) return a;
  }
  return std::nullopt;
}

using DemoAgreedPlace = testing_support::DemoServerTest;

// 周毅 proposes 海岸会议中心, 王嘉 湾畔茶室; 林晓 accepts 周毅. The meeting is at 海岸会议中心 for everyone, 王嘉's
// proposal is turned down rather than taken without it, and her 接受 on it says why; a later application names the
// agreed place or is told it is agreed, and one that names it is accepted at it.
TEST_F(DemoAgreedPlace, TheFirstAcceptanceAgreesThePlaceForEverySeat) {
  const std::string id = publishForThree();
  ASSERT_EQ(applyProposing(kZhouYiPhone, id, kCoast).code, "SUCCESS");
  ASSERT_EQ(applyProposing(kWangJiaPhone, id, kBay).code, "SUCCESS");

  logIn(kHerPhone);
  const auto zhou = applicationOf(id, "周毅"), wang = applicationOf(id, "王嘉");
  ASSERT_TRUE(zhou && wang);
  ASSERT_EQ(Details::invitationtoapplyforWithapplicationId(zhou->applyforId, "", Details::kAcceptFromApplications).code,
            "SUCCESS");
  EXPECT_EQ(Details::InviteDetailsWithinviteId(id).result.seller.sellerName, "海岸会议中心");
  EXPECT_EQ(applicationOf(id, "王嘉")->inviteStatus, "invalid");
  const auto refused =
      Details::invitationtoapplyforWithapplicationId(wang->applyforId, "", Details::kAcceptFromApplications);
  EXPECT_EQ(refused.code, "HAS_BEEN_PROCESSED");
  EXPECT_EQ(refused.msg, std::string(kCoastDecided) + "，这份申请提议的地点不能再接受");

  struct Later {
    const char* place;
    const char* code;
    std::string msg;
  };
  const Later later[] = {{kBay, "STATUS_ERROR", std::string(kCoastDecided) + "，请按这个地点申请"},
                         {kCoast, "SUCCESS", "申请已发送"}};
  for (const auto& c : later) {
    SCOPED_TRACE(c.place);
    const auto reply = applyProposing(kChenRanPhone, id, c.place);
    EXPECT_EQ(reply.code, c.code);
    EXPECT_EQ(reply.msg, c.msg);
  }
  logIn(kHerPhone);
  const auto chen = applicationOf(id, "陈冉");
  ASSERT_TRUE(chen);
  EXPECT_EQ(Details::invitationtoapplyforWithapplicationId(chen->applyforId, "", Details::kAcceptFromApplications).code,
            "SUCCESS");

  for (const char* phone : {kHerPhone, kZhouYiPhone, kWangJiaPhone, kChenRanPhone}) {
    SCOPED_TRACE(phone);
    const ITUser me = logIn(phone);
    const auto seen = phone == std::string(kHerPhone) ? Details::InviteDetailsWithinviteId(id)
                                                      : Details::keepanappointmentDetailsWithinviteId(id, me.userId);
    EXPECT_EQ(seen.result.sellerId, kCoast);
    EXPECT_EQ(seen.result.status, phone == std::string(kWangJiaPhone) ? "invalid" : "accepted");
  }
}

// The pages of the demo world, driven as their users drive them.
class DemoAgreedPlacePages : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::useDemoServer(demo));
    h.openPage();
  }
  // The row of the invitation in the list, none when the list does not hold it.
  static std::optional<int> invitationRowOf(ITMyVarudazViewController& list, const std::string& inviteId) {
    const auto& rows = *list.tableView->rows<ITMyInviteInfoRef>();
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i]->inviteID == inviteId) return static_cast<int>(i);
    }
    return std::nullopt;
  }
  template <class Cell>
  static Cell* cellAt(plat::TableView& table, int index) {
    table.scrollToRow({0, index}, plat::TableViewScrollPosition::Middle, false);
    table.visibleCells();
    return dynamic_cast<Cell*>(table.cellForRow({0, index}));
  }
  // 林晓's 我的邀约, opened from her me page; its row of the invitation.
  std::pair<std::shared_ptr<ITMyVarudazViewController>, ITOwnInviteCell*> openMyInvitations(const std::string& id) {
    auto list = std::make_shared<ITMyVarudazViewController>();
    h.nav->pushViewController(list, false);
    h.settle();
    const auto index = invitationRowOf(*list, id);
    if (!index) return {list, nullptr};
    return {list, cellAt<ITOwnInviteCell>(*list->tableView, *index)};
  }
  // The applications page's row of the applicant.
  ITInviteApplyForCell* applicationRow(ITinviteApplyforViewController& page, const std::string& applicantName) {
    const auto& rows = *page.tableView->rows<ITinviteApplyfor>();
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].applicantUser.userName == applicantName) {
        return cellAt<ITInviteApplyForCell>(*page.tableView, static_cast<int>(i));
      }
    }
    return nullptr;
  }

  testing_support::AppHarness h;
  demo::DemoServer demo;
};

// 林晓 accepts both from her 邀约申请: the first acceptance agrees 海岸会议中心, which her page and her row read when
// she comes back to them; 王嘉's row, which proposed elsewhere, offers no acceptance that would drop his proposal.
TEST_F(DemoAgreedPlacePages, HerPageAndHerRowReadThePlaceTheFirstAcceptanceAgreed) {
  const std::string id = publishForThree();
  ASSERT_EQ(applyProposing(kZhouYiPhone, id, kCoast).code, "SUCCESS");
  ASSERT_EQ(applyProposing(kWangJiaPhone, id, kBay).code, "SUCCESS");
  testing_support::logInToDemo(kHerPhone, "demo1234");

  auto [list, row] = openMyInvitations(id);
  ASSERT_NE(row, nullptr) << h.screen();
  EXPECT_EQ(row->statusLbl->text(), "2人申请");
  ASSERT_TRUE(h.driver.selectRow("tableView", *invitationRowOf(*list, id))) << h.driver.lastError();
  h.settle();
  auto* details = dynamic_cast<ITInviteDetailsController*>(h.nav->topViewController());
  ASSERT_NE(details, nullptr) << h.screen();
  EXPECT_FALSE(details->sellerPromptView->isHidden()) << "the place still waits for a proposal";

  h.tap("meKeepan");  // "2人申请"
  auto* applications = dynamic_cast<ITinviteApplyforViewController*>(h.nav->topViewController());
  ASSERT_NE(applications, nullptr) << h.screen();
  auto* zhou = applicationRow(*applications, "周毅");
  ASSERT_NE(zhou, nullptr) << h.screen();
  EXPECT_EQ(zhou->address->text(), "广东省深圳市南山区粤海街道科苑路8号");
  h.tap(zhou->submitBtn.get());
  auto* wang = applicationRow(*applications, "王嘉");
  ASSERT_NE(wang, nullptr) << h.screen();
  EXPECT_EQ(wang->submitBtn->currentTitle(), "失效");
  EXPECT_FALSE(wang->submitBtn->isEnabled());
  EXPECT_FALSE(wang->fooltSellerView->isHidden()) << "the proposal it was turned down for still shows";
  EXPECT_EQ(applicationRow(*applications, "周毅")->submitBtn->currentTitle(), "已接受");

  h.nav->popViewController(false);
  h.settle();
  EXPECT_TRUE(details->sellerPromptView->isHidden()) << h.screen();
  EXPECT_FALSE(details->merchantView->isHidden());
  EXPECT_EQ(details->sellerName->text(), "海岸会议中心");
  EXPECT_EQ(details->meKeepan->currentTitle(), "签到");

  h.nav->popViewController(false);
  h.settle();
  auto* back = cellAt<ITOwnInviteCell>(*list->tableView, *invitationRowOf(*list, id));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->addressLbl->text(), "深圳市南山区科苑路8号");
  EXPECT_EQ(back->statusBtn->currentTitle(), "签到");
}

// 陈冉's application page was opened while the place was still open and she chose 湾畔茶室; 林晓 agreed 海岸会议中心
// meanwhile. Her application is told the place is agreed instead of being taken later without her proposal.
TEST_F(DemoAgreedPlacePages, AnApplicationFromAPageLeftOpenIsToldThePlaceIsAgreed) {
  const std::string id = publishForThree();
  ASSERT_EQ(applyProposing(kZhouYiPhone, id, kCoast).code, "SUCCESS");
  const ITUser chen = testing_support::logInToDemo(kChenRanPhone, "demo1234");
  auto page = std::make_shared<ITInviteleaveMessageController>();
  page->inviteId = id;
  page->leaveWordType = 1;
  page->detailModel =
      std::make_shared<ITkeepanappointmentDetailsResp>(Details::keepanappointmentDetailsWithinviteId(id, chen.userId));
  applyProposal(page->detailModel->result, page->detailModel->result.startTime, page->detailModel->result.endTime,
                kBay);
  h.nav->pushViewController(page, false);
  h.settle();

  testing_support::logInToDemo(kHerPhone, "demo1234");
  const auto zhou = applicationOf(id, "周毅");
  ASSERT_TRUE(zhou);
  ASSERT_EQ(Details::invitationtoapplyforWithapplicationId(zhou->applyforId, "", Details::kAcceptFromApplications).code,
            "SUCCESS");

  testing_support::logInToDemo(kChenRanPhone, "demo1234");
  ASSERT_TRUE(h.driver.type("textView", "想参加")) << h.driver.lastError();
  h.tap("sendBtn");
  EXPECT_NE(h.screen().find(std::string("toast: <icon_close> \"") + kCoastDecided + "，请按这个地点申请\""),
            std::string::npos)
      << h.screen();
  EXPECT_EQ(h.nav->topViewController(), page.get()) << "she chooses again";
}

// 找个周末一起徒步 (i-3121) holds one waiting application beside one turned down and one withdrawn: her row counts
// the one that waits, and nothing once its proposed start passed.
TEST_F(DemoAgreedPlacePages, AnOpenInvitationsRowCountsOnlyTheApplicationsThatWait) {
  struct Case {
    bool lapsed;
    const char* shown;
  };
  for (const auto& c : {Case{false, "1人申请"}, Case{true, "等待加入"}}) {
    SCOPED_TRACE(c.shown);
    if (c.lapsed) {
      auto application = demo.world().find("applications", "id", "a-21");
      application["startTime"] = demo::nowPlus(-60);
      application["endTime"] = demo::nowPlus(3600);
      demo.world().put("applications", "id", application);
    }
    testing_support::logInToDemo(kHerPhone, "demo1234");
    auto [list, row] = openMyInvitations("i-3121");
    ASSERT_NE(row, nullptr) << h.screen();
    EXPECT_EQ(row->statusLbl->text(), c.shown);
    h.nav->popViewController(false);
    h.settle();
  }
}

}  // namespace
