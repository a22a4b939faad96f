// Finding people to follow and the people one may want to see, as the logged-in user meets them against the fake
// server: the hot-word grid, a word or a keyword searched with its pages, the blank keyword refused, the field
// emptied; the suggestions' later pages keep the keyword of the last refresh. Against the demo server, every people
// search whose field offers 手机号 finds a person by his whole number.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DemoServer.h"
#include "ProfilePagesFixture.h"
#include "core/ITBaseTableView.h"
#include "home/ITSearchUserController.h"
#include "invitations/ITVarudazStarVIewController.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Refresh.h"
#include "profiles/ITAddFansViewController.h"
#include "profiles/ITSeePeopleViewController.h"
#include "profiles/ITUserInfoViewController.h"
#include "support/DemoServerTest.h"

namespace {

using nlohmann::json;
using std::chrono_literals::operator""s;

// Builds count hot words with ids hw-0, hw-1, … and names 词0, 词1, …. A button's title can then be
// checked against its index k.
std::vector<json> words(int count) {
  std::vector<json> list;
  for (int k = 0; k < count; ++k)
    list.push_back({{"id", "hw-" + std::to_string(k)}, {"name", "词" + std::to_string(k)}});
  return list;
}

// `total` people p1 ... in pages of the size asked.
demo::ApiHandler people(int total) {
  // Pages come from the request: pageSize defaults to 20 and pageNo to 1 when missing, and page p
  // of size s holds people p((p-1)*s+1) through p(min(total, p*s)). For example, with total 45 and
  // size 20, page 3 yields p41…p45 (five rows), and any page past the end yields an empty list. A
  // non-numeric parameter makes std::stoi throw inside the handler.
  return [total](const demo::ApiRequest& request) {
    const int size = std::stoi(request.params().value("pageSize", "20"));
    const int page = std::stoi(request.params().value("pageNo", "1"));
    std::vector<json> list;
    for (int i = (page - 1) * size + 1; i <= std::min(total, page * size); ++i) {
      list.push_back({{"userId", std::string("p").append(std::to_string(i))},
                      {"userName", std::string("人").append(std::to_string(i))},
                      {"sex", "MALE"}});
    }
    // listPage wraps the rows together with the page number, the total and the page size.
    return demo::ApiReply::success(testing_support::listPage(list, page, total, size));
  };
}

// Each app logs in as u-1 and opens the root page. Tests register their server handlers before
// opening the page under test, because the page sends its first request as it opens.
struct PeopleApp : profiles_test::ProfileApp {
  PeopleApp() {
    EXPECT_TRUE(h.logIn("u-1", "tok-1"));
    h.openPage();
  }
  // Builds the page with its default constructor and returns whatever push gives back, typed as
  // that page.
  template <class Page>
  Page* open() {
    return push(std::make_shared<Page>());
  }
  // An ASSERT failing here returns only from this void helper; the calling test keeps running,
  // with the failure recorded.
  void search(const std::string& field, const std::string& text) {
    // A second each after clearing and after the search, so that a toast of the search before has gone by the
    // next one.
    ASSERT_TRUE(h.driver.clear(field));
    h.letPass(std::chrono::seconds(1));
    ASSERT_TRUE(h.driver.type(field, text));
    ASSERT_TRUE(h.driver.pressReturn(field));
    h.letPass(std::chrono::seconds(1));
  }
  // Unlike the raw text searches elsewhere in this file, shows localizes its key first.
  bool shows(const std::string& key) { return h.screen().find(plat::localized(key)) != std::string::npos; }
};

TEST(FindPeople, HotWordsFillRowsOfFourInTheirOrder) {
  const struct {
    int words;
    int rows;
  } cases[] = {{9, 3}, {20, 5}, {4, 1}};
  for (const auto& c : cases) {
    PeopleApp app;
    app.h.server.on("focusService", "getSearchHotWords", [n = c.words](const demo::ApiRequest&) {
      return demo::ApiReply::success(testing_support::listPage(words(n), 0, n));
    });
    auto* page = app.open<ITAddFansViewController>();
    // The words are asked for once on open, with the page size and number sent as strings, "20"
    // and "0".
    EXPECT_EQ(app.sent("focusService", "getSearchHotWords").front(), json({{"pageSize", "20"}, {"pageNo", "0"}}));
    const auto& buttons = page->hotWordTagsPaneView->subviews();
    ASSERT_EQ(buttons.size(), static_cast<size_t>(c.words));
    // Five 10-point gaps share the pane's width with four buttons, so each button is m = (width −
    // 50) / 4 wide. Column col starts at col*m + (col+1)*10 and row r at r*40 + 10, and every
    // button is 30 high. For example, with a 330 pane, m = 70, and word 5 (row 1, column 1) sits
    // at (90, 50, 70, 30).
    const double m = (page->hotWordTagsPaneView->frame().width() - 50) / 4;
    int lastRow = -1;
    for (int k = 0; k < c.words; ++k) {
      auto* button = dynamic_cast<plat::Button*>(buttons[k].get());
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->titleForState(plat::kControlStateNormal).value_or(""), "词" + std::to_string(k));
      const int r = k / 4, col = k % 4;
      EXPECT_TRUE(testing_support::nearRect(button->frame(), plat::Rect(col * m + (col + 1) * 10, r * 40 + 10, m, 30)))
          << k;
      lastRow = r;
    }
    // lastRow comes from the last index, so the row count equals (words − 1) / 4 + 1.
    EXPECT_EQ(lastRow + 1, c.rows);
  }
}

