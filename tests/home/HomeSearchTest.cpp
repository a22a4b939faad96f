// The home search as a user meets it against the fake server: one keyword looks for people and invitations, the
// two previews and the empty state in either order of the replies, the failure with its retry, the pages a row
// and the two "more" rows open, unlocking a password salon from the preview, an older search's late reply, and the
// user search page's paging.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "appointments/ITkeepanappointmentDetailsController.h"
#include "core/ITBaseTableView.h"
#include "home/ITHomeSearchController.h"
#include "home/ITHomeUserCell.h"
#include "home/ITHomeinfoCell.h"
#include "home/ITSearchUserController.h"
#include "invitations/ITSearchinviteController.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "profiles/ITUserInfoViewController.h"
#include "salons/ITSelectSalonManager.h"
#include "salons/ITsalonDetailsViewController.h"
#include "salons/ITsalonNospeakerDetailsViewController.h"
#include "store/ITSandboxOperation.h"
#include "support/AppHarness.h"
#include "support/PageTest.h"

namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// The logged-in user's id: SetUp logs in as it, and the password salon test expects it as the
// userId stored with an unlocked salon.
constexpr const char* kMe = "u-1";

// Builds a user row as the search reply carries it; sex defaults to MALE, so only the other cases
// need the third argument.
json person(const std::string& id, const std::string& name, const std::string& sex = "MALE") {
  return {{"userId", id}, {"userName", name}, {"sex", sex}};
}

// Every row gets the same start time, seller address and publisher u-9, so checks such as "06月01日
// 15:00" or "朝阳区建国路88号" rely on these defaults unless a test erases them.
json found(const std::string& id, const std::string& title, const std::string& type, bool bidding = false,
           bool password = false) {
  // The title key is "inviteTitie", the same name the tests later read from the controller's
  // buttonData models.
  return {{"id", id},
          {"inviteTitie", title},
          {"inviteType", type},
          {"allowBidding", bidding},
          {"isPassword", password},
          {"startTime", "2030-06-01 15:00:00"},
          {"seller", {{"sellerAddress", "朝阳区建国路88号"}}},
          {"user", person("u-9", "周毅")}};
}

// A negative total (the default) means the total is the row count, e.g. two rows give total 2; the
// paging test passes 25 to announce more rows than one page holds.
json page(const std::vector<json>& rows, int total = -1, int pageNo = 1) {
  return testing_support::listPage(rows, pageNo, total < 0 ? static_cast<int>(rows.size()) : total);
}

// A held reply waits here (on the server's thread) until the test opens the gate, for ten seconds at most.
void wait(const std::atomic<bool>& gate) {
  // 2000 turns of 5 ms make the ten seconds. The loop ends early once the gate opens. On timeout
  // it falls through silently and the reply is sent anyway, so the ordering tests check *gate
  // themselves afterwards.
  for (int k = 0; k < 2000 && !gate; ++k) std::this_thread::sleep_for(5ms);
}

class HomeSearch : public ::testing::Test {
 protected:
  // Every test starts logged in; a failed login stops the test before its body runs.
  void SetUp() override { ASSERT_TRUE(h.logIn(kMe, "tok-1")); }

