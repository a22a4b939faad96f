// Every list page opened from the hub, as the user reaches it, with more rows than the screen holds: scrolled to
// its end, its last row stands whole above the screen's bottom edge, its lowest text in sight. The hub hides the
// navigation bar and the page it opens shows it again, so the page is laid below the bar; a list laid out from the
// page's height when it loaded must end at the screen's edge, not 64 points beneath it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "appointments/ITUserCommentViewController.h"
#include "appointments/ITevaluateMultiController.h"
#include "home/ITSearchUserController.h"
#include "invitations/ITConfirmVarudazViewController.h"
#include "invitations/ITInviteMessageListViewController.h"
#include "invitations/ITSearchinviteController.h"
#include "invitations/ITVarudazStarVIewController.h"
#include "invitations/ITinviteApplyforViewController.h"
#include "messages/ITMessageViewController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/Window.h"
#include "profiles/ITSeePeopleViewController.h"
#include "support/AppHarness.h"
#include "support/PageTest.h"

namespace {

using nlohmann::json;

// Fifteen rows, all served in a single page. The test asserts that the list can scroll, so this
// count must stay above what one screen holds.
constexpr int kRows = 15;

json person(const std::string& id, const std::string& name) {
  // Builds the user record several row kinds embed. Only the id and the name vary; the sex is MALE
  // in every row.
  return {{"userId", id}, {"userName", name}, {"sex", "MALE"}, {"portrait", ""}};
}

// The n-th application to the invitation i-1, in the state, its applicant named by the label and n.
std::function<json(int n)> application(const char* state, const char* label) {
  // The lambda captures the two pointers by value. They point at string literals in the static
  // table, so they stay valid for every call. For n = 1 the row is a-1 with applicant u-11, and
  // for n = 15 it is a-15 with u-25.
  return [state, label](int n) {
    const std::string id = "u-" + std::to_string(10 + n);
    return json{{"id", "a-" + std::to_string(n)},
                {"inviteId", "i-1"},
                {"inviteStatus", state},
                {"comment", "我来了"},
                {"applicant", id},
                {"applicantUser", person(id, label + std::to_string(n))}};
  };
}

// A page of the invitation i-1's applications.
template <class Page>
std::shared_ptr<plat::ViewController> ofInvitation() {
  // The two applicant pages each need inviteId set before they are pushed. The template lets one
  // factory serve both types in the table.
  auto p = std::make_shared<Page>();
  p->inviteId = "i-1";
  return p;
}

// Describes one list page. The name becomes the test's name, the service and method name the fake
// server call that is answered, and the identifier is how the driver finds the table. The last two
// build one row and the page itself.
struct Case {
  const char* page;
  const char* service;
  const char* method;
  // The spelling varies between pages, tableView or tableview, and must match the page's own
  // identifier exactly.
  const char* list;  // the list's identifier
  std::function<json(int n)> row;
  std::function<std::shared_ptr<plat::ViewController>()> make;
};

// googletest uses this to print a parameter in failure messages. Printing only the page name keeps
// the std::function members out of the output.
void PrintTo(const Case& c, std::ostream* out) { *out << c.page; }

const std::vector<Case>& cases() {
  // The table is built once, on the first call, and is shared by the instantiation below.
  static const std::vector<Case> all = {
      {"ITSearchinviteController", "inviteService", "searchInvite", "tableView",
       [](int n) {
         return json{{"id", "i-" + std::to_string(n)},
                     {"inviteTitie", "邀约" + std::to_string(n)},
                     {"inviteType", ""},
                     {"userId", "u-9"},
                     {"isPassword", false},
                     {"allowBidding", false},
                     {"startTime", "2030-06-01 15:00:00"},
                     {"seller", {{"sellerAddress", "朝阳区建国路88号"}}},
                     {"user", person("u-9", "周毅")}};
       },
       [] {
         auto p = std::make_shared<ITSearchinviteController>();
         // The search term is set before the page is pushed and loads.
         p->setSearchstr("邀约");
         return p;
       }},
      {"ITVarudazStarVIewController", "userService", "searchInviteStar", "tableView",
       [](int n) {
         return json{{"userId", "u-" + std::to_string(n)},
                     {"userName", "明星" + std::to_string(n)},
                     {"userScore", "4.5"},
                     {"inviteCount", "3"}};
       },
       [] { return std::make_shared<ITVarudazStarVIewController>(); }},
      {"ITinviteApplyforViewController", "inviteService", "getKeepAnAppointmentList", "tableView",
       application("applying", "报名"), ofInvitation<ITinviteApplyforViewController>},
      {"ITConfirmVarudazViewController", "inviteService", "getKeepAnAppointmentList", "tableView",
       application("accepted", "赴约"), ofInvitation<ITConfirmVarudazViewController>},
      {"ITInviteMessageListViewController", "commentService", "getComment", "tableview",
       [](int n) {
         return json{{"id", "c-" + std::to_string(n)},        {"fromId", "u-9"},  {"fromUser", person("u-9", "周毅")},
                     {"content", "留言" + std::to_string(n)}, {"type", "INVITE"}, {"count", "0"},
                     {"time", "2030-05-20 10:00:00"}};
       },
       [] { return ITInviteMessageListViewController::initWithInviteId("i-1"); }},
      {"ITevaluateMultiController", "commentService", "getKeepAnAppointment", "tableview",
       [](int n) {
         const std::string id = "u-" + std::to_string(10 + n);
         return json{{"id", "a-" + std::to_string(n)},
                     {"applicant", id},
                     {"isEvaluate", true},
                     {"applicantUser", person(id, "评价" + std::to_string(n))}};
       },
       [] {
         auto p = std::make_shared<ITevaluateMultiController>();
         p->inviteId = "i-1";
         // The evaluation page needs both the invitation id and the evaluated side set before it
         // loads.
         p->evaluatetype = "user";
         return p;
       }},
      {"ITUserCommentViewController", "commentService", "getComment", "tableView",
       [](int n) {
         return json{{"id", "c-" + std::to_string(n)},        {"type", "USER"},
                     {"content", "评价" + std::to_string(n)}, {"score", "4"},
                     {"time", "2030-06-02 10:00:00"},         {"fromUser", person("u-9", "周毅")}};
       },
       [] {
         ITUser user;
         user.userId = "u-9";
         user.userName = "周毅";
         // The comment page is built from a user record that carries an id and a name.
         return ITUserCommentViewController::initWithUser(user);
       }},
      {"ITSearchUserController", "userService", "searchUser", "tableview",
       [](int n) { return person("u-" + std::to_string(10 + n), "王" + std::to_string(n)); },
       [] {
         auto p = std::make_shared<ITSearchUserController>();
         p->setSearchstr("王");
         return p;
       }},
      {"ITSeePeopleViewController", "userService", "getMightWantToSee", "tableView",
       [](int n) { return person("u-" + std::to_string(10 + n), "想见" + std::to_string(n)); },
       [] { return std::make_shared<ITSeePeopleViewController>(); }},
      {"ITMessageViewController", "messageService", "getMessageList", "tableview",
       [](int n) {
         return json{{"id", "msg-" + std::to_string(n)},
                     {"fromId", "u-9"},
                     {"toId", "u-1"},
                     {"type", "Money"},
                     {"isRead", "1"},
                     {"status", ""},
                     {"content", "消息" + std::to_string(n)},
                     {"time", "2030-06-01 12:00:00"},
                     {"fromUser", person("u-9", "周毅")}};
       },
       [] { return std::make_shared<ITMessageViewController>(); }},
  };
  return all;
}

// The visible label with text lowest in the cell (by its bottom edge on the screen), or null.
plat::Label* lowestLabel(plat::View& view, plat::Label* lowest = nullptr) {
  // Walks the subviews depth first and keeps the label whose bottom edge, in window coordinates,
  // is greatest. Labels nested at different depths therefore compare on one scale. Because the
  // comparison is strict, a tie keeps the label found first.
  for (const auto& child : view.subviews()) {
    // The continue also skips the recursive call, so everything inside a hidden view is ignored.
    if (child->isHidden()) continue;
    auto* label = dynamic_cast<plat::Label*>(child.get());
    // A label with empty text is never chosen; with none left, the result stays null.
    if (label && !label->text().empty() &&
        (!lowest || label->frameInWindow().maxY() > lowest->frameInWindow().maxY())) {
      lowest = label;
    }
    // The current best is passed down, so the result is the lowest label across the whole tree,
    // not just within one level.
    lowest = lowestLabel(*child, lowest);
  }
  return lowest;
}

// Each parameter runs with its own harness, logged in as u-1 with the app freshly launched.
class ListsReachTheScreensEdge : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    // An ASSERT in SetUp stops the test before the body runs if the login or launch fails.
    ASSERT_TRUE(h.logIn("u-1", "tok-1"));
    ASSERT_TRUE(h.launch());
    // Lets the launch finish, so that the root controller checked below is the hub.
    h.settle();
  }
  testing_support::AppHarness h;
};