TEST(FindPeople, AWordIsSearchedPagedAndTheEmptiedFieldBringsTheWordsBack) {
  PeopleApp app;
  app.h.server.on("focusService", "getSearchHotWords", [](const demo::ApiRequest&) {
    return demo::ApiReply::success(testing_support::listPage(words(3), 0, 3));
  });
  app.h.server.on("focusService", "searchFocus", people(45));
  auto* page = app.open<ITAddFansViewController>();
  EXPECT_TRUE(page->tableView->isHidden());
  // hotWordBtn1 is the second button, which the words helper named 词1, so the field and the
  // request must carry that word.
  ASSERT_TRUE(app.h.driver.tap("hotWordBtn1"));
  app.h.settle();
  EXPECT_EQ(page->searchBars->text(), "词1");
  EXPECT_EQ(app.sent("focusService", "searchFocus").back(),
            json({{"keyword", "词1"}, {"pageSize", "20"}, {"pageNo", "1"}}));
  EXPECT_FALSE(page->tableView->isHidden());
  EXPECT_EQ(page->tableView->rowCount(), 20u);
  // With 45 people in pages of 20, page 2 brings the rows to 40 and page 3 to 45. Each later page
  // must still carry the tapped word as its keyword.
  for (const auto& [pageNo, rows] : {std::pair{"2", 40u}, std::pair{"3", 45u}}) {
    ASSERT_TRUE(app.h.driver.pullUp("tableView")) << app.h.driver.lastError();
    app.h.settle();
    EXPECT_EQ(app.sent("focusService", "searchFocus").back()["pageNo"], pageNo);
    EXPECT_EQ(app.sent("focusService", "searchFocus").back()["keyword"], "词1");
    EXPECT_EQ(page->tableView->rowCount(), rows);
    // Passes whether the table has no footer at all or a footer that has stopped refreshing.
    EXPECT_FALSE(page->tableView->refreshFooter() && page->tableView->refreshFooter()->isRefreshing());
  }
  // Row 44 is the 45th and last row, so it must be p45; this confirms the pages were appended in
  // order.
  ASSERT_TRUE(app.h.driver.selectRow("tableView", 44));
  app.h.settle();
  auto* profile = dynamic_cast<ITUserInfoViewController*>(app.h.driver.visibleController());
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->userId, "p45");
  ASSERT_TRUE(app.h.driver.back());
  app.h.settle();
  // Clearing the field hides the list, leaves the keyword with no value and brings the word
  // buttons back.
  ASSERT_TRUE(app.h.driver.clear("searchBars"));
  app.h.settle();
  EXPECT_TRUE(page->tableView->isHidden());
  EXPECT_FALSE(page->keyWord.has_value());
  EXPECT_NE(app.h.driver.find("hotWordBtn0"), nullptr);
}