  // The controller is kept in page_, so the raw pointer returned stays valid for the whole test.
  // settle lets the page finish loading before its views are read.
  ITHomeSearchController* open() {
    page_ = std::make_shared<ITHomeSearchController>();
    h.openPage(page_);
    h.driver.settle();
    return page_.get();
  }
  // Queues a canned reply for the preview call; any code other than SUCCESS is passed on with the
  // text "失败了".
  void users(const std::vector<json>& rows, const std::string& code = "SUCCESS") {
    testing_support::answer(h.server, "userService", "searchUser", page(rows), code, "失败了");
  }
  void invitations(const std::vector<json>& rows, const std::string& code = "SUCCESS") {
    testing_support::answer(h.server, "inviteService", "searchInvite", page(rows), code, "失败了");
  }
  // Returns the parameters of each request the fake server got for that method, in order, so
  // size() counts calls and back() is the latest.
  std::vector<json> sent(const std::string& service, const std::string& method) {
    return testing_support::sent(h.server, service, method);
  }
  // Drives the field as a user would. Clearing first keeps an earlier keyword from prefixing the
  // new one. Each step asserts, so a missing field stops the test with the driver's error.
  void search(const std::string& keyword) {
    ASSERT_TRUE(h.driver.clear("searchBar")) << h.driver.lastError();
    ASSERT_TRUE(h.driver.type("searchBar", keyword)) << h.driver.lastError();
    ASSERT_TRUE(h.driver.pressReturn("searchBar")) << h.driver.lastError();
    h.driver.settle();
  }
  // Searches the whole rendered screen, so text from any visible view counts, not only the page
  // under test.
  bool shows(const std::string& text) { return h.screen().find(text) != std::string::npos; }
  // A hidden ancestor hides the view, so a view whose own isHidden is false inside a hidden
  // container still counts as invisible. A view that is not found ends the walk at once and the
  // final lookup returns false.
  bool visibleView(const std::string& identifier) {
    auto* v = h.driver.findAny(identifier);
    for (; v; v = v->superview()) {
      if (v->isHidden()) return false;
    }
    return h.driver.findAny(identifier) != nullptr;
  }
  // Opens the gate on the main thread as soon as `ready` holds there, so a test decides the order of two replies.
  // To be called once the requests are on their way: the check runs again after every task of the loop.
  void releaseWhen(std::shared_ptr<std::atomic<bool>> gate, std::function<bool()> ready) {
    // The task is kept in the member watch_ so the lambda can repost itself by name. It captures
    // this, so the fixture must outlive every pending post.
    watch_ = [this, gate, ready] {
      if (ready()) {
        *gate = true;
      } else {
        // Not ready yet: queue the same check again behind whatever the loop holds now. A waiting
        // server reply handled meanwhile can make it ready.
        plat::Application::current().mainLoop().post(watch_);
      }
    };
    // If ready already holds on the first run, the gate opens on that first task.
    plat::Application::current().mainLoop().post(watch_);
  }
  // dynamic_cast yields nullptr when another kind of page is on top, and the tests assert against
  // that.
  template <class Page>
  Page* top() {
    return dynamic_cast<Page*>(h.driver.visibleController());
  }

  // h owns the app, the driver and the fake server; page_ keeps the search page alive; watch_
  // holds the polling task.
  testing_support::AppHarness h;
  std::shared_ptr<ITHomeSearchController> page_;
  std::function<void()> watch_;
};

TEST_F(HomeSearch, ABlankKeywordIsSentEmptyInBothPreviewsAndTheFieldIsTrimmed) {
  users({});
  invitations({});
  auto* p = open();
  EXPECT_TRUE(p->hintView && !p->hintView->isHidden()) << "the hint before the first search";
  search("   ");
  // Exactly one user search: a blank keyword is not dropped. The previews ask for pageSize "2".
  ASSERT_EQ(sent("userService", "searchUser").size(), 1u);
  EXPECT_EQ(sent("userService", "searchUser").back(), json({{"keyword", ""}, {"pageNo", "1"}, {"pageSize", "2"}}));
  // No position known: neither coordinate is sent.
  EXPECT_EQ(sent("inviteService", "searchInvite").back(), json({{"keyword", ""}, {"pageNo", "1"}, {"pageSize", "2"}}));
  // A leading blank and a trailing tab are trimmed from the field and from the saved keyword
  // alike.
  search(" 王\t");
  EXPECT_EQ(p->searchBar->text(), "王");
  EXPECT_EQ(p->savesearchstr, "王");
  EXPECT_EQ(sent("userService", "searchUser").back()["keyword"], "王");
}