TEST_P(ListsReachTheScreensEdge, TheLastRowOfALongListScrollsWhollyAboveTheScreensEdge) {
  const Case& c = GetParam();
  std::vector<json> rows;
  // Rows are numbered 1 to kRows, so the builders produce ids such as a-1 through a-15.
  for (int n = 1; n <= kRows; ++n) rows.push_back(c.row(n));
  // The answer is registered before the page is pushed, so the page's first request receives all
  // fifteen rows.
  testing_support::answer(h.server, c.service, c.method, testing_support::listPage(rows, 1, kRows));
  auto window = plat::UiApplication::shared().keyWindow();
  // The screen dump is attached so that a different root controller can be seen in the failure.
  auto* hub = dynamic_cast<plat::NavigationController*>(window->rootViewController().get());
  ASSERT_NE(hub, nullptr) << h.screen();
  // Both checks are needed: the bar is hidden on the hub before the push and shown afterwards,
  // which is the condition this test exercises.
  ASSERT_TRUE(hub->isNavigationBarHidden()) << "the hub hides the bar";
  hub->pushViewController(c.make(), true);
  h.settle();
  ASSERT_FALSE(hub->isNavigationBarHidden()) << "the page shows the bar";

  auto* list = dynamic_cast<plat::TableView*>(h.driver.findAny(c.list));
  ASSERT_NE(list, nullptr) << h.screen();
  // Fifteen rows give a last index of 14; an empty section gives -1, which the next assertion
  // rejects.
  const int last = list->numberOfRowsInSection(0) - 1;
  ASSERT_GE(last, 0) << h.screen();
  // Longer than the screen: the list scrolls.
  ASSERT_GT(list->maximumContentOffset().y, 0);
  // The requested distance is far longer than fifteen rows, so the scroll is meant to bring the
  // list to its end.
  ASSERT_TRUE(h.driver.scroll(c.list, 0, 100000)) << h.driver.lastError();
  h.settle();

  // Window bounds and frameInWindow share one coordinate space, so the screen's bottom edge is
  // simply the window's height.
  const double edge = window->bounds().height();
  // The table's own bottom is checked first, so a table frame that overhangs the screen fails here
  // on its own, separately from the cell check.
  EXPECT_LE(list->frameInWindow().maxY(), edge);
  // The cell is looked up only after the scroll; a null result means the last row was never laid
  // out on screen.
  auto* cell = list->cellForRow({0, last});
  ASSERT_NE(cell, nullptr) << h.screen();
  EXPECT_LE(cell->frameInWindow().maxY(), edge) << h.screen();
  auto* label = lowestLabel(*cell);
  ASSERT_NE(label, nullptr);
  // A cell can end at the edge while its text is still clipped, so the lowest label is checked as
  // well.
  EXPECT_LE(label->frameInWindow().maxY(), edge) << label->text();
  // The label's text must also appear in the harness's screen dump, not only sit within the edge
  // by its frame.
  EXPECT_NE(h.screen().find(label->text()), std::string::npos) << label->text() << "\n" << h.screen();
}

// Tests are named after each page, for example
// EveryListPage/ListsReachTheScreensEdge.TheLastRowOfALongListScrollsWhollyAboveTheScreensEdge/ITSearchUserController.
// For that to work, the page names must stay unique and made only of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(EveryListPage, ListsReachTheScreensEdge, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.page); });

}  // namespace