// A field of spaces counts as blank: it shows the please-input toast and sends nothing. A real
// word is then sent exactly once, and because the list is empty the placeholder appears.
TEST(FindPeople, ABlankKeywordSendsNothingAndNobodyFoundShowsThePlaceholder) {
  PeopleApp app;
  app.h.server.on("focusService", "getSearchHotWords",
                  [](const demo::ApiRequest&) { return demo::ApiReply::success(testing_support::listPage({}, 0, 0)); });
  app.h.server.on("focusService", "searchFocus", people(0));
  app.open<ITAddFansViewController>();
  app.search("searchBars", "   ");
  EXPECT_NE(app.h.screen().find(plat::localized("tips_please_input_keywords")), std::string::npos);
  EXPECT_TRUE(app.sent("focusService", "searchFocus").empty());
  app.h.driver.advance(3s);  // the toast goes
  app.search("searchBars", "无名");
  EXPECT_EQ(app.sent("focusService", "searchFocus").size(), 1u);
  EXPECT_TRUE(app.shows("tips_search_home_emtpy")) << app.h.screen();
}

TEST(SeePeople, LaterPagesKeepTheKeywordOfTheLastRefresh) {
  PeopleApp app;
  app.h.server.on("userService", "getMightWantToSee", people(30));
  auto* page = app.open<ITSeePeopleViewController>();
  // Re-reads the recorded requests on every call, so each check sees the requests sent so far.
  auto sent = [&] { return app.sent("userService", "getMightWantToSee"); };
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0]["keyword"], "");
  EXPECT_EQ(sent()[0]["pageSize"], "20");
  app.search("searchBar", "周");
  EXPECT_EQ(sent().back()["keyword"], "周");
  EXPECT_EQ(sent().back()["pageNo"], "1");
  // The field changes without a search: the next page still continues the list shown.
  ASSERT_TRUE(app.h.driver.type("searchBar", "王"));
  ASSERT_TRUE(app.h.driver.pullUp("tableView"));
  app.h.settle();
  // With 30 people the second page adds the last 10 rows, giving 30 rows under the keyword of the
  // earlier search.
  EXPECT_EQ(sent().back()["pageNo"], "2");
  EXPECT_EQ(sent().back()["keyword"], "周");
  EXPECT_EQ(page->tableView->rowCount(), 30u);
}

TEST(SeePeople, EmptyListsSayWhyAndClearingTheFieldReloadsTheSuggestions) {
  PeopleApp app;
  app.h.server.on("userService", "getMightWantToSee", people(0));
  app.open<ITSeePeopleViewController>();
  // With people(0) every list is empty. The placeholder shown on open differs from the one shown
  // after a search with no match.
  EXPECT_TRUE(app.shows("tips_see_people_emtpy")) << app.h.screen();
  app.search("searchBar", "  ");
  EXPECT_EQ(app.sent("userService", "getMightWantToSee").size(), 1u) << "a blank search sends nothing";
  app.search("searchBar", "无名");
  EXPECT_TRUE(app.shows("tips_see_people_search_emtpy")) << app.h.screen();
  // The handler is switched to three people before the field is cleared, so the reload triggered
  // by clearing has rows to show; 人3 is the third of them.
  app.h.server.on("userService", "getMightWantToSee", people(3));
  ASSERT_TRUE(app.h.driver.clear("searchBar"));
  app.h.settle();
  EXPECT_EQ(app.sent("userService", "getMightWantToSee").back()["keyword"], "");
  EXPECT_FALSE(app.shows("tips_see_people_search_emtpy"));
  EXPECT_NE(app.h.driver.findText("人3"), nullptr);
}

// Builds a handler that answers every call with the given code and message and null data, so every
// request to that method fails the same way.
demo::ApiHandler refused(const std::string& code, const std::string& msg) {
  return [code, msg](const demo::ApiRequest&) { return demo::ApiReply::envelope(code, msg, nullptr); };
}

