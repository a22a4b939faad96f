// The user's own invitations and appointments as he drives them: each row's state area over every status, the
// evaluate and sign-in buttons, swipe-delete that waits for the server, and the search rules.

#include <gtest/gtest.h>

#include <functional>

#include "AttendeePagesFixture.h"
#include "appointments/ITMyAppointmentViewController.h"
#include "appointments/ITevaluateEntranceViewController.h"
#include "appointments/ITkeepanappointmentDetailsController.h"
#include "core/ITTimeUtil.h"
#include "invitations/ITInviteDetailsController.h"
#include "invitations/ITMySignViewController.h"
#include "invitations/ITMyVarudazViewController.h"
#include "platform/ui/TableView.h"

namespace attendee_test {
namespace {

// Builds one list record in the server's shape. Only status, isEvaluate, count, publisher and
// inviteCount vary between tests. The default publisher "u-9" is not the viewer, so a row belongs
// to someone else unless kMe is passed. startTime and systemTime are equal.
json row(const std::string& id, const std::string& status, bool isEvaluate = false, const std::string& count = "0",
         const std::string& publisher = "u-9", const std::string& inviteCount = "1") {
  return {{"id", id},
          {"userId", publisher},
          {"inviteTitie", "周末咖啡聊产品"},
          {"status", status},
          {"isEvaluate", isEvaluate},
          {"count", count},
          {"inviteCount", inviteCount},
          {"startTime", "2030-06-01 15:00:00"},
          {"systemTime", "2030-06-01 15:00:00"},
          {"sellerId", "m-1"},
          {"seller", {{"city", "北京市"}, {"district", "朝阳区"}, {"sellerAddress", "建国路 88号"}}},
          {"user", {{"userId", publisher}, {"userName", "周毅"}, {"sex", "MALE"}, {"userScore", "90"}}}};
}

// Fixture for the publisher's list (ITMyVarudazViewController, asked with getMyInviteInfo) and the
// attendee's list (ITMyAppointmentViewController, asked with getMyKeepAnAppointment). The helpers
// below queue the server reply before the page makes its request.
class OwnLists : public AttendeePages {
 protected:
  template <class Page>
  Page* open(const std::string& method, const std::vector<json>& rows) {
    reply(method, page(rows));
    auto list = std::make_shared<Page>();
    h.openPage(list);
    h.settle();
    return list.get();
  }
  // Reuses one open page for many data sets. The queued reply is what the pull-to-refresh on the
  // header receives. Both list pages are passed here, so both are handled as
  // ITOwnInviteListController.
  void reload(ITOwnInviteListController& list, const std::string& method, const std::vector<json>& rows) {
    reply(method, page(rows));
    list.tableView->beginRefreshingHeader();
    h.settle();
  }
  // A user's swipe to the left over a row.
  void swipeRow(plat::TableView& table, int index) {
    table.visibleCells();  // lays the rows out
    auto* cell = table.cellForRow({0, index});
    ASSERT_NE(cell, nullptr);
    // Swipes at the cell's centre in window coordinates. On failure the driver's own error message
    // is printed.
    ASSERT_TRUE(h.driver.swipeAt(cell->frameInWindow().center(), plat::kSwipeLeft)) << h.driver.lastError();
    h.settle();
  }
  // What the single row's state area shows: the button's title, or the label's text.
  std::string stateShown() {
    // The button wins only while it is present and not hidden; otherwise the label's text is
    // returned. Button titles are wrapped in brackets, so a case can tell a "[评价]" button from a
    // label with the same words.
    auto* button = dynamic_cast<plat::Button*>(h.driver.findAny("statusBtn"));
    if (button && !button->isHidden()) return "[" + button->currentTitle() + "]";
    return labelText("statusLbl");
  }
};

TEST_F(OwnLists, EachRowShowsItsStateAsTheViewerMaySeeIt) {
  struct Case {
    const char* status;
    bool isEvaluate;
    const char* count;
    const char* publisher;
    const char* inviteCount;
    const char* mine;    // the publisher's own list
    const char* theirs;  // the attendee's list
  };
  // Only one row differs between the two lists: status "achieve" with inviteCount "-1", published
  // by kMe. It shows the button in the publisher's list and the label in the attendee's list; with
  // publisher "u-9" and inviteCount "3" both lists show the label. Other cases in the table: the
  // audit row's empty count still reads "0人申请", and an unknown status falls back to "已过期".
  const Case cases[] = {
      {"evaluate", true, "0", kMe, "1", "[评价]", "[评价]"},
      {"evaluate", false, "0", kMe, "1", "已完成", "已完成"},
      {"achieve", false, "0", kMe, "1", "已完成", "已完成"},
      {"achieve", false, "0", kMe, "-1", "[评价]", "已完成"},
      {"achieve", false, "0", "u-9", "3", "已完成", "已完成"},
      {"accepted", false, "0", kMe, "1", "[签到]", "[签到]"},
      {"audit", false, "", kMe, "1", "0人申请", "0人申请"},
      {"released", false, "0", kMe, "1", "等待加入", "等待加入"},
      {"released", false, "3", kMe, "1", "3人申请", "3人申请"},
      {"fails", false, "0", kMe, "1", "爽约", "爽约"},
      {"youFails", false, "0", kMe, "1", "对方爽约", "对方爽约"},
      {"invalid", false, "0", kMe, "1", "已失效", "已失效"},
      {"somethingNew", false, "0", kMe, "1", "已过期", "已过期"},
  };
  // The page opens empty and each reload replaces its only row, so stateShown never finds another
  // row's controls.
  auto* mine = open<ITMyVarudazViewController>("getMyInviteInfo", {});
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.status) + " " + c.inviteCount + " by " + c.publisher);
    reload(*mine, "getMyInviteInfo", {row("i-1", c.status, c.isEvaluate, c.count, c.publisher, c.inviteCount)});
    EXPECT_EQ(stateShown(), c.mine);
  }
  // The expected address joins city, district and sellerAddress. The blank inside "建国路 88号" is not
  // in the expected text.
  EXPECT_EQ(labelText("addressLbl"), "北京市朝阳区建国路88号");
  // "2030-06-01 15:00:00" comes back as a dated form without seconds.
  EXPECT_EQ(labelText("starTimeLbl"), "2030年06月01日 15:00");
  // The reload sends every field as a string: the viewer's userId, an empty keyword, page 1 and
  // page size 20.
  EXPECT_EQ(sent("getMyInviteInfo").back(),
            json({{"userId", kMe}, {"keyword", ""}, {"pageNo", "1"}, {"pageSize", "20"}}));
  auto* theirs = open<ITMyAppointmentViewController>("getMyKeepAnAppointment", {});
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.status) + " " + c.inviteCount + " by " + c.publisher);
    reload(*theirs, "getMyKeepAnAppointment",
           {row("i-1", c.status, c.isEvaluate, c.count, c.publisher, c.inviteCount)});
    EXPECT_EQ(stateShown(), c.theirs);
  }
  // The attendee's row names the publisher from the nested user object, not from the row's userId.
  EXPECT_EQ(labelText("userNameLbl"), "周毅");
}