TEST_F(HomeSearch, PeopleWithoutInvitationsShowTheUsersBlockAndNoEmptyStateInEitherOrder) {
  // The same search runs once with each reply held back, so the final view must not depend on
  // which preview arrived last.
  for (const bool usersFirst : {true, false}) {
    SCOPED_TRACE(usersFirst ? "users first" : "invitations first");
    auto* p = open();
    auto gate = std::make_shared<std::atomic<bool>>(false);
    const json people = page({person("u-7", "王小明"), person("u-8", "王芳", "FEMALE")});
    // The second reply waits until the first was shown.
    h.server.on("userService", "searchUser", [gate, people, usersFirst](const demo::ApiRequest&) {
      if (!usersFirst) wait(*gate);
      return demo::ApiReply::success(people);
    });
    h.server.on("inviteService", "searchInvite", [gate, usersFirst](const demo::ApiRequest&) {
      if (usersFirst) wait(*gate);
      return demo::ApiReply::success(page({}));
    });
    // searchResult is called directly, without the driver's settle, so both requests are on their
    // way before the gate's watcher is posted.
    p->searchBar->setText("王");
    p->searchResult(*p->searchBar);
    // With users first, ready means the contact block shows. With invitations first, it means the
    // empty state shows, since nothing is found yet; the later user reply must then hide it again
    // (checked below).
    releaseWhen(
        gate, [p, usersFirst] { return usersFirst ? !p->contactView->isHidden() : !p->emptyAndErrorView->isHidden(); });
    h.driver.settle();
    ASSERT_TRUE(*gate);
    EXPECT_FALSE(p->contactView->isHidden());
    EXPECT_FALSE(p->usermoreView->isHidden());
    // The user block takes its fixed height once people are found.
    EXPECT_EQ(p->userInfoLayoutConstraint, ITHomeSearchController::kUserBlockHeight);
    EXPECT_EQ(p->contactsinfo->rowCount(), 2u);
    EXPECT_TRUE(shows("王小明") && shows("王芳")) << h.screen();
    EXPECT_TRUE(p->inviteInfoView->isHidden());
    EXPECT_TRUE(p->emptyAndErrorView->isHidden()) << "people were found";
    // tableViewHin is the result area; it shows whenever something was found.
    EXPECT_FALSE(p->tableViewHin->isHidden());
    EXPECT_TRUE(p->hintView->isHidden());
  }
}

TEST_F(HomeSearch, NothingFoundShowsTheEmptyStateAndAFailureOffersARetryOfTheWholeSearch) {
  users({});
  invitations({});
  auto* p = open();
  search("无名");
  EXPECT_FALSE(p->emptyAndErrorView->isHidden());
  EXPECT_TRUE(shows(plat::localized("tips_search_home_emtpy"))) << h.screen();
  // The combined empty text shows, not the invitation-only one.
  EXPECT_FALSE(shows("没有找到相关的邀约")) << "people are looked for too: " << h.screen();
  EXPECT_TRUE(p->tableViewHin->isHidden());

  // Only the user call fails; the invitation call still succeeds with no rows.
  users({}, "PARAM_ERROR");
  search("无名");
  ASSERT_FALSE(p->emptyAndErrorView->isHidden());
  // A failure shows the error view inside the empty-state view rather than the empty text.
  EXPECT_FALSE(p->emptyAndErrorView->errorView->isHidden()) << h.screen();
  // The reply for the retry is queued before tapping, so the retry finds a person.
  users({person("u-7", "无名氏")});
  h.tap("retryBtn");
  EXPECT_EQ(sent("userService", "searchUser").back()["keyword"], "无名");
  // Three invitation calls: the first search, the failed search and the retry. A failing user call
  // does not stop its sibling call.
  EXPECT_EQ(sent("inviteService", "searchInvite").size(), 3u) << "the retry repeats both previews";
  EXPECT_TRUE(p->emptyAndErrorView->isHidden());
  EXPECT_TRUE(shows("无名氏"));
}