TEST(FindPeople, AFailedHotWordCallSaysSoStopsItsWheelAndLeavesThePaneEmpty) {
  PeopleApp app;
  app.h.server.on("focusService", "getSearchHotWords", refused("SYSTEM_ERROR", "热词暂时取不到"));
  auto* page = app.open<ITAddFansViewController>();
  // The toast carries the server's own message. The pane gets no buttons, and the wheel must be
  // stopped both on the object and in the screen's rendering.
  EXPECT_NE(app.toast().find("热词暂时取不到"), std::string::npos) << app.h.screen();
  EXPECT_TRUE(page->hotWordTagsPaneView->subviews().empty());
  EXPECT_FALSE(page->hotWordActivity->isAnimating());
  EXPECT_EQ(app.h.screen().find("hotWordActivity (animating)"), std::string::npos) << app.h.screen();
}

TEST(FindPeople, TheHotWordWheelTurnsWhileTheWordsLoad) {
  PeopleApp app;
  app.h.server.on("focusService", "getSearchHotWords", [](const demo::ApiRequest&) {
    return demo::ApiReply::success(testing_support::listPage(words(2), 0, 2));
  });
  auto page = std::make_shared<ITAddFansViewController>();
  // The page is pushed directly rather than through open, and checked before any settle, because
  // the wheel shows as animating only while the reply is still pending.
  app.h.nav->pushViewController(page, false);
  EXPECT_TRUE(page->hotWordActivity->isAnimating());
  EXPECT_NE(app.h.screen().find("hotWordActivity (animating)"), std::string::npos) << app.h.screen();
  app.h.settle();
  EXPECT_FALSE(page->hotWordActivity->isAnimating());
  EXPECT_TRUE(page->hotWordActivity->isHidden());
}

TEST(FindPeople, AFailedSearchOrLaterPageSaysSoAndKeepsWhatIsShown) {
  PeopleApp app;
  app.h.server.on("focusService", "getSearchHotWords", [](const demo::ApiRequest&) {
    return demo::ApiReply::success(testing_support::listPage(words(3), 0, 3));
  });
  app.h.server.on("focusService", "searchFocus", refused("SYSTEM_ERROR", "搜索失败了"));
  auto* page = app.open<ITAddFansViewController>();
  app.search("searchBars", "林");
  EXPECT_NE(app.toast().find("搜索失败了"), std::string::npos) << app.h.screen();
  EXPECT_TRUE(page->tableView->isHidden()) << "the hot words stay";
  app.h.driver.advance(3s);

  // A code without a message still says something, and never the bare code.
  app.h.server.on("focusService", "searchFocus", refused("SOMETHING_NEW", ""));
  app.search("searchBars", "林");
  // A failure toast renders as the close icon followed by a quoted text. Together these three
  // checks require a quoted, non-empty message that does not contain the bare code.
  EXPECT_NE(app.toast().find("toast: <icon_close> \""), std::string::npos) << app.h.screen();
  EXPECT_EQ(app.toast().find("SOMETHING_NEW"), std::string::npos) << app.h.screen();
  EXPECT_EQ(app.toast().find("toast: <icon_close> \"\""), std::string::npos) << app.h.screen();
  app.h.driver.advance(3s);

  app.h.server.on("focusService", "searchFocus", people(45));
  app.search("searchBars", "林");
  EXPECT_EQ(page->tableView->rowCount(), 20u);
  // The failure is installed only after the first page has arrived, so just the pull for page 2
  // fails. The 20 rows already shown must stay, and the footer must stop.
  app.h.server.on("focusService", "searchFocus", refused("SYSTEM_ERROR", "下一页失败了"));
  ASSERT_TRUE(app.h.driver.pullUp("tableView"));
  app.h.settle();
  EXPECT_EQ(page->tableView->rowCount(), 20u);
  EXPECT_FALSE(page->tableView->refreshFooter() && page->tableView->refreshFooter()->isRefreshing());
}