// The publisher's badges are his own certification records, as the friend circle shows them; the invitation's own
// requirement list (what it asks of others) says nothing about him.
// A list longer than the screen scrolls until its last row is whole above the screen's bottom edge: the newest
// invitation, last in the list, shows its start time and the time left like every other row.
TEST_F(OwnLists, TheLastRowOfALongListScrollsWhollyIntoSight) {
  // Seven rows, one per day, so the list is longer than the screen and the last row starts off
  // screen.
  std::vector<json> rows;
  for (int day = 1; day <= 7; ++day) {
    json record = row("i-" + std::to_string(day), "released", false, "0", kMe);
    record["startTime"] = "2030-06-0" + std::to_string(day) + " 15:00:00";
    rows.push_back(record);
  }
  // The screen lines of one row, from its own line to the next row's.
  auto rowShown = [this](const std::string& cellClass, int index) {
    // The slice runs from the row's "Class [0.index]" header to the next header of that class. For
    // the last row no next header exists, so find gives npos and substr takes the rest of the
    // dump. A missing row returns the whole screen to help diagnose the failure.
    const std::string screen = h.screen();
    const size_t at = screen.find(cellClass + " [0." + std::to_string(index) + "]");
    if (at == std::string::npos) return std::string("(row not on screen)\n") + screen;
    return screen.substr(at, screen.find(cellClass + " [", at + 1) - at);
  };
  struct Case {
    const char* method;
    const char* cellClass;
    std::function<void()> open;
  };
  // Each lambda captures by reference, so it calls this fixture's open template with the shared
  // rows.
  const Case cases[] = {
      {"getMyInviteInfo", "ITMyVarudazTableViewCell",
       [&] { open<ITMyVarudazViewController>("getMyInviteInfo", rows); }},
      {"getMyKeepAnAppointment", "ITMyAppointmentTableViewCell",
       [&] { open<ITMyAppointmentViewController>("getMyKeepAnAppointment", rows); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    c.open();
    // 5000 points is far more than seven rows need, so the scroll stops at the table's end.
    ASSERT_TRUE(h.driver.scroll("tableView", 0, 5000)) << h.driver.lastError();
    h.settle();
    const std::string last = rowShown(c.cellClass, 6);
    EXPECT_NE(last.find("#starTimeLbl \"2030年06月07日 15:00\""), std::string::npos) << last;
    EXPECT_NE(last.find("#textViewLabel \"距开始\""), std::string::npos) << last;
    // The expected time-left text comes from ITTimeUtil::strToDate_v5 itself for the row's start
    // time, rather than from a fixed string.
    EXPECT_NE(last.find("#surplusTimeLbl \"" + ITTimeUtil::strToDate_v5("2030-06-07 15:00:00") + "\""),
              std::string::npos)
        << last;
  }
}

TEST_F(OwnLists, AnAppointmentRowShowsThePublishersOwnCertifications) {
  json record = row("i-1", "accepted");
  // The badges come from the publisher's user object: AGE, SEX and EDUCATION records.
  record["user"]["userRequirements"] = json::array({{{"requirementType", "AGE"}, {"requirementId", "r-age"}},
                                                    {{"requirementType", "SEX"}, {"requirementId", "r-sex"}},
                                                    {{"requirementType", "EDUCATION"}, {"requirementId", "r-edu"}}});
  // An empty requirement list on the invitation must not hide the publisher's badges.
  record["userRequirements"] = json::array();
  open<ITMyAppointmentViewController>("getMyKeepAnAppointment", {record});
  const std::string screen = h.driver.screenText();
  EXPECT_NE(screen.find("\"实名\""), std::string::npos) << screen;
  EXPECT_NE(screen.find("\"学历\""), std::string::npos) << screen;
  EXPECT_EQ(screen.find("未通过任何认证哦~"), std::string::npos) << screen;

  // The same requirement now sits only on the invitation. The no-certification text appears, so
  // the badges are read from user alone.
  record["user"].erase("userRequirements");
  record["userRequirements"] = json::array({{{"requirementType", "EDUCATION"}, {"requirementId", "r-edu"}}});
  open<ITMyAppointmentViewController>("getMyKeepAnAppointment", {record});
  EXPECT_NE(h.driver.screenText().find("未通过任何认证哦~"), std::string::npos);
}

TEST_F(OwnLists, TheEvaluateButtonSharesTheRecordAndTheRowRedrawsOnReturn) {
  auto* list = open<ITMyAppointmentViewController>("getMyKeepAnAppointment", {row("i-1", "evaluate", true)});
  // judgeIsEvaluate goes to commentService with both flags false. It is queued before the tap
  // because the tap sends it.
  reply("judgeIsEvaluate", {{"isEvaluateSeller", false}, {"isEvaluateUser", false}}, "SUCCESS", "commentService");
  h.tap("statusBtn");
  auto* entrance = visible<ITevaluateEntranceViewController>();
  ASSERT_NE(entrance, nullptr) << top();
  // The entrance receives the tapped record itself, shown by its id "i-1".
  EXPECT_EQ(entrance->evaluateType, 1);
  EXPECT_EQ(entrance->inviteInfo->inviteID, "i-1");
  ASSERT_TRUE(h.driver.back());
  h.settle();
  ASSERT_EQ(h.driver.visibleController(), static_cast<plat::ViewController*>(list));
  // No new list reply was queued, yet the row shows the label after returning, so the row redraws
  // from its own record.
  EXPECT_EQ(stateShown(), "已完成");
  // userScore "90" is shown with one decimal place.
  EXPECT_TRUE(shows("90.0分")) << "the publisher's score beside a finished row";
}

TEST_F(OwnLists, RowsOpenTheirPagesAndTheSignInButtonOpensSignIn) {
  // An "accepted" row published by the viewer shows the sign-in button. Tapping the button opens
  // sign-in, while selecting the row opens the details page.
  open<ITMyVarudazViewController>("getMyInviteInfo", {row("i-1", "accepted", false, "1", kMe)});
  h.tap("statusBtn");
  EXPECT_NE(visible<ITMySignViewController>(), nullptr) << top();
  ASSERT_TRUE(h.driver.back());
  h.settle();
  ASSERT_TRUE(h.driver.selectRow("tableView", 0)) << h.driver.lastError();
  h.settle();
  EXPECT_NE(visible<ITInviteDetailsController>(), nullptr) << top();
}

TEST_F(OwnLists, ASwipeDeleteWaitsForTheServer) {
  auto* list = open<ITMyVarudazViewController>(
      "getMyInviteInfo", {row("i-1", "achieve", false, "0", kMe), row("i-2", "released", false, "0", kMe)});
  auto& table = *list->tableView;
  // Row 1 is "released" and offers no delete confirmation. Only row 0 ("achieve") can be deleted.
  swipeRow(table, 1);
  EXPECT_EQ(h.driver.findAny("deleteConfirmation"), nullptr) << "an open invitation cannot be swiped";
  // STATUS_ERROR makes the server refuse the first deletion.
  reply("deleteInvite", nullptr, "STATUS_ERROR");
  swipeRow(table, 0);
  h.tap("deleteConfirmation");
  EXPECT_TRUE(shows("失败了"));
  EXPECT_EQ(table.rowCount(), 2u) << "a refused deletion keeps the row";
  // The delete request carries the invitation id and the viewer's userId.
  EXPECT_EQ(sent("deleteInvite").back(), json({{"inviteId", "i-1"}, {"userId", kMe}}));
  h.driver.advance(3s);
  reply("deleteInvite", nullptr);
  swipeRow(table, 0);
  h.tap("deleteConfirmation");
  // The row leaves the table only after the server accepts the deletion, which leaves "i-2" alone.
  ASSERT_EQ(table.rowCount(), 1u);
  EXPECT_EQ(table.rows<ITMyInviteInfoRef>()->front()->inviteID, "i-2");
}

TEST_F(OwnLists, ABlankSearchIsRefusedAndAnEmptiedOneReloadsEverything) {
  auto* list = open<ITMyAppointmentViewController>("getMyKeepAnAppointment", {row("i-1", "fails")});
  // A keyword of blanks only is refused with a message. The request count stays at the 1 sent when
  // the page opened.
  ASSERT_TRUE(h.driver.type("searchBar", "   "));
  ASSERT_TRUE(h.driver.pressReturn("searchBar"));
  h.settle();
  EXPECT_TRUE(toasted("tips_please_input_keywords"));
  EXPECT_EQ(sent("getMyKeepAnAppointment").size(), 1u);
  h.driver.advance(3s);
  ASSERT_TRUE(h.driver.clear("searchBar"));
  h.settle();
  ASSERT_TRUE(h.driver.type("searchBar", "咖啡")) << h.driver.lastError();
  // The reply is queued before Return, because Return sends the search.
  reply("getMyKeepAnAppointment", page({}));
  ASSERT_TRUE(h.driver.pressReturn("searchBar"));
  h.settle();
  EXPECT_EQ(sent("getMyKeepAnAppointment").back()["keyword"], "咖啡");
  // An empty result shows its own message and leaves the table with no rows.
  EXPECT_TRUE(toasted("tips_search_emtpy"));
  EXPECT_EQ(list->tableView->rowCount(), 0u);
  // Clearing a non-empty search reloads with an empty keyword, so the reply has to be queued
  // before the clear.
  reply("getMyKeepAnAppointment", page({row("i-1", "fails")}));
  ASSERT_TRUE(h.driver.clear("searchBar"));
  h.settle();
  EXPECT_EQ(sent("getMyKeepAnAppointment").back()["keyword"], "");
  EXPECT_EQ(list->tableView->rowCount(), 1u);
}

TEST_F(OwnLists, TheKeywordStopsAtTheSearchFieldsDefaultLength) {
  open<ITMyAppointmentViewController>("getMyKeepAnAppointment", {row("i-1", "fails")});
  // The typed keyword is 16 characters long.
  ASSERT_TRUE(h.driver.type("searchBar", "咖啡馆里的下午茶和一本好书的约会"));
  reply("getMyKeepAnAppointment", page({}));
  ASSERT_TRUE(h.driver.pressReturn("searchBar"));
  h.settle();
  // Only the first 11 characters of the 16 typed reach the request.
  EXPECT_EQ(sent("getMyKeepAnAppointment").back()["keyword"], "咖啡馆里的下午茶和一本");
}

}  // namespace
}  // namespace attendee_test