TEST_F(HomeSearch, InvitationRowsSizeTheTableAndOpenTheirPages) {
  users({});
  invitations({found("s-1", "主讲沙龙", "salon", true), found("s-2", "围坐沙龙", "salon", false)});
  auto* p = open();
  search("沙龙");
  ASSERT_EQ(p->inviteinfo->rowCount(), 2u);
  EXPECT_FALSE(p->inviteInfoView->isHidden());
  EXPECT_TRUE(p->contactView->isHidden());
  EXPECT_TRUE(p->emptyAndErrorView->isHidden()) << "invitations were found";
  ITsalonTableViewCell withSpeaker, without;
  withSpeaker.setModels(p->buttonData[0]);
  without.setModels(p->buttonData[1]);
  // The table's height is the sum of each cell's own height from the same models, so a row with a
  // speaker and one without may differ.
  EXPECT_DOUBLE_EQ(p->LayoutTableViewConstraint, withSpeaker.height() + without.height());
  EXPECT_DOUBLE_EQ(p->inviteinfo->frame().height(), p->LayoutTableViewConstraint);
  // The scroll content adds one "more" row's height below the invitation table.
  EXPECT_DOUBLE_EQ(p->bodyView->contentSize().height,
                   p->LayoutTableViewConstraint + ITHomeSearchController::kMoreRowHeight);

  struct Case {
    std::vector<json> rows;
    const char* opens;
  };
  // allowBidding true opens the salon with a speaker, false the one without, and an empty
  // inviteType opens the appointment details.
  for (const auto& c : {Case{{found("s-1", "主讲沙龙", "salon", true)}, "speaker"},
                        Case{{found("s-2", "围坐沙龙", "salon", false)}, "nospeaker"},
                        Case{{found("i-3", "周末咖啡", "")}, "invitation"}}) {
    SCOPED_TRACE(c.opens);
    // Each case replaces the reply before searching, so the table holds just that one row.
    invitations(c.rows);
    search("沙龙");
    const std::string id = c.rows[0]["id"];
    ASSERT_TRUE(h.driver.selectRow("inviteinfo", 0)) << h.driver.lastError();
    h.driver.settle();
    if (std::string(c.opens) == "speaker") {
      auto* salon = top<ITsalonDetailsViewController>();
      ASSERT_NE(salon, nullptr);
      EXPECT_EQ(salon->inviteId, id);
    } else if (std::string(c.opens) == "nospeaker") {
      auto* salon = top<ITsalonNospeakerDetailsViewController>();
      ASSERT_NE(salon, nullptr);
      EXPECT_EQ(salon->inviteId, id);
    } else {
      auto* details = top<ITkeepanappointmentDetailsController>();
      ASSERT_NE(details, nullptr);
      EXPECT_EQ(details->inviteId, id);
    }
    // Pops without animation so the next search finds the search page on top at once.
    h.nav->popToRootViewController(false);
    h.driver.settle();
    EXPECT_EQ(p->inviteinfo->rowCount(), 1u) << "the page keeps its previews while the user is away";
  }
}

// An invitation whose publisher left the place and the time to the invitee says so, as the friend circle does.
TEST_F(HomeSearch, AnUndecidedInvitationLeavesPlaceAndTimeToTheInvitee) {
  users({});
  json undecided = found("i-5", "找个周末一起徒步", "");
  // With startTime and seller erased, the record gives neither time nor place.
  undecided.erase("startTime");
  undecided.erase("seller");
  invitations({undecided, found("i-6", "周末咖啡", "")});
  auto* p = open();
  search("周末");
  ASSERT_EQ(p->inviteinfo->rowCount(), 2u);
  // Lays the table out so its cells exist before cellForRow is asked.
  p->inviteinfo->layoutIfNeeded();
  // cellForRow is reached through the platform table view type.
  auto& table = static_cast<plat::TableView&>(*p->inviteinfo);
  auto* undecidedRow = dynamic_cast<ITHomeinfoCell*>(table.cellForRow({0, 0}));
  auto* decidedRow = dynamic_cast<ITHomeinfoCell*>(table.cellForRow({0, 1}));
  ASSERT_NE(undecidedRow, nullptr);
  ASSERT_NE(decidedRow, nullptr);
  EXPECT_EQ(undecidedRow->addressinfo->currentTitle(), "你来定");
  EXPECT_EQ(undecidedRow->datebtn->currentTitle(), "你来定");
  EXPECT_TRUE(undecidedRow->distance->isHidden()) << "no distance to a place not chosen";
  EXPECT_EQ(decidedRow->addressinfo->currentTitle(), "朝阳区建国路88号");
  // "2030-06-01 15:00:00" shows as month, day and time; the year and seconds are dropped.
  EXPECT_EQ(decidedRow->datebtn->currentTitle(), "06月01日 15:00");
}