TEST(SeePeople, AFailedListOffersARetryAndAFailedLaterPageKeepsTheFirst) {
  PeopleApp app;
  app.h.server.on("userService", "getMightWantToSee", refused("SYSTEM_ERROR", "服务器开小差了"));
  auto* page = app.open<ITSeePeopleViewController>();
  // A failed first load offers a retry button. Its tap, with the handler now answering, loads the
  // first 20 of 30.
  ASSERT_NE(app.h.driver.find("retryBtn"), nullptr) << app.h.screen();
  app.h.server.on("userService", "getMightWantToSee", people(30));
  ASSERT_TRUE(app.h.driver.tap("retryBtn")) << app.h.screen();
  app.h.settle();
  EXPECT_EQ(page->tableView->rowCount(), 20u) << app.h.screen();

  app.h.server.on("userService", "getMightWantToSee", refused("SYSTEM_ERROR", "服务器开小差了"));
  ASSERT_TRUE(app.h.driver.pullUp("tableView"));
  app.h.settle();
  EXPECT_EQ(app.sent("userService", "getMightWantToSee").back()["pageNo"], "2");
  // The failed later page reports through a toast instead of a retry, and the 20 rows already
  // loaded stay on screen.
  EXPECT_NE(app.h.screen().find("toast:"), std::string::npos) << app.h.screen();
  EXPECT_EQ(page->tableView->rowCount(), 20u);
  EXPECT_EQ(app.sent("userService", "getMightWantToSee").back()["pageNo"], "2");
}

}  // namespace

namespace {

// Against the demo server, as 陈冉 who knows 周毅's number: every page whose search field offers 手机号 finds him by
// it typed whole, and nobody else, as the hub's search does.
TEST(PeopleSearchOnTheDemo, EveryFieldThatOffersANumberFindsItsPersonByItWhole) {
  // The harness is pointed at the in-process demo server before logging in with a demo account, so
  // every search below runs against the demo's people.
  testing_support::AppHarness h;
  demo::DemoServer demo;
  ASSERT_TRUE(testing_support::useDemoServer(demo));
  testing_support::logInToDemo("13800138003", "demo1234");
  h.openPage();

  struct Case {
    const char* what;
    std::function<std::shared_ptr<plat::ViewController>()> page;
    const char* field;
    const char* list;
  };
  // Each case builds its page afresh and names its own search field and list. The hub's list is
  // named "tableview" in lower case, unlike the other three.
  const Case cases[] = {
      {"邀粉's add search", [] { return std::make_shared<ITAddFansViewController>(); }, "searchBars", "tableView"},
      {"the people one may want to see", [] { return std::make_shared<ITSeePeopleViewController>(); }, "searchBar",
       "tableView"},
      {"the star publishers", [] { return std::make_shared<ITVarudazStarVIewController>(); }, "searchBar", "tableView"},
      {"the hub's people", [] { return std::make_shared<ITSearchUserController>(); }, "searchBar", "tableview"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The page is pushed onto whichever navigation holds the visible controller; after the
    // previous case's back, that is the root again.
    auto* nav = h.driver.visibleController()->navigationController();
    ASSERT_NE(nav, nullptr);
    nav->pushViewController(c.page(), false);
    h.settle();
    ASSERT_TRUE(h.driver.clear(c.field)) << h.driver.lastError();
    ASSERT_TRUE(h.driver.type(c.field, "13800138002")) << h.driver.lastError();
    ASSERT_TRUE(h.driver.pressReturn(c.field)) << h.driver.lastError();
    h.settle();
    // A further second after settling, as the search helper also waits, before the list is read.
    h.letPass(std::chrono::seconds(1));
    // A view that is found but is not an ITBaseTableView fails the assertion just as a missing one
    // does.
    auto* list = dynamic_cast<ITBaseTableView*>(h.driver.findAny(c.list));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rowCount(), 1u) << h.screen();
    const std::string screen = h.screen();
    EXPECT_NE(screen.find("周毅"), std::string::npos) << screen;
    // Exactly one row: the expected person is shown, and neither of the demo's two other people
    // appears on the screen.
    for (const char* other : {"林晓", "王嘉"}) EXPECT_EQ(screen.find(other), std::string::npos) << screen;
    ASSERT_TRUE(h.driver.back());
    h.settle();
  }
}

}  // namespace