TEST_F(HomeSearch, APersonOpensTheProfileAndTheMoreRowsOpenTheFullListsWithTheKeyword) {
  users({person("u-7", "王小明")});
  invitations({found("i-3", "王府井咖啡", "")});
  open();
  search("王");
  ASSERT_TRUE(h.driver.selectRow("contactsinfo", 0)) << h.driver.lastError();
  h.driver.settle();
  auto* profile = top<ITUserInfoViewController>();
  ASSERT_NE(profile, nullptr) << h.screen();
  EXPECT_EQ(profile->userId, "u-7");
  h.nav->popToRootViewController(false);
  h.driver.settle();

  // The invitations "more" row opens the full list with the saved keyword and asks for pageSize
  // "20", against the preview's "2".
  h.tap("inviteMoreView");
  auto* more = top<ITSearchinviteController>();
  ASSERT_NE(more, nullptr) << h.screen();
  EXPECT_EQ(more->searchstr, "王");
  EXPECT_EQ(sent("inviteService", "searchInvite").back()["pageSize"], "20");
  h.nav->popToRootViewController(false);
  h.driver.settle();

  h.tap("usermoreView");
  auto* people = top<ITSearchUserController>();
  ASSERT_NE(people, nullptr) << h.screen();
  EXPECT_EQ(people->title(), "联系人");
  // The people page sends the keyword in its first request even though its own field starts empty.
  EXPECT_EQ(sent("userService", "searchUser").back(), json({{"keyword", "王"}, {"pageNo", "1"}, {"pageSize", "20"}}));
  EXPECT_EQ(people->searchBar->text(), "") << "its own field starts empty";
}

TEST_F(HomeSearch, APasswordSalonUnlocksFromThePreviewWithItsOwnWords) {
  users({});
  invitations({found("i-3", "周末咖啡", ""), found("s-1", "读书沙龙", "salon", false, true)});
  auto* p = open();
  search("读书");
  // A password salon's preview row is covered.
  ASSERT_TRUE(visibleView("passwordCover")) << h.screen();
  // The server rejects every password until the reply is replaced below.
  testing_support::answer(h.server, "inviteService", "validateSalonPassword", "false");
  h.tap("passwordCover");
  ASSERT_TRUE(h.driver.type("passwordTxt", "123"));
  h.tap("passwordSubmitBtn");
  // A three-digit password is refused locally, before any request.
  EXPECT_TRUE(sent("inviteService", "validateSalonPassword").empty()) << "three digits send nothing";
  // Advances past the toast so the next one can be read.
  h.driver.advance(3s);
  // Typing appends to the "123" already in the field, making the "1234" the request shows.
  ASSERT_TRUE(h.driver.type("passwordTxt", "4"));
  h.tap("passwordSubmitBtn");
  EXPECT_TRUE(shows("密码错误!")) << h.screen();
  EXPECT_EQ(sent("inviteService", "validateSalonPassword").back(),
            json({{"inviteId", "s-1"}, {"invitePassword", "1234"}}));
  h.driver.advance(3s);
  h.driver.settle();
  EXPECT_TRUE(visibleView("passwordCover")) << "a wrong password keeps the cover";

  // From here the server accepts the password.
  testing_support::answer(h.server, "inviteService", "validateSalonPassword", "true");
  // Two rounds: after the first unlock, the store is removed to cover the row again.
  for (int k = 0; k < 2; ++k) {
    h.tap("passwordCover");
    ASSERT_TRUE(h.driver.type("passwordTxt", "4321"));
    h.tap("passwordSubmitBtn");
    EXPECT_TRUE(shows("解锁成功！")) << h.screen();
    h.driver.advance(3s);
    h.driver.settle();
    auto* salon = top<ITsalonNospeakerDetailsViewController>();
    ASSERT_NE(salon, nullptr) << h.screen();
    EXPECT_EQ(salon->inviteId, "s-1");
    h.nav->popToRootViewController(false);
    h.driver.settle();
    // The preview row was reloaded on return and has lost its cover.
    EXPECT_FALSE(visibleView("passwordCover")) << "the row was reloaded without its cover";
    if (k == 0) {
      // Covered again for the second round: only the store says so, and a second unlock leaves one entry.
      std::filesystem::remove(plat::Application::current().home().documents() / ITSelectSalonManager::kFile);
      p->inviteinfo->reloadData();
      h.driver.settle();
    }
  }
  const auto stored = ITSandboxOperation::getarrayWithContentsOfFile(ITSelectSalonManager::kFile);
  ASSERT_TRUE(stored.has_value());
  // Two unlocks of the same salon by the same user leave exactly one stored entry.
  EXPECT_EQ(*stored, json::array({{{"inviteId", "s-1"}, {"userId", kMe}}}));
}

TEST_F(HomeSearch, AnOlderSearchsLateReplyNeverOverwritesTheNewerResults) {
  auto* p = open();
  auto gate = std::make_shared<std::atomic<bool>>(false);
  // The replies of the search for 旧 wait until the search for 新 was shown.
  const auto held = [gate](json old, json fresh) {
    return [gate, old, fresh](const demo::ApiRequest& r) {
      // Any keyword other than 旧 is answered at once with the newer rows.
      if (r.params().value("keyword", "") != "旧") return demo::ApiReply::success(fresh);
      wait(*gate);
      return demo::ApiReply::success(old);
    };
  };
  h.server.on("userService", "searchUser", held(page({person("u-1", "旧人")}), page({person("u-2", "新人")})));
  h.server.on("inviteService", "searchInvite",
              held(page({found("i-1", "旧邀约", "")}), page({found("i-2", "新邀约", "")})));
  // Two searches back to back without settling, so both requests of the older search are on their
  // way first.
  p->searchBar->setText("旧");
  p->searchResult(*p->searchBar);
  p->searchBar->setText("新");
  p->searchResult(*p->searchBar);
  // Ready once both previews show the newer search's rows.
  releaseWhen(gate, [p] {
    return !p->topData.empty() && p->topData[0].userName == "新人" && !p->buttonData.empty() &&
           p->buttonData[0].inviteTitie == "新邀约";
  });
  h.driver.settle();
  ASSERT_TRUE(*gate) << "the newer search was shown first";
  // Both user searches reached the server. The older one was not withheld; its late reply just
  // never replaces the rows.
  ASSERT_EQ(sent("userService", "searchUser").size(), 2u);
  ASSERT_EQ(p->topData.size(), 1u);
  EXPECT_EQ(p->topData[0].userName, "新人");
  EXPECT_EQ(p->buttonData[0].inviteTitie, "新邀约");
  EXPECT_TRUE(shows("新人") && shows("新邀约")) << h.screen();
  EXPECT_FALSE(shows("旧人") || shows("旧邀约")) << h.screen();
  // The saved keyword is the newer one too.
  EXPECT_EQ(p->savesearchstr, "新");
}

TEST_F(HomeSearch, TheUserSearchPagePagesTwentyAtATimeAndSearchesWithItsOwnKey) {
  std::vector<json> everyone;
  // 25 users, u-100 to u-124, named 王0 to 王24.
  for (int k = 0; k < 25; ++k) everyone.push_back(person("u-" + std::to_string(100 + k), "王" + std::to_string(k)));
  // Page 1 gives rows 0–19. Any later page gives from (pageNo-1)*20 to the end, e.g. page 2 gives
  // rows 20–24. The total is always 25.
  h.server.on("userService", "searchUser", [&](const demo::ApiRequest& r) {
    const int pageNo = std::stoi(r.params().value("pageNo", "1"));
    const auto from = everyone.begin() + (pageNo - 1) * 20;
    const auto to = pageNo == 1 ? from + 20 : everyone.end();
    return demo::ApiReply::success(page(std::vector<json>(from, to), 25, pageNo));
  });
  auto people = std::make_shared<ITSearchUserController>();
  // The keyword is set before the page opens, so its first load uses it.
  people->setSearchstr("王");
  h.openPage(people);
  h.driver.settle();
  EXPECT_EQ(people->tableview->rowCount(), 20u);
  ASSERT_TRUE(h.driver.pullUp("tableview")) << h.driver.lastError();
  h.driver.settle();
  EXPECT_EQ(people->tableview->rowCount(), 25u);
  EXPECT_EQ(sent("userService", "searchUser").back()["pageNo"], "2");
  // All 25 of 25 are loaded, so a third pull sends nothing.
  h.driver.pullUp("tableview");
  h.driver.settle();
  EXPECT_EQ(sent("userService", "searchUser").size(), 2u) << "no page after the last";

  // The field's text as typed, blanks kept; a later page's failure keeps the rows and says the server's words.
  ASSERT_TRUE(h.driver.type("searchBar", " 王"));
  ASSERT_TRUE(h.driver.pressReturn("searchBar"));
  h.driver.settle();
  EXPECT_EQ(sent("userService", "searchUser").back(), json({{"keyword", " 王"}, {"pageNo", "1"}, {"pageSize", "20"}}));
  // A new search starts again at page 1 and replaces the 25 rows with 20.
  EXPECT_EQ(people->tableview->rowCount(), 20u);
  // The next page fails with the server's text "参数错误".
  testing_support::answer(h.server, "userService", "searchUser", nullptr, "PARAM_ERROR", "参数错误");
  ASSERT_TRUE(h.driver.pullUp("tableview"));
  h.driver.settle();
  EXPECT_TRUE(shows("参数错误")) << h.screen();
  EXPECT_EQ(people->tableview->rowCount(), 20u);
  // Lets the toast go before selecting a row.
  h.driver.advance(3s);
  h.driver.settle();

  ASSERT_TRUE(h.driver.selectRow("tableview", 3)) << h.driver.lastError();
  h.driver.settle();
  auto* profile = top<ITUserInfoViewController>();
  ASSERT_NE(profile, nullptr);
  // Row 3 of the first page is u-103.
  EXPECT_EQ(profile->userId, "u-103");
}

TEST_F(HomeSearch, TheRowsShowTheirRecords) {
  // The app is open without a page of its own, so cells can be made standalone.
  h.openPage();
  ITBaseTableView table;
  table.setSeparatorStyle(plat::TableViewCellSeparatorStyle::None);
  // Making the cell sets the table's separator to single line, over the None set just before.
  auto cell = ITHomeUserCell::cellWithTableView(table);
  EXPECT_EQ(table.separatorStyle(), plat::TableViewCellSeparatorStyle::SingleLine);
  ITUser user;
  user.userName = "王芳";
  user.sex = "FEMALE";
  cell->setUser(user);
  EXPECT_EQ(cell->userName->text(), "王芳");
  // FEMALE gets a sex icon.
  EXPECT_NE(cell->userSex->currentImage(), nullptr);
  user.sex = "SECRET";
  cell->setUser(user);
  EXPECT_EQ(cell->userSex->currentImage(), nullptr) << "no icon for a sex that is neither, over an earlier one's";
  EXPECT_EQ(cell->userauthentication->subviews().size(), 1u) << "the badges replace the earlier ones";

  ITHomeinfoCell row;
  ITMyInviteInfo record;
  // An empty record: no title, time or address.
  row.setInvite(record);
  EXPECT_EQ(row.middleLabel->frame().height(), 0) << "an empty theme takes no height";
  EXPECT_DOUBLE_EQ(row.frame().height(), ITHomeinfoCell::kBaseHeight);
  record.inviteTitie = "周末一起去郊外骑行，路线大约四十公里，欢迎喜欢户外运动的朋友";
  record.startTime = "2030-06-01 15:00:00";
  record.inviteMessageCount = "3";
  record.seller.sellerAddress = "朝阳区建国路88号";
  row.setInvite(record);
  EXPECT_GT(row.middleLabel->frame().height(), 0);
  // The row grows by exactly the title label's height.
  EXPECT_DOUBLE_EQ(row.frame().height(), ITHomeinfoCell::kBaseHeight + row.middleLabel->frame().height());
  EXPECT_EQ(row.datebtn->currentTitle(), "06月01日 15:00");
  EXPECT_EQ(row.addressinfo->currentTitle(), "朝阳区建国路88号");
  // The body view gets a 1-point border.
  EXPECT_EQ(row.bodyVIew->layer().borderWidth(), 1);
}

}  // namespace
